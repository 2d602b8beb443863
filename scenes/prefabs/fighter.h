// SPDX-License-Identifier: MIT
#pragma once
// The fighter ragdoll: eleven body parts on hinges, a light steering body, the
// controller, the shield and the ability bar.
#include <string>

#include "platform/util/math.h"

namespace ka {

class World;
class GameObject;
class PlayerDirection;
class LeftJoystick;
class RightJoystick;

struct FighterParts {
    GameObject* root = nullptr;
    GameObject* head = nullptr;
    GameObject* body = nullptr;   // upper torso, pushed by the feet
    GameObject* body2 = nullptr;  // lower torso, takes the power jump and the shield's hold
    GameObject* weaponArm = nullptr;
    GameObject* weaponHand = nullptr;  // the weapons hang from it
    GameObject* otherArm = nullptr;
    GameObject* otherHand = nullptr;
    GameObject* legs[2] = {};
    GameObject* feet[2] = {};
    GameObject* steering = nullptr;  // carries the controller
    GameObject* shield = nullptr;
    PlayerDirection* controller = nullptr;
};

/// Builds blue (`red` false, "Player", layer 8) or red ("Player 2", layer 11) standing
/// with its feet at `feet`.
FighterParts BuildFighter(World& world, bool red, Vec2 feet, LeftJoystick* left, RightJoystick* right);

}  // namespace ka
