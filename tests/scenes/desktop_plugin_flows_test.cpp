// SPDX-License-Identifier: MIT
// What a person at a computer does with the desktop plug-in, through the real menu: free
// coins from the shop's video, paid once per watched break and not for a closed one, and
// the same flows with no adverts at all.
#include <memory>

#include "core/stored_keys.h"
#include "platform/device/native_bridge.h"
#include "platform/render/ui.h"
#include "scenes/plugin/desktop_plugin.h"
#include "scenes/splash/splash_scene.h"
#include "services/ads_manager.h"
#include "tests/fixtures/fight_fixture.h"
#include "tests/fixtures/ui_press.h"

namespace ka {
namespace {

// Installs a DesktopPlugin as the native bridge's backend and plays menu flows against it, with
// rewarded breaks or with adverts off. Seconds moves time on and passes the plug-in's callbacks to
// the game, so rewards arrive only while it runs. Press, BackKey and Install all wait through it.
// The tests then compare the stored keys for coins, weapons, skins and faces with what was
// watched.
class DesktopFlows : public FightFixture {
protected:
    void Install(AdsMode mode) {
        auto p = std::make_unique<DesktopPlugin>(world, mode, "");
        // The bridge takes ownership on the next line, so the raw pointer is kept first. It stays
        // usable until TearDown removes the backend.
        plugin = p.get();
        NativeBridge::SetBridgeBackend(std::move(p));
        EnsureAdsManager(world);
        Seconds(1.0f);  // the first video loads
        if (GameObject* card = world.Find("Controls Card")) card->SetActive(false);
    }
    void TearDown() override {
        // The plug-in was built with a reference to the world, so it is removed before the base
        // class tears its part down.
        NativeBridge::SetBridgeBackend(nullptr);
        FightFixture::TearDown();
    }
    void Seconds(float s) {
        // Half a frame is added so that the cast rounds to the nearest count: 0.1 s gives 5 frames
        // and 0.04 s gives 2, even if the product lands just under a whole number.
        for (int i = 0; i < static_cast<int>(s * 50.0f + 0.5f); ++i) {
            NativeBridge::DeliverCallbacks();
            world.Frame(0.02f);
        }
        // One more delivery after the last frame, so that a callback raised in that frame has
        // arrived before the caller checks anything.
        NativeBridge::DeliverCallbacks();
    }
    bool Press(const char* name) {
        GameObject* o = world.Find(name);
        if (!o) return false;
        bool ok = Tap(world, o);
        Seconds(0.1f);
        return ok;
    }
    int Coins() const { return keys::Coin.Get(); }
    void BackKey() {
        // The key is held for two frames, so the game sees it down before it is released.
        world.input().KeyEvent(Key::Escape, true);
        Seconds(0.04f);
        world.input().KeyEvent(Key::Escape, false);
        Seconds(0.6f);  // the pop-up's closing slide
    }
    DesktopPlugin* plugin = nullptr;
};

TEST_F(DesktopFlows, FreeCoinsArePaidOncePerWatchedBreakAndNotForAClosedOne) {
    Install(AdsMode::Rewarded);
    ASSERT_TRUE(Press("Shop Button"));
    ASSERT_NE(world.Find("Shop"), nullptr) << "the shop opened from the counter's +";
    // Payments are measured against this balance, so the test does not rely on how many coins a
    // player starts with.
    const int before = Coins();

    ASSERT_TRUE(Press("Free Coins"));
    ASSERT_TRUE(plugin->breakShowing());
    ASSERT_NE(world.Find("Sponsor Break"), nullptr) << "the break is drawn over the shop";
    // The extra 0.2 s puts the close safely past the full length, which is what makes this break
    // count as watched.
    Seconds(DesktopPlugin::kBreakSeconds + 0.2f);
    ASSERT_TRUE(Press("Close Break"));
    Seconds(1.0f);
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(world.Find("Sponsor Break"), nullptr);
    ASSERT_TRUE(hub->_popupAmazing->activeInHierarchy()) << "the reward is announced";
    BackKey();
    EXPECT_FALSE(hub->_popupAmazing->activeInHierarchy());

    ASSERT_TRUE(Press("Free Coins"));
    ASSERT_TRUE(plugin->breakShowing());
    Seconds(2.0f);
    ASSERT_TRUE(Press("Close Break"));
    Seconds(1.0f);
    // Still one payment of 50 in total: the second break added nothing and the first was not paid
    // again.
    EXPECT_EQ(Coins(), before + 50) << "closed early: no coins";
    EXPECT_EQ(world.time().timeScale, 1.0f);
    ASSERT_TRUE(Press("Back"));
    EXPECT_EQ(world.Find("Shop"), nullptr);
}

TEST_F(DesktopFlows, AVideoWeaponIsUnlockedByAWatchedBreakAndNotByAClosedOne) {
    Install(AdsMode::Rewarded);
    ASSERT_TRUE(Press("Single Play"));
    Seconds(0.6f);
    ASSERT_TRUE(Press("Select Weapon Left"));
    Seconds(0.5f);
    // 0 means locked and 1 owned. The early close is tried first, since once the weapon is owned a
    // wrong unlock could no longer be seen.
    ASSERT_EQ(keys::Weapon.Get(9), 0);
    ASSERT_TRUE(Press("Weapon 9"));
    ASSERT_TRUE(Press("Video Unlock Left")) << "a video weapon offers its video";
    ASSERT_TRUE(plugin->breakShowing());
    Seconds(2.0f);
    ASSERT_TRUE(Press("Close Break"));
    Seconds(1.0f);
    EXPECT_EQ(keys::Weapon.Get(9), 0) << "closed early: still locked";

    // The weapon is not picked again: the early close must leave it selected with its video still
    // on offer.
    ASSERT_TRUE(Press("Video Unlock Left"));
    ASSERT_TRUE(plugin->breakShowing());
    Seconds(DesktopPlugin::kBreakSeconds + 0.2f);
    ASSERT_TRUE(Press("Close Break"));
    Seconds(1.0f);
    EXPECT_EQ(keys::Weapon.Get(9), 1) << "watched: owned";
    EXPECT_EQ(hub->weaponB, 9) << "and chosen for blue";
}

TEST_F(DesktopFlows, ASkinIsUnlockedFromTheSkinCardsByAWatchedBreak) {
    Install(AdsMode::Rewarded);
    ASSERT_TRUE(Press("Multi Play"));
    Seconds(0.6f);
    ASSERT_TRUE(Press("Select Skin Left"));
    Seconds(0.5f);
    ASSERT_EQ(keys::LockSkin.Get(5), 0) << "skin 5 starts locked";
    ASSERT_TRUE(Press("Skin 5"));
    // Trying on must not touch the stored choice, which changes to 5 only together with the unlock
    // below.
    EXPECT_EQ(keys::LeftSkin.Get(), 0) << "a locked skin is only tried on";
    ASSERT_TRUE(Press("Unlock Skin Left"));
    ASSERT_TRUE(plugin->breakShowing());
    Seconds(DesktopPlugin::kBreakSeconds + 0.2f);
    ASSERT_TRUE(Press("Close Break"));
    Seconds(1.0f);
    EXPECT_EQ(keys::LockSkin.Get(5), 1) << "watched: owned";
    EXPECT_EQ(keys::LeftSkin.Get(), 5) << "and worn by blue";
    EXPECT_EQ(world.Find("Unlock Skin Left"), nullptr);
}

TEST_F(DesktopFlows, ALockedFaceIsUnlockedByItsLockMarkAndAWatchedBreak) {
    Install(AdsMode::Rewarded);
    ASSERT_TRUE(Press("Multi Play"));
    Seconds(0.6f);
    EXPECT_EQ(world.Find("Verrou Bleu"), nullptr) << "face 0 is free";
    // Each press moves on by one face, so ten presses lead from face 0 to face 10.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Press("accessB+"));
    ASSERT_EQ(hub->AccesorieB, 10);
    ASSERT_NE(world.Find("Verrou Bleu"), nullptr) << "face 10 shows its lock";
    ASSERT_TRUE(Press("Verrou Bleu"));
    ASSERT_TRUE(plugin->breakShowing());
    Seconds(DesktopPlugin::kBreakSeconds + 0.2f);
    ASSERT_TRUE(Press("Close Break"));
    Seconds(1.0f);
    EXPECT_EQ(keys::UnlockFace.Get(10), 1);
    EXPECT_EQ(world.Find("Verrou Bleu"), nullptr) << "the lock is gone";
    // Faces and skins are stored under separate keys with the same numbering, so a mix-up of the
    // two would show here.
    EXPECT_EQ(keys::LockSkin.Get(10), 0) << "the skin of the same number is untouched";
}

TEST_F(DesktopFlows, WithNoAdvertsTheShopSaysSoAndEverythingStillWorks) {
    Install(AdsMode::Off);
    ASSERT_TRUE(Press("Shop Button"));
    const int before = Coins();
    ASSERT_TRUE(Press("Free Coins"));
    EXPECT_FALSE(plugin->breakShowing());
    // This is the same pop-up that announces a reward, so its being open says nothing about
    // payment; the balance is checked for that.
    EXPECT_TRUE(hub->_popupAmazing->activeInHierarchy()) << "the player is told no video is ready";
    // Leaves time for a late callback to pay by mistake before the coins are compared.
    Seconds(1.0f);
    EXPECT_EQ(Coins(), before);
    // The message closes, the shop closes, and a fight still starts.
    BackKey();
    ASSERT_TRUE(Press("Back"));
    ASSERT_TRUE(Press("Multi Play"));
    Seconds(0.6f);
    ASSERT_TRUE(Press("Go"));
    Seconds(1.5f);
    EXPECT_EQ(world.activeSceneName(), "GamePlay");
}

}  // namespace
}  // namespace ka
