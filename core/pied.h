// SPDX-License-Identifier: MIT
#pragma once
// A foot: while it touches the ground it springs the body up and keeps the fighter's
// ground-contact window open.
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

    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;
    void FixedUpdate() override;
};

}  // namespace ka
