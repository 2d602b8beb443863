// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/camera_dual_joystick.h"
#include "core/endgame.h"
#include "platform/render/camera.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

using namespace camera_framing;

// The fight camera with two stand-ins for the torsos, moved by hand.
class CameraFraming : public FightFixture {
protected:
    void Begin(int arena) {
        hub->map = arena;
        hub->OnePlayer = false;
        StartFight();
        framing = world.FindObjectOfType<cameraDualJoystick>();
        ASSERT_NE(framing, nullptr);
        a = world.CreateObject("A");
        b = world.CreateObject("B");
        framing->Joueur = a;
        framing->Joueur2 = b;
        world.input().SetScreenSize({1280, 720});
    }
    float Size() const { return framing->cam->orthographicSize; }
    Vec2 Centre() const { return framing->transform().position(); }
    // The torso with its room above and below and to the sides lies inside the view.
    ::testing::AssertionResult Shows(Vec2 p) const {
        const float half = Size(), halfWidth = Size() * 1280.0f / 720.0f;
        const Vec2 c = Centre();
        if (p.y + kRoomAbove > c.y + half * (1.0f - 2.0f * kTopBand) + 1e-3f)
            return ::testing::AssertionFailure() << "above the view or under its top row";
        if (p.y - kRoomBelow < c.y - half - 1e-3f) return ::testing::AssertionFailure() << "below the view";
        if (std::abs(p.x - c.x) + kRoomSide > halfWidth + 1e-3f) return ::testing::AssertionFailure() << "beside it";
        return ::testing::AssertionSuccess();
    }
    cameraDualJoystick* framing = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

struct JumpCase {
    float speed;   // units per second up, then down again
    float height;  // apex above the ground
    float side;    // sideways speed (a throw)
};

// The camera eases towards its point three times a second; a power jump rises faster
// than that, so the view widens instead of losing the jumper over its top.
TEST_F(CameraFraming, AJumpingFighterStaysInView) {
    Begin(fight_tuning::kTrainingArena);
    for (const JumpCase& c : std::vector<JumpCase>{{15, 8, 0}, {30, 16, 0}, {45, 24, 0}, {30, 14, 12}}) {
        a->transform().SetPosition({-6, 1.5f});
        b->transform().SetPosition({6, 1.5f});
        world.StepFrames(150);  // settled
        Vec2 p{6, 1.5f};
        float vy = c.speed;
        for (int i = 0; i < 400 && !(vy < 0 && p.y <= 1.5f); ++i) {
            p.y += vy * 0.02f;
            p.x += c.side * 0.02f;
            if (p.y >= c.height) vy = -c.speed;
            b->transform().SetPosition(p);
            world.StepFrames(1);
            ASSERT_TRUE(Shows(p)) << "jumper at (" << p.x << ", " << p.y << "), jump " << c.speed << " up to "
                                  << c.height << ", step " << i;
            ASSERT_TRUE(Shows(a->transform().position())) << "the one standing, step " << i;
        }
    }
}

struct FloorCase {
    int arena;
    float floorTop;  // top of the arena's lethal band under the world
};

// A fighter falling off a cliff takes the view down, but never below the floor line:
// under it there is nothing drawn.
TEST_F(CameraFraming, TheViewNeverGoesBelowTheFloor) {
    for (const FloorCase& c : std::vector<FloorCase>{{0, -8.0f}, {20, -12.0f}, {28, -8.0f}}) {
        SCOPED_TRACE("arena " + std::to_string(c.arena));
        Begin(c.arena);
        a->transform().SetPosition({-6, 1.5f});
        Vec2 p{6, 1.5f};
        for (int i = 0; i < 300; ++i) {
            p.y = std::max(c.floorTop + 0.2f, p.y - 0.12f);
            p.x += 0.03f;
            b->transform().SetPosition(p);
            world.StepFrames(1);
            EXPECT_NEAR(framing->floorLine(), c.floorTop - kBelowFloor, 1e-3);
            ASSERT_GE(Centre().y - Size(), framing->floorLine() - 1e-3f) << "step " << i;
        }
        // The faller is still in the view as it reaches the band.
        EXPECT_LE(Centre().y - Size(), p.y);
        // A decided round switches the zones off; the floor stays where it was.
        DisableEveryLethalZone(world);
        world.StepFrames(5);
        EXPECT_NEAR(framing->floorLine(), c.floorTop - kBelowFloor, 1e-3) << "after the zones went off";
        world.Destroy(a);
        world.Destroy(b);
    }
}

TEST_F(CameraFraming, WithoutAFloorBandTheViewIsFree) {
    Begin(fight_tuning::kTrainingArena);
    world.StepFrames(2);
    EXPECT_LT(framing->floorLine(), -1e8f);
}

struct CloseCase {
    float distance;
    bool closer;  // tighter than the distance rule
};

TEST_F(CameraFraming, FightersStandingCloseAreFramedLarger) {
    Begin(fight_tuning::kTrainingArena);
    for (const CloseCase& c : std::vector<CloseCase>{
             {1.0f, true}, {3.0f, true}, {6.0f, true}, {11.0f, true}, {12.0f, false}, {16.9f, false}}) {
        a->transform().SetPosition({-c.distance / 2, 1.5f});
        b->transform().SetPosition({c.distance / 2, 1.5f});
        world.StepFrames(120);
        const float rule = 11.69f + (c.distance - 16.9f) / 4.0f;
        EXPECT_NEAR(framing->tailleCamera, rule, 1e-3) << "the distance rule itself stays";
        if (c.closer)
            EXPECT_LT(Size(), rule - 0.1f) << c.distance;
        else
            EXPECT_NEAR(Size(), rule, 1e-3) << c.distance;
        EXPECT_GE(Size(), std::min(rule, kClosestSize) - 1e-3f) << c.distance;
        EXPECT_TRUE(Shows(a->transform().position())) << c.distance;
        EXPECT_TRUE(Shows(b->transform().position())) << c.distance;
    }
}

}  // namespace
}  // namespace ka
