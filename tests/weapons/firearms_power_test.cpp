// SPDX-License-Identifier: MIT
// The guns, the bomb thrower and the bow: automatic fire, their power shots and the dash,
// the timelines that follow, and the two projectiles they fire. Unit cases run the
// weapons on free bodies in an empty world without gravity; the fight cases run the real
// round on the training ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/collision_weapon.h"
#include "core/game_begin.h"
#include "core/game_manager.h"
#include "core/left_joystick.h"
#include "core/right_joystick.h"
#include "modes/barre.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "platform/util/log.h"
#include "scenes/prefabs/weapons/firearms_tuning.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/firearms.h"

namespace ka {
namespace {

// Step length the expected values below are built on: a speed v moves a body v × kDt in one step,
// a steady force F adds F × kDt / mass to its speed, and a turn of 10° within one step reads as 10
// / 0.02 = 500° per second.
constexpr float kDt = 0.02f;

::testing::AssertionResult Near(Vec2 a, Vec2 b, float tolerance) {
    // The tolerance is a radius around b, not a limit per axis, and a distance equal to it still
    // passes. A NaN coordinate makes the comparison false, so a broken vector ends in the failure
    // message, which prints both points.
    if ((a - b).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not near (" << b.x << ", " << b.y << ")";
}

// Counts its object's activations (a re-trigger is one more).
class EnableCounter : public Behaviour {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// An empty world with the hub, both joysticks and the effects source; no gravity, so a
// launched body keeps the speed its launch gave it.
class FirearmUnit : public ::testing::Test {
protected:
    // The store and the audio backend are members of the fixture and have to be hooked up before
    // the hub and the weapons exist. The static hub handle is cleared first, so that nothing left
    // by an earlier test stands in for the hub created here.
    void SetUp() override {
        Log::SetEcho(false);
        SetStore(&store);
        GameManager::instance.reset();
        world.audio().SetBackend(&audio);
        world.physics().SetGravity({0, 0});
        hub = world.CreateObject("GameManager")->AddComponent<GameManager>();
        left = world.CreateObject("LeftJoystick")->AddComponent<LeftJoystick>();
        right = world.CreateObject("RightJoystick")->AddComponent<RightJoystick>();
        world.CreateObject("SoundEffect")->AddComponent<AudioSource>();
    }
    // The global store pointer aims at a member of this fixture, so it is dropped before the
    // member dies.
    void TearDown() override { SetStore(nullptr); }

    // A weapon on a free body of 1 kg that neither steers nor glides unless told to.
    template <class T>
    T* Weapon(bool red, Vec2 at = {0, 5}, float rotation = 0.0f) {
        // Red and blue differ in four ways here: the object's name, the two side flags (isBlue is
        // the opposite of PlayerOneOrTwo), and the barrel angle, which points a red weapon along
        // its own -x. Both joysticks are handed over on either side.
        GameObject* o = world.CreateObject(red ? "Weapon2" : "Weapon1");
        o->transform().SetPosition(at);
        o->transform().SetRotation(rotation);
        // With 1 kg an impulse and the speed it gives are the same number, so a kick of 10 reads
        // as 10 units per second. The body gets no collider, so weapons left over from an earlier
        // loop pass cannot push it.
        o->AddComponent<RigidBody>()->SetMass(1.0f);
        auto* w = o->AddComponent<T>();
        w->PlayerOneOrTwo = red;
        w->isBlue = !red;
        w->leftJoystick = left;
        w->rightJoystick = right;
        w->barrelAngle = red ? 180.0f : 0.0f;
        // Two different clips, so that Plays can tell an automatic shot from a power shot by name.
        w->PowerAbility = Clips().Get("shot");
        w->PowerAbilityBigShot = Clips().Get("explosion");
        return w;
    }
    // Half a kilogram by default, so a launch impulse shows up doubled: Speed 2 gives a velocity
    // of 4. The object ends switched off, which is how the tests mark a round as free for firing.
    GameObject* Projectile(const std::string& name, float mass = 0.5f) {
        GameObject* o = world.CreateObject(name);
        // No collider: rounds fired from one spot would push each other apart.
        o->AddComponent<RigidBody>()->SetMass(mass);
        o->SetActive(false);
        return o;
    }
    // The weapon receives the handles, while out collects plain pointers to the same objects in
    // the same order, so a test can watch or put away rounds after the pool has been assigned.
    std::vector<Ref<GameObject>> Pool(const std::string& name, int n, std::vector<GameObject*>* out = nullptr) {
        std::vector<Ref<GameObject>> pool;
        for (int i = 0; i < n; ++i) {
            GameObject* p = Projectile(name + std::to_string(i));
            pool.emplace_back(p);
            if (out) out->push_back(p);
        }
        return pool;
    }
    // The push is scaled to a length of 0.25 whatever the length of d, so {1, 1} and {1, 0}
    // deflect the stick equally far. A zero d is the release: IsTouching becomes false.
    void Stick(bool red, Vec2 d) {
        Joystick* s = red ? static_cast<Joystick*>(right) : static_cast<Joystick*>(left);
        Vec2 k = d.normalized() * 0.25f;
        s->inputVector = {k.x, k.y, 0};
        s->IsTouching = d.sqrMagnitude() > 0;
    }
    // Holds the stick past the warm-up (the gesture arms in the 101st step), then lets go:
    // the power hit fires in the step that returns.
    void ArmAndRelease(bool red, Vec2 aim) {
        // This takes 102 steps in total and ends right after the firing step, so a caller reads
        // the cooldown at its full starting value, before a step has counted it down.
        Stick(red, aim);
        world.StepFrames(101);
        Stick(red, {});
        world.StepFrames(1);
    }
    // The record of played sounds runs from the start of the test, so a test that loops over both
    // sides has to compare against a count taken earlier.
    int Plays(const char* clip) const {
        int n = 0;
        for (const PlayRecord& p : audio.played()) n += p.clip == clip;
        return n;
    }
    // A negative length points the vector the opposite way, which is how the expectations for red
    // are formed: Along(30, -4) is a speed of 4 heading for 210°.
    static Vec2 Along(float degrees, float length) { return Vec2::Rotate({length, 0}, degrees); }

    MemorySettingsStore store;
    NullAudioBackend audio;
    World world;
    GameManager* hub = nullptr;
    LeftJoystick* left = nullptr;
    RightJoystick* right = nullptr;
};

// ---------------------------------------------------------------- automatic fire

TEST_F(FirearmUnit, GunFiresBurstsOfFourFortyStepsApartThenPausesToReload) {
    Gun* gun = Weapon<Gun>(false);
    std::vector<GameObject*> bullets;
    gun->arrow = Pool("Bullet", 4, &bullets);
    GameObject* smoke = world.CreateObject("Fumer");
    smoke->SetActive(false);
    gun->Fumer = smoke;
    Stick(false, {1, 0});
    std::vector<int> shots;
    // -1 means no smoke seen yet; the loop stores the first step it shows and leaves the value
    // alone afterwards.
    int smokeAt = -1;
    for (int step = 1; step <= 420; ++step) {
        world.StepFrames(1);
        for (GameObject* b : bullets)
            if (b->activeSelf()) {
                shots.push_back(step);
                b->SetActive(false);  // landed: back in the pool
            }
        if (smoke->activeSelf() && smokeAt < 0) smokeAt = step;
    }
    // The first shot comes at step 101 and the next three 40 apart, up to 221. The reload then
    // makes the gap 110 steps, and the second burst starts at 331 with the 40-step rhythm again.
    EXPECT_EQ(shots, (std::vector<int>{101, 141, 181, 221, 331, 371, 411}));
    EXPECT_EQ(smokeAt, 221) << "smoke shows at the reload after the fourth shot";
    // One sound per round: the count matches the seven steps listed above.
    EXPECT_EQ(Plays("shot"), 7);
    EXPECT_EQ(Plays("explosion"), 0) << "no power shot without a release";
}

TEST_F(FirearmUnit, AutomaticFireLeavesAlongTheBarrelAndStopsWithTheStick) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Gun* gun = Weapon<Gun>(red, {red ? 5.0f : -5.0f, 5}, 30.0f);
        gun->Speed = 2.0f;
        std::vector<GameObject*> bullets;
        gun->arrow = Pool(red ? "Red bullet" : "Blue bullet", 4, &bullets);
        // The stick points at 45° while the gun is turned by 30°, so the check of the velocity
        // below tells barrel direction from stick direction. Blue is expected at 4 × (cos 30°, sin
        // 30°), about (3.46, 2).
        Stick(red, {1, 1});
        world.StepFrames(101);
        ASSERT_TRUE(bullets[0]->activeSelf());
        // Speed / mass along the barrel: +x of the gun's frame on blue, -x on red.
        const Vec2 expected = Along(30.0f, (red ? -1.0f : 1.0f) * 2.0f / 0.5f);
        EXPECT_TRUE(Near(bullets[0]->GetComponent<RigidBody>()->velocity(), expected, 1e-3f));
        Stick(red, {});
        // A hundred steps is well past the 40-step interval, so a gun that ignored the release
        // would have used its second bullet by now.
        world.StepFrames(100);
        EXPECT_FALSE(bullets[1]->activeSelf()) << "no shot once the stick is let go";
        Stick(red, {1, 1});
        world.StepFrames(1);
        EXPECT_TRUE(bullets[1]->activeSelf()) << "the counter ran on: pushing again fires at once";
    }
}

TEST_F(FirearmUnit, AnExhaustedPoolFiresNothingAndTheNextTryComesAFullIntervalLater) {
    Gun* gun = Weapon<Gun>(false);
    std::vector<GameObject*> bullets;
    // With a single bullet that is left switched on, the pool is empty from the first shot until
    // the test puts the bullet back.
    gun->arrow = Pool("Bullet", 1, &bullets);
    Stick(false, {1, 0});
    world.StepFrames(101);
    ASSERT_TRUE(bullets[0]->activeSelf());
    world.StepFrames(40);  // step 141: the try finds nothing free
    EXPECT_EQ(gun->CoolDownShoot, 0) << "the try still resets the counter";
    EXPECT_EQ(gun->ShootNumber, 1);
    // The failed try is silent and leaves ShootNumber alone, so it does not count towards the four
    // shots of a burst.
    EXPECT_EQ(Plays("shot"), 1);
    // The bullet is free again at step 150. The gun does not fire at that moment: its counter
    // restarted with the failed try at 141, so the next try is due at 141 + 40 = 181.
    world.StepFrames(9);
    bullets[0]->SetActive(false);
    world.StepFrames(30);  // step 180
    EXPECT_FALSE(bullets[0]->activeSelf());
    world.StepFrames(1);  // step 181
    EXPECT_TRUE(bullets[0]->activeSelf());
    EXPECT_EQ(gun->ShootNumber, 2);
}

TEST_F(FirearmUnit, SniperFiresEveryFiftyFiveStepsAndItsBulletsHitFor0_173) {
    Sniper* sniper = Weapon<Sniper>(false);
    std::vector<GameObject*> bullets;
    sniper->arrow = Pool("Bullet", 2, &bullets);
    // The starting value differs from the expected one on purpose: reading 0.173 after a shot
    // shows that firing writes DAMAGE, whatever the bullet carried before.
    for (GameObject* b : bullets) b->AddComponent<CollisionWeapon>()->DAMAGE = 0.5f;
    Stick(false, {1, 0});
    std::vector<int> shots;
    for (int step = 1; step <= 330; ++step) {
        world.StepFrames(1);
        for (GameObject* b : bullets)
            if (b->activeSelf()) {
                shots.push_back(step);
                EXPECT_FLOAT_EQ(b->GetComponent<CollisionWeapon>()->DAMAGE, 0.173f);
                b->SetActive(false);
            }
    }
    // The gap stays at 55 steps even after the fourth shot at 266, where the gun would start its
    // long reload.
    EXPECT_EQ(shots, (std::vector<int>{101, 156, 211, 266, 321})) << "no bursts and no reload";
}

TEST_F(FirearmUnit, BazookaRocketsAreScaledUpFlyOutOfTheMuzzleAndKickTheBazookaBack) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Bazouka* bz = Weapon<Bazouka>(red, {red ? 5.0f : -5.0f, 5});
        bz->barrelAngle = red ? 0.0f : 180.0f;  // its barrel frame runs from the muzzle to the stock
        bz->SpeedBull = 3.0f;
        auto* hinge = bz->gameObject()->AddComponent<HingeJoint>();
        // The limits are switched on here so that the check after one step can show the bazooka
        // turning them off itself.
        hinge->SetLimits({-10, 10});
        hinge->SetUseLimits(true);
        bz->mainHing = hinge;
        std::vector<GameObject*> rockets;
        bz->arrow = Pool(red ? "Red rocket" : "Blue rocket", 2, &rockets);
        for (GameObject* p : rockets) p->AddComponent<CollisionWeapon>();
        // One step lets the bazooka do its setup. The rockets are scaled to 1.3 even though they
        // are still switched off in the pool.
        world.StepFrames(1);
        EXPECT_FALSE(hinge->useLimits());
        EXPECT_FLOAT_EQ(rockets[0]->transform().localScale().x, 1.3f);
        EXPECT_FLOAT_EQ(rockets[1]->transform().localScale().y, 1.3f);
        world.Destroy(hinge);  // free again, so the kick shows in the body's speed
        Stick(red, {1, 0});
        RigidBody* body = bz->gameObject()->GetComponent<RigidBody>();
        // Together with the setup step this makes 100 steps. The stick was pushed only after the
        // first of them, yet the rocket still comes at step 101, so the warm-up counts from the
        // weapon's first step and not from the push.
        world.StepFrames(99);
        // The speed is cleared just before the firing step, so what the body has afterwards is the
        // kick alone.
        body->SetVelocity({0, 0});
        world.StepFrames(1);  // step 101: the first rocket
        ASSERT_TRUE(rockets[0]->activeSelf());
        const float out = red ? -1.0f : 1.0f;  // the muzzle's side in world x
        EXPECT_TRUE(Near(rockets[0]->GetComponent<RigidBody>()->velocity(), {out * 3.0f / 0.5f, 0}, 1e-3f));
        EXPECT_FLOAT_EQ(rockets[0]->GetComponent<CollisionWeapon>()->DAMAGE, 0.15f);
        EXPECT_TRUE(Near(body->velocity(), {-out * 10.0f, 0}, 1e-3f)) << "the kick goes back to the stock";
        // The first rocket left at step 101. After 59 more steps the second is still waiting at
        // 160, and it goes at 161.
        world.StepFrames(59);
        EXPECT_FALSE(rockets[1]->activeSelf());
        world.StepFrames(1);
        EXPECT_TRUE(rockets[1]->activeSelf()) << "every 60 steps";
        Stick(red, {});
    }
}

// ---------------------------------------------------------------- power shots

TEST_F(FirearmUnit, GunTripleShotFansOutAlongTheBarrelOnBothSides) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Gun* gun = Weapon<Gun>(red, {red ? 5.0f : -5.0f, 5}, 20.0f);
        // Speed 1 gives an impulse of 1.5, and on the 0.5 kg rounds that is a velocity of 3. The
        // automatic pool is left empty, so the warm-up launches nothing and makes no shot sound,
        // and the check for zero plays below holds.
        gun->Speed = 1.0f;
        gun->gunsprite = gun->gameObject()->AddComponent<SpriteRenderer>();
        GameObject* shots[3];
        for (int i = 0; i < 3; ++i) shots[i] = Projectile((red ? "Red super " : "Blue super ") + std::to_string(i));
        gun->SuperBullet = shots[0];
        gun->SuperBullet1 = shots[1];
        gun->SuperBullet2 = shots[2];
        // A baseline is needed because the blue pass has already added one explosion to the record
        // when red takes its turn.
        const int bigShots = Plays("explosion");
        ArmAndRelease(red, {1, 0});
        EXPECT_EQ(gun->Cooldown, 190);
        EXPECT_EQ(Plays("explosion"), bigShots + 1);
        EXPECT_EQ(Plays("shot"), 0) << "the automatic-shot sound is not the power shot's";
        const float out = red ? -1.0f : 1.0f;
        // Offsets in degrees from the gun's own 20°: the three rounds end up at 20°, 30° and 10°,
        // in the order SuperBullet, SuperBullet1, SuperBullet2.
        const float turns[3] = {0.0f, 10.0f, -10.0f};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(shots[i]->activeSelf());
            EXPECT_NEAR(shots[i]->transform().rotation(), 20.0f + turns[i], 1e-3f);
            // 1.5 × Speed / 0.5 kg along the barrel, turned with the round.
            EXPECT_TRUE(
                Near(shots[i]->GetComponent<RigidBody>()->velocity(), Along(20.0f + turns[i], out * 3.0f), 1e-3f));
        }
        RigidBody* body = gun->gameObject()->GetComponent<RigidBody>();
        EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation) << "held for the step of the shot";
        EXPECT_EQ(gun->gunsprite->color, red ? Color(1, 0, 0) : Color(0, 0.7f, 1)) << "still ready in that step";
        // The step after the shot does two things: it frees the body and it turns the sprite black
        // for the cooldown. Both were still unchanged in the firing step itself.
        world.StepFrames(1);
        EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
        EXPECT_EQ(gun->gunsprite->color, Color::Black());
        // No second power shot during the cooldown, whatever the stick does.
        Stick(red, {0, 1});
        world.StepFrames(20);
        Stick(red, {});
        world.StepFrames(1);
        // Steps since the shot: 1 for the colour check, 20 with the stick pushed and 1 for the
        // release. That makes 22, so 168 remain. A second shot would have set the value back to
        // 190.
        EXPECT_EQ(gun->Cooldown, 190 - 22);
        EXPECT_FALSE(gun->PowerhitReady);
        // The argument is read once, before stepping, so this runs exactly the 168 remaining steps
        // and lands on 0. The gun counts as ready at 0; the bow's dash has to go below it.
        world.StepFrames(gun->Cooldown);
        EXPECT_EQ(gun->Cooldown, 0);
        EXPECT_EQ(gun->gunsprite->color, red ? Color(1, 0, 0) : Color(0, 0.7f, 1)) << "ready again";
    }
}

TEST_F(FirearmUnit, SniperHeavyRoundIsTurnedHalfRoundRetriggeredAndLeavesThroughTheMuzzle) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Sniper* sniper = Weapon<Sniper>(red, {red ? 5.0f : -5.0f, 5}, -15.0f);
        sniper->gunsprite = sniper->gameObject()->AddComponent<SpriteRenderer>();
        // The round is turned by 180°, so a negative speed in its own frame sends it out of the
        // muzzle. On blue it faces 165°, and -2 / 0.5 = -4 along that heading is a speed of 4
        // towards -15°.
        sniper->SpeedUltime = -2.0f;  // launched backwards in its turned frame
        GameObject* round = Projectile(red ? "Red heavy" : "Blue heavy");
        // The round is already on when the shot comes, so activeSelf could not show that it was
        // fired again. The counter does, because switching it off and on adds one more OnEnable.
        auto* enables = round->AddComponent<EnableCounter>();
        round->SetActive(true);  // still in flight from an earlier shot
        // A speed unlike the expected one: if the shot merely added its impulse to the old motion,
        // (-7, 3) would remain in the result and the velocity check would fail.
        round->GetComponent<RigidBody>()->SetVelocity({-7, 3});
        const int before = enables->enables;
        sniper->SuperBullet = round;
        ArmAndRelease(red, {1, 0});
        EXPECT_EQ(sniper->Cooldown, 220);
        EXPECT_EQ(enables->enables, before + 1) << "switched off and on again";
        // Wrapped, because headings a full turn apart are the same direction and the body may
        // report either of them.
        EXPECT_NEAR(WrapAngle(round->transform().rotation() - (-15.0f + 180.0f)), 0.0f, 1e-3f);
        const float out = red ? -1.0f : 1.0f;
        EXPECT_TRUE(Near(round->GetComponent<RigidBody>()->velocity(), Along(-15.0f, out * 2.0f / 0.5f), 1e-3f))
            << "from rest, not from the speed it had";
        EXPECT_EQ(sniper->gameObject()->GetComponent<RigidBody>()->constraints(), RigidbodyConstraints::None)
            << "the sniper holds nothing";
        world.StepFrames(1);
        EXPECT_EQ(sniper->gunsprite->color, Color::Black());
    }
}

struct ReculCase {
    // Vertical part of a unit aim; negative means fired downwards.
    float aimY;
    // The PowerRecul expected in the step of the shot: 20 for the weak kick, 35 for the strong
    // one.
    int recul;
};

TEST_F(FirearmUnit, BazookaRecoilIsStrongOnlyWhenFiredBelowMinus0_7) {
    // The limit itself is on the weak side: -0.7 still gives 20, and -0.71 is the first listed aim
    // to give 35. Level and upward shots stay weak.
    const ReculCase cases[] = {{-0.7f, 20}, {-0.71f, 35}, {-1.0f, 35}, {0.0f, 20}, {0.6f, 20}};
    for (const ReculCase& c : cases) {
        SCOPED_TRACE(c.aimY);
        Bazouka* bz = Weapon<Bazouka>(false);
        bz->gunsprite = bz->gameObject()->AddComponent<SpriteRenderer>();
        Stick(false, {1, 0});
        world.StepFrames(101);
        Stick(false, {});
        // The released stick no longer gives a direction, so the shot uses the one kept in Power.
        // Writing it after the release and before the firing step sets the aim without rebuilding
        // the gesture; the square root keeps the vector at length 1.
        bz->Power = {std::sqrt(1.0f - c.aimY * c.aimY), c.aimY};  // where the stick was last pushed
        bz->Power.y = c.aimY;
        world.StepFrames(1);
        EXPECT_EQ(bz->Cooldown, 220);
        EXPECT_EQ(bz->PowerRecul, c.recul);
        // The bazooka is removed before the next case, since a second blue one would read the same
        // left stick.
        world.Destroy(bz->gameObject());
        world.StepFrames(1);
    }
}

TEST_F(FirearmUnit, BazookaPowerShotTimeline) {
    for (bool strong : {false, true}) {
        SCOPED_TRACE(strong ? "fired down: rocket jump" : "fired level");
        Bazouka* bz = Weapon<Bazouka>(false, {strong ? 5.0f : -5.0f, 5});
        bz->barrelAngle = 180.0f;
        bz->speed = 2.0f;
        bz->SpeedBull = 5.0f;
        bz->gunsprite = bz->gameObject()->AddComponent<SpriteRenderer>();
        GameObject* shell = Projectile(strong ? "Shell strong" : "Shell level");
        GameObject* blast = world.CreateObject("Back blast");
        blast->SetActive(false);
        bz->SuperBullet = shell;
        bz->SuperShootParticle = blast;
        RigidBody* body = bz->gameObject()->GetComponent<RigidBody>();
        // Straight down is below the -0.7 limit and gives the rocket jump; level gives the short
        // glide.
        const Vec2 aim = strong ? Vec2{0, -1} : Vec2{1, 0};
        Stick(false, aim);
        world.StepFrames(101);
        EXPECT_EQ(bz->gunsprite->color, Color::White());
        Stick(false, {});
        // Each step: how far the bazooka was carried, with its speed cleared after, so
        // only the kinematic moves show.
        std::vector<Vec2> moved;
        for (int i = 0; i < 60; ++i) {
            // Clearing the speed before every step wipes out what earlier kicks left behind. The
            // distance measured across the step is then the move the power shot itself makes.
            body->SetVelocity({0, 0});
            const Vec2 p0 = body->position();
            world.StepFrames(1);
            moved.push_back(body->position() - p0);
            if (i == 0) {
                // Pass 0 is the firing step, so pass i ends with Cooldown at 220 - i. The body is
                // checked as held through pass 49 (171), the release falls in pass 50 (170), and
                // the loop ends at 161 with the body free.
                EXPECT_EQ(bz->Cooldown, 220);
                ASSERT_TRUE(shell->activeSelf());
                EXPECT_FLOAT_EQ(shell->transform().rotation(), 0.0f) << "the shell keeps no heading";
                // A fifth of SpeedBull out of the muzzle (the barrel frame's -y) on 0.5 kg:
                // along the barrel, which still points along +x.
                EXPECT_TRUE(Near(shell->GetComponent<RigidBody>()->velocity(), {5.0f / 5.0f / 0.5f, 0}, 1e-3f));
                // The blast object starts switched off and comes on in the same step as the shell.
                EXPECT_TRUE(blast->activeSelf());
                EXPECT_EQ(bz->gunsprite->color, Color::White()) << "still ready in the step of the shot";
            }
            if (i == 1) {
                EXPECT_EQ(bz->gunsprite->color, Color::Clear());
            }
            if (bz->Cooldown > 170) {
                EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
            }
        }
        EXPECT_EQ(body->constraints(), RigidbodyConstraints::None) << "released at Cooldown 170";
        // Weak: five steps of glide along the aim. Strong: ten steps of upward lift.
        const Vec2 step = strong ? Vec2{0, 35.0f / 1.7f * 2.0f * kDt} : aim * (2.0f * kDt);
        // In numbers: the weak glide moves 2 × 0.02 = 0.04 units a step, 0.2 in all. The strong
        // lift moves 35 / 1.7 × 2 × 0.02, about 0.82 a step, or roughly 8.2 over its ten steps.
        // Every later step must show no carried movement.
        const int carried = strong ? 10 : 5;
        for (int i = 0; i < 60; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(Near(moved[static_cast<std::size_t>(i)], i < carried ? step : Vec2{0, 0}, 1e-3f));
        }
    }
}

TEST_F(FirearmUnit, BazookaStaysHeldWhenPlayIsFrozenAtItsReleaseStep) {
    Bazouka* bz = Weapon<Bazouka>(false);
    bz->gunsprite = bz->gameObject()->AddComponent<SpriteRenderer>();
    RigidBody* body = bz->gameObject()->GetComponent<RigidBody>();
    ArmAndRelease(false, {1, 0});
    // The shot leaves Cooldown at 220, so 49 steps bring it to 171, one short of the release
    // value.
    world.StepFrames(49);
    EXPECT_EQ(bz->Cooldown, 171);
    // The step that would take Cooldown to 170 runs with play stopped. The release belongs to that
    // one value, and the count has moved on when play resumes, so the 30 steps after it do not
    // free the body.
    hub->_isStop = true;
    world.StepFrames(1);
    hub->_isStop = false;
    world.StepFrames(30);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation) << "the one release was missed";
}

struct HoldCase {
    const char* name;
    int kind;  // 0 Gun, 1 bomb, 2 Arc, 3 Sniper, 4 Bazouka
    // True for weapons that clear the hold in each running step; the other two free their body by
    // a different rule or do not hold it at all.
    bool releasesEveryStep;
};

TEST_F(FirearmUnit, WhoFreesTheWeaponBodyEveryStepAndOnlyWhilePlayRuns) {
    const HoldCase cases[] = {
        {"gun", 0, true}, {"bomb", 1, true}, {"bow", 2, true}, {"sniper", 3, false}, {"bazooka", 4, false}};
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponStep* w = nullptr;
        switch (c.kind) {
            case 0:
                w = Weapon<Gun>(false);
                break;
            case 1:
                w = Weapon<bomb>(false);
                break;
            case 2:
                w = Weapon<Arc>(false);
                break;
            case 3:
                w = Weapon<Sniper>(false);
                break;
            default:
                w = Weapon<Bazouka>(false);
                break;
        }
        RigidBody* body = w->gameObject()->GetComponent<RigidBody>();
        // A first step is run before the hold is set by hand, so nothing the weapon does on
        // starting can be mistaken for the release under test.
        world.StepFrames(1);
        // No shot is fired. The hold is put on from outside, which leaves the per-step release as
        // the thing being tested.
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        hub->_isStop = true;
        world.StepFrames(3);
        EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation) << "a frozen game stays frozen";
        hub->_isStop = false;
        world.StepFrames(1);
        EXPECT_EQ(body->constraints(),
                  c.releasesEveryStep ? RigidbodyConstraints::None : RigidbodyConstraints::FreezeRotation);
        // The weapon is taken out before the next kind, as all five cases build a blue weapon at
        // the same spot.
        world.Destroy(w->gameObject());
        world.StepFrames(1);
    }
}

TEST_F(FirearmUnit, GunHeldByItsShotStaysHeldWhilePlayIsFrozen) {
    Gun* gun = Weapon<Gun>(false);
    RigidBody* body = gun->gameObject()->GetComponent<RigidBody>();
    ArmAndRelease(false, {1, 0});
    ASSERT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
    // The gun would normally be free one step after its shot. Ten stopped steps leave it held, and
    // the first running step frees it: its release waits for play, unlike the bazooka's, which is
    // tied to one cooldown value.
    hub->_isStop = true;
    world.StepFrames(10);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
    hub->_isStop = false;
    world.StepFrames(1);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
}

TEST_F(FirearmUnit, BombThrowSpinsTheBombAlongTheAimAndSpendsItsCooldownEvenWithAnEmptyPool) {
    bomb* thrower = Weapon<bomb>(false, {-2, 5});
    thrower->Speed = 2.0f;
    // The thrower's power hit plays PowerAbility, not the big-shot clip, so it gets a sound of its
    // own to count.
    thrower->PowerAbility = Clips().Get("swoosh");
    thrower->gunsprite = thrower->gameObject()->AddComponent<SpriteRenderer>();
    std::vector<GameObject*> bombs;
    thrower->SuperBullet = Pool("Bomb", 1, &bombs);
    // The collider gives the body a rotational inertia, which the torque check needs. It is added
    // while the bomb is still waiting in the pool.
    bombs[0]->AddComponent<CircleCollider>(0.05f);  // something to spin
    Stick(false, {1, 1});
    world.StepFrames(50);
    // The thrower's colours run against the gun's: black means ready, and white is shown during
    // the cooldown.
    EXPECT_EQ(thrower->gunsprite->color, Color::Black()) << "ready";
    EXPECT_FALSE(bombs[0]->activeSelf()) << "no automatic fire";
    // 50 + 51 = 101 steps with the stick held, the same warm-up ArmAndRelease uses, split so that
    // the ready look and the missing automatic fire can be checked half way.
    world.StepFrames(51);
    Stick(false, {});
    world.StepFrames(1);
    EXPECT_EQ(thrower->Cooldown, 90);
    EXPECT_EQ(Plays("swoosh"), 1);
    ASSERT_TRUE(bombs[0]->activeSelf());
    RigidBody* b = bombs[0]->GetComponent<RigidBody>();
    const float h = 1.0f / std::sqrt(2.0f);
    EXPECT_TRUE(Near(b->velocity(), Vec2{h, h} * (2.0f / 0.5f), 1e-3f)) << "Power × Speed, world axes";
    EXPECT_GT(b->angularVelocity(), 100.0f) << "a step of torque Speed × 2";
    // The bomb has flown for one step when this is read: 4 × 0.7071 × 0.02 is about 0.057, so x is
    // near -1.943 rather than exactly -2.
    EXPECT_NEAR(b->position().x, -2.0f + h * 4.0f * kDt, 1e-3f) << "thrown from the weapon's place";
    world.StepFrames(1);
    EXPECT_EQ(thrower->gunsprite->color, Color::White());
    // The second throw finds the pool empty: sound and cooldown all the same.
    world.StepFrames(89);
    Stick(false, {1, 0});
    // The cooldown has just run out (1 + 89 steps after the throw) and the warm-up is long over,
    // so one step of pushing is enough to arm the second throw.
    world.StepFrames(1);
    Stick(false, {});
    world.StepFrames(1);
    EXPECT_EQ(thrower->Cooldown, 90);
    EXPECT_EQ(Plays("swoosh"), 2);
    // The one bomb was never put away, which is what leaves the pool empty for the second throw.
    EXPECT_TRUE(bombs[0]->activeSelf());
}

// ---------------------------------------------------------------- the bow

// A bow with the arm parts it looks up by name and a small fighter to ghost.
class BowUnit : public FirearmUnit {
protected:
    void SetUp() override {
        FirearmUnit::SetUp();
        root = world.CreateObject("Player");
        // Twice the mass of the other parts: the dash impulse of 6 then gives the torso a speed of
        // 3.
        torso = Part("Body", 8, 2.0f);
        head = Part("Head", 8, 1.0f);
        // The face hangs under the head and keeps the default layer. It shows that the ghost fades
        // looks further down the tree without moving such an object to the ghost layer.
        face = world.CreateObject("Face", head);
        faceLook = face->AddComponent<SpriteRenderer>();
        shield = world.CreateObject("Shield", root);
        shield->SetLayer(9);
        shieldLook = shield->AddComponent<SpriteRenderer>();
        // Already fainter than the ghost look, so the dash must neither raise this alpha nor
        // restore it to 1 afterwards.
        shieldLook->color = Color(0, 1, 1, 0.22f);
        carried = world.CreateObject("Carried", root);
        // This tag marks a carried weapon. Its sprite sits on a child object without the tag, so
        // the dash has to leave out the whole branch and not just the tagged object.
        carried->tag = "arme";
        carried->SetLayer(9);
        carriedLook = world.CreateObject("Look", carried)->AddComponent<SpriteRenderer>();
        arm = Part("Arm 2", 8, 1.0f);
        hand = Part("Hand 2", 8, 1.0f);
        other = Part("Hand 1", 8, 1.0f);

        // The fighter and its arms are built first, because the bow finds the arm parts by name.
        bow = Weapon<Arc>(false, {0, 5});
        bow->gunsprite = bow->gameObject()->AddComponent<SpriteRenderer>();
        bow->PowerAbility = Clips().Get("bow");
        bow->PlayerParent = root;
        bow->Corps = torso;
        bow->AvantBras2 = other;
        bow->dash = 6.0f;
        bow->Speed = 1.0f;
        // Both ends of the string are children of the bow, 0.7 above and below its middle, so they
        // turn and move along with it.
        bow->AttachFil1 = world.CreateObject("AttachFil1", bow->gameObject());
        bow->AttachFil1->transform().SetLocalPosition({0.1f, 0.7f});
        bow->AttachFil2 = world.CreateObject("AttachFil2", bow->gameObject());
        bow->AttachFil2->transform().SetLocalPosition({0.1f, -0.7f});
        bow->ArcFil = world.CreateObject("String", bow->gameObject())->AddComponent<LineRenderer>();
        // The line's points are in the line's own space, which is why the string test converts the
        // hand's world position before comparing.
        bow->ArcFil->useWorldSpace = false;
        // Three points: the two ends of the string with the drawing hand's point between them.
        bow->ArcFil->points = {{0, 0}, {0, 0}, {0, 0}};
        bow->SuperBullet = Pool("Arrow", 3, &arrows);
    }
    GameObject* Part(const char* name, int layer, float mass) {
        GameObject* o = world.CreateObject(name, root);
        o->SetLayer(layer);
        // The parts share one spot; they have no colliders, so they do not push each other apart.
        // The place is away from the bow, which gives the string a visible pull.
        o->transform().SetPosition({-3, 3});
        o->AddComponent<RigidBody>()->SetMass(mass);
        o->AddComponent<SpriteRenderer>();
        return o;
    }
    float Alpha(GameObject* o) { return o->GetComponent<SpriteRenderer>()->color.a; }

    GameObject *root, *torso, *head, *face, *shield, *carried, *arm, *hand, *other;
    SpriteRenderer *faceLook, *shieldLook, *carriedLook;
    Arc* bow = nullptr;
    std::vector<GameObject*> arrows;
};

TEST_F(BowUnit, ArrowsFlyOnlyWhileTheStickIsPushedDrawnAtThirtyFiveLoosedAtFifty) {
    Stick(false, {1, 0});
    std::vector<int> draws, loosed;
    int drawsSeen = 0;
    for (int step = 1; step <= 260; ++step) {
        world.StepFrames(1);
        if (Plays("bow") > drawsSeen) {
            drawsSeen = Plays("bow");
            draws.push_back(step);
        }
        for (GameObject* a : arrows)
            if (a->activeSelf()) {
                loosed.push_back(step);
                if (loosed.size() == 1) {
                    EXPECT_EQ(bow->Cooldown, 30);
                    // The tolerance leaves room for the flight within the firing step: 2.46 × 0.02
                    // is about 0.05 units.
                    EXPECT_TRUE(Near(a->transform().position(), {0.5f, 5.0f}, 0.06f)) << "half a unit ahead";
                    EXPECT_TRUE(Near(a->GetComponent<RigidBody>()->velocity(), {1.23f / 0.5f, 0}, 1e-3f));
                    EXPECT_EQ(bow->gameObject()->GetComponent<RigidBody>()->constraints(),
                              RigidbodyConstraints::FreezeRotation);
                }
                // Put back at once, so three arrows are enough for any number of shots and each
                // one is counted in a single step.
                a->SetActive(false);
            }
        // The bow's body is held in the firing step at 101 and must be free again one step later.
        if (step == 102) {
            EXPECT_EQ(bow->gameObject()->GetComponent<RigidBody>()->constraints(), RigidbodyConstraints::None);
        }
    }
    // The first arrow comes as the warm-up ends, with no draw sound before it.
    EXPECT_EQ(loosed, (std::vector<int>{101, 151, 201, 251}));
    // A cycle is 50 steps: the draw sounds 35 steps after an arrow and the next arrow leaves 15
    // later, as in 101, 136, 151. The draw after 236 would fall at 286, beyond the loop.
    EXPECT_EQ(draws, (std::vector<int>{136, 186, 236}));
    Stick(false, {});
    // Longer than one full cycle, so an arrow or a draw sound that ignored the release would have
    // shown up by now.
    world.StepFrames(80);
    for (GameObject* a : arrows) EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Plays("bow"), 3);
}

TEST_F(BowUnit, DrawingPullsTheBowArmBackAndTheHandsIntoTheAim) {
    Stick(false, {0, 1});
    world.StepFrames(1);  // nothing armed yet, but the arms draw
    // Continuous forces for one step, no step factor in the strengths.
    EXPECT_TRUE(Near(arm->GetComponent<RigidBody>()->velocity(), Vec2{0, -0.8f} * 100.0f * kDt / 1.0f, 1e-3f));
    // On 1 kg parts, one step gives the drawing hand 1.4 × 33.3 × 0.02, about 0.93 upwards, and
    // the other hand 1.4 × 25 × 0.02 = 0.7. The bow arm goes the other way with 0.8 × 100 × 0.02 =
    // 1.6.
    EXPECT_TRUE(Near(hand->GetComponent<RigidBody>()->velocity(), Vec2{0, 1.4f} * (100.0f / 3.0f) * kDt, 1e-3f));
    EXPECT_TRUE(Near(other->GetComponent<RigidBody>()->velocity(), Vec2{0, 1.4f} * 25.0f * kDt, 1e-3f));
    // The string's middle point follows the drawing hand; let go, it is straight again.
    LineRenderer* s = bow->ArcFil;
    EXPECT_TRUE(Near(s->points[1], s->transform().InverseTransformPoint(hand->transform().position()), 1e-4f));
    EXPECT_TRUE(Near(s->points[0], {0.1f, 0.7f}, 1e-4f));
    EXPECT_TRUE(Near(s->points[2], {0.1f, -0.7f}, 1e-4f));
    Stick(false, {});
    world.StepFrames(1);
    // At rest the middle point lies on the first end, not half way between the two. The line still
    // looks straight, since the remaining stretch runs from end to end.
    EXPECT_TRUE(Near(s->points[1], s->points[0], 1e-4f));
}

TEST_F(BowUnit, DashThrowsTheBodyAsAGhostForSixtyStepsAndLeavesTheArrowsAlone) {
    Stick(false, {1, 1});
    world.StepFrames(101);
    // The bow has two counters: Cooldown paces the arrows and CooldownUlt the dash. Keeping the
    // first shows that the dash step merely counts it down by one, as any step does.
    const int pacing = bow->Cooldown;
    Stick(false, {});
    world.StepFrames(1);
    EXPECT_EQ(bow->CooldownUlt, 200);
    // The bow turns black in the very step of the dash, while the gun and the sniper change colour
    // one step after their shot.
    EXPECT_EQ(bow->gunsprite->color, Color::Black());
    EXPECT_EQ(bow->Cooldown, pacing - 1) << "the dash does not touch the arrows' pacing";
    EXPECT_EQ(Plays("explosion"), 0) << "the dash makes no big-shot sound";
    const float h = 1.0f / std::sqrt(2.0f);
    EXPECT_TRUE(Near(torso->GetComponent<RigidBody>()->velocity(), Vec2{h, h} * (6.0f / 2.0f), 1e-3f));
    // Ghost: the body fades and passes through; the weapon it carries and the shield's
    // own layer are left as they are, and a faint look is not made less faint.
    for (GameObject* o : {torso, head, arm, hand}) {
        EXPECT_FLOAT_EQ(Alpha(o), Arc::kGhostAlpha) << o->name;
        EXPECT_EQ(o->layer(), 20) << o->name;
    }
    EXPECT_FLOAT_EQ(faceLook->color.a, Arc::kGhostAlpha);
    // The face fades with the rest but stays on its own layer: fading and changing layer are
    // separate effects.
    EXPECT_EQ(face->layer(), 0);
    EXPECT_FLOAT_EQ(shieldLook->color.a, 0.22f);
    EXPECT_EQ(shield->layer(), 9);
    EXPECT_FLOAT_EQ(carriedLook->color.a, 1.0f);
    // A second release during the ghost does nothing.
    Stick(false, {-1, 0});
    world.StepFrames(5);
    Stick(false, {});
    world.StepFrames(1);
    // Five steps of pushing and one of release since the dash. A second dash would have put the
    // counter back to 200.
    EXPECT_EQ(bow->CooldownUlt, 200 - 6);
    // 194 - 141 = 53 steps, up to the last one in which the body is still a ghost. The next step
    // reaches 140, which is 60 steps after the dash, and restores it.
    world.StepFrames(200 - 6 - 141);
    EXPECT_EQ(bow->CooldownUlt, 141);
    EXPECT_EQ(torso->layer(), 20);
    world.StepFrames(1);
    for (GameObject* o : {torso, head, arm, hand}) {
        EXPECT_FLOAT_EQ(Alpha(o), 1.0f) << o->name;
        EXPECT_EQ(o->layer(), 8) << o->name;
    }
    EXPECT_FLOAT_EQ(shieldLook->color.a, 0.22f) << "its own faintness comes back, not full colour";
    EXPECT_EQ(shield->layer(), 9);
    // Ready again only once CooldownUlt is below 0.
    world.StepFrames(140);
    // At 0 the dash is not ready yet. One further step takes the counter to -1, and the ready
    // colour returns.
    EXPECT_EQ(bow->CooldownUlt, 0);
    EXPECT_EQ(bow->gunsprite->color, Color::Black());
    world.StepFrames(1);
    EXPECT_EQ(bow->gunsprite->color, Color(0, 0.7f, 1));
}

// ---------------------------------------------------------------- projectiles

class ProjectileUnit : public FirearmUnit {
protected:
    // A projectile in flight with its behaviour, and a wall to meet.
    template <class T>
    T* Flying(Vec2 at, Vec2 velocity) {
        GameObject* o = world.CreateObject("Shot");
        o->transform().SetPosition(at);
        auto* body = o->AddComponent<RigidBody>();
        body->SetMass(0.1f);
        // Bullet mode makes the physics engine check the path between two steps, so a fast shot
        // does not slip past something thin.
        body->SetBullet(true);
        o->AddComponent<CircleCollider>(0.1f);
        auto* b = o->AddComponent<T>();
        body->SetVelocity(velocity);
        // Each call replaces effect, so a test that fires more than one shot looks at the latest
        // shot's effect. It starts switched off, and the shot switches it on.
        effect = world.CreateObject("Impact");
        effect->SetActive(false);
        b->shootExplosion = effect;
        return b;
    }
    GameObject* Wall(Vec2 at) {
        GameObject* w = world.CreateObject("Wall");
        w->tag = "mur";
        w->transform().SetPosition(at);
        w->AddComponent<BoxCollider>()->SetSize({0.5f, 10.0f});
        return w;
    }
    GameObject* effect = nullptr;
};

TEST_F(ProjectileUnit, ArrowFliesNoseFirstByTheShorterWayRound) {
    // A 3-4-5 triangle: atan2(4, 3) is 53.13°, the heading the arrow must turn to.
    arrow* a = Flying<arrow>({0, 0}, {3, 4});
    world.StepFrames(2);
    EXPECT_NEAR(a->rb->rotation(), 53.1301f, 0.05f);
    // angleRot is subtracted from the heading, so the target jumps to 53.13° - 180° = -126.87°.
    // Half a turn takes at least two steps at 90° each, and the third leaves it time to settle.
    a->angleRot = 180.0f;  // a look drawn nose to the left
    world.StepFrames(3);   // Box2D turns a body at most 90° a step
    EXPECT_NEAR(WrapAngle(a->rb->rotation() - (53.1301f - 180.0f)), 0.0f, 0.05f);
    EXPECT_LT(std::abs(a->rb->angularVelocity()), 1.0f) << "settled, not spinning";
    // At 350° heading for 0°: ten degrees on, not 350 back.
    arrow* b = Flying<arrow>({0, 3}, {0, 0});
    b->rb->SetRotation(350.0f);
    b->rb->SetVelocity({1, 0});
    world.StepFrames(1);
    // Ten degrees in one step is 10 / 0.02 = +500° per second. The long way round would show as a
    // negative spin, so the sign matters as much as the size.
    EXPECT_NEAR(b->rb->angularVelocity(), 10.0f / kDt, 1.0f);
    EXPECT_NEAR(WrapAngle(b->rb->rotation()), 0.0f, 0.05f);
}

TEST_F(ProjectileUnit, ArrowStopsTurningWhereItHitsAndVanishesSevenStepsLater) {
    // At 20 units per second the arrow covers 0.4 a step. The wall's near face is at 2.75 and the
    // arrow's radius is 0.1, so contact comes after about seven steps, well within the 40 allowed.
    arrow* a = Flying<arrow>({0, 0}, {20, 0});
    Wall({3, 0});
    int touched = -1, gone = -1;
    for (int step = 1; step <= 40 && gone < 0; ++step) {
        world.StepFrames(1);
        if (touched < 0 && a->HasTouch) {
            touched = step;
            EXPECT_EQ(a->TimeDestroy, 8);
            EXPECT_EQ(a->rb->constraints(), RigidbodyConstraints::FreezeRotation);
        }
        if (!a->gameObject()->activeSelf()) gone = step;
    }
    ASSERT_GT(touched, 0);
    // The count stands at 8 when the contact step ends; seven further steps bring it to 1, the
    // value at which the arrow goes back to its pool.
    EXPECT_EQ(gone - touched, 7);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(Near(effect->transform().position(), a->transform().position(), 1e-4f));
    EXPECT_EQ(a->rb->constraints(), RigidbodyConstraints::None) << "put away free";
    // Used again: a fresh flight.
    a->gameObject()->SetActive(true);
    EXPECT_FALSE(a->HasTouch);
    // Switching the arrow on again must clear both the touch flag and the count, or a reused arrow
    // would start its flight already spent.
    EXPECT_EQ(a->TimeDestroy, 0);
}

TEST_F(ProjectileUnit, ArrowWaitsWhilePlayIsFrozenAtItsLastStepUntilALaterContact) {
    arrow* a = Flying<arrow>({0, 0}, {0, 0});
    world.StepFrames(1);
    // Called by hand with an empty Collision: the arrow starts its count whatever it hit, and no
    // step of the simulation is mixed into the timing.
    a->OnCollisionEnter(Collision{});
    world.StepFrames(6);
    ASSERT_EQ(a->TimeDestroy, 2);
    hub->_isStop = true;
    // The count reaches 1 while play is stopped. It keeps running but the arrow is not put away,
    // and since 1 has then gone by, play resuming does not help either.
    world.StepFrames(1);
    EXPECT_EQ(a->TimeDestroy, 1);
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "stays where it is";
    world.StepFrames(3);
    hub->_isStop = false;
    world.StepFrames(5);
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "its count has run past 1";
    EXPECT_LT(a->TimeDestroy, 0);
    // A new contact starts the count at 8 again even though it had run below zero, so the arrow
    // can still leave in the usual seven steps.
    a->OnCollisionEnter(Collision{});
    EXPECT_EQ(a->TimeDestroy, 8);
    world.StepFrames(7);
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

struct BallCase {
    const char* name;
    const char* otherTag;
    bool instant, violet;
    // Steps counted from the contact, which is made between two steps: 1 means gone in the very
    // next one.
    int vanishesInStep;
};

TEST_F(ProjectileUnit, BallVanishesSoonAfterItsFirstContact) {
    const BallCase cases[] = {
        {"against the ground", "sol", false, false, 4},
        {"against a weapon", "arme", false, false, 3},
        {"instant", "sol", true, false, 1},
        {"violet leaves no effect", "sol", false, true, 4},
    };
    for (const BallCase& c : cases) {
        SCOPED_TRACE(c.name);
        ball* b = Flying<ball>({0, 0}, {0, 0});
        b->InstantDestroy = c.instant;
        b->IsViolet = c.violet;
        world.StepFrames(3);
        GameObject* other = world.CreateObject("Other");
        other->tag = c.otherTag;
        Collision hit;
        hit.gameObject = other;
        // The first contact decides the delay: 4 steps for the ground, 3 for an object tagged as a
        // weapon, 1 for an instant ball whatever it meets.
        b->OnCollisionEnter(hit);
        int vanished = -1;
        for (int step = 1; step <= 8 && vanished < 0; ++step) {
            if (step == 1) {
                // A weapon alone would give 3 steps, so a ball already counting down from the
                // ground's 4 would vanish early if this later contact were taken into account.
                GameObject* weapon = world.CreateObject("Weapon");
                weapon->tag = "arme";
                Collision later;
                later.gameObject = weapon;
                b->OnCollisionEnter(later);  // ignored while counting
            }
            world.StepFrames(1);
            if (!b->gameObject()->activeSelf()) vanished = step;
        }
        EXPECT_EQ(vanished, c.vanishesInStep);
        // Violet suppresses the effect and nothing else; its delay is the same as for the plain
        // ball on the ground.
        EXPECT_EQ(effect->activeSelf(), !c.violet);
        if (!c.violet) {
            EXPECT_TRUE(Near(effect->transform().position(), b->transform().position(), 1e-4f));
        }
    }
}

// ---------------------------------------------------------------- in a fight

struct WeaponCase {
    int id;
    const char* name;
};
const WeaponCase kFirearms[] = {{4, "gun"}, {21, "sniper"}, {26, "bazooka"}, {15, "bomb"}, {7, "bow"}};

class FirearmFight : public FightFixture {
protected:
    template <class T>
    T* Live(bool red) {
        // The search runs without the argument that includes inactive objects. The result is null
        // when that side carries no weapon of type T, so callers check it first.
        for (T* w : world.FindObjectsOfType<T>())
            if (w->PlayerOneOrTwo == red) return w;
        return nullptr;
    }
    Firearm* LiveFirearm(bool red) { return Live<Firearm>(red); }
    // The step's power-hit clock: `Cooldown`, or the bow's dash cooldown.
    static int PowerClock(Firearm* w) {
        // The bow's Cooldown belongs to its arrows, so reading it here would report the pacing of
        // shots instead of the dash.
        if (auto* bow = dynamic_cast<Arc*>(w)) return bow->CooldownUlt;
        return w->Cooldown;
    }
    static int PowerCooldownOf(int id) {
        switch (id) {
            case 4:
                return Gun::kPowerCooldown;
            case 21:
                return Sniper::kPowerCooldown;
            case 26:
                return Bazouka::kPowerCooldown;
            case 15:
                return bomb::kPowerCooldown;
            default:
                return Arc::kDashCooldown;
        }
    }
    // Puts away every automatic round still in the air, so that only the power hit acts.
    static void ClearAutomaticFire(Firearm* w) {
        // The empty list is the fallback for a weapon that none of the casts match. That is the
        // bomb thrower, whose pool holds the power hit itself and must be left alone.
        const std::vector<Ref<GameObject>> none;
        const std::vector<Ref<GameObject>>* pool = &none;
        if (auto* g = dynamic_cast<Gun*>(w)) pool = &g->arrow;
        if (auto* s = dynamic_cast<Sniper*>(w)) pool = &s->arrow;
        if (auto* b = dynamic_cast<Bazouka*>(w)) pool = &b->arrow;
        if (auto* a = dynamic_cast<Arc*>(w)) pool = &a->SuperBullet;
        for (const Ref<GameObject>& r : *pool)
            if (GameObject* o = r.get()) o->SetActive(false);
    }
    barre* Bar(bool red) {
        GameObject* o = world.FindIncludingInactive(red ? "Life Bar d" : "Life Bar");
        return o ? o->GetComponent<barre>() : nullptr;
    }
    // Where the weapon's shots leave towards, in world axes (the bazooka's barrel frame
    // runs from the muzzle back to the stock).
    static Vec2 Barrel(Firearm* w) {
        // A half turn is added for the bazooka, because its barrelAngle points at the stock and
        // its rounds leave the other way.
        const float out = w->barrelAngle + (dynamic_cast<Bazouka*>(w) ? 180.0f : 0.0f);
        return w->transform().TransformDirection(Vec2::Rotate({1, 0}, out));
    }
    // Holds the stick until the weapon has warmed up and armed: towards `aim`, or, with
    // no aim, at the opponent's chest from the weapon as a player would, and then on
    // until the barrel swings onto the opponent (the stick also walks the fighter, so
    // the weapon sways as it goes).
    ::testing::AssertionResult Arm(bool red, Vec2 aim, Firearm* w) {
        // The bomb is thrown along the stick and not along a barrel, so for it there is no need to
        // wait until a barrel points at the opponent.
        const bool aimed = aim.sqrMagnitude() == 0 && !dynamic_cast<bomb*>(w);
        for (int i = 0; i < 250; ++i) {
            RigidBody* foe = Part(red ? "Body" : "Body d");
            const Vec2 to = foe ? (foe->position() - w->transform().position()).normalized() : Vec2{};
            const bool ready = w->PowerhitReady && w->timeFirsAtt > 101;
            // Within 12° of the opponent, as the cosine of a smaller angle is larger. The loop
            // ends before another Hold, so the stick is still pushed on return and the caller's
            // own release fires the shot.
            if (ready && (!aimed || Vec2::Dot(Barrel(w), to) > std::cos(12.0f * kDeg2Rad))) break;
            Hold(red, aim.sqrMagnitude() > 0 ? aim : to);
            world.StepFrames(1);
            if (auto sane = AllBodiesSane(); !sane) return sane;
        }
        // Running out of the 250 steps fails only if the weapon is not armed. An armed weapon
        // whose barrel missed the 12° window still counts as success, and the shot is then taken
        // as it points.
        if (!w->PowerhitReady) return ::testing::AssertionFailure() << "never armed";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(FirearmFight, EachPowerHitFiresOnTheReleaseOnBothSidesAndLands) {
    for (const WeaponCase& c : kFirearms) {
        for (bool red : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (red ? " on red" : " on blue"));
            hub->weaponB = hub->weaponR = c.id;
            StartFight();
            Firearm* w = LiveFirearm(red);
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(Arm(red, {}, w));
            // Rounds already in the air could hurt or shove the opponent after the release and
            // make a power hit without effect look as if it had landed.
            ClearAutomaticFire(w);
            RigidBody* own = Part(red ? "Body d" : "Body");
            RigidBody* foe = Part(red ? "Body" : "Body d");
            ASSERT_TRUE(own && foe && Bar(!red));
            const float gapBefore = std::abs(foe->position().x - own->position().x);
            const Vec2 foeBefore = foe->position();
            const float hpBefore = Bar(!red)->Hp;
            const int clockBefore = PowerClock(w);
            Hold(red, {});
            world.StepFrames(1);
            EXPECT_EQ(PowerClock(w), PowerCooldownOf(c.id))
                << "fired in the step of the release (from " << clockBefore << ")";
            EXPECT_FALSE(w->PowerhitReady);
            float closest = gapBefore;
            for (int i = 0; i < 120; ++i) {
                world.StepFrames(1);
                ASSERT_TRUE(AllBodiesSane()) << "step " << i;
                // The smallest gap is kept because the fighter may bounce off or pass the
                // opponent; the gap at the end would hide that the dash closed in.
                closest = std::min(closest, std::abs(foe->position().x - own->position().x));
            }
            EXPECT_FALSE(hub->_isStop) << "the shooter's own power hit must not decide the round";
            // It matters: the opponent is hurt or shoved, or (the bow) the fighter closes in.
            const bool hurt = Bar(!red)->Hp < hpBefore;
            const bool shoved = (foe->position() - foeBefore).magnitude() > 0.5f;
            const bool closed = closest < gapBefore - 2.0f;
            EXPECT_TRUE(hurt || shoved || closed)
                << "hp " << hpBefore << " -> " << Bar(!red)->Hp << ", foe moved "
                << (foe->position() - foeBefore).magnitude() << ", closest " << closest << " of " << gapBefore;
            // The clock counts on below zero: the bomb's 90 ends at -30 after 120 steps. An exact
            // match also proves that no second power hit restarted it.
            EXPECT_EQ(PowerClock(w), PowerCooldownOf(c.id) - 120);
        }
    }
}

TEST_F(FirearmFight, ComputerRedFiresOnItsFirstZeroDirection) {
    for (const WeaponCase& c : kFirearms) {
        SCOPED_TRACE(c.name);
        hub->OnePlayer = true;
        hub->weaponB = 1;
        hub->weaponR = c.id;
        StartFight();
        PlayerDirection* red = Controller(true);
        ASSERT_TRUE(red && red->AI);
        Firearm* w = LiveFirearm(true);
        ASSERT_NE(w, nullptr);
        // Stops the controller's timed decisions, which would otherwise overwrite the direction
        // and ability set by hand below.
        red->CancelInvoke();  // decisions by hand
        red->Devx = red->Devy = 0.0f;
        red->PauseCherche = 0.0f;
        red->ability = 1.0f;
        for (int i = 0; i < 120; ++i) world.StepFrames(1);
        ASSERT_TRUE(w->PowerhitReady);
        EXPECT_FALSE(w->JoystickOnZero) << "the computer has no finger";
        // With no joystick to let go, the computer signals its release by ability falling to 0
        // while the weapon is armed.
        red->ability = 0.0f;  // the computer's release
        int firedAfter = -1;
        for (int i = 1; i <= 3 && firedAfter < 0; ++i) {
            world.StepFrames(1);
            // The clock starts at its full value and loses one a step, so up to two steps after
            // the shot it still reads at least full - 2.
            if (PowerClock(w) >= PowerCooldownOf(c.id) - 2) firedAfter = i;
        }
        EXPECT_GE(firedAfter, 1) << "never fired";
        EXPECT_LE(firedAfter, 2) << "it fires on the step it reads the zero direction";
        EXPECT_TRUE(AllBodiesSane());
    }
}

struct LeapCase {
    const char* name;
    int id;
    Vec2 aim;
    // The lower limit proves a real leap, the upper one that the shooter is not flung away.
    float minRise, maxRise;  // of the lower torso, units
};

// The power hits that throw their own fighter: a real leap, but never into the lethal
// ceiling or out of the arena.
TEST_F(FirearmFight, PowerHitsThatMoveTheShooterLeapButStayInTheArena) {
    const LeapCase cases[] = {
        {"bazooka fired down: rocket jump", 26, {0, -1}, 1.5f, 12.0f},
        {"bow dash up", 7, {0, 1}, 1.5f, 12.0f},
        {"bow dash back and up", 7, {-1, 1}, 1.0f, 12.0f},
    };
    for (const LeapCase& c : cases) {
        SCOPED_TRACE(c.name);
        hub->weaponB = c.id;
        hub->weaponR = 1;
        StartFight();
        Firearm* w = LiveFirearm(false);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Arm(false, c.aim, w));
        RigidBody* torso = Part("Body 2");
        Hold(false, {});
        const float y0 = torso->position().y;
        world.StepFrames(1);
        // The two bow rows skip this. For the bazooka, 35 confirms that the downward aim survived
        // until the release and gave the strong kick.
        if (auto* bz = dynamic_cast<Bazouka*>(w)) {
            EXPECT_EQ(bz->PowerRecul, 35);
        }
        // The peak is tracked step by step, as the fighter can be on its way down again before the
        // 80 steps are over.
        float top = y0;
        for (int i = 0; i < 80; ++i) {
            world.StepFrames(1);
            ASSERT_TRUE(AllBodiesSane()) << "step " << i;
            top = std::max(top, torso->position().y);
        }
        EXPECT_GT(top - y0, c.minRise);
        EXPECT_LT(top - y0, c.maxRise);
        EXPECT_FALSE(hub->_isStop) << "the round was not decided by the shooter's own move";
    }
}

TEST_F(FirearmFight, BowDashGhostsTheWholeBlueBodyAndNothingOfRed) {
    hub->weaponB = 7;
    hub->weaponR = 1;
    StartFight();
    Arc* bow = nullptr;
    for (Arc* b : world.FindObjectsOfType<Arc>())
        if (!b->PlayerOneOrTwo) bow = b;
    ASSERT_NE(bow, nullptr);
    ASSERT_TRUE(Arm(false, {1, 0}, bow));
    Hold(false, {});
    world.StepFrames(1);
    ASSERT_EQ(bow->CooldownUlt, 200);
    const char* blueParts[] = {"Head", "Body", "Body 2", "Arm 2", "Hand 2"};
    for (const char* n : blueParts) {
        GameObject* o = world.Find(n);
        ASSERT_NE(o, nullptr) << n;
        EXPECT_EQ(o->layer(), 20) << n;
        EXPECT_FLOAT_EQ(o->GetComponent<SpriteRenderer>()->color.a, Arc::kGhostAlpha) << n;
    }
    // Red's parts must keep their own layer and full colour, which shows that the dash works on
    // the bow's own fighter and not on parts found across the scene.
    for (const char* n : {"Head (3)", "Body d"}) {
        EXPECT_EQ(world.Find(n)->layer(), 11) << n;
        EXPECT_FLOAT_EQ(world.Find(n)->GetComponent<SpriteRenderer>()->color.a, 1.0f) << n;
    }
    EXPECT_EQ(bow->gameObject()->layer(), 9) << "the bow itself keeps hurting";
    world.StepFrames(60);
    // 60 steps after the dash the count is 140, the same restoring step the unit case finds.
    EXPECT_EQ(bow->CooldownUlt, 140);
    for (const char* n : blueParts) {
        EXPECT_EQ(world.Find(n)->layer(), 8) << n;
        EXPECT_FLOAT_EQ(world.Find(n)->GetComponent<SpriteRenderer>()->color.a, 1.0f) << n;
    }
    EXPECT_TRUE(AllBodiesSane());
}

// Automatic fire sets each round's hit as it leaves the barrel: in a built fight that is
// the tuned hit of the weapon's rounds, not a value of the weapon's own.
TEST_F(FirearmFight, AutomaticRoundsHitWithTheirTunedDamage) {
    struct Case {
        int id;
        const char* name;
        float damage;
    };
    // The expected values come from the tuning header, so retuning the rounds does not break this
    // test. It would fail if firing wrote a fixed number instead.
    for (const Case& c : {Case{21, "sniper", firearms_tuning::kSniperBulletHit.damage},
                          Case{26, "bazooka", firearms_tuning::kRocketHit.damage}}) {
        for (bool red : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (red ? " on red" : " on blue"));
            hub->weaponB = hub->weaponR = c.id;
            StartFight();
            // Held by handle: a round decided meanwhile reloads the scene and its weapons.
            const Ref<Firearm> weapon = LiveFirearm(red);
            ASSERT_TRUE(weapon);
            int fired = 0;
            for (int step = 0; step < 250 && weapon && !hub->_isStop; ++step) {
                RigidBody* foe = Part(red ? "Body" : "Body d");
                ASSERT_NE(foe, nullptr);
                Hold(red, (foe->position() - weapon->transform().position()).normalized());
                world.StepFrames(1);
                // The handle is read again after the step, since the step may have reloaded the
                // scene and destroyed the weapon.
                Firearm* w = weapon.get();
                if (!w) break;
                const std::vector<Ref<GameObject>>* pool = nullptr;
                if (auto* s = dynamic_cast<Sniper*>(w)) pool = &s->arrow;
                if (auto* b = dynamic_cast<Bazouka*>(w)) pool = &b->arrow;
                ASSERT_TRUE(pool && !pool->empty());
                for (const Ref<GameObject>& r : *pool) {
                    GameObject* round = r.get();
                    if (!round || !round->activeSelf()) continue;
                    ++fired;
                    EXPECT_FLOAT_EQ(round->GetComponent<CollisionWeapon>()->DAMAGE, c.damage) << "step " << step;
                    // Putting the round away at once keeps it from being counted twice, from
                    // emptying the pool and from deciding the fight before a second shot is seen.
                    round->SetActive(false);
                }
            }
            // Two shots are due well within the 250 steps: in the unit cases the second one comes
            // at step 156 for the sniper and 161 for the bazooka.
            EXPECT_GE(fired, 2) << "automatic fire never came round";
        }
    }
}

TEST_F(FirearmFight, OnlyACarriedWeaponKeepsItsAmmunition) {
    hub->weaponB = 4;
    hub->weaponR = 26;
    StartFight();
    GameObject* gunAmmo = world.FindIncludingInactive("Shoot1 Ammo");
    GameObject* bazookaAmmo = world.FindIncludingInactive("Bazouka2 Ammo");
    ASSERT_NE(gunAmmo, nullptr);
    ASSERT_NE(bazookaAmmo, nullptr);
    EXPECT_TRUE(gunAmmo->activeInHierarchy());
    EXPECT_TRUE(bazookaAmmo->activeInHierarchy());
    // These must not exist at all: the search covers inactive objects too, so ammunition that was
    // merely switched off would be found and fail the check.
    for (const char* gone : {"Shoot2 Ammo", "Sniper1 Ammo", "Sniper2 Ammo", "Bazouka1 Ammo"})
        EXPECT_EQ(world.FindIncludingInactive(gone), nullptr) << gone;
    // Passing true includes the rounds waiting in their pools; before the first shot none of them
    // may be in the air.
    for (arrow* a : world.FindObjectsOfType<arrow>(true)) EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(FirearmFight, NothingOfAPowerHitCarriesOverToTheNextRound) {
    hub->weaponB = 7;
    hub->weaponR = 4;
    // A fresh round's object count, to compare the reloaded one against.
    world.LoadSceneNow("GamePlay");
    world.StepFrames(1);
    const std::size_t fresh = world.objectCount();
    StartFight();
    Firearm* bow = LiveFirearm(false);
    Firearm* gun = LiveFirearm(true);
    ASSERT_TRUE(bow && gun);
    // Blue's stick stays pushed while Arm steps the world for red, so both weapons warm up in the
    // same steps and can be released together.
    Hold(false, {1, 0});
    ASSERT_TRUE(Arm(true, {}, gun));
    Hold(false, {});
    Hold(true, {});
    world.StepFrames(3);  // dash and triple shot under way
    // A precondition: the reload has to happen in the middle of the ghost, or the layer and alpha
    // checks after it would prove nothing.
    ASSERT_EQ(world.Find("Body")->layer(), 20);
    world.LoadSceneNow("GamePlay");
    world.StepFrames(1);
    // A higher count would mean that rounds, effects or other objects of the old round survived
    // the reload; a lower one, that something was not built again.
    EXPECT_EQ(world.objectCount(), fresh);
    for (const char* n : {"Head", "Body", "Body 2", "Arm 2", "Hand 2"}) {
        EXPECT_EQ(world.Find(n)->layer(), 8) << n;
        EXPECT_FLOAT_EQ(world.Find(n)->GetComponent<SpriteRenderer>()->color.a, 1.0f) << n;
    }
    for (arrow* a : world.FindObjectsOfType<arrow>(true)) EXPECT_FALSE(a->gameObject()->activeSelf());
    for (ball* b : world.FindObjectsOfType<ball>(true)) EXPECT_FALSE(b->gameObject()->activeSelf());
}

}  // namespace
}  // namespace ka
