// SPDX-License-Identifier: MIT
// The main menu's controller: the update notice, the store links, the championship's
// start button, the command line's fight and the pause when the window loses the focus.
#include "menus/menu_click.h"

#include <cstdlib>

#include "core/stored_keys.h"
#include "platform/anim/animator.h"
#include "platform/device/device.h"
#include "platform/render/ui.h"
#include "platform/time/time.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// Drives the menu controller through its click handlers and checks the views, links, stored keys
// and fight timer that follow. SetUp takes the controller from its global instance, and a test
// that loads the menu scene again has to fetch the new one. Most effects take time, so the tests
// step frames of 0.02 s between a click and its check. The last two tests go on into the fight
// scene, for the command line's launch and for pausing.
class MenuClickTest : public FightFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp builds the scene, so that no link can be opened for real.
        setenv("KNOCKABOUT_HEADLESS", "1", 1);  // links are only logged
        FightFixture::SetUp();
        menu = MenuClick::instance.get();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        // The games list and the time scale are global, so a test that changed them would
        // otherwise affect the next one.
        MoreGamesList().clear();
        Time::SetTimeScale(1.0f);
        FightFixture::TearDown();
    }
    MenuClick* menu = nullptr;
};

TEST_F(MenuClickTest, ViewTransitionsAreTimedMovesThatEndOnTheRightView) {
    struct Case {
        const char* state;
        bool fromCharacterView;
        bool mainAfter, characterAfter;
    };
    // The first four states lead from the main view to the character view and the last two lead
    // back, so the expected end views swap.
    const std::vector<Case> cases{
        {"ClickSinglePlay1", false, false, true},   {"ClickSinglePlay2", false, false, true},
        {"ClickChampionship1", false, false, true}, {"ClickChampionship2", false, false, true},
        {"BackToMain", true, true, false},          {"ChampionToMain", true, true, false},
    };
    Animator* anim = menu->_animMainScreen;
    ASSERT_NE(anim, nullptr);
    for (const Case& c : cases) {
        // On the way back the main view starts hidden, so the animation itself has to show it by
        // the fifth frame.
        menu->menuView->SetActive(!c.fromCharacterView);
        menu->_characterView->SetActive(true);
        ASSERT_TRUE(anim->HasState(c.state)) << c.state;
        anim->Play(c.state);
        world.StepFrames(5);  // 0.1 s in: both views are on screen, half way
        EXPECT_TRUE(anim->isPlaying()) << c.state << " is not instant";
        EXPECT_TRUE(menu->menuView->activeInHierarchy() && menu->_characterView->activeInHierarchy()) << c.state;
        int frames = 5;
        // The limit of 100 frames keeps an animation that never ends from hanging the test. The
        // accepted 15 to 26 frames are 0.30 to 0.52 s.
        while (anim->isPlaying() && frames < 100) {
            world.StepFrames(1);
            ++frames;
        }
        EXPECT_GE(frames, 15) << c.state << " lasts at least 0.3 s";
        EXPECT_LE(frames, 26) << c.state << " lasts at most 0.5 s";
        EXPECT_EQ(menu->menuView->activeSelf(), c.mainAfter) << c.state;
        EXPECT_EQ(menu->_characterView->activeSelf(), c.characterAfter) << c.state;
        // The view must come to rest at offset zero, or the next transition would begin from a
        // shifted screen.
        EXPECT_EQ(menu->_characterView->GetComponent<RectTransform>()->anchoredPosition, Vec2{}) << c.state;
    }
    // The pop-up grows in and shrinks away; it is gone half a second after closing.
    menu->OnSelectWeaponClick(true);
    auto* popAnim = menu->weaponView->GetComponent<Animator>();
    ASSERT_NE(popAnim, nullptr);
    EXPECT_EQ(popAnim->currentState(), "EnablePopupWeapon");
    world.StepFrames(20);
    menu->ClosePopupWeapon();
    EXPECT_EQ(popAnim->currentState(), "DisablePopupWeapon");
    // Ten frames are 0.2 s, so the pop-up is still there; the twenty that follow bring it to 0.6
    // s, past its end.
    world.StepFrames(10);
    EXPECT_TRUE(menu->weaponView->activeSelf()) << "still shrinking";
    world.StepFrames(20);
    EXPECT_FALSE(menu->weaponView->activeSelf());
}

TEST_F(MenuClickTest, UpdateNoticeFollowsTheFirstMoreGamesEntry) {
    struct Case {
        const char* name;
        std::vector<MoreGameEntry> list;
        bool shown, laterShown;
        float updateX;
    };
    // An entry holds a version, a must-update flag and a package id. With the menu at version 1,
    // only 7 counts as newer; text that is no number counts as no update. Flag 1 hides the later
    // button, and the update button then moves from x 108 to 0.
    const std::vector<Case> cases{
        {"empty list", {}, false, false, 0},
        {"not a number", {{"v9", "0", "org.x"}}, false, false, 0},
        {"same version", {{"1", "0", "org.x"}}, false, false, 0},
        {"newer, may wait", {{"7", "0", "org.x"}}, true, true, 108},
        {"newer, must update", {{"7", "1", "org.x"}}, true, false, 0},
    };
    for (const Case& c : cases) {
        MoreGamesList() = c.list;
        world.LoadSceneNow("Menu1");
        world.StepFrames(2);
        // Loading the scene has replaced the controller, so the pointer kept by SetUp must not be
        // used here.
        MenuClick* m = MenuClick::instance.get();
        ASSERT_NE(m, nullptr);
        m->_version = 1;
        // The notice is decided when the menu becomes active. The version was set after loading,
        // so the object is switched off and on to decide again.
        m->gameObject()->SetActive(false);
        m->gameObject()->SetActive(true);  // the menu becomes active again
        EXPECT_EQ(m->_popupUpdate->activeSelf(), c.shown) << c.name;
        // Without a notice there are no buttons to check.
        if (!c.shown) continue;
        EXPECT_EQ(m->_btLatter->gameObject()->activeSelf(), c.laterShown) << c.name;
        EXPECT_FLOAT_EQ(m->_btUpdate->anchoredPosition.x, c.updateX) << c.name;
        EXPECT_FLOAT_EQ(m->_btUpdate->anchoredPosition.y, -127.6f) << c.name;
        m->ClickLatter();
        EXPECT_FALSE(m->_popupUpdate->activeSelf());
    }
}

TEST_F(MenuClickTest, StoreLinksUseTheListOrTheirFallbacks) {
    struct Case {
        const char* name;
        std::vector<MoreGameEntry> list;
        void (MenuClick::*open)(std::string_view);
        const char* url;
    };
    const std::vector<MoreGameEntry> one{{"1", "0", "org.first"}};
    // The second entry has no usable version or flag, which shows that the links read only the
    // package id.
    const std::vector<MoreGameEntry> two{{"1", "0", "org.first"}, {"x", "y", "org.second"}};
    // Left uses the first entry, while right and main both need the second. With a list of one,
    // those two fall back to the id passed by the caller.
    const std::vector<Case> cases{
        {"left, empty", {}, &MenuClick::OpenMoregameLeft, "market://details?id=fallback.app"},
        {"left, one", one, &MenuClick::OpenMoregameLeft, "market://details?id=org.first"},
        {"right, one", one, &MenuClick::OpenMoregameRight, "market://details?id=fallback.app"},
        {"right, two", two, &MenuClick::OpenMoregameRight, "market://details?id=org.second"},
        {"main, one", one, &MenuClick::OpenMoregameMain,
         "https://play.google.com/store/apps/developer?id=fallback.app"},
        {"main, two", two, &MenuClick::OpenMoregameMain, "https://play.google.com/store/apps/developer?id=org.second"},
    };
    for (const Case& c : cases) {
        MoreGamesList() = c.list;
        MenuClick& m = *menu;
        (m.*c.open)("fallback.app");
        EXPECT_EQ(LastOpenedUrl(), c.url) << c.name;
    }
    menu->RateClick();
    EXPECT_EQ(LastOpenedUrl(), "market://details?id=" + menu->GetPackageName());
}

TEST_F(MenuClickTest, ChampionshipGoOpensTheLadderFirstThenStartsTheFight) {
    hub->_championShip = false;
    menu->OnChampionClick();
    // 0.6 s is enough for the view transition, which takes at most about half a second.
    world.StepFrames(30);
    ASSERT_TRUE(menu->_championshipView->activeInHierarchy());
    EXPECT_TRUE(hub->OnePlayer);
    menu->OnGoClick();
    EXPECT_TRUE(hub->_championShip);
    EXPECT_EQ(hub->TransitionTimerFight, 0) << "only the ladder opens";
    EXPECT_TRUE(menu->_detialChampion->activeSelf());
    menu->OnGoClick();
    EXPECT_EQ(hub->TransitionTimerFight, 40) << "the second press starts the fight";
    // Clears the timer by hand, so that the fight does not start and the 40 expected further down
    // can only come from the next press.
    hub->TransitionTimerFight = 0;
    // Outside the championship, Go ends any championship.
    menu->OnSinglePlayClick();
    world.StepFrames(30);
    menu->OnGoClick();
    EXPECT_FALSE(hub->_championShip);
    EXPECT_EQ(hub->TransitionTimerFight, 40);
    hub->TransitionTimerFight = 0;
}

TEST_F(MenuClickTest, SingleAndTwoPlayerButtonsResetTheStoredRightSkin) {
    for (void (MenuClick::*fn)() : {&MenuClick::OnSinglePlayClick, &MenuClick::OnMultiplayClick}) {
        // Storing 6 first makes the reset visible, since the key's default is already 0.
        keys::RightSkin.Set(6);
        MenuClick& m = *menu;
        (m.*fn)();
        EXPECT_EQ(keys::RightSkin.Get(), 0);
    }
    keys::RightSkin.Set(6);
    menu->OnSurvivalClick();
    EXPECT_EQ(keys::RightSkin.Get(), 6) << "survival keeps it";
}

TEST_F(MenuClickTest, CommandLineFightStartsOnceAndHomeLeadsToTheMenu) {
    // The launch request is global and is read through a reference. It has to be filled in before
    // the menu loads, because the menu is what acts on it.
    FightLaunch& l = PendingLaunch();
    l.enabled = true;
    l.mode = "single";
    l.weaponBlue = 2;
    l.weaponRed = 5;
    l.arena = 5;
    l.level = 7;
    l.healthBars = true;
    world.LoadSceneNow("Menu1");
    // 45 frames outlast the 40 that the fight timer starts from, so the scene change has happened
    // by now.
    world.StepFrames(45);
    ASSERT_EQ(world.activeSceneName(), "GamePlay");
    world.StepFrames(2);
    EXPECT_TRUE(hub->OnePlayer);
    EXPECT_TRUE(hub->HealthBar);
    EXPECT_EQ(hub->AiLevel, 7);
    EXPECT_EQ(hub->weaponB, 2);
    EXPECT_TRUE(world.FindObjectOfType<GameBegin>()->BarreGauche->activeInHierarchy());
    hub->OnHomeClick();
    // Longer than the 45 frames the launch needed, so a second start would have left the menu by
    // now.
    world.StepFrames(60);
    EXPECT_EQ(world.activeSceneName(), "Menu1") << "home stays in the menu; the launch ran once";
    EXPECT_FALSE(PendingLaunch().enabled);
}

TEST_F(MenuClickTest, AFightPausesWhenTheWindowLosesTheFocus) {
    StartFight();
    GameBegin* begin = world.FindObjectOfType<GameBegin>();
    ASSERT_NE(begin, nullptr);
    ASSERT_NE(begin->_popupSetting, nullptr);
    EXPECT_FALSE(begin->_popupSetting->activeSelf());
    world.input().WindowFocusLost();
    world.StepFrames(2);
    EXPECT_TRUE(begin->_popupSetting->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Resumed, the Back key pauses it the same way.
    begin->_popupSetting->SetActive(false);
    // The test closes the pop-up and restores the speed itself, so the next pause can only come
    // from the Back key.
    Time::SetTimeScale(1.0f);
    world.StepFrames(2);
    // Press and release fall in different frames, so the game sees the key held down for one whole
    // step.
    world.input().KeyEvent(Key::Escape, true);
    world.StepFrames(1);
    world.input().KeyEvent(Key::Escape, false);
    world.StepFrames(1);
    EXPECT_TRUE(begin->_popupSetting->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // In the menu, losing the focus changes nothing.
    Time::SetTimeScale(1.0f);
    world.LoadSceneNow("Menu1");
    world.StepFrames(1);
    world.input().WindowFocusLost();
    world.StepFrames(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace ka
