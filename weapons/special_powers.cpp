// SPDX-License-Identifier: MIT
#include "weapons/special_powers.h"

#include <cmath>

#include "arenas/meteore_apparition.h"
#include "core/collision_weapon.h"
#include "core/game_manager.h"
#include "core/pied.h"
#include "core/player_direction.h"
#include "core/skinad.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time_state.h"
#include "platform/util/random.h"

namespace ka {

namespace {

// The length of one physics step in seconds; code that moves a body by hand multiplies a speed by
// it to get the distance for that step.
constexpr float kDt = TimeState::kFixedDeltaTime;
// These are compared with layer() and two of them also serve as bit positions in the portal's
// raycast mask, so they have to stay below 32.
constexpr int kBlueBody = 8, kRedBody = 11, kScenery = 10, kSolidScenery = 16;

// With no GameManager in the scene the round counts as running, so the effects still act.
bool Stopped() {
    GameManager* hub = GameManager::instance.get();
    return hub && hub->_isStop;
}

// Null passes straight through, so callers only have to test the result.
RigidBody* BodyOf(GameObject* o) { return o ? o->GetComponent<RigidBody>() : nullptr; }

// Looks at this one object and not at its parents, which is why portal code also asks about the
// object that owns the attached body.
bool IsTeleportable(const GameObject* o) { return o && o->GetComponent<teleportable>(); }

// Switches an effect off and on in one step so its own start-up runs again.
void Retrigger(GameObject* o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}

// Activates a launched effect fresh from rest, so a reused one does not add its old speed.
RigidBody* Launch(GameObject* o) {
    if (!o) return nullptr;
    o->SetActive(true);
    RigidBody* body = BodyOf(o);
    if (body) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0.0f);
    }
    // Callers add their impulse to this body. It is null when the object is missing or has no
    // body; in the second case the object has still been switched on.
    return body;
}

void Play(const Ref<AudioSource>& source, const ClipPtr& clip, float volume = 1.0f) {
    if (AudioSource* s = source.get())
        if (clip) s->PlayOneShot(clip, volume);
}

// Degrees counter-clockwise from the positive x axis: an aim of (0, 1) gives 90. Callers add or
// subtract 90 when the effect's front lies along its y axis.
float AimDegrees(Vec2 aim) { return std::atan2(aim.y, aim.x) * kRad2Deg; }

}  // namespace

// Copies the pose once, without attaching the effect, so it does not follow the source afterwards.
// The turn is in degrees on top of the source's rotation: a source at 30 with a turn of -90 leaves
// the effect at -60.
void PoseCopy(GameObject* effect, const Transform& from, float turn) {
    if (!effect) return;
    effect->transform().SetPosition(from.position());
    effect->transform().SetRotation(from.rotation() + turn);
}

// The index is StatePower, so this order has to match the cases in InfinityGauntlet::Unleash. The
// iron hand borrows entries 0 and 2 for its own powers.
Color PowerColour(int power) {
    switch (power) {
        case 0:
            return {1, 0, 0};
        case 1:
            return {0, 1, 1};
        case 2:
            return {1, 0, 1};
        case 3:
            return {0, 1, 0};
        case 4:
            return {1, 1, 0};
        case 5:
            return {1, 0.5f, 0};
        default:
            return Color::White();
    }
}

// ---------------------------------------------------------------- infinity gauntlet

void InfinityGauntlet::StartOwn() {
    // Unleash has cases 0 to 5. A new power needs this range, the one at the end of Unleash, the
    // switch and the colour table changed together.
    StatePower = Random::Range(0, 6);
    Tint(ImageCrystale, PowerColour(StatePower));
    // A shower that is already assigned is kept, and the world is searched only when the reference
    // is empty.
    if (!MeteorLOL) MeteorLOL = world().FindObjectOfType<MeteoreApparition>(true);
}

void InfinityGauntlet::FixedUpdate() {
    // The glow lights once the stone has been ready for a step.
    if (ImageReflet)
        ImageReflet->color = Cooldown < 0 && ImageCrystale ? ImageCrystale->color.withAlpha(0.3f) : Color::Clear();
    // Unleash leaves the crystal white; a true result here paints it with the power that was drawn
    // for the next shot.
    if (SteerReadAndArm()) {
        Tint(ImageCrystale, PowerColour(StatePower));
    }
    // Unleash clears directionChosen and reloads Cooldown, so one choice fires once and the
    // Cooldown tests below already see the new value.
    if (directionChosen) Unleash();
    // Ends the shower begun by case 2 of Unleash. The test is for equality, so Cooldown must pass
    // through this exact value and not skip over it.
    if (Cooldown == kMeteorOff)
        if (MeteoreApparition* shower = MeteorLOL.get()) shower->Enable = false;
    // The same offsets are written again on each step until kConfusionEnd, which also reaches a
    // PlayerDirection that appears midway. At kConfusionEnd zeros are written once and the flag
    // drops.
    if (ChangePlayer) {
        if (Cooldown > kConfusionEnd) {
            Confuse(DirxLol, DiryLol);
        } else if (Cooldown == kConfusionEnd) {
            Confuse(0.0f, 0.0f);
            ChangePlayer = false;
        }
    }
}

void InfinityGauntlet::Unleash() {
    if (source && PowerAbility) source->PlayOneShot(PowerAbility, 0.4f);
    directionChosen = false;
    Cooldown = kCooldown;
    switch (StatePower) {
        case 0:
            // The pose is set before the effect is switched on, so it shows up at the gauntlet and
            // not where it was last used.
            PoseCopy(Protection, transform());
            if (Protection) Protection->SetActive(true);
            break;
        case 1:
            PoseCopy(TrouNoir, transform());
            // A relative force follows the effect's own up axis, and PoseCopy has just given it
            // the gauntlet's rotation, so the launch goes where the gauntlet points.
            if (RigidBody* hole = Launch(TrouNoir)) hole->AddRelativeForce({0, 10}, ForceMode::Impulse);
            break;
        case 2:
            if (MeteoreApparition* shower = MeteorLOL.get()) shower->Enable = true;
            break;
        case 3:
            PoseCopy(Ralentissement, transform());
            if (Ralentissement) Ralentissement->SetActive(true);
            break;
        case 4:
            // Drawn once per shot and stored, so that FixedUpdate repeats the same offset instead
            // of a new one each step.
            DirxLol = Random::Range(-kConfusionReach, kConfusionReach);
            DiryLol = Random::Range(-kConfusionReach, kConfusionReach);
            Confuse(DirxLol, DiryLol);
            ChangePlayer = true;
            break;
        case 5:
            PoseCopy(Rayon, transform());
            // Pushed along the aim in world space, unlike case 1. An aim of length 1 gives an
            // impulse of 300, and a shorter aim gives proportionally less.
            if (RigidBody* ray = Launch(Rayon)) ray->AddForce(Power * 300.0f, ForceMode::Impulse);
            break;
        default:
            break;
    }
    // The next power is drawn only after the switch has used the current one. White hides it until
    // FixedUpdate tints the crystal again.
    StatePower = Random::Range(0, 6);
    Tint(ImageCrystale, Color::White());
}

// Sets the offsets outright instead of adding to them, so repeated calls do not build up and a
// call with zeros ends the effect. The wearer's own DirCode is skipped.
void InfinityGauntlet::Confuse(float dx, float dy) {
    for (PlayerDirection* pd : world().FindObjectsOfType<PlayerDirection>()) {
        if (pd == DirCode) continue;
        pd->Devx = dx;
        pd->Devy = dy;
    }
}

// ---------------------------------------------------------------- iron hand

namespace {
// Flame red, flight green, laser magenta.
Color HandColour(int power) { return (power == 1 ? Color(0, 1, 0) : PowerColour(power)).withAlpha(0.9f); }
}  // namespace

void IronHand::StartOwn() {
    StatePower = Random::Range(0, 3);
    Tint(Indic, HandColour(StatePower));
}

void IronHand::FixedUpdate() {
    if (SteerReadAndArm()) {
        Tint(Indic, HandColour(StatePower));
    }
    if (directionChosen) Unleash();

    // One FlammeEffect object serves for all the puffs. Every kPuffEvery counts it is switched
    // off, brought back to the hand and launched again, so the old puff disappears as the new one
    // starts.
    if (flametrow && Cooldown >= kFlameEnd && Cooldown % kPuffEvery == 0 && FlammeEffect) {
        FlammeEffect->SetActive(false);
        // With mirror at 1 the turn is -90 degrees, which lays the effect's up axis along the
        // hand's right; at -1 it lies along the left. The impulse below pushes along that up axis.
        PoseCopy(FlammeEffect, transform(), -90.0f * mirror);
        if (RigidBody* puff = Launch(FlammeEffect)) puff->AddRelativeForce({0, kPuffImpulse}, ForceMode::Impulse);
    }
    // The puff test above still accepts kFlameEnd itself, so this block has to come after it to
    // hide a puff launched on the same step.
    if (Cooldown == kFlameEnd) {
        // The unfreeze below needs flametrow still set, so kFlameUnfreeze has to be reached on an
        // earlier step than kFlameEnd, or the hand's rotation would stay locked.
        flametrow = false;
        if (FlammeEffect) FlammeEffect->SetActive(false);
    }
    // A stopped round keeps the hand as it is.
    if (Cooldown == kFlameUnfreeze && flametrow && rb && !Stopped())
        rb->SetConstraints(rb->constraints() & ~RigidbodyConstraints::FreezeRotation);

    // No step factor: a full stick down lifts with 405 N, more than the fighter weighs.
    if (Flight && Cooldown > kFlightEnd && Corps) Corps->AddForce(-Vec2{0.0f, Power.y * 1.5f} * kFlightLift);
    if (Cooldown == kFlightEnd) {
        if (Propulsion) Propulsion->SetActive(false);
        Flight = false;
    }
}

void IronHand::Unleash() {
    directionChosen = false;
    // The default for each power; flight replaces it further down with its own longer or shorter
    // count.
    Cooldown = kCooldown;
    switch (StatePower) {
        case 0:
            PoseCopy(Flamme, transform(), -90.0f * mirror);
            // Flamme is restarted once per shot. The moving puffs are the separate FlammeEffect,
            // which FixedUpdate launches while flametrow is set.
            if (Flamme) Retrigger(Flamme);
            flametrow = true;
            Play(source, PowerAbilityFire);
            // Only the rotation bit is added, so other constraints survive; FixedUpdate takes the
            // same bit away at kFlameUnfreeze.
            if (rb) rb->SetConstraints(rb->constraints() | RigidbodyConstraints::FreezeRotation);
            break;
        case 1:
            PoseCopy(Propulsion, transform(), -90.0f * mirror);
            if (Propulsion) Propulsion->SetActive(true);
            // While this is set, FixedUpdate pushes Corps, not the hand, using only the vertical
            // part of the aim with its sign reversed: stick down lifts and stick up presses down.
            Flight = true;
            Cooldown = kFlightCooldown;
            Play(source, PowerAbilityFly);
            break;
        case 2:
            PoseCopy(Laser, transform());
            if (RigidBody* laser = Launch(Laser)) laser->AddForce(Power * kLaserImpulse, ForceMode::Impulse);
            Play(source, PowerAbilityLaser);
            break;
        default:
            break;
    }
    Tint(Indic, Color(1, 1, 1, 0.5f));
    // Drawn after the shot, while the indicator is a half-clear white; its colour appears when
    // SteerReadAndArm next returns true.
    StatePower = Random::Range(0, 3);
}

// ---------------------------------------------------------------- boxing gloves

namespace {

// Shows or hides a glove: its own colliders and the looks drawn on it (not the jets and
// fists hanging under it, which come and go on their own).
void ShowGlove(GameObject* glove, bool show) {
    if (!glove) return;
    for (Collider* c : glove->GetComponents<Collider>()) c->SetEnabled(show);
    for (GameObject* child : glove->children())
        if (child->name == "Look")
            for (SpriteRenderer* s : child->GetComponents<SpriteRenderer>()) s->SetEnabled(show);
}

void SendFist(GameObject* fist, GameObject* glove, Vec2 aim) {
    if (!fist || !glove) return;
    fist->transform().SetPosition(glove->transform().position());
    // Adding 90 degrees points the fist's down axis along the aim: for an aim to the right the
    // angle is 0, the rotation 90, and down then faces right.
    fist->transform().SetRotation(AimDegrees(aim) + 90.0f);
    if (RigidBody* body = Launch(fist)) body->AddForce(aim * Gauntlet::kFistImpulse, ForceMode::Impulse);
}

}  // namespace

void Gauntlet::StartOwn() {
    if (BoomGrab) BoomGrab->SetEnabled(true);
}

void Gauntlet::FixedUpdate() {
    timeFirsAtt += 1;
    // The other glove follows last step's aim while the fighter stands.
    if (Directionplayer && Directionplayer->ColTime > 0 && AutreMain)
        AutreMain->MovePosition(AutreMain->position() + direction * (speedMain / 1.7f) * kDt);
    ReadInput();
    RememberAim(power, false);
    // Arms one step before the cooldown runs out; the release is never held back.
    if (Cooldown <= 1) Arm();
    Release();
    if (directionChosen) {
        BeginPowerHit();
        Cooldown = kCooldown;
        // RocketPunch runs later in this same step and counts down before it tests, so the first
        // dash step already works with kUltTime - 1.
        UltTime = kUltTime;
        Tint(imageGant, Color::Black());
        Tint(autreImageGant, Color::Black());
    } else if (Cooldown > 0) {
        Cooldown -= 1;
        // Both gloves turn white again at 1, and from the next step on Arm may run, so the colour
        // tells the player when the punch is back.
        if (Cooldown == 1) {
            Tint(imageGant, Color::White());
            Tint(autreImageGant, Color::White());
        }
    }
    RocketPunch();
}

// UltTime picks the stage as it falls by one per step: dash above kDashEnd, fists away at kLaunch,
// gloves back at kGlovesBack. At 0 the punch is over and nothing runs.
void Gauntlet::RocketPunch() {
    if (UltTime <= 0) return;
    UltTime -= 1;
    if (UltTime > kDashEnd) {
        // The other glove moves at full speed and this one at speed / 1.2, so with a speed of 12
        // they travel at 12 and 10 units per second along the same aim.
        if (RigidBody* other = BodyOf(AutreGloves)) other->MovePosition(other->position() + power * speed * kDt);
        if (rb) rb->MovePosition(rb->position() + power * (speed / 1.2f) * kDt);
        if (Propulse1) Propulse1->SetActive(true);
        if (Propulse2) Propulse2->SetActive(true);
    }
    if (UltTime == kLaunch) {
        // With its colliders off, a glove is passed over by Portal::SendFighter, so a teleport
        // during the punch does not bring it back early.
        ShowGlove(gameObject(), false);
        ShowGlove(AutreGloves, false);
        // The fists are switched off together with the jets so that SendFist activates them
        // afresh, even if they are still out from an earlier punch.
        for (GameObject* o : {Propulse1, Propulse2, PunchJet1, PunchJet2})
            if (o) o->SetActive(false);
        SendFist(PunchJet1, gameObject(), power);
        SendFist(PunchJet2, AutreGloves, power);
    }
    if (UltTime == kGlovesBack) {
        ShowGlove(gameObject(), true);
        ShowGlove(AutreGloves, true);
    }
}

// ---------------------------------------------------------------- light-saber

void lightsab::StartOwn() {
    mainHing = gameObject()->GetComponent<HingeJoint>();
    saberStat = gameObject()->GetComponent<CollisionWeapon>();
    // Only the main saber rolls for charges, first after one second and then once per second.
    if (MainSabre) InvokeRepeating([this] { PowerRandom(); }, 1.0f, 1.0f);
}

void lightsab::PowerRandom() {
    // No new roll while a charge is waiting. This keeps power at 3 or 5 until ReleaseCharge reads
    // it to choose what to release.
    if (powerAcitavtion) return;
    // Only 3 and 5 give a charge; other results do nothing until the next roll. This lower-case
    // power is the roll, while Power is the aim vector.
    power = Random::Range(0, 15);
    if (power == 3) {
        if (forceEclair) forceEclair->SetActive(true);
        Play(source, PowerAbilityElectric, 0.2f);
        powerAcitavtion = true;
    } else if (power == 5) {
        if (forcePunch) forcePunch->SetActive(true);
        Play(source, PowerAbilityForcePunch, 0.6f);
        powerAcitavtion = true;
    }
}

void lightsab::FixedUpdate() {
    // The staff keeps spinning with the stick.
    if (DoubleActive && rb) rb->AddForceAtPosition(direction * kSpin * kDt, transform().position(), ForceMode::Impulse);
    timeFirsAtt += 1;
    // Not clamped at zero: it goes on below, which is why readiness is tested with <= 0 while
    // one-time events use equality.
    Cooldown -= 1;
    Steer(rb, maniment);
    ReadInput();
    RememberAim(Power, false);
    if (Cooldown <= 0) Gesture();
    // The lightning's box goes dead one step before a new gesture is accepted; ReleaseCharge
    // enables it again for the next bolt.
    if (MainSabre && Cooldown == 1 && forceEclairPower)
        if (auto* bolt = forceEclairPower->GetComponent<BoxCollider>()) bolt->SetEnabled(false);
    if (directionChosen) {
        BeginPowerHit();
        Cooldown = kCooldown;
        // Every power hit of the main saber flips its form, whether or not a charge is waiting.
        if (MainSabre) SwitchBlades();
        if (powerAcitavtion) ReleaseCharge();
    }
}

// One flag drives the collider, the looks, the damage and the hinge, so they change together.
// Going to twin raises DAMAGE from 0.03 to 0.068, and the next call puts the single values back.
void lightsab::SwitchBlades() {
    DoubleActive = !DoubleActive;
    const bool twin = DoubleActive;
    if (auto* blade = gameObject()->GetComponent<BoxCollider>()) {
        blade->SetOffset(twin ? doubleOffset : singleOffset);
        blade->SetSize(twin ? doubleSize : singleSize);
    }
    if (AutreSabre) {
        if (!twin) {
            // The second saber was inactive during the twin form, so it is brought to this one
            // before it reappears.
            AutreSabre->transform().SetPosition(transform().position());
            AutreSabre->SetActive(true);
        } else {
            AutreSabre->SetActive(false);
        }
    }
    if (doubleSabreApp) doubleSabreApp->SetActive(twin);
    if (saberStat) {
        saberStat->DAMAGE = twin ? 0.068f : 0.03f;
        saberStat->chocpowerMember = twin ? 20.0f : 15.0f;
        saberStat->chocpowerSmallMember = twin ? 25.0f : 20.0f;
        saberStat->chocpowerWeapon = twin ? 7.0f : 5.0f;
    }
    if (mainHing) {
        const float limit = static_cast<float>(twin ? kDoubleLimit : kSingleLimit);
        mainHing->SetLimits({-limit, limit});
    }
}

void lightsab::ReleaseCharge() {
    // Lets PowerRandom roll again; the value in power stays valid for the rest of this method.
    powerAcitavtion = false;
    GameObject* look = power == 3 ? forceEclair : power == 5 ? forcePunch : nullptr;
    GameObject* release = power == 3 ? forceEclairPower : power == 5 ? forcePunchPower : nullptr;
    if (look) look->SetActive(false);
    if (release) {
        // Its up points along the aim.
        release->transform().SetPosition(rb ? rb->position() : transform().position());
        // The minus 90 turns the up axis onto the aim: an aim to the right gives an angle of 0 and
        // a rotation of -90, and up then faces right.
        release->transform().SetRotation(AimDegrees(Power) - 90.0f);
        // The object goes off before its box is enabled and on afterwards, so it starts again with
        // a live collider even if it was still active or its box had been disabled.
        release->SetActive(false);
        if (auto* box = release->GetComponent<BoxCollider>()) box->SetEnabled(true);
        release->SetActive(true);
    }
    if (power == 3) Play(source, PowerAbilityElectric, 0.7f);
    if (power == 5) Play(source, PowerAbilityForcePunch, 0.8f);
}

// ---------------------------------------------------------------- portal gun

void PortalGun::FixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    ReadInput();
    RememberAim(Power, false);
    // Pulled by the muzzle side, a full force with no step factor, so the gun swings round.
    if (rb) rb->AddForceAtPosition(direction * maniment, transform().position() + direction * 5.0f);
    if (Cooldown <= 0) Gesture();
    if (!directionChosen) return;
    directionChosen = false;
    // The shot gets the gun's rotation from PoseCopy, so a negative local x with a positive Speed
    // sends it towards the gun's own left side.
    BulletSpeed.x = -Speed;
    GameObject* shot = nullptr;
    if (TimePortal) {
        Play(source, PowerAbility2);
        shot = SuperBullet1;
    } else {
        Play(source, PowerAbility1);
        shot = SuperBullet2;
    }
    Cooldown = kCooldown;
    // Flipped on each shot, so the two shots and their two sounds take turns.
    TimePortal = !TimePortal;
    PoseCopy(shot, transform());
    if (RigidBody* body = Launch(shot)) body->AddRelativeForce(BulletSpeed, ForceMode::Impulse);
}

// ---------------------------------------------------------------- portal

void Portal::LookUp() {
    if (!source)
        if (GameObject* fx = world().Find("SoundEffect")) source = fx->GetComponent<AudioSource>();
    if (!gManag)
        if (GameObject* hub = world().Find("GameManager")) gManag = hub->GetComponent<GameManager>();
}

void Portal::Start() { LookUp(); }

void Portal::OnEnable() {
    LookUp();
    TimeRecup = 0;
    time = 0;
}

void Portal::OnDisable() {
    TimeRecup = 0;
    // A portal switched off mid-teleport must not leave the fighter without colliders
    // (a round being torn down needs nothing back).
    if (m_restorePending && !gameObject()->destroying()) Restore();
    // Cleared even when Restore is skipped, so no pending teleport is carried into the next
    // activation.
    m_restorePending = false;
    TimeUndoRotation = 0;
}

void Portal::FixedUpdate() {
    if (world().activeSceneName() == "Menu1") return;
    GameObject* partner = AutrePortal.get();
    const bool partnerOpen = partner && partner->activeInHierarchy();
    // PortalFermer should be active exactly when the partner is not open. Equal values therefore
    // mean it is in the wrong state, and it is touched only then.
    if (PortalFermer && PortalFermer->activeSelf() == partnerOpen) PortalFermer->SetActive(!partnerOpen);
    if (TimeRecup > 0) TimeRecup -= 1;
    time += 1;
    // A portal does not expire while a teleport waits to be undone; time keeps counting and it
    // closes on the first step after TimeUndoRotation reaches 0.
    if (time >= timeToDesactive && TimeUndoRotation == 0) {
        time = 0;
        gameObject()->SetActive(false);
        return;
    }
    if (TimeUndoRotation > 0) {
        // The decrement comes before the test for 1, so kRestoreWait has to be at least 2 for
        // Restore to run from here.
        TimeUndoRotation -= 1;
        if (TimeUndoRotation == 1) Restore();
    }
    // A flying portal stops short of the scenery, so nothing is ever sent into a wall.
    if (RigidBody* body = BodyOf(gameObject())) {
        const Vec2 v = body->velocity();
        const float travel = v.magnitude() * kDt;
        if (travel > 0.0f) {
            const std::uint32_t solid = (1u << kScenery) | (1u << kSolidScenery);
            // The ray covers this step's travel plus half a unit: at 20 units per second and a
            // step of 0.02 s it is 0.4 + 0.5 = 0.9 long.
            if (world().physics().Raycast(body->position(), v, travel + 0.5f, solid, false)) body->SetVelocity({0, 0});
        }
    }
}

void Portal::OnTriggerEnter(Collider& other) {
    // Both counts must be zero: TimeRecup keeps an arrival from going straight back, and
    // TimeUndoRotation keeps a second fighter from overwriting the state saved for the first.
    if (TimeRecup != 0 || TimeUndoRotation != 0) return;
    GameObject* partner = AutrePortal.get();
    if (!partner || !partner->activeInHierarchy()) return;
    Portal* far = partner->GetComponent<Portal>();
    GameObject* o = other.gameObject();
    if (!o) return;
    RigidBody* body = other.attachedRigidbody();
    GameObject* owner = body ? body->gameObject() : o;
    // The teleportable mark may sit on the touched collider's object or on the one that owns its
    // body, so both are asked.
    if (IsTeleportable(o) || IsTeleportable(owner)) {
        if (!body) return;
        // A teleport, not a one-step move: the engine caps a step's travel at 2 units
        // and would leave the object flying at the speed of the whole jump.
        ContraitePortail = body->constraints();
        body->SetPosition(partner->transform().position());
        // The partner is blocked for a while because the object arrives inside its trigger and
        // would otherwise be sent back.
        if (far) far->TimeRecup = kObjectRecup;
        return;
    }
    if (o->layer() == kBlueBody || o->layer() == kRedBody) SendFighter(o, far);
}

// Expects the caller to have checked that AutrePortal exists. The fighter is the direct parent of
// the touched part, and its parts stay without colliders and with locked rotation until Restore.
void Portal::SendFighter(GameObject* part, Portal* far) {
    GameObject* fighter = part->parent();
    if (!fighter) return;
    TimeRecup = kFighterRecup;
    if (far) far->TimeRecup = kFighterRecup;
    ParentStick = fighter;
    const Vec2 target = AutrePortal->transform().position();

    // The fighter's own effects stay where they were cast; moving a weapon would drag
    // the effects hanging under it, so their poses are put back afterwards.
    struct Pose {
        RigidBody* body;
        Vec2 position;
        float rotation;
    };
    // Has to be filled before anything moves, since moving a parent part already shifts the
    // effects below it.
    std::vector<Pose> keep;
    for (RigidBody* b : fighter->GetComponentsInChildren<RigidBody>())
        if (IsTeleportable(b->gameObject())) keep.push_back({b, b->position(), b->rotation()});

    m_switchedOff.clear();
    for (Collider* c : fighter->GetComponentsInChildren<Collider>()) {
        // A collider that is already off is not recorded, so Restore cannot switch on something
        // that was off before the teleport.
        if (!c->enabled() || IsTeleportable(c->gameObject())) continue;
        if (RigidBody* b = c->attachedRigidbody(); b && IsTeleportable(b->gameObject())) continue;
        c->SetEnabled(false);
        m_switchedOff.emplace_back(c);
    }
    // Every part to the same point: the joints spread them again before the colliders
    // return. A teleport rather than a one-step move, which the engine caps at 2 units
    // and which would leave the parts flying at 100 u/s.
    m_constraintsBefore.clear();
    for (RigidBody* b : fighter->GetComponentsInChildren<RigidBody>()) {
        if (IsTeleportable(b->gameObject())) continue;
        if (auto* foot = b->gameObject()->GetComponent<Pied>()) foot->haut = false;
        // Saved before FreezeRotation is added, so that Restore can give back the constraints the
        // part had before.
        m_constraintsBefore.emplace_back(b, b->constraints());
        b->SetConstraints(b->constraints() | RigidbodyConstraints::FreezeRotation);
        b->SetPosition(target);
    }
    for (const Pose& p : keep) {
        p.body->SetPosition(p.position);
        p.body->SetRotation(p.rotation);
    }
    Play(source, PowerAbility1);
    TimeUndoRotation = kRestoreWait;
    m_restorePending = true;
}

void Portal::Restore() {
    m_restorePending = false;
    // Only what the teleport switched off comes back: gloves hidden mid-punch and a
    // spent lightning stay as they were.
    for (const Ref<Collider>& c : m_switchedOff)
        if (Collider* collider = c.get()) collider->SetEnabled(true);
    m_switchedOff.clear();
    // The colliders are already back at this point, so a fighter that no longer exists only skips
    // the constraints.
    GameObject* fighter = ParentStick.get();
    if (!fighter) return;
    GameManager* hub = gManag.get();
    const bool stopped = hub ? hub->_isStop : Stopped();
    for (RigidBody* b : fighter->GetComponentsInChildren<RigidBody>()) {
        if (IsTeleportable(b->gameObject())) continue;
        if (auto* foot = b->gameObject()->GetComponent<Pied>()) foot->haut = false;
        // Used for a body that has no saved entry, such as one added to the fighter after the
        // teleport.
        int before = RigidbodyConstraints::None;
        for (const auto& [body, constraints] : m_constraintsBefore)
            if (body.get() == b) before = constraints;
        // If the round stopped during the wait, the parts are frozen completely instead of getting
        // their old freedom back.
        b->SetConstraints(stopped ? RigidbodyConstraints::FreezeAll : before);
    }
    m_constraintsBefore.clear();
}

// ---------------------------------------------------------------- electric touch

void disemblr::Start() {
    if (!source)
        if (GameObject* fx = world().Find("SoundEffect")) source = fx->GetComponent<AudioSource>();
}

void disemblr::OnTriggerEnter(Collider& other) {
    // One shock at a time: further touches are ignored until ElectricChange runs after
    // kStiffSeconds.
    if (Eletric) return;
    GameObject* o = other.gameObject();
    if (!o) return;
    const int own = gameObject()->layer();
    // An effect on layer 9 stiffens parts on layer 11, and one on layer 12 stiffens parts on layer
    // 8; other pairs are ignored.
    if (!((own == 9 && o->layer() == kRedBody) || (own == 12 && o->layer() == kBlueBody))) return;
    GameObject* fighter = o->parent();
    if (!fighter) return;
    ParentStick = fighter;
    if (EffetLier) EffetLier->SetActive(true);
    for (RigidBody* b : fighter->GetComponentsInChildren<RigidBody>())
        if (!IsTeleportable(b->gameObject()))
            b->SetConstraints(b->constraints() | RigidbodyConstraints::FreezeRotation);
    Eletric = true;
    Invoke([this] { ElectricChange(); }, kStiffSeconds);
    Play(source, PowerAbility, 1.0f);
}

void disemblr::ElectricChange() {
    // Cleared before the early return, so the touch works again even when the fighter is gone or
    // the round has stopped.
    Eletric = false;
    GameObject* fighter = ParentStick.get();
    // A stopped round stays frozen as it is.
    if (!fighter || Stopped()) return;
    for (RigidBody* b : fighter->GetComponentsInChildren<RigidBody>()) {
        if (IsTeleportable(b->gameObject())) continue;
        if (b->constraints() == RigidbodyConstraints::FreezePosition) continue;
        b->SetConstraints(b->constraints() & ~RigidbodyConstraints::FreezeRotation);
    }
}

// ---------------------------------------------------------------- effect touches

void PowerTouch::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    if (endOnScenery && o && (o->layer() == kScenery || o->layer() == kSolidScenery) && !other.isTrigger()) {
        gameObject()->SetActive(false);
        return;
    }
    Strike(other);
}

// Staying counts as well, because a part may have entered while the knockback window was still
// closed.
void PowerTouch::OnTriggerStay(Collider& other) { Strike(other); }

// A trigger touch carries no contact data, so two Collision records are built by hand, one seen
// from each side, and passed to the handlers a solid hit would use.
void PowerTouch::Strike(Collider& other) {
    GameObject* o = other.gameObject();
    if (!o || o->layer() != targetLayer || Stopped() || !gameObject()->activeInHierarchy()) return;
    auto* hit = gameObject()->GetComponent<CollisionWeapon>();
    // One strike per knockback window, as a weapon resting on a part strikes once.
    if (!hit || hit->TimeReCollision >= 0.0f) return;
    RigidBody* own = BodyOf(gameObject());
    RigidBody* theirs = other.attachedRigidbody();
    // Both velocities are read before either handler runs, so a knockback applied by the first
    // cannot alter what the second is told.
    const Vec2 ownVelocity = own ? own->velocity() : Vec2{};
    const Vec2 theirVelocity = theirs ? theirs->velocity() : Vec2{};
    const Vec2 w = transform().position();
    const Vec2 p = other.worldCenter();
    Collider* ownCollider = gameObject()->GetComponent<Collider>();

    Collision onEffect;
    onEffect.collider = &other;
    onEffect.otherCollider = ownCollider;
    onEffect.rigidbody = theirs;
    onEffect.gameObject = o;
    // The normal points from the struck part to the effect: with the part at (3, 0) and the effect
    // at (1, 0) it is (-1, 0). The record for the part uses the opposite, (1, 0).
    onEffect.contacts = {{p, (w - p).normalized()}};
    // Also mirrored between the records: an effect at (10, 0) hitting a resting part gives (-10,
    // 0) here and (10, 0) there.
    onEffect.relativeVelocity = theirVelocity - ownVelocity;
    hit->OnCollisionEnter(onEffect);

    if (auto* part = o->GetComponent<skinad>()) {
        Collision onPart;
        onPart.collider = ownCollider;
        onPart.otherCollider = &other;
        onPart.rigidbody = own;
        onPart.gameObject = gameObject();
        onPart.contacts = {{p, (p - w).normalized()}};
        onPart.relativeVelocity = ownVelocity - theirVelocity;
        part->OnCollisionEnter(onPart);
    }
}

void SlowField::OnTriggerStay(Collider& other) {
    GameObject* o = other.gameObject();
    if (!o || (o->layer() != targetLayer && o->layer() != weaponLayer) || Stopped()) return;
    RigidBody* body = other.attachedRigidbody();
    if (!body || body->bodyType() != BodyType::Dynamic) return;
    // The factor compounds with each call: a keep of 0.9 leaves about 35 percent of the speed
    // after ten calls, and 1 would not slow at all.
    body->SetVelocity(body->velocity() * keep);
    body->SetAngularVelocity(body->angularVelocity() * keep);
}

void ForcePush::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    if (!o || o->layer() != targetLayer || Stopped()) return;
    RigidBody* body = other.attachedRigidbody();
    if (!body || body->bodyType() != BodyType::Dynamic) return;
    // A body with several colliders enters more than once, so bodies already pushed are remembered
    // and get a single impulse.
    for (const Ref<RigidBody>& done : m_pushed)
        if (done == body) return;
    m_pushed.emplace_back(body);
    // Multiplying by the mass cancels it out: a mass of 2 with a speedGain of 5 gets an impulse of
    // 10, which adds 5 units per second, the same as for a lighter part.
    body->AddForce(transform().up() * speedGain * body->mass(), ForceMode::Impulse);
}

}  // namespace ka
