// SPDX-License-Identifier: MIT
#include "scenes/prefabs/weapons/epe_double.h"

#include "core/game_manager.h"
#include "core/left_joystick.h"
#include "core/right_joystick.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/fighter.h"
#include "scenes/prefabs/hit_effect.h"
#include "scenes/prefabs/weapons/charge_gauge.h"
#include "scenes/prefabs/weapons/epe_tuning.h"
#include "scenes/prefabs/weapons/weapon_look.h"
#include "weapons/charge_gauge.h"

namespace ka {

bool SwordDuelWanted(const GameManager* hub) { return hub && hub->SwordDuel && !hub->OnePlayer && !hub->Survival; }

EpeDoublePlayer* BuildEpeDoublePlayer(World& w, bool red, LeftJoystick* left, RightJoystick* right) {
    // The looks of a weapon without a fighter to hang from: no hand, no joint.
    const FighterParts none;
    WeaponRig r(w, none, red);
    GameObject* o = w.CreateObject(red ? "EpeDoublePlayer2" : "EpeDoublePlayer1");
    o->tag = "arme";       // meets the other blade and the fighters' weapons as a weapon
    o->SetLayer(r.layer);  // the side's weapon layer: it strikes the other fighter only
    o->transform().SetPosition(red ? epe_tuning::kRedStart : epe_tuning::kBlueStart);
    auto* body = o->AddComponent<RigidBody>();
    body->SetMass(epe_tuning::kMass);
    body->SetGravityScale(0.0f);  // it floats where its player leaves it
    body->SetAngularDrag(epe_tuning::kAngularDrag);
    body->SetDrag(epe_tuning::kDrag);
    body->SetBullet(true);
    const Color blade = red ? epe_tuning::kRedBlade : epe_tuning::kBlueBlade;
    r.Caps(o, {-1.0f, 0}, {-0.36f, 0}, 0.11f, epe_tuning::kHilt);  // grip
    r.Disc(o, {-1.08f, 0}, 0.14f, epe_tuning::kHilt);              // pommel
    r.Box(o, {-0.3f, 0}, {0.16f, 0.8f}, 0, epe_tuning::kHilt);     // guard
    r.Poly(o, {{-0.22f, -0.11f}, {2.2f, -0.11f}, {2.65f, 0}, {2.2f, 0.11f}, {-0.22f, 0.11f}}, blade);
    r.BoxShape(o, {0.95f, 0}, {2.9f, 0.2f});

    auto* b = o->AddComponent<EpeDoublePlayer>();
    b->PlayerOneOrTwo = red;
    b->isBlue = !red;
    b->leftJoystick = left;
    b->rightJoystick = right;
    b->rb = body;
    b->speed = epe_tuning::kSpeed;
    b->speed2 = epe_tuning::kDashSpeed;
    b->chocpower = epe_tuning::kHitPower;
    // The gauge runs along the blade from the guard.
    LineRenderer* gauge = r.Line(o, {{0, 0}, {0, -3.4f}}, 0.07f / 0.65f,
                                 red ? Color::Bytes(245, 140, 40) : Color::Bytes(90, 200, 255), 8);
    gauge->transform().SetLocalPosition(r.M({-0.1f, 0}));
    gauge->transform().SetLocalRotation(90.0f * r.dir);
    gauge->transform().SetLocalScale({0.65f, 0.65f});  // full, it runs to near the tip
    b->SwordCharge = gauge;
    b->collision = BuildHitEffect(w, "Etincelle", red ? epe_tuning::kRedSpark : epe_tuning::kBlueSpark);
    // The dash exhaust, the held sword's plume.
    b->Gaz = weapon_builders::DashExhaust(r, o, r.M({-1.1f, 0}));
    b->active = true;
    return b;
}

int AddSwordDuel(World& w, const GameManager* hub, LeftJoystick* left, RightJoystick* right) {
    if (!SwordDuelWanted(hub)) return 0;
    BuildEpeDoublePlayer(w, false, left, right);
    BuildEpeDoublePlayer(w, true, left, right);
    return 2;
}

}  // namespace ka
