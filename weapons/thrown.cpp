#include "weapons/thrown.h"

#include <cmath>

#include "platform/physics/joints.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace ka {

void Shuriken::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(rb, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown == 0) {
        if (FireCooldownIndic)
            FireCooldownIndic->SetActive(true);
        else if (symboleUlt)
            symboleUlt->SetEnabled(true);
    }
    if (Cooldown <= 0) Gesture();
    if (directionChosen) {
        BeginPowerHit();
        if (FireCooldownIndic)
            FireCooldownIndic->SetActive(false);
        else if (symboleUlt)
            symboleUlt->SetEnabled(false);
    }
}

void Knife::StartOwn() {
    if (!ImageIsReady) ImageIsReady = gameObject()->GetComponent<SpriteRenderer>();
}

void Knife::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    ReadInput();
    if (RememberAim(YoyoPower, true) && Cooldown <= 0) {
        Gesture();
        Tint(ImageIsReady, SideColour());
    }
    if (directionChosen) {
        BeginPowerHit();
        Tint(ImageIsReady, Color::White());
    }
}

void Baguette::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(rb, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) Gesture();
    if (Baguet) Baguet->startColor = PendingPowerColour;
    if (directionChosen) BeginPowerHit();
}

void Boomerang::StartOwn() {
    if (BoomGrab) BoomGrab->SetEnabled(true);
}

void Boomerang::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    if (bras && rb) {
        Vec2 toHand = bras->transform().position() - transform().position();
        Distance = toHand.magnitude();
        // A spring back to the hand, stronger the further the shoe is.
        rb->AddForce(toHand * retrunspeed * std::abs(Distance / 5.0f));
    }
    ReadInput();
    RememberAim(power, false);
    if (BoomGrab && BoomGrab->enabled()) Gesture();
    if (directionChosen) BeginPowerHit();
}

}  // namespace ka
