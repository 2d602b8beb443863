// SPDX-License-Identifier: MIT
#pragma once
// The survival game-over panel: first a revival offer with a countdown ring, then the
// final panel with the score, the best score and the coins earned.
#include "platform/scene/behaviour.h"

namespace ka {

class Image;
class UIText;

class GameOverClick : public Behaviour {
public:
    UIText* textScore = nullptr;
    UIText* textHighScore = nullptr;
    GameObject* survivalView = nullptr;   // the revival offer
    GameObject* _gameoverView = nullptr;  // the final panel
    GameObject* _btNoThanks = nullptr;    // shown once the ring is below half
    Image* _eff = nullptr;                // radial ring, fill 1 down to 0
    float _speedEff = 0.2f;               // fill lost per second of game time
    int _score = 0, _bestScore = 0;
    GameObject* _leftJoystick = nullptr;
    GameObject* _rightJoystick = nullptr;
    bool _isJoystickLeft = false, _isJoystickRight = false;

    /// Opens the revival offer with the ring full; hides the joysticks.
    void Init(int score, int bestScore);
    void Update() override;
    /// Revival button: a rewarded video; when watched, every bar revives.
    void ClickRevival();
    /// Closes the offer and shows the final panel, crediting 5 coins a point.
    void CloseRevival();
    /// Replay: loads the active scene again.
    void OnGameOverClick();
    /// Home: back to the menu with its music.
    void OnHomeClick();

private:
    Routine InterstitialLater();
};

}  // namespace ka
