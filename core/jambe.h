// SPDX-License-Identifier: MIT
#pragma once
// A leg: swings in opposition to the other leg while the fighter walks, and sets the
// foot's hinge limits so the feet point the way of travel.
#include "platform/scene/behaviour.h"
#include "platform/util/math.h"

namespace ka {

class HingeJoint;
class Pied;
class PlayerDirection;
class RigidBody;

class Jambe : public Behaviour {
public:
    RigidBody* rb = nullptr;
    float revSpeed = 450.0f;  // swing speed, degrees per second
    float direction = 1.0f;
    int state = 1;
    int time = 0;
    float anglejambe = 0.0f;  // the leg hinge's angle this step
    GameObject* jambe2 = nullptr;
    Jambe* autrejambe = nullptr;
    GameObject* pied = nullptr;  // the foot, carrying the foot hinge
    GameObject* DirectionBras = nullptr;
    PlayerDirection* BrasMove = nullptr;
    Vec2 WeaponMoove;  // written by some weapons

    void Start() override;
    void FixedUpdate() override;
    float HingeAngle() const;

private:
    HingeJoint* m_hinge = nullptr;
    HingeJoint* m_footHinge = nullptr;
    Pied* m_foot = nullptr;
    RigidBody* m_footBody = nullptr;
    bool m_kneeLocked = false;  // the knee holds the angle it came to rest at
    float m_kneeAngle = 0.0f;
};

}  // namespace ka
