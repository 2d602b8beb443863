#include <gtest/gtest.h>

#include <set>

#include "core/game_begin.h"
#include "platform/util/random.h"

namespace ka {
namespace {

TEST(GameBeginDraw, RandomArenaRulesWithAndWithoutHealthBars) {
    Random::Seed(5);
    std::set<int> withBars, without;
    for (int i = 0; i < 4000; ++i) {
        withBars.insert(GameBegin::DrawRandomArena(0, true));
        without.insert(GameBegin::DrawRandomArena(0, false));
    }
    EXPECT_EQ(withBars.count(21), 0u);
    EXPECT_EQ(withBars.count(30), 0u);
    EXPECT_EQ(withBars.count(31), 0u);
    EXPECT_EQ(withBars.count(22), 1u) << "the menu's arena is played only with health bars";
    EXPECT_EQ(withBars.size(), 29u);
    EXPECT_EQ(without.count(21), 0u);
    EXPECT_EQ(without.count(22), 0u);
    EXPECT_EQ(without.count(31), 0u);
    EXPECT_EQ(without.size(), 29u);
}

}  // namespace
}  // namespace ka
