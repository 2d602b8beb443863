// SPDX-License-Identifier: MIT
// The feel effects (hit-stops, slow motion, shakes, flashes) only change how a fight is
// shown: a seeded round played through the paced loop with them on must take exactly the
// steps it takes without them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/app/application.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/time/presentation.h"
#include "scenes/sim/simulator.h"

namespace ka {
namespace {

// One number per step for every body's pose: any difference in any step shows.
std::uint64_t PoseHash(World& world) {
    // XOR followed by a multiply, in the manner of FNV-1a but with 32 bits at a time, so the order
    // of the bodies counts as well as their values. Two runs agree only if they list their bodies
    // in the same order.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float f) {
        std::uint32_t bits;
        // The raw bits are hashed, which makes the comparison exact: even 0.0 and -0.0 count as
        // different.
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (RigidBody* b : world.physics().bodies()) {
        // Bodies of inactive objects are left out, so a change in which objects are active
        // normally shows in the hash too.
        if (!b->gameObject()->activeInHierarchy()) continue;
        mix(b->position().x);
        mix(b->position().y);
        mix(b->rotation());
    }
    return h;
}

// What one run leaves for comparison: the simulator's own result and one pose hash per step, in
// step order.
struct Played {
    SimRound round;
    std::vector<std::uint64_t> poses;
    int effectsOnInSteps = 0;  // steps that saw the effects switched on
};

// The options are taken by value, so the hook set here never reaches the caller's copy. It
// captures out by reference, which is sound because the round is played to its end before out is
// returned.
Played Play(SimOptions o, int index) {
    Played out;
    o.onStep = [&out](World& world, int, long long) {
        out.poses.push_back(PoseHash(world));
        if (Presentation::enabled()) ++out.effectsOnInSteps;
    };
    out.round = PlaySimRound(o, index);
    return out;
}

struct FeelCase {
    std::uint64_t seed;
    int arena, blueWeapon, redWeapon;
};

TEST(SimulatorFeel, EffectsOnOrOffTheSeededRoundTakesTheSameSteps) {
    long long held = 0;
    // Three different seeds, arenas and weapon pairs, each played twice with the same options
    // except for feel.
    for (const FeelCase& c : std::vector<FeelCase>{{3, 0, 1, 1}, {5, 12, 4, 9}, {8, 23, 14, 2}}) {
        SimOptions o;
        o.seed = c.seed;
        o.arena = c.arena;
        o.blueWeapon = c.blueWeapon;
        o.redWeapon = c.redWeapon;
        o.timeLimit = 10.0f;
        o.progress = false;
        const Played off = Play(o, 0);
        o.feel = true;
        const Played on = Play(o, 0);
        const std::string name = "seed " + std::to_string(c.seed) + " arena " + std::to_string(c.arena);
        EXPECT_EQ(off.effectsOnInSteps, 0) << name;
        EXPECT_EQ(off.round.heldFrames, 0) << name;
        // The effects must have been on at each step; if they were on for only part of the round,
        // equal poses would say little.
        EXPECT_EQ(on.effectsOnInSteps, static_cast<int>(on.poses.size())) << name;
        // Guards against a round so short that equality would be trivial.
        EXPECT_GT(off.poses.size(), 100u) << name;
        // Fatal, because the loop below indexes both lists by the length of the first.
        ASSERT_EQ(on.poses.size(), off.poses.size()) << name;
        for (std::size_t i = 0; i < off.poses.size(); ++i)
            ASSERT_EQ(on.poses[i], off.poses[i]) << name << " step " << i;
        EXPECT_EQ(on.round.steps, off.round.steps) << name;
        // Compared exactly, without a tolerance: the same steps must add up to the same time.
        EXPECT_EQ(on.round.seconds, off.round.seconds) << name;
        EXPECT_EQ(on.round.winner, off.round.winner) << name;
        EXPECT_EQ(on.round.decided, off.round.decided) << name;
        EXPECT_EQ(on.round.byBar, off.round.byBar) << name;
        EXPECT_EQ(on.round.uprightSteps, off.round.uprightSteps) << name;
        // Summed over the three rounds, since a single round may have no hit hard enough to hold a
        // frame.
        held += on.round.heldFrames;
    }
    EXPECT_GT(held, 0) << "no hit was hard enough to hold a frame: the comparison proved nothing";
    EXPECT_FALSE(Presentation::enabled()) << "the simulator leaves the effects off";
}

// Compares the whole report as text, so a difference in any figure it prints fails the test.
TEST(SimulatorFeel, ASummaryIsTheSameWithTheEffectsForcedOn) {
    SimOptions o;
    o.rounds = 3;
    o.timeLimit = 6.0f;
    o.seed = 31;
    o.progress = false;
    const std::string off = SummaryJson(RunSimulator(o), false);
    o.feel = true;
    EXPECT_EQ(SummaryJson(RunSimulator(o), false), off);
}

TEST(SimulatorFeel, AHeadlessRunNeverSwitchesTheEffectsOn) {
    AppOptions a;
    a.headless = true;
    a.frames = 3;
    Application app(a);
    ASSERT_TRUE(app.Open());
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(Presentation::enabled());
    // Asks for a hit-stop directly after the run: with the effects off the request must be
    // ignored, not stored.
    Presentation::HitStop(1.0f);
    EXPECT_FALSE(Presentation::holding());
}

}  // namespace
}  // namespace ka
