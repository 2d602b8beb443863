#include "weapons/special_powers.h"

#include "platform/physics/joints.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace ka {

void InfinityGauntlet::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(rb, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) {
        Gesture();
        Tint(ImageCrystale, PendingPowerColour);
    }
    if (directionChosen) {
        BeginPowerHit();
        Tint(ImageCrystale, Color::White());
    }
}

void IronHand::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(rb, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) {
        Gesture();
        Tint(Indic, PendingPowerColour.withAlpha(0.9f));
    }
    if (directionChosen) {
        BeginPowerHit();
        Tint(Indic, Color(1, 1, 1, 0.5f));
    }
}

void Gauntlet::StartOwn() {
    if (BoomGrab) BoomGrab->SetEnabled(true);
}

void Gauntlet::FixedUpdate() {
    timeFirsAtt += 1;
    ReadInput();
    RememberAim(power, false);
    // Arms one step before the cooldown runs out; the release is never held back.
    if (Cooldown <= 1) Arm();
    Release();
    if (directionChosen) {
        BeginPowerHit();
        Tint(imageGant, Color::Black());
        Tint(autreImageGant, Color::Black());
    } else if (Cooldown > 0) {
        Cooldown -= 1;
        if (Cooldown == 1) {
            Tint(imageGant, Color::White());
            Tint(autreImageGant, Color::White());
        }
    }
}

void lightsab::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(rb, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) Gesture();
    if (directionChosen) BeginPowerHit();
}

void PortalGun::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    ReadInput();
    RememberAim(Power, false);
    // Pulled by the muzzle side, a full force with no step factor, so the gun swings round.
    if (rb) rb->AddForceAtPosition(direction * maniment, transform().position() + direction * 5.0f);
    if (Cooldown <= 0) Gesture();
    if (directionChosen) BeginPowerHit();
}

}  // namespace ka
