// SPDX-License-Identifier: MIT
#pragma once
// Tuning of the fighter ragdoll. Sizes are width x height in world units, masses in kg,
// limits in degrees. The largest part weighs 5.6 times the smallest.
#include "platform/util/math.h"

namespace ka::fighter_tuning {

inline constexpr Color kBlueSkin = Color::Bytes(40, 150, 255);  // blue, as the game and README call him
inline constexpr Color kRedSkin = Color::Bytes(245, 70, 70);    // red
inline constexpr Color kOutline = Color::Bytes(20, 22, 30);
inline constexpr float kOutlineWidth = 0.05f;

inline constexpr float kHeadRadius = 0.32f;
inline constexpr Vec2 kBody{0.50f, 0.60f};
inline constexpr Vec2 kBody2{0.45f, 0.65f};
inline constexpr Vec2 kArm{0.16f, 0.60f};
inline constexpr Vec2 kHand{0.14f, 0.55f};
inline constexpr Vec2 kThigh{0.20f, 0.80f};
inline constexpr Vec2 kShin{0.18f, 0.80f};
inline constexpr float kLegSpread = 0.08f;       // hips and legs either side of the centre line
inline constexpr float kShoulderOffset = 0.14f;  // shoulders either side of the centre line
inline constexpr float kTorsoCorner = 0.16f;

inline constexpr float kHeadMass = 1.4f;
inline constexpr float kBodyMass = 3.15f;
inline constexpr float kBody2Mass = 2.8f;
inline constexpr float kArmMass = 0.84f;
inline constexpr float kHandMass = 0.56f;
inline constexpr float kThighMass = 1.4f;
inline constexpr float kShinMass = 1.05f;
// The steering body pulls the ragdoll like a servo: its share of the mass sets how
// briskly the fighter walks against how far holding the stick up climbs. Measured with a
// sword in hand: 1.0 kg climbs about 11 units before the power jump, 0.6 kg about 4,
// while walking still covers 15 units in 3 s.
inline constexpr float kSteeringMass = 0.6f;

inline constexpr float kNeckLimit = 35.0f;
inline constexpr float kWaistLimit = 30.0f;
inline constexpr float kShoulderLimit = 160.0f;
inline constexpr float kElbowMin = -150.0f;
inline constexpr float kElbowMax = 0.0f;
inline constexpr float kHipLimit = 55.0f;

inline constexpr float kFriction = 0.6f;
inline constexpr float kLinearDrag = 0.0f;
inline constexpr float kAngularDrag = 0.05f;
inline constexpr float kTravelSpeed = 12.0f;
inline constexpr float kLegSwingSpeed = 450.0f;
// The built-in spring of the feet already bounces the walk; more makes fighters hop.
inline constexpr float kPuissanceJump = 0.0f;
// A fighter nobody has steered for six seconds (physics steps) comes to rest: its landings
// no longer spring it (push 0 units/s). The spring bounced an idle fighter by 10 px for
// ever, walked two of them 220 px towards each other in 45 s and jarred their knees apart.
// Until then it keeps the ready bounce: planted at once it stands 0.2 units lower in its
// split, where the weapons' reach and a round's opening blows were not made for it.
inline constexpr float kStandingJump = 0.0f;
inline constexpr int kRestAfterSteps = 300;
inline constexpr float kShieldGrowth = 0.5f;
// The shield's own layers: each meets only the other side's weapons (the fight's layer
// matrix). As a trigger on the weapon layer it stopped nothing, so a shield charged for
// a second still let every blow through.
inline constexpr int kBlueShieldLayer = 13, kRedShieldLayer = 14;

}  // namespace ka::fighter_tuning
