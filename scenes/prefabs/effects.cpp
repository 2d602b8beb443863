// SPDX-License-Identifier: MIT
#include "scenes/prefabs/effects.h"

#include "core/destroy_in_time.h"
#include "platform/physics/collider.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "weapons/effects/bomb_explosion.h"
#include "weapons/effects/explosion.h"
#include "weapons/effects/explsion_active_knock_back.h"
#include "weapons/effects/power_looks.h"
#include "weapons/effects/time_bomb.h"

namespace ka {

namespace {

// Assembles the blast and bomb objects that weapons set off. Each builder creates its object,
// switches it off at once, then adds body, colliders, sprites and behaviours, so that the finished
// object waits for its first activation. BuildTimeBomb nests a blast from BuildExplosion under the
// bomb, while BuildThrownBomb only points at a blast supplied by the caller. Lifetimes are counted
// in physics steps by DestroyInTime.
constexpr float kBombRadius = 0.3f;
constexpr int kEffectOrder = 20;  // above fighters and weapons
const Color kBombColor{0.12f, 0.12f, 0.14f, 1.0f};
const Color kFuseColor{0.95f, 0.6f, 0.15f, 1.0f};

SpriteRenderer* Disc(GameObject* o, float radius, Color color, int order) {
    auto* s = o->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Circle;
    s->size = {radius * 2.0f, radius * 2.0f};
    s->color = color;
    s->sortingOrder = order;
    return s;
}

}  // namespace

GameObject* BuildExplosion(World& w, const char* name, const ExplosionTuning& t, GameObject* parent) {
    GameObject* o = w.CreateObject(name, parent);
    o->SetActive(false);
    o->tag = "efface";
    // Set before the first activation: `explosion` takes it as the size every blast starts from.
    o->transform().SetLocalScale({t.startScale, t.startScale});
    auto* look = o->AddComponent<BlastLook>();
    // The sprite and both trigger circles share this radius, and scaling the object grows them
    // together. Scale 10 gives a radius of 0.6.
    look->discRadius = kExplosionDiscRadius;
    look->startScale = t.startScale;
    // Must match the DestroyInTime value below, so that the look and the object end together.
    look->lifeSteps = t.lifeSteps;
    look->tint = t.tint;
    look->sortingOrder = kEffectOrder;
    o->AddComponent<CircleCollider>(kExplosionDiscRadius)->SetIsTrigger(true);
    o->AddComponent<explosion>();
    o->AddComponent<DestroyInTime>()->timeToDesactive = t.lifeSteps;

    // As a child it takes on the blast's scale, so the push reaches as far as the disc.
    GameObject* push = w.CreateObject("KnockBack", o);
    push->SetActive(false);  // the blast switches it on
    push->tag = "efface";
    push->AddComponent<CircleCollider>(kExplosionDiscRadius)->SetIsTrigger(true);
    push->AddComponent<PointEffector>()->forceMagnitude = t.knockbackForce;
    // Runs out before the blast does: 6 of 20 steps with the default tuning.
    push->AddComponent<DestroyInTime>()->timeToDesactive = t.knockbackSteps;

    o->AddComponent<explsionActiveKnockBack>()->KnockBack = push;
    return o;
}

GameObject* BuildTimeBomb(World& w, const char* name, const ExplosionTuning& blast, GameObject* parent) {
    GameObject* o = w.CreateObject(name, parent);
    o->SetActive(false);
    o->tag = "efface";
    o->AddComponent<RigidBody>();
    o->AddComponent<CircleCollider>(kBombRadius);
    Disc(o, kBombRadius, kBombColor, kEffectOrder - 1);
    // The fuse sits on the bomb's own object so it hides with the bomb.
    auto* fuse = o->AddComponent<SpriteRenderer>();
    fuse->shape = SpriteShape::Rect;
    fuse->size = {0.06f, 0.18f};
    // Centred 0.36 above the middle, the fuse spans 0.27 to 0.45 and so overlaps the disc's edge
    // slightly.
    fuse->offset = {0.0f, kBombRadius + 0.06f};
    fuse->color = kFuseColor;
    fuse->sortingOrder = kEffectOrder - 1;

    GameObject* countdown = w.CreateObject("Countdown", o);
    auto* text = countdown->AddComponent<TextMesh>();
    text->characterSize = 0.3f;
    text->color = Color::White();
    text->sortingOrder = kEffectOrder;

    // Being a child, the blast goes off where the bomb is, but it can only run while the bomb
    // object itself stays active.
    GameObject* boom = BuildExplosion(w, "Explosion", blast, o);

    auto* bomb = o->AddComponent<TimeBomb>();
    bomb->TimeBombe = countdown;
    bomb->Explosion = boom;
    return o;
}

GameObject* BuildThrownBomb(World& w, const char* name, int fuseSteps, GameObject* boom, GameObject* parent) {
    GameObject* o = w.CreateObject(name, parent);
    o->SetActive(false);
    o->tag = "efface";
    auto* body = o->AddComponent<RigidBody>();
    // Continuous collision keeps a fast throw from passing through thin colliders between two
    // steps.
    body->SetBullet(true);
    o->AddComponent<CircleCollider>(kBombRadius * 0.8f);
    Disc(o, kBombRadius * 0.8f, kBombColor, kEffectOrder - 1);
    o->AddComponent<DestroyInTime>()->timeToDesactive = fuseSteps;
    auto* bomb = o->AddComponent<BombExplosion>();
    // The blast is not parented here: under the bomb it would be switched off together with it
    // when the fuse runs out.
    bomb->Explosion = boom;
    return o;
}

}  // namespace ka
