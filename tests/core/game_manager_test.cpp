// SPDX-License-Identifier: MIT
#include "core/stored_keys.h"
#include "platform/render/ui.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// Checks how the hub behaves over time and across scene loads: the countdown to a fight, coin
// payments, the restart of a round, what it reads from the settings store at start-up, and the
// sound key. Tests on the shared fixture change the running hub, step frames and read back both
// the hub and the stored keys. The start-up and notice tests build their own store and world
// instead, because the settings have to be in place before the menu scene creates its hub.
class GameManagerTest : public FightFixture {};

TEST_F(GameManagerTest, FightCountdownLoadsTheFightOnceAndZeroesTheScore) {
    hub->GaucheVictory = 3;
    hub->DroiteVictory = 2;
    hub->TransitionTimerFight = 40;
    int loads = 0;
    std::string last = world.activeSceneName();
    // Runs well past the 39 steps needed, so that a second load would be counted too.
    for (int i = 0; i < 60; ++i) {
        world.StepFrames(1);
        if (world.activeSceneName() != last) ++loads;
        last = world.activeSceneName();
        // The index starts at 0, so 37 is the state after the 38th step, still in the menu, and 38
        // is the state after the 39th, when the fight scene is active.
        if (i == 37) {
            EXPECT_EQ(world.activeSceneName(), "Menu1") << "loads on the 39th step";
        }
        if (i == 38) {
            EXPECT_EQ(world.activeSceneName(), "GamePlay");
        }
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(hub->TransitionTimerFight, 0);
    EXPECT_EQ(hub->GaucheVictory, 0);
    EXPECT_EQ(hub->DroiteVictory, 0);
    EXPECT_EQ(GameManager::instance.get(), hub) << "the hub survives the load";
}

TEST_F(GameManagerTest, ReloadingTheMenuKeepsTheFirstHub) {
    // Distinctive values that a newly created hub would not hold, so finding them after the reload
    // shows that the object and its state were both kept.
    hub->_coin = 77;
    hub->weaponB = 12;
    hub->GaucheVictory = 4;
    world.LoadSceneNow("Menu1");
    world.StepFrames(2);
    EXPECT_EQ(GameManager::instance.get(), hub);
    EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(hub->weaponB, 12);
    EXPECT_EQ(hub->GaucheVictory, 4);
    EXPECT_EQ(hub->_coin, 77);
}

TEST_F(GameManagerTest, ShowCoinAtLevelNinePaysSixtyFiveAndRunsTheCounter) {
    hub->AiLevel = 9;
    // The stored balance and the hub's copy are set alike, because the payment must update both:
    // 10 + 65 = 75.
    keys::Coin.Set(10);
    hub->_coin = 10;
    hub->ShowCoin(0);
    EXPECT_EQ(hub->_scoreValue, 65);
    EXPECT_TRUE(hub->_coinEndGame->activeSelf());
    world.StepFrames(25);  // 0.5 s wait, then the payment
    EXPECT_EQ(hub->_coin, 75);
    EXPECT_EQ(keys::Coin.Get(), 75);
    // At 0.02 s a frame, 38 frames are 0.76 s, just over the 0.75 s flight. The second batch gives
    // the counter time to reach its final text.
    world.StepFrames(38);  // the coins fly for 0.75 s, then the counter runs
    world.StepFrames(38);
    EXPECT_EQ(hub->_coinTextMain->text, "75");
}

// The score field is both input and output: 7 points go in and the call replaces them with 7 x 5 =
// 35 coins.
TEST_F(GameManagerTest, SurvivalPaysFivePerPoint) {
    hub->_scoreValue = 7;
    hub->ShowCoin(1);
    EXPECT_EQ(hub->_scoreValue, 35);
}

// A negative amount spends coins. No frame is stepped, so both the hub and the store must already
// hold 150 - 100 = 50 when the call returns.
TEST_F(GameManagerTest, CongCoinStoresAtOnce) {
    keys::Coin.Set(150);
    hub->_coin = 150;
    hub->CongCoin(-100);
    EXPECT_EQ(hub->_coin, 50);
    EXPECT_EQ(keys::Coin.Get(), 50);
}

TEST_F(GameManagerTest, NewGameReloadsTheFightAfterTwoAndAHalfSeconds) {
    StartFight();
    hub->GaucheVictory = 1;
    hub->StartRoutine(hub->NewGame());
    // 124 frames of 0.02 s make 2.48 s, just short of the wait; the two frames below bring it to
    // 2.52 s.
    world.StepFrames(124);
    // Taken right before the reload. The reference turns false once its object is destroyed, which
    // tells a reloaded scene from one that was left alone, as the scene name is the same in both
    // cases.
    Ref<GameObject> oldBody = world.Find("Body");
    world.StepFrames(2);
    EXPECT_FALSE(oldBody) << "the fight scene was reloaded";
    EXPECT_EQ(world.activeSceneName(), "GamePlay");
    EXPECT_EQ(hub->GaucheVictory, 1) << "a new round keeps the match score";
}

// Start-up reads of the store, on a fresh hub each time.
struct StartCase {
    int skin;
    float highScore;
    // A negative value means the key is not written at all. An unset key and 0 both give a
    // left-handed user; 1 gives a right-handed one.
    int joystickLeft;
    // Skin 1 is replaced when the high score is 6 but kept when it is 5; skin 5 is kept even with
    // 9.
    int expectedSkin;
    bool expectedLeftUser;
};

class GameManagerStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(GameManagerStart, ReadsSkinsHighScoreAndHand) {
    const StartCase& c = GetParam();
    Log::SetEcho(false);
    // Declared outside the inner block so that it outlives the world, whose objects may still use
    // the store while they are torn down.
    MemorySettingsStore store;
    SetStore(&store);
    keys::Skin.Set(c.skin);
    keys::HighScore.Set(c.highScore);
    if (c.joystickLeft >= 0) keys::JoystickLeft.Set(c.joystickLeft);
    keys::Coin.Set(42);
    // The first hub wins over later ones, so one left by an earlier test would be kept and would
    // never read the values stored above.
    GameManager::instance.reset();
    PendingLaunch().enabled = false;
    {
        World world;
        RegisterScenes(world);
        world.LoadSceneNow("Menu1");
        world.StepFrames(1);
        GameManager* hub = GameManager::instance.get();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->SkinNumber, c.expectedSkin);
        EXPECT_EQ(hub->LeftUser, c.expectedLeftUser);
        EXPECT_EQ(hub->_coin, 42);
        EXPECT_EQ(hub->_coinTextMain->text, "42");
        EXPECT_FALSE(hub->_isStop);
    }
    SetStore(nullptr);
    // The pending launch is shared by the whole process, so it is put back to its defaults for the
    // next test.
    PendingLaunch() = FightLaunch{};
}

INSTANTIATE_TEST_SUITE_P(Cases, GameManagerStart,
                         ::testing::Values(StartCase{1, 6.0f, -1, 8380417, true}, StartCase{1, 5.0f, 0, 1, true},
                                           StartCase{5, 9.0f, 1, 5, false}));

}  // namespace
}  // namespace ka

namespace ka {
namespace {

// The Czech locale shows the panel and the US English one does not; a stored 1 keeps it hidden
// even for Czech.
TEST(GameManagerNotice, ShownForEuropeanLanguagesUnlessDismissedForGood) {
    struct Case {
        const char* lang;
        int eu;
        bool shown;
    };
    for (const Case& c :
         std::vector<Case>{{"cs_CZ.UTF-8", 0, true}, {"en_US.UTF-8", 0, false}, {"cs_CZ.UTF-8", 1, false}}) {
        // All three variables are set alike, so the result does not depend on which of them the
        // language lookup reads first.
        setenv("LANGUAGE", c.lang, 1);
        setenv("LANG", c.lang, 1);
        setenv("LC_ALL", c.lang, 1);
        Log::SetEcho(false);
        MemorySettingsStore store;
        SetStore(&store);
        keys::Eu.Set(c.eu);
        GameManager::instance.reset();
        PendingLaunch().enabled = false;
        {
            World world;
            RegisterScenes(world);
            world.LoadSceneNow("Menu1");
            world.StepFrames(1);
            GameObject* gdp = world.FindIncludingInactive("Gdp");
            ASSERT_NE(gdp, nullptr);
            EXPECT_EQ(gdp->activeSelf(), c.shown) << c.lang << " eu=" << c.eu;
        }
        SetStore(nullptr);
        PendingLaunch() = FightLaunch{};
    }
    // The environment belongs to the whole process, so the last row's locale must not carry over
    // into later tests.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    setenv("LANG", "C.UTF-8", 1);
}

}  // namespace
}  // namespace ka

namespace ka {
namespace {

class SoundKeyTest : public FightFixture {};

TEST_F(SoundKeyTest, MSwitchesTheStoredSoundAndTheEffectVolume) {
    EXPECT_EQ(hub->Volume, 0.0f) << "a fresh install starts silent";
    world.input().KeyEvent(Key::M, true);
    world.StepFrames(1);
    EXPECT_EQ(keys::SoundOn.Get(), 1);
    EXPECT_FLOAT_EQ(hub->Volume, 0.5f);
    // The key has to go up, with a frame to notice it, before the second press counts as a new one
    // and switches the sound back off.
    world.input().KeyEvent(Key::M, false);
    world.StepFrames(1);
    world.input().KeyEvent(Key::M, true);
    world.StepFrames(1);
    EXPECT_EQ(keys::SoundOn.Get(), 0);
    EXPECT_EQ(hub->Volume, 0.0f);
}

}  // namespace
}  // namespace ka
