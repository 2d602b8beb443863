#include <unistd.h>

#include <filesystem>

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
        SetStore(&store);
    }
    SqliteSettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Coin", -1), 40);
    fs::remove_all(dir);
}

// With health bars, blue walks into red swinging its sword up and down: the hits empty
// red's bar and decide the round.
TEST_F(MatchScenario, HealthBarRoundIsWonByHits) {
    hub->HealthBar = true;
    hub->weaponB = 1;
    hub->weaponR = 1;
    StartFight();
    barre* redBar = nullptr;
    for (barre* b : world.FindObjectsOfType<barre>(true))
        if (b->gameObject()->name == "Life Bar d") redBar = b;
    ASSERT_NE(redBar, nullptr);
    const float start = redBar->Hp;
    int decided = -1;
    for (int i = 0; i < 3000 && decided < 0; ++i) {
        Vec2 swing = (i / 12) % 2 ? Vec2{1, 1} : Vec2{1, -1};
        Hold(false, swing);
        world.StepFrames(1);
        if (hub->_isStop) decided = i;
        ASSERT_TRUE(AllBodiesSane());
    }
    EXPECT_LT(redBar->Hp, start) << "no hit landed";
    ASSERT_GE(decided, 0) << "red's bar stood at " << redBar->Hp;
    EXPECT_LE(redBar->Hp, 0.0f);
    EXPECT_EQ(hub->GaucheVictory, 1);
}

}  // namespace
}  // namespace ka
