// SPDX-License-Identifier: MIT
#pragma once
// A life bar. In a duel with health bars each fighter has one, and an empty bar decides
// the round; in survival the blue fighter's bar also carries the running score, and an
// empty bar opens the game-over panel. The hit logic lowers `Hp` and raises `_scoreValue`.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/util/math.h"

namespace ka {

class GameManager;
class Graphic;
class RoundEndView;
class UIText;

class barre : public Behaviour {
public:
    float Hp = 1.0f;      // 1 full, 0 empty
    float HpMemo = 1.0f;  // Hp seen in the previous step
    float HeightBarre = 1.0f;
    UIText* score = nullptr;          // survival bar only
    UIText* highScore = nullptr;      // survival bar only
    float _scoreValue = 0.0f;         // survival score
    bool SurvivalModeOff = true;      // true: a duel health bar
    barre* AutreJoueurVie = nullptr;  // the bar whose score the game-over panel shows
    bool playerOne = false;           // duel: blue wins when this bar empties (red's bar)
    int TimeDisappeair = 100;         // physics steps left before the damage texts hide
    Graphic* TexteVert = nullptr;     // damage texts
    Graphic* TexteRouge = nullptr;
    Ref<GameManager> OptionPlay;
    bool RewardDisplay = false;  // set by a revival; handled at the next step
    RoundEndView* _gameBegin = nullptr;

    void Start() override;
    void FixedUpdate() override;
    /// A touch that began at `screenPosition` (pixels) on the emptied bar's screen:
    /// "Replay Survival" under it reloads the scene.
    void finPartie(Vec2 screenPosition);

private:
    void EmptyDuel(GameManager& hub);
    void EmptySurvival(GameManager& hub);
    void Revive();
    Routine PostRound();
};

/// Every active object tagged "efface" (projectiles and effects) is switched off.
void ClearEffaceObjects(World& world);

}  // namespace ka
