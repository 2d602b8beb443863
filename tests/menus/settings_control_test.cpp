// SPDX-License-Identifier: MIT
#include "menus/settings_control.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/stored_keys.h"
#include "modes/round_end_view.h"
#include "platform/device/device.h"
#include "platform/device/native_bridge.h"
#include "platform/render/ui.h"
#include "platform/time/time.h"
#include "services/ad_policy.h"
#include "tests/fixtures/fight_fixture.h"
#include "tests/fixtures/ui_press.h"
#include "text/string_resource_manager.h"

namespace ka {
namespace {

struct MusicAds : AdPolicy {
    std::vector<float> volumes;
    std::vector<int> music;
    void SetMusicVolume(float v) override { volumes.push_back(v); }
    void ChangeMusic(int id) override { music.push_back(id); }
};

class SettingsTest : public FightFixture {
protected:
    void SetUp() override {
        setenv("KNOCKABOUT_HEADLESS", "1", 1);  // links are only logged
        ResourceManager::Init("");
        FightFixture::SetUp();
        SetAdPolicy(&ads);
    }
    void TearDown() override {
        SetAdPolicy(nullptr);
        Time::SetTimeScale(1.0f);
        FightFixture::TearDown();
    }
    // The settings pop-up of the scene in force: the hub's in the menu, the fight's own
    // in the fight.
    SettingsControl* Settings() {
        if (world.activeSceneName() == "GamePlay") {
            auto* begin = world.FindObjectOfType<GameBegin>();
            return begin && begin->_popupSetting ? begin->_popupSetting->GetComponent<SettingsControl>() : nullptr;
        }
        return hub->_popupSettings ? hub->_popupSettings->GetComponent<SettingsControl>() : nullptr;
    }
    GameObject* Control(const char* name) { return Descendant(Settings()->gameObject(), name); }
    int ShownLook(const std::vector<GameObject*>& looks) {
        int shown = -1;
        for (std::size_t i = 0; i < looks.size(); ++i)
            if (looks[i]->activeSelf()) {
                if (shown != -1) return -2;  // two at once
                shown = static_cast<int>(i);
            }
        return shown;
    }
    // The press stops the clock from the next frame on.
    void PressPause() {
        ASSERT_TRUE(Tap(world, world.Find("Pause Button")));
        world.StepFrames(1);
    }
    bool Shown(const char* name) {
        GameObject* o = world.FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    // Lets the closing animation run out (it runs on real time, the clock may be stopped).
    void WaitClosed() { world.StepFrames(20); }

    MusicAds ads;
};

TEST_F(SettingsTest, OpeningReadsTheStoredSide) {
    struct Case {
        int stored;  // -1: never written
        bool right;
        Vec2 knob;
        const char* text;
    };
    const Case cases[] = {
        {-1, false, SettingsControl::kKnobLeft, "Left"},
        {0, false, SettingsControl::kKnobLeft, "Left"},
        {1, true, SettingsControl::kKnobRight, "Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.Clear();
        if (c.stored >= 0) keys::JoystickLeft.Set(c.stored);
        hub->LeftUser = c.right;  // the opposite of what the pop-up must find
        SettingsControl* s = Settings();
        s->gameObject()->SetActive(true);
        EXPECT_EQ(hub->LeftUser, !c.right);
        EXPECT_EQ(s->_joystickText->text, c.text);
        EXPECT_EQ(s->_joystick->anchoredPosition, c.knob);
        EXPECT_EQ(ShownLook(s->_spriteJoystick), c.right ? 1 : 0);
        s->Close();
    }
}

TEST_F(SettingsTest, JoystickButtonTogglesStoresAndMoves) {
    SettingsControl* s = Settings();
    s->gameObject()->SetActive(true);
    ASSERT_TRUE(hub->LeftUser);
    struct Step {
        bool leftUser;
        int stored;
        Vec2 knob;
        const char* text;
    };
    // Left after a click sits at -46, not at the -50 an opening gives.
    const Step steps[] = {
        {false, 1, SettingsControl::kKnobRight, "Right"},
        {true, 0, SettingsControl::kKnobLeftAfterClick, "Left"},
        {false, 1, SettingsControl::kKnobRight, "Right"},
    };
    for (const Step& st : steps) {
        ASSERT_TRUE(Tap(world, Control("Joystick")));
        EXPECT_EQ(hub->LeftUser, st.leftUser);
        EXPECT_EQ(keys::JoystickLeft.Get(), st.stored);
        EXPECT_EQ(s->_joystick->anchoredPosition, st.knob);
        EXPECT_EQ(s->_joystickText->text, st.text);
        EXPECT_EQ(ShownLook(s->_spriteJoystick), st.leftUser ? 0 : 1);
    }
}

TEST_F(SettingsTest, MusicButtonAndMKeyToggleTheStoredSound) {
    SettingsControl* s = Settings();
    s->gameObject()->SetActive(true);
    EXPECT_EQ(ShownLook(s->_spriteMussic), 0);  // a fresh install is silent
    EXPECT_EQ(hub->Volume, 0.0f);
    ASSERT_TRUE(Tap(world, Control("Music")));
    EXPECT_EQ(keys::SoundOn.Get(), 1);
    EXPECT_EQ(hub->Volume, 0.5f);
    ASSERT_FALSE(ads.volumes.empty());
    EXPECT_EQ(ads.volumes.back(), 0.5f);
    EXPECT_EQ(ShownLook(s->_spriteMussic), 1);
    // The M key does the same, and the open pop-up shows it.
    world.input().KeyEvent(Key::M, true);
    world.StepFrames(1);
    world.input().KeyEvent(Key::M, false);
    world.StepFrames(1);
    EXPECT_EQ(keys::SoundOn.Get(), 0);
    EXPECT_EQ(hub->Volume, 0.0f);
    EXPECT_EQ(ads.volumes.back(), 0.0f);
    EXPECT_EQ(ShownLook(s->_spriteMussic), 0);
    // With the pop-up closed the key still works.
    s->Close();
    world.input().KeyEvent(Key::M, true);
    world.StepFrames(1);
    EXPECT_EQ(keys::SoundOn.Get(), 1);
    EXPECT_EQ(hub->Volume, 0.5f);
    // A reopened pop-up reads the store again.
    s->gameObject()->SetActive(true);
    EXPECT_EQ(ShownLook(s->_spriteMussic), 1);
}

TEST_F(SettingsTest, MenuFormPutsShareInTheMiddleAndHasNoHome) {
    SettingsControl* s = Settings();
    s->_btShare->anchoredPosition = {123, 45};
    s->gameObject()->SetActive(true);
    EXPECT_EQ(s->_btShare->anchoredPosition, SettingsControl::kShareInMenu);
    EXPECT_EQ(Control("Home"), nullptr);
    // Continue closes it; the clock runs (it was never stopped in the menu).
    ASSERT_TRUE(Tap(world, Control("Continue")));
    WaitClosed();
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SettingsTest, ShareAndRateGoOut) {
    SettingsControl* s = Settings();
    s->gameObject()->SetActive(true);
    NativeBridge::ClearCallLog();
    ASSERT_TRUE(Tap(world, Control("Share")));
    ASSERT_FALSE(NativeBridge::CallLog().empty());
    EXPECT_EQ(NativeBridge::CallLog().back(),
              NativeBridge::FormatCall("com.brakel.tovrin.AdCenter", "shareGame",
                                       {"activity", "Choose Friend!", "Let's play this game with me!"}));
    ASSERT_TRUE(Tap(world, Control("Rate")));
    EXPECT_EQ(LastOpenedUrl(), "market://details?id=" + std::string(kApplicationId));
}

// ---- in the fight

TEST_F(SettingsTest, PauseStopsTheClockAndHidesBothJoysticks) {
    for (bool onePlayer : {true, false}) {
        SCOPED_TRACE(onePlayer);
        hub->OnePlayer = onePlayer;
        StartFight();
        ASSERT_EQ(Time::timeScale(), 1.0f);
        PressPause();
        SettingsControl* s = Settings();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->gameObject()->activeInHierarchy());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(Shown("LeftJoystick"));
        EXPECT_FALSE(Shown("RightJoystick"));
        // The world stands still while it is open.
        RigidBody* head = Part("Head");
        const Vec2 before = head->position();
        world.StepFrames(30);
        EXPECT_EQ(head->position(), before);
        ASSERT_TRUE(Tap(world, Control("Continue")));
        WaitClosed();
        EXPECT_FALSE(s->gameObject()->activeSelf());
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(SettingsTest, ContinueBringsBackTheJoysticksInUse) {
    struct Case {
        bool onePlayer;
        int storedSide;  // JoystickLeft
        bool left, right;
    };
    const Case cases[] = {
        {true, 0, true, false},
        {true, 1, false, true},
        {false, 0, true, true},
        {false, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.onePlayer) + " side " + std::to_string(c.storedSide));
        keys::JoystickLeft.Set(c.storedSide);
        hub->LeftUser = c.storedSide == 0;
        hub->OnePlayer = c.onePlayer;
        StartFight();
        EXPECT_EQ(Shown("LeftJoystick"), c.left);
        EXPECT_EQ(Shown("RightJoystick"), c.right);
        PressPause();
        ASSERT_TRUE(Tap(world, Control("Continue")));
        WaitClosed();
        EXPECT_EQ(Shown("LeftJoystick"), c.left);
        EXPECT_EQ(Shown("RightJoystick"), c.right);
    }
}

TEST_F(SettingsTest, SideChangedInAFightIsStoredAndAppliedOnContinue) {
    hub->OnePlayer = true;
    StartFight();
    ASSERT_TRUE(Shown("LeftJoystick"));
    PressPause();
    ASSERT_TRUE(Tap(world, Control("Joystick")));
    // Nothing shows while the pop-up is open.
    EXPECT_FALSE(Shown("LeftJoystick"));
    EXPECT_FALSE(Shown("RightJoystick"));
    EXPECT_EQ(keys::JoystickLeft.Get(), 1);
    ASSERT_TRUE(Tap(world, Control("Continue")));
    WaitClosed();
    EXPECT_FALSE(Shown("LeftJoystick"));
    EXPECT_TRUE(Shown("RightJoystick"));
    // The next round starts on the chosen side too.
    StartFight();
    EXPECT_FALSE(Shown("LeftJoystick"));
    EXPECT_TRUE(Shown("RightJoystick"));
}

TEST_F(SettingsTest, CloseRestoresTheClockWithoutTheAnimation) {
    StartFight();
    PressPause();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    Settings()->Close();
    world.StepFrames(1);
    // Close is immediate: no animation frames were needed.
    EXPECT_FALSE(Settings()->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// A player starts a fight, pauses, opens the settings and goes home.
TEST_F(SettingsTest, PauseThenHomeLeadsToTheMenu) {
    hub->OnePlayer = true;
    StartFight();
    ASSERT_EQ(world.activeSceneName(), "GamePlay");
    PressPause();
    ASSERT_TRUE(Settings()->gameObject()->activeInHierarchy());
    ASSERT_TRUE(Tap(world, Control("Home")));
    world.StepFrames(1);
    EXPECT_EQ(world.activeSceneName(), "Menu1");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ASSERT_FALSE(ads.music.empty());
    EXPECT_EQ(ads.music.back(), 0);
    EXPECT_EQ(GameManager::instance.get(), hub);
}

// Home pressed while a decided round waits for the next one: the menu stays.
TEST_F(SettingsTest, HomeDuringTheNextRoundWaitStaysHome) {
    hub->OnePlayer = true;
    hub->map = 5;  // an arena with a lethal bottom edge
    StartFight();
    GameObject* red = world.Find("Player 2");
    red->transform().SetPosition(red->transform().position() + Vec2{0, -30});
    for (int i = 0; i < 200 && !hub->_isStop; ++i) world.StepFrames(1);
    ASSERT_TRUE(hub->_isStop);
    PressPause();
    ASSERT_TRUE(Tap(world, Control("Home")));
    world.StepFrames(1);
    ASSERT_EQ(world.activeSceneName(), "Menu1");
    world.StepFrames(200);  // 4 s, well past the 2.5 s wait
    EXPECT_EQ(world.activeSceneName(), "Menu1");
}

}  // namespace
}  // namespace ka
