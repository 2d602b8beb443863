// SPDX-License-Identifier: MIT
#include "core/endgame.h"

#include <string>
#include <vector>

#include "core/analytics.h"
#include "core/stored_keys.h"
#include "modes/message_popup.h"
#include "modes/round_end_view.h"
#include "platform/device/device.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/time/time.h"
#include "services/ad_policy.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/melee.h"

namespace ka {
namespace {

// Drives the real fight scene into its lethal zones and checks what a decided round sets off. A
// test sets up the hub, `Fight` loads the scene, and `Contact` or a direct trigger call hands a
// zone the body part that touched it. The outcome is then read from the hub's counters, the
// picture on the round-end view and the stored keys, while the recorders below keep the analytics,
// advert and popup calls. Later effects come after a delay, so tests step frames before looking.
// The last groups check the time arithmetic and the random skin reward on their own.
struct RecordingAnalytics : Analytics {
    std::vector<std::string> calls;
    void logEventFb(std::string_view n, std::string_view k, std::string_view v) override {
        calls.push_back(std::string(n) + "|" + std::string(k) + "|" + std::string(v));
    }
    void setUserProperty(std::string_view n, std::string_view v) override {
        // The "prop " prefix keeps user properties apart from events, since both land in the same
        // list in call order.
        calls.push_back("prop " + std::string(n) + "|" + std::string(v));
    }
};

struct RecordingAds : AdPolicy {
    std::vector<std::string> interstitials;
    void ShowInterstitial(std::string_view p) override { interstitials.emplace_back(p); }
};

// Joins the four arguments with bars, so one string comparison covers a whole popup call, for
// example title|text|3|0.
struct RecordingPopup : MessagePopup {
    std::vector<std::string> opened;
    void OpenConnectInternet(std::string_view title, std::string_view text, int kind, int index) override {
        opened.push_back(std::string(title) + "|" + std::string(text) + "|" + std::to_string(kind) + "|" +
                         std::to_string(index));
    }
};

// The real fight scene; its two wall spikes are the lethal zones.
class endgameTest : public FightFixture {
protected:
    // The recorders go in after the base set-up and before any fight is loaded, so a round reports
    // to them from its start.
    void SetUp() override {
        FightFixture::SetUp();
        SetAnalytics(&analytics);
        SetAdPolicy(&ads);
        SetMessagePopup(&popup);
    }
    // The recorders are members of this fixture, so the global pointers to them are cleared before
    // it is destroyed. The network override is dropped as well, or a forced offline state would
    // carry over into the next test.
    void TearDown() override {
        SetAnalytics(nullptr);
        SetAdPolicy(nullptr);
        SetMessagePopup(nullptr);
        SetNetworkReachableOverride(std::nullopt);
        FightFixture::TearDown();
    }
    // The hub is filled in before `StartFight`, so the scene comes up with these settings. Call it
    // again for a new fight: it looks up the zones and the view afresh, as pointers from an
    // earlier scene must not be reused. It returns void because ASSERT_TRUE needs that; a failed
    // assertion leaves this helper, not the calling test.
    void Fight(bool onePlayer) {
        hub->OnePlayer = onePlayer;
        hub->weaponB = 7;
        hub->weaponR = 15;
        StartFight();
        zone = world.Find("Spikes L")->GetComponent<endgame>();
        zone2 = world.Find("Spikes R")->GetComponent<endgame>();
        view = world.FindObjectOfType<RoundEndView>(true);
        ASSERT_TRUE(zone && zone2 && view);
    }
    // An object touching `z` by contact.
    void Contact(endgame* z, GameObject* o) {
        Collision c;
        c.gameObject = o;
        z->OnCollisionEnter(c);
    }
    // Builds a bare body part for a zone to judge. The parent may be inactive and still be found;
    // without one the probe has no parent. The collider is there because `OnTriggerEnter` takes a
    // collider, not an object.
    GameObject* Probe(const std::string& name, int layer, const char* parent = nullptr) {
        GameObject* p = parent ? world.FindIncludingInactive(parent) : nullptr;
        GameObject* o = world.CreateObject(name, p);
        o->SetActive(false);  // only its name, layer and components matter
        o->SetLayer(layer);
        o->AddComponent<BoxCollider>();
        return o;
    }

    RecordingAnalytics analytics;
    RecordingAds ads;
    RecordingPopup popup;
    endgame* zone = nullptr;
    endgame* zone2 = nullptr;
    RoundEndView* view = nullptr;
};

enum class Winner { None, Blue, Red };

// One touch and the side that should win by it. `parent` names the fighter the probe hangs under,
// `boot` adds a `Boot` component, `trigger` picks the trigger handler over the contact one, and
// `bomb` is copied to the zone before the touch.
struct LoserCase {
    const char* name;
    int layer;
    const char* parent;
    bool boot;
    bool trigger;
    bool bomb;
    Winner winner;
};

class endgameWhoLost : public endgameTest, public ::testing::WithParamInterface<LoserCase> {};

// The side that touches loses: a part on layer 11 gives blue the round, one on layer 8 gives it to
// red. A "Slice Teleportation" object decides nothing even on those layers. On layer 20 the layer
// no longer tells the sides apart, so the cases differ by parent, and dropping either the trigger
// or the bomb flag turns a win into no result.
INSTANTIATE_TEST_SUITE_P(
    endgame, endgameWhoLost,
    ::testing::Values(LoserCase{"Leg d", 11, nullptr, false, false, false, Winner::Blue},
                      LoserCase{"Leg", 8, nullptr, false, true, false, Winner::Red},
                      LoserCase{"Slice Teleportation", 11, nullptr, false, false, false, Winner::None},
                      LoserCase{"Slice Teleportation", 8, nullptr, false, true, false, Winner::None},
                      // The boots count for the side whose special layer they are not on.
                      LoserCase{"Boot", 18, nullptr, true, false, false, Winner::Red},
                      LoserCase{"Boot d", 19, nullptr, true, false, false, Winner::Blue},
                      LoserCase{"Boot", 9, nullptr, true, false, false, Winner::Blue},
                      // Parts passing through bodies count only in a bomb zone's trigger.
                      LoserCase{"Arm", 20, "Player", false, true, true, Winner::Red},
                      LoserCase{"Arm d", 20, "Player 2", false, true, true, Winner::Blue},
                      LoserCase{"Arm", 20, "Player", false, false, true, Winner::None},
                      LoserCase{"Arm", 20, "Player", false, true, false, Winner::None},
                      LoserCase{"Rock", 10, nullptr, false, true, true, Winner::None}));

TEST_P(endgameWhoLost, WinnerByLayerAndKind) {
    const LoserCase& k = GetParam();
    Fight(false);
    zone->Bomb = k.bomb;
    GameObject* o = Probe(k.name, k.layer, k.parent);
    if (k.boot) o->AddComponent<Boot>();
    if (k.trigger)
        zone->OnTriggerEnter(*o->GetComponent<Collider>());
    else
        Contact(zone, o);
    EXPECT_EQ(hub->GaucheVictory, k.winner == Winner::Blue ? 1 : 0);
    EXPECT_EQ(hub->DroiteVictory, k.winner == Winner::Red ? 1 : 0);
    // Play stops exactly when there is a winner, so a touch that decides nothing must leave the
    // round running.
    EXPECT_EQ(hub->_isStop, k.winner != Winner::None);
    EXPECT_EQ(view->shownPicture(), k.winner == Winner::Blue  ? end_picture::kBlueWins
                                    : k.winner == Winner::Red ? end_picture::kRedWins
                                                              : -1);
}

// Red's leg touches first, so blue wins. Blue's leg in the other zone would give red a point, but
// the first result has already closed the round and both zones' colliders are off.
TEST_F(endgameTest, TwoZonesInOneStepCountOnce) {
    Fight(false);
    Contact(zone, world.Find("Leg L d"));
    Contact(zone2, world.Find("Leg R"));
    EXPECT_EQ(hub->GaucheVictory, 1);
    EXPECT_EQ(hub->DroiteVictory, 0);
    for (endgame* z : {zone, zone2}) EXPECT_FALSE(z->gameObject()->GetComponent<Collider>()->enabled());
    EXPECT_EQ(hub->_countWin, 2);  // a blue win by contact counts two
    // Both heads freeze.
    EXPECT_EQ(Part("Head")->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(Part("Head (3)")->constraints(), RigidbodyConstraints::FreezeAll);
}

// The stop flag is raised before the touch, so the zone must return without scoring and without
// switching its collider off.
TEST_F(endgameTest, StoppedPlayDecidesNothing) {
    Fight(false);
    hub->_isStop = true;
    Contact(zone, world.Find("Leg L d"));
    EXPECT_EQ(hub->GaucheVictory, 0);
    EXPECT_TRUE(zone->gameObject()->GetComponent<Collider>()->enabled());
}

// Plays two rounds in a row. The loss leaves the 100 coins alone and raises `_countWin` by one;
// the win on level 4 adds 20 + 5 * 4 = 40, for 140.
TEST_F(endgameTest, RedWinInSinglePlayerPaysNothingBlueWinPaysByLevel) {
    hub->AiLevel = 4;
    // The stored balance and the hub's copy start out equal, so the sums below hold whichever one
    // the payment starts from.
    keys::Coin.Set(100);
    hub->_coin = 100;
    Fight(true);
    Contact(zone, world.Find("Leg L"));  // blue lost
    EXPECT_EQ(view->shownPicture(), end_picture::kSingleLoss);
    world.StepFrames(100);
    EXPECT_EQ(keys::Coin.Get(), 100);
    EXPECT_EQ(hub->_countWin, 1);
    world.StepFrames(40);  // the next round
    ASSERT_EQ(world.activeSceneName(), "GamePlay");
    // The next round has replaced the scene's objects, so the zone and the view have to be found
    // again before they are used.
    zone = world.Find("Spikes L")->GetComponent<endgame>();
    view = world.FindObjectOfType<RoundEndView>(true);
    EXPECT_FALSE(hub->_isStop);
    Contact(zone, world.Find("Leg L d"));  // red lost
    EXPECT_EQ(view->shownPicture(), end_picture::kSingleWin);
    world.StepFrames(100);
    EXPECT_EQ(keys::Coin.Get(), 100 + 20 + 5 * 4);
}

TEST_F(endgameTest, ReportsThePlayTimeAndLevel) {
    Fight(false);
    hub->map = 17;
    // A start time far in the past makes the elapsed seconds large enough to tell from a zero,
    // which is what unreadable text gives.
    view->_timeOpen = "2020-01-01 10:00:00";
    Contact(zone, world.Find("Leg L d"));
    ASSERT_EQ(analytics.calls.size(), 2u);
    const std::string& first = analytics.calls[0];
    EXPECT_EQ(first.rfind("time_play|17|", 0), 0u) << first;
    // "time_play|17|" is 13 characters long, so the number of seconds starts at index 13.
    EXPECT_GT(std::stoll(first.substr(13)), 100000000LL);  // years of seconds since 2020
    EXPECT_EQ(analytics.calls[1], "prop level|1");
}

TEST(endgameTime, SecondsBetweenStartTexts) {
    Log::SetEcho(false);
    // Crosses midnight into a leap day: 10 seconds to midnight and 62 after it make 72.
    EXPECT_EQ(RoundEndView::SecondsBetween("2024-02-28 23:59:50", "2024-02-29 00:01:02"), 72);
    EXPECT_EQ(RoundEndView::SecondsBetween("2024-01-01 00:00:00", "2024-01-01 00:00:00"), 0);
    // Text that can't be read as a time gives 0, and so does a month of 13.
    EXPECT_EQ(RoundEndView::SecondsBetween("garbage", "2024-01-01 00:00:00"), 0);
    EXPECT_EQ(RoundEndView::SecondsBetween("2024-13-01 00:00:00", "2024-01-01 00:00:00"), 0);
    // The clock may tick over between the two calls, so a difference of one second is accepted.
    EXPECT_EQ(RoundEndView::SecondsBetween(RoundEndView::NowText(), RoundEndView::NowText()) <= 1, true);
}

struct RateCase {
    bool onePlayer;
    int countBefore;
    bool blueWins;
    int hasRated;
    bool asks;
};

class endgameRating : public endgameTest, public ::testing::WithParamInterface<RateCase> {};

// The numbers at the right are `_countWin` after the round. A blue win by contact adds 2 and a
// defeat adds 1, so 1 becomes 3 and asks, while 2 becomes 4 and does not. The defeat from 2 also
// reaches 3, and the two-player defeat from 5 reaches 6, yet neither asks.
INSTANTIATE_TEST_SUITE_P(endgame, endgameRating,
                         ::testing::Values(RateCase{true, 1, true, 0, true},    // 3
                                           RateCase{true, 4, true, 0, true},    // 6
                                           RateCase{true, 2, true, 0, false},   // 4
                                           RateCase{true, 0, true, 0, false},   // 2
                                           RateCase{true, 2, false, 0, false},  // 3, but a defeat
                                           RateCase{false, 1, true, 0, false},  // two players
                                           RateCase{false, 5, false, 0, false},
                                           RateCase{true, 1, true, 1, false}));  // rated already

TEST_P(endgameRating, RequestAtThreeAndSixAfterASinglePlayerWin) {
    const RateCase& k = GetParam();
    keys::HasRated.Set(k.hasRated);
    Fight(k.onePlayer);
    hub->_countWin = k.countBefore;
    Contact(zone, world.Find(k.blueWins ? "Leg L d" : "Leg L"));
    world.StepFrames(50);  // 1 s: the advert or the wait for the request
    // After one second a round that will ask has shown no advert, and one that won't has shown
    // exactly one.
    EXPECT_EQ(ads.interstitials.size(), k.asks ? 0u : 1u);
    world.StepFrames(40);
    EXPECT_EQ(view->_rate->activeSelf(), k.asks);
    // The request stops the clock while it is open; otherwise the game keeps running at normal
    // speed.
    EXPECT_EQ(Time::timeScale(), k.asks ? 0.0f : 1.0f);
    if (k.asks) {
        EXPECT_FALSE(world.FindIncludingInactive("LeftJoystick")->activeSelf());
        EXPECT_FALSE(world.FindIncludingInactive("RightJoystick")->activeSelf());
    }
}

// Declining leaves `HasRated` at 0, so the request returns when the count reaches 6. Accepting
// stores 1, which the rating table shows is enough to silence it.
TEST_F(endgameTest, DecliningKeepsTheRequestComingAcceptingOpensTheStore) {
    Fight(true);
    hub->_countWin = 1;
    Contact(zone, world.Find("Leg L d"));
    world.StepFrames(90);
    ASSERT_TRUE(view->_rate->activeSelf());
    // The next round waits for the answer: the clock is stopped.
    world.StepFrames(200);
    EXPECT_EQ(world.activeSceneName(), "GamePlay");
    EXPECT_TRUE(view->_rate->activeSelf());
    view->OnClickRate(false);
    EXPECT_EQ(keys::HasRated.Get(), 0);
    EXPECT_FALSE(view->_rate->activeSelf());
    world.StepFrames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    world.StepFrames(60);  // the next round loads
    Fight(true);           // and the one after: 3 -> 4 -> 6
    hub->_countWin = 4;
    Contact(zone, world.Find("Leg L d"));
    world.StepFrames(90);
    ASSERT_TRUE(view->_rate->activeSelf());
    view->OnClickRate(true);
    EXPECT_EQ(keys::HasRated.Get(), 1);
    EXPECT_EQ(LastOpenedUrl(), "market://details?id=" + std::string(kApplicationId));
}

// The win takes the count from 3 to 5, and the popup must be open just after one second.
TEST_F(endgameTest, InternetReminderAfterASinglePlayerWinAtFiveOffline) {
    SetNetworkReachableOverride(false);
    Fight(true);
    hub->_countWin = 3;
    Contact(zone, world.Find("Leg L d"));
    world.StepFrames(51);
    ASSERT_EQ(popup.opened.size(), 1u);
    EXPECT_EQ(popup.opened[0], "Oops!|Please connect internet to get more free coins!|3|0");
}

TEST_F(endgameTest, NoInternetReminderOnlineOrInTwoPlayerGames) {
    SetNetworkReachableOverride(true);
    Fight(true);
    hub->_countWin = 3;
    Contact(zone, world.Find("Leg L d"));
    world.StepFrames(60);
    // The connection is cut only after the first win's reminder would have been due, so that round
    // is judged online. The second fight is offline from the start and must stay silent because it
    // has two players.
    SetNetworkReachableOverride(false);
    world.StepFrames(80);
    Fight(false);
    hub->_countWin = 3;
    Contact(zone, world.Find("Leg L d"));
    world.StepFrames(60);
    EXPECT_TRUE(popup.opened.empty());
}

// The round-end reward draw the zones call.
class GameManagerAddSkinRandom : public FightFixture {};

// Skins are bits of one integer, and a draw may add nothing, so the checks run only on draws that
// changed the mask.
TEST_F(GameManagerAddSkinRandom, GrantsOneNewBitAtATimeAndStoresIt) {
    hub->Survival = true;  // no next round to wait for
    hub->SkinNumber = 1;
    int grants = 0;
    for (int i = 0; i < 60; ++i) {
        const int before = hub->SkinNumber;
        hub->AddSkinRandom();
        const int added = hub->SkinNumber - before;
        if (added == 0) continue;
        ++grants;
        // A single new bit among 1 to 26.
        EXPECT_EQ(added & (added - 1), 0);
        // Catches a bit that is added twice: adding 2 to a mask of 2 would give 4, a gain of 2
        // that looks like a single bit but was already owned.
        EXPECT_EQ(before & added, 0);
        EXPECT_GE(added, 2);
        EXPECT_LE(added, 1 << 26);
        EXPECT_EQ(keys::Skin.Get(), hub->SkinNumber);
    }
    // Without this the test would pass even if no draw ever granted anything.
    EXPECT_GT(grants, 3);
}

// The mask has bits 0 to 26 all set, so no draw can find a new one. Clearing the store first means
// that a "skin" key afterwards could only come from one of these draws.
TEST_F(GameManagerAddSkinRandom, NeverStoresAnOwnedBit) {
    hub->Survival = true;
    hub->SkinNumber = (1 << 27) - 1;  // every reward owned
    store.Clear();
    for (int i = 0; i < 40; ++i) hub->AddSkinRandom();
    EXPECT_FALSE(store.HasKey("skin"));
    EXPECT_EQ(hub->SkinNumber, (1 << 27) - 1);
}

// A reload brings back objects with the same names, so the new round is recognised by a changed
// id. Survival keeps the scene through 200 steps; outside it the scene is still there after 124
// steps and replaced by 126, about 2.5 seconds at 0.02 s a step.
TEST_F(GameManagerAddSkinRandom, StartsTheNextRoundOnlyOutsideSurvival) {
    hub->weaponB = 7;
    hub->weaponR = 15;
    StartFight();
    const ObjectId first = world.Find("Spikes L")->id();
    hub->Survival = true;
    hub->AddSkinRandom();
    world.StepFrames(200);
    EXPECT_EQ(world.Find("Spikes L")->id(), first);
    hub->Survival = false;
    hub->AddSkinRandom();
    world.StepFrames(124);
    EXPECT_EQ(world.Find("Spikes L")->id(), first);
    world.StepFrames(2);
    EXPECT_FALSE(world.Find("Spikes L")->id() == first);
}

}  // namespace
}  // namespace ka
