// SPDX-License-Identifier: MIT
#include "weapons/firearms.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/collision_weapon.h"
#include "core/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time_state.h"
#include "platform/util/log.h"

namespace ka {

namespace {

// Runs the weapons and their projectiles on counters measured in fixed steps. A weapon's
// FixedUpdate advances its counters, reads input and steers, accepts a power gesture only when its
// cooldown allows, fires the power shot once directionChosen is set, and, except for the bomb,
// then tries an ordinary shot while the aim is pushed. Shots follow one path: pose the projectile
// on the weapon, activate it, then give it an impulse. Projectiles count TimeDestroy down after a
// hit and switch themselves off, which makes them available to PoolPick again.
constexpr float kStep = TimeState::kFixedDeltaTime;
constexpr int kBlueBody = 8, kRedBody = 11, kPassThrough = 20;

// Ready colours of the indicators.
constexpr Color kGunRed{1, 0, 0};
constexpr Color kGunBlue{0, 0.7f, 1};
constexpr Color kSniperBlue{0, 1, 1};

// A glide lasts while the cooldown is above this; no power shot sets it that high, so
// only a weapon that starts with a longer cooldown glides.
constexpr int kGlideAbove = 220;

bool Pushed(Vec2 d) { return d.sqrMagnitude() != 0.0f; }

RigidBody* BodyOf(const GameObject* o) { return o ? o->GetComponent<RigidBody>() : nullptr; }

// For projectiles, which look at the global hub directly; with no hub the round counts as running.
bool HubStopped() {
    GameManager* hub = GameManager::instance.get();
    return hub && hub->_isStop;
}

}  // namespace

// ---------------------------------------------------------------- shared

void Firearm::OnEnable() {
    if (GameObject* a = ammo.get()) a->SetActive(true);
}

// The wired hub wins over the global one; with neither, the round counts as running.
bool Firearm::Stopped() const {
    GameManager* hub = gManag ? gManag.get() : GameManager::instance.get();
    return hub && hub->_isStop;
}

void Firearm::ReleaseConstraints(RigidBody* body) const {
    // During a stopped round the constraints stay as they are, so a body held at that moment is
    // not let loose.
    if (body && !Stopped()) body->SetConstraints(RigidbodyConstraints::None);
}

void Firearm::Glide(float factor) {
    // Starts from the body's present position, so calls in successive steps add up to a steady
    // movement along Power, while a zero Power asks for no movement.
    if (rb) rb->MovePosition(rb->position() + Power * speed * factor * kStep);
}

void Firearm::Play(const ClipPtr& clip) {
    if (AudioSource* s = source.get(); s && clip) s->PlayOneShot(clip);
}

// Takes a vector in barrel terms, y along the barrel and x across it, to world space through the
// frame's rotation. With barrelAngle 0, along is (1, 0) and across is (0, 1), so {0, 20} becomes
// (20, 0) in the frame before it is turned to world.
Vec2 Firearm::BarrelToWorld(const Transform& frame, Vec2 v) const {
    const Vec2 along = Vec2::Rotate({1, 0}, barrelAngle);
    const Vec2 across{-along.y, along.x};
    return frame.TransformDirection(along * v.y + across * v.x);
}

void Firearm::PoseCopy(GameObject* shot, float turn, Vec2 offset) const {
    Transform& t = shot->transform();
    t.SetPosition(transform().position());
    t.SetRotation(transform().rotation() + turn);
    // The turn must be set first: the offset is measured along the shot's own barrel direction,
    // which depends on its new rotation.
    if (offset.sqrMagnitude() > 0.0f) t.SetPosition(t.position() + BarrelToWorld(t, offset));
}

void Firearm::Launch(GameObject* shot, Vec2 impulse) const {
    RigidBody* body = BodyOf(shot);
    if (!body) return;
    // A pooled shot may still carry the motion of its last flight, which would add to the impulse.
    // The direction comes from the shot's own rotation, so PoseCopy has to run before this.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0.0f);
    body->AddForce(BarrelToWorld(shot->transform(), impulse), ForceMode::Impulse);
}

// Returns the first projectile not in play, or null when all are in use. It does not reserve the
// pick: until the caller activates it, another call returns the same one.
GameObject* Firearm::PoolPick(const std::vector<Ref<GameObject>>& pool) {
    for (const Ref<GameObject>& r : pool)
        if (GameObject* o = r.get(); o && !o->activeInHierarchy()) return o;
    return nullptr;
}

void Firearm::Retrigger(GameObject* o) {
    // Switching off first makes OnEnable run again even for a shot still in flight, so its state
    // starts afresh.
    o->SetActive(false);
    o->SetActive(true);
}

void Firearm::RequireIndicator(const SpriteRenderer* indicator, const char* what) const {
    if (!indicator)
        Log::Warning(std::string("weapons: ") + gameObject()->name + " has no " + what +
                     " wired; its ready light is not shown");
}

// ---------------------------------------------------------------- Gun

void Gun::FixedUpdate() {
    Cooldown -= 1;
    CoolDownShoot += 1;
    timeFirsAtt += 1;
    // From 220 down the constraints are lifted on each step, which is what ends the hold that
    // PowerShot puts on the gun.
    if (Cooldown <= kGlideAbove)
        ReleaseConstraints(rb);
    else
        Glide();
    ReadInput();
    Steer(rb, maniment);
    RememberAim(Power, false);
    if (Cooldown > 0) {
        Tint(gunsprite, Color::Black());
    } else {
        Tint(gunsprite, PlayerOneOrTwo ? kGunRed : kGunBlue);
        Gesture();
    }
    // Outside the cooldown test, because the choice itself starts the cooldown; PowerShot clears
    // the flag so that one gesture fires once.
    if (directionChosen) PowerShot();
    if (ReloadTime > 0) ReloadTime -= 1;
    AutoFire();
}

void Gun::PowerShot() {
    Play(PowerAbilityBigShot);
    directionChosen = false;
    Cooldown = kPowerCooldown;
    BulletSpeed.y = Speed;
    if (GameObject* s = SuperBullet.get()) {
        PoseCopy(s);
        s->SetActive(true);
        Launch(s, BulletSpeed * 1.5f);
    }
    // The gun holds its angle for the step of the shot; the next step frees it again.
    if (rb) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Glide();
    // The two side rounds fan out 10° either way.
    const float turns[2] = {10.0f, -10.0f};
    GameObject* sides[2] = {SuperBullet1.get(), SuperBullet2.get()};
    for (int i = 0; i < 2; ++i) {
        if (!sides[i]) continue;
        // The turn also swings the impulse, since Launch aims by the shot's own rotation; no
        // separate velocity is needed for the fan.
        PoseCopy(sides[i], turns[i]);
        sides[i]->SetActive(true);
        Launch(sides[i], BulletSpeed * 1.5f);
    }
}

void Gun::AutoFire() {
    // Automatic fire needs more than 100 steps since the start of timeFirsAtt, a pushed aim, no
    // reload running and 40 steps since the last attempt.
    if (timeFirsAtt <= 100 || !Pushed(direction) || ReloadTime >= 1 || CoolDownShoot < 40) return;
    CoolDownShoot = 0;
    GameObject* bullet = PoolPick(arrow);
    if (!bullet) return;  // the next attempt comes a full interval later
    Play(PowerAbility);
    ShootNumber += 1;
    // The gun fires in fours: shots one to three leave the count at 3 or less, the fourth makes it
    // 4 and starts the reload. FixedUpdate lowers ReloadTime before calling here, so the next shot
    // can come 110 steps after the fourth.
    if (ShootNumber > 3) {
        ReloadTime = 110;
        ShootNumber = 0;
        if (GameObject* smoke = Fumer.get()) smoke->SetActive(true);
    }
    PoseCopy(bullet);
    bullet->SetActive(true);
    BulletSpeed.y = Speed;
    Launch(bullet, BulletSpeed);
    Glide(0.5f);
}

// ---------------------------------------------------------------- Sniper

void Sniper::StartOwn() { RequireIndicator(gunsprite, "gunsprite"); }

void Sniper::FixedUpdate() {
    Cooldown -= 1;
    CoolDownShoot += 1;
    timeFirsAtt += 1;
    if (Cooldown > kGlideAbove) Glide();
    ReadInput();
    Steer(rb, maniment);
    RememberAim(Power, false);
    if (Cooldown > 0) {
        Tint(gunsprite, Color::Black());
    } else {
        Tint(gunsprite, PlayerOneOrTwo ? kGunRed : kSniperBlue);
        Gesture();
    }
    if (directionChosen) {
        Play(PowerAbilityBigShot);
        directionChosen = false;
        Cooldown = kPowerCooldown;
        if (GameObject* s = SuperBullet.get()) {
            // Launch works in the shot's own frame, so the half turn also reverses the impulse: a
            // positive SpeedUltime sends the round against the sniper's barrel direction, a
            // negative one along it.
            PoseCopy(s, 180.0f);
            // There is one super bullet and no pool behind it, so a round still flying is taken
            // back and fired again.
            Retrigger(s);
            BulletSpeed.y = SpeedUltime;
            Launch(s, BulletSpeed);
        }
        Glide();
    }
    if (timeFirsAtt <= 100 || !Pushed(direction) || CoolDownShoot < 55) return;
    // Reset before the pool is searched, so an attempt that finds no free bullet also costs the
    // full 55 steps.
    CoolDownShoot = 0;
    GameObject* bullet = PoolPick(arrow);
    if (!bullet) return;
    Play(PowerAbility);
    PoseCopy(bullet);
    bullet->SetActive(true);
    BulletSpeed.y = Speed;
    Launch(bullet, BulletSpeed);
    // Written on each shot, so a pooled bullet carries this sniper's current damage whatever it
    // held before.
    if (auto* hit = bullet->GetComponent<CollisionWeapon>()) hit->DAMAGE = bulletDamage;
    Glide(0.5f);
}

// ---------------------------------------------------------------- Bazouka

void Bazouka::StartOwn() {
    RequireIndicator(gunsprite, "gunsprite");
    // This multiplies the scale a rocket already has, so it must run once per rocket: a second
    // pass would make it 1.3 x 1.3 = 1.69 times its size.
    for (const Ref<GameObject>& r : arrow)
        if (GameObject* rocket = r.get()) rocket->transform().SetLocalScale(rocket->transform().localScale() * 1.3f);
    if (mainHing) mainHing->SetUseLimits(false);
}

void Bazouka::FixedUpdate() {
    Cooldown -= 1;
    CoolDownShoot += 1;
    timeFirsAtt += 1;
    if (Cooldown > kGlideAbove) Glide();
    ReadInput();
    Steer(rb, maniment);
    RememberAim(Power, false);
    // Here the indicator is visible when ready and fully transparent while cooling, unlike the
    // gun's, which turns black.
    if (Cooldown <= 0) {
        Tint(gunsprite, Color::White());
        Gesture();
    } else {
        Tint(gunsprite, Color::Clear());
    }
    if (directionChosen) {
        Play(PowerAbilityBigShot);
        directionChosen = false;
        Cooldown = kPowerCooldown;
        if (GameObject* s = SuperBullet.get()) {
            PoseCopy(s);
            Retrigger(s);
            // The minus sign sets a positive SpeedBull against the barrel axis as BarrelToWorld
            // defines it. The recoil further down uses a positive y, so shell and kick go opposite
            // ways.
            BulletSpeed.y = -SpeedBull;
            Launch(s, BulletSpeed / 5.0f);
            // Levelled only after the launch: the impulse is aimed by the shot's rotation, and
            // clearing it earlier would change the direction of flight.
            s->transform().SetRotation(0.0f);
        }
        Glide();
        if (rb) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
        if (GameObject* blast = SuperShootParticle.get()) blast->SetActive(true);
        // Fired steeply down, the shell's kick becomes a rocket jump.
        PowerRecul = Power.y < -0.7f ? 35 : 20;
    }
    // Recoil, from the step of the shot on.
    if (PowerRecul == 20 && Cooldown > 215) {
        Glide();
        if (rb) rb->AddForce(BarrelToWorld(transform(), {0, 20}), ForceMode::Impulse);
    } else if (PowerRecul == 35 && Cooldown > 210 && rb) {
        // The jump goes straight up in world space, whatever the aim, at about 20.6 units: once as
        // a shift of position scaled by speed, and once as an impulse.
        const Vec2 lift{0, 35.0f / 1.7f};
        rb->MovePosition(rb->position() + lift * speed * kStep);
        rb->AddForce(lift, ForceMode::Impulse);
    }
    // Released once only: a game frozen at this step keeps the bazooka's angle held.
    if (Cooldown == 170) ReleaseConstraints(rb);
    if (timeFirsAtt <= 100 || !Pushed(direction) || CoolDownShoot < 60) return;
    CoolDownShoot = 0;
    GameObject* rocket = PoolPick(arrow);
    if (!rocket) return;
    Play(PowerAbility);
    PoseCopy(rocket);
    rocket->SetActive(true);
    BulletSpeed.y = -SpeedBull;
    Launch(rocket, BulletSpeed);
    if (auto* hit = rocket->GetComponent<CollisionWeapon>()) hit->DAMAGE = rocketDamage;
    // An ordinary rocket kicks once, with half the impulse that a single step of the power recoil
    // gives.
    if (rb) rb->AddForce(BarrelToWorld(transform(), {0, 10}), ForceMode::Impulse);
}

// ---------------------------------------------------------------- bomb

void bomb::StartOwn() {
    if (!gunsprite) gunsprite = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    RequireIndicator(gunsprite, "sprite");
}

void bomb::FixedUpdate() {
    Cooldown -= 1;
    CoolDownShoot += 1;
    timeFirsAtt += 1;
    if (Cooldown >= kGlideAbove + 1)
        Glide();
    else
        ReleaseConstraints(rb);
    ReadInput();
    Steer(rb, maniment);
    RememberAim(Power, false);
    // The colours are reversed against the gun's: black means ready and white means cooling.
    if (Cooldown <= 0) {
        Tint(gunsprite, Color::Black());
        Gesture();
    } else {
        Tint(gunsprite, Color::White());
    }
    if (!directionChosen) return;
    directionChosen = false;
    Cooldown = kPowerCooldown;
    Play(PowerAbility);
    GameObject* thrown = PoolPick(SuperBullet);
    if (!thrown) return;  // sound and cooldown are spent all the same
    PoseCopy(thrown);
    thrown->SetActive(true);
    if (RigidBody* body = BodyOf(thrown)) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0.0f);
        // Thrown along Power in world space rather than through Launch, so the pose copied from
        // the hand does not affect the direction. The length of Power scales the throw, and the
        // torque makes the bomb tumble.
        body->AddForce(Power * Speed, ForceMode::Impulse);
        body->AddTorque(Speed * 2.0f);
    }
    Glide(0.5f);
}

// ---------------------------------------------------------------- Arc

void Arc::StartOwn() {
    RequireIndicator(gunsprite, "gunsprite");
    if (BrasCorrection) {
        BrasCorrection->SetLimits({-1.0f, 1.0f});
        BrasCorrection->SetUseLimits(true);
    }
}

void Arc::FindArms() {
    // Looked up again only when lost: the names never change during a round, and a
    // search of every object twice a step would cost as much as the whole step.
    if (!AvantBras) AvantBras = world().Find(PlayerOneOrTwo ? "Arm 2 (3)" : "Arm 2");
    if (!Bras) Bras = world().Find(PlayerOneOrTwo ? "Hand 2d" : "Hand 2");
}

void Arc::FixedUpdate() {
    // Two separate clocks: Cooldown rests the bow after a shot, while CooldownUlt governs the
    // dash, its ghost and its ready light. Shooting therefore does not delay the dash.
    Cooldown -= 1;
    CooldownUlt -= 1;
    CoolDownShoot += 1;
    timeFirsAtt += 1;
    // An exact match, so the ghost ends in one particular step. The count falls by one a step and
    // must start above kGhostEnds, or this step would not be reached after a dash.
    if (CooldownUlt == kGhostEnds) LeaveGhost();
    if (CooldownUlt < 0) Tint(gunsprite, PlayerOneOrTwo ? kGunRed : kGunBlue);
    if (Cooldown <= 190) ReleaseConstraints(rb);
    FindArms();
    ReadInput();
    Steer(rb, maniment);
    RememberAim(Power, false);
    // The draw: the bow arm pulls back and up, the drawing hand and the other forearm
    // lean into the aim (continuous forces, newtons, scaled to the arms of the rig).
    if (Cooldown <= 0 && direction.magnitude() > 0.2f) {
        const float k = drawStrength;
        if (RigidBody* a = BodyOf(AvantBras.get())) a->AddForce((-direction + Vec2{0, 0.2f}) * 300.0f / 3.0f * k);
        if (RigidBody* h = BodyOf(Bras.get())) h->AddForce((direction + Vec2{0, 0.4f}) * 100.0f / 3.0f * k);
        if (RigidBody* o = BodyOf(AvantBras2)) o->AddForce((direction + Vec2{0, 0.4f}) * 100.0f / 4.0f * k);
    }
    if (CooldownUlt < 0) Gesture();
    if (directionChosen) {
        directionChosen = false;
        CooldownUlt = kDashCooldown;
        Tint(gunsprite, Color::Black());
        EnterGhost();
        if (RigidBody* body = BodyOf(Corps)) body->AddForce(Power * dash, ForceMode::Impulse);
    }
    if (timeFirsAtt <= 100 || !Pushed(direction)) return;
    // Sounds 15 steps before the shot at 50. The counter also runs while the aim is at rest, so a
    // draw begun after step 35 fires without this sound.
    if (CoolDownShoot == 35) Play(PowerAbility);  // the draw sound
    if (CoolDownShoot < 50) return;
    CoolDownShoot = 0;
    GameObject* shot = PoolPick(SuperBullet);
    if (!shot) return;
    // Pauses the draw forces for the next 30 steps, and LateUpdate shows the string undrawn
    // meanwhile. With no free arrow this line is not reached and the bow stays drawn.
    Cooldown = 30;
    shot->SetActive(false);
    PoseCopy(shot, 0.0f, {0, 0.5f});
    shot->SetActive(true);
    BulletSpeed.y = Speed;
    Launch(shot, BulletSpeed * 1.23f);
    // Holds the angle for this step; 30 is already under the 190 limit above, so the next step
    // releases it unless the round is stopped.
    if (rb) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
}

void Arc::LateUpdate() {
    if (!ArcFil || !AttachFil1 || !AttachFil2) return;
    const Transform& line = ArcFil->transform();
    // Line points are set in the line's own space, so world positions are converted first.
    auto at = [&](const GameObject* o) { return line.InverseTransformPoint(o->transform().position()); };
    // Rest shape first: with the middle point on the first anchor, the string is a straight line
    // between the anchors. The drawn case below then moves only that middle point to the hand.
    if (Cooldown < 50) {
        ArcFil->SetPosition(0, at(AttachFil1));
        ArcFil->SetPosition(1, at(AttachFil1));
        ArcFil->SetPosition(2, at(AttachFil2));
    }
    if (Cooldown <= 0 && direction.magnitude() > 0.2f)
        if (GameObject* hand = Bras.get()) ArcFil->SetPosition(1, at(hand));
}

// Ghost mode touches the fighter's own body, not the weapons and projectiles it carries
// (tagged "arme") nor its effects ("efface"); only parts on the body layer change layer,
// so the shield bubble and the looks keep theirs.
void Arc::EnterGhost() {
    // A second entry would record the already faded alphas as the originals, and LeaveGhost could
    // then no longer bring the fighter back to full opacity.
    if (!PlayerParent || !m_ghosted.empty()) return;
    const int bodyLayer = PlayerOneOrTwo ? kRedBody : kBlueBody;
    std::vector<GameObject*> open{PlayerParent};
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        // Skipped before its children are queued, so everything carried under a tagged object is
        // left out too.
        if (o->CompareTag("arme") || o->CompareTag("efface")) continue;
        for (GameObject* c : o->children()) open.push_back(c);
        auto* sprite = o->GetComponent<SpriteRenderer>();
        if (!sprite) continue;
        m_ghosted.push_back({sprite, sprite->color.a, sprite->outlineColor.a});
        // The outline fades with the fill: an opaque outline under a faint body reads as
        // a dark silhouette, not a ghost.
        sprite->color.a = std::min(sprite->color.a, kGhostAlpha);
        sprite->outlineColor.a = std::min(sprite->outlineColor.a, kGhostAlpha);
        if (o->layer() == bodyLayer) o->SetLayer(kPassThrough);
    }
}

void Arc::LeaveGhost() {
    const int bodyLayer = PlayerOneOrTwo ? kRedBody : kBlueBody;
    for (const GhostedSprite& g : m_ghosted) {
        SpriteRenderer* sprite = g.sprite.get();
        // A sprite destroyed during the ghost has nothing left to restore.
        if (!sprite) continue;
        sprite->color.a = g.alpha;
        sprite->outlineColor.a = g.outlineAlpha;
        // Only a part still on the pass-through layer goes back to the body layer; one moved
        // elsewhere in the meantime keeps its new layer.
        if (sprite->gameObject()->layer() == kPassThrough) sprite->gameObject()->SetLayer(bodyLayer);
    }
    m_ghosted.clear();
}

// ---------------------------------------------------------------- arrow

void arrow::OnEnable() {
    HasTouch = false;
    rb = gameObject()->GetComponent<RigidBody>();
    TimeDestroy = 0;
    // A projectile re-triggered in flight may still hold the rotation its hit froze; it
    // could not turn nose first again.
    if (rb && !HubStopped()) rb->SetConstraints(RigidbodyConstraints::None);
}

void arrow::FixedUpdate() {
    // In flight the count starts at 0 and runs below it, so it cannot meet the 1 tested next until
    // a hit has set it to 8. The arrow then goes on the seventh step: 7, 6, 5, 4, 3, 2, 1.
    TimeDestroy -= 1;
    if (TimeDestroy == 1 && !HubStopped()) {
        gameObject()->SetActive(false);
        if (rb) rb->SetConstraints(RigidbodyConstraints::None);
        // An explosion that is already showing is left where it is rather than moved to this hit.
        if (GameObject* fx = shootExplosion.get(); fx && !fx->activeSelf()) {
            fx->transform().SetPosition(transform().position());
            fx->SetActive(true);
        }
        return;
    }
    // After a hit the arrow keeps the angle it struck at.
    if (HasTouch || !rb) return;
    // Nose first: turn to the direction of flight by the shorter way round.
    const Vec2 v = rb->velocity();
    // The factor turns radians into degrees, and angleRot allows for the way the sprite points.
    // Flying at -170 with a rotation of 170, the raw difference of -340 wraps to a turn of 20.
    const float heading = std::atan2(v.y, v.x) * 57.29578f - angleRot;
    rb->MoveRotation(rb->rotation() + WrapAngle(heading - rb->rotation()));
}

void arrow::OnCollisionEnter(const Collision&) {
    HasTouch = true;
    // Later contacts during the countdown do not extend it.
    if (TimeDestroy < 1) TimeDestroy = 8;
    if (rb) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
}

// ---------------------------------------------------------------- ball

void ball::OnEnable() { TimeDestroy = 0; }

void ball::FixedUpdate() {
    // Tests the value before the decrement, so the ball goes on the step that takes the count from
    // 2 to 1. Set to 5 it lasts until the fourth step, set to 4 until the third, and set to 2 it
    // goes on the first.
    const int before = TimeDestroy;
    TimeDestroy -= 1;
    if (before != 2) return;
    gameObject()->SetActive(false);
    if (IsViolet) return;
    if (GameObject* fx = shootExplosion.get(); fx && !fx->activeSelf()) {
        fx->transform().SetPosition(transform().position());
        fx->SetActive(true);
    }
}

void ball::OnCollisionEnter(const Collision& c) {
    if (TimeDestroy > 0) return;  // already counting down
    TimeDestroy = 5;
    if (c.gameObject && c.gameObject->CompareTag("arme")) TimeDestroy = 4;
    // Comes last so that it overrides both longer delays.
    if (InstantDestroy) TimeDestroy = 2;
}

}  // namespace ka
