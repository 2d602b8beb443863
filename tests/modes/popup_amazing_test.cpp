// SPDX-License-Identifier: MIT
#include "modes/popup_amazing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/native_bridge.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "scenes/prefabs/popups.h"
#include "tests/fixtures/ui_press.h"
#include "text/string_resource_manager.h"

namespace ka {
namespace {

// Drives the message pop-up through its openers and checks the title, the text, the picture and
// button row on show, and the way it closes. The fixture puts a canvas in a world, lets
// BuildMessagePopup assemble the pop-up on it and steps one frame before a test touches it.
// Table-driven tests call an opener and compare shownPicture and shownRow by pointer; the closing
// tests step frames and watch whether root stays active. The registry test keeps a world of its
// own, because it looks at what Popup() returns once that world is gone.
class PopupAmazingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Turning the echo off does not stop lines from being captured, which the test of
        // out-of-range pictures relies on.
        Log::SetEcho(false);
        ResourceManager::Init("");
        GameObject* canvasObj = world.CreateObject("Canvas");
        canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<RectTransform>();
        root = BuildMessagePopup(world, canvasObj);
        popup = root->GetComponent<PopupAmazing>();
        world.StepFrames(1);
    }
    World world;
    GameObject* root = nullptr;
    PopupAmazing* popup = nullptr;
};

// Selects Init or OpenConnectInternet for a case. The two treat the same kind and index
// differently: for kind 1, Init shows the skin at the index, while the connect form shows the last
// skin whatever the index.
enum class Form { Init, Connect };

TEST_F(PopupAmazingTest, EveryFormShowsItsPictureRowAndTexts) {
    // The table below indexes these lists directly, up to skin 12, weapon 29 and coin 2, so a
    // wrong size must end the test before the table is built. With 13 skins, index 12 is the last
    // and 13 the first that becomes the hero card.
    ASSERT_EQ(popup->_spriteSkins.size(), 13u);
    ASSERT_EQ(popup->_spriteWeapon.size(), 30u);
    ASSERT_GE(popup->_spriteCoins.size(), 3u);
    struct Case {
        const char* what;
        Form form;
        // Kind 0 stands for coins, 1 for skins, 2 for weapons and 3 for the network; kind 3 has a
        // picture in the connect form only.
        int kind, index;
        GameObject* picture;
        GameObject* row;
        std::string des;  // the message shown
    };
    // Passed to every case, but the hero card replaces it with its own sentence, so the expected
    // text is kept per case.
    const std::string des = "message";
    const Case cases[] = {
        {"skin unlocked", Form::Init, 1, 4, popup->_spriteSkins[4], popup->_great, des},
        {"last skin", Form::Init, 1, 12, popup->_spriteSkins[12], popup->_great, des},
        {"hero card past the skins", Form::Init, 1, 13, popup->_random, popup->_write,
         "Let's write the name of hero that you want!"},
        {"weapon unlocked", Form::Init, 2, 29, popup->_spriteWeapon[29], popup->_great, des},
        {"free coins", Form::Init, 0, 2, popup->_spriteCoins[2], popup->_great, des},
        {"connect for coins", Form::Connect, 0, 1, popup->_spriteCoins[1], popup->_settings, des},
        {"connect for a skin: always the last", Form::Connect, 1, 3, popup->_spriteSkins.back(), popup->_settings, des},
        {"connect for a skin, index 0", Form::Connect, 1, 0, popup->_spriteSkins.back(), popup->_settings, des},
        {"connect for a weapon", Form::Connect, 2, 6, popup->_spriteWeapon[6], popup->_settings, des},
        {"connect: network", Form::Connect, 3, 0, popup->_wifi, popup->_settings, des},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closing first means the active check below proves that this call opened the pop-up, not
        // the case before it.
        popup->Close();
        if (c.form == Form::Init)
            popup->Init("title", des, c.kind, c.index);
        else
            popup->OpenConnectInternet("title", des, c.kind, c.index);
        EXPECT_TRUE(root->activeSelf());
        EXPECT_EQ(popup->_titleAmazing->text, "title");
        EXPECT_EQ(popup->_desAmazing->text, c.des);
        EXPECT_EQ(popup->shownPicture(), c.picture);
        EXPECT_EQ(popup->shownRow(), c.row);
    }
}

TEST_F(PopupAmazingTest, FixedMessages) {
    struct Case {
        // A member pointer lets one loop call every opener that takes no arguments; what each one
        // shows is then plain table data.
        void (PopupAmazing::*open)();
        const char* title;
        const char* des;
        GameObject* picture;
        GameObject* row;
    };
    const Case cases[] = {
        {&PopupAmazing::RewardNotReady, "Oops!", "Sorry! Video is not ready!", popup->_video, popup->_ok},
        {&PopupAmazing::ComingSoon, "COMING SOON", "We will improve this function soon ", popup->_comingSoon,
         popup->_ok},
        {&PopupAmazing::CombackTomorow, "Oops!", "Please come back tomorrow to get more amazing gift!", popup->_coin,
         popup->_great},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        popup->Init("x", "y", 2, 0);  // something else on show first
        (popup->*c.open)();
        EXPECT_EQ(popup->_titleAmazing->text, c.title);
        EXPECT_EQ(popup->_desAmazing->text, c.des);
        EXPECT_EQ(popup->shownPicture(), c.picture);
        EXPECT_EQ(popup->shownRow(), c.row);
    }
}

TEST_F(PopupAmazingTest, KindsWithoutPictureKeepWhatWasShown) {
    // A known weapon gives the later calls a picture and row to keep or change.
    popup->Init("a", "b", 2, 3);
    GameObject* before = popup->shownPicture();
    GameObject* row = popup->shownRow();
    ASSERT_NE(before, nullptr);
    // An unknown kind only sets the texts.
    popup->Init("t", "d", 7, 0);
    EXPECT_EQ(popup->_titleAmazing->text, "t");
    EXPECT_EQ(popup->shownPicture(), before);
    EXPECT_EQ(popup->shownRow(), row);
    // A network kind has no reward picture; a picture index past the list is a log line,
    // not a crash, and keeps the picture.
    popup->Init("t", "d", 3, 0);
    EXPECT_EQ(popup->shownPicture(), before);
    // Cleared here so that a captured line has to come from the out-of-range calls that follow.
    Log::ClearCaptured();
    // Weapons run from 0 to 29, so 30 is the first index past the end.
    popup->Init("t", "d", 2, 30);
    EXPECT_EQ(popup->shownPicture(), before);
    EXPECT_EQ(popup->shownRow(), popup->_great);
    // The other end of the range. The row still moves to the settings button while the picture
    // stays, so a refused picture does not stop the rest of the opening.
    popup->OpenConnectInternet("t", "d", 0, -1);
    EXPECT_EQ(popup->shownPicture(), before);
    EXPECT_EQ(popup->shownRow(), popup->_settings);
    EXPECT_FALSE(Log::Captured().empty());
}

TEST_F(PopupAmazingTest, RowButtonsCloseOrOpenTheNetworkSettings) {
    struct Case {
        void (PopupAmazing::*open)();
        const char* button;
        bool animated;  // closes through the animation, not at once
    };
    const Case cases[] = {
        {&PopupAmazing::RewardNotReady, "OK", true},
        {&PopupAmazing::CombackTomorow, "Great", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        (popup->*c.open)();
        // The button is looked up under the row on show, so a wrong row fails here as well.
        ASSERT_TRUE(Tap(world, Descendant(popup->shownRow(), c.button)));
        EXPECT_EQ(root->activeSelf(), c.animated);  // the slide is still running
        world.StepFrames(20);
        EXPECT_FALSE(root->activeSelf());
    }
    popup->OpenConnectInternet("Oops!", "Please connect", 3, 0);
    // Emptied so that the last entry checked below was logged after this point.
    NativeBridge::ClearCallLog();
    ASSERT_TRUE(Tap(world, Descendant(popup->_settings, "Open Settings")));
    // Unlike OK and Great, this button closes the pop-up without a slide.
    EXPECT_FALSE(root->activeSelf());
    ASSERT_FALSE(NativeBridge::CallLog().empty());
    EXPECT_EQ(NativeBridge::CallLog().back(),
              NativeBridge::FormatCall("Activity", "startActivity", {"android.settings.WIFI_SETTINGS"}));
}

TEST_F(PopupAmazingTest, ClosingSlidesOnRealTimeAndComesBackInPlace) {
    popup->RewardNotReady();
    auto* panel = root->FindChild("Panel")->GetComponent<RectTransform>();
    // Taken before the slide starts, since closing moves the panel itself.
    const Vec2 home = panel->anchoredPosition;
    world.time().pendingTimeScale = 0.0f;  // a stopped clock must not hold the pop-up open
    // One frame lets the pending scale take hold, so the whole slide runs with the clock stopped.
    world.StepFrames(1);
    popup->ClosePopup();
    world.StepFrames(5);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_LT(panel->anchoredPosition.y, home.y);
    world.StepFrames(20);
    EXPECT_FALSE(root->activeSelf());
    // The panel must be back where it was once hidden, or the next opening would show it
    // displaced.
    EXPECT_EQ(panel->anchoredPosition, home);
    world.time().pendingTimeScale = 1.0f;
}

// The pop-up of a live hub is the one every screen reaches; it goes with its world.
TEST(PopupAmazingRegistry, DestroyedPopupPutsTheStandInBack) {
    Log::SetEcho(false);
    {
        World world;
        GameObject* canvasObj = world.CreateObject("Canvas");
        canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<RectTransform>();
        auto* popup = BuildMessagePopup(world, canvasObj)->GetComponent<PopupAmazing>();
        SetMessagePopup(popup);
        // The cast compares addresses of the MessagePopup base, which need not equal the address
        // of the derived object.
        EXPECT_EQ(&Popup(), static_cast<MessagePopup*>(popup));
        Popup().ComingSoon();
        EXPECT_TRUE(popup->gameObject()->activeSelf());
    }
    // The pop-up died with its world, so its old pointer is of no use here; the dynamic type of
    // the current one is tested instead.
    EXPECT_EQ(dynamic_cast<PopupAmazing*>(&Popup()), nullptr);
    Popup().ComingSoon();  // the stand-in only logs
}

}  // namespace
}  // namespace ka
