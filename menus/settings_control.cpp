// SPDX-License-Identifier: MIT
#include "menus/settings_control.h"

#include "core/game_begin.h"
#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "platform/anim/animator.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "services/ad_policy.h"
#include "services/share.h"
#include "text/string_resource_manager.h"

namespace ka {

namespace {
// Keeps the stored music and joystick-side settings, the hub's copies of them and the pop-up's
// looks in step. Opening re-reads the keys and, in the fight, hides both joysticks until
// ClickContinue. If the closing animation exists, ClickContinue only starts it and Update calls
// Close once it stops playing; otherwise Close runs at once. Close and ClickHome both set the time
// scale back to 1.
void ShowOnly(const std::vector<GameObject*>& looks, std::size_t shown) {
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (looks[i]) looks[i]->SetActive(i == shown);
}
}  // namespace

void SettingsControl::ApplyMusic() {
    // A stored 1 gives a volume of 0.5 and a stored 0 gives silence.
    const float volume = 0.5f * static_cast<float>(keys::SoundOn.Get());
    if (GameManager* hub = GameManager::instance.get()) hub->Volume = volume;
    Ads().SetMusicVolume(volume);
}

void SettingsControl::ToggleMusic() {
    keys::SoundOn.Set(keys::SoundOn.Get() == 0 ? 1 : 0);
    ApplyMusic();
}

void SettingsControl::ShowMusicIcon() { ShowOnly(_spriteMussic, keys::SoundOn.Get() != 0 ? 1 : 0); }

void SettingsControl::ShowJoystick(bool right, Vec2 position) {
    ShowOnly(_spriteJoystick, right ? 1 : 0);
    if (_joystick) _joystick->anchoredPosition = position;
    if (_joystickText) _joystickText->text = Tr(right ? "settings_right" : "settings_left");
}

void SettingsControl::OnEnable() {
    // A flag left over from an interrupted closing would let Update hide the pop-up again right
    // after it opens.
    m_closing = false;
    ShowMusicIcon();
    // Only the hub's volume is refreshed here; the music volume is set in ApplyMusic.
    if (GameManager* hub = GameManager::instance.get()) hub->Volume = 0.5f * static_cast<float>(keys::SoundOn.Get());
    // A stored 1 means the right side, so LeftUser is the opposite of this test.
    const bool right = keys::JoystickLeft.Get() == 1;
    if (GameManager* hub = GameManager::instance.get()) hub->LeftUser = !right;
    ShowJoystick(right, right ? kKnobRight : kKnobLeft);
    const std::string& scene = world().activeSceneName();
    if (scene == "GamePlay" && _gameBegin) {
        if (_gameBegin->JoystickToErase) _gameBegin->JoystickToErase->SetActive(false);
        if (_gameBegin->JoystickDroiteToErase) _gameBegin->JoystickDroiteToErase->SetActive(false);
    }
    if (scene == "Menu1" && _btShare) _btShare->anchoredPosition = kShareInMenu;
}

void SettingsControl::ClickMusic() {
    ToggleMusic();
    ShowMusicIcon();
}

void SettingsControl::ClickJoystick() {
    GameManager* hub = GameManager::instance.get();
    // The assignment flips the hub's flag and yields its new value. With no hub the stored side is
    // turned over instead: a stored 1 makes nowLeft true, and 0 is written back.
    const bool nowLeft = hub ? (hub->LeftUser = !hub->LeftUser) : keys::JoystickLeft.Get() == 1;
    keys::JoystickLeft.Set(nowLeft ? 0 : 1);
    ShowJoystick(!nowLeft, nowLeft ? kKnobLeftAfterClick : kKnobRight);
}

void SettingsControl::ClickRate() { OpenStorePage(); }

void SettingsControl::ShareLink() { ShareGame(Tr("settings_share_chooser"), Tr("settings_share_text")); }

void SettingsControl::ClickHome() {
    // This way out does not pass through Close, so it restores the time scale itself.
    Time::SetTimeScale(1.0f);
    world().LoadScene(1);
    Ads().ChangeMusic(0);
}

void SettingsControl::ClickContinue() {
    if (_anim && _anim->HasState(_nameAnim)) {
        m_closing = true;
        _anim->Play(_nameAnim);
    } else {
        Close();
    }
    if (world().activeSceneName() != "GamePlay" || !_gameBegin) return;
    GameManager* hub = GameManager::instance.get();
    // With one player, OnChangeJoystick decides what is shown; with two players, or no hub, both
    // joysticks come back.
    if (hub && hub->OnePlayer) {
        _gameBegin->OnChangeJoystick();
    } else {
        if (_gameBegin->JoystickToErase) _gameBegin->JoystickToErase->SetActive(true);
        if (_gameBegin->JoystickDroiteToErase) _gameBegin->JoystickDroiteToErase->SetActive(true);
    }
}

void SettingsControl::Close() {
    m_closing = false;
    gameObject()->SetActive(false);
    Time::SetTimeScale(1.0f);
}

void SettingsControl::Update() {
    if (m_closing && _anim && !_anim->isPlaying()) Close();
}

}  // namespace ka
