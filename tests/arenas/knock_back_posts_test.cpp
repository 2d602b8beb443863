// SPDX-License-Identifier: MIT
// The flat arenas end rounds without health bars through a pair of lethal posts that a
// knock-back from the meeting ground carries a fighter into: near enough to be reached,
// clear of the walk between the two spawn points, and mirrored so neither side starts
// closer to its own.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "arenas/arena_geometry.h"
#include "arenas/arena_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {
namespace {

constexpr std::uint32_t kArenaMask = 1u << kArenaLayer;

bool IsLethal(const Collider* c) { return c && c->isTrigger() && c->gameObject()->CompareTag(kLethalTag); }

// The name of a lethal zone at `p`, or empty.
std::string LethalAt(World& world, Vec2 p) {
    for (Collider* c : world.physics().OverlapPointAll(p, kArenaMask))
        if (IsLethal(c)) return c->gameObject()->name;
    return {};
}

// Top of the floor under x, looked for from below the branches and platforms overhead.
std::optional<float> GroundTop(World& world, float x) {
    auto hit = world.physics().Raycast({x, 2.5f}, {0, -1}, 20.0f, kArenaMask, false);
    if (!hit) return std::nullopt;
    return hit->point.y;
}

struct Posts {
    int arena;
    float nearest;  // |x| of the posts' inner faces
};

// A fighter stands about 3.5 tall: torso height is a unit and a half to three above its feet.
constexpr float kTorsoLow = 1.5f, kTorsoHigh = 3.0f, kHeadTop = 3.7f;

class KnockBackPosts : public testing::TestWithParam<Posts> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
    }
    void TearDown() override { Log::SetEcho(true); }

    // Walking out from a spawn point at torso height, the first lethal zone met on that side.
    static std::optional<float> FirstLethalOutward(World& world, float side, std::string* name) {
        for (float d = kArenaSpawnX; d <= 20.0f; d += 0.02f) {
            const float x = side * d;
            const std::optional<float> ground = GroundTop(world, x);
            const float base = ground ? *ground : 0.0f;
            for (float y : {kTorsoLow, 0.5f * (kTorsoLow + kTorsoHigh), kTorsoHigh}) {
                std::string n = LethalAt(world, {x, base + y});
                if (!n.empty()) {
                    *name = n;
                    return d;
                }
            }
        }
        return std::nullopt;
    }
};

TEST_P(KnockBackPosts, StandWhereAKnockBackCarriesAFighterOnBothSidesAlike) {
    const Posts c = GetParam();
    World world;
    ArenaLoadResult r = LoadArena(world, c.arena);
    ASSERT_FALSE(r.fallback);
    std::string west, east;
    const std::optional<float> w = FirstLethalOutward(world, -1.0f, &west);
    const std::optional<float> e = FirstLethalOutward(world, 1.0f, &east);
    ASSERT_TRUE(w.has_value()) << "nothing lethal west of the meeting ground";
    ASSERT_TRUE(e.has_value()) << "nothing lethal east of the meeting ground";
    // Not the side walls far out: a post inside the ground the fighters fight over.
    EXPECT_NEAR(*w, c.nearest, 0.1f) << west;
    EXPECT_NEAR(*e, c.nearest, 0.1f) << east;
    EXPECT_NE(west.find("West"), std::string::npos) << west;
    EXPECT_NE(east.find("East"), std::string::npos) << east;
    EXPECT_NEAR(*w, *e, 0.05f) << "one side's post is nearer its fighter than the other's";
    // Well clear of a fighter standing at its spawn point, reach and weapon included.
    EXPECT_GT(*w - kArenaSpawnX, 2.5f);
}

TEST_P(KnockBackPosts, LeaveTheWalkBetweenTheSpawnPointsClear) {
    World world;
    ArenaLoadResult r = LoadArena(world, GetParam().arena);
    ASSERT_FALSE(r.fallback);
    int probes = 0;
    for (float x = -kArenaSpawnX - 1.0f; x <= kArenaSpawnX + 1.0f; x += 0.05f) {
        const std::optional<float> ground = GroundTop(world, x);
        ASSERT_TRUE(ground.has_value()) << "no ground under x = " << x;
        for (float y = 0.1f; y <= kHeadTop; y += 0.2f) {
            ++probes;
            EXPECT_EQ(LethalAt(world, {x, *ground + y}), "") << "x = " << x << ", " << y << " above the ground";
        }
    }
    EXPECT_GT(probes, 1000);
}

INSTANTIATE_TEST_SUITE_P(FlatArenas, KnockBackPosts,
                         testing::Values(Posts{0, 11.84f}, Posts{3, 9.3f}, Posts{6, 9.68f}, Posts{7, 10.84f},
                                         Posts{13, 9.85f}, Posts{22, 9.85f}, Posts{26, 8.85f}),
                         [](const testing::TestParamInfo<Posts>& info) {
                             return "Arena" + std::to_string(info.param.arena);
                         });

}  // namespace
}  // namespace ka
