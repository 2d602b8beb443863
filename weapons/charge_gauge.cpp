#include "weapons/charge_gauge.h"

#include "platform/render/line_renderer.h"

namespace ka {

void Sword::StartOwn() {
    if (!rbSword) rbSword = rb;
    if (SwordCharge) Base = SwordCharge->startColor;
    ShowGauge();
}

void Sword::ShowGauge() {
    // The gauge grows along the blade in the weapon's own frame.
    if (SwordCharge) SwordCharge->SetPosition(1, {0, Propulsion});
}

void Sword::ReadAndArm() {
    ReadInput();
    if (direction.sqrMagnitude() > 0.0f) Powerhit = m_raw * 2.0f;
    Gesture();
}

void Sword::FixedUpdate() {
    timeFirsAtt += 1;
    RecupHit -= 1;
    ReadAndArm();
    ShowGauge();
    if (directionChosen) BeginPowerHit();
}

void Hammer::FixedUpdate() {
    timeFirsAtt += 1;
    RecupHit -= 1;
    ReadAndArm();
    if (RecupHit <= 0) Steer(rbSword, maniment);
    ShowGauge();
    if (directionChosen) BeginPowerHit();
}

}  // namespace ka
