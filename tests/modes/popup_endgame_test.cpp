// SPDX-License-Identifier: MIT
#include "modes/popup_endgame.h"

#include <string>
#include <vector>

#include "modes/transition_in_scene.h"
#include "platform/device/native_bridge.h"
#include "platform/time/time.h"
#include "services/ad_policy.h"
#include "tests/fixtures/fight_fixture.h"
#include "tests/fixtures/ui_press.h"
#include "text/string_resource_manager.h"

namespace ka {
namespace {

// Checks the bar shown after a round: when it appears, where its buttons lead and in which modes
// it stays hidden. MusicAds takes the place of the ad policy and records each music id asked for,
// so a test can read the latest one. SetUp installs it once the fight fixture is up, and TearDown
// removes it first, while the object still exists. The bar tests set the mode on the hub, start a
// fight, end the round and step frames past the wait before they look at the bar or tap it.
struct MusicAds : AdPolicy {
    std::vector<int> music;
    void ChangeMusic(int id) override { music.push_back(id); }
};

class PopupEndgameTest : public FightFixture {
protected:
    void SetUp() override {
        ResourceManager::Init("");
        FightFixture::SetUp();
        SetAdPolicy(&ads);
    }
    void TearDown() override {
        SetAdPolicy(nullptr);
        // The time scale is static and would carry over into the next test.
        Time::SetTimeScale(1.0f);
        FightFixture::TearDown();
    }
    // The bar exists but is inactive until it is due, so a search that skips inactive objects
    // would miss it.
    GameObject* Bar() { return world.FindIncludingInactive("PopupEndgame"); }
    // Decides the round: the red fighter falls onto the arena's lethal bottom.
    void DecideRound() {
        GameObject* red = world.Find("Player 2");
        red->transform().SetPosition(red->transform().position() + Vec2{0, -30});
        // Stops on the frame that decides the round; the limit of 200 keeps a round that never
        // ends from hanging the test.
        for (int i = 0; i < 200 && !hub->_isStop; ++i) world.StepFrames(1);
    }
    MusicAds ads;
};

TEST_F(PopupEndgameTest, NextAlwaysLoadsTheFight) {
    struct Case {
        const char* mode;
        bool onePlayer, survival, championship;
    };
    const Case cases[] = {
        {"single", true, false, false},
        {"two players", false, false, false},
        {"survival", true, true, false},
        {"championship", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        hub->OnePlayer = c.onePlayer;
        hub->Survival = c.survival;
        hub->_championShip = c.championship;
        // Starting from the menu makes the scene name below prove that NextClick loaded the fight;
        // after the first case the world would otherwise already be in it.
        world.LoadSceneNow("Menu1");
        world.StepFrames(1);
        ASSERT_EQ(world.activeSceneName(), "Menu1");
        // A lone component on an empty object: NextClick has to work without the rest of the bar.
        PopupEndgame* popup = world.CreateObject("Probe")->AddComponent<PopupEndgame>();
        Time::SetTimeScale(0.0f);  // whatever stopped the clock
        popup->NextClick();
        world.StepFrames(1);
        EXPECT_EQ(world.activeSceneName(), "GamePlay");
        EXPECT_EQ(ads.music.back(), 1);
        world.StepFrames(1);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(PopupEndgameTest, BarShowsASecondAfterADuelRoundAndItsButtonsWork) {
    hub->OnePlayer = true;
    hub->map = 5;
    StartFight();
    ASSERT_NE(Bar(), nullptr);
    EXPECT_FALSE(Bar()->activeInHierarchy());
    auto* flash = world.FindIncludingInactive("Flash")->GetComponent<transitionInScene>();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->Transparent, 0.0f);
    DecideRound();
    ASSERT_TRUE(hub->_isStop);
    // The decisive hit flashes the screen white, briefly.
    world.StepFrames(4);
    EXPECT_GT(flash->Transparent, 0.2f);
    // With the 4 above this makes 40 frames of 0.02 s. The 15 that follow bring the total to 55,
    // or 1.1 s, just past the second after which the bar is due.
    world.StepFrames(36);  // 0.8 s
    EXPECT_EQ(flash->Transparent, 0.0f);
    EXPECT_FALSE(Bar()->activeInHierarchy());
    world.StepFrames(15);
    ASSERT_TRUE(Bar()->activeInHierarchy());

    NativeBridge::ClearCallLog();
    ASSERT_TRUE(Tap(world, Descendant(Bar(), "Share")));
    ASSERT_FALSE(NativeBridge::CallLog().empty());
    EXPECT_EQ(NativeBridge::CallLog().back(),
              NativeBridge::FormatCall("com.brakel.tovrin.AdCenter", "shareGame",
                                       {"activity", "Play with one people!", "Let's play this game with me!"}));

    ASSERT_TRUE(Tap(world, Descendant(Bar(), "Home")));
    world.StepFrames(1);
    EXPECT_EQ(world.activeSceneName(), "Menu1");
    EXPECT_EQ(ads.music.back(), 0);
    world.StepFrames(150);  // the next round's wait ran out in the menu: nothing happens
    EXPECT_EQ(world.activeSceneName(), "Menu1");
}

TEST_F(PopupEndgameTest, NextStartsTheNextRoundOnceWithTheScoreKept) {
    hub->OnePlayer = true;
    hub->map = 5;
    StartFight();
    DecideRound();
    world.StepFrames(55);
    ASSERT_TRUE(Bar()->activeInHierarchy());
    const int blue = hub->GaucheVictory;
    // The red fighter fell, so the win counts for GaucheVictory; the same number must be there
    // after the reload.
    ASSERT_EQ(blue, 1);
    ASSERT_TRUE(Tap(world, Descendant(Bar(), "Next")));
    world.StepFrames(1);
    // This object belongs to the new round's scene, so it lasts only as long as that scene is not
    // loaded again.
    GameObject* round = world.FindObjectOfType<GameBegin>()->gameObject();
    ASSERT_EQ(world.activeSceneName(), "GamePlay");
    EXPECT_FALSE(hub->_isStop);
    // The earlier round's wait must not reload this one under the player.
    Ref<GameObject> same = round;
    // 150 frames are 3 s, long enough for a wait left over from the earlier round to run out.
    world.StepFrames(150);
    EXPECT_TRUE(static_cast<bool>(same));
    EXPECT_EQ(hub->GaucheVictory, blue);
}

TEST_F(PopupEndgameTest, NoBarInSurvivalOrAChampionship) {
    struct Case {
        const char* mode;
        bool survival, championship;
    };
    for (const Case& c : {Case{"survival", true, false}, Case{"championship", false, true}}) {
        SCOPED_TRACE(c.mode);
        hub->OnePlayer = true;
        hub->Survival = c.survival;
        hub->_championShip = c.championship;
        hub->map = 5;
        StartFight();
        hub->_isStop = true;  // a decided round, however it came
        // 80 frames are 1.6 s, well past the point where a duel would show its bar.
        world.StepFrames(80);
        EXPECT_FALSE(Bar()->activeInHierarchy());
        // The flag was set by hand, so it is taken back before the next mode starts its fight.
        hub->_isStop = false;
    }
}

}  // namespace
}  // namespace ka
