// SPDX-License-Identifier: MIT
#include "core/desktop_controls.h"

#include "core/game_manager.h"
#include "core/left_joystick.h"
#include "core/right_joystick.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace ka {

// Turns held keys or a controller stick into joystick input, once per fixed step. A direction is
// read per player as a unit vector or zero, then written into that side's joystick together with
// its touching flag. One driving flag per side remembers whether this code was the last to deflect
// the joystick, which decides whether a release is due.
Vec2 DesktopControls::Held(int player) const {
    const InputState& in = world().input();
    Vec2 keys;
    if (player == 0) {
        keys = {(in.GetKey(Key::D) ? 1.0f : 0.0f) - (in.GetKey(Key::A) ? 1.0f : 0.0f),
                (in.GetKey(Key::W) ? 1.0f : 0.0f) - (in.GetKey(Key::S) ? 1.0f : 0.0f)};
    } else {
        keys = {(in.GetKey(Key::Right) ? 1.0f : 0.0f) - (in.GetKey(Key::Left) ? 1.0f : 0.0f),
                (in.GetKey(Key::Up) ? 1.0f : 0.0f) - (in.GetKey(Key::Down) ? 1.0f : 0.0f)};
    }
    // Opposite keys cancel, so A with D falls through to the controller. A diagonal (1, 1) becomes
    // about (0.71, 0.71), no faster than a straight push.
    if (keys.sqrMagnitude() > 0) return keys.normalized();
    Vec2 stick = in.gamepadLeftStick(player);
    if (stick.magnitude() > deadZone) return stick.normalized();
    return {};
}

void DesktopControls::Drive(Joystick* stick, Vec2 held, bool& driving) {
    if (!stick) return;
    if (held.sqrMagnitude() > 0) {
        // Full deflection, as a finger past the quarter radius gives.
        stick->inputVector = {held.x * 0.25f, held.y * 0.25f, 0};
        stick->IsTouching = true;
        driving = true;
    } else if (driving) {
        // Released once, on the step after the hold ends; clearing it on every idle step would
        // wipe out a finger's input.
        stick->inputVector = {};
        stick->IsTouching = false;
        driving = false;
    }
}

void DesktopControls::FixedUpdate() {
    GameManager* hub = GameManager::instance.get();
    if (hub && hub->OnePlayer) {
        Vec2 held = Held(0);
        if (held.sqrMagnitude() == 0) held = Held(1);
        if (hub->LeftUser)
            Drive(leftJoystick, held, m_drivingLeft);
        else
            Drive(rightJoystick, held, m_drivingRight);
        return;
    }
    Drive(leftJoystick, Held(0), m_drivingLeft);
    Drive(rightJoystick, Held(1), m_drivingRight);
}

}  // namespace ka
