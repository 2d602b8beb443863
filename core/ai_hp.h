// SPDX-License-Identifier: MIT
#pragma once
// The life of a simple survival enemy: it dies on a weapon or on touching the blue
// fighter (which costs blue's life bar a little), shows dead eyes, and vanishes a few
// timer ticks later. Enemies come back from a pool, a little faster each time.
#include "platform/scene/behaviour.h"

namespace ka {

class barre;
class PlayerDirection;
class RigidBody;

class Ai_HP : public Behaviour {
public:
    PlayerDirection* MouvementAi = nullptr;  // the enemy's controller
    bool HasTouch = false;                   // dead
    RigidBody* rb = nullptr;                 // own body, taken at start
    float angleRot = 0.0f;                   // degrees between the travel direction and the picture's facing
    int time = 0;                            // timer ticks left after death
    GameObject* yeuxNormal = nullptr;
    GameObject* yeuxMort = nullptr;
    barre* JoueurVIe = nullptr;  // the blue fighter's life bar

    /// Life lost by the blue bar when an enemy runs into the blue fighter.
    static constexpr float kTouchDamage = 0.15f;
    /// Layer of the blue fighter's bodies.
    static constexpr int kBlueLayer = 8;
    /// Reuse speeds the enemy up by this much per activation while below the cap.
    static constexpr float kSpeedStep = 0.5f;
    static constexpr float kSpeedCap = 7.5f;
    /// Seconds to the first facing update and between updates (also the death countdown).
    static constexpr float kFacingDelay = 0.7f;
    static constexpr float kFacingPeriod = 0.4f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void FixedUpdate() override;

    /// Timer tick: a dead enemy counts down; a live one turns to face its direction of travel.
    void fixeJoueur();

private:
    void Die();
};

}  // namespace ka
