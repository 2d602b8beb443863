// SPDX-License-Identifier: MIT
#include "core/re_skin_character.h"

#include <set>
#include <string>

#include "core/stored_keys.h"
#include "platform/render/sprite_renderer.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// Dresses both fighters from the stored skin ids and the hub's face ids, then checks the colours,
// outlines and added shapes that result. The fight tests store their choices first, call
// StartFight, and fetch each side's ReSkinCharacter through Dresser, where isB true is the side
// fed by LeftSkin and AccesorieB. The atlas test needs no fight and walks the look tables
// directly.
class ReSkinCharacterTest : public FightFixture {
protected:
    ReSkinCharacter* Dresser(bool isB) {
        for (ReSkinCharacter* s : world.FindObjectsOfType<ReSkinCharacter>())
            if (s->isB == isB) return s;
        return nullptr;
    }
};

TEST_F(ReSkinCharacterTest, SkinZeroKeepsTheSideTintsAndNineToElevenAreOutlinedWhite) {
    struct Case {
        int left, right;
    };
    // Plain skin 0 appears on both sides and also against a costumed opponent. Ids 9, 10 and 11
    // cover the whole white-outline range, with 3 and 13 as costumed skins outside it.
    for (const Case& k : {Case{0, 0}, Case{9, 10}, Case{11, 3}, Case{13, 0}}) {
        SCOPED_TRACE(std::to_string(k.left) + " " + std::to_string(k.right));
        keys::LeftSkin.Set(k.left);
        keys::RightSkin.Set(k.right);
        StartFight();
        for (bool isB : {true, false}) {
            ReSkinCharacter* s = Dresser(isB);
            ASSERT_NE(s, nullptr);
            const int id = isB ? k.left : k.right;
            EXPECT_EQ(s->skinID, id);
            const auto parts = s->Parts();
            // The loop below indexes entries 0 to 10, so a wrong size has to end the test here.
            ASSERT_EQ(parts.size(), 11u);
            const Color tint = isB ? Color::Bytes(40, 150, 255) : Color::Bytes(245, 70, 70);
            const bool white = id >= 9 && id <= 11;
            for (int p = 0; p < 11; ++p) {
                ASSERT_NE(parts[p], nullptr) << p;
                if (id == 0) {
                    EXPECT_EQ(parts[p]->color, tint) << p;
                } else {
                    EXPECT_NE(parts[p]->color, tint) << p;
                }
                EXPECT_EQ(parts[p]->outlineColor == Color::White(), white) << p;
            }
            // The extra outline renderers must follow the same rule as the eleven parts, or a
            // white figure would show gaps.
            for (SpriteRenderer* r : s->_listOutline) EXPECT_EQ(r->outlineColor == Color::White(), white);
            // Every skin but the plain one wears something of its own.
            const int extra =
                static_cast<int>(s->sprHead->gameObject()->GetComponentsInChildren<SpriteRenderer>().size());
            if (id != 0) {
                EXPECT_GT(extra, 3) << "costume shapes on the head";
            }
        }
    }
}

TEST_F(ReSkinCharacterTest, EverySkinHasAllElevenPartsAndALookOfItsOwn) {
    std::set<std::string> costumes;
    std::set<std::tuple<float, float, float>> bodies;
    for (int id = 0; id < kSkinCount; ++id) {
        for (int p = 0; p < kBodyPartCount; ++p)
            EXPECT_NE(SkinAtlas(AtlasName(id, static_cast<BodyPart>(p))), nullptr) << id << " " << p;
        costumes.insert(std::string(CostumeOf(id)));
        const PartLook* body = SkinAtlas(AtlasName(id, BodyPart::Body));
        bodies.insert({body->color.r, body->color.g, body->color.b});
    }
    // A set drops duplicates, so 14 entries mean 14 different costume names. Body colours are held
    // to a looser bound of 12, which lets a few skins share one.
    EXPECT_EQ(costumes.size(), 14u);
    EXPECT_GE(bodies.size(), 12u);
    // Lookups outside the tables give null: 14 is one past the last id, and 3 is a valid id with a
    // part name that does not exist.
    EXPECT_EQ(SkinAtlas("14_head"), nullptr);
    EXPECT_EQ(SkinAtlas("3_hat"), nullptr);
    EXPECT_EQ(AtlasName(7, BodyPart::Femoral1), "7_femoral_1");
    // A stored value no screen could write dresses in the default.
    keys::LeftSkin.Set(99);
    EXPECT_EQ(GetSkins(true), 0);
}

TEST_F(ReSkinCharacterTest, TheHubsFacesAreDrawnOnTheHeads) {
    std::set<std::size_t> shapes;
    for (int f = 0; f < kFaceCount; ++f) {
        std::string sig;
        // The signature is built from shape, offset, width, red value and point count, so two
        // faces that differ only in height, green or blue would count as the same one.
        for (const Deco& d : FaceDecos(f)) {
            sig += std::to_string(static_cast<int>(d.shape)) + ":" + std::to_string(d.offset.x) + ":" +
                   std::to_string(d.offset.y) + ":" + std::to_string(d.size.x) + ":" + std::to_string(d.color.r) + ":" +
                   std::to_string(d.points.size()) + ",";
        }
        shapes.insert(std::hash<std::string>{}(sig));
    }
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(kFaceCount)) << "thirty different faces";
    hub->AccesorieB = 17;
    hub->AccesorieR = 0;
    StartFight();
    ReSkinCharacter* blue = Dresser(true);
    ReSkinCharacter* red = Dresser(false);
    ASSERT_TRUE(blue && red);
    EXPECT_EQ(blue->faceID, 17);
    // A chosen face replaces the plain eye, while face 0 leaves it showing.
    EXPECT_FALSE(blue->plainEye->enabled());
    EXPECT_TRUE(red->plainEye->enabled());
    EXPECT_EQ(blue->face->GetComponentsInChildren<SpriteRenderer>().size(), FaceDecos(17).size() + 1);
}

}  // namespace
}  // namespace ka
