// SPDX-License-Identifier: MIT
#pragma once
// A foot: when it lands it springs the body up (gently when its fighter stands still),
// and while it touches the ground it keeps the fighter's ground-contact window open.
#include "platform/scene/behaviour.h"
#include "platform/util/math.h"

namespace ka {

class PlayerDirection;
class RigidBody;

class Pied : public Behaviour {
public:
    RigidBody* rg = nullptr;  // the body pushed up
    Vec2 jump;                // push velocity, units per second
    bool haut = false;
    float puissanceJump = 0.0f;
    PlayerDirection* DirectionJoueur = nullptr;
    int TimeControll = 0;  // steps since the last ground contact began
    /// Units per second: the ground's push for a landing while `DirectionJoueur` wants no
    /// direction (the fighter stands still); below 0 such a landing springs like any other.
    float standingJump = -1.0f;
    /// Physics steps without steering after which the fighter counts as standing still.
    int restAfter = 200;

    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;
    void OnDisable() override { m_groundContacts = 0; }
    void FixedUpdate() override;
    /// Whether the foot rests on the ground or a spring now.
    bool grounded() const { return m_groundContacts > 0; }
    /// Whether the fighter has stood unsteered for `restAfter` steps with this foot down.
    bool resting() const { return standingJump >= 0.0f && grounded() && m_idleSteps >= restAfter; }

private:
    bool Steered() const;
    void SpringFromGround();
    int m_groundContacts = 0;  // ground and spring colliders touching the foot now
    int m_idleSteps = 0;       // physics steps since the fighter last wanted a direction
    bool m_resting = false;    // this landing found the fighter standing still
};

}  // namespace ka
