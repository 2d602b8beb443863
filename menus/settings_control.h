// SPDX-License-Identifier: MIT
#pragma once
// The settings pop-up of the menu and of the fight: music on or off, the single player's
// joystick side, rating, sharing, the way home and back to play. It re-reads the stored
// settings every time it opens.
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/util/math.h"

namespace ka {

class Animator;
class GameBegin;
class RectTransform;
class UIText;

class SettingsControl : public Behaviour {
public:
    /// The music icon slot and its two looks (0 music off, 1 on), children of the slot.
    GameObject* _iconMussic = nullptr;
    std::vector<GameObject*> _spriteMussic;
    /// The joystick-side knob (moved between its two positions) and its looks (0 left,
    /// 1 right), children of the knob.
    RectTransform* _joystick = nullptr;
    std::vector<GameObject*> _spriteJoystick;
    UIText* _joystickText = nullptr;
    Animator* _anim = nullptr;  // closing animation (runs on real time)
    std::string _nameAnim = "close";
    GameBegin* _gameBegin = nullptr;  // the fight's match set-up; null in the menu
    RectTransform* _btShare = nullptr;

    // Anchored positions of the knob and of the menu's share button (canvas units).
    static constexpr Vec2 kKnobRight{55.2f, 3.6f};
    static constexpr Vec2 kKnobLeft{-50.0f, 3.6f};
    static constexpr Vec2 kKnobLeftAfterClick{-46.0f, 3.6f};
    static constexpr Vec2 kShareInMenu{0.0f, -129.2f};

    /// Refreshes the icons from the store; in the fight also hides both joysticks.
    void OnEnable() override;
    void Update() override;

    void ClickMusic();
    void ClickJoystick();
    void ClickRate();
    void ShareLink();
    void ClickHome();
    /// Starts the closing animation and, in the fight, brings back the joysticks in use.
    void ClickContinue();
    /// Hides the pop-up and lets the game clock run again.
    void Close();

    /// Turns the stored music setting over and applies it to the hub's effect volume and
    /// the music (the M key does the same).
    static void ToggleMusic();
    /// Applies the stored music setting to the hub's effect volume and the music.
    static void ApplyMusic();

private:
    void ShowMusicIcon();
    void ShowJoystick(bool right, Vec2 position);
    bool m_closing = false;
};

}  // namespace ka
