// SPDX-License-Identifier: MIT
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_backend.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"

namespace ka {
namespace {

// Keeps every polygon it is given, so tests can check what was drawn and where.
class RecordingBackend : public RenderBackend {
public:
    // A span does not own its points, so they are copied here and stay readable after the draw
    // call has returned.
    struct Poly {
        std::vector<Vec2> points;
        Color color;
    };
    std::vector<Poly> polys;
    // Counts calls, not triangles: a batch of 20 particles handed over in one FillTriangles call
    // adds 1.
    int triangleCalls = 0;
    std::vector<std::string> texts;
    int width() const override { return 1280; }
    int height() const override { return 720; }
    // Tests draw several times with one backend and expect exactly one polygon after each draw.
    // They rely on this reset at the start of a frame, without which polygons would pile up.
    void BeginFrame(Color) override {
        polys.clear();
        texts.clear();
        triangleCalls = 0;
    }
    void EndFrame() override {}
    void FillPolygon(std::span<const Vec2> p, Color c) override { polys.push_back({{p.begin(), p.end()}, c}); }
    void FillTriangles(std::span<const Vertex>, std::span<const int>) override { ++triangleCalls; }
    void DrawText(std::string_view t, Vec2, float, Color, TextAlign, TextVAlign) override { texts.emplace_back(t); }
    Vec2 MeasureText(std::string_view t, float h) override { return EstimateTextSize(t, h); }
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    void SetFullscreen(bool) override {}
    bool fullscreen() const override { return false; }
    std::uint32_t windowId() const override { return 0; }
};

// Shoelace formula: sums the cross products of neighbouring corners, the modulo joining the last
// corner to the first. The sign depends on the winding, hence the abs. The square (0,0), (1,0),
// (1,1), (0,1) sums to 0+1+1+0 = 2, so its area is 1. It holds for concave outlines too, but not
// for self-crossing ones.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return std::abs(a) * 0.5f;
}

class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.input().SetScreenSize({1280, 720});
        GameObject* camObj = world.CreateObject("Main Camera");
        camera = camObj->AddComponent<Camera>();
        // Half the view height is 5 units, so 10 units span 720 pixels and one unit is 72 pixels.
        // The pixel numbers in the tests follow from this.
        camera->orthographicSize = 5.0f;
        // The camera stands off the origin on purpose: a conversion that ignored its position
        // would still pass at (0, 0).
        camObj->transform().SetPosition({2, 1});
        GameObject* canvasObj = world.CreateObject("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
        // Pointer events report this camera as their press camera, which the pointer test
        // compares.
        canvas->worldCamera = camera;
        canvasObj->AddComponent<RectTransform>();
    }
    // Builds a box under the canvas unless another parent is given. Anchors and pivot keep their
    // defaults, which put position (0, 0) at the screen centre (640, 360). On the 720-pixel-high
    // screen one canvas unit is one pixel.
    GameObject* UiBox(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent ? parent : canvas->gameObject());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        o->AddComponent<Image>();
        return o;
    }
    World world;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    RecordingBackend backend;
};

TEST_F(RenderSystemTest, CameraConvertsBothWays) {
    EXPECT_EQ(Camera::main(), camera);
    // The camera's own position must land in the middle of the screen: 1280/2 and 720/2.
    Vec2 centre = camera->WorldToScreenPoint({2, 1});
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
    // Screen y grows upwards, so 720 is the top edge: camera y 1 plus half height 5 gives 6.
    Vec2 top = camera->ScreenToWorldPoint({640, 720});
    EXPECT_NEAR(top.y, 6.0f, 1e-4) << "orthographic size is half the view height";
    // A point off both axes catches swapped or mirrored coordinates: x is (100-640)/72+2 = -5.5
    // and y is (50-360)/72+1, about -3.31.
    Vec2 w = camera->ScreenToWorldPoint({100, 50});
    Vec2 back = camera->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 50, 1e-3);
}

TEST_F(RenderSystemTest, SpritesDrawInSortingOrderAtTheirWorldPose) {
    auto make = [&](const char* n, int order, Color c, Vec2 pos) {
        GameObject* o = world.CreateObject(n);
        o->transform().SetPosition(pos);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sortingOrder = order;
        s->color = c;
        return s;
    };
    // The sprite meant to end up in front is created first, so drawing in creation order alone
    // would fail the test.
    make("front", 5, Color(1, 0, 0), {2, 1});
    make("back", -1, Color(0, 0, 1), {2, 1});
    GameObject* hidden = make("hidden", 0, Color(0, 1, 0), {0, 0})->gameObject();
    // Its sorting order 0 lies between the other two, so if it were drawn there would be three
    // polygons.
    hidden->SetActive(false);
    world.render().Draw(backend);
    ASSERT_EQ(backend.polys.size(), 2u);
    EXPECT_EQ(backend.polys[0].color, Color(0, 0, 1));
    EXPECT_EQ(backend.polys[1].color, Color(1, 0, 0));
    // A unit square at the camera centre: 72 pixels per unit, centred on the screen.
    float minX = 1e9, maxX = -1e9;
    for (Vec2 p : backend.polys[1].points) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    EXPECT_NEAR(minX, 640 - 36, 1e-2);
    EXPECT_NEAR(maxX, 640 + 36, 1e-2);
}

TEST_F(RenderSystemTest, SpriteFollowsScaleAndMirroring) {
    GameObject* o = world.CreateObject("s");
    auto* s = o->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Polygon;
    s->points = {{0, 0}, {1, 0}, {0, 1}};
    o->transform().SetLocalScale({2, 2});
    // The flip mirrors about the object's local origin and the scale applies as well: (1, 0)
    // becomes (-1, 0), then (-2, 0), while (0, 1) becomes (0, 2).
    s->flipX = true;
    auto pts = s->WorldOutline();
    EXPECT_NEAR(pts[1].x, -2.0f, 1e-5);
    EXPECT_NEAR(pts[2].y, 2.0f, 1e-5);
}

TEST_F(RenderSystemTest, RectTransformAnchorsPivotAndScreenPosition) {
    GameObject* bar = UiBox("bar", {0, 0}, {0, 40});
    auto* rt = bar->GetComponent<RectTransform>();
    // The anchors span the whole top edge, so a width of 0 in sizeDelta adds nothing to the
    // stretched width. With the pivot on the upper edge the bar hangs down from 720 to 720-40 =
    // 680.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    ScreenRect r = rt->screenRect();
    EXPECT_NEAR(r.min.x, 0, 1e-3);
    EXPECT_NEAR(r.max.x, 1280, 1e-3);
    EXPECT_NEAR(r.max.y, 720, 1e-3);
    EXPECT_NEAR(r.min.y, 680, 1e-3);
    world.input().SetScreenSize({2560, 1440});  // canvas units scale with the height
    // The height doubled from 720 to 1440, so 40 canvas units now cover 80 pixels.
    EXPECT_NEAR(rt->screenRect().min.y, 1440 - 80, 1e-3);
    world.input().SetScreenSize({1280, 720});
    GameObject* knob = UiBox("knob", {0, 0}, {50, 50});
    knob->GetComponent<RectTransform>()->SetScreenPosition({100, 200});
    EXPECT_NEAR(knob->GetComponent<RectTransform>()->pivotScreenPosition().x, 100, 1e-3);
    EXPECT_NEAR(knob->GetComponent<RectTransform>()->pivotScreenPosition().y, 200, 1e-3);
}

TEST_F(RenderSystemTest, RadialFillCoversItsShareOfTheImage) {
    GameObject* ring = UiBox("ring", {0, 0}, {200, 200});
    auto* img = ring->GetComponent<Image>();
    img->fillMethod = FillMethod::Radial360;
    // A box fills by angle from the top: a quarter and a half are exact shares, and no
    // corner is cut off on the way.
    for (float amount : {0.25f, 0.5f, 0.75f}) {
        img->fillAmount = amount;
        world.render().Draw(backend);
        ASSERT_EQ(backend.polys.size(), 1u);
        // The expected areas are 10000, 20000 and 30000. At 0.75 the shape is concave around the
        // centre, yet it must still arrive as one polygon.
        EXPECT_NEAR(Area(backend.polys[0].points), 200.0f * 200.0f * amount, 1.0f) << amount;
    }
    img->shape = ImageShape::Circle;
    // The circle's radius is half the 200-unit box. Straight edges only approximate the arc, so
    // the check below allows one percent of the full disc.
    const float disc = kPi * 100.0f * 100.0f;
    for (float amount : {0.3f, 0.8f}) {
        img->fillAmount = amount;
        world.render().Draw(backend);
        ASSERT_EQ(backend.polys.size(), 1u);
        EXPECT_NEAR(Area(backend.polys[0].points), disc * amount, disc * 0.01f) << amount;
    }
    // An empty fill must emit no polygon at all, not one with zero area.
    img->fillAmount = 0.0f;
    world.render().Draw(backend);
    EXPECT_TRUE(backend.polys.empty());
}

// Records the order of pointer events on its object, the camera of the latest press and the
// movement of the latest drag.
struct PointerProbe : Behaviour {
    std::vector<std::string> events;
    Camera* camera = nullptr;
    Vec2 lastDelta;
    void OnPointerDown(const PointerEventData& e) override {
        events.push_back("down");
        camera = e.pressEventCamera;
    }
    void OnDrag(const PointerEventData& e) override {
        events.push_back("drag");
        lastDelta = e.delta;
    }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
};

TEST_F(RenderSystemTest, PointerEventsGoToTheTopmostElementWithItsCamera) {
    GameObject* under = UiBox("under", {0, 0}, {300, 300});
    auto* underProbe = under->AddComponent<PointerProbe>();
    // Both boxes are centred on the same point and share a parent. The later sibling lies on top
    // and has to take the touch alone.
    GameObject* over = UiBox("over", {0, 0}, {100, 100});
    auto* overProbe = over->AddComponent<PointerProbe>();
    world.input().TouchDown(1, {640, 360});
    // One frame runs after each input call, so the two moves are delivered as two drags.
    world.StepFrames(1);
    world.input().TouchMove(1, {650, 365});
    world.StepFrames(1);
    world.input().TouchMove(1, {900, 365});  // dragging off the element keeps the capture
    world.StepFrames(1);
    world.input().TouchUp(1, {900, 365});
    world.StepFrames(1);
    EXPECT_EQ(overProbe->events, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    EXPECT_TRUE(underProbe->events.empty());
    EXPECT_EQ(overProbe->camera, camera);
    // The delta is measured from the previous position, not from the press: 900-650 = 250, where
    // the press at 640 would give 260.
    EXPECT_EQ(overProbe->lastDelta, (Vec2{250, 0}));
    // Outside both: nobody hears it.
    world.input().TouchDown(2, {10, 10});
    // The larger box covers x 490 to 790 and y 210 to 510, so a touch at (10, 10) misses both.
    world.StepFrames(2);
    EXPECT_EQ(overProbe->events.size(), 4u);
}

TEST_F(RenderSystemTest, ButtonClicksOnlyWhenReleasedOverIt) {
    GameObject* b = UiBox("button", {0, 0}, {100, 100});
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick = [&] { ++clicks; };
    world.input().TouchDown(1, {640, 360});
    world.StepFrames(1);
    // The finger moved by 5 pixels but is still inside the button, which spans x 590 to 690, so
    // this counts as a click.
    world.input().TouchUp(1, {645, 360});
    world.StepFrames(2);
    EXPECT_EQ(clicks, 1);
    world.input().TouchDown(1, {640, 360});
    world.StepFrames(1);
    world.input().TouchUp(1, {1000, 100});
    world.StepFrames(2);
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    // Calling Click directly must respect the flag as well, not just clicks that come from input.
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(RenderSystemTest, AQuickClickOrTapWithinOneFrameClicksAButtonOnce) {
    GameObject* b = UiBox("button", {0, 0}, {100, 100});
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick = [&] { ++clicks; };
    world.input().MouseMove({640, 360});
    world.input().MouseButton(0, true);
    // Press and release both arrive before a frame runs, so code that looked only at the button's
    // state once a frame would miss the click.
    world.input().MouseButton(0, false);
    // Spare frames give a repeated click time to show up.
    world.StepFrames(3);
    EXPECT_EQ(clicks, 1) << "mouse";
    world.input().TouchDown(5, {640, 360});
    world.input().TouchUp(5, {640, 360});
    world.StepFrames(3);
    EXPECT_EQ(clicks, 2) << "touch screen tap";
}

TEST_F(RenderSystemTest, ParticlesEmitAgeAndDie) {
    GameObject* o = world.CreateObject("sparks");
    auto* ps = o->AddComponent<ParticleSystem>();
    // With no steady emission the count comes from Emit alone.
    ps->emissionRate = 0;
    ps->startLifetime = 0.1f;
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 20u);
    world.render().Draw(backend);
    EXPECT_EQ(backend.triangleCalls, 1);
    // Frames advance 0.02 s, so six make 0.12 s, past the 0.1 s lifetime.
    world.StepFrames(6);
    EXPECT_EQ(ps->particleCount(), 0u);
    ps->emissionRate = 100;
    world.StepFrames(10);
    // 100 a second with a lifetime of 0.1 s keeps about 10 alive; the bound of 5 leaves room for
    // rounding.
    EXPECT_GT(ps->particleCount(), 5u);
}

}  // namespace
}  // namespace ka

namespace ka {
namespace {

// Renderers switched off and on in any order still draw by sorting order, then creation
// order; particle systems keep simulating while the other renderers come and go.
TEST_F(RenderSystemTest, DrawOrderAndParticlesSurviveRegistrationChurn) {
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 6; ++i) {
        GameObject* o = world.CreateObject("s" + std::to_string(i));
        o->transform().SetPosition({2, 1});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sortingOrder = i % 2;  // two layers, creation order inside each
        // The red channel carries the index. Eighths are exact in binary floating point, so
        // multiplying by 8 gives whole numbers that can be compared for equality.
        s->color = Color(static_cast<float>(i) / 8.0f, 0, 0);
        sprites.push_back(s);
    }
    GameObject* sparks = world.CreateObject("sparks");
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->emissionRate = 0;
    ps->startLifetime = 0.1f;
    // The orders of switching off and on differ from each other and from creation order, so a list
    // that merely appended on activation would draw wrongly.
    for (int i : {0, 3, 4, 1}) sprites[i]->gameObject()->SetActive(false);
    for (int i : {4, 0, 1, 3}) sprites[i]->gameObject()->SetActive(true);
    sprites[2]->SetEnabled(false);
    world.render().Draw(backend);
    std::vector<float> reds;
    for (auto& p : backend.polys) reds.push_back(p.color.r * 8.0f);
    // Layer 0 holds sprites 0, 2 and 4, and layer 1 holds 1, 3 and 5. Sprite 2 was disabled, which
    // leaves 0, 4, then 1, 3, 5.
    EXPECT_EQ(reds, (std::vector<float>{0, 4, 1, 3, 5}));
    ps->Emit(10);
    world.StepFrames(6);
    EXPECT_EQ(ps->particleCount(), 0u) << "the particle system is still simulated";
}

}  // namespace
}  // namespace ka
