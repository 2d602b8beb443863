// SPDX-License-Identifier: MIT
#include "core/endgame.h"

#include <string>

#include "core/analytics.h"
#include "core/game_manager.h"
#include "modes/round_end_view.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "services/ad_policy.h"
#include "weapons/melee.h"

namespace ka {

namespace {

// Decides a round from whatever touches a lethal zone. Both contact callbacks feed one routine
// that works out the losing side from the object's layer, boot or parent, and passes the winner
// on. The decision then switches off the zones, shows the result, freezes the heads, updates the
// scores and starts a delayed step for the rating request or advert. The hub's stop flag, shared
// by all zones, lets only the first contact count until the next set-up clears it.
constexpr int kBlueLayer = 8;
constexpr int kRedLayer = 11;
constexpr int kBlueBootLayer = 18;
constexpr int kRedBootLayer = 19;
constexpr int kPassThroughLayer = 20;

// The kicking boots count as the fighter that wears them.
bool IsBoot(const GameObject& o) { return o.GetComponent<Boot>() != nullptr; }

RigidBody* HeadBody(World& w, const char* name) {
    GameObject* o = w.Find(name);
    return o ? o->GetComponent<RigidBody>() : nullptr;
}

bool ParentNamed(const GameObject& o, const char* name) { return o.parent() && o.parent()->name == name; }

}  // namespace

void DisableEveryLethalZone(World& world) {
    for (endgame* zone : world.FindObjectsOfType<endgame>(true))
        for (Collider* c : zone->gameObject()->GetComponents<Collider>()) c->SetEnabled(false);
}

void endgame::Start() {
    GameManag = world().FindObjectOfType<GameManager>();
    _gameBegin = world().FindObjectOfType<RoundEndView>(true);
    rbjoueur1 = HeadBody(world(), "Head");
    rbjoueur2 = HeadBody(world(), "Head (3)");
}

void endgame::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject) Touched(collision.gameObject, false);
}

void endgame::OnTriggerEnter(Collider& other) { Touched(other.gameObject(), true); }

void endgame::Touched(GameObject* o, bool trigger) {
    GameManager* hub = GameManag.get();
    if (!o || !hub) return;
    const int layer = o->layer();
    // An object of this name on a fighter's layer does not lose the round for that fighter.
    const bool slice = o->name == "Slice Teleportation";
    // A boot is judged by exclusion. On layer 18 it fails the first rule and gives red the win; on
    // 19 it gives blue the win. On another layer the first rule matches, so it also counts as
    // red's.
    const bool boot = IsBoot(*o);
    // Each rule checks the stop flag itself: the first one to fire ends the round.
    if (!hub->_isStop && ((layer == kRedLayer && !slice) || (boot && layer != kBlueBootLayer))) Decide(true);
    if (!hub->_isStop && ((layer == kBlueLayer && !slice) || (boot && layer != kRedBootLayer))) Decide(false);
    // Layer 20 does not tell the fighters apart, so the parent's name decides which side lost.
    if (trigger && Bomb && layer == kPassThroughLayer) {
        if (!hub->_isStop && ParentNamed(*o, "Player")) Decide(false);
        if (!hub->_isStop && ParentNamed(*o, "Player 2")) Decide(true);
    }
}

void endgame::Decide(bool blueWon) {
    GameManager* hub = GameManag ? GameManag.get() : GameManager::instance.get();
    // Repeated here because Decide is public and can be called without passing through Touched.
    if (!hub || hub->_isStop) return;
    DisableEveryLethalZone(world());

    int picture;
    if (hub->OnePlayer) {
        if (blueWon) {
            if (hub->_championShip) {
                picture = end_picture::kChampionWin;
                // A championship win is settled by the hub's own check, while an ordinary
                // single-player win goes to the coin display instead.
                hub->CheckChampionship(true);
            } else {
                picture = end_picture::kSingleWin;
                hub->ShowCoin(0);
            }
        } else {
            picture = end_picture::kSingleLoss;
            if (hub->_championShip) hub->CheckChampionship(false);
        }
    } else {
        picture = blueWon ? end_picture::kBlueWins : end_picture::kRedWins;
    }
    if (_gameBegin) _gameBegin->ShowPicture(picture);

    // GameBegin::FixedUpdate releases frozen bodies while this flag is false, so without it the
    // freeze below would be undone on a following step.
    hub->_isStop = true;
    for (RigidBody* head : {rbjoueur1, rbjoueur2})
        if (head) head->SetConstraints(RigidbodyConstraints::FreezeAll);

    // A blue win by contact weighs two on the run's counter that times the rating request.
    if (blueWon) {
        hub->_countWin += 2;
        // GameBegin::Start writes this total on the left score board at the next set-up, and
        // DroiteVictory on the right one.
        hub->GaucheVictory += 1;
    } else {
        hub->_countWin += 1;
        hub->DroiteVictory += 1;
    }
    hub->AddSkinRandom();
    StartRoutine(WaitShowAds());

    // Measured from the time GameBegin::Start stored at the end of set-up; without a round-end
    // view the length is reported as 0.
    const long long seconds =
        _gameBegin ? RoundEndView::SecondsBetween(_gameBegin->_timeOpen, RoundEndView::NowText()) : 0;
    Tracking().logEventFb("time_play", std::to_string(hub->map), std::to_string(seconds));
    Tracking().setUserProperty("level", std::to_string(Tracking().EndGameCounter() + 1));
}

Routine endgame::WaitShowAds() {
    co_await WaitSeconds{1.0f};
    // Looked up again after the wait, because the hub may have gone during that second.
    GameManager* hub = GameManager::instance.get();
    if (!hub) co_return;
    if (_gameBegin && _gameBegin->RateRequestDue(hub->_countWin)) {
        // WaitForRate.
        co_await WaitSeconds{0.75f};
        _gameBegin->OpenRateRequest();
        // A due rating request takes the place of the advert and the internet reminder for this
        // round.
        co_return;
    }
    // The same placement name is preloaded in GameBegin::Start.
    Ads().ShowInterstitial("end_game");
    if (_gameBegin) _gameBegin->RemindInternet(hub->_countWin, "Please connect internet to get more free coins!");
}

}  // namespace ka
