// SPDX-License-Identifier: MIT
#include "modes/barre.h"

#include <cmath>
#include <string>

#include "core/endgame.h"
#include "core/game_manager.h"
#include "core/skinad.h"
#include "core/stored_keys.h"
#include "modes/game_over_click.h"
#include "modes/round_end_view.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "services/ad_policy.h"

namespace ka {

namespace {

void SetAlpha(Graphic* r, float a) {
    if (r) r->color = r->color.withAlpha(a);
}

void Freeze(World& w, const char* name) {
    if (GameObject* o = w.Find(name))
        if (auto* rb = o->GetComponent<RigidBody>()) rb->SetConstraints(RigidbodyConstraints::FreezeAll);
}

// Shortest decimal form: 12 for 12.0, 12.5 for 12.5.
std::string Shortest(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

void ClearEffaceObjects(World& world) {
    for (GameObject* o : world.FindGameObjectsWithTag("efface"))
        if (o->activeInHierarchy()) o->SetActive(false);
}

void barre::Start() {
    OptionPlay = GameManager::instance.get();
    if (!SurvivalModeOff && highScore) highScore->text = "Best Score : " + Shortest(keys::HighScore.Get());
    TimeDisappeair = 100;
    // Kept because FixedUpdate writes the whole local scale in each step and needs the original
    // height for it.
    HeightBarre = transform().localScale().y;
    _gameBegin = world().FindObjectOfType<RoundEndView>(true);
}

void barre::FixedUpdate() {
    // In the menu scene the bar is refilled at every step, so it cannot end a round there.
    if (world().activeSceneName() == "Menu1") Hp = 1.0f;
    // Runs before the test for an empty bar, so a revived bar is full again within the same step
    // and is not counted as empty once more.
    if (RewardDisplay) Revive();

    // Each change of Hp restarts the countdown. The damage texts then stay opaque for 100 physics
    // steps and turn transparent on the next one.
    if (Hp != HpMemo) TimeDisappeair = 100;
    if (TimeDisappeair > 0) {
        TimeDisappeair -= 1;
        SetAlpha(TexteVert, 1.0f);
        SetAlpha(TexteRouge, 1.0f);
    } else {
        SetAlpha(TexteVert, 0.0f);
        SetAlpha(TexteRouge, 0.0f);
    }
    HpMemo = Hp;

    if (Hp <= 0.0f) {
        // A hit can take Hp below zero; the clamp keeps the bar's scale from turning negative.
        Hp = 0.0f;
        GameManager* hub = OptionPlay.get();
        // Both handlers set _isStop, so the end of a round is handled once, and a second bar that
        // empties afterwards adds no victory.
        if (hub && !hub->_isStop) {
            if (SurvivalModeOff)
                EmptyDuel(*hub);
            else
                EmptySurvival(*hub);
        }
        for (const Touch& t : Input::State().touches())
            if (t.phase == TouchPhase::Began) finPartie(t.position);
    }

    // The running score rounds halves to the even neighbour (12.5 shows 12).
    if (!SurvivalModeOff && score) score->text = std::to_string(static_cast<long long>(std::nearbyint(_scoreValue)));

    // The shift holds the left end in place while the bar shrinks: at Hp 0.5 the centre moves to
    // -0.25 and the scale is 0.5, so a bar one unit wide still starts at -0.5.
    transform().SetLocalPosition({Hp * 0.5f - 0.5f, 0.0f});
    transform().SetLocalScale({Hp, HeightBarre});
}

// Settles a duel: stops both heads, counts the victory, picks the end picture and starts the
// delayed part. The winner is the side opposite to this bar, so playerOne here means that blue has
// won.
void barre::EmptyDuel(GameManager& hub) {
    World& w = world();
    Freeze(w, "Head");
    Freeze(w, "Head (3)");
    DisableEveryLethalZone(w);
    if (_gameBegin && _gameBegin->_messEndgame) _gameBegin->_messEndgame->SetActive(true);
    if (playerOne)
        hub.GaucheVictory += 1;
    else
        hub.DroiteVictory += 1;
    hub.AddSkinRandom();
    int picture;
    if (playerOne) {
        if (hub.OnePlayer) {
            // In a championship the result goes to CheckChampionship instead of ShowCoin. A
            // two-player duel calls neither.
            if (hub._championShip) {
                picture = end_picture::kChampionWin;
                hub.CheckChampionship(true);
            } else {
                picture = end_picture::kSingleWin;
                hub.ShowCoin(0);
            }
        } else {
            picture = end_picture::kBlueWins;
        }
        // Counts blue's wins, with one player or two. PostRound reads it to decide on the rating
        // request and the reminder.
        hub._countWin += 1;
    } else if (hub.OnePlayer) {
        picture = end_picture::kSingleLoss;
        if (hub._championShip) hub.CheckChampionship(false);
    } else {
        picture = end_picture::kRedWins;
    }
    if (_gameBegin) _gameBegin->ShowPicture(picture);
    StartRoutine(PostRound());
    hub._isStop = true;
}

// The picture stays alone for a second. A due rating request then opens after 0.75 seconds more
// and takes the place of both the ad and the reminder.
Routine barre::PostRound() {
    co_await WaitSeconds{1.0f};
    // Looked up again after the wait instead of keeping the reference from EmptyDuel, because the
    // hub may have gone in the meantime.
    GameManager* hub = GameManager::instance.get();
    if (!hub || !_gameBegin) co_return;
    if (_gameBegin->RateRequestDue(hub->_countWin)) {
        co_await WaitSeconds{0.75f};
        _gameBegin->OpenRateRequest();
        co_return;
    }
    Ads().ShowInterstitial("end_game");
    _gameBegin->RemindInternet(hub->_countWin, "Please connect internet to own many beautiful skins!");
}

void barre::EmptySurvival(GameManager& hub) {
    World& w = world();
    Freeze(w, "Head");
    hub._isStop = true;
    SetAlpha(score, 0.0f);
    // Only a beaten best is written, with its fraction.
    if (_scoreValue > keys::HighScore.Get()) keys::HighScore.Set(_scoreValue);
    hub.AddSkinRandom();
    // With a linked bar the panel shows that bar's score. The cast drops the fraction, so 12.9 is
    // passed as 12. The best score is read after the write above, so a new record already appears
    // in it.
    const barre* shown = AutreJoueurVie ? AutreJoueurVie : this;
    if (_gameBegin && _gameBegin->_gameOverRevival)
        _gameBegin->_gameOverRevival->Init(static_cast<int>(shown->_scoreValue),
                                           static_cast<int>(keys::HighScore.Get()));
    ClearEffaceObjects(w);
    for (skinad* part : w.FindObjectsOfType<skinad>(true))
        if (auto* rb = part->gameObject()->GetComponent<RigidBody>())
            rb->SetConstraints(RigidbodyConstraints::FreezeAll);
}

// Undoes the end of a survival round. The flag is cleared first, so one request revives once.
void barre::Revive() {
    RewardDisplay = false;
    SetAlpha(score, 1.0f);
    if (_gameBegin && _gameBegin->_gameOverRevival && _gameBegin->_gameOverRevival->survivalView)
        _gameBegin->_gameOverRevival->survivalView->SetActive(false);
    ClearEffaceObjects(world());
    for (barre* bar : world().FindObjectsOfType<barre>()) {
        bar->Hp = 1.0f;
        // Set together with Hp so that the refill does not count as a change, which would bring
        // the damage texts back.
        bar->HpMemo = 1.0f;
    }
    // Lets FixedUpdate handle an empty bar again; left set, the next empty bar would be ignored.
    if (GameManager* hub = OptionPlay.get()) hub->_isStop = false;
}

void barre::finPartie(Vec2 screenPosition) {
    // The touch comes in pixels and the collider lives in the world, so without a main camera the
    // touch is dropped.
    Camera* cam = Camera::main();
    if (!cam) return;
    Collider* c = world().physics().OverlapPoint(cam->ScreenToWorldPoint(screenPosition));
    if (c && c->gameObject()->name == "Replay Survival") world().LoadScene(world().activeSceneName());
}

}  // namespace ka
