// SPDX-License-Identifier: MIT
#pragma once
// The match set-up: every load of the fight scene is one round. It hides the joystick
// nobody uses, picks and builds the arena, shows the score boards and life bars, holds
// the fighters still for a moment and preloads the end-of-round advert.
#include <string>
#include <vector>

#include "modes/round_end_view.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace ka {

class GameManager;
class Image;
class RigidBody;
class UIText;

// The round-end half (end message, rating pop-up, start time, joysticks to hide) is the
// round-end view it extends.
class GameBegin : public RoundEndView {
public:
    Ref<GameManager> SkinChoose;
    std::vector<Template> Map;  // one arena template per arena index
    Template SurvivalMap;       // the survival course
    int MapSelection = 21;
    int RandomMap = 0;  // the arena built; -1 the survival course
    int minMap = 0;
    int TotalMap = 32;
    GameObject* NuageSystem = nullptr;
    GameObject* Soleil = nullptr;
    std::vector<GameObject*> LimiteDeLaMap;
    RigidBody* rbjoueur1 = nullptr;
    RigidBody* rbjoueur2 = nullptr;
    float _delayTime = 1.0f;  // seconds the fighters hang still
    GameObject* BarreGauche = nullptr;
    GameObject* BarreDroite = nullptr;
    UIText* ScoreGauche = nullptr;
    UIText* ScoreDroite = nullptr;
    GameObject* _popupSetting = nullptr;
    GameObject* arena = nullptr;  // the arena built this round

    void Start() override;
    void FixedUpdate() override;
    /// The pause button: shows the settings pop-up and stops the game clock.
    void ClickPause();
    /// Applies a change of hand made during a single-player fight.
    void OnChangeJoystick();

    /// The arena index a random choice draws: never 21, and 22 only with health bars.
    static int DrawRandomArena(int minMap, bool healthBars);

private:
    void BuildArena();
};

}  // namespace ka
