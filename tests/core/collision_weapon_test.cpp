// SPDX-License-Identifier: MIT
#include "core/collision_weapon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hit_feel.h"
#include "core/player_direction.h"
#include "core/skinad.h"
#include "modes/barre.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "platform/util/random.h"

namespace ka {
namespace {

// A weapon at the origin and a struck body, no gravity, contacts handed over by hand so
// that the points and the weapon's speed are exactly the ones a case names.
class CollisionWeaponTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Random::Seed(7);
        world.physics().SetGravity({0, 0});
        weaponObj = world.CreateObject("Sword");
        weaponBody = weaponObj->AddComponent<RigidBody>();
        weapon = weaponObj->AddComponent<CollisionWeapon>();
        weapon->DAMAGE = 0.6f;
        weapon->chocpowerWeapon = 1.0f;
        weapon->chocpowerTete = 2.0f;
        weapon->chocpowerMember = 3.0f;
        weapon->chocpowerSmallMember = 4.0f;
        GameObject* barObj = world.CreateObject("Bar");
        barObj->SetActive(false);  // hits lower a bar that is not shown
        bar = barObj->AddComponent<barre>();
        weapon->AutreJoueur = bar;
        target = world.CreateObject("Target");
        target->transform().SetPosition({50, 0});
        targetBody = target->AddComponent<RigidBody>();
        GameObject* torso = world.CreateObject("Torso");
        torso->transform().SetPosition({-50, 0});
        torsoBody = torso->AddComponent<RigidBody>();
        weapon->CorpsDeAutreStick = torsoBody;
        GameObject* steering = world.CreateObject("Steering");
        steering->SetActive(false);
        stick = steering->AddComponent<PlayerDirection>();
        weapon->PlayerBout = steering;
        effect = world.CreateObject("Spark");
        effect->SetActive(false);
        weapon->collision = effect;
        world.StepFrames(1);
    }

    // One contact of the weapon, moving at `speed`, with the target under `tag`.
    void Hit(const std::string& tag, float speed, std::vector<Vec2> points, int layer = 0) {
        target->tag = tag;
        target->SetLayer(layer);
        weaponBody->SetVelocity({speed, 0});
        Collision c;
        c.gameObject = target;
        c.rigidbody = targetBody;
        for (Vec2 p : points) c.contacts.push_back({p, {-1, 0}});
        weapon->OnCollisionEnter(c);
        weaponBody->SetVelocity({0, 0});
    }

    // The force the last hit left on a body, read back from one step of its motion.
    Vec2 ForceOn(RigidBody* b) {
        Vec2 before = b->velocity();
        world.StepFrames(1);
        return (b->velocity() - before) / 0.02f;  // mass 1
    }

    World world;
    GameObject* weaponObj = nullptr;
    RigidBody* weaponBody = nullptr;
    CollisionWeapon* weapon = nullptr;
    barre* bar = nullptr;
    GameObject* target = nullptr;
    RigidBody* targetBody = nullptr;
    RigidBody* torsoBody = nullptr;
    PlayerDirection* stick = nullptr;
    GameObject* effect = nullptr;
};

struct HitCase {
    const char* tag;
    float speed;
    std::vector<Vec2> points;
    float hpLoss;
    Vec2 force;       // on the struck body
    Vec2 torsoForce;  // on the opponent's torso
    float stun;       // steering stun of the clash
};

class CollisionWeaponTable : public CollisionWeaponTest, public ::testing::WithParamInterface<HitCase> {};

// The weapon sits at the origin, so P - W is the point itself.
INSTANTIATE_TEST_SUITE_P(
    CollisionWeapon, CollisionWeaponTable,
    ::testing::Values(
        // 25 u/s: a = min(250, 200) = 200, then (200 + 150) / 3; pushed along P unnormalised × 2.
        HitCase{"tete", 25, {{2, 0}}, 0.6f / 1.2f, {2 * (350.0f / 3) * 2, 0}, {}, 0},
        HitCase{"tete", 5, {{0, 1}}, 0.5f, {0, (200.0f / 3) * 2}, {}, 0},
        // Two points: the strength carries over, (116.7 + 150) / 3 at the second.
        HitCase{"tete", 25, {{1, 0}, {1, 0}}, 0.5f, {(350.0f / 3 + (350.0f / 3 + 150) / 3) * 2, 0}, {}, 0},
        HitCase{"pointfaible", 25, {{2, 0}}, 0.6f / 1.5f, {2 * (325.0f / 3) * 4, 0}, {}, 0},
        // Limbs cap at 40 and push the torso half as hard again.
        HitCase{"membre", 25, {{2, 0}}, 0.3f, {2 * 40.0f * 3, 0}, {2 * 40.0f * 3 * 1.5f, 0}, 0},
        HitCase{"membre", 0, {{1, 0}}, 0.3f, {10.0f * 3, 0}, {10.0f * 3 * 1.5f, 0}, 0},
        // A clash pushes along the normalised direction, capped at 80; the stun is half
        // the strength before the point.
        HitCase{"arme", 25, {{2, 0}}, 0.0f, {80, 0}, {}, 100}, HitCase{"arme", 2, {{0, 3}}, 0.0f, {0, 50}, {}, 10},
        // Second point of one clash: 80 + 30 before it, so a stun of 40, pushed 80 again.
        HitCase{"arme", 25, {{2, 0}, {2, 0}}, 0.0f, {160, 0}, {}, 40},
        // Scenery: neither hurts nor pushes.
        HitCase{"sol", 25, {{2, 0}}, 0.0f, {}, {}, 0}));

TEST_P(CollisionWeaponTable, DamageKnockbackAndStun) {
    const HitCase& k = GetParam();
    Hit(k.tag, k.speed, k.points);
    EXPECT_NEAR(1.0f - bar->Hp, k.hpLoss, 1e-5f);
    Vec2 f = ForceOn(targetBody);
    EXPECT_NEAR(f.x, k.force.x, 0.05f) << k.tag;
    EXPECT_NEAR(f.y, k.force.y, 0.05f) << k.tag;
    Vec2 t = torsoBody->velocity() / 0.02f;
    EXPECT_NEAR(t.x, k.torsoForce.x, 0.05f);
    EXPECT_NEAR(t.y, k.torsoForce.y, 0.05f);
    EXPECT_NEAR(stick->stunBras, k.stun, 1e-4f);
}

TEST_F(CollisionWeaponTest, ImpactEffectRestartsAtTheContactPoint) {
    Hit("tete", 10, {{1.5f, -0.5f}});
    ASSERT_TRUE(effect->activeSelf());
    EXPECT_NEAR(effect->transform().position().x, 1.5f, 1e-5f);
    EXPECT_NEAR(effect->transform().position().y, -0.5f, 1e-5f);
    // A playing effect is left where it is.
    for (int i = 0; i < 11; ++i) world.StepFrames(1);
    Hit("tete", 10, {{-3, 0}});
    EXPECT_NEAR(effect->transform().position().x, 1.5f, 1e-5f);
}

struct WindowCase {
    int stepsLater;
    bool hurts;
    bool pushes;
};

class CollisionWeaponWindows : public CollisionWeaponTest, public ::testing::WithParamInterface<WindowCase> {};

INSTANTIATE_TEST_SUITE_P(CollisionWeapon, CollisionWeaponWindows,
                         ::testing::Values(WindowCase{3, false, false}, WindowCase{5, false, false},
                                           WindowCase{6, true, false}, WindowCase{10, true, false},
                                           WindowCase{11, true, true}));

TEST_P(CollisionWeaponWindows, SecondContactAfterAKnockback) {
    const WindowCase& k = GetParam();
    Hit("tete", 25, {{1, 0}});
    world.StepFrames(1);  // the first push acts
    const Vec2 v0 = targetBody->velocity();
    for (int i = 1; i < k.stepsLater; ++i) world.StepFrames(1);
    const float hp = bar->Hp;
    Hit("tete", 25, {{1, 0}});
    world.StepFrames(1);
    EXPECT_EQ(bar->Hp < hp, k.hurts);
    EXPECT_EQ((targetBody->velocity() - v0).magnitude() > 0.1f, k.pushes);
}

TEST_F(CollisionWeaponTest, FreshlyActivatedWeaponHitsAtOnce) {
    Hit("tete", 25, {{1, 0}});
    weaponObj->SetActive(false);
    weaponObj->SetActive(true);
    EXPECT_EQ(weapon->TimeCollision, -1);
    EXPECT_EQ(weapon->TimeReCollision, -1.0f);
    const float hp = bar->Hp;
    Hit("tete", 25, {{1, 0}});
    EXPECT_LT(bar->Hp, hp);
}

struct FilterCase {
    bool blue, red;
    int otherLayer;
    bool hits;
};

class CollisionWeaponFilter : public CollisionWeaponTest, public ::testing::WithParamInterface<FilterCase> {};

INSTANTIATE_TEST_SUITE_P(CollisionWeapon, CollisionWeaponFilter,
                         ::testing::Values(FilterCase{true, false, 11, true}, FilterCase{true, false, 8, false},
                                           FilterCase{false, true, 8, true}, FilterCase{false, true, 11, false},
                                           FilterCase{false, false, 8, false}, FilterCase{false, false, 11, false},
                                           FilterCase{true, true, 10, false}));

TEST_P(CollisionWeaponFilter, AttackOnlyEnnemyReactsToTheOpponentOnly) {
    const FilterCase& k = GetParam();
    weapon->AttackOnlyEnnemy = true;
    weapon->BlueObject = k.blue;
    weapon->RedObject = k.red;
    Hit("tete", 25, {{1, 0}}, k.otherLayer);
    EXPECT_EQ(bar->Hp < 1.0f, k.hits);
    EXPECT_EQ(ForceOn(targetBody).magnitude() > 1.0f, k.hits);
}

TEST_F(CollisionWeaponTest, WithoutTheFilterAnyLayerIsHit) {
    Hit("membre", 25, {{1, 0}}, 3);
    EXPECT_NEAR(bar->Hp, 0.7f, 1e-5f);
}

}  // namespace
}  // namespace ka

namespace ka {
namespace {

// A part passing through bodies sits on layer 20, where weapons still meet it: the
// weapon's own fighter's part is left alone, the opponent's is hit as usual.
TEST_F(CollisionWeaponTest, OwnFightersPartsOnThePassThroughLayerAreNeverHit) {
    auto* part = target->AddComponent<skinad>();
    weapon->BlueObject = true;
    weapon->RedObject = false;
    for (bool ownSide : {true, false}) {
        SCOPED_TRACE(ownSide ? "own part" : "opponent's part");
        part->Player1 = ownSide;
        bar->Hp = 1.0f;
        weapon->TimeCollision = weapon->TimeReCollision = -1;
        Hit("membre", 25, {{1, 0}}, 20);
        EXPECT_EQ(bar->Hp < 1.0f, !ownSide);
        EXPECT_EQ(ForceOn(targetBody).magnitude() > 1.0f, !ownSide);
    }
}

}  // namespace
}  // namespace ka

namespace ka {
namespace {

ClipPtr NamedClip(const char* name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 1000;
    c->samples.assign(200, 100);
    return c;
}

struct SoundCase {
    float speed;
    bool layered;  // the heavy sound under the hit
};

// A harder blow sounds louder, and the hardest land with a second, heavier sound; the one
// random pick of the clip stays the only draw.
TEST_F(CollisionWeaponTest, TheHitSoundScalesWithTheBlow) {
    NullAudioBackend audio;
    world.audio().SetBackend(&audio);
    auto* source = weaponObj->AddComponent<AudioSource>();
    weapon->source = source;
    weapon->CoupBrakel1 = weapon->CoupBrakel3 = NamedClip("light");
    weapon->CoupBrakel2 = NamedClip("heavy");
    float last = 0.0f;
    for (const SoundCase& c : std::vector<SoundCase>{{1.0f, false}, {8.0f, false}, {13.0f, false}, {20.0f, true}}) {
        audio.ClearPlayed();
        for (int i = 0; i < 12; ++i) world.StepFrames(1);  // both hit windows over
        Random::Seed(5);
        const int pick = Random::Range(0, 3);
        const std::uint64_t afterPick = Random::Next();
        Random::Seed(5);
        Hit("membre", c.speed, {{0.5f, 0}});
        EXPECT_EQ(Random::Next(), afterPick) << "one draw per hit, as before";
        ASSERT_EQ(audio.played().size(), c.layered ? 2u : 1u) << c.speed;
        const float volume = audio.played()[0].volume;
        EXPECT_NEAR(volume, HitVolume(HitStrength(c.speed)), 1e-5) << c.speed;
        EXPECT_GE(volume, last) << c.speed;
        last = volume;
        EXPECT_EQ(audio.played()[0].clip, pick == 1 ? "heavy" : "light") << c.speed;
        if (c.layered) {
            EXPECT_EQ(audio.played()[1].clip, "heavy");
        }
    }
    world.audio().SetBackend(nullptr);
}

}  // namespace
}  // namespace ka
