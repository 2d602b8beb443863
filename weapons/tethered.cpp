// SPDX-License-Identifier: MIT
#include "weapons/tethered.h"

#include <algorithm>
#include <cmath>

#include "core/collision_weapon.h"
#include "core/destroy_in_time.h"
#include "core/game_manager.h"
#include "core/player_direction.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/time/time_state.h"

namespace ka {

namespace {

constexpr float kDt = TimeState::kFixedDeltaTime;

// Layers: the fighters' body parts, their weapons, the scenery and a layer that hooks
// and ink treat like a fighter.
constexpr int kBlueBody = 8, kBlueWeapon = 9, kScenery = 10, kRedBody = 11, kRedWeapon = 12;
constexpr int kLayer16 = 16, kBlueBoots = 18, kRedBoots = 19;

// grappin timeline, in steps.
constexpr int kThrowFlight = 60;  // an unheld throw is reeled in 59 steps later
constexpr int kHoldTime = 200;    // a caught hook holds for up to 199 steps
constexpr float kReelInDistance = 2.0f;
constexpr float kHookPullFrom = 5.0f;  // beyond this the hook is drawn towards the arm too

// Yoyo and Pinceau timelines, in steps.
constexpr int kYoyoCooldown = 200;
constexpr int kYoyoFrozenAbove = 150;  // the yoyo hangs still while Cooldown is above this
constexpr int kFirstSteps = 30;        // yoyoPower after a power hit
constexpr int kPinceauCooldown = 225;

RigidBody* BodyOf(GameObject* o) { return o ? o->GetComponent<RigidBody>() : nullptr; }

bool PlayStopped() {
    GameManager* hub = GameManager::instance.get();
    return hub && hub->_isStop;
}

// Switches a part's own colliders and every sprite of its look.
void ShowPart(GameObject* o, bool on) {
    if (!o) return;
    for (Collider* c : o->GetComponents<Collider>()) c->SetEnabled(on);
    for (SpriteRenderer* s : o->GetComponentsInChildren<SpriteRenderer>(true)) s->SetEnabled(on);
}

Color SideColourOf(bool blue) { return blue ? Color(0, 1, 1) : Color(1, 1, 0); }

}  // namespace

// ---------------------------------------------------------------- grappin

void grappin::StartOwn() {
    if (RigidBody* flying = BodyOf(GrabShoot)) rb = flying;
    ShowPart(GrabShoot, false);
    if (RigidBody* flying = BodyOf(GrabShoot)) flying->SetConstraints(RigidbodyConstraints::FreezeAll);
    if (filDuGrappin) filDuGrappin->gameObject()->SetActive(false);
    isGrab = true;
}

Vec2 grappin::HookPosition() const {
    // At home the hook shown is the held one; the flying one waits frozen wherever it
    // was last reeled in.
    GameObject* hook = isGrab ? GrabStatic : GrabShoot;
    if (!hook) hook = GrabShoot ? GrabShoot : GrabStatic;
    return hook ? hook->transform().position() : transform().position();
}

void grappin::SetRope(Vec2 hook, Vec2 arm) {
    if (!filDuGrappin) return;
    filDuGrappin->SetPosition(0, hook);
    filDuGrappin->SetPosition(1, arm);
}

void grappin::FixedUpdate() {
    Cooldown -= 1;  // never set: the gesture window stays open
    timeFirsAtt += 1;

    const Vec2 hook = HookPosition();
    const Vec2 arm = bras ? bras->transform().position() : transform().position();
    SetRope(hook, arm);
    Distance = Vec2::Distance(hook, arm);

    ReadInput();
    RememberAim(power, false);
    Steer(rb, speed);

    if (Cooldown < 1) Gesture();

    // A stopped game keeps the hook frozen at home: the throw waits for play to resume.
    const bool stopped = PlayStopped();
    if (directionChosen && !stopped) {
        if (isGrab) Throw();
        // A second release during a flight stays pending until the hook comes back.
        isGrab = false;
    }

    GrabCount -= 1;
    if (GrabCount < 1) {
        if (RigidBody* held = BodyOf(GrabStatic)) held->AddForce(direction * maniment * kDt);
    } else {
        if (!isGrab && !stopped) Haul();
        if (Distance < kReelInDistance) ReelIn();
    }

    if (timeGrab > 0) {
        timeGrab -= 1;
        if (timeGrab == 1) {
            if (directionChosen) {
                directionChosen = false;
                StopHook();
            }
            ReelIn();
        }
    }
}

void grappin::Throw() {
    timeGrab = kThrowFlight;
    // The hook has no cooldown of its own: it may fire again as soon as it is back.
    const int keep = Cooldown;
    BeginPowerHit();
    Cooldown = keep;
    if (rb) {
        rb->SetDrag(0.0f);
        rb->SetAngularDrag(1.0f);
    }
    const Vec2 from = GrabStatic ? GrabStatic->transform().position() : transform().position();
    SetRope(from, from);
    ShowPart(GrabStatic, false);
    if (GrabShoot && rb) {
        rb->SetConstraints(RigidbodyConstraints::FreezeAll);
        ShowPart(GrabShoot, true);
        rb->SetConstraints(RigidbodyConstraints::None);
        if (GrabStatic) {
            GrabShoot->transform().SetPosition(GrabStatic->transform().position());
            GrabShoot->transform().SetRotation(GrabStatic->transform().rotation());
        }
        // Frozen at home it had no speed of its own; the throw alone sets it going.
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0.0f);
        rb->AddForce(power * shoot * 1.2f, ForceMode::Impulse);
    }
    if (filDuGrappin) filDuGrappin->gameObject()->SetActive(true);
}

void grappin::Haul() {
    RigidBody* arm = BodyOf(bras);
    if (!arm || !rb) return;
    // Below one unit the logarithm would push the arm away (and is undefined at zero);
    // the hook is reeled in below two anyway.
    if (Distance <= 1.0f) return;
    const Vec2 towardHook = (rb->position() - arm->position()).normalized();
    // The arm is drawn along the rope towards the hook...
    arm->MovePosition(arm->position() + towardHook * (speed * std::log(Distance) * kDt));
    // ...and from far away the hook comes a little way to meet it.
    if (Distance > kHookPullFrom) rb->MovePosition(rb->position() - towardHook * (speed * 0.25f * kDt));
}

void grappin::StopHook() {
    if (!rb) return;
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0.0f);
}

void grappin::ReelIn() {
    ShowPart(GrabStatic, true);
    if (GrabShoot) {
        if (RigidBody* flying = BodyOf(GrabShoot)) flying->SetConstraints(RigidbodyConstraints::FreezeAll);
        ShowPart(GrabShoot, false);
    }
    const Vec2 hook = HookPosition();
    SetRope(hook, hook);
    if (filDuGrappin) filDuGrappin->gameObject()->SetActive(false);
    isGrab = true;
    GrabCount = 0;
}

void grappin::OnHookContact(const Collision& c) {
    GameObject* o = c.gameObject;
    // The flying hook's collider is off at home; a late record changes nothing there.
    if (!o || isGrab) return;
    const int layer = o->layer();
    const bool caught = o->CompareTag("mur") || o->CompareTag("rebond") || o->CompareTag("sol") ||
                        o->CompareTag("arme") || o->CompareTag("blue") || o->CompareTag("red") || layer == kRedBody ||
                        layer == kBlueBody || layer == kLayer16;
    if (caught) {
        timeGrab = kHoldTime;
        if (GrabCount < 0) {
            // Hauls for 100 steps per unit of rope, until the arm is close.
            GrabCount = static_cast<int>(std::lround(100.0f * Distance));
            if (rb) {
                rb->SetDrag(100.0f);
                rb->SetAngularDrag(50.0f);
            }
        }
        const Vec2 hook = HookPosition();
        SetRope(hook, hook);
    }
    if (o->CompareTag("Untagged")) {
        if (directionChosen) {
            directionChosen = false;
            StopHook();
        }
        ReelIn();
    }
}

void GrabShootContact::OnCollisionEnter(const Collision& c) {
    if (grappin* g = owner.get()) g->OnHookContact(c);
}

// ---------------------------------------------------------------- Yoyo

void Yoyo::StartOwn() {
    if (YOYO) YOYO->startColor = SideColour();
}

Vec2 Yoyo::YoyoPosition() const { return transform().TransformPoint(YoyoOffset); }

void Yoyo::FixedUpdate() {
    const Vec2 yoyo = YoyoPosition();
    const Vec2 hand = Bras ? Bras->transform().position() : yoyo;
    Distance = Vec2::Distance(yoyo, hand);
    if (filDuYoyo) {
        filDuYoyo->SetPosition(0, yoyo);
        filDuYoyo->SetPosition(1, hand);
    }

    timeFirsAtt += 1;
    yoyoPower -= 1;
    Cooldown -= 1;

    ReadInput();
    if (RememberAim(YoyoPower, true) && Cooldown <= 0) Gesture();

    if (directionChosen) {
        BeginPowerHit();
        Cooldown = kYoyoCooldown;
        if (ExplosionYoyo) ExplosionYoyo->SetActive(true);
        if (ExplosionYoyoCollider) {
            ExplosionYoyoCollider->transform().SetPosition(yoyo);
            ExplosionYoyoCollider->SetActive(true);
        }
        yoyoPower = kFirstSteps;
        Tint(ImageIsReady, _nor);
    }

    if (rb) {
        // The yoyo hangs still while it explodes; after its first steps it is let go again
        // every step, unless play is stopped. (Releasing and freezing again in the same
        // step would leave it frozen, so the release is skipped while the freeze lasts.)
        if (Cooldown > kYoyoFrozenAbove)
            rb->SetConstraints(RigidbodyConstraints::FreezeAll);
        else if (yoyoPower <= 0 && !PlayStopped())
            rb->SetConstraints(RigidbodyConstraints::None);
    }
    if (Cooldown <= kYoyoFrozenAbove) Steer(rb, speed * 1.2f);

    if (Cooldown <= 0) {
        if (YOYO) YOYO->startColor = SideColour();
        if (ImageIsReady && ImageIsReady->color == _nor) ImageIsReady->color = _ulti;
    }

    if (stopCounter > 0) {
        stopCounter -= 1;
        if (rb) rb->SetVelocity(rb->velocity() / 1.4f);
    }
}

void Yoyo::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("arme")) return;
    // Striking a weapon takes a little speed at once and more over the next three steps.
    if (rb) rb->SetVelocity(rb->velocity() / 1.3f);
    stopCounter = 3;
}

// ---------------------------------------------------------------- Pinceau

void Pinceau::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    yoyoPower -= 1;
    Steer(rb, speed);
    ReadInput();
    if (RememberAim(YoyoPower, true) && Cooldown <= 0) {
        Gesture();
        Tint(ImageIsReady, SideColour());
    }
    if (!directionChosen) return;

    directionChosen = false;
    if (Encre) {
        // A re-trigger: the blob's activation resets its state even mid-flight.
        Encre->SetActive(false);
        const Transform& from = brush ? brush->transform() : transform();
        Encre->transform().SetPosition(from.position());
        Encre->transform().SetRotation(from.rotation());
        Encre->SetActive(true);
        if (RigidBody* blob = Encre->GetComponent<RigidBody>()) {
            // A blob fired again mid-flight would otherwise keep its old speed.
            blob->SetVelocity({0, 0});
            blob->SetAngularVelocity(0.0f);
            blob->AddForce(YoyoPower * inkStrength, ForceMode::Impulse);
        }
    }
    yoyoPower = kFirstSteps;
    Cooldown = kPinceauCooldown;
    Tint(ImageIsReady, Color::White());
    if (AudioSource* s = source.get(); s && PowerAbility) s->PlayOneShot(PowerAbility, 0.5f);
}

// ---------------------------------------------------------------- Encre

void Encre::Start() {
    if (!source)
        if (GameObject* fx = world().Find("SoundEffect")) source = fx->GetComponent<AudioSource>();
    if (GameObject* hub = world().Find("GameManager")) gManag = hub->GetComponent<GameManager>();
    TraitEncre = gameObject()->GetComponent<LineRenderer>();
    traitFin = gameObject();
    state = 0;
    count = 0;
    Col = false;
}

DistanceJoint* Encre::Lasso() const {
    GameObject* b = Pinceau.get();
    return b ? b->GetComponent<DistanceJoint>() : nullptr;
}

void Encre::ReleaseLasso() {
    if (DistanceJoint* j = Lasso()) {
        // Off first: a joint left on with no connected body would hold the brush to the world.
        j->SetEnabled(false);
        j->SetConnectedBody(nullptr);
    }
}

void Encre::ShowBlob(bool on) { ShowPart(gameObject(), on); }

void Encre::Play(const ClipPtr& clip) {
    if (AudioSource* s = source.get(); s && clip) s->PlayOneShot(clip);
}

void Encre::OnEnable() {
    ShowBlob(true);
    if (auto* body = gameObject()->GetComponent<RigidBody>()) body->SetEnabled(true);
    ReleaseLasso();
    traitFin = gameObject();
    state = 0;
    count = 0;
    Col = false;
}

void Encre::OnDisable() {
    if (state == 1) {
        ReleaseLasso();
        CorpsGrab.reset();
    }
    count = 0;
    Col = false;
}

void Encre::Update() {
    if (!TraitEncre) return;
    GameObject* fin = traitFin.get();
    const Vec2 end = fin ? fin->transform().position() : transform().position();
    TraitEncre->SetPosition(0, encreOrigin ? encreOrigin->position() : end);
    TraitEncre->SetPosition(1, end);
}

void Encre::FixedUpdate() {
    count += 1;
    if (count == kCrateStep && state == 0) {
        Crate();
        return;
    }
    if (state != 1) return;
    GameObject* fin = traitFin.get();
    if (!fin || !fin->activeInHierarchy()) {
        gameObject()->SetActive(false);
        return;
    }
    RigidBody* caught = CorpsGrab.get();
    PlayerDirection* dir = Dir.get();
    // A longer lasso drags harder: 100 N for every 7 units of it.
    if (caught && dir) caught->AddForce(dir->direction * (Dist / 7.0f * 100.0f));
}

GameObject* Encre::PickBar() const {
    for (const Ref<GameObject>& bar : Solid)
        if (GameObject* b = bar.get(); b && !b->activeInHierarchy()) return b;
    return nullptr;
}

void Encre::SpawnBar(GameObject* bar) {
    const Vec2 from = encreOrigin ? encreOrigin->position() : transform().position();
    GameObject* fin = traitFin.get();
    const Vec2 to = fin ? fin->transform().position() : transform().position();
    const Vec2 d = to - from;
    // A bar with no length would have no collider to build.
    const float length = std::max(d.magnitude(), minBarLength);
    bar->transform().SetPosition((from + to) * 0.5f);
    bar->transform().SetRotation(std::atan2(d.y, d.x) * kRad2Deg - angleRot);
    bar->transform().SetLocalScale({length, 1.0f});
    bar->SetActive(true);
    if (RigidBody* body = bar->GetComponent<RigidBody>()) {
        // A pooled bar comes back with the speed its last life ended with.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0.0f);
    }
}

void Encre::Crate() {
    state = 3;
    Col = true;
    ShowBlob(false);
    gameObject()->SetActive(false);
    Play(PowerAbilityCaisse);
    GameObject* bar = PickBar();
    if (!bar) return;
    SpawnBar(bar);
    // A stopped game keeps whatever it froze: a bar last used as a plank stays put.
    if (RigidBody* body = bar->GetComponent<RigidBody>(); body && !PlayStopped())
        body->SetConstraints(RigidbodyConstraints::None);
    if (auto* shape = bar->GetComponent<solidEncre>()) {
        shape->SetEnabled(true);
        if (shape->Box) {
            shape->Box->SetEnabled(true);
            shape->Box->color = SideColourOf(Isblue);
        }
        if (shape->barAcier) shape->barAcier->SetEnabled(false);
    }
    if (auto* hit = bar->GetComponent<CollisionWeapon>()) {
        hit->SetEnabled(true);
        hit->TimeCollision = 0;
        hit->TimeReCollision = 0.0f;
    }
    bar->tag = "arme";
    if (auto* life = bar->GetComponent<DestroyInTime>()) life->time = -30;
}

void Encre::Plank() {
    state = 2;
    Col = true;
    ShowBlob(false);
    gameObject()->SetActive(false);
    Play(PowerAbilitySolid);
    GameObject* bar = PickBar();
    if (!bar) return;
    SpawnBar(bar);
    if (RigidBody* body = bar->GetComponent<RigidBody>()) body->SetConstraints(RigidbodyConstraints::FreezeAll);
    if (auto* shape = bar->GetComponent<solidEncre>()) {
        shape->SetEnabled(false);
        if (shape->barAcier) {
            shape->barAcier->SetEnabled(true);
            shape->barAcier->color = Color::Black();
        }
        if (shape->Box) shape->Box->SetEnabled(false);
    }
    if (auto* hit = bar->GetComponent<CollisionWeapon>()) {
        hit->SetEnabled(false);
        hit->TimeCollision = 20;
        hit->TimeReCollision = 20.0f;
    }
    bar->tag = "rebond";
    if (auto* life = bar->GetComponent<DestroyInTime>()) life->time = -80;
}

void Encre::Catch(GameObject* other, RigidBody* body) {
    Play(PowerAbilityLink);
    state = 1;
    ShowBlob(false);  // the blob stays active to keep the line
    // ...but its body stops: unseen and untouchable, it would fly on out of the arena.
    if (auto* own = gameObject()->GetComponent<RigidBody>()) own->SetEnabled(false);
    CorpsGrab = body;
    traitFin = other;
    if (DistanceJoint* j = Lasso()) {
        j->SetConnectedBody(body);
        j->SetEnabled(true);
    }
    const Vec2 from = encreOrigin ? encreOrigin->position() : transform().position();
    const float length = Vec2::Distance(from, other->transform().position());
    // A longer lasso lasts longer.
    if (auto* life = gameObject()->GetComponent<DestroyInTime>()) life->time -= 2 * static_cast<int>(length);
    Dist = length;
    Col = true;
}

void Encre::OnCollisionEnter(const Collision& c) {
    if (Col || count <= 3 || state == 3) return;
    GameObject* o = c.gameObject;
    if (!o) return;
    const int layer = o->layer();
    const bool holdable = layer == kBlueBody || layer == kBlueWeapon || layer == kRedBody || layer == kRedWeapon ||
                          layer == kBlueBoots || layer == kRedBoots || layer == kLayer16;
    if (holdable) {
        if (o->GetComponent<Encre>()) return;  // another blob: neither lasso nor plank
        if (c.rigidbody) {
            Catch(o, c.rigidbody);
            return;
        }
        // Nothing to hold on to: it hardens like on scenery.
    }
    if (o->CompareTag("Untagged") && layer == kScenery) return;
    Plank();
}

// ---------------------------------------------------------------- solidEncre

void solidEncre::Start() { DimChanger = 0.5f; }

void solidEncre::OnEnable() {
    // Aim at the scale the bar was given, so a bar that starts square keeps its size.
    const Vec2 s = transform().localScale();
    xDim = s.x;
    yDim = s.y;
}

void solidEncre::FixedUpdate() {
    const Vec2 s = transform().localScale();
    if (std::abs(std::abs(s.x) - std::abs(s.y)) <= 0.1f) {
        if (xDim > 5.0f) xDim = yDim = xDim - DimChanger;
    } else {
        if (s.x > s.y) xDim = s.x - 0.25f * std::abs(s.x - s.y);
        if (s.x < s.y) xDim = s.x + 0.25f * std::abs(s.y - s.x);
        if (s.y > s.x) yDim = s.y - 0.25f * std::abs(s.y - s.x);
        if (s.y < s.x) yDim = s.y + 0.25f * std::abs(s.x - s.y);
    }
    transform().SetLocalScale({xDim, yDim});
}

}  // namespace ka
