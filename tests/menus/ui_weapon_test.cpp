// SPDX-License-Identifier: MIT
#include "menus/ui_weapon.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/stored_keys.h"
#include "core/weapon_choose.h"
#include "modes/message_popup.h"
#include "platform/device/device.h"
#include "platform/render/ui.h"
#include "scenes/prefabs/weapon_cards.h"
#include "services/ad_policy.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// Checks the weapon cards: how they lock, and how a weapon is won by video or bought with coins. A
// click on a card picks and previews its weapon, and for a locked one brings up that side's video
// or coin button, which leads to the ad policy or the purchase. Hooks take the place of the hub's
// own handlers and record previews and shop openings, while the choice itself lands in the hub's
// weaponB or weaponR. Cards read the stored locks when OpenWeaponCards runs, so the tests fill the
// store before they open them.
struct RecordingPopup : MessagePopup {
    std::vector<std::string> seen;  // "init:<text>", "connect:<text>"
    void Init(std::string_view, std::string_view text, int kind, int index) override {
        // The title is dropped. The prefix tells this call from OpenConnectInternet, so the order
        // of the two kinds of message can be checked in one list.
        seen.push_back("init:" + std::string(text) + ":" + std::to_string(kind) + ":" + std::to_string(index));
    }
    void OpenConnectInternet(std::string_view, std::string_view text, int, int) override {
        seen.push_back("connect:" + std::string(text));
    }
};

struct ScriptedAds : AdPolicy {
    bool watch = true;
    std::vector<std::string> asked;
    // Answers before returning, so the unlock is complete when the click on the video button comes
    // back.
    void ShowRewarded(std::string_view placement, std::function<void(bool)> done) override {
        asked.emplace_back(placement);
        done(watch);
    }
};

class UIWeaponTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        SetMessagePopup(&popup);
        SetAdPolicy(&ads);
        // Forced to reachable, so that the results do not depend on the network of the machine
        // running the tests.
        SetNetworkReachableOverride(true);
        GameObject* canvas = world.CreateObject("Test Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        WeaponCardHooks hooks;
        // What the hub's weapon choice does: the id, or back to random when it had it.
        hooks.onChangeWeapon = [this](int id, bool isLeft) {
            // The left side is weaponB and the right side weaponR. Taken by reference, so the
            // toggle below writes to the hub: with 3 held, 3 gives 0 and 8 gives 8.
            int& w = isLeft ? hub->weaponB : hub->weaponR;
            w = w == id ? 0 : id;
        };
        hooks.resetWeapon = [this](bool isLeft, int id) { previews.push_back({isLeft, id}); };
        hooks.openShop = [this] { ++shopOpened; };
        cards = BuildWeaponCards(world, canvas, hooks);
        world.StepFrames(1);
    }
    void TearDown() override {
        SetMessagePopup(nullptr);
        SetAdPolicy(nullptr);
        // An empty optional takes the override away, so it does not carry over into later tests.
        SetNetworkReachableOverride(std::nullopt);
        FightFixture::TearDown();
    }
    void Click(GameObject* o) { o->GetComponent<Button>()->Click(); }
    void Click(int id) { Click(cards.cards[id]->gameObject()); }
    // The candidates count from 0 while the cards count from 1, so weapon 20 is looked up as 19.
    bool InRandomPick(int id) {
        const auto c = weaponChoose::Candidates();
        return std::find(c.begin(), c.end(), id - 1) != c.end();
    }
    // Coins are held in the hub and in the store; both are set so that they start out equal.
    void SetCoins(int n) {
        hub->_coin = n;
        keys::Coin.Set(n);
    }
    RecordingPopup popup;
    ScriptedAds ads;
    WeaponCards cards;
    std::vector<std::pair<bool, int>> previews;
    int shopOpened = 0;
};

TEST_F(UIWeaponTest, CardsRefreshByLockKind) {
    // Weapon 15 would otherwise need a video and 27 would cost coins, so one of each kind is
    // marked as owned before the cards open.
    keys::Weapon.Set(15, 1);
    keys::Weapon.Set(27, 1);
    OpenWeaponCards(cards, true);
    struct Case {
        int id;
        int lock;
        bool mark;
    };
    // The ids sit on the edges of the groups: 0 and 8 are free, 9 and 19 need a video, 20 and 30
    // cost coins.
    for (const Case& k :
         {Case{0, kWeaponSelectable, false}, Case{8, kWeaponSelectable, false}, Case{9, kWeaponVideo, true},
          Case{15, kWeaponSelectable, false}, Case{19, kWeaponVideo, true}, Case{20, kWeaponCoins, true},
          Case{27, kWeaponSelectable, false}, Case{30, kWeaponCoins, true}}) {
        SCOPED_TRACE(k.id);
        UIWeapon* c = cards.cards[k.id];
        EXPECT_EQ(c->weaponIndex, k.id);
        EXPECT_EQ(c->isLock, k.lock);
        EXPECT_EQ(c->CheckLock(), k.lock != kWeaponSelectable);
        // Not all cards need a lock icon, so the mark is checked only where there is one.
        if (c->iconLock) {
            EXPECT_EQ(c->iconLock->activeSelf(), k.mark);
        }
        EXPECT_EQ(cards.list->Card(k.id), c);
    }
    // Prices rise from the cheapest to the dearest and only coin weapons have one.
    EXPECT_EQ(WeaponPrice(19), 0);
    for (int id = kFirstCoinWeapon; id <= 30; ++id) {
        EXPECT_GE(WeaponPrice(id), 300) << id;
        EXPECT_LE(WeaponPrice(id), 600) << id;
    }
}

// The price is the lowest balance that still buys: the test hands over exactly that much and
// expects 0 coins left.
TEST_F(UIWeaponTest, APurchaseWithExactlyThePriceOwnsTheWeapon) {
    for (int id : {20, 25, 30}) {
        SCOPED_TRACE(id);
        const int price = WeaponPrice(id);
        SetCoins(price);
        // The last pass left its weapon chosen, so the side is cleared and the later check on
        // weaponB sees only this purchase.
        hub->weaponB = 0;
        OpenWeaponCards(cards, true);
        ASSERT_FALSE(InRandomPick(id));
        Click(id);
        // The click on a locked card only remembers and previews the weapon; coins and ownership
        // change on the click on the coin button.
        EXPECT_EQ(keys::IdWeapon.Get(), id);
        EXPECT_EQ(previews.back(), (std::pair<bool, int>{true, id}));
        ASSERT_TRUE(cards.coinLeft->activeSelf());
        EXPECT_FALSE(cards.videoLeft->activeSelf());
        EXPECT_EQ(cards.coinLeft->FindChild("Label")->GetComponent<UIText>()->text, std::to_string(price));
        Click(cards.coinLeft);
        EXPECT_EQ(hub->_coin, 0);
        EXPECT_EQ(keys::Coin.Get(), 0);
        EXPECT_EQ(keys::Weapon.Get(id), 1);
        EXPECT_TRUE(InRandomPick(id));
        // Buying also puts the weapon in the hand of the side that was open.
        EXPECT_EQ(hub->weaponB, id);
        EXPECT_EQ(cards.cards[id]->isLock, kWeaponSelectable);
        EXPECT_FALSE(cards.cards[id]->iconLock->activeSelf());
        EXPECT_FALSE(cards.coinLeft->activeSelf());
        ASSERT_FALSE(popup.seen.empty());
        // The message carries kind 2 and the weapon id less one, so weapon 20 ends in ":2:19".
        EXPECT_EQ(popup.seen.back(), "init:You already own a new weapon!:2:" + std::to_string(id - 1));
    }
    EXPECT_EQ(shopOpened, 0);
}

TEST_F(UIWeaponTest, TooFewCoinsOpenTheShopAndChangeNothing) {
    const int id = 24, price = WeaponPrice(id);
    // One coin short, the closest balance that must be refused. This test uses the right side, so
    // the right button and weaponR are the ones to watch.
    SetCoins(price - 1);
    OpenWeaponCards(cards, false);
    Click(id);
    ASSERT_TRUE(cards.coinRight->activeSelf());
    Click(cards.coinRight);
    EXPECT_EQ(shopOpened, 1);
    EXPECT_EQ(hub->_coin, price - 1);
    EXPECT_EQ(keys::Coin.Get(), price - 1);
    EXPECT_EQ(keys::Weapon.Get(id), 0);
    EXPECT_FALSE(InRandomPick(id));
    EXPECT_EQ(cards.cards[id]->isLock, kWeaponCoins);
    EXPECT_TRUE(cards.cards[id]->iconLock->activeSelf());
    EXPECT_EQ(hub->weaponR, 0);
    EXPECT_TRUE(popup.seen.empty());
}

TEST_F(UIWeaponTest, AFreeCardTwiceTogglesAndTheRandomCardClears) {
    struct Case {
        bool left;
        int id;
    };
    for (const Case& k : {Case{true, 3}, Case{false, 8}}) {
        SCOPED_TRACE(k.id);
        // A reference to the hub's field, so each check reads what the click has just written.
        int& side = k.left ? hub->weaponB : hub->weaponR;
        side = 0;
        OpenWeaponCards(cards, k.left);
        Click(k.id);
        EXPECT_EQ(side, k.id);
        Click(k.id);
        EXPECT_EQ(side, 0);
        Click(k.id);
        // Leaves from a chosen weapon to the random card. For weapon 3 the side runs 3, 0, 3, 0
        // and then stays 0, since both branches of the hook give 0 here.
        Click(0);
        EXPECT_EQ(side, 0);
        Click(0);  // random again stays random
        EXPECT_EQ(side, 0);
        EXPECT_EQ(previews.back(), (std::pair<bool, int>{k.left, 0}));
    }
}

TEST_F(UIWeaponTest, AVideoUnlocksOnlyWhenWatchedToTheEnd) {
    const int id = 12;
    OpenWeaponCards(cards, true);
    Click(id);
    ASSERT_TRUE(cards.videoLeft->activeSelf());
    EXPECT_FALSE(cards.coinLeft->activeSelf());
    ads.watch = false;
    Click(cards.videoLeft);
    EXPECT_EQ(ads.asked, std::vector<std::string>{"unlock_weapon"});
    EXPECT_EQ(keys::Weapon.Get(id), 0);
    EXPECT_EQ(cards.cards[id]->isLock, kWeaponVideo);
    // Offline: the connect message first, the ad policy still asked.
    SetNetworkReachableOverride(false);
    ads.watch = true;
    // Same card and button as before, since the closed video left weapon 12 locked.
    Click(cards.videoLeft);
    ASSERT_GE(popup.seen.size(), 2u);
    // Being first in the list also shows that the closed video before it raised no message.
    EXPECT_EQ(popup.seen[0], "connect:Please connect internet to get this free!");
    EXPECT_EQ(ads.asked.size(), 2u);
    EXPECT_EQ(keys::Weapon.Get(id), 1);
    EXPECT_TRUE(InRandomPick(id));
    EXPECT_EQ(hub->weaponB, id);
    EXPECT_EQ(hub->_coin, keys::Coin.Get()) << "videos cost no coins";
}

TEST_F(UIWeaponTest, EveryWeaponHasAnIconOfItsOwn) {
    // Holds the different shape counts. Icons with equal counts fall together, so six entries
    // prove at least six different drawings.
    std::set<std::size_t> sizes;
    for (int id = 1; id <= kWeaponCount; ++id) {
        const auto& shapes = WeaponIconShapes(id);
        EXPECT_FALSE(shapes.empty()) << id;
        sizes.insert(shapes.size());
    }
    // Id 0 is the random card and no weapon, so it has no shapes.
    EXPECT_TRUE(WeaponIconShapes(0).empty());
    EXPECT_GE(sizes.size(), 6u) << "the icons come from different weapon looks";
}

}  // namespace
}  // namespace ka
