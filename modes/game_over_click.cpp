// SPDX-License-Identifier: MIT
#include "modes/game_over_click.h"

#include <string>

#include "core/analytics.h"
#include "core/game_manager.h"
#include "modes/barre.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "services/ad_policy.h"

namespace ka {

// Runs the end of a survival run in two stages, an offer to revive that drains with game time and
// then the final panel. Init stores both scores and whether each joystick was active before hiding
// it, so that ClickRevival can bring back just what was there. Update drains the ring and, once it
// is nearly empty, calls CloseRevival and starts the delayed interstitial. The active state of
// survivalView is the shared sign that the offer still stands.
void GameOverClick::Init(int score, int bestScore) {
    _score = score;
    _bestScore = bestScore;
    if (survivalView) survivalView->SetActive(true);
    if (_eff) _eff->fillAmount = 1.0f;
    if (_btNoThanks) _btNoThanks->SetActive(false);
    _isJoystickLeft = _leftJoystick && _leftJoystick->activeSelf();
    _isJoystickRight = _rightJoystick && _rightJoystick->activeSelf();
    if (_leftJoystick) _leftJoystick->SetActive(false);
    if (_rightJoystick) _rightJoystick->SetActive(false);
}

void GameOverClick::Update() {
    if (!survivalView || !survivalView->activeSelf() || !_eff || _eff->fillAmount <= 0.0f) return;
    // At the default speed of 0.2 a full ring drops below half after 2.5 seconds and reaches the
    // closing threshold after about 4.95.
    _eff->fillAmount -= _speedEff * world().time().deltaTime;
    if (_eff->fillAmount < 0.5f && _btNoThanks) _btNoThanks->SetActive(true);
    if (_eff->fillAmount < 0.01f) {
        // Hiding survivalView here makes the next Update return early, so the interstitial is
        // started once per offer.
        CloseRevival();
        StartRoutine(InterstitialLater());
    }
}

Routine GameOverClick::InterstitialLater() {
    co_await WaitSeconds{0.5f};
    Ads().ShowInterstitial("end_game");
}

void GameOverClick::ClickRevival() {
    // The callback may run after this panel is gone, so it holds a Ref and tests it before
    // touching any field.
    Ref<GameOverClick> self = this;
    Ads().ShowRewarded("survival", [self](bool watched) {
        GameOverClick* panel = self.get();
        if (!watched || !panel) return;
        // A video that ends after the countdown closed the offer revives nothing: the run
        // is over and its coins are paid.
        if (panel->survivalView && !panel->survivalView->activeSelf()) return;
        for (barre* bar : panel->world().FindObjectsOfType<barre>(true)) bar->RewardDisplay = true;
        if (panel->_leftJoystick) panel->_leftJoystick->SetActive(panel->_isJoystickLeft);
        if (panel->_rightJoystick) panel->_rightJoystick->SetActive(panel->_isJoystickRight);
        Tracking().logEventFb("ads_reward", "survival", "success");
    });
}

void GameOverClick::CloseRevival() {
    if (survivalView) survivalView->SetActive(false);
    if (_gameoverView) _gameoverView->SetActive(true);
    if (textScore) textScore->text = "Score: " + std::to_string(_score);
    if (textHighScore) textHighScore->text = "Best Score: " + std::to_string(_bestScore);
    if (GameManager* hub = GameManager::instance.get()) hub->ShowCoin(1);
}

void GameOverClick::OnGameOverClick() { world().LoadScene(world().activeSceneName()); }

void GameOverClick::OnHomeClick() {
    world().LoadScene("Menu1");
    Ads().ChangeMusic(0);
}

}  // namespace ka
