// SPDX-License-Identifier: MIT
#include "weapons/melee.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/jambe.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/time/time_state.h"
#include "platform/util/random.h"

namespace ka {

namespace {

constexpr float dt = TimeState::kFixedDeltaTime;
constexpr int kBlueBody = 8, kRedBody = 11;
constexpr int kBlueWeapon = 9, kRedWeapon = 12;
constexpr int kBlueSpecial = 18, kRedSpecial = 19;  // the leaping axe's layers
constexpr std::uint32_t kSceneryMask = (1u << 10) | (1u << 16);
const Color kUsedWhite = Color::White();

void Play(const WeaponStep& w, const ClipPtr& clip) {
    if (!clip) return;
    if (AudioSource* s = w.source.get()) s->PlayOneShot(clip);
}

// The shared start of a power hit, with the sound the weapon plays at release (or none):
// the gesture is spent and the weapon's own cooldown starts.
void StartPowerHit(WeaponStep& w, int cooldown, const ClipPtr& clip) {
    Play(w, clip);
    w.directionChosen = false;
    w.Cooldown = cooldown;
}

// Play is frozen after a round or the game is decided: constraints set by a power move
// stay until the scene reloads.
bool Stopped(const WeaponStep& w) {
    const GameManager* hub = GameManager::instance.get();
    if (!hub) hub = w.SkinChoose.get();
    return hub && hub->_isStop;
}

void AddConstraints(RigidBody* b, int flags) {
    if (b) b->SetConstraints(b->constraints() | flags);
}

void RemoveConstraints(RigidBody* b, int flags) {
    if (b) b->SetConstraints(b->constraints() & ~flags);
}

// The effect takes the weapon's position and its rotation turned by `turn` degrees.
void PoseCopy(GameObject* effect, const Transform& from, float turn) {
    effect->transform().SetPosition(from.position());
    effect->transform().SetRotation(from.rotation() + turn);
}

// A reused effect starts at rest: a disabled body keeps the velocity it had when it went.
void Rest(GameObject* effect) {
    for (RigidBody* b : effect->GetComponentsInChildren<RigidBody>(true)) {
        b->SetVelocity({});
        b->SetAngularVelocity(0.0f);
    }
}

void Scale(Transform& t, float factor) { t.SetLocalScale(t.localScale() * factor); }

void SetActive(GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

// Belongs to a weapon or projectile below `root` (its own look parts are untagged).
bool InWeapon(const GameObject* o, const GameObject* root) {
    for (; o && o != root; o = o->parent())
        if (o->CompareTag("arme")) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- Lance

float Lance::Stroke() const { return JointManche ? Vec2::Dot(JointManche->anchor(), strokeAxis) : 0.0f; }

void Lance::SetStroke(float s) {
    if (JointManche) JointManche->SetAnchor(strokeAxis * s);
}

void Lance::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    yoyoPower -= 1;
    Steer(rb, speed);
    ReadInput();
    if (RememberAim(YoyoPower, true) && Cooldown <= 0) {
        Gesture();
        Tint(ImageIsReady, SideColour());
    }
    if (directionChosen) {
        StartPowerHit(*this, kCooldown, nullptr);  // every forward stroke plays its own
        yoyoPower = 30;
        Tint(ImageIsReady, kUsedWhite);
        AddConstraints(rb, RigidbodyConstraints::FreezeRotation);
    }
    if (Cooldown > kThrustEnds && JointManche) {
        const float y = Stroke();
        float s;
        if (!AvantArriere) {
            s = y + NewAnchorSpeed;
            if (rb) rb->AddForce(YoyoPower * kThrustPush * speed * dt);
            if (!avant) {
                Play(*this, PowerAbility);
                avant = true;
            }
        } else {
            s = y - NewAnchorSpeed / 1.5f;
            avant = false;
        }
        SetStroke(s);
        if (s > kStrokeOut) AvantArriere = true;
        if (s < kStrokeRest) AvantArriere = false;
    }
    // The thrust ends wherever the stroke is; a frozen game keeps the lance as it is.
    if (Cooldown == kThrustEnds && !Stopped(*this)) {
        SetStroke(kStrokeRest);
        if (rb) rb->SetConstraints(RigidbodyConstraints::None);
    }
}

// ---------------------------------------------------------------- SCi

void SCi::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    Steer(Bras, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) Gesture();
    if (directionChosen) {
        StartPowerHit(*this, kCooldown, PowerAbility);
        Scale(transform(), kGrowth);
    }
    if (Cooldown == kShrinkAt) Scale(transform(), 1.0f / kGrowth);
}

// ---------------------------------------------------------------- Hache

void Hache::StartOwn() {
    for (SpriteRenderer* s : {symboleUlt, symboleUlt1, symboleUlt2}) Tint(s, SideColour());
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
        StartPowerHit(*this, kCooldown, nullptr);  // the slam has the sound
        gameObject()->SetLayer(gameObject()->layer() == kBlueWeapon ? kBlueSpecial : kRedSpecial);
        AddConstraints(Corps, RigidbodyConstraints::FreezeRotation);
        for (SpriteRenderer* s : {symboleUlt, symboleUlt1, symboleUlt2}) Tint(s, kUsedWhite);
        Impact = false;
    }
    // The stick's x steers the leap and the dive.
    if (Cooldown > kLeapAbove && Corps) Corps->AddForce(Vec2{direction.x * kLeap.x, kLeap.y} * dt, ForceMode::Impulse);
    if (Cooldown >= kDiveTo && Cooldown <= kDiveFrom) {
        if (Corps) Corps->AddForce(Vec2{direction.x * kDive.x, kDive.y} * dt, ForceMode::Impulse);
        if (rb) rb->AddForce(kAxeDive * dt, ForceMode::Impulse);
    }
    if (Cooldown == kLandAt) {
        gameObject()->SetLayer(gameObject()->layer() == kBlueSpecial ? kBlueWeapon : kRedWeapon);
        if (!Stopped(*this)) RemoveConstraints(Corps, RigidbodyConstraints::FreezeRotation);
    }
}

void Hache::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    if (!o || !(o->CompareTag("sol") || o->CompareTag("rebond"))) return;
    if (!Montagne || Montagne->activeSelf() || Cooldown < 1 || Cooldown > kSlamFrom || Impact) return;
    Play(*this, PowerAbility);
    PoseCopy(Montagne, transform(), 0.0f);
    Montagne->transform().SetPosition(transform().TransformPoint(slamOffset));
    Impact = true;
    Montagne->SetActive(true);
}

// ---------------------------------------------------------------- Faux

void Faux::StartOwn() { Tint(symboleUlt, SideColour()); }

void Faux::FixedUpdate() {
    if (SteerReadAndArm()) {
        Tint(symboleUlt, SideColour());
    }
    if (directionChosen) {
        StartPowerHit(*this, kCooldown, PowerAbility);
        if (ObjectEnvoi) {
            PoseCopy(ObjectEnvoi, transform(), 0.0f);
            ObjectEnvoi->SetActive(true);
        }
        m_fieldRadius = kFieldRadius;
        Tint(symboleUlt, Color::Black());
        EnterGhost();
    }
    if (Cooldown > kFieldAbove) ShrinkField();
    // The ghost ends after 50 steps although the field shrinks for 100.
    if (Cooldown == kGhostEndsAt) LeaveGhost();
}

void Faux::ShrinkField() {
    if (!ObjectEnvoi || m_fieldRadius <= 0.0f) return;
    m_fieldRadius -= kFieldShrink;
    // The field closes on the scythe; once it has no size left it is switched off rather
    // than given a radius the physics cannot take.
    if (m_fieldRadius <= 0.0f) {
        m_fieldRadius = 0.0f;
        ObjectEnvoi->SetActive(false);
        return;
    }
    if (auto* c = ObjectEnvoi->GetComponent<CircleCollider>()) c->SetRadius(m_fieldRadius);
    if (fieldLook) fieldLook->size = {2.0f * m_fieldRadius, 2.0f * m_fieldRadius};
    ObjectEnvoi->transform().SetPosition(transform().position());
}

void Faux::EnterGhost() {
    if (m_ghost || !PlayerParent) return;
    m_ghosted.clear();
    for (SpriteRenderer* s : PlayerParent->GetComponentsInChildren<SpriteRenderer>(true)) {
        GameObject* o = s->gameObject();
        if (InWeapon(o, PlayerParent)) continue;
        m_ghosted.push_back({s, s->color.a, s->outlineColor.a, o->layer()});
        // Fainter, never more solid: a see-through sprite (the shield's bubble) stays so.
        // The outline fades too, or the ghost would read as a dark silhouette.
        s->color = s->color.withAlpha(std::min(s->color.a, kGhostAlpha));
        s->outlineColor = s->outlineColor.withAlpha(std::min(s->outlineColor.a, kGhostAlpha));
        o->SetLayer(kGhostLayer);
    }
    m_ghost = true;
}

void Faux::LeaveGhost() {
    if (!m_ghost) return;
    m_ghost = false;
    const int home = PlayerOneOrTwo ? kRedBody : kBlueBody;
    // Backwards, so an object with several sprites ends on the layer it had first.
    for (auto it = m_ghosted.rbegin(); it != m_ghosted.rend(); ++it) {
        SpriteRenderer* s = it->sprite.get();
        if (!s) continue;
        s->color = s->color.withAlpha(it->alpha);
        s->outlineColor = s->outlineColor.withAlpha(it->outlineAlpha);
        // Every part goes back where it was; a part that was passing through bodies
        // already goes home to its fighter's layer.
        s->gameObject()->SetLayer(it->layer == kGhostLayer ? home : it->layer);
    }
    m_ghosted.clear();
}

// ---------------------------------------------------------------- IceCream

void IceCream::FixedUpdate() {
    if (SteerReadAndArm()) {
        Tint(symboleUlt, isBlue ? Color(0, 1, 1) : Color(1, 0, 0));
    }
    if (directionChosen) {
        StartPowerHit(*this, kCooldown, PowerAbility);
        if (Montagne) {
            PoseCopy(Montagne, transform(), frameTurn + kThrowTurn);
            Montagne->SetActive(true);
            Rest(Montagne);
            if (auto* body = Montagne->GetComponent<RigidBody>()) body->AddRelativeForce(kThrow, ForceMode::Impulse);
        }
        Tint(symboleUlt, kUsedWhite);
    }
}

// ---------------------------------------------------------------- katana

void katana::FixedUpdate() {
    if (SteerReadAndArm()) {
        Tint(symboleUlt, SideColour());
    }
    if (directionChosen) {
        StartPowerHit(*this, kCooldown, PowerAbility);
        SetActive(fire, true);
        FireCooldown = kFireSteps;
        maniment *= kWhirl;
        Tint(symboleUlt, Color(1, 1, 1, 0.3f));
    }
    if (FireCooldown > 0) {
        FireCooldown -= 1;
        if (FireCooldown == kFireOutAt) {
            Tint(symboleUlt, Color(1, 1, 1, 1));
            maniment /= kWhirl;
            SetActive(fire, false);
        }
    }
}

// ---------------------------------------------------------------- Pioche

void Pioche::StartOwn() {
    StatePower = Random::Range(0, 3);
    SetActive(Logo, true);
}

void Pioche::FixedUpdate() {
    if (SteerReadAndArm()) {
        if (symboleUlt) symboleUlt->SetEnabled(false);
        // Only a cooldown that runs out announces its next drop: the one drawn at start
        // has no logo of its own.
        if (Cooldown == 0) {
            StatePower = Random::Range(0, 3);
            SetActive(Logo, true);
            SetActive(StatePower == 0 ? TntLogo : StatePower == 1 ? RockLogo : PistonLogo, true);
        }
    }
    if (directionChosen) {
        StartPowerHit(*this, kCooldown, PowerAbility);
        SetActive(Logo, false);
        Drop();
        if (symboleUlt) symboleUlt->SetEnabled(true);
    }
}

void Pioche::Drop() {
    switch (StatePower) {
        case 0:
            if (Tnt) {
                Tnt->SetActive(false);
                Tnt->transform().SetPosition(transform().position());
                Tnt->SetActive(true);
                Rest(Tnt);
                if (auto* body = Tnt->GetComponent<RigidBody>()) body->AddForce(Power * kTntThrow, ForceMode::Impulse);
            }
            SetActive(TntLogo, false);
            break;
        case 1:
            if (Rock) {
                Rock->SetActive(false);
                PlaceDrop(Rock, 0.0f, true);
                Rock->SetActive(true);
                Rest(Rock);
            }
            SetActive(RockLogo, false);
            break;
        default:
            if (Piston) {
                Piston->SetActive(false);
                PlaceDrop(Piston, 180.0f, false);
                Piston->SetActive(true);
                Rest(Piston);
            }
            SetActive(PistonLogo, false);
            break;
    }
}

void Pioche::PlaceDrop(GameObject* drop, float extraTurn, bool resetRotation) {
    const Vec2 from = transform().position();
    const float rotation = transform().rotation() + frameTurn;
    Vec2 shift = Vec2::Rotate(kDropShift, rotation);
    // A drop never starts inside a wall or the floor: it stops short of the scenery in
    // its way, or stays at the pickaxe.
    const float length = shift.magnitude();
    if (auto hit = world().physics().Raycast(from, shift, length + kDropClearance, kSceneryMask, false))
        shift = shift * (std::max(0.0f, hit->distance - kDropClearance) / length);
    drop->transform().SetPosition(from + shift);
    drop->transform().SetRotation(resetRotation ? 0.0f : rotation + extraTurn);
}

// ---------------------------------------------------------------- Guitarre

Color Guitarre::PowerColour(int state) {
    if (state == 0) return {1, 0, 0};
    if (state == 1) return {0, 1, 0};
    return {1, 0, 1};
}

void Guitarre::StartOwn() {
    StatePower = Random::Range(0, 3);
    Tint(symboleUlt, PowerColour(StatePower));
}

void Guitarre::FixedUpdate() {
    if (SteerReadAndArm()) {
        Tint(symboleUlt, PowerColour(StatePower));
    }
    if (directionChosen) {
        if (StatePower == 1) {
            StartPowerHit(*this, kCooldown, PowerAbilityMONTE);
            if (UpSouffle) {
                UpSouffle->transform().SetPosition(transform().position());
                UpSouffle->SetActive(true);
            }
        } else if (StatePower == 2) {
            StartPowerHit(*this, kCooldown, PowerAbilitySTAGNE);
            if (RandomAttackNote) {
                RandomAttackNote->transform().SetPosition(transform().position());
                RandomAttackNote->SetActive(true);
                Rest(RandomAttackNote);
            }
        } else {
            StartPowerHit(*this, kCooldown, PowerAbilityATTACK);
            if (Laser) {
                PoseCopy(Laser, transform(), frameTurn + kLaserTurn);
                Laser->SetActive(true);
            }
            AddConstraints(rb, RigidbodyConstraints::FreezeRotation);
            CountLaserBlock = kLaserBlock;
        }
        StatePower = Random::Range(0, 3);
        Tint(symboleUlt, kUsedWhite);
    }
    if (Cooldown > kFollowAbove) Follow();
    if (CountLaserBlock > 0) {
        CountLaserBlock -= 1;
        if (CountLaserBlock == 1 && !Stopped(*this)) RemoveConstraints(rb, RigidbodyConstraints::FreezeRotation);
    }
}

void Guitarre::Follow() {
    const Vec2 at = transform().position();
    if (UpSouffle) UpSouffle->transform().SetPosition(at);
    if (!Laser) return;
    const float turn = transform().rotation() + frameTurn + kLaserTurn;
    auto* body = Laser->GetComponent<RigidBody>();
    if (body && Laser->activeInHierarchy()) {
        // A live beam is a body the opponent runs into: it is moved, never teleported.
        body->MovePosition(at);
        body->MoveRotation(body->rotation() + WrapAngle(turn - body->rotation()));
    } else {
        Laser->transform().SetPosition(at);
        Laser->transform().SetRotation(turn);
    }
}

// ---------------------------------------------------------------- Boot

void Boot::StartOwn() {
    for (Jambe* leg : {vite, vite2})
        if (leg) leg->revSpeed = kLegSpeed;
}

void Boot::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    yoyoPower -= 1;
    ReadInput();
    if (RememberAim(YoyoPower, true) && Cooldown <= 0) {
        Gesture();
        if (YOYO) YOYO->startColor = SideColour();
        GoOn = false;
    }
    if (directionChosen) {
        GoOn = false;  // the release spends a kick still under way
        StartPowerHit(*this, kCooldown, PowerAbility);
        yoyoPower = 30;
        if (YOYO) YOYO->startColor = kUsedWhite;
        if (rb) rb->AddForce(kKick, ForceMode::Impulse);
        GoOn = true;
    }
}

void Boot::OnCollisionEnter(const Collision&) {
    if (!GoOn) return;
    GoOn = false;  // the kick is spent even when the last explosion still burns
    if (!ExplosionYoyo || ExplosionYoyo->activeSelf()) return;
    Play(*this, PowerAbilityExplosion);
    PoseCopy(ExplosionYoyo, transform(), 0.0f);
    ExplosionYoyo->SetActive(true);
}

// ---------------------------------------------------------------- Bouclier

Color Bouclier::PendingPowerColour() const { return Power == 0 ? SideColour() : Color(1, 0, 0); }

void Bouclier::StartOwn() {
    Power = Random::Range(0, 2);
    Tint(ImageIsReady, PendingPowerColour());
}

void Bouclier::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    yoyoPower -= 1;
    Steer(rb, maniment);
    ReadInput();
    // The cooldown running out draws the next power, so the indicator announces it.
    if (Cooldown == 0) {
        Power = Random::Range(0, 2);
        Tint(ImageIsReady, PendingPowerColour());
    }
    if (RememberAim(YoyoPower, true) && Cooldown <= 0) {
        Gesture();
        Tint(ImageIsReady, PendingPowerColour());
    }
    if (directionChosen) {
        if (Power == 1) {
            StartPowerHit(*this, kCooldown, ShockWave);
            if (Shockwave) {
                PoseCopy(Shockwave, transform(), frameTurn + kWaveTurn);
                Shockwave->SetActive(true);
                Rest(Shockwave);
                if (auto* body = Shockwave->GetComponent<RigidBody>())
                    body->AddRelativeForce(kWave, ForceMode::Impulse);
            }
        } else {
            StartPowerHit(*this, kCooldown, PowerAbility);
            yoyoPower = 30;
            Scale(transform(), kGrowth);
            if (rb) rb->SetDrag(kHeavyDrag);
        }
        Tint(ImageIsReady, Color(0.7f, 0.7f, 0.7f));
    }
    if (Power == 0) ChargeStep();
}

void Bouclier::ChargeStep() {
    if (Cooldown == kShrinkAt) {
        if (rb) rb->SetDrag(0.0f);
        Scale(transform(), 1.0f / kGrowth);
    }
    RigidBody* held[] = {rb, Bras, avantBras, Corps};
    // Repeated every step, so play resuming after a freeze frees them again.
    if (yoyoPower <= 0 && !Stopped(*this))
        for (RigidBody* b : held)
            if (b) b->SetConstraints(RigidbodyConstraints::None);
    if (Cooldown > kChargeAbove) {
        for (RigidBody* b : held) AddConstraints(b, RigidbodyConstraints::FreezeRotation);
        if (rb) rb->MovePosition(rb->position() + YoyoPower * kChargeSpeed * dt);
    }
}

}  // namespace ka
