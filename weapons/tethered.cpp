#include "weapons/tethered.h"

#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/time_state.h"

namespace ka {

void grappin::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    ReadInput();
    RememberAim(power, false);
    Steer(rb, speed);
    if (Cooldown <= 0) Gesture();
    if (directionChosen) {
        // The hook has no cooldown of its own: it may fire again as soon as it is back.
        int keep = Cooldown;
        BeginPowerHit();
        Cooldown = keep;
    }
}

void Yoyo::StartOwn() {
    if (trail) trail->startColor = SideColour();
}

void Yoyo::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    ReadInput();
    bool aimed = RememberAim(YoyoPower, true);
    if (Cooldown <= 150) Steer(rb, speed * 1.2f);
    if (aimed && Cooldown <= 0) {
        Gesture();
        Tint(ImageIsReady, _ulti);
    }
    if (directionChosen) {
        BeginPowerHit();
        Tint(ImageIsReady, _nor);
    }
}

void Pinceau::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(rb, speed);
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

}  // namespace ka
