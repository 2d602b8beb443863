// SPDX-License-Identifier: MIT
#pragma once
// The hit record of a weapon or projectile: on contact it lowers the opponent's life bar
// by the part it struck, pushes the struck body away, stuns the steering of the fighter
// wired to a weapon it clashes with, restarts its impact effect and plays a sound.
#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/util/math.h"

namespace ka {

class AudioSource;
class GameManager;
class RigidBody;
class barre;

class CollisionWeapon : public Behaviour {
public:
    bool AttackOnlyEnnemy = false;
    bool BlueObject = false, RedObject = false;
    float DAMAGE = 0.1f;           // Hp lost by a hit before the part's factor
    barre* AutreJoueur = nullptr;  // the opponent's life bar
    float chocpowerWeapon = 1.0f, chocpowerTete = 1.0f, chocpowerMember = 1.0f, chocpowerSmallMember = 1.0f;
    GameObject* PlayerBout = nullptr;        // carries the PlayerDirection a clash stuns; may be absent
    RigidBody* CorpsDeAutreStick = nullptr;  // the opponent's torso, pushed too on limb hits
    GameObject* collision = nullptr;         // impact effect
    RigidBody* Membre = nullptr;             // own body
    RigidBody* rbAutreCollider = nullptr;    // the body pushed last
    int TimeCollision = -1;                  // physics steps until damage may apply again
    float TimeReCollision = 30.0f;           // physics steps until a knockback may apply again
    Ref<AudioSource> source;
    ClipPtr CoupArme, CoupArme2, CoupArme3;         // clash sounds
    ClipPtr CoupBrakel1, CoupBrakel2, CoupBrakel3;  // body-hit sounds
    Ref<GameManager> gManag;

    /// Told of every hit-point loss this behaviour deals; measuring tools hang here
    /// (the simulator's damage breakdown). Null in play.
    using DamageHook = void (*)(const CollisionWeapon& hitter, float lost);
    static inline DamageHook onDamage = nullptr;

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void TakeReferences();
    void Hurt(float lost);
    void Effect(Vec2 point, float strength);
    void PlayOne(const ClipPtr& a, const ClipPtr& b, const ClipPtr& c, float strength);
};

}  // namespace ka
