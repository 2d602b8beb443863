// SPDX-License-Identifier: MIT
#pragma once
// Keyboard and game-controller steering for players at a computer: a held direction
// deflects a joystick fully, as a finger would; letting go releases it. Player 1 has
// W A S D and the first controller, player 2 the arrow keys and the second. In
// single-player mode every key and the first controller drive the joystick the blue
// fighter follows.
#include "platform/scene/behaviour.h"
#include "platform/util/math.h"

namespace ka {

class Joystick;
class LeftJoystick;
class RightJoystick;

class DesktopControls : public Behaviour {
public:
    LeftJoystick* leftJoystick = nullptr;
    RightJoystick* rightJoystick = nullptr;
    float deadZone = 0.25f;  // stick deflection below which a controller counts as let go

    void FixedUpdate() override;
    /// The direction held for one player (0 blue keys/pad 0, 1 red keys/pad 1), or zero.
    Vec2 Held(int player) const;

private:
    void Drive(Joystick* stick, Vec2 held, bool& driving);
    bool m_drivingLeft = false;
    bool m_drivingRight = false;
};

}  // namespace ka
