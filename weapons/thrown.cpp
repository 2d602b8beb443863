// SPDX-License-Identifier: MIT
#include "weapons/thrown.h"

#include <algorithm>
#include <cmath>

#include "core/collision_weapon.h"
#include "core/destroy_in_time.h"
#include "core/equilibre.h"
#include "core/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time_state.h"
#include "platform/util/log.h"
#include "platform/util/random.h"

namespace ka {

namespace {

// `kSceneryLayer` also serves as a bit in ray masks: `1u << 10` is 1024, so the rays of
// `MoveThrower` meet that layer alone.
constexpr int kBlueBodyLayer = 8;
constexpr int kRedBodyLayer = 11;
constexpr int kPassThroughLayer = 20;
constexpr int kSceneryLayer = 10;
constexpr float kDt = TimeState::kFixedDeltaTime;

bool IsFighterLayer(int layer) { return layer == kBlueBodyLayer || layer == kRedBodyLayer; }

// A decided round stays as it froze: nothing here moves a fighter or lets one go then.
bool PlayStopped() {
    // With no manager in the scene, play counts as running.
    GameManager* hub = GameManager::instance.get();
    return hub && hub->_isStop;
}

// A missing source or clip skips the sound without stopping the shot.
void Play(const Ref<AudioSource>& source, const ClipPtr& clip) {
    if (AudioSource* s = source.get())
        if (clip) s->PlayOneShot(clip);
}

// Deactivates and activates again, so the object's own on-activation logic reruns.
void Retrigger(GameObject* o) {
    o->SetActive(false);
    o->SetActive(true);
}

// A projectile leaves from rest: a body reused from a pool or re-thrown would otherwise
// add its old flight to the new launch.
void Still(RigidBody* body) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
}

}  // namespace

// ------------------------------------------------------------------ Shuriken

void Shuriken::StartOwn() {
    if (!Montagne) Log::Warning("shuriken '" + gameObject()->name + "': no star wired; throws nothing");
}

// `Cooldown` keeps falling below zero. The ready look is therefore switched on in the one step
// where it equals 0, while gestures are accepted from that step on.
void Shuriken::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    if (m_rushing)
        SteerRush();
    else
        Steer(rb, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown == 0) {
        if (NumberShuriken < kStarsBeforeRush) {
            if (symboleUlt) symboleUlt->SetEnabled(true);
        } else if (FireCooldownIndic) {
            FireCooldownIndic->SetActive(true);
        }
    }
    // The rush ends at count 2, not 0: a counter set to N ends it N - 2 steps later, and the last
    // two counts do nothing.
    if (FireCooldown > 0) {
        FireCooldown -= 1;
        if (FireCooldown == 2) EndRush();
    }
    if (Cooldown <= 0) Gesture();
    // Tested after `Gesture`, so a hit chosen there goes out in the same step with the aim just
    // remembered.
    if (directionChosen) PowerHit();
}

// The throw cooldown is set before the branch because `StartRush` replaces it with its own;
// setting it afterwards would wipe out the rush's cooldown.
void Shuriken::PowerHit() {
    directionChosen = false;
    Cooldown = kThrowCooldown;
    if (NumberShuriken < kStarsBeforeRush)
        ThrowStar();
    else
        StartRush();
}

// There is a single star and no test whether it is still active, so a new throw pulls it back from
// wherever it is and launches it again.
void Shuriken::ThrowStar() {
    Play(source, PowerAbility);
    if (symboleUlt) symboleUlt->SetEnabled(false);
    if (Montagne) {
        Montagne->transform().SetPosition(transform().position());
        Montagne->transform().SetRotation(transform().rotation() + 180.0f);
        Montagne->SetActive(true);
        if (auto* body = Montagne->GetComponent<RigidBody>()) {
            // Stilling has to come before the impulse and the torque; the other way round it would
            // cancel the launch.
            Still(body);
            body->AddForce(Power * kStarImpulse, ForceMode::Impulse);
            body->AddTorque(static_cast<float>(Random::Range(-200, 200)));
        }
    }
    NumberShuriken += 1;
}

void Shuriken::StartRush() {
    Play(source, PowerAbilityUltime);
    if (FireCooldownIndic) FireCooldownIndic->SetActive(false);
    FireCooldown = kRushSteps;
    maniment *= kRushSteerFactor;
    Cooldown = kRushCooldown;
    if (fire) fire->SetActive(true);
    m_ownColliders.clear();
    for (Collider* c : gameObject()->GetComponents<Collider>())
        if (c->enabled()) {
            c->SetEnabled(false);
            m_ownColliders.push_back(c);
        }
    // The fighter turns into an invisible, pass-through fireball. The star in flight and
    // the fireball itself are not part of the fighter's look and stay as they are.
    m_ghosted.clear();
    if (PlayerParent)
        for (SpriteRenderer* s : PlayerParent->GetComponentsInChildren<SpriteRenderer>(true)) {
            GameObject* o = s->gameObject();
            if ((Montagne && (o == Montagne || o->IsDescendantOf(Montagne))) ||
                (fire && (o == fire || o->IsDescendantOf(fire))))
                continue;
            m_ghosted.push_back({s, s->color.a, s->outlineColor.a, o->layer()});
            // The outline goes with the fill, or an empty dark silhouette would rush along.
            s->color.a = 0.0f;
            s->outlineColor.a = 0.0f;
            o->SetLayer(kPassThroughLayer);
        }
    if (rb) {
        rb->AddForce(Power * kRushImpulse, ForceMode::Impulse);
        m_rushFloor = rb->position().y;
    }
    NumberShuriken = 0;
    m_rushing = true;
}

void Shuriken::SteerRush() {
    // A decided round stays frozen: the twentyfold push would drag the fighter against
    // its held head.
    if (!rb || PlayStopped()) return;
    // Above its ceiling the rush pushes no further up and nothing of the fighter climbs on.
    const bool atCeiling = rushMaxRise > 0.0f && rb->position().y > m_rushFloor + rushMaxRise;
    Vec2 d = direction;
    if (atCeiling && d.y > 0.0f) d.y = 0.0f;
    rb->AddForce(d * maniment * kDt);
    if (!PlayerParent) return;
    for (RigidBody* b : PlayerParent->GetComponentsInChildren<RigidBody>()) {
        if (Montagne && (b->gameObject() == Montagne || b->gameObject()->IsDescendantOf(Montagne))) continue;
        Vec2 v = b->velocity();
        if (atCeiling && v.y > 0.0f) v.y = 0.0f;
        const float speedNow = v.magnitude();
        if (rushTopSpeed > 0.0f && speedNow > rushTopSpeed) v = v * (rushTopSpeed / speedNow);
        if (!(v == b->velocity())) b->SetVelocity(v);
    }
}

void Shuriken::EndRush() {
    if (!m_rushing) return;
    m_rushing = false;
    maniment /= kRushSteerFactor;
    if (fire) fire->SetActive(false);
    const int bodyLayer = PlayerOneOrTwo ? kRedBodyLayer : kBlueBodyLayer;
    for (const GhostedSprite& g : m_ghosted) {
        SpriteRenderer* s = g.sprite.get();
        if (!s) continue;
        // Body parts (even one caught passing through at the start) return to the side's
        // layer; anything else to its own, and every look to the alpha it had.
        s->color.a = g.alpha;
        s->outlineColor.a = g.outlineAlpha;
        const bool bodyPart = IsFighterLayer(g.layer) || g.layer == kPassThroughLayer;
        s->gameObject()->SetLayer(bodyPart ? bodyLayer : g.layer);
    }
    m_ghosted.clear();
    for (Collider* c : m_ownColliders) c->SetEnabled(true);
    m_ownColliders.clear();
}

// A weapon disabled in mid-rush must not leave its fighter invisible and without colliders.
// Clearing the counter keeps the old countdown from resuming later.
void Shuriken::OnDisable() {
    EndRush();
    FireCooldown = 0;
}

// ------------------------------------------------------------------ Knife

void Knife::StartOwn() {
    // The knife's own look when it has one on its object; the wired light otherwise.
    if (auto* own = gameObject()->GetComponent<SpriteRenderer>()) ImageIsReady = own;
    if (!SliceKnife) Log::Warning("knife '" + gameObject()->name + "': no slice wired; slashes throw nothing");
}

void Knife::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    ReadInput();
    if (RememberAim(YoyoPower, true) && Cooldown <= 0) Gesture();
    if (directionChosen) Slash();
    UpdateTrail();
    if (Cooldown <= 0) Tint(ImageIsReady, SideColour());
    if (m_knockLeft > 0 && --m_knockLeft == 0 && knockBack) knockBack->gameObject()->SetActive(false);
}

void Knife::Slash() {
    Play(source, PowerAbility);
    directionChosen = false;
    // A slice still in flight is left alone. The slash then throws nothing, yet it still counts
    // towards the series and costs its cooldown.
    if (SliceKnife && !SliceKnife->activeSelf()) {
        SliceKnife->transform().SetPosition(transform().position());
        SliceKnife->transform().SetRotation(transform().rotation());
        SliceKnife->SetActive(true);
        if (auto* body = SliceKnife->GetComponent<RigidBody>()) {
            Still(body);
            body->AddForce(YoyoPower * kSliceImpulse, ForceMode::Impulse);
        }
    }
    numberOfUlt += 1;
    Cooldown = kSlashCooldown;
    if (TraceKnife) {
        TraceKnife->gameObject()->SetActive(true);
        // Both ends start at the knife. Point 0 stays where the slash began while `UpdateTrail`
        // moves point 1 along with the blade, which stretches the line between them.
        const Vec2 here = transform().position();
        TraceKnife->SetPosition(0, here);
        TraceKnife->SetPosition(1, here);
        TraceKnife->startWidth = TraceKnife->endWidth = 1.0f;
    }
    timeSlach = kTrailFollowSteps;
    if (knockBack && knockBackSteps > 0) {
        knockBack->gameObject()->SetActive(true);
        m_knockLeft = knockBackSteps;
    }
    // Has to follow the normal cooldown above, which the last slash of a series replaces with the
    // series cooldown.
    if (numberOfUlt == kSlashesPerSeries) {
        Tint(ImageIsReady, Color::White());
        Cooldown = kSeriesCooldown;
        numberOfUlt = 0;
    }
}

void Knife::UpdateTrail() {
    if (!TraceKnife) return;
    if (timeSlach > 0) {
        timeSlach -= 1;
        TraceKnife->SetPosition(1, transform().position());
    }
    // The start narrows a little faster than the end and decides when the trail is hidden: from
    // 1.0 it falls to 1 - 18 x 0.051 = 0.082 at the 18th update, the first one below 0.1.
    if (TraceKnife->endWidth > 0.0f) {
        TraceKnife->endWidth -= 0.05f;
        TraceKnife->startWidth -= 0.051f;
        if (TraceKnife->startWidth < 0.1f) TraceKnife->gameObject()->SetActive(false);
    }
}

// ------------------------------------------------------------------ Baguette

Color Baguette::SpellColour(int spell) {
    // Any value other than attack or crate means teleport, as in the switch of `Cast`. The two
    // must agree, or the trail would announce a different spell from the one cast.
    switch (spell) {
        case kAttack:
            return Color(1, 0, 0);
        case kCrate:
            return Color(0, 1, 0);
        default:
            return Color(1, 0, 1);
    }
}

void Baguette::StartOwn() {
    if (Baguet) TrailBaguette = Baguet->GetComponent<ParticleSystem>();
    // The first spell is drawn before any cast, so the trail can show from the start which one is
    // loaded.
    StatePower = Random::Range(0, 3);
    if (TrailBaguette) TrailBaguette->startColor = SpellColour(StatePower);
}

void Baguette::FixedUpdate() {
    // `Cast` draws the next spell at once, but the trail keeps the old colour until this call
    // returns true.
    if (SteerReadAndArm()) {
        if (TrailBaguette) TrailBaguette->startColor = SpellColour(StatePower);
    }
    if (directionChosen) Cast();
}

// Sets the rotation before the caller pushes: `Cast` uses relative forces, so this angle plus
// `spellFrameTurn` decides where the spell flies.
void Baguette::Place(GameObject* spell) {
    spell->transform().SetPosition(transform().position());
    spell->transform().SetRotation(transform().rotation() + spellFrameTurn);
    spell->SetActive(true);
    if (auto* body = spell->GetComponent<RigidBody>()) Still(body);
}

void Baguette::Cast() {
    directionChosen = false;
    Cooldown = kSpellCooldown;
    // Takes the first inactive object of the pool, or null when all are in use. In that case
    // nothing is launched or heard, but the cooldown is spent and a new spell is drawn all the
    // same.
    auto pick = [](const std::vector<GameObject*>& pool) -> GameObject* {
        for (GameObject* o : pool)
            if (o && !o->activeSelf()) return o;
        return nullptr;
    };
    switch (StatePower) {
        case kAttack:
            if (GameObject* a = pick(arrow)) {
                Place(a);
                // Equal parts on both axes push along the diagonal of the spell's own frame: with
                // `speed` 10 the impulse is about 14.1 long, towards 225 degrees. The crate gets
                // twice that and the teleport two thirds.
                if (auto* body = a->GetComponent<RigidBody>())
                    body->AddRelativeForce({-speed, -speed}, ForceMode::Impulse);
                Play(source, PowerAbilityAttack);
            }
            break;
        case kCrate:
            if (GameObject* c = pick(caisse)) {
                Place(c);
                if (auto* body = c->GetComponent<RigidBody>())
                    body->AddRelativeForce({-2.0f * speed, -2.0f * speed}, ForceMode::Impulse);
                // Square to its flight and a step ahead of the wand.
                c->transform().Rotate(45.0f);
                // After the 45 degree turn the crate's own -x axis points along the 225 degree
                // diagonal it was pushed on, so this moves it one unit ahead. Turning before the
                // push would have bent the flight, and moving before the turn would have shifted
                // it off its path.
                c->transform().Translate({-1.0f, 0.0f}, Space::Self);
                Play(source, PowerAbilityShield);
            }
            break;
        default:
            if (GameObject* t = pick(Teleportation)) {
                Place(t);
                Play(source, PowerAbilityTeleport);
                if (auto* body = t->GetComponent<RigidBody>())
                    body->AddRelativeForce({-speed / 1.5f, -speed / 1.5f}, ForceMode::Impulse);
            }
            break;
    }
    StatePower = Random::Range(0, 3);
}

// ------------------------------------------------------------------ Boomerang

bool Boomerang::held() const { return BoomGrab && BoomGrab->enabled(); }

void Boomerang::StartOwn() {
    BoomStat = gameObject()->GetComponent<CollisionWeapon>();
    // Until its first catch the shoe strikes with the scene's held hit: starting at the
    // caught value (four times a held weapon's) made an unthrown shoe the strongest club.
    if (BoomStat) BoomStat->chocpowerWeapon = kHeldPush;
    InitialLayer = gameObject()->layer();
    if (BoomGrab) BoomGrab->SetEnabled(true);
    if (bras) {
        m_gripLocal = bras->transform().InverseTransformPoint(transform().position());
        m_gripAngle = transform().rotation() - bras->transform().rotation();
    } else {
        Log::Warning("boomerang '" + gameObject()->name + "': no hand wired; it is never thrown back");
    }
}

void Boomerang::FixedUpdate() {
    timeFirsAtt += 1;
    Vec2 toHand;
    if (bras) {
        toHand = bras->transform().position() - transform().position();
        // The length of `toHand` counts twice in the pull below, which therefore grows with the
        // square of the distance: 5 units give 5 x `retrunspeed`, 10 units give 20 x.
        Distance = toHand.magnitude();
        // A spring back to the hand, stronger the further the shoe is.
        if (rb) rb->AddForce(toHand * retrunspeed * std::abs(Distance / 5.0f));
    }
    ReadInput();
    RememberAim(power, false);
    if (held()) Gesture();
    if (directionChosen) Throw();

    if (!held()) {
        // The count starts from 0 after a catch and runs while the shoe is away. Without this
        // delay a shoe just thrown, still within `kCatchDistance`, would be caught straight back.
        timeToRetakeBoomerang += 1;
        if (timeToRetakeBoomerang > kCatchDelay && Distance < kCatchDistance) Catch();
    }
    if (rb) {
        Veloce = rb->velocity().magnitude();
        if (Veloce > kSpeedLimit) rb->SetVelocity(rb->velocity() * (kSpeedLimit / Veloce));
    }
    if (TimeRepear > 0) {
        TimeRepear -= 1;
        if (TimeRepear <= 2) SetLayers(InitialLayer);
    }
    if (timeRecoverBoomerang > 0) {
        timeRecoverBoomerang -= 1;
        // A contact starts this countdown. At 2 the shoe is kicked towards the hand and, while it
        // is not held, the count starts over, so kicks repeat every `kKickRepeat` - 2 steps until
        // the catch.
        if (timeRecoverBoomerang == 2) {
            if (rb && bras) rb->AddForce(toHand * retrunspeed * 3.0f, ForceMode::Impulse);
            if (!held()) timeRecoverBoomerang = kKickRepeat;
        }
    }
}

void Boomerang::Throw() {
    Play(source, PowerAbility);
    directionChosen = false;
    // From here `held()` is false, which opens the catch test and the contact handling and closes
    // `Gesture`.
    if (BoomGrab) BoomGrab->SetEnabled(false);
    if (rb) {
        rb->AddForce(power * speed, ForceMode::Impulse);
        rb->AddTorque(speed * 5.0f);
    }
    // Drops a kick left over from an earlier flight, which would otherwise pull the new throw back
    // early.
    timeRecoverBoomerang = 0;
    if (BoomStat) {
        BoomStat->chocpowerWeapon = kFlyingPush;
        BoomStat->DAMAGE = kFlyingDamage;
    }
}

void Boomerang::Catch() {
    // Within reach the shoe is snapped back into the grip it left: the hinge is rebuilt
    // where the two bodies are, so catching it where it flies would leave it held at
    // arm's length on an invisible rod.
    if (bras && rb) {
        rb->SetPosition(bras->transform().TransformPoint(m_gripLocal));
        rb->SetRotation(bras->transform().rotation() + m_gripAngle);
        if (auto* hand = bras->GetComponent<RigidBody>()) {
            // Sharing the hand's motion before the joint comes back on spares the grip a jerk from
            // two bodies moving at different speeds.
            rb->SetVelocity(hand->velocity());
            rb->SetAngularVelocity(hand->angularVelocity());
        }
    }
    if (BoomGrab) BoomGrab->SetEnabled(true);
    timeToRetakeBoomerang = 0;
    directionChosen = false;
    if (BoomStat) {
        BoomStat->chocpowerWeapon = kHeldPush;
        BoomStat->DAMAGE = kHeldDamage;
    }
}

// Both objects change together; otherwise `AutreBoomerang` would go on colliding while the shoe
// passes through.
void Boomerang::SetLayers(int layer) {
    gameObject()->SetLayer(layer);
    if (AutreBoomerang) AutreBoomerang->SetLayer(layer);
}

// One explosion object serves all contacts, so after several points it is left at the last one.
void Boomerang::Flash(Vec2 point) {
    if (!explosion) return;
    explosion->transform().SetPosition(point);
    Retrigger(explosion);
}

void Boomerang::OnCollisionEnter(const Collision& c) {
    if (held() || !c.gameObject) return;
    GameObject* o = c.gameObject;
    if (IsFighterLayer(o->layer())) {
        SetLayers(kPassThroughLayer);
        TimeRepear = kGhostSteps;
        for (const ContactPoint& p : c.contacts) Flash(p.point);
        timeRecoverBoomerang = kKickAfterHit;
    } else if (o->CompareTag("arme")) {
        SetLayers(kPassThroughLayer);
        TimeRepear = kGhostSteps;
        timeRecoverBoomerang = kKickAfterClash;
        for (const ContactPoint& p : c.contacts) {
            Flash(p.point);
            if (rb && bras) {
                const Vec2 toHand = bras->transform().position() - transform().position();
                rb->AddForce(toHand * retrunspeed / 7.0f * std::abs(Distance / 5.0f), ForceMode::Impulse);
            }
        }
    }
}

// ------------------------------------------------------------------ the thrower's move

Vec2 ThrowerMove::MoveTarget() const { return transform().position() + DistanceToTeleport * m_share; }

std::vector<RigidBody*> ThrowerMove::Bodies() const {
    std::vector<RigidBody*> out;
    if (!PointToChange) return out;
    for (RigidBody* b : PointToChange->GetComponentsInChildren<RigidBody>())
        if (Moves(*b->gameObject())) out.push_back(b);
    return out;
}

// One counter runs the three stages. The first two test for equality so that they happen once, and
// if both fall on the same step the colliders still go off before the bodies are moved.
void ThrowerMove::FixedUpdate() {
    time += 1;
    if (time == m_disableAt) CollidersOff();
    if (time == m_moveAt) MoveThrower();
    if (time > m_endAfter) Finish();
}

void ThrowerMove::CollidersOff() {
    if (!PointToChange) return;
    for (Collider* c : PointToChange->GetComponentsInChildren<Collider>(true))
        if (c->enabled() && !KeepsColliding(*c->gameObject())) {
            // Just the colliders switched off here are noted, so `Finish` leaves alone those that
            // were off already.
            c->SetEnabled(false);
            m_off.emplace_back(c);
        }
}

void ThrowerMove::MoveThrower() {
    if (!Corps || PlayStopped()) return;
    const Vec2 from = Corps->transform().position();
    DistanceToTeleport = transform().position() - from;
    Vec2 target = MoveTarget();
    // The projectile itself stays inside the world, but the point past it may not:
    // stop short of the scenery on the way there.
    const Vec2 path = target - from;
    const float length = path.magnitude();
    if (length > 1e-4f) {
        if (auto hit = world().physics().Raycast(from, path, length + wallMargin, 1u << kSceneryLayer, false))
            target = from + path * (std::max(0.0f, hit->distance - wallMargin) / length);
    }
    // Every body meets at the point and the joints then pull the limbs apart again, so
    // a point at floor level would push the legs into the ground: keep room below it.
    if (floorClearance > 0.0f) {
        const PhysicsWorld& physics = world().physics();
        if (auto down = physics.Raycast(target, {0, -1}, floorClearance, 1u << kSceneryLayer, false)) {
            float lift = floorClearance - down->distance;
            if (auto up = physics.Raycast(target, {0, 1}, lift + wallMargin, 1u << kSceneryLayer, false))
                lift = std::min(lift, std::max(0.0f, up->distance - wallMargin));
            target.y += lift;
        }
    }
    // Teleported outside the physics step: a one-step kinematic move is capped at two
    // units a step by the physics engine and would leave the bodies flying at that speed
    // through the scenery while their colliders are off.
    for (RigidBody* b : Bodies()) b->SetPosition(target);
}

// Colliders come back even when the round is decided; it is the velocities that are held back
// then.
void ThrowerMove::Finish() {
    for (Ref<Collider>& ref : m_off)
        if (Collider* c = ref.get()) c->SetEnabled(true);
    m_off.clear();
    if (!PlayStopped()) {
        // The moved bodies all get the same velocity, so the fighter leaves in one piece: (11, 22)
        // becomes (10, 20).
        const Vec2 v{xVeloce / 1.1f, yVeloce / 1.1f};
        for (RigidBody* b : Bodies()) b->SetVelocity(v);
    }
    gameObject()->SetActive(false);
}

// Matched by object name, so renaming the slice in the scene would make its collider go off with
// the fighter's.
bool teleportKnife::KeepsColliding(const GameObject& o) const { return o.name == kSliceName; }

bool teleport::KeepsColliding(const GameObject& o) const { return o.GetComponent<DestroyInTime>() != nullptr; }

// ------------------------------------------------------------------ banana

void banana::OnCollisionEnter(const Collision& c) {
    if (Etat || !c.gameObject || !IsFighterLayer(c.gameObject->layer())) return;
    Parentstick = c.gameObject->parent();
    rotationSide = Random::Range(0, 2) == 0 ? kSpin : -kSpin;
    Corps1 = Corps2 = nullptr;
    m_caught.clear();
    if (Parentstick)
        for (RigidBody* b : Parentstick->GetComponentsInChildren<RigidBody>()) {
            if (!b->gameObject()->CompareTag("pointfaible")) continue;
            (Corps1 ? Corps2 : Corps1) = b;
            m_caught.push_back({b, b->drag()});
            b->SetDrag(holdDrag);
            if (auto* balance = b->gameObject()->GetComponent<Equilibre>()) balance->SetEnabled(false);
        }
    Etat = true;
    timeDisapear = kSpinSteps;
}

void banana::FixedUpdate() {
    // A stopped round pauses the countdown too, so caught bodies stay held until play resumes or
    // the banana is disabled.
    if (!Etat || PlayStopped()) return;
    timeDisapear -= 1;
    for (const Caught& k : m_caught) {
        RigidBody* b = k.body.get();
        // An impulse scaled by the step length amounts to a steady torque of `rotationSide` over
        // the step.
        if (b && (b == Corps1 || b == Corps2)) b->AddTorque(rotationSide * kDt, ForceMode::Impulse);
    }
    if (timeDisapear == 1) {
        // Released before the deactivation, so `OnDisable` finds the list empty and has just the
        // reset left to do.
        Release();
        gameObject()->SetActive(false);
    }
}

void banana::Release() {
    // Every torso caught gets its own drag and balance back, however many there were.
    for (const Caught& k : m_caught)
        if (RigidBody* b = k.body.get()) {
            b->SetDrag(k.drag);
            if (auto* balance = b->gameObject()->GetComponent<Equilibre>()) balance->SetEnabled(true);
        }
    m_caught.clear();
    Corps1 = Corps2 = nullptr;
}

void banana::OnDisable() {
    // Covers a banana switched off in mid-spin, whose victims would otherwise keep the heavy drag
    // and stay without their balance.
    if (!m_caught.empty()) Release();
    Reset();
}

}  // namespace ka
