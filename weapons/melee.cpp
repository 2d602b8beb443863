#include "weapons/melee.h"

#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace ka {

namespace {
const Color kUsedWhite = Color::White();
}

void Lance::FixedUpdate() {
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
        Tint(ImageIsReady, kUsedWhite);
    }
}

void SCi::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(Bras, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) Gesture();
    if (directionChosen) BeginPowerHit();
}

void Hache::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(Bras, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) {
        Gesture();
        for (SpriteRenderer* s : {symboleUlt, symboleUlt1, symboleUlt2}) Tint(s, SideColour());
    }
    if (directionChosen) {
        BeginPowerHit();
        for (SpriteRenderer* s : {symboleUlt, symboleUlt1, symboleUlt2}) Tint(s, kUsedWhite);
    }
}

void Faux::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(rb, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) {
        Gesture();
        Tint(symboleUlt, SideColour());
    }
    if (directionChosen) {
        BeginPowerHit();
        Tint(symboleUlt, Color::Black());
    }
}

void IceCream::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(rb, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) {
        Gesture();
        Tint(symboleUlt, isBlue ? Color(0, 1, 1) : Color(1, 0, 0));
    }
    if (directionChosen) {
        BeginPowerHit();
        Tint(symboleUlt, kUsedWhite);
    }
}

void katana::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(rb, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) {
        Gesture();
        Tint(symboleUlt, SideColour());
    }
    if (directionChosen) {
        BeginPowerHit();
        Tint(symboleUlt, Color(1, 1, 1, 0.3f));
    }
}

void Pioche::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(rb, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) {
        Gesture();
        if (symboleUlt) symboleUlt->SetEnabled(false);
    }
    if (directionChosen) {
        BeginPowerHit();
        if (symboleUlt) symboleUlt->SetEnabled(true);
    }
}

void Guitarre::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(rb, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) {
        Gesture();
        Tint(symboleUlt, PendingPowerColour);
    }
    if (directionChosen) {
        BeginPowerHit();
        Tint(symboleUlt, kUsedWhite);
    }
}

void Boot::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    ReadInput();
    if (RememberAim(YoyoPower, true) && Cooldown <= 0) {
        Gesture();
        if (YOYO) YOYO->startColor = SideColour();
    }
    if (directionChosen) {
        BeginPowerHit();
        if (YOYO) YOYO->startColor = kUsedWhite;
    }
}

void Bouclier::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(rb, maniment);
    ReadInput();
    if (RememberAim(YoyoPower, true) && Cooldown <= 0) {
        Gesture();
        Tint(ImageIsReady, PendingPowerColour);
    }
    if (directionChosen) {
        BeginPowerHit();
        Tint(ImageIsReady, Color(0.7f, 0.7f, 0.7f));
    }
}

}  // namespace ka
