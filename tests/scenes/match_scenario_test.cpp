// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <filesystem>

#include "core/endgame.h"
#include "core/stored_keys.h"
#include "modes/barre.h"
#include "modes/round_end_view.h"
#include "platform/store/sqlite_settings_store.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class MatchScenario : public FightFixture {};

// Against the computer at level 4: red falls into the spikes, and the win pays
// 20 + 5 x 4 coins into the real store, still there after reopening it.
TEST_F(MatchScenario, SinglePlayerWinPaysCoinsIntoTheStore) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // database.
    fs::path dir = fs::temp_directory_path() / ("ka-coins-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "settings.db").string();
    {
        SqliteSettingsStore real(path);
        ASSERT_TRUE(real.persistent());
        SetStore(&real);
        hub->_coin = 0;
        hub->OnePlayer = true;
        hub->AiLevel = 4;
        hub->weaponB = 1;
        hub->weaponR = 1;
        StartFight();
        GameObject* red = world.Find("Player 2");
        red->transform().SetPosition(red->transform().position() + Vec2{12.8f, 0});
        int decided = -1;
        for (int i = 0; i < 200 && decided < 0; ++i) {
            world.StepFrames(1);
            if (hub->_isStop) decided = i;
        }
        ASSERT_GE(decided, 0) << "red never touched the spikes";
        EXPECT_EQ(world.FindObjectOfType<RoundEndView>(true)->shownPicture(), end_picture::kSingleWin);
        world.StepFrames(40);
        EXPECT_EQ(hub->_coin, 40);
        // The store is lent by pointer and `real` ends with this block, so the fixture's own store
        // goes back first. Closing it here also means the next read comes from the file.
        SetStore(&store);
    }
    SqliteSettingsStore reopened(path);
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(reopened.GetInt("Coin", -1), 40);
    fs::remove_all(dir);
}

// With health bars and the lethal zones off, two computer fighters trade hits until a
// bar empties: that decides the round, for the side whose bar still stands.
TEST_F(MatchScenario, HealthBarRoundIsWonByHits) {
    hub->HealthBar = true;
    hub->OnePlayer = true;
    hub->AiLevel = 9;
    hub->weaponB = 14;
    hub->weaponR = 1;
    // Loaded ahead of StartFight so that blue's controller is there to be handed to the computer
    // and given red's body as target.
    world.LoadSceneNow("GamePlay");
    auto* blue = world.FindIncludingInactive("Direction")->GetComponent<PlayerDirection>();
    blue->AiMaster = true;
    blue->target = &world.FindIncludingInactive("Body d")->transform();
    StartFight();
    // With the zones off, touching a spike or edge cannot decide the round, which leaves only the
    // bars.
    for (endgame* zone : world.FindObjectsOfType<endgame>(true)) zone->SetEnabled(false);
    barre* bars[2] = {};
    for (barre* b : world.FindObjectsOfType<barre>(true)) {
        if (b->gameObject()->name == "Life Bar") bars[0] = b;
        if (b->gameObject()->name == "Life Bar d") bars[1] = b;
    }
    ASSERT_TRUE(bars[0] && bars[1]);
    int decided = -1;
    // 6000 steps allow two minutes of game time.
    for (int i = 0; i < 6000 && decided < 0; ++i) {
        world.StepFrames(1);
        if (hub->_isStop) decided = i;
        ASSERT_TRUE(AllBodiesSane());
    }
    ASSERT_GE(decided, 0) << "the bars stood at " << bars[0]->Hp << " and " << bars[1]->Hp;
    const bool redEmptied = bars[1]->Hp <= 0.0f, blueEmptied = bars[0]->Hp <= 0.0f;
    EXPECT_NE(redEmptied, blueEmptied) << "exactly one bar decides the round";
    // A win is credited to the opposite side: red's empty bar raises GaucheVictory, blue's raises
    // DroiteVictory.
    EXPECT_EQ(hub->GaucheVictory, redEmptied ? 1 : 0);
    EXPECT_EQ(hub->DroiteVictory, blueEmptied ? 1 : 0);
}

}  // namespace
}  // namespace ka
