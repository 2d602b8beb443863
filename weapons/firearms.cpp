#include "weapons/firearms.h"

#include "platform/physics/joints.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace ka {

namespace {
// Red side of the guns' indicators.
constexpr Color kGunRed{1, 0, 0};
}  // namespace

void Gun::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    ReadInput();
    RememberAim(Power, false);
    Steer(rb, maniment);
    if (Cooldown <= 0) {
        Gesture();
        Tint(gunsprite, PlayerOneOrTwo ? kGunRed : Color(0, 0.7f, 1));
    } else {
        Tint(gunsprite, Color::Black());
    }
    if (directionChosen) BeginPowerHit();
}

void Sniper::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    ReadInput();
    RememberAim(Power, false);
    Steer(rb, maniment);
    if (Cooldown <= 0) {
        Gesture();
        Tint(gunsprite, PlayerOneOrTwo ? kGunRed : Color(0, 1, 1));
    } else {
        Tint(gunsprite, Color::Black());
    }
    if (directionChosen) BeginPowerHit();
}

void Bazouka::StartOwn() {
    if (mainHing) mainHing->SetUseLimits(false);
}

void Bazouka::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    ReadInput();
    RememberAim(Power, false);
    Steer(rb, maniment);
    if (Cooldown <= 0) {
        Gesture();
        Tint(gunsprite, Color::White());
    } else {
        Tint(gunsprite, Color::Clear());
    }
    if (directionChosen) BeginPowerHit();
}

void bomb::StartOwn() {
    if (!sprite) sprite = gameObject()->GetComponent<SpriteRenderer>();
}

void bomb::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    ReadInput();
    RememberAim(Power, false);
    Steer(rb, maniment);
    if (Cooldown <= 0) {
        Gesture();
        Tint(sprite, Color::Black());
    } else {
        Tint(sprite, Color::White());
    }
    if (directionChosen) BeginPowerHit();
}

void Arc::StartOwn() {
    if (BrasCorrection) {
        BrasCorrection->SetLimits({-1.0f, 1.0f});
        BrasCorrection->SetUseLimits(true);
    }
}

void Arc::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    CooldownUlt -= 1;
    ReadInput();
    RememberAim(Power, false);
    Steer(rb, maniment);
    if (CooldownUlt < 0) {
        Gesture();
        Tint(gunsprite, PlayerOneOrTwo ? kGunRed : Color(0, 0.7f, 1));
    }
    if (directionChosen) {
        BeginPowerHit();
        CooldownUlt = PowerCooldown;
        Tint(gunsprite, Color::Black());
    }
}

}  // namespace ka
