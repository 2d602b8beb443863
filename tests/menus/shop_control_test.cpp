// SPDX-License-Identifier: MIT
#include "menus/shop_control.h"

#include <functional>
#include <string>
#include <vector>

#include "core/stored_keys.h"
#include "modes/popup_amazing.h"
#include "scenes/prefabs/popups.h"
#include "services/ad_policy.h"
#include "tests/fixtures/fight_fixture.h"
#include "tests/fixtures/ui_press.h"
#include "text/string_resource_manager.h"

namespace ka {
namespace {

// Holds each requested video until the test says how it ended.
struct VideoAds : AdPolicy {
    // The two lists grow together, so the same index in both belongs to one request.
    std::vector<std::string> placements;
    std::vector<std::function<void(bool)>> pending;
    // The callback is moved into pending so that it outlives this call; the shop hears nothing
    // until Finish runs.
    void ShowRewarded(std::string_view placement, std::function<void(bool)> done) override {
        placements.emplace_back(placement);
        pending.push_back(std::move(done));
    }
    // The callback stays in the list after the call, so a test can report twice for one video. An
    // index that was never requested makes at() throw.
    void Finish(std::size_t i, bool watched) { pending.at(i)(watched); }
};

class ShopTest : public FightFixture {
protected:
    void SetUp() override {
        ResourceManager::Init("");
        FightFixture::SetUp();
        SetAdPolicy(&ads);
        GameObject* canvasObj = world.CreateObject("Menu Canvas");
        canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<RectTransform>();
        shopRoot = BuildShopPopup(world, canvasObj);
        shop = shopRoot->GetComponent<ShopControl>();
        // Plain objects are enough as previews, because the tests only look at whether Back
        // switches them on.
        p1 = world.CreateObject("player1");
        p2 = world.CreateObject("player2");
        shop->player1 = p1;
        shop->player2 = p2;
        // The reward pop-up belongs to the hub and not to the shop, so it can still show after the
        // shop has closed.
        popup = hub->_popupAmazing->GetComponent<PopupAmazing>();
        world.StepFrames(1);
    }
    void TearDown() override {
        SetAdPolicy(nullptr);
        FightFixture::TearDown();
    }
    // Hides both previews, so that finding them active later proves that Back showed them.
    void OpenShop() {
        shopRoot->SetActive(true);
        p1->SetActive(false);
        p2->SetActive(false);
    }
    VideoAds ads;
    GameObject* shopRoot = nullptr;
    ShopControl* shop = nullptr;
    GameObject* p1 = nullptr;
    GameObject* p2 = nullptr;
    PopupAmazing* popup = nullptr;
};

TEST_F(ShopTest, FreeCoinsArePaidOncePerWatchedVideo) {
    store.Clear();
    keys::Coin.Set(120);
    // The balance lives both in the hub and in the store, so both start at 120 and both are
    // compared after each case.
    hub->_coin = 120;
    OpenShop();
    struct Case {
        const char* what;
        std::vector<bool> reports;  // what the video reports, in order
        int paid;
    };
    const Case cases[] = {
        {"watched", {true}, 50},
        {"closed", {false}, 0},
        {"reported twice", {true, true}, 50},
        {"closed, then a stray report", {false, true}, 0},
    };
    int balance = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closed before each case, since a pop-up left open by a paid case would look like a
        // reward for the next one.
        popup->Close();
        // Requests pile up across the cases, so the size before the tap is the index of the new
        // one.
        const std::size_t n = ads.pending.size();
        ASSERT_TRUE(Tap(world, Descendant(shopRoot, "Free Coins")));
        ASSERT_EQ(ads.pending.size(), n + 1);
        EXPECT_EQ(ads.placements.back(), "free_coin");
        EXPECT_EQ(hub->_coin, balance);  // nothing before the video ends
        // Only the first report counts, whichever way it went. The balance runs 120, 170, 170,
        // 220, 220 through the four cases.
        for (bool r : c.reports) ads.Finish(n, r);
        balance += c.paid;
        EXPECT_EQ(hub->_coin, balance);
        EXPECT_EQ(keys::Coin.Get(), balance);
        EXPECT_EQ(popup->gameObject()->activeSelf(), c.paid > 0);
        if (c.paid > 0) {
            EXPECT_EQ(popup->_titleAmazing->text, "Congratulation");
            EXPECT_EQ(popup->_desAmazing->text, "You got 50 coins!");
            EXPECT_EQ(popup->shownPicture(), popup->_spriteCoins[2]);
            EXPECT_EQ(popup->shownRow(), popup->_great);
        }
    }
}

TEST_F(ShopTest, AVideoEndingAfterTheShopClosedStillPays) {
    OpenShop();
    const int before = hub->_coin;
    // Requested directly and left pending, so the shop is already hidden when the result arrives.
    // The callback must not depend on the shop being open.
    shop->Free50Coin();
    ASSERT_TRUE(Tap(world, Descendant(shopRoot, "Back")));
    EXPECT_FALSE(shopRoot->activeSelf());
    ads.Finish(0, true);
    EXPECT_EQ(hub->_coin, before + ShopControl::kFreeCoins);
}

TEST_F(ShopTest, BackShowsBothPreviews) {
    OpenShop();
    ASSERT_TRUE(Tap(world, Descendant(shopRoot, "Back")));
    EXPECT_FALSE(shopRoot->activeSelf());
    EXPECT_TRUE(p1->activeSelf());
    EXPECT_TRUE(p2->activeSelf());
}

}  // namespace
}  // namespace ka
