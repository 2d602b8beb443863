// SPDX-License-Identifier: MIT
// The menu's small pictures: cutting captured triangles to their square, and drawing the
// fighters' pictures only when a view first shows them.
#include "scenes/menu/menu_pictures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "menus/menu_click.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

float Area(const std::vector<Vertex>& tris) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 p = tris[i].position, q = tris[i + 1].position, r = tris[i + 2].position;
        a += 0.5f * std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
    }
    return a;
}

bool AllInside(const std::vector<Vertex>& tris) {
    for (const Vertex& v : tris)
        if (v.position.x < -1e-5f || v.position.x > 1 + 1e-5f || v.position.y < -1e-5f || v.position.y > 1 + 1e-5f)
            return false;
    return true;
}

// A crop of the unit square to itself keeps what lies inside, cuts what crosses an edge
// at the edge and drops what lies outside; the corner colours are blended along a cut.
TEST(MenuPictures, CropCutsTrianglesToTheSquare) {
    const Color c = Color::Bytes(10, 200, 30);
    struct Case {
        const char* what;
        std::vector<Vec2> corners;
        float area;  // of what is left, in the unit square
        int tris;    // triangles left (-1: as the cut falls)
    };
    const Case cases[] = {
        {"inside", {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.9f}}, 0.32f, 1},
        {"touching the edges", {{0, 0}, {1, 0}, {0, 1}}, 0.5f, 1},
        {"across the right edge", {{0.5f, 0}, {1.5f, 0}, {0.5f, 1}}, 0.375f, -1},
        {"over a corner", {{0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, 1.5f}}, 0.25f, -1},
        {"covering the square", {{-1, -1}, {4, -1}, {-1, 4}}, 1.0f, -1},
        {"outside", {{1.2f, 1.2f}, {2, 1.2f}, {1.2f, 2}}, 0.0f, 0},
        {"left of the square", {{-2, 0.1f}, {-1, 0.1f}, {-1, 0.9f}}, 0.0f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<Vertex> in;
        for (Vec2 p : k.corners) in.push_back({p, c});
        const std::vector<Vertex> out = CropPicture(in, {0, 0}, {1, 1});
        if (k.tris >= 0) {
            EXPECT_EQ(out.size(), 3u * static_cast<std::size_t>(k.tris));
        }
        EXPECT_EQ(out.size() % 3, 0u);
        EXPECT_NEAR(Area(out), k.area, 1e-4f);
        EXPECT_TRUE(AllInside(out));
    }
    // A triangle inside comes out as it went in, corner for corner.
    std::vector<Vertex> in = {{{0.2f, 0.3f}, c}, {{0.7f, 0.25f}, Color::White()}, {{0.4f, 0.8f}, c}};
    const std::vector<Vertex> out = CropPicture(in, {0, 0}, {1, 1});
    ASSERT_EQ(out.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(out[i].position.x, in[i].position.x, 1e-6f);
        EXPECT_NEAR(out[i].position.y, in[i].position.y, 1e-6f);
        EXPECT_EQ(out[i].color.g, in[i].color.g);
    }
    // A cut halfway along an edge from green to white takes the colour halfway between.
    std::vector<Vertex> across = {{{0.5f, 0.5f}, c}, {{1.5f, 0.5f}, Color::White()}, {{0.5f, 0.6f}, c}};
    bool halfway = false;
    for (const Vertex& v : CropPicture(across, {0, 0}, {1, 1}))
        if (std::abs(v.position.x - 1.0f) < 1e-5f && std::abs(v.position.y - 0.5f) < 1e-5f)
            halfway = std::abs(v.color.r - 0.5f * (c.r + 1.0f)) < 1e-4f;
    EXPECT_TRUE(halfway);
    // Cropping to a part stretches that part over the square.
    std::vector<Vertex> quarter = {{{0, 0}, c}, {{0.5f, 0}, c}, {{0, 0.5f}, c}};
    EXPECT_NEAR(Area(CropPicture(quarter, {0, 0}, {0.5f, 0.5f})), 0.5f, 1e-4f);
    EXPECT_TRUE(CropPicture(quarter, {0.5f, 0.5f}, {0.5f, 1}).empty()) << "an empty crop";
}

class MenuPictureDrawing : public FightFixture {};

// Opening the menu draws no fighter picture; a fighter picture is drawn once, and a second
// ask hands out the same one.
TEST_F(MenuPictureDrawing, FighterPicturesAreDrawnWhenFirstAskedFor) {
    const int before = FighterPicturesDrawn();
    world.LoadSceneNow("Menu1");
    world.StepFrames(3);
    ASSERT_NE(MenuClick::instance, nullptr);
    EXPECT_EQ(FighterPicturesDrawn(), before) << "the main screen shows no fighter picture";

    const std::vector<Vertex>& first = FighterPicture(true, 27);
    const int afterFirst = FighterPicturesDrawn();
    EXPECT_LE(afterFirst, before + 1);
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(AllInside(first));
    const std::vector<Vertex>& again = FighterPicture(true, 27);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(FighterPicturesDrawn(), afterFirst);
    // Each weapon is a picture of its own, and holding one adds to the empty-handed fighter.
    EXPECT_GT(FighterPicture(true, 27).size(), FighterPicture(true, 0).size());
    EXPECT_NE(FighterPicture(false, 27).size(), 0u);
}

}  // namespace
}  // namespace ka
