// SPDX-License-Identifier: MIT
#pragma once
// The sword and the hammer: a gauge instead of a cooldown, and a dash that spends it.
// A repeating timer fills the gauge; a release with the gauge full starts a dash that
// drains it, and while the dash runs its direction replaces the stick. The fighter's
// legs walk the way the weapon is pushed.
#include "weapons/weapon_step.h"

namespace ka {

class Jambe;
class LineRenderer;

class Sword : public WeaponStep {
public:
    // Gauge timeline, fixed by the weapon's design (not tuning).
    static constexpr float kRefillFirstDelay = 0.7f;  // seconds of game time after start
    static constexpr float kRefillPeriod = 0.4f;      // seconds of game time
    static constexpr float kDrainPerStep = 0.07f;     // gauge units a dash spends per step
    static constexpr int kDashSteps = 100;            // RecupHit a dash starts with
    static constexpr int kDashLocksStick = 30;        // from this RecupHit up the dash steers
    static constexpr float kSwordFull = -3.2f;
    static constexpr float kHammerFull = -3.4f;
    static constexpr float kSwordLegsFreeAt = -3.1f;  // past this the refilling sword walks again

    Vec2 Powerhit;                        // twice the raw input of the last step with input
    float Propulsion = 0.0f;              // the gauge: 0 is empty; it starts empty and charges
    float fullGauge = kSwordFull;         // at or below this the gauge is full
    float refillStep = 0.35f;             // gauge units each refill call adds
    int RecupHit = 0;                     // physics steps left in the current dash
    bool zeroAtteintGaz = false;          // spent by a dash and not full again yet
    LineRenderer* SwordCharge = nullptr;  // the gauge line; point 1 shows the charge
    Color Base;                           // the gauge's start colour, taken at start
    GameObject* Gaz = nullptr;            // the dash exhaust, active while a dash runs
    RigidBody* rbSword = nullptr;         // the body that dashes
    float speed2 = 0.0f;                  // dash strength: sword, units/s per unit of Powerhit;
                                          // hammer, spin force before the step factor
    GameObject* Jambe1 = nullptr;         // the fighter's legs, wired in the scene
    GameObject* Jambe2 = nullptr;
    Jambe* Jambecode1 = nullptr;  // their Jambe behaviours, looked up at start
    Jambe* Jambecode2 = nullptr;

    Sword() {
        m_steeredBodyFromScene = true;
        PowerCooldown = 0;  // the gauge is the cooldown
    }
    void FixedUpdate() override;

    /// The gauge refill, run by the repeating timer started at start: one step towards
    /// the full value (overshooting by less than a step), snapped to it on the next call.
    virtual void recupstate();
    /// True while a dash is moving the weapon (started and the gauge not yet spent).
    bool Dashing() const { return RecupHit > 0 && !zeroAtteintGaz; }

protected:
    void StartOwn() override;
    /// Point 1 of the gauge line at (0, Propulsion) in the line's own frame.
    void ShowGauge();
    /// Whether the gauge still holds the legs while it refills after a dash.
    virtual bool LegsHeldWhileRefilling() const;
    /// The motion of one dash step, after the gauge has been drained for it.
    virtual void DashPush();
    /// The motion of a step with no dash running.
    virtual void IdleSteer() {}
    /// Switches the dash's own effects (the exhaust) on or off.
    virtual void DashEffects(bool on);
    /// Play is frozen after a round or game is decided.
    bool Stopped() const;
    /// The side's input for a step with no dash steering: the shared input rule.
    virtual void ReadSideInput() { ReadInput(); }
    /// At or below this gauge a release fires a dash.
    virtual float FireThreshold() const { return fullGauge; }

    void ReadStep();
    void GaugeColour();
    void DashStep();
    void FireStep();

    bool m_dashSound = true;  // the dash starts with the power-hit sound
};

class Hammer : public Sword {
public:
    int foregroundOrder = 20;  // sorting order that draws the gauge over every weapon look
    // +1 when the head's own y axis is the fighter's up on its facing side; the red copy is
    // drawn mirrored, so its spin force is turned the other way to still spin forwards.
    float spinSide = 1.0f;

    Hammer() { fullGauge = kHammerFull; }

protected:
    void StartOwn() override;
    bool LegsHeldWhileRefilling() const override { return zeroAtteintGaz; }
    void DashPush() override;
    void IdleSteer() override;
    void DashEffects(bool on) override;
};

// The stand-alone two-player sword: a blade of its own, not held by a fighter, that
// player 1 steers with the left stick and player 2 with the right one. It moves
// kinematically, dashes on the same gauge as the held sword, resolves its own hits (it
// pushes, it never hurts) and does nothing at all while switched off.
class EpeDoublePlayer : public Sword {
public:
    static constexpr float kEpeFull = -3.4f;
    static constexpr float kEpeFiresAt = -3.1f;  // a release fires a little before full
    static constexpr float kEpeRefill = 0.3f;
    static constexpr int kMaxClashLock = 70;  // steps

    bool active = false;              // the on/off switch
    float chocpower = 0.0f;           // hit strength
    int choctime = 0;                 // steps the blade is held still after a clash
    GameObject* collision = nullptr;  // the spark effect
    Ref<RigidBody> rbautre;           // the last body it struck

    EpeDoublePlayer() {
        fullGauge = kEpeFull;
        refillStep = kEpeRefill;
        m_dashSound = false;
    }
    void Start() override;
    void FixedUpdate() override;
    void recupstate() override;
    void OnCollisionEnter(const Collision& c) override;

    /// Whether the refill timer runs (it is started by the first active start).
    bool Charging() const { return m_refillStarted; }

protected:
    void ReadSideInput() override;
    float FireThreshold() const override { return kEpeFiresAt; }
    bool LegsHeldWhileRefilling() const override { return false; }

private:
    void StartRefill();
    void Spark(Vec2 at);
    bool m_refillStarted = false;
};

}  // namespace ka
