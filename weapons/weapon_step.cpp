// SPDX-License-Identifier: MIT
#include "weapons/weapon_step.h"

#include "core/game_manager.h"
#include "core/left_joystick.h"
#include "core/player_direction.h"
#include "core/right_joystick.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/time/time_state.h"

namespace ka {

// Turns joystick or computer input into a steering force and a push-then-release gesture for a
// weapon's power hit. SteerReadAndArm runs one step: input becomes `direction`, a non-zero one is
// kept in `Power`, and letting go after a push sets `directionChosen`. BeginPowerHit clears that
// flag and restarts the cooldown that keeps the gesture shut. Start has to come first, since it
// looks up the body, sound source and controller used later.
void Tint(SpriteRenderer* indicator, Color c) {
    if (indicator) indicator->color = c;
}

Color WeaponStep::SideColour() const { return isBlue ? Color(0, 1, 1) : Color(1, 1, 0); }

void WeaponStep::Start() {
    if (!source)
        if (GameObject* fx = world().Find("SoundEffect")) source = fx->GetComponent<AudioSource>();
    Manager = world().Find("GameManager");
    if (Manager) {
        gManag = Manager->GetComponent<GameManager>();
        SkinChoose = gManag.get();
    }
    // With the flag set, a wired body is kept and the weapon's own is just a fallback; otherwise
    // its own replaces whatever `rb` held.
    if (!m_steeredBodyFromScene || !rb) rb = gameObject()->GetComponent<RigidBody>();
    if (PlayerOneOrTwo)
        if (GameObject* d = world().Find("Direction2")) DirPlayer = d->GetComponent<PlayerDirection>();
    if (knockBack && knockBackForce > 0.0f) {
        knockBack->forceMagnitude = knockBackForce;
        if (auto* zone = knockBack->gameObject()->GetComponent<CircleCollider>()) zone->SetRadius(knockBackRadius);
    }
    StartOwn();
}

void WeaponStep::ReadInput() {
    const Joystick* stick = nullptr;
    if (PlayerOneOrTwo) {
        if (DirPlayer && DirPlayer->AI) {
            // The computer's choice is read softly; the touching flag keeps its last value.
            m_raw = DirPlayer->direction / 4.0f;
            direction = m_raw.normalized();
            return;
        }
        stick = rightJoystick;
    } else {
        GameManager* hub = SkinChoose.get();
        // The left stick is the default, also when no manager was found; the right one needs a
        // one-player game with `LeftUser` off.
        stick = hub && hub->OnePlayer && !hub->LeftUser ? static_cast<const Joystick*>(rightJoystick)
                                                        : static_cast<const Joystick*>(leftJoystick);
    }
    if (stick) {
        m_raw = {stick->inputVector.x, stick->inputVector.y};
        JoystickOnZero = stick->IsTouching;
    } else {
        m_raw = {};
    }
    direction = m_raw.normalized();
}

bool WeaponStep::RememberAim(Vec2& aim, bool yoyoStyle) {
    // Zero input counts as success even during a long cooldown, so a release can still be noticed,
    // and the old aim survives it.
    if (direction.sqrMagnitude() == 0.0f) return true;
    if (yoyoStyle && Cooldown >= 150) return false;
    aim = direction;
    return true;
}

void WeaponStep::Arm() {
    if (direction.magnitude() > 0.2f && timeFirsAtt > 100) PowerhitReady = true;
}

void WeaponStep::Release() {
    if (direction.sqrMagnitude() == 0.0f && PowerhitReady && !JoystickOnZero) {
        // Disarmed before the hook runs, so one push yields one release however long the stick
        // then rests.
        PowerhitReady = false;
        directionChosen = true;
        if (onRelease) onRelease(*this);
    }
}

void WeaponStep::Steer(RigidBody* body, float strength) {
    if (body) body->AddForce(direction * strength * TimeState::kFixedDeltaTime);
}

bool WeaponStep::SteerReadAndArm() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(rb, maniment);
    ReadInput();
    RememberAim(Power, false);
    // The counter drops before this test: a cooldown of 150 blocks 149 calls and the 150th,
    // reaching 0, reopens the gesture.
    if (Cooldown > 0) return false;
    Gesture();
    return true;
}

void WeaponStep::BeginPowerHit() {
    if (source && PowerAbility) source->PlayOneShot(PowerAbility);
    directionChosen = false;
    Cooldown = PowerCooldown;
}

}  // namespace ka
