// SPDX-License-Identifier: MIT
#include "weapons/lancier.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/time_state.h"

namespace ka {

// Pushes the spear's two arms in opposite directions along the stick and, once directionChosen is
// set, launches the separate Montagne object from the weapon's pose along the aim.
void Lancier::StartOwn() {
    Tint(symboleUlt, SideColour());
    if (AutreBras)
        if (auto* hinge = AutreBras->gameObject()->GetComponent<HingeJoint>()) hinge->SetUseLimits(false);
}

void Lancier::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    // Steering uses last step's input.
    constexpr float dt = TimeState::kFixedDeltaTime;
    if (Bras) Bras->AddForce(direction * maniment * dt);
    if (AutreBras) AutreBras->AddForce(-direction * ReculLance * dt);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) {
        Gesture();
        Tint(symboleUlt, SideColour());
    }
    if (directionChosen) {
        BeginPowerHit();
        // Runs after the ready tint above, so black wins in the step that fires.
        Tint(symboleUlt, Color::Black());
        if (Montagne) {
            Montagne->transform().SetPosition(transform().position());
            Montagne->transform().SetRotation(transform().rotation());
            Montagne->SetActive(true);
            if (auto* body = Montagne->GetComponent<RigidBody>()) {
                // The same object is reused for every throw, so old velocity is cleared and the
                // impulse alone sets the launch: Power (0.6, 0.8) at strength 25 gives (15, 20).
                body->SetVelocity({0, 0});
                body->AddForce(Power * throwStrength, ForceMode::Impulse);
            }
        }
    }
}

}  // namespace ka
