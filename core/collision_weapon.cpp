// SPDX-License-Identifier: MIT
#include "core/collision_weapon.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/hit_feel.h"
#include "core/player_direction.h"
#include "core/skinad.h"
#include "modes/barre.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"

namespace ka {

void CollisionWeapon::TakeReferences() {
    Membre = gameObject()->GetComponent<RigidBody>();
    if (!source)
        if (GameObject* cam = world().Find("Main Camera")) source = cam->GetComponent<AudioSource>();
    if (GameObject* hub = world().Find("GameManager")) gManag = hub->GetComponent<GameManager>();
}

void CollisionWeapon::Start() { TakeReferences(); }

// Uses AutreJoueur unchecked, so callers must test it first; the hook hears of the loss after Hp
// has changed.
void CollisionWeapon::Hurt(float lost) {
    AutreJoueur->Hp -= lost;
    if (onDamage) onDamage(*this, lost);
}

void CollisionWeapon::OnEnable() {
    TakeReferences();
    // A freshly activated weapon or projectile hits at once.
    TimeReCollision = -1.0f;
    TimeCollision = -1;
}

void CollisionWeapon::FixedUpdate() {
    if (AudioSource* s = source.get())
        if (GameManager* hub = gManag.get()) s->volume = hub->Volume;
    TimeReCollision -= 1.0f;
    TimeCollision -= 1;
}

void CollisionWeapon::PlayOne(const ClipPtr& a, const ClipPtr& b, const ClipPtr& c, float strength) {
    AudioSource* s = source.get();
    if (!s) return;
    const int pick = Random::Range(0, 3);
    // A harder blow sounds louder; the pick above stays the one draw it always was.
    s->PlayOneShot(pick == 0 ? a : pick == 1 ? b : c, HitVolume(strength));
    // A hard blow lands with the set's heavier second sound under it.
    if (strength >= hit_feel::kHitStopFrom && b) s->PlayOneShot(b, 0.7f * strength);
}

void CollisionWeapon::Effect(Vec2 point, float strength) {
    if (!collision || collision->activeSelf()) return;
    if (auto* burst = collision->GetComponent<HitBurstStrength>()) burst->strength = strength;
    // Placed before it wakes: the burst starts where it is when it becomes active.
    collision->transform().SetPosition(point);
    collision->SetActive(false);
    collision->SetActive(true);
}

void CollisionWeapon::OnCollisionEnter(const Collision& c) {
    GameObject* o = c.gameObject;
    if (!o) return;
    if (AttackOnlyEnnemy && !((BlueObject && o->layer() == 11) || (RedObject && o->layer() == 8))) return;
    // A part of this weapon's own fighter can meet it while the part passes through
    // bodies on layer 20; striking oneself must neither hurt the opponent nor push.
    if (BlueObject != RedObject)
        if (auto* part = o->GetComponent<skinad>(); part && !part->AiPart && part->Player1 == BlueObject) return;
    const float v = Membre ? Membre->velocity().magnitude() : 0.0f;

    if (TimeCollision < 0 && AutreJoueur) {
        if (o->CompareTag("pointfaible"))
            Hurt(DAMAGE / 1.5f);
        else if (o->CompareTag("membre"))
            Hurt(DAMAGE * 0.5f);
        else if (o->CompareTag("tete"))
            Hurt(DAMAGE / 1.2f);
    }
    if (TimeReCollision >= 0.0f) return;

    const bool arme = o->CompareTag("arme"), small = o->CompareTag("pointfaible"), member = o->CompareTag("membre"),
               head = o->CompareTag("tete");
    if (!arme && !small && !member && !head) return;

    float a = std::min(v * 10.0f, 200.0f);
    const float strength = HitStrength(v);
    RigidBody* b = c.rigidbody;
    rbAutreCollider = b;
    const Vec2 w = transform().position();
    for (const ContactPoint& cp : c.contacts) {
        const Vec2 p = cp.point;
        if (arme) {
            a += 30.0f;
            if (PlayerBout)
                if (auto* pd = PlayerBout->GetComponent<PlayerDirection>()) pd->stunBras = (a - 30.0f) * 0.5f;
            a = std::min(a, 80.0f);
            if (b) b->AddForce((p - w).normalized() * a * chocpowerWeapon);
            if (a > 15.0f) Effect(p, strength);
            PlayOne(CoupArme, CoupArme2, CoupArme3, strength);
            continue;
        }
        PlayOne(CoupBrakel1, CoupBrakel2, CoupBrakel3, strength);
        if (small) {
            a = (a + 125.0f) / 3.0f;
            if (b) b->AddForce((p - w) * a * chocpowerSmallMember);
        } else if (member) {
            a = std::min((a + 30.0f) / 3.0f, 40.0f);
            const Vec2 push = (p - w) * a * chocpowerMember;
            if (b) b->AddForce(push);
            if (CorpsDeAutreStick) CorpsDeAutreStick->AddForce(push * 1.5f);
        } else {
            a = (a + 150.0f) / 3.0f;
            if (b) b->AddForce((p - w) * a * chocpowerTete);
        }
        if (a > 5.0f) Effect(p, strength);
    }
    // Felt once per blow, at its first contact: a clash only shakes, a body hit flashes
    // the part it struck.
    if (!c.contacts.empty()) FeelHit(arme ? nullptr : o, c.contacts.front().point, arme ? strength * 0.6f : strength);
    TimeReCollision = 10.0f;
    TimeCollision = 5;
}

}  // namespace ka
