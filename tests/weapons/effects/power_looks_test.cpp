// SPDX-License-Identifier: MIT
// The looks of the power moves: what each draws, and that the fighters' weapons carry
// them wired to the right bodies and states.
#include "weapons/effects/power_looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/destroy_in_time.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "scenes/prefabs/effects.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/charge_gauge.h"
#include "weapons/firearms.h"
#include "weapons/melee.h"

namespace ka {
namespace {

constexpr float kPpu = 30.0f;

// Draws one renderer alone into a recording backend, the camera on the origin.
RecordedFrame DrawAlone(Renderer& r) {
    // The same 1280 by 720 appears in the context below, and Reach takes {640, 360} as the centre.
    // Change one and the others must follow, or the distances are measured from the wrong point.
    RecordingRenderBackend backend(1280, 720);
    backend.BeginFrame(Color::Black());
    DrawContext ctx{backend, {0, 0}, 0.0f, kPpu, {1280, 720}};
    r.Draw(ctx);
    backend.EndFrame();
    // Returned by value, so the caller's frame outlives the local backend.
    return backend.frame();
}

// The largest distance in pixels of a recorded polygon's points from the screen centre.
float Reach(const RecordedCall& c) {
    // Starting at zero means a call without points has a reach of 0 rather than an undefined one.
    float most = 0.0f;
    for (Vec2 p : c.points) most = std::max(most, (p - Vec2{640, 360}).magnitude());
    return most;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own World
// and objects never carry over.
class PowerLooks : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    World world;
};

// ---------------------------------------------------------------- ropes

TEST_F(PowerLooks, CoredLineDrawsTheLineThenANarrowerDarkerCoreAndKeepsItsOwnLook) {
    auto* rope = world.CreateObject("Rope")->AddComponent<CoredLine>();
    // The rope lies flat along x, which lets the test read its thickness straight from the
    // vertical extent of the vertices.
    rope->points = {{-2, 0}, {2, 0}};
    rope->startWidth = rope->endWidth = 0.12f;
    rope->startColor = rope->endColor = Color(0.8f, 0.7f, 0.5f);
    // Repeated because a draw that failed to restore the borrowed fields would only show in the
    // next frame, where the line would start out with the core's width and colour.
    for (int frame = 0; frame < 3; ++frame) {
        const RecordedFrame f = DrawAlone(*rope);
        ASSERT_EQ(f.calls.size(), 2u) << "frame " << frame;
        // The limits start inverted, so the first vertex replaces both. The result is in pixels:
        // about 3.6 for the outer line.
        const auto width = [](const RecordedCall& c) {
            float lo = 1e9f, hi = -1e9f;
            for (const Vertex& v : c.vertices) {
                lo = std::min(lo, v.position.y);
                hi = std::max(hi, v.position.y);
            }
            return hi - lo;
        };
        EXPECT_NEAR(width(f.calls[0]), 0.12f * kPpu, 0.05f);
        EXPECT_NEAR(width(f.calls[1]), 0.12f * kPpu * rope->coreShare, 0.05f);
        const Color outer = f.calls[0].vertices.front().color, core = f.calls[1].vertices.front().color;
        EXPECT_LT(core.r, outer.r);
        EXPECT_LT(core.g, outer.g);
        EXPECT_FLOAT_EQ(core.a, outer.a);
        // Drawing borrows the line's own fields for the core: they come back every frame.
        EXPECT_FLOAT_EQ(rope->startWidth, 0.12f);
        EXPECT_FLOAT_EQ(rope->endWidth, 0.12f);
        EXPECT_FLOAT_EQ(rope->startColor.r, 0.8f);
        EXPECT_FLOAT_EQ(rope->endColor.g, 0.7f);
    }
}

// ---------------------------------------------------------------- streaks

struct StreakCase {
    const char* name;
    Vec2 velocity;
    // Matched exactly against 0.0f to pick the no-tail branch, so a case without a tail must hold
    // a literal zero.
    float length;  // 0: no tail
};

// One streak goes through all the cases in order, so the last one also shows that a tail goes away
// after flight. Both directions at speed 10 expect 0.6 units, since (-6, -8) has magnitude 10. At
// speed 200 the product would be 12, so the cap of 1.6 decides.
TEST_F(PowerLooks, StreakTrailsBehindTheShotAlongItsVelocityOnlyWhileItFlies) {
    const StreakCase cases[] = {
        {"at rest", {0, 0}, 0.0f},
        {"drifting", {1.0f, 1.0f}, 0.0f},            // under minSpeed
        {"flying right", {10, 0}, 10 * 0.06f},       // speed times seconds
        {"flying down-left", {-6, -8}, 10 * 0.06f},  // the same speed, another way
        {"very fast", {0, 200}, 1.6f},               // capped at maxLength
        {"stopped again", {0, 0}, 0.0f},
    };
    GameObject* shot = world.CreateObject("Shot");
    shot->transform().SetPosition({3, 4});
    auto* body = shot->AddComponent<RigidBody>();
    // No world step runs in this test: the velocity set for each case is exactly what the streak
    // reads, and the shot stays at (3, 4).
    body->SetGravityScale(0.0f);
    GameObject* child = world.CreateObject("Streak", shot);
    auto* streak = child->AddComponent<Streak>();
    streak->body = body;
    streak->startWidth = streak->endWidth = 0.1f;
    for (const StreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        body->SetVelocity(c.velocity);
        const std::vector<Vec2> tail = streak->Tail();
        if (c.length == 0.0f) {
            EXPECT_TRUE(tail.empty());
            EXPECT_TRUE(DrawAlone(*streak).calls.empty());
            continue;
        }
        ASSERT_EQ(tail.size(), 2u);
        EXPECT_NEAR(tail[0].x, 3.0f, 1e-4f);
        EXPECT_NEAR(tail[0].y, 4.0f, 1e-4f);
        const Vec2 back = tail[1] - tail[0];
        EXPECT_NEAR(back.magnitude(), c.length, 1e-3f);
        // Both vectors have unit length, so a dot product of -1 means exactly opposite directions.
        EXPECT_NEAR(Vec2::Dot(back.normalized(), c.velocity.normalized()), -1.0f, 1e-4f) << "behind the shot";
        EXPECT_FALSE(DrawAlone(*streak).calls.empty());
    }
}

// ---------------------------------------------------------------- trails

TEST_F(PowerLooks, PowerTrailLaysAPathOnlyWhileItsStrikeRunsAndForgetsItAfter) {
    GameObject* tip = world.CreateObject("Tip");
    auto* line = tip->AddComponent<LineRenderer>();
    auto* trail = tip->AddComponent<PowerTrail>();
    bool striking = false;
    // The callback reads the local flag by reference, so flipping the flag starts or ends the
    // strike without touching the trail again.
    trail->on = [&] { return striking; };
    trail->length = 5;
    // Moves the tip first and then steps, so the step's sample is taken at the new place.
    auto frame = [&](float x) {
        tip->transform().SetPosition({x, 1});
        world.StepFrames(1);
    };
    for (int i = 0; i < 3; ++i) frame(static_cast<float>(i));
    EXPECT_EQ(trail->pathSize(), 0u) << "no strike, no trail";
    EXPECT_TRUE(line->points.empty());
    striking = true;
    // Eight frames put the tip at x = 10 to 17. With a length of 5 the oldest three points drop
    // out, leaving 17 at the front and 13 at the back.
    for (int i = 0; i < 8; ++i) frame(10.0f + static_cast<float>(i));
    ASSERT_EQ(trail->pathSize(), 5u) << "kept to its length";
    ASSERT_EQ(line->points.size(), 5u);
    EXPECT_TRUE(line->useWorldSpace);
    EXPECT_NEAR(line->points.front().x, 17.0f, 1e-4f) << "newest first, at the tip";
    EXPECT_NEAR(line->points.back().x, 13.0f, 1e-4f);
    striking = false;
    frame(30.0f);
    EXPECT_EQ(trail->pathSize(), 0u);
    EXPECT_TRUE(line->points.empty());
    // Switched off mid-strike and on again elsewhere: no ribbon back to the old place.
    striking = true;
    for (int i = 0; i < 3; ++i) frame(40.0f + static_cast<float>(i));
    // No step runs between off and on, and the flag stays true throughout. The old points at 40 to
    // 42 therefore have to be dropped because of the switch itself, not because a frame saw the
    // strike end.
    tip->SetActive(false);
    tip->SetActive(true);
    frame(-50.0f);
    ASSERT_EQ(line->points.size(), 1u);
    EXPECT_NEAR(line->points.front().x, -50.0f, 1e-4f);
}

// ---------------------------------------------------------------- blasts

TEST_F(PowerLooks, BlastLookRunsFromFlashToNothingAndNeverCoversWhatIsInside) {
    ExplosionTuning t;
    t.startScale = 4.0f;
    t.lifeSteps = 20;
    GameObject* blast = BuildExplosion(world, "Blast", t);
    auto* look = blast->GetComponent<BlastLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_FLOAT_EQ(look->startScale, 4.0f);
    EXPECT_EQ(look->lifeSteps, 20);
    // The true argument takes in inactive children too, so a disc that is switched on later is
    // also checked.
    for (SpriteRenderer* s : blast->GetComponentsInChildren<SpriteRenderer>(true))
        EXPECT_EQ(s->color.a, 0.0f) << "no flat disc under the blast's own look";
    struct Phase {
        float scale, progress;
        bool flash;
    };
    // Progress follows the blast's scale, not a clock: (scale - 4) / 20 with this tuning. Scale 8
    // gives 0.2 and 14 gives 0.5. Scale 24 is the end, and 40 shows that the value stays at 1
    // beyond it.
    const Phase phases[] = {
        {4.0f, 0.0f, true}, {8.0f, 0.2f, true}, {14.0f, 0.5f, false}, {24.0f, 1.0f, false}, {40.0f, 1.0f, false}};
    for (const Phase& ph : phases) {
        SCOPED_TRACE(ph.scale);
        blast->transform().SetLocalScale({ph.scale, ph.scale});
        EXPECT_NEAR(look->Progress(), ph.progress, 1e-4f);
        const RecordedFrame f = DrawAlone(*look);
        // The blast's edge in pixels at this scale. Reach measures from the screen centre, so the
        // sorting below relies on the blast sitting at the origin.
        const float radiusPx = kExplosionDiscRadius * ph.scale * kPpu;
        bool ring = false, flash = false;
        int debris = 0;
        float fill = 0.0f;
        // Sorts the recorded calls by shape and reach instead of by order, so the look may change
        // its drawing order freely. Triangles count as the ring; polygons are debris, fill or
        // flash depending on how far they extend against the radius, with a few percent of slack
        // around the edge.
        for (const RecordedCall& c : f.calls) {
            if (c.kind == RecordedCall::Kind::Triangles) {
                ring |=
                    std::any_of(c.vertices.begin(), c.vertices.end(), [](const Vertex& v) { return v.color.a > 0; });
                continue;
            }
            // Fully transparent polygons can't be seen, so they count towards nothing.
            if (c.color.a <= 0.0f) continue;
            const float reach = Reach(c);
            if (reach > radiusPx * 1.04f)
                ++debris;  // past the ring
            else if (reach > radiusPx * 0.95f)
                fill = std::max(fill, c.color.a);  // the whole disc
            else if (c.color.r > 0.95f && c.color.b > 0.8f)
                flash = true;  // white-hot
        }
        // Both phases at progress 1 stop here, since the checks below expect a blast that is still
        // visible.
        if (ph.progress >= 1.0f) {
            EXPECT_FALSE(ring || flash || debris > 0 || fill > 0.0f) << "a spent blast draws nothing";
            continue;
        }
        EXPECT_TRUE(ring);
        EXPECT_EQ(flash, ph.flash);
        EXPECT_GE(debris, 8);
        EXPECT_GT(fill, 0.0f);
        EXPECT_LE(fill, 0.35f) << "the fighters inside stay visible";
    }
}

// ---------------------------------------------------------------- the shield

TEST_F(PowerLooks, BarrierFadesWithTheLifeItHasLeft) {
    GameObject* shield = world.CreateObject("Shield");
    auto* life = shield->AddComponent<DestroyInTime>();
    auto* look = shield->AddComponent<BarrierLook>();
    EXPECT_FLOAT_EQ(look->Strength(), 1.0f) << "no lifetime wired: it just shows";
    look->life = life;
    struct Case {
        int time, span;
        float strength;
    };
    // Strength is 1 - time / span, held between 0 and 1: 25 of 100 gives 0.75, 130 of 100 gives 0
    // and -20 of 100 gives 1 instead of 1.2. A span of 0 counts as full strength, which keeps the
    // division out of that case.
    const Case cases[] = {{0, 100, 1.0f},   {25, 100, 0.75f}, {50, 100, 0.5f}, {100, 100, 0.0f},
                          {130, 100, 0.0f}, {-20, 100, 1.0f}, {5, 0, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.time) + " of " + std::to_string(c.span));
        life->time = c.time;
        life->timeToDesactive = c.span;
        EXPECT_NEAR(look->Strength(), c.strength, 1e-5f);
        const RecordedFrame f = DrawAlone(*look);
        // At zero strength the look must issue no calls at all, not merely transparent ones.
        if (c.strength == 0.0f) {
            EXPECT_TRUE(f.calls.empty());
        }
        for (const RecordedCall& call : f.calls) {
            if (call.kind == RecordedCall::Kind::Polygon) {
                EXPECT_LE(call.color.a, 0.15f) << "a barrier, not a disc";
            }
        }
    }
}

// ---------------------------------------------------------------- on the fighters

class PowerLooksInAFight : public FightFixture {
protected:
    GameObject* Root(bool red) { return world.Find(red ? "Player 2" : "Player"); }
    template <class T>
    T* Live(bool red) {
        // Picks the weapon by its side flag, where true means red. The result is null if that side
        // has no weapon of type T, so callers assert on it before use.
        for (T* w : world.FindObjectsOfType<T>())
            if (w->PlayerOneOrTwo == red) return w;
        return nullptr;
    }
};

// The first half checks the wiring for both sides with each listed weapon; the second fires a real
// gun and checks a tail in flight.
TEST_F(PowerLooksInAFight, EveryShotCarriesAStreakOnItsOwnBody) {
    struct Shots {
        int weapon;
        std::vector<std::string> kinds;  // parts of the shots' names
    };
    const Shots table[] = {{4, {"Bullet", "SuperBullet"}},
                           {21, {"Bullet", "SuperBullet"}},
                           {26, {"Rocket", "SuperBullet"}},
                           {7, {"Fleche"}}};
    for (const Shots& t : table) {
        hub->weaponB = hub->weaponR = t.weapon;
        StartFight();
        for (bool red : {false, true}) {
            SCOPED_TRACE("weapon " + std::to_string(t.weapon) + (red ? " on red" : " on blue"));
            std::vector<std::string> names;
            // Inactive shots are included, so the wiring is checked without having to fire
            // anything.
            for (Streak* s : Root(red)->GetComponentsInChildren<Streak>(true)) {
                GameObject* shot = s->gameObject()->parent();
                ASSERT_NE(shot, nullptr);
                // A streak takes its direction and length from its body, so one tied to another
                // shot's body would draw a tail that doesn't match its own flight.
                EXPECT_EQ(s->body.get(), shot->GetComponent<RigidBody>()) << shot->name;
                names.push_back(shot->name);
            }
            for (const std::string& kind : t.kinds)
                EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                                        [&](const std::string& n) { return n.find(kind) != std::string::npos; }))
                    << kind << " has no streak";
        }
    }
    // Blue's gun fires while the stick is held; its bullets must show their tails.
    hub->weaponB = 4;
    hub->weaponR = 1;
    StartFight();
    Gun* gun = Live<Gun>(false);
    ASSERT_NE(gun, nullptr);
    int tails = 0;
    // Stops after the first step in which a tail was checked. The limit of 250 steps turns a gun
    // that never fires into a failed expectation instead of an endless loop.
    for (int i = 0; i < 250 && tails == 0; ++i) {
        Hold(false, {1, 0.1f});
        world.StepFrames(1);
        for (const Ref<GameObject>& b : gun->arrow) {
            GameObject* bullet = b.get();
            if (!bullet || !bullet->activeInHierarchy()) continue;
            auto* streak = bullet->FindChild("Streak")->GetComponent<Streak>();
            const Vec2 v = bullet->GetComponent<RigidBody>()->velocity();
            // Slow bullets are skipped because a streak has no tail below its minimum speed, and
            // the size check that follows would then fail for a bullet that behaves correctly.
            if (v.magnitude() < 5.0f) continue;
            const std::vector<Vec2> tail = streak->Tail();
            ASSERT_EQ(tail.size(), 2u);
            EXPECT_LT(Vec2::Dot(tail[1] - tail[0], v), 0.0f) << "the tail points back along the flight";
            ++tails;
        }
    }
    EXPECT_GT(tails, 0) << "no bullet flew with its tail";
}

TEST_F(PowerLooksInAFight, TheSwordsDashLeavesATrailThatEndsWithIt) {
    hub->weaponB = hub->weaponR = 1;
    StartFight();
    Sword* sword = Live<Sword>(false);
    ASSERT_NE(sword, nullptr);
    PowerTrail* trail = sword->gameObject()->GetComponentInChildren<PowerTrail>(true);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->pathSize(), 0u) << "no dash yet";
    bool dashed = false;
    std::size_t longest = 0;
    // RecupHit above 0 is taken as the dash running. The loop ends once a dash has been seen and
    // the counter is back at 0, or after 600 steps.
    for (int i = 0; i < 600 && !(dashed && sword->RecupHit == 0); ++i) {
        // Held until the gauge is full, then let go: the dash.
        const bool full = sword->Propulsion <= sword->fullGauge;
        // Once the dash has been seen the stick stays released, even if Propulsion climbs above
        // fullGauge again. Otherwise the test would start charging a second time.
        Hold(false, full || dashed ? Vec2{} : Vec2{1, 0.2f});
        world.StepFrames(1);
        dashed |= sword->RecupHit > 0;
        // Sampled only during the dash, so the maximum can't come from points laid outside it.
        if (sword->RecupHit > 0) longest = std::max(longest, trail->pathSize());
    }
    ASSERT_TRUE(dashed);
    EXPECT_EQ(longest, trail->length) << "the trail grows to its length during the dash";
    // One more step gives the trail a frame in which the dash is already over, so the check
    // doesn't depend on whether sword or trail updates first within a step.
    world.StepFrames(1);
    EXPECT_EQ(trail->pathSize(), 0u) << "and is gone once the dash is over";
}

TEST_F(PowerLooksInAFight, TheShieldIsABarrierWhereItWasRaisedFadingWithItsLife) {
    hub->weaponB = hub->weaponR = 1;
    StartFight();
    // Fetched before it is raised, while the shield is still inactive, hence the lookup that
    // includes inactive objects.
    GameObject* shield = world.FindIncludingInactive("Shield");
    ASSERT_NE(shield, nullptr);
    auto* look = shield->GetComponent<BarrierLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->life.get(), shield->GetComponent<DestroyInTime>());
    auto* bubble = shield->GetComponent<SpriteRenderer>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->color.a, 0.0f) << "the flat bubble would read as a sun";
    EXPECT_EQ(bubble->outlineColor.a, 0.0f);
    Hold(false, {0, -1});
    // Holds the stick down until the shield becomes active, for at most 80 steps. The stick is
    // then released so that the rest of the test watches one raised shield.
    for (int i = 0; i < 80 && !shield->activeSelf(); ++i) world.StepFrames(1);
    Hold(false, {});
    ASSERT_TRUE(shield->activeSelf());
    const Vec2 raised = shield->transform().position();
    float last = look->Strength();
    // Not compared with exactly 1, as some of the life may already have run by the time the loop
    // notices the shield.
    EXPECT_GT(last, 0.95f);
    int steps = 0;
    while (shield->activeSelf() && steps < 300) {
        world.StepFrames(1);
        ++steps;
        // Leaves before measuring once the shield has switched off, so last keeps the strength
        // from its final active step.
        if (!shield->activeSelf()) break;
        EXPECT_LE(look->Strength(), last) << "step " << steps;
        last = look->Strength();
        EXPECT_LT((shield->transform().position() - raised).magnitude(), 1e-4f) << "it stays where it was raised";
    }
    EXPECT_FALSE(shield->activeSelf());
    // With strength falling as 1 - time / span, a value under 0.05 means more than 95 percent of
    // the life had passed when the shield was last seen active.
    EXPECT_LT(last, 0.05f) << "all but gone by the end of its life";
}

}  // namespace
}  // namespace ka
