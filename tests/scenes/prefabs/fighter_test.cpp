// SPDX-License-Identifier: MIT
// The fighter ragdoll in real rounds: it holds together under every power hit, and a
// fighter nobody steers stands still with its ground window open.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/endgame.h"
#include "platform/physics/joints.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class Fighter : public FightFixture {
protected:
    /// The hinges between the body parts of both fighters (not the steering body's hinge,
    /// which nobody sees, nor the weapons' grips, which some power hits slide on purpose).
    std::vector<HingeJoint*> BodyHinges() {
        std::vector<HingeJoint*> out;
        for (const char* root : {"Player", "Player 2"})
            for (HingeJoint* h : world.Find(root)->GetComponentsInChildren<HingeJoint>()) {
                const std::string& tag = h->gameObject()->tag;
                if (tag == "tete" || tag == "membre" || tag == "pointfaible") out.push_back(h);
            }
        return out;
    }
    /// A round with weapon `id` on both sides where nothing ends it: no life bars, no
    /// lethal zones, so a fighter thrown into the spikes stays in play.
    void Round(int id) {
        hub->weaponB = hub->weaponR = id;
        hub->HealthBar = false;
        StartFight();
        for (endgame* zone : world.FindObjectsOfType<endgame>(true)) zone->SetEnabled(false);
    }
    /// Moves red so that its torso stands `gap` units to the right of blue's.
    void Close(float gap) {
        GameObject* red = world.Find("Player 2");
        const float dx = Part("Body")->position().x + gap - Part("Body d")->position().x;
        red->transform().SetPosition(red->transform().position() + Vec2{dx, 0});
        world.StepFrames(10);
    }
};

// Anchor distance in world units that a joint may open. 0.05 would be a small tolerance
// for a limb drawn 0.14 to 0.2 units wide (at 720p about 34 px a unit, so 1.7 px). Over
// these 120 hits the worst opening is 0.71 to 0.80 (red's knee as the sword's dash throws it
// to the ground, a foot in the spear's; the figure swings by a tenth with any change to the
// arena or the weapons' strengths); twenty-one of the thirty weapons open a joint by more than 0.2 for a frame or
// a few. Most of it is the physics' time-of-impact pass against the ground, which stops a
// fast foot or hand at the surface alone while the parts hinged to it end the full step:
// with that pass off the worst is 0.34, and with it off and 30 velocity and 10 position
// iterations 0.1. Kept out of the pass, though, a landing part sinks into the ground by
// as much as its knee had opened (up to 1.4 units), and more iterations alone change
// nothing (0.85 at 30 and 10). So this bound holds what the step can: no strike throws a
// part clear of its fighter (the solid blast discs of the axe slam, the yoyo, the
// boomerang and the pickaxe did so by 0.8 to 3.8 units), with a tenth of a unit to spare.
constexpr float kTornAt = 0.9f;

TEST_F(Fighter, NoPowerHitTearsAPartOffEitherFighter) {
    // Straight at red and a little up, from close and from a step away: the slams, blasts
    // and dashes land in at least one of them.
    const Vec2 aims[] = {{1, 0}, {1, 0.6f}};
    const float gaps[] = {1.6f, 3.0f};
    for (int id = 1; id <= 30; ++id)
        for (Vec2 aim : aims)
            for (float gap : gaps) {
                SCOPED_TRACE("weapon " + std::to_string(id) + " aim up " + std::to_string(aim.y) + " gap " +
                             std::to_string(gap));
                Round(id);
                world.StepFrames(260);  // warmed up, and the gauges of the sword and hammer full
                Close(gap);
                for (int i = 0; i < 3; ++i) {
                    Hold(false, aim);
                    world.StepFrames(1);
                }
                Hold(false, {});
                std::vector<HingeJoint*> hinges = BodyHinges();
                ASSERT_EQ(hinges.size(), 20u) << "ten hinges a fighter";
                float worst = 0.0f;
                std::string where;
                int when = -1;
                // Longer than the longest power hit's cooldown.
                for (int step = 0; step < 400; ++step) {
                    world.StepFrames(1);
                    for (HingeJoint* h : hinges)
                        if (h->separation() > worst) {
                            worst = h->separation();
                            where = h->gameObject()->name;
                            when = step;
                        }
                }
                EXPECT_LE(worst, kTornAt)
                    << where << " opened by " << worst << " units " << when << " steps after the release";
                ASSERT_TRUE(AllBodiesSane());
            }
}

// At 720p the fight camera frames two fighters 12 units apart with an orthographic size
// of 11.69 + (12 - 16.9) / 4 = 10.47, so a unit is 720 / (2 x 10.47) = 34.4 px and a pixel
// is 0.029 units.
constexpr float kPixel = 0.029f;

// Every weapon, the bow and the wand included: with the knee free in its range the bow's
// blue fighter sagged by 4 px and wandered 3.6 px while a knee folded, the wand's red one
// bobbed by 1.03 px.
TEST_F(Fighter, FightersNobodySteersStandStillForFortyFiveSeconds) {
    for (int id = 1; id <= 30; ++id) {
        SCOPED_TRACE("weapon " + std::to_string(id));
        Round(id);
        world.StepFrames(400);  // eight seconds: six without steering bring a fighter to rest
        for (bool red : {false, true}) ASSERT_EQ(Controller(red)->direction, Vec2{});
        RigidBody* torso[2] = {Part("Body"), Part("Body d")};
        Vec2 start[2] = {torso[0]->position(), torso[1]->position()};
        float low[2] = {start[0].y, start[1].y}, high[2] = {start[0].y, start[1].y}, drift[2] = {0, 0};
        for (int step = 400; step < 45 * 50; ++step) {
            world.StepFrames(1);
            for (int s = 0; s < 2; ++s) {
                const Vec2 p = torso[s]->position();
                low[s] = std::min(low[s], p.y);
                high[s] = std::max(high[s], p.y);
                drift[s] = std::max(drift[s], std::abs(p.x - start[s].x));
            }
        }
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(s ? "red" : "blue");
            EXPECT_LE(high[s] - low[s], kPixel) << "the torso bobs by " << (high[s] - low[s]) / kPixel << " px";
            EXPECT_LE(drift[s], 3 * kPixel) << "the fighter wanders " << drift[s] / kPixel << " px";
            // Standing still makes no new foot contacts; the ground window must stay open
            // all the same, or the jump and the shield would be gone.
            EXPECT_EQ(Controller(s)->ColTime, 100);
        }
    }
}

// The knees of a fighter at rest hold the angle they stood at, within the stance's range;
// steering or a blow that sets a foot moving frees them at once.
TEST_F(Fighter, AKneeLocksAtRestAndFreesWhenSteeredOrStruck) {
    Round(7);
    HingeJoint* knees[2] = {world.Find("Foot L")->GetComponent<HingeJoint>(),
                            world.Find("Foot R")->GetComponent<HingeJoint>()};
    auto locked = [](const HingeJoint* h) { return h->limits().min == h->limits().max; };
    world.StepFrames(100);  // landed, but not at rest yet
    for (const HingeJoint* h : knees) EXPECT_FALSE(locked(h)) << "locked before the fighter came to rest";
    world.StepFrames(300);
    for (const HingeJoint* h : knees) {
        ASSERT_TRUE(locked(h)) << "free after eight still seconds";
        EXPECT_NEAR(h->angle(), h->limits().min, 2.0f) << "locked away from where it stood";
        EXPECT_LE(std::abs(h->limits().min), 40.0f) << "locked outside the stance's range";
    }
    struct Case {
        const char* what;
        bool steer;
    };
    for (const Case& c : {Case{"steered", true}, Case{"struck", false}}) {
        SCOPED_TRACE(c.what);
        if (c.steer)
            Hold(false, {1, 0});
        else
            Part("Foot L")->AddForce({0, 6}, ForceMode::Impulse);
        world.StepFrames(1);
        EXPECT_FALSE(locked(knees[0])) << "the knee stays locked";
        Hold(false, {});
        world.StepFrames(400);  // at rest again
        EXPECT_TRUE(locked(knees[0]));
    }
}

}  // namespace
}  // namespace ka
