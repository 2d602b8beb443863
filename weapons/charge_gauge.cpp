// SPDX-License-Identifier: MIT
#include "weapons/charge_gauge.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/jambe.h"
#include "core/left_joystick.h"
#include "core/right_joystick.h"
#include "platform/physics/collision.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/time_state.h"
#include "platform/util/math.h"

namespace ka {

void Sword::StartOwn() {
    if (!rbSword) rbSword = rb;
    InvokeRepeating([this] { recupstate(); }, kRefillFirstDelay, kRefillPeriod);
    if (SwordCharge) Base = SwordCharge->startColor;
    if (Jambe1) Jambecode1 = Jambe1->GetComponent<Jambe>();
    if (Jambe2) Jambecode2 = Jambe2->GetComponent<Jambe>();
    ShowGauge();
}

void Hammer::StartOwn() {
    Sword::StartOwn();
    if (SwordCharge) SwordCharge->sortingOrder = foregroundOrder;
}

void Sword::ShowGauge() {
    // The gauge grows along the blade in the line's own frame.
    if (SwordCharge) SwordCharge->SetPosition(1, {0, Propulsion});
}

void Sword::recupstate() {
    if (Propulsion > fullGauge)
        Propulsion -= refillStep;
    else
        Propulsion = fullGauge;
    ShowGauge();
}

bool Sword::Stopped() const {
    const GameManager* hub = SkinChoose.get();
    return hub && hub->_isStop;
}

bool Sword::LegsHeldWhileRefilling() const { return zeroAtteintGaz && Propulsion > kSwordLegsFreeAt; }

void Sword::FixedUpdate() {
    // The legs walk the way the weapon was last pushed (read by them next step).
    if (Jambecode1) Jambecode1->WeaponMoove = Powerhit;
    if (Jambecode2) Jambecode2->WeaponMoove = Powerhit;
    ReadStep();
    GaugeColour();
    DashStep();
    FireStep();
}

void Sword::ReadStep() {
    if (RecupHit >= kDashLocksStick) {
        // The dash steers itself; the touching flag keeps its last value.
        m_raw = Powerhit / 2.0f;
        direction = m_raw;
    } else {
        ReadSideInput();
    }
    // A non-finite input (a broken controller value) is no input: it must never reach a body.
    if (!m_raw.isFinite()) m_raw = {};
    // Before normalising, so a half-pushed stick makes a shorter, slower dash.
    if (m_raw.sqrMagnitude() > 0.0f) Powerhit = m_raw * 2.0f;
    direction = m_raw.normalized();
    Gesture();  // no cooldown window: the gauge decides at the release
    timeFirsAtt += 1;
}

void Sword::GaugeColour() {
    if (Propulsion <= fullGauge && zeroAtteintGaz) {
        if (SwordCharge) SwordCharge->startColor = Base;
        zeroAtteintGaz = false;
    }
    // The legs stop following the stick while the spent gauge refills.
    if (LegsHeldWhileRefilling()) Powerhit = {};
}

void Sword::DashStep() {
    if (RecupHit <= 0) {
        IdleSteer();
        return;
    }
    RecupHit -= 1;
    if (Propulsion <= 0.0f) {
        Propulsion += kDrainPerStep;
        ShowGauge();
        // A frozen round stays frozen: the timeline runs on, the weapon is not driven.
        if (!Stopped()) DashPush();
        if (Gaz && Powerhit.sqrMagnitude() > 0.0f) {
            // The exhaust blows out behind the dash.
            Vec2 n = Powerhit.normalized();
            Gaz->transform().SetRotation(std::atan2(n.x, -n.y) * kRad2Deg);
        }
    } else {
        // The gauge is spent: the dash is over.
        Powerhit = {};
        Propulsion = 0.0f;
        DashEffects(false);
        zeroAtteintGaz = true;
    }
}

void Sword::DashPush() {
    // Once spent, the dash has no direction left: a zero move would pin the blade in the air.
    if (!rbSword || Powerhit.sqrMagnitude() == 0.0f) return;
    rbSword->MovePosition(rbSword->position() + Powerhit * speed2 * TimeState::kFixedDeltaTime);
}

void Sword::DashEffects(bool on) {
    if (Gaz) Gaz->SetActive(on);
}

void Sword::FireStep() {
    if (!directionChosen) return;
    ShowGauge();
    // A release with the gauge short of full is spent without effect, as is one while play
    // is frozen.
    if (Propulsion <= FireThreshold() && timeFirsAtt > 100 && !Stopped()) {
        if (m_dashSound)
            BeginPowerHit();  // the sound; the gauge stands in for the cooldown
        else
            directionChosen = false;
        RecupHit = kDashSteps;
        DashEffects(true);
        if (SwordCharge) SwordCharge->startColor = Color::Black();
    }
    if (RecupHit < kDashSteps - 1) direction = {};
    directionChosen = false;
}

void Hammer::IdleSteer() { Steer(rbSword, maniment); }

void Hammer::DashPush() {
    // The hammer spins towards the side of the dash, pushed across its own axis.
    if (!rbSword || Powerhit.x == 0.0f) return;
    const float push = speed2 * TimeState::kFixedDeltaTime * spinSide;
    rbSword->AddRelativeForce({0.0f, Powerhit.x < 0.0f ? push : -push});
}

void Hammer::DashEffects(bool on) {
    Sword::DashEffects(on);
    // The spinning head knocks the opponent's parts away.
    if (knockBack) knockBack->gameObject()->SetActive(on);
}

void EpeDoublePlayer::Start() {
    // No sound source, hub or opponent look-up: this blade reads its own stick only.
    if (!rb) rb = gameObject()->GetComponent<RigidBody>();
    rbSword = rb;
    if (active) StartRefill();
    ShowGauge();
}

void EpeDoublePlayer::StartRefill() {
    m_refillStarted = true;
    InvokeRepeating([this] { recupstate(); }, kRefillFirstDelay, kRefillPeriod);
    if (SwordCharge) Base = SwordCharge->startColor;
}

void EpeDoublePlayer::recupstate() {
    if (!active) return;  // the timer keeps its beat; an idle blade does not charge
    Sword::recupstate();
}

void EpeDoublePlayer::ReadSideInput() {
    // Two players only: the left stick is player 1's, the right one player 2's. The
    // touching flag is never read, so a zero input alone releases the gesture.
    const Joystick* stick =
        PlayerOneOrTwo ? static_cast<const Joystick*>(rightJoystick) : static_cast<const Joystick*>(leftJoystick);
    m_raw = stick ? Vec2{stick->inputVector.x, stick->inputVector.y} : Vec2{};
    direction = m_raw.normalized();
}

void EpeDoublePlayer::FixedUpdate() {
    if (!active) return;
    // Switched on after a start that found it off: without this its gauge would never fill.
    if (!m_refillStarted) StartRefill();
    ReadStep();
    GaugeColour();
    DashStep();
    // The blade follows the stick by a kinematic move (a stick at rest holds it where it
    // is), except in the dash's first steps; a clash leaves it to drift for a while.
    if (choctime < 1) {
        if (RecupHit < kDashLocksStick + 1 && rb)
            rb->MovePosition(rb->position() + direction * speed * TimeState::kFixedDeltaTime);
    } else {
        choctime -= 1;
    }
    FireStep();
}

void EpeDoublePlayer::Spark(Vec2 at) {
    if (!collision || collision->activeSelf()) return;
    collision->SetActive(false);
    collision->SetActive(true);
    collision->transform().SetPosition(at);
}

void EpeDoublePlayer::OnCollisionEnter(const Collision& c) {
    // Runs even while switched off: the blade still pushes what runs into it.
    GameObject* o = c.gameObject;
    if (!o) return;
    const bool arme = o->CompareTag("arme"), small = o->CompareTag("pointfaible"), member = o->CompareTag("membre"),
               head = o->CompareTag("tete");
    if (!arme && !small && !member && !head) return;
    const float v = c.relativeVelocity.magnitude();
    if (!std::isfinite(v)) return;  // a broken contact must not reach a body
    RigidBody* other = c.rigidbody;
    rbautre = other;
    const Vec2 at = transform().position();
    if (arme) {
        // Blades that meet lock each other for a while, the harder the longer.
        choctime = std::min(static_cast<int>(std::lround(v / 1.5f)), kMaxClashLock);
        for (const ContactPoint& cp : c.contacts) {
            if (v > 15.0f) Spark(cp.point);
            if (other) other->AddForce((cp.point - at).normalized() * (v + chocpower));
        }
        return;
    }
    float m = small ? v / 7.0f : member ? v / 15.0f + 5.5f : v / 10.0f + 6.5f;
    for (const ContactPoint& cp : c.contacts) {
        if (m > 5.0f)
            Spark(cp.point);
        else if (!small)
            m /= 2.0f;
        if (other) other->AddForce((cp.point - at) * m * chocpower);
    }
    if (head) choctime = std::min(choctime, kMaxClashLock);
}

}  // namespace ka
