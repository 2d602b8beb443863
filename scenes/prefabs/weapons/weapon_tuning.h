// SPDX-License-Identifier: MIT
#pragma once
// Tuning and palette of the weapons held by the fighters. Masses in kg (the forearm
// that holds them weighs 0.56), lengths in world units, steering in N per unit input
// before the 0.02 s step factor, hinge limits in degrees.
#include "platform/util/math.h"
#include "scenes/prefabs/hit_logic.h"

namespace ka::weapon_tuning {

inline constexpr float kHandHalfLength = 0.25f;  // grip a little above the forearm's tip
inline constexpr float kWeaponAngularDrag = 0.5f;
inline constexpr float kGripLimit = 80.0f;  // how far a weapon turns in the hand
inline constexpr float kLookOutline = 0.025f;

// Steering strengths: light weapons swing briskly, heavy ones lag. A full stick hands a
// weapon a quarter of its input, so 6000 is 30 N: enough to raise a weapon and the arm
// that holds it against gravity (about 40 N) within a quarter second. At a sixth of
// these the weapons only hung from the hand; at half again more, pulling a weapon back
// across the body toppled the fighter.
inline constexpr float kSteerLight = 4800.0f;
inline constexpr float kSteerMedium = 6000.0f;
inline constexpr float kSteerHeavy = 7800.0f;
inline constexpr float kPortalPull = 100.0f;   // N per unit input at the muzzle, no step factor: 25 N at full stick
inline constexpr float kSpearRecoil = 900.0f;  // the spear's pull on the other arm
inline constexpr float kSpearThrow = 25.0f;

// Masses.
inline constexpr float kSwordMass = 1.0f;
inline constexpr float kLightMass = 0.35f;
inline constexpr float kMediumMass = 0.6f;
inline constexpr float kHeavyMass = 1.1f;
inline constexpr float kProjectileMass = 0.25f;

// Cooldowns of the power hits, in steps.
inline constexpr int kCooldownShort = 100;
inline constexpr int kCooldownLong = 200;

// Palette.
inline constexpr Color kInk = Color::Bytes(20, 22, 30);
inline constexpr Color kSteel = Color::Bytes(205, 212, 222);
inline constexpr Color kDarkSteel = Color::Bytes(90, 96, 110);
inline constexpr Color kWood = Color::Bytes(150, 98, 52);
inline constexpr Color kDarkWood = Color::Bytes(100, 62, 34);
inline constexpr Color kGold = Color::Bytes(242, 190, 50);
inline constexpr Color kLeather = Color::Bytes(120, 70, 40);
inline constexpr Color kRedPaint = Color::Bytes(215, 45, 45);
inline constexpr Color kBlack = Color::Bytes(34, 34, 40);
inline constexpr Color kWhite = Color::Bytes(245, 245, 245);
inline constexpr Color kPink = Color::Bytes(250, 150, 190);
inline constexpr Color kCone = Color::Bytes(222, 170, 95);
inline constexpr Color kPurple = Color::Bytes(140, 70, 200);
inline constexpr Color kGreen = Color::Bytes(70, 190, 90);
inline constexpr Color kOrange = Color::Bytes(245, 140, 40);
inline constexpr Color kSky = Color::Bytes(90, 200, 255);
inline constexpr Color kRope = Color::Bytes(200, 180, 130);

// Knockback effectors: force (pushes the opponent's parts away) and radius in units.
// The first five are set by the weapon at start; the rest are fixed on the effector.
struct KnockBackTuning {
    float force, radius;
};
inline constexpr KnockBackTuning kKnockGauntlet{1060.0f, 1.1f};
inline constexpr KnockBackTuning kKnockHammer{1035.0f, 1.1f};
inline constexpr KnockBackTuning kKnockKnife{1006.0f, 1.2f};
inline constexpr KnockBackTuning kKnockYoyo{1030.0f, 1.26f};
inline constexpr KnockBackTuning kKnockBoot{1045.0f, 1.61f};
// 900 when fighters clung together; once the torso push parted them the whirl's knockback
// won the katana 62% of rounds at level 5.
inline constexpr KnockBackTuning kKnockKatana{700.0f, 1.0f};
inline constexpr KnockBackTuning kKnockSaber{700.0f, 1.2f};
inline constexpr KnockBackTuning kKnockPioche{1000.0f, 1.0f};
inline constexpr KnockBackTuning kKnockShuriken{700.0f, 0.8f};

// Hit strengths: a full life bar is 1, so a held weapon empties it in about thirty clean
// hits; projectiles hit harder and push less. At ten hits a bar went in six seconds of
// trading blows, before a power hit had come round twice, so the fighter who used its
// power hits did no better than the one who never did; at 0.05 level 9 beat level 1 in
// 63% of rounds, at 0.035 in 69%, and 0.025 gained nothing more. A hit's push is a force
// for one step of (contact - weapon) x strength x these, strength 40 to 120: at 1 a
// struck torso gained a fifth of a unit per second and fighters stayed locked together;
// at 100 a clean hit sends the opponent staggering back a body length, yet two computer
// fighters who met chest to chest still stood locked, and without life bars a third of
// the rounds between equals were undecided after a minute. Harder pushes part them: at 220
// those arenas ended 73 to 100% of rounds (48 to 98% before), but a power hit at close
// quarters then threw a hand or a katana out of the world (as at 160). The values below are
// the clash between weapons, the head, the limbs (arms, hands, legs, feet) and the two torso
// parts ("pointfaible"), in that order. Now that blast discs no longer prise parts apart,
// the head takes 300 and the torso 200: between level-9 fighters on a flat arena the
// clinches over a second fell from 1.75 a round (head 200, torso 130) to 1.5 (head 300) and
// 1.1 (and torso 200; 1.0 at 260, but then the rifle, the katana and the guitar won over 60%
// of their rounds). A lance multiplies these, and with knees locked at rest its thrust at
// 450 on the head (300 times 1.5) tore the struck fighter's hand off, so the lance's own
// multiplier came down (kLancePush). The limbs stay at 130: a limb's push also shoves the
// torso half as hard again, and at 150 a close-quarters power hit threw a hand out of the
// world. A harder clash between weapons parted clinches too (1.0 a round at 150), but it
// turned power hits aside: at 40 a gauge weapon's dash, from 60 up the duel blade's dash and
// the boot's kick no longer reached the opponent.
inline constexpr WeaponHitTuning kHeldHit{0.035f, 20.0f, 300.0f, 130.0f, 200.0f, false};
// Weapon by weapon, how much harder (or softer) than the shared held hit its own blows
// land, so that no weapon wins or loses most fights by itself. First measured between two
// level-9 fighters, each weapon against a random one over 80 rounds: with one shared value
// the saw, the sword, the portal gun and the hammer won 19-23% of those rounds, the shield
// 28%, and the gloves, the scythe and the hook 76-80%. Then at level 5 against a random
// weapon, 800 rounds a weapon over both sides (seeds 11/12): with the first ten scales the
// hammer won 30%, the boot and the saw 33%, the sword and the gauntlet 36%, and the laser
// sword 72%, the boomerang shoe and the sniper 69%, the katana 67%; with these (and the
// boot's, the rifle's, the bazooka's and the axe's stronger power hits) every weapon wins
// 42-59%. With the harder torso push the katana, the sniper, the guitar and the lance rose
// past 60% and the pistol, the bomb, the shield and the shuriken fell towards 40%; the
// scales below (and a softer katana, rifle and guitar laser) bring all thirty back to
// 42-60%. The shoe's and the laser sword's blades set their own damage when
// thrown or switched, so their scale only reaches the first throw or blade: their power
// moves were softened instead. Where a weapon's held hits dealt more in a round than its
// power hits, its power effects were made to strike harder and its held scale came down
// (the wand, the yo-yo, the axe, the shield, the gauntlet, the pickaxe); where the power
// hit is a move of the held weapon itself (the hammer's spin, the saw's growth, the lance's
// thrust, the bow's dash, the portals) a held scale moves both alike. Once lethal posts
// stood where knock-backs land, pushing won rounds by contact: the guitar, the sniper, the
// katana and the lance won 66-69% and the bazooka and the scythe 60-62% (the knife and the
// boot fell to 39%), so those weapons' held objects push less (`push`), bringing every
// weapon back to 41-59%.
struct HeldBalance {
    const char* weapon;  // the held objects' name without the side's digits
    float scale;         // of the held objects' damage
    float push = 1.0f;   // of their push on the opponent's parts (not of the clash between weapons)
};
inline constexpr HeldBalance kHeldBalance[] = {
    {"Sword", 4.2f},         {"Boot", 2.6f},           {"Knife", 2.0f},        {"Baguette", 1.85f},
    {"PortalGun", 2.0f},     {"Bouclier", 1.45f},      {"Punch", 0.4f},        {"Faux", 0.4f, 0.85f},
    {"Grappin", 0.45f},      {"Lightsaber", 0.15f},    {"Marteau", 1.4f},      {"Arc", 1.3f},
    {"Chaussure", 0.6f},     {"Guitare", 0.38f, 0.6f}, {"Katana", 0.3f, 0.5f}, {"Scie", 1.5f},
    {"Sniper", 0.28f, 0.6f}, {"Gauntlet", 1.0f},       {"Spear", 0.7f, 0.9f},  {"Bazouka", 0.5f, 0.8f},
    {"Shuriken", 1.4f},      {"Pinceau", 1.25f},       {"Shoot", 1.2f},        {"Bomb", 1.25f},
    {"IceCream", 1.1f},      {"Yoyo", 1.05f},          {"Hache", 0.6f},        {"Lance", 0.7f, 0.7f},
    {"Pioche", 0.9f},
};
inline constexpr WeaponHitTuning kProjectileHit{0.12f, 16.0f, 80.0f, 80.0f, 80.0f, false};

}  // namespace ka::weapon_tuning
