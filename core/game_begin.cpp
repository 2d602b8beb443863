// SPDX-License-Identifier: MIT
#include "core/game_begin.h"

#include "core/game_manager.h"
#include "core/skinad.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/ui.h"
#include "platform/time/time.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "services/ad_policy.h"

namespace ka {

// Prepares one round and then lets it go. Start reads the hub's mode flags, resets its round
// state, hides unused joysticks, freezes the fighters and settles the arena index before the arena
// is built from it. Fixed steps then count down the delay and release the bodies. The hub
// reference found in Start is shared by the later methods, which do nothing to the round without
// it.
int GameBegin::DrawRandomArena(int minMap, bool healthBars) {
    // The top is exclusive: with health bars 0..29, without 0..30; the draw repeats.
    for (;;) {
        int draw = Random::Range(minMap, healthBars ? 30 : 31);
        // 21 is the selection value that asks for a random arena, so it cannot itself be a result.
        if (draw != 21 && (healthBars || draw != 22)) return draw;
    }
}

void GameBegin::Start() {
    if (GameObject* hubObj = world().Find("GameManager")) SkinChoose = hubObj->GetComponent<GameManager>();
    GameManager* hub = SkinChoose.get();
    if (!hub) {
        Log::Error("match set-up: no game manager in the scene");
        return;
    }
    if (hub->_coinEndGame) hub->_coinEndGame->SetActive(false);
    hub->_inChampion = false;
    // Clears the previous round's ending; while it is set, FixedUpdate would not release the
    // fighters and the lethal zones would not decide anything.
    hub->_isStop = false;

    if (hub->OnePlayer) {
        // The joystick on the side of the player's hand stays, and the opposite one is hidden.
        if (hub->LeftUser && JoystickDroiteToErase) JoystickDroiteToErase->SetActive(false);
        if (!hub->LeftUser && JoystickToErase) JoystickToErase->SetActive(false);
    }
    if (hub->Survival) {
        TotalMap = 0;
        minMap = -1;
        if (GameObject* red = world().Find("Player 2")) red->SetActive(false);
    }
    // They hang in place until FixedUpdate has run `_delayTime` down.
    for (RigidBody* b : {rbjoueur1, rbjoueur2})
        if (b) b->SetConstraints(RigidbodyConstraints::FreezeAll);

    if (!hub->Survival) MapSelection = hub->map;
    if (MapSelection != 21)
        RandomMap = hub->Survival ? -1 : MapSelection;
    else
        RandomMap = DrawRandomArena(minMap, hub->HealthBar);

    if (RandomMap == -1) {
        for (GameObject* piece : LimiteDeLaMap) piece->SetActive(false);
    } else {
        if (hub->HealthBar) {
            if (BarreDroite) BarreDroite->SetActive(true);
            if (BarreGauche) BarreGauche->SetActive(true);
        }
        if (ScoreGauche) {
            ScoreGauche->gameObject()->SetActive(true);
            ScoreGauche->text = std::to_string(hub->GaucheVictory);
        }
        if (ScoreDroite) {
            ScoreDroite->gameObject()->SetActive(true);
            ScoreDroite->text = std::to_string(hub->DroiteVictory);
        }
    }
    // The menu scene overrides whatever was chosen or drawn, so this has to come before
    // BuildArena.
    if (world().activeSceneName() == "Menu1") RandomMap = 22;
    BuildArena();

    // endgame::Decide subtracts this from the ending time to report how long the round lasted.
    _timeOpen = NowText();
    Ads().PreloadInterstitial("end_game");
}

// Instantiates the template for `RandomMap`, points the sky and boundary members at the new
// arena's own pieces, then applies that arena's adjustments. The survival course returns early and
// gets none of them.
void GameBegin::BuildArena() {
    if (RandomMap == -1) {
        if (SurvivalMap) arena = world().Instantiate(SurvivalMap);
        return;
    }
    // An index outside the list or an empty slot is logged and leaves the round without a new
    // arena.
    if (RandomMap < 0 || RandomMap >= static_cast<int>(Map.size()) || !Map[RandomMap]) {
        Log::Error("match set-up: no arena template for index " + std::to_string(RandomMap));
        return;
    }
    arena = world().Instantiate(Map[RandomMap]);
    // Each arena carries its own boundary pieces, clouds and sun.
    if (arena) {
        // A piece the arena lacks leaves the configured object in place, so the sky settings below
        // still have something to act on.
        if (GameObject* c = arena->FindChild("Clouds")) NuageSystem = c;
        if (GameObject* s = arena->FindChild("Sun")) Soleil = s;
        LimiteDeLaMap.clear();
        for (int i = 0;; ++i) {
            GameObject* piece = arena->FindChild("Limit " + std::to_string(i));
            // Numbering must start at 0 without gaps: with "Limit 0", "Limit 1" and "Limit 3",
            // only the first two are collected.
            if (!piece) break;
            LimiteDeLaMap.push_back(piece);
        }
    }
    auto showSky = [this](bool moveSun) {
        if (NuageSystem) NuageSystem->SetActive(true);
        if (Soleil) {
            Soleil->SetActive(true);
            // Shifts the sun by up to 5 units on each axis, so the same arena looks a little
            // different between rounds.
            if (moveSun)
                Soleil->transform().SetPosition(Soleil->transform().position() +
                                                Vec2{Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f)});
        }
    };
    switch (RandomMap) {
        case 2:
            showSky(false);
            break;
        case 3:
        case 5:
        case 6:
        case 7:
        case 8:
        case 10:
        case 23:
            showSky(true);
            break;
        case 14:
            // The third piece, "Limit 2" in a freshly built arena, moves 5 units along its own
            // vertical axis; the size test covers arenas with fewer pieces.
            if (LimiteDeLaMap.size() > 2) LimiteDeLaMap[2]->transform().Translate({0, 5}, Space::Self);
            break;
        case 27:
            if (NuageSystem) NuageSystem->SetActive(true);
            break;
        case 28:
        case 29:
            for (GameObject* piece : LimiteDeLaMap) piece->SetActive(false);
            break;
        default:
            break;
    }
}

void GameBegin::FixedUpdate() {
    if (_delayTime > 0.0f) _delayTime -= Time::fixedDeltaTime();
    GameManager* hub = SkinChoose.get();
    // Testing the first fighter's constraints makes the release happen once per freeze. A later
    // freeze during play is undone on the next step unless `_delayTime` has been raised again.
    if (_delayTime <= 0.0f && hub && !hub->_isStop && rbjoueur1 && rbjoueur1->constraints() != 0) {
        rbjoueur1->SetConstraints(RigidbodyConstraints::None);
        if (rbjoueur2) rbjoueur2->SetConstraints(RigidbodyConstraints::None);
        // A revived survivor gets his whole body back, and so do the enemies the empty
        // bar froze; a ragdoll moving on its torso alone would drag its limbs stiff.
        if (hub->Survival)
            for (skinad* part : world().FindObjectsOfType<skinad>(true))
                if (auto* rb = part->gameObject()->GetComponent<RigidBody>())
                    rb->SetConstraints(RigidbodyConstraints::None);
    }
}

void GameBegin::ClickPause() {
    if (_popupSetting) _popupSetting->SetActive(true);
    Time::SetTimeScale(0.0f);
}

void GameBegin::OnChangeJoystick() {
    GameManager* hub = SkinChoose.get();
    if (!hub || !hub->OnePlayer) return;
    // Both sides are set explicitly, so a joystick hidden by Start or by an earlier change comes
    // back when the hand changes.
    if (JoystickToErase) JoystickToErase->SetActive(hub->LeftUser);
    if (JoystickDroiteToErase) JoystickDroiteToErase->SetActive(!hub->LeftUser);
}

}  // namespace ka
