// SPDX-License-Identifier: MIT
#pragma once
// Small followers: a single-target camera and an object that trails a fighter's head.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

/// Eases its own object towards a target, gain 3 per second, every physics step.
class camerafollow : public Behaviour {
public:
    Ref<GameObject> Joueur;
    float delay = 0.0f;
    float xpos = 0.0f, ypos = 0.0f;
    void FixedUpdate() override;
};

/// Trails a fighter's head (or a configured target) every physics step.
class suiveur : public Behaviour {
public:
    Ref<GameObject> Joueur;
    bool Player1 = false;
    bool prefDev = false;  // keep the configured target
    float speed = 5.0f;
    float delay = 0.0f;
    float xpos = 0.0f, ypos = 0.0f;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace ka
