// SPDX-License-Identifier: MIT
// The special powers in real rounds: the infinity gauntlet's stones, the iron hand's
// flame, jet and laser, the boxing gloves' rocket punch, the light-saber's blades and
// force powers, and the portal gun with its portals; plus the arithmetic of the portal,
// the electric touch and the effect touches in a bare world.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "arenas/meteore.h"
#include "arenas/meteore_apparition.h"
#include "core/collision_weapon.h"
#include "core/game_manager.h"
#include "core/pied.h"
#include "modes/barre.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/point_effector.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/prefabs/round_ui.h"
#include "scenes/prefabs/weapons/special_powers_tuning.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/special_powers.h"

namespace ka {
namespace {

namespace sp = special_powers_tuning;

// The numbers a side's weapon is chosen by: Start writes them into hub->weaponB and hub->weaponR.
// kGauntletId is the boxing gloves (class Gauntlet), while the stones' InfinityGauntlet goes by
// kStonesId, so the two are easily confused. kSwordId is what Start gives the side that is not
// under test.
constexpr int kGauntletId = 9, kPortalGunId = 16, kStonesId = 23, kSaberId = 25, kIronHandId = 29, kSwordId = 1;

::testing::AssertionResult Near(Color a, Color b) {
    // Each channel may differ by less than 1e-4, so float rounding does not fail a colour: 0.9
    // against 0.90005 passes, 0.9 against 0.9002 does not. The failure branch prints both colours,
    // because a bare false would not tell which channel was off.
    if (std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
        std::abs(a.a - b.a) < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << "," << a.g << "," << a.b << "," << a.a << ") vs (" << b.r
                                         << "," << b.g << "," << b.b << "," << b.a << ")";
}

// Base for the tests that play in a full round. Start loads the round, Fire performs the power
// gesture, and the small finders fetch live objects by side. Those objects belong to the loaded
// round, so pointers taken before another Start must be fetched again after it.
class SpecialPowerFight : public FightFixture {
protected:
    template <class W>
    W* Weapon(bool red) {
        // Returns the first W on that side, or null. A side with the light-saber has two lightsab
        // components, which is why the saber tests do their own search for the one with MainSabre
        // set.
        for (W* w : world.FindObjectsOfType<W>())
            if (w->PlayerOneOrTwo == red) return w;
        return nullptr;
    }
    /// A round with weapon `id` on side `red` and a sword on the other.
    void Start(int id, bool red) {
        hub->weaponB = red ? kSwordId : id;
        hub->weaponR = red ? id : kSwordId;
        StartFight();
    }
    void WarmUp(WeaponStep* w) {
        // Steps until timeFirsAtt passes 100, or gives up after 200 steps without reporting it, so
        // a weapon that stays cold shows only in a test's later checks. On a warm weapon no step
        // is taken, so a test may call this before Fire, which calls it again, without shifting
        // its timing.
        for (int i = 0; i < 200 && w->timeFirsAtt <= 100; ++i) world.StepFrames(1);
    }
    /// The gesture: the side's stick pushed towards `aim` for a few steps, then let go;
    /// returns after the step in which the finger came off. The computer's side arms on
    /// its own wanted direction and releases on one zero step.
    void Fire(WeaponStep* w, bool red, Vec2 aim, int pushSteps = 3) {
        WarmUp(w);
        // The computer's side has no stick to release, so aim and pushSteps are ignored here. The
        // weapon gets up to 50 steps to arm by itself, and setting ability to 0 turns the wanted
        // direction into zero for the one step that fires.
        if (red && hub->OnePlayer) {
            for (int i = 0; i < 50 && !w->PowerhitReady; ++i) world.StepFrames(1);
            Controller(true)->ability = 0.0f;
            world.StepFrames(1);
            return;
        }
        Hold(red, aim);
        world.StepFrames(pushSteps);
        // The release is what fires, so the stick must have been pushed for at least one step
        // before it. The single step that follows is the firing step, and callers read the
        // weapon's Cooldown as it stands right after that step.
        Hold(red, {});
        world.StepFrames(1);
    }
    barre* Bar(bool red) {
        GameObject* o = world.FindIncludingInactive(red ? kRedLifeBarName : kBlueLifeBarName);
        return o ? o->GetComponent<barre>() : nullptr;
    }
    GameObject* Child(WeaponStep* w, const char* name) { return w->gameObject()->FindChild(name); }
    Vec2 Torso(bool red) { return Part(red ? "Body d" : "Body")->position(); }
};

// ------------------------------------------------------------------ infinity gauntlet

TEST_F(SpecialPowerFight, StonesFireFromTheGestureOnBothSidesAndRedrawThePower) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Start(kStonesId, red);
        auto* g = Weapon<InfinityGauntlet>(red);
        ASSERT_NE(g, nullptr);
        WarmUp(g);
        EXPECT_TRUE(Near(g->ImageCrystale->color, PowerColour(g->StatePower))) << "ready: the pending power's colour";
        EXPECT_TRUE(Near(g->ImageReflet->color, PowerColour(g->StatePower).withAlpha(0.3f))) << "and its glow";
        // Power 3 is forced because the pending one is drawn at random; it is the slowing field,
        // whose object "Ralentissement" is looked for after the shot. The power drawn next is
        // random again, so only its range can be checked.
        g->StatePower = 3;
        Fire(g, red, {red ? -1.0f : 1.0f, 0});
        EXPECT_EQ(g->Cooldown, InfinityGauntlet::kCooldown);
        EXPECT_TRUE(Near(g->ImageCrystale->color, Color::White()));
        EXPECT_GE(g->StatePower, 0);
        EXPECT_LE(g->StatePower, 5);
        EXPECT_TRUE(Child(g, "Ralentissement")->activeSelf());
        world.StepFrames(1);
        EXPECT_TRUE(Near(g->ImageReflet->color, Color::Clear())) << "no glow while cooling down";
        // Pushing during the cooldown arms nothing; the stone stays white.
        Hold(red, {0, 1});
        world.StepFrames(5);
        Hold(red, {});
        world.StepFrames(1);
        // Seven steps have passed since the shot: one for the glow, five with the stick held and
        // one after its release. The firing step itself takes nothing off the cooldown. A second
        // shot would have put the count back to kCooldown.
        EXPECT_EQ(g->Cooldown, InfinityGauntlet::kCooldown - 7);
        EXPECT_TRUE(Near(g->ImageCrystale->color, Color::White()));
        EXPECT_TRUE(AllBodiesSane());
    }
}

// Each stone's effect is placed on the gauntlet, and a draw over many fires covers all
// six powers (the draw after a power hit is uniform over 0..5).
TEST_F(SpecialPowerFight, StonesRedrawCoversAllSixPowers) {
    Start(kStonesId, false);
    auto* g = Weapon<InfinityGauntlet>(false);
    ASSERT_NE(g, nullptr);
    bool seen[6] = {};
    // With an even draw, the chance that one given power is missed in 60 draws is (5/6)^60, about
    // 0.000018, so for the six together about one run in ten thousand would fail by chance. Fewer
    // passes of the loop would raise that quickly.
    for (int i = 0; i < 60; ++i) {
        g->Cooldown = 0;
        g->StatePower = 4;  // the confusion leaves no object behind to run out
        Fire(g, false, {1, 0}, 1);
        ASSERT_GE(g->StatePower, 0);
        ASSERT_LE(g->StatePower, 5);
        seen[g->StatePower] = true;
    }
    for (int p = 0; p < 6; ++p) EXPECT_TRUE(seen[p]) << "power " << p;
}

TEST_F(SpecialPowerFight, ShieldBlackHoleFieldAndRayArePlacedOnTheGauntlet) {
    struct Case {
        int power;
        const char* effect;
    };
    // Powers 2 and 4 are left out: the meteors and the confusion switch on no child object of the
    // gauntlet, and have tests of their own. Each case starts a new round, so no effect of the one
    // before is still running.
    for (const Case& c : {Case{0, "Protection"}, Case{1, "TrouNoir"}, Case{3, "Ralentissement"}, Case{5, "Rayon"}}) {
        SCOPED_TRACE(c.effect);
        Start(kStonesId, false);
        auto* g = Weapon<InfinityGauntlet>(false);
        GameObject* fx = Child(g, c.effect);
        ASSERT_NE(fx, nullptr);
        EXPECT_FALSE(fx->activeSelf());
        g->StatePower = c.power;
        Fire(g, false, {1, 0});
        ASSERT_TRUE(fx->activeSelf());
        // Cast where the gauntlet was in the firing step; the moving ones have moved one step.
        EXPECT_LT(Vec2::Distance(fx->transform().position(), g->transform().position()), 1.0f);
        world.StepFrames(sp::kRayLife + 200);
        EXPECT_FALSE(fx->activeSelf()) << "its lifetime ends it";
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(SpecialPowerFight, BlackHoleDriftsUpTheGauntletAndPullsTheOpponentIn) {
    Start(kStonesId, false);
    auto* g = Weapon<InfinityGauntlet>(false);
    g->StatePower = 1;
    Fire(g, false, {1, 0});
    GameObject* hole = Child(g, "TrouNoir");
    RigidBody* body = hole->GetComponent<RigidBody>();
    // Taken after the shot, from the gauntlet's rotation at that moment. The dot product with it
    // is the speed along the throw, about 10, and the cross product is the sideways part, about 0.
    const Vec2 up = Vec2::Rotate({0, 1}, g->transform().rotation());
    // (0, 10) along the gauntlet's own up, on a 1 kg body, less one step of drag.
    EXPECT_NEAR(Vec2::Dot(body->velocity(), up), 10.0f, 1.0f);
    EXPECT_NEAR(Vec2::Cross(up, body->velocity()), 0.0f, 0.5f);
    // Put it beside the opponent: his torso is drawn towards it.
    const Vec2 torso = Torso(true);
    // The hole is put about 2.52 units from the torso and its own drift is stopped, so the gap is
    // not closed by the hole flying. After 25 steps the distance must have dropped below about
    // 2.02.
    const Vec2 at = torso + Vec2{-2.5f, 0.3f};
    body->SetPosition(at);
    body->SetVelocity({0, 0});
    world.StepFrames(25);
    EXPECT_LT(Vec2::Distance(Torso(true), at), Vec2::Distance(torso, at) - 0.5f);
    EXPECT_TRUE(AllBodiesSane());
}

TEST_F(SpecialPowerFight, ShieldShovesTheOpponentOut) {
    Start(kStonesId, false);
    auto* g = Weapon<InfinityGauntlet>(false);
    g->StatePower = 0;
    Fire(g, false, {1, 0});
    GameObject* shield = Child(g, "Protection");
    ASSERT_TRUE(shield->activeSelf());
    const Vec2 torso = Torso(true);
    // With the bubble's centre 1.2 to the left of the torso, a push away from that centre points
    // along +x, which is the only direction the check below measures.
    const Vec2 at = torso + Vec2{-1.2f, 0};
    shield->GetComponent<RigidBody>()->SetPosition(at);
    world.StepFrames(20);
    EXPECT_GT(Torso(true).x - torso.x, 0.5f) << "pushed away from the bubble's centre";
    EXPECT_TRUE(AllBodiesSane());
}

TEST_F(SpecialPowerFight, SlowingFieldSlowsOnlyTheOpponent) {
    Start(kStonesId, false);
    auto* g = Weapon<InfinityGauntlet>(false);
    g->StatePower = 3;
    Fire(g, false, {1, 0});
    GameObject* field = Child(g, "Ralentissement");
    field->GetComponent<RigidBody>()->SetPosition(Torso(true));
    world.StepFrames(2);
    // Both fighters get the same kick upwards; in the field the opponent keeps 0.8 of
    // his speed a step and barely rises.
    const float red0 = Torso(true).y, blue0 = Torso(false).y;
    // Both fighters start from the same speed, set on every body under their roots, and meet the
    // same gravity. Comparing the two rises therefore singles out the field: red must climb less
    // than 0.6 of what blue climbs in the same eight steps.
    for (const char* root : {"Player", "Player 2"})
        for (RigidBody* b : world.Find(root)->GetComponentsInChildren<RigidBody>()) b->SetVelocity({0, 8});
    world.StepFrames(8);
    EXPECT_LT(Torso(true).y - red0, 0.6f * (Torso(false).y - blue0));
    EXPECT_TRUE(AllBodiesSane());
}

TEST_F(SpecialPowerFight, RayCrossesTheArenaHurtsTheOpponentAndEndsOnTheWall) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Start(kStonesId, red);
        auto* g = Weapon<InfinityGauntlet>(red);
        g->StatePower = 5;
        const Vec2 aim = (Torso(!red) - g->transform().position()).normalized();
        Fire(g, red, aim);
        GameObject* ray = Child(g, "Rayon");
        ASSERT_TRUE(ray->activeSelf());
        // Power × 300 on 10 kg along the aim the stick last held.
        EXPECT_NEAR(ray->GetComponent<RigidBody>()->velocity().magnitude(), 30.0f, 0.5f);
        EXPECT_GT(Vec2::Dot(ray->GetComponent<RigidBody>()->velocity().normalized(), g->Power), 0.99f);
        const float hp = Bar(!red)->Hp;
        bool ended = false;
        for (int i = 0; i < sp::kRayLife && !ended; ++i) {
            world.StepFrames(1);
            ended = !ray->activeSelf();
        }
        EXPECT_LT(Bar(!red)->Hp, hp) << "the ray struck the opponent";
        EXPECT_TRUE(ended);
        EXPECT_LT(std::abs(ray->transform().position().x), 21.5f) << "stopped at the wall, not beyond";
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(SpecialPowerFight, ConfusionDrivesEveryOtherControllerUntilCooldownOneHundred) {
    Start(kStonesId, false);
    auto* g = Weapon<InfinityGauntlet>(false);
    g->StatePower = 4;
    Fire(g, false, {1, 0});
    PlayerDirection* own = Controller(false);
    PlayerDirection* other = Controller(true);
    ASSERT_TRUE(g->ChangePlayer);
    EXPECT_LE(std::abs(g->DirxLol), 5.0f);
    EXPECT_LE(std::abs(g->DiryLol), 5.0f);
    // A draw of (0, 0) would leave the other controller as it was and the comparisons below would
    // prove nothing, so at least one component has to be non-zero.
    EXPECT_GT(std::abs(g->DirxLol) + std::abs(g->DiryLol), 0.0f);
    EXPECT_FLOAT_EQ(other->Devx, g->DirxLol);
    EXPECT_FLOAT_EQ(other->Devy, g->DiryLol);
    EXPECT_FLOAT_EQ(own->Devx, 0.0f) << "the owner is spared";
    // Overwritten in between, it is put back every step while the cooldown is above 100.
    other->Devx = 0.25f;
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(other->Devx, g->DirxLol);
    while (g->Cooldown > InfinityGauntlet::kConfusionEnd + 1) world.StepFrames(1);
    // The loop stops with the cooldown one above kConfusionEnd, the last count at which the
    // confusion still holds. The next step reaches kConfusionEnd itself, where both values go back
    // to 0.
    EXPECT_FLOAT_EQ(other->Devy, g->DiryLol);
    world.StepFrames(1);
    EXPECT_EQ(g->Cooldown, InfinityGauntlet::kConfusionEnd);
    EXPECT_FALSE(g->ChangePlayer);
    EXPECT_FLOAT_EQ(other->Devx, 0.0f);
    EXPECT_FLOAT_EQ(other->Devy, 0.0f);
    EXPECT_TRUE(AllBodiesSane());
}

TEST_F(SpecialPowerFight, ConfusionWithoutItsOwnerWiredConfusesTheOwnerToo) {
    Start(kStonesId, false);
    auto* g = Weapon<InfinityGauntlet>(false);
    g->DirCode = nullptr;
    g->StatePower = 4;
    Fire(g, false, {1, 0});
    EXPECT_FLOAT_EQ(Controller(false)->Devx, g->DirxLol);
    EXPECT_FLOAT_EQ(Controller(true)->Devx, g->DirxLol);
}

TEST_F(SpecialPowerFight, MeteorStoneOnlySoundsAndCoolsDownUntilTheSpawnerExists) {
    Start(kStonesId, false);
    auto* g = Weapon<InfinityGauntlet>(false);
    g->StatePower = 2;
    Fire(g, false, {1, 0});
    EXPECT_EQ(g->Cooldown, InfinityGauntlet::kCooldown);
    // None of the four child effects may come on, and no controller is confused: this stone works
    // through the arena's meteor shower, which the next test follows.
    for (const char* name : {"Protection", "TrouNoir", "Ralentissement", "Rayon"})
        EXPECT_FALSE(Child(g, name)->activeSelf()) << name;
    EXPECT_FALSE(g->ChangePlayer);
    world.StepFrames(InfinityGauntlet::kCooldown);
    EXPECT_TRUE(AllBodiesSane());
}

TEST_F(SpecialPowerFight, MeteorStoneSwitchesTheShowerOnUntilCooldownThirty) {
    Start(kStonesId, false);
    auto* g = Weapon<InfinityGauntlet>(false);
    MeteoreApparition* shower = world.FindObjectOfType<MeteoreApparition>();
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(g->MeteorLOL.get(), shower);
    EXPECT_FALSE(shower->Enable);
    g->StatePower = 2;
    Fire(g, false, {1, 0});
    EXPECT_TRUE(shower->Enable);
    int fallen = 0;
    // Remembers the rocks already counted: insert returns true in second only the first time, so a
    // rock that stays active for many steps counts once, and so does one that falls again later.
    // fallen is therefore the number of different rocks, not the number of falls.
    std::set<GameObject*> seen;
    while (g->Cooldown > InfinityGauntlet::kMeteorOff) {
        world.StepFrames(1);
        for (const Ref<GameObject>& m : shower->blocs)
            if (m->activeSelf() && seen.insert(m.get()).second) ++fallen;
        // The last step brings the cooldown to kMeteorOff and switches the shower off within that
        // same step, so the "still on" assertion has to skip it.
        if (g->Cooldown > InfinityGauntlet::kMeteorOff) {
            ASSERT_TRUE(shower->Enable) << "still on at cooldown " << g->Cooldown;
        }
    }
    EXPECT_EQ(g->Cooldown, InfinityGauntlet::kMeteorOff);
    EXPECT_FALSE(shower->Enable);
    EXPECT_GT(fallen, 2) << "meteors came down while it was on";
    EXPECT_TRUE(AllBodiesSane());
}

TEST_F(SpecialPowerFight, AMeteorHurtsTheFighterItStrikesAndVanishes) {
    struct Case {
        bool red;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.red ? "red" : "blue");
        Start(kSwordId, false);
        MeteoreApparition* shower = world.FindObjectOfType<MeteoreApparition>();
        ASSERT_NE(shower, nullptr);
        GameObject* m = shower->blocs[0].get();
        const float before = Bar(c.red)->Hp, other = Bar(!c.red)->Hp;
        m->transform().SetPosition(Torso(c.red) + Vec2{0.0f, 4.0f});
        m->SetActive(true);
        for (int i = 0; i < 50 && m->activeSelf(); ++i) world.StepFrames(1);
        EXPECT_FALSE(m->activeSelf()) << "gone after its strike";
        auto* rock = m->GetComponent<meteore>();
        // One full DAMAGE is expected, not a share that depends on the part struck as with the
        // weapons' touches. The rock goes inactive on its strike, so it cannot take a second
        // helping while it rests on the fighter.
        EXPECT_FLOAT_EQ(Bar(c.red)->Hp, before - rock->DAMAGE);
        EXPECT_FLOAT_EQ(Bar(!c.red)->Hp, other);
        world.LoadSceneNow("Menu1");
        world.StepFrames(1);
    }
}

// ------------------------------------------------------------------ iron hand

TEST_F(SpecialPowerFight, IronHandIndicatorShowsThePendingPower) {
    Start(kIronHandId, false);
    auto* h = Weapon<IronHand>(false);
    // Indexed by StatePower: red for the flame (0), green for the flight (1), magenta for the
    // laser (2), each at 0.9 opacity. Once the hand has fired, the indicator turns to half-clear
    // white instead.
    const Color expected[] = {{1, 0, 0, 0.9f}, {0, 1, 0, 0.9f}, {1, 0, 1, 0.9f}};
    WarmUp(h);
    for (int p = 0; p < 3; ++p) {
        h->StatePower = p;
        world.StepFrames(1);
        EXPECT_TRUE(Near(h->Indic->color, expected[p])) << "power " << p;
    }
    h->StatePower = 2;
    Fire(h, false, {1, 0});
    EXPECT_TRUE(Near(h->Indic->color, Color(1, 1, 1, 0.5f)));
    EXPECT_EQ(h->Cooldown, IronHand::kCooldown);
    EXPECT_GE(h->StatePower, 0);
    EXPECT_LE(h->StatePower, 2);
}

TEST_F(SpecialPowerFight, FlameTimelineOnBothSides) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Start(kIronHandId, red);
        auto* h = Weapon<IronHand>(red);
        h->StatePower = 0;
        Fire(h, red, {red ? -1.0f : 1.0f, 0});
        ASSERT_EQ(h->Cooldown, IronHand::kCooldown);
        GameObject* flame = Child(h, "Flamme");
        GameObject* puff = Child(h, "FlammeEffect");
        EXPECT_TRUE(flame->activeSelf());
        EXPECT_TRUE(h->flametrow);
        EXPECT_TRUE(h->rb->constraints() & RigidbodyConstraints::FreezeRotation);
        // The cone is turned a quarter so that its up leaves the palm, forward.
        const Vec2 forward = Vec2::Rotate({red ? -1.0f : 1.0f, 0}, h->transform().rotation());
        EXPECT_GT(Vec2::Dot(flame->transform().up(), forward), 0.99f);
        // Puffs at every multiple of 15 from 135 down to 30, each thrown forward.
        std::vector<int> puffs;
        RigidBody* puffBody = nullptr;
        while (h->Cooldown > IronHand::kFlameEnd - 1) {
            world.StepFrames(1);
            if (h->Cooldown == IronHand::kFlameUnfreeze) {
                EXPECT_FALSE(h->rb->constraints() & RigidbodyConstraints::FreezeRotation) << "free again at 125";
            }
            puffBody = puff->GetComponent<RigidBody>();
            // A puff is noted only on steps whose cooldown is a multiple of kPuffEvery and above
            // 30, so the step at 30 stays out of the list. From 135 in strides of 15 that leaves
            // seven entries, the last at 45.
            if (puff->activeSelf() && puffBody && h->Cooldown % IronHand::kPuffEvery == 0 && h->Cooldown > 30) {
                puffs.push_back(h->Cooldown);
                const Vec2 out = Vec2::Rotate({red ? -1.0f : 1.0f, 0}, h->transform().rotation());
                EXPECT_GT(Vec2::Dot(puffBody->velocity(), out), 15.0f) << "at " << h->Cooldown;
            }
        }
        EXPECT_EQ(puffs, (std::vector<int>{135, 120, 105, 90, 75, 60, 45}));
        EXPECT_EQ(h->Cooldown, IronHand::kFlameEnd - 1);
        EXPECT_FALSE(h->flametrow);
        EXPECT_FALSE(puff->activeSelf());
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(SpecialPowerFight, FlameBurnsAnOpponentInFront) {
    Start(kIronHandId, false);
    auto* h = Weapon<IronHand>(false);
    // Walk up to the opponent first.
    WarmUp(h);
    Hold(false, {1, 0});
    // Walking and arming are the same push of the stick, so letting go at the end of the walk
    // fires at once. StatePower therefore has to be set before the release. The walk ends at a gap
    // of 2.5 units or after 60 steps.
    for (int i = 0; i < 60 && Torso(true).x - Torso(false).x > 2.5f; ++i) world.StepFrames(1);
    h->StatePower = 0;
    Hold(false, {});
    world.StepFrames(1);
    ASSERT_EQ(h->Cooldown, IronHand::kCooldown);
    const float hp = Bar(true)->Hp;
    world.StepFrames(IronHand::kCooldown - IronHand::kFlameEnd);
    EXPECT_LT(Bar(true)->Hp, hp);
    EXPECT_TRUE(AllBodiesSane());
}

TEST_F(SpecialPowerFight, FlameUnfreezeWaitsWhilePlayIsStopped) {
    Start(kIronHandId, false);
    auto* h = Weapon<IronHand>(false);
    h->StatePower = 0;
    Fire(h, false, {1, 0});
    // Play is stopped only after the flame has begun. The cooldown still counts down, or the loop
    // below would not end, yet passing kFlameUnfreeze must not unlock the hand, since that would
    // set a body loose in a stopped game. The check comes two steps past that mark.
    hub->_isStop = true;
    while (h->Cooldown > IronHand::kFlameUnfreeze - 2) world.StepFrames(1);
    EXPECT_TRUE(h->rb->constraints() & RigidbodyConstraints::FreezeRotation);
}

TEST_F(SpecialPowerFight, FlightLiftsTheFighterWithTheStickDown) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Start(kIronHandId, red);
        auto* h = Weapon<IronHand>(red);
        h->StatePower = 1;
        const float y0 = Torso(red).y;
        // The stick points down to go up, because the jet pushes against the aim;
        // FlightForceFollowsTheAimUpsideDown works out the force. The flight also sets a cooldown
        // of its own, kFlightCooldown, where the flame and the laser set kCooldown.
        Fire(h, red, {0, -1});
        EXPECT_EQ(h->Cooldown, IronHand::kFlightCooldown);
        EXPECT_TRUE(h->Flight);
        GameObject* jet = Child(h, "Propulsion");
        EXPECT_TRUE(jet->activeSelf());
        float top = y0;
        while (h->Cooldown > IronHand::kFlightEnd) {
            world.StepFrames(1);
            // The highest point is kept, because the fighter may already be sinking again when the
            // jet stops.
            top = std::max(top, Torso(red).y);
        }
        EXPECT_GT(top - y0, 2.0f) << "the jet carried the fighter up";
        EXPECT_FALSE(h->Flight);
        EXPECT_FALSE(jet->activeSelf());
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(SpecialPowerFight, LaserFliesAlongTheAimAndHurts) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        hub->OnePlayer = red;  // red fires as the computer
        Start(kIronHandId, red);
        auto* h = Weapon<IronHand>(red);
        h->StatePower = 2;
        if (!red) Hold(false, (Torso(true) - h->transform().position()).normalized());
        Fire(h, red, (Torso(!red) - h->transform().position()).normalized());
        GameObject* laser = Child(h, "Laser");
        ASSERT_TRUE(laser->activeSelf());
        EXPECT_NEAR(laser->GetComponent<RigidBody>()->velocity().magnitude(), IronHand::kLaserImpulse / sp::kLaserMass,
                    0.5f);
        const float hp = Bar(!red)->Hp;
        for (int i = 0; i < sp::kLaserLife && laser->activeSelf(); ++i) world.StepFrames(1);
        EXPECT_LT(Bar(!red)->Hp, hp);
        EXPECT_TRUE(AllBodiesSane());
    }
}

// ------------------------------------------------------------------ boxing gloves

TEST_F(SpecialPowerFight, RocketPunchTimelineOnBothSides) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Start(kGauntletId, red);
        auto* g = Weapon<Gauntlet>(red);
        ASSERT_NE(g, nullptr);
        const Vec2 aim{red ? -1.0f : 1.0f, 0};
        const float x0 = Torso(red).x;
        Fire(g, red, aim);
        ASSERT_EQ(g->UltTime, Gauntlet::kUltTime - 1) << "the dash starts in the firing step";
        EXPECT_EQ(g->Cooldown, Gauntlet::kCooldown);
        EXPECT_TRUE(Near(g->imageGant->color, Color::Black()));
        EXPECT_TRUE(Near(g->autreImageGant->color, Color::Black()));
        EXPECT_TRUE(g->Propulse1->activeSelf());
        EXPECT_TRUE(g->Propulse2->activeSelf());
        while (g->UltTime > Gauntlet::kLaunch) world.StepFrames(1);
        // Multiplying by aim.x makes the distance count along the aim for either side: red going
        // from x = 6 to x = 2 gives (2 - 6) × -1 = 4, just as blue moving 4 to the right does.
        EXPECT_GT((Torso(red).x - x0) * aim.x, 3.0f) << "the gloves dragged the fighter along the aim";
        // The fists fly, the gloves are hidden, the jets are off.
        EXPECT_FALSE(g->Propulse1->activeSelf());
        for (GameObject* fist : {g->PunchJet1, g->PunchJet2}) {
            ASSERT_TRUE(fist->activeSelf());
            RigidBody* b = fist->GetComponent<RigidBody>();
            EXPECT_NEAR(b->velocity().x, aim.x * Gauntlet::kFistImpulse / sp::kFistMass, 2.0f);
            // A fist is turned a quarter past its aim: 0 + 90 for blue, 180 + 90 for red.
            // WrapAngle is needed because 270 and -90 are the same rotation, and their raw
            // difference of 360 would otherwise fail the check.
            EXPECT_NEAR(WrapAngle(fist->transform().rotation() - (std::atan2(aim.y, aim.x) * kRad2Deg + 90.0f)), 0.0f,
                        1.0f);
        }
        for (GameObject* glove : {g->gameObject(), g->AutreGloves}) {
            // While the fists fly, the glove's collider and its "Look" sprite are off, but the
            // weapon on the glove keeps stepping: UltTime still has to run down to kGlovesBack for
            // both to be switched on again.
            EXPECT_FALSE(glove->GetComponent<Collider>()->enabled());
            EXPECT_FALSE(glove->FindChild("Look")->GetComponent<SpriteRenderer>()->enabled());
        }
        while (g->UltTime > Gauntlet::kGlovesBack) world.StepFrames(1);
        for (GameObject* glove : {g->gameObject(), g->AutreGloves}) {
            EXPECT_TRUE(glove->GetComponent<Collider>()->enabled());
            EXPECT_TRUE(glove->FindChild("Look")->GetComponent<SpriteRenderer>()->enabled());
        }
        EXPECT_FALSE(g->PunchJet1->activeSelf()) << "the fists are gone as the gloves come back";
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(SpecialPowerFight, RocketPunchLandsOnTheOpponent) {
    Start(kGauntletId, false);
    auto* g = Weapon<Gauntlet>(false);
    const float hp = Bar(true)->Hp;
    const float x0 = Torso(true).x;
    Fire(g, false, {1, 0.1f});
    world.StepFrames(Gauntlet::kUltTime);
    EXPECT_TRUE(Bar(true)->Hp < hp || Torso(true).x - x0 > 1.0f) << "hurt or knocked back";
    EXPECT_TRUE(AllBodiesSane());
}

TEST_F(SpecialPowerFight, GlovesCooldownFallsOnlyWithoutAPowerHitAndArmsOneStepEarly) {
    Start(kGauntletId, false);
    auto* g = Weapon<Gauntlet>(false);
    Fire(g, false, {1, 0});
    ASSERT_EQ(g->Cooldown, Gauntlet::kCooldown);
    world.StepFrames(1);
    EXPECT_EQ(g->Cooldown, Gauntlet::kCooldown - 1);
    while (g->Cooldown > 2) world.StepFrames(1);
    // Still black at 2. The order checked from here is 2 to 1, where the gloves turn white, then 1
    // to 0, where the held stick arms the power hit, then 0 and no lower while the stick stays
    // held. Only the release afterwards starts a new cooldown.
    EXPECT_TRUE(Near(g->imageGant->color, Color::Black()));
    Hold(false, {1, 0});
    world.StepFrames(1);  // Cooldown 2 -> 1: the gloves turn white, and arm at 1
    EXPECT_EQ(g->Cooldown, 1);
    EXPECT_TRUE(Near(g->imageGant->color, Color::White()));
    EXPECT_TRUE(Near(g->autreImageGant->color, Color::White()));
    world.StepFrames(1);
    EXPECT_TRUE(g->PowerhitReady);
    EXPECT_EQ(g->Cooldown, 0) << "never below 0";
    world.StepFrames(3);
    EXPECT_EQ(g->Cooldown, 0);
    Hold(false, {});
    world.StepFrames(1);
    EXPECT_EQ(g->Cooldown, Gauntlet::kCooldown);
}

// ------------------------------------------------------------------ light-saber

TEST_F(SpecialPowerFight, SaberSwitchesBetweenTwoSabersAndTheDoubleStaff) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Start(kSaberId, red);
        lightsab* main = nullptr;
        // Each side has a lightsab for either hand. The one with MainSabre set carries the state
        // these tests read, and reaches the second through AutreSabre.
        for (lightsab* s : world.FindObjectsOfType<lightsab>())
            if (s->PlayerOneOrTwo == red && s->MainSabre) main = s;
        ASSERT_NE(main, nullptr);
        GameObject* other = main->AutreSabre;
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(other->activeSelf()) << "a saber in each hand to begin with";
        auto* box = main->gameObject()->GetComponent<BoxCollider>();
        // The gesture is a toggle: the first one turns two sabers into the staff, and the same one
        // after a full cooldown turns the staff back into two.
        Fire(main, red, {0, 1});
        ASSERT_TRUE(main->DoubleActive);
        EXPECT_EQ(main->Cooldown, lightsab::kCooldown);
        EXPECT_FALSE(other->activeSelf());
        EXPECT_TRUE(main->doubleSabreApp->activeSelf());
        EXPECT_FLOAT_EQ(box->size().x, sp::kDoubleBladeSize.x);
        EXPECT_FLOAT_EQ(box->offset().x, sp::kDoubleBladeOffset.x * (red ? -1.0f : 1.0f));
        // The staff hurts more than twice as much as a single saber (0.068 against 0.03), knocks
        // harder, and its hinge opens to 180 degrees instead of 90. All of these have to be put
        // back with the second saber, or the single blade would go on striking with the staff's
        // force.
        EXPECT_FLOAT_EQ(main->saberStat->DAMAGE, 0.068f);
        EXPECT_FLOAT_EQ(main->saberStat->chocpowerMember, 20.0f);
        EXPECT_FLOAT_EQ(main->saberStat->chocpowerSmallMember, 25.0f);
        EXPECT_FLOAT_EQ(main->saberStat->chocpowerWeapon, 7.0f);
        EXPECT_FLOAT_EQ(main->mainHing->limits().max, 180.0f);
        EXPECT_FLOAT_EQ(main->mainHing->limits().min, -180.0f);
        world.StepFrames(lightsab::kCooldown);
        Fire(main, red, {0, 1});
        ASSERT_FALSE(main->DoubleActive);
        EXPECT_TRUE(other->activeSelf());
        EXPECT_FALSE(main->doubleSabreApp->activeSelf());
        EXPECT_FLOAT_EQ(box->size().x, sp::kSingleBladeSize.x);
        EXPECT_FLOAT_EQ(main->saberStat->DAMAGE, 0.03f);
        EXPECT_FLOAT_EQ(main->saberStat->chocpowerMember, 15.0f);
        EXPECT_FLOAT_EQ(main->saberStat->chocpowerSmallMember, 20.0f);
        EXPECT_FLOAT_EQ(main->saberStat->chocpowerWeapon, 5.0f);
        EXPECT_FLOAT_EQ(main->mainHing->limits().max, 90.0f);
        // The second saber goes back into its own hand, held by its hinge.
        world.StepFrames(20);
        GameObject* hand = world.Find(red ? "Hand 1 d" : "Hand 1");
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(other->GetComponent<HingeJoint>()->isJointActive());
        EXPECT_LT(Vec2::Distance(other->transform().position(), hand->transform().position()), 0.6f);
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(SpecialPowerFight, SaberChargeDrawIsTwoInFifteenAndWaits) {
    Start(kSaberId, false);
    lightsab* main = nullptr;
    for (lightsab* s : world.FindObjectsOfType<lightsab>())
        if (!s->PlayerOneOrTwo && s->MainSabre) main = s;
    ASSERT_NE(main, nullptr);
    int lightning = 0, push = 0;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        main->powerAcitavtion = false;
        main->PowerRandom();
        if (main->powerAcitavtion) (main->power == 3 ? lightning : push) += 1;
        EXPECT_TRUE(!main->powerAcitavtion || main->power == 3 || main->power == 5);
    }
    // 3000 draws at one in fifteen give 200 of each power. The margin of 3000 / 50 = 60 is a
    // little over four standard deviations, each about 13.7, so an even draw very seldom fails by
    // chance.
    EXPECT_NEAR(lightning, draws / 15, draws / 50);
    EXPECT_NEAR(push, draws / 15, draws / 50);
    // A charge waits: no redraw while it is pending.
    main->powerAcitavtion = true;
    main->power = 5;
    for (int i = 0; i < 50; ++i) main->PowerRandom();
    EXPECT_EQ(main->power, 5);
}

TEST_F(SpecialPowerFight, SaberLightningStiffensTheOpponentForASecondAndAHalf) {
    Start(kSaberId, false);
    lightsab* main = nullptr;
    for (lightsab* s : world.FindObjectsOfType<lightsab>())
        if (!s->PlayerOneOrTwo && s->MainSabre) main = s;
    WarmUp(main);
    // Close in, with the lightning charged.
    Hold(false, {1, 0});
    for (int i = 0; i < 60 && Torso(true).x - Torso(false).x > 3.0f; ++i) world.StepFrames(1);
    // The charge is otherwise drawn at random, so the lightning (3) is set by hand, its flag and
    // its look on the saber included, after the walk and just before the release that casts it.
    // The force push would be 5.
    main->power = 3;
    main->powerAcitavtion = true;
    main->forceEclair->SetActive(true);
    Hold(false, {});
    world.StepFrames(1);
    ASSERT_EQ(main->Cooldown, lightsab::kCooldown);
    GameObject* bolt = main->forceEclairPower;
    EXPECT_FALSE(main->powerAcitavtion);
    EXPECT_FALSE(main->forceEclair->activeSelf());
    ASSERT_TRUE(bolt->activeSelf());
    EXPECT_GT(Vec2::Dot(bolt->transform().up(), {1, 0}), 0.99f) << "the bolt runs along the aim";
    EXPECT_LT(Vec2::Distance(bolt->transform().position(), main->rb->position()), 0.5f);
    auto* box = bolt->GetComponent<BoxCollider>();
    EXPECT_TRUE(box->enabled());
    world.StepFrames(3);
    EXPECT_TRUE(Part("Body d")->constraints() & RigidbodyConstraints::FreezeRotation) << "stiffened";
    EXPECT_TRUE(Part("Head (3)")->constraints() & RigidbodyConstraints::FreezeRotation);
    while (main->Cooldown > 1) world.StepFrames(1);
    EXPECT_FALSE(box->enabled()) << "its box goes at Cooldown 1";
    // The time is taken from the moment the box went off, the last at which a touch could have
    // begun the stiffness. 1.5 s at 50 steps a second is 75 steps, and two more are allowed for.
    world.StepFrames(static_cast<int>(disemblr::kStiffSeconds * 50) + 2);
    EXPECT_FALSE(Part("Body d")->constraints() & RigidbodyConstraints::FreezeRotation) << "free after 1.5 s";
    EXPECT_TRUE(AllBodiesSane());
}

TEST_F(SpecialPowerFight, SaberPushThrowsTheOpponentAlongTheAim) {
    Start(kSaberId, false);
    lightsab* main = nullptr;
    for (lightsab* s : world.FindObjectsOfType<lightsab>())
        if (!s->PlayerOneOrTwo && s->MainSabre) main = s;
    WarmUp(main);
    Hold(false, {1, 0});
    for (int i = 0; i < 60 && Torso(true).x - Torso(false).x > 2.5f; ++i) world.StepFrames(1);
    main->power = 5;
    main->powerAcitavtion = true;
    Hold(false, {});
    world.StepFrames(1);
    ASSERT_TRUE(main->forcePunchPower->activeSelf());
    world.StepFrames(2);
    EXPECT_GT(Part("Body d")->velocity().x, 4.0f);
    world.StepFrames(60);
    EXPECT_TRUE(AllBodiesSane());
}

// A push standing on the opponent for its whole life strikes him once: a second strike
// doubled its cost. Cast at the opponent from afar, so no held weapon hurts him meanwhile.
TEST_F(SpecialPowerFight, SaberPushStandingOnTheOpponentStrikesHimOnce) {
    Start(kSaberId, false);
    lightsab* main = nullptr;
    for (lightsab* s : world.FindObjectsOfType<lightsab>())
        if (!s->PlayerOneOrTwo && s->MainSabre) main = s;
    ASSERT_NE(main, nullptr);
    GameObject* push = main->forcePunchPower;
    ASSERT_NE(push, nullptr);
    auto* hit = push->GetComponent<CollisionWeapon>();
    ASSERT_NE(hit, nullptr);
    world.StepFrames(5);
    ASSERT_GT(Torso(true).x - Torso(false).x, 6.0f) << "the fighters start apart";
    const float hp = Bar(true)->Hp;
    // Up along -x, towards the middle of the arena, from just behind the opponent's torso.
    push->transform().SetPosition(Torso(true) + Vec2{1.0f, 0.0f});
    push->transform().SetRotation(90.0f);
    push->SetActive(true);
    for (int i = 0; i < 60 && push->activeSelf(); ++i) world.StepFrames(1);
    EXPECT_FALSE(push->activeSelf()) << "the push ends";
    const float lost = hp - Bar(true)->Hp;
    const float d = hit->DAMAGE;
    // One strike costs DAMAGE / 1.5, DAMAGE × 0.5 or DAMAGE / 1.2, depending on the part struck.
    // For a DAMAGE of 0.12 that is 0.08, 0.06 or 0.10. Two strikes cost at least 0.12, more than
    // any single one, so a second strike cannot pass for a first.
    const bool oneStrike =
        std::abs(lost - d / 1.5f) < 1e-4f || std::abs(lost - d * 0.5f) < 1e-4f || std::abs(lost - d / 1.2f) < 1e-4f;
    EXPECT_TRUE(oneStrike) << "lost " << lost << " of a bar to a push hurting " << d;
    EXPECT_TRUE(AllBodiesSane());
}

// ------------------------------------------------------------------ portal gun

TEST_F(SpecialPowerFight, PortalGunShootsThePortalsInTurnAlongItsMuzzle) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Start(kPortalGunId, red);
        auto* gun = Weapon<PortalGun>(red);
        ASSERT_NE(gun, nullptr);
        ASSERT_NE(gun->SuperBullet1, nullptr);
        // TimePortal says which portal goes next: false sends SuperBullet2, true SuperBullet1, and
        // each shot flips it. The starting state is asserted because the checks below name the
        // portals in that order.
        ASSERT_FALSE(gun->TimePortal);
        Fire(gun, red, {red ? -1.0f : 1.0f, 0});
        EXPECT_EQ(gun->Cooldown, PortalGun::kCooldown);
        EXPECT_TRUE(gun->TimePortal);
        EXPECT_TRUE(gun->SuperBullet2->activeSelf()) << "the second portal goes first";
        EXPECT_FALSE(gun->SuperBullet1->activeSelf());
        const Vec2 muzzle = Vec2::Rotate({red ? -1.0f : 1.0f, 0}, gun->transform().rotation());
        const Vec2 v = gun->SuperBullet2->GetComponent<RigidBody>()->velocity();
        EXPECT_GT(Vec2::Dot(v, muzzle), 10.0f) << "out of the muzzle";
        // Not before the cooldown has run out.
        Hold(red, {0, 1});
        world.StepFrames(2);
        Hold(red, {});
        world.StepFrames(1);
        // A complete gesture made during the cooldown does nothing, so the other portal needs a
        // gesture of its own once the wait below is over.
        EXPECT_FALSE(gun->SuperBullet1->activeSelf());
        world.StepFrames(PortalGun::kCooldown);
        Fire(gun, red, {0, 1});
        EXPECT_TRUE(gun->SuperBullet1->activeSelf());
        EXPECT_FALSE(gun->TimePortal);
        world.StepFrames(100);
        for (GameObject* p : {gun->SuperBullet1, gun->SuperBullet2}) {
            EXPECT_LT(p->GetComponent<RigidBody>()->velocity().magnitude(), 0.5f) << "portals come to rest";
            EXPECT_LT(std::abs(p->transform().position().x), 19.5f);
        }
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(SpecialPowerFight, PortalSendsTheOpponentToItsPartnerAndGivesHimBackHisColliders) {
    Start(kPortalGunId, false);
    auto* gun = Weapon<PortalGun>(false);
    GameObject* a = gun->SuperBullet1;
    GameObject* b = gun->SuperBullet2;
    a->SetActive(true);
    b->SetActive(true);
    // Portal a stands where the opponent's torso is; portal b far to the left.
    const Vec2 far{-8.0f, 3.0f};
    b->GetComponent<RigidBody>()->SetPosition(far);
    a->GetComponent<RigidBody>()->SetPosition(Torso(true));
    world.StepFrames(1);
    auto* pa = a->GetComponent<Portal>();
    auto* pb = b->GetComponent<Portal>();
    // Both portals rest after a fighter has passed, the partner as well: the fighter stands inside
    // it on arrival and would otherwise be sent straight back.
    ASSERT_EQ(pa->TimeRecup, Portal::kFighterRecup) << "the opponent went through";
    EXPECT_EQ(pb->TimeRecup, Portal::kFighterRecup);
    EXPECT_EQ(pa->TimeUndoRotation, Portal::kRestoreWait);
    EXPECT_EQ(pa->ParentStick.get(), world.Find("Player 2"));
    EXPECT_LT(Vec2::Distance(Torso(true), far), 1.0f);
    EXPECT_FALSE(world.Find("Head (3)")->GetComponent<Collider>()->enabled()) << "passing through for a moment";
    // The blue fighter was not touched.
    EXPECT_TRUE(world.Find("Head")->GetComponent<Collider>()->enabled());
    // The restore counter starts at kRestoreWait and the colliders come back when it reaches 1,
    // that is kRestoreWait - 1 steps after the passage. Stopping one step short first shows that
    // they do not come back early.
    world.StepFrames(Portal::kRestoreWait - 2);
    EXPECT_FALSE(world.Find("Head (3)")->GetComponent<Collider>()->enabled());
    world.StepFrames(1);
    EXPECT_TRUE(world.Find("Head (3)")->GetComponent<Collider>()->enabled()) << "back 9 steps later";
    EXPECT_EQ(Part("Body d")->constraints(), RigidbodyConstraints::None);
    EXPECT_LT(Vec2::Distance(Torso(true), far), 3.0f) << "no bounce back";
    world.StepFrames(60);
    EXPECT_TRUE(AllBodiesSane());
}

// ------------------------------------------------------------------ all five

struct Special {
    int id;
    const char* name;
};
// These rows drive the three tests below that put every special weapon through the same steps. A
// new row also needs its case in CooldownOf, or the comparison in the computer's test fails.
const Special kAllFive[] = {{kStonesId, "stones"},
                            {kIronHandId, "iron hand"},
                            {kGauntletId, "gloves"},
                            {kSaberId, "saber"},
                            {kPortalGunId, "portal gun"}};

WeaponStep* LiveSpecial(World& world, bool red) {
    for (WeaponStep* w : world.FindObjectsOfType<WeaponStep>()) {
        if (w->PlayerOneOrTwo != red) continue;
        // A saber that is not the main one is skipped, because cooldown and charge are read from
        // the main one. For the other classes the cast gives null and the first weapon on the side
        // is returned.
        if (auto* saber = dynamic_cast<lightsab*>(w); saber && !saber->MainSabre) continue;
        return w;
    }
    return nullptr;
}

int CooldownOf(int id) {
    switch (id) {
        case kStonesId:
            return InfinityGauntlet::kCooldown;
        case kGauntletId:
            return Gauntlet::kCooldown;
        case kSaberId:
            return lightsab::kCooldown;
        case kPortalGunId:
            return PortalGun::kCooldown;
        default:
            return -1;  // the iron hand's depends on the power
    }
}

// The computer's side arms on its own wanted direction (read a quarter strong) and fires
// on the first step in which that direction is zero: no finger is ever down for it.
TEST_F(SpecialPowerFight, ComputerDrivenRedFiresEveryPowerOnItsFirstZeroDirection) {
    for (const Special& s : kAllFive) {
        SCOPED_TRACE(s.name);
        hub->OnePlayer = true;
        Start(s.id, true);
        WeaponStep* w = LiveSpecial(world, true);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Controller(true)->AI);
        // The laser is forced so that the hand's cooldown is known in advance: the comparison
        // below expects kCooldown, while the flight would set kFlightCooldown.
        if (auto* hand = dynamic_cast<IronHand*>(w)) hand->StatePower = 2;
        WarmUp(w);
        for (int i = 0; i < 50 && !w->PowerhitReady; ++i) world.StepFrames(1);
        ASSERT_TRUE(w->PowerhitReady) << "armed by the computer's wanted direction";
        EXPECT_FALSE(w->JoystickOnZero);
        const int before = w->Cooldown;
        // Firing would raise the cooldown to its full value, so a count that has not risen after
        // three more armed steps shows that nothing was fired.
        world.StepFrames(3);
        EXPECT_LE(w->Cooldown, before) << "a non-zero direction never fires";
        Controller(true)->ability = 0.0f;
        world.StepFrames(1);
        EXPECT_EQ(w->Cooldown, s.id == kIronHandId ? IronHand::kCooldown : CooldownOf(s.id));
        EXPECT_FALSE(w->PowerhitReady);
        world.StepFrames(50);
        EXPECT_TRUE(AllBodiesSane());
    }
}

// Fired again and again on both sides for a long stretch, with the aim going round: no
// body turns to NaN or leaves the arena.
TEST_F(SpecialPowerFight, RepeatedPowerHitsKeepEveryBodySane) {
    for (const Special& s : kAllFive) {
        for (bool red : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (red ? " red" : " blue"));
            hub->weaponB = hub->weaponR = s.id;
            StartFight();
            // A Ref goes empty when its object is destroyed, where a plain pointer would dangle.
            // The round may be decided in any of the 700 steps and the scene reloaded, so each
            // step begins by asking this Ref and looking for the new weapon if it is empty.
            Ref<WeaponStep> live = LiveSpecial(world, red);
            ASSERT_TRUE(live);
            int fired = 0;
            for (int step = 0; step < 700; ++step) {
                // A decided round reloads the scene: go on with the next round's weapon.
                for (int i = 0; i < 3 && !live; ++i) {
                    live = LiveSpecial(world, red);
                    if (!live) world.StepFrames(1);
                }
                ASSERT_TRUE(live);
                WeaponStep* w = live.get();
                // 37 and 360 share no factor, so the aim does not soon repeat: after ten shots the
                // angle is 370, that is 10 degrees, and not a return to 0.
                const float angle = 37.0f * static_cast<float>(fired);
                // Six steps pushed and six let go make one gesture every twelve steps; those that
                // fall within a cooldown fire nothing.
                const bool push = step % 12 < 6;
                if (auto* g = dynamic_cast<InfinityGauntlet*>(w)) g->StatePower = fired % 6;
                if (auto* h = dynamic_cast<IronHand*>(w)) h->StatePower = fired % 3;
                Hold(red, push ? Vec2::Rotate({1, 0}, angle) : Vec2{});
                const int before = w->Cooldown;
                world.StepFrames(1);
                // live has to be tested first: the step may have reloaded the scene and destroyed
                // the weapon, and w would then point at freed memory. A rise in the cooldown is
                // the sign of a shot, since between shots it counts down.
                if (live && w->Cooldown > before) ++fired;
                ASSERT_TRUE(AllBodiesSane()) << "step " << step << " after " << fired << " power hits";
            }
            EXPECT_GE(fired, 3);
        }
    }
}

// Every round is a fresh load: a power hit under way leaves nothing in the next round.
TEST_F(SpecialPowerFight, ARoundReloadMidPowerLeavesNothingBehind) {
    for (const Special& s : kAllFive) {
        SCOPED_TRACE(s.name);
        Start(s.id, false);
        const std::size_t objects = world.objectCount();
        WeaponStep* w = LiveSpecial(world, false);
        // The confusion and the flight are picked because they reach beyond the weapon: one writes
        // into the other side's controller, the other drives the fighter's body. The checks after
        // the reload look for such leftovers.
        if (auto* g = dynamic_cast<InfinityGauntlet*>(w)) g->StatePower = 4;
        if (auto* h = dynamic_cast<IronHand*>(w)) h->StatePower = 1;
        Fire(w, false, {0.5f, -1});
        world.StepFrames(5);
        Ref<WeaponStep> old = w;
        StartFight();
        EXPECT_FALSE(old) << "the old round's weapon is gone";
        EXPECT_EQ(world.objectCount(), objects);
        EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
        for (bool red : {false, true}) {
            EXPECT_FLOAT_EQ(Controller(red)->Devx, 0.0f);
            EXPECT_FLOAT_EQ(Controller(red)->Devy, 0.0f);
        }
        WeaponStep* fresh = LiveSpecial(world, false);
        ASSERT_NE(fresh, nullptr);
        EXPECT_LE(fresh->Cooldown, 0);
        EXPECT_TRUE(AllBodiesSane());
    }
}

// The portals and the saber's force powers are those weapons' pools: they go with the
// weapon when a side does not carry it.
TEST_F(SpecialPowerFight, PortalsAndForcePowersExistOnlyForTheSideThatCarriesThem) {
    hub->weaponB = kPortalGunId;
    hub->weaponR = kSaberId;
    StartFight();
    EXPECT_NE(world.FindIncludingInactive("PortalBleu 0"), nullptr);
    EXPECT_NE(world.FindIncludingInactive("PortalBleu 1"), nullptr);
    EXPECT_EQ(world.FindIncludingInactive("PortalRouge 0"), nullptr);
    GameObject* redPowers = world.FindIncludingInactive("LightSaberRouge");
    ASSERT_NE(redPowers, nullptr);
    EXPECT_EQ(redPowers->children().size(), 2u);
    GameObject* bluePowers = world.FindIncludingInactive("LightSaberBleu");
    // On the side without the saber the holder may be gone or may stay behind empty; both pass,
    // since only the powers themselves have to go.
    EXPECT_TRUE(!bluePowers || bluePowers->children().empty());
}

// ------------------------------------------------------------------ bare-world rules

// A world without gravity, a hub that does nothing but carry the stop flag, and small
// stand-ins for fighters: a root with body parts on a fighter's layer.
class SpecialPowerUnit : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        world.physics().SetGravity({0, 0});
        hub = world.CreateObject("GameManager")->AddComponent<GameManager>();
        // The hub is disabled so that its own step changes nothing, and is then published by hand
        // as the shared instance, through which the effects learn of _isStop. With gravity off as
        // well, a body here moves only when a test or the effect under test moves it.
        hub->SetEnabled(false);
        GameManager::instance = hub;
    }
    // The instance is static and outlives the fixture, whose World is destroyed with it. Without
    // the reset the next test would start with a hub from a world that is gone.
    void TearDown() override { GameManager::instance.reset(); }

    GameObject* Body(const char* name, GameObject* parent, Vec2 at, int layer, Vec2 size = {0.4f, 0.4f}) {
        GameObject* o = world.CreateObject(name, parent);
        o->SetLayer(layer);
        o->transform().SetPosition(at);
        o->AddComponent<RigidBody>();
        o->AddComponent<BoxCollider>(size);
        return o;
    }
    /// A fighter stand-in: a root and three parts on `layer`, far from everything.
    GameObject* Fighter(const char* name, Vec2 at, int layer) {
        // The root itself has no body, so a portal or a bolt touches one of the parts and has to
        // find the whole fighter from there. Torso is made first because WalkInto brings the first
        // body it finds to the target.
        GameObject* root = world.CreateObject(name);
        Body("Torso", root, at, layer);
        Body("Head", root, at + Vec2{0, 0.6f}, layer);
        Body("Foot", root, at + Vec2{0, -0.6f}, layer)->AddComponent<Pied>();
        return root;
    }
    Portal* MakePortal(const char* name, Vec2 at) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        auto* body = o->AddComponent<RigidBody>();
        body->SetBodyType(BodyType::Kinematic);
        // A trigger on a kinematic body notices what enters, yet is not pushed from its place and
        // blocks nobody. The portal has no partner until Pair links two of them, and its life of
        // 300 steps is longer than any test here runs unless the test sets the clock itself or is
        // about expiry.
        o->AddComponent<BoxCollider>(Vec2{0.6f, 2.2f})->SetIsTrigger(true);
        GameObject* closed = world.CreateObject("PortalFermer", o);
        closed->SetActive(false);
        auto* p = o->AddComponent<Portal>();
        p->PortalFermer = closed;
        p->timeToDesactive = 300;
        return p;
    }
    void Pair(Portal* a, Portal* b) {
        a->AutrePortal = b->gameObject();
        b->AutrePortal = a->gameObject();
    }
    /// Puts every body under `root` at `at`, keeping their spacing, and steps once.
    void WalkInto(GameObject* root, Vec2 at) {
        // Needs at least one body under root, as front() on an empty list is undefined. The shift
        // that brings the first body to the target is applied to all the others: a torso at (-5,
        // 0) sent to (0, 0) moves everything by (5, 0).
        RigidBody* first = root->GetComponentsInChildren<RigidBody>().front();
        const Vec2 shift = at - first->position();
        for (RigidBody* b : root->GetComponentsInChildren<RigidBody>()) b->SetPosition(b->position() + shift);
        world.StepFrames(1);
    }

    World world;
    GameManager* hub = nullptr;
};

TEST_F(SpecialPowerUnit, PortalSendsAFighterWholeAndRestoresItNineStepsLater) {
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "play stopped" : "in play");
        hub->_isStop = stopped;
        Portal* a = MakePortal("A", {0, 0});
        Portal* b = MakePortal("B", {10, 4});
        Pair(a, b);
        GameObject* root = Fighter("Fighter", {-5, 0}, 11);
        GameObject* torso = root->FindChild("Torso");
        GameObject* head = root->FindChild("Head");
        GameObject* foot = root->FindChild("Foot");
        auto* pied = foot->GetComponent<Pied>();
        GameObject* spare = Body("Spare", root, {-5, 1.2f}, 11);
        spare->GetComponent<Collider>()->SetEnabled(false);  // switched off by something else
        // A hidden weapon piece waiting frozen at home (the grappling hook's flying hook).
        spare->GetComponent<RigidBody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
        // The effect hangs under the fighter's root but carries teleportable, so it counts as an
        // object of its own and is not taken along. The walk alone moves it by (5, 0), from (-3,
        // 3) to the (2, 3) checked below.
        GameObject* effect = Body("Effect", root, {-3, 3}, 9);
        effect->AddComponent<teleportable>();
        world.StepFrames(1);
        pied->haut = true;
        WalkInto(root, {0, 0});
        ASSERT_EQ(a->TimeRecup, Portal::kFighterRecup);
        EXPECT_EQ(b->TimeRecup, Portal::kFighterRecup);
        EXPECT_EQ(a->TimeUndoRotation, Portal::kRestoreWait);
        EXPECT_EQ(a->ParentStick.get(), root);
        for (GameObject* part : {torso, head, foot, spare}) {
            // Head and foot start 0.6 from the torso, so a limit of 0.3 around (10, 4) shows that
            // the parts are all brought to the partner's centre and do not keep their spacing.
            EXPECT_LT(Vec2::Distance(part->GetComponent<RigidBody>()->position(), {10, 4}), 0.3f) << part->name;
            EXPECT_FALSE(part->GetComponent<Collider>()->enabled()) << part->name;
            EXPECT_TRUE(part->GetComponent<RigidBody>()->constraints() & RigidbodyConstraints::FreezeRotation);
        }
        EXPECT_FALSE(pied->haut);
        EXPECT_LT(Vec2::Distance(effect->GetComponent<RigidBody>()->position(), {2, 3}), 0.01f) << "left where it was";
        EXPECT_TRUE(effect->GetComponent<Collider>()->enabled());
        world.StepFrames(Portal::kRestoreWait - 2);
        EXPECT_FALSE(torso->GetComponent<Collider>()->enabled());
        world.StepFrames(1);
        EXPECT_EQ(a->TimeUndoRotation, 1);
        for (GameObject* part : {torso, head, foot}) {
            EXPECT_TRUE(part->GetComponent<Collider>()->enabled()) << part->name;
            // With play stopped the restore has to leave the parts fully frozen like the rest of a
            // stopped game; handing back None would set this one fighter moving.
            EXPECT_EQ(part->GetComponent<RigidBody>()->constraints(),
                      stopped ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::None);
        }
        EXPECT_FALSE(spare->GetComponent<Collider>()->enabled()) << "only what the portal switched off comes back";
        EXPECT_EQ(spare->GetComponent<RigidBody>()->constraints(), RigidbodyConstraints::FreezeAll)
            << "a part frozen before stays frozen: hidden and unfrozen it would fall out of the world";
        EXPECT_EQ(effect->GetComponent<RigidBody>()->constraints(), RigidbodyConstraints::None);
        // Still resting: neither portal sends the fighter back.
        world.StepFrames(5);
        EXPECT_LT(Vec2::Distance(torso->GetComponent<RigidBody>()->position(), {10, 4}), 1.0f);
        // The second case uses the same names and places, so the first one's objects are destroyed
        // and one step is run to let that take effect.
        for (GameObject* o : {a->gameObject(), b->gameObject(), root}) world.Destroy(o);
        world.StepFrames(1);
    }
}

TEST_F(SpecialPowerUnit, PortalMovesATeleportableObjectAndThePartnerRests) {
    Portal* a = MakePortal("A", {0, 0});
    Portal* b = MakePortal("B", {6, 2});
    Pair(a, b);
    GameObject* crate = Body("Crate", nullptr, {-4, 0}, 0);
    crate->AddComponent<teleportable>();
    crate->GetComponent<RigidBody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    world.StepFrames(1);
    crate->GetComponent<RigidBody>()->SetPosition({0, 0});
    crate->GetComponent<RigidBody>()->SetVelocity({3, 0});
    world.StepFrames(1);
    EXPECT_LT(Vec2::Distance(crate->GetComponent<RigidBody>()->position(), {6, 2}), 0.3f);
    // After an object only the partner rests, for kObjectRecup, and the portal it entered can be
    // used again at once; after a fighter both rest.
    EXPECT_EQ(b->TimeRecup, Portal::kObjectRecup);
    EXPECT_EQ(a->TimeRecup, 0);
    EXPECT_EQ(a->ContraitePortail, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(crate->GetComponent<RigidBody>()->constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_NEAR(crate->GetComponent<RigidBody>()->velocity().x, 3.0f, 0.1f) << "keeps its speed, not flung";
    // At speed 3 and 0.02 s a step the crate covers about 0.18 in three steps, so an x above 6
    // means that it travels on from the partner and was not taken back.
    world.StepFrames(3);
    EXPECT_GT(crate->GetComponent<RigidBody>()->position().x, 6.0f) << "did not bounce back";
}

TEST_F(SpecialPowerUnit, PortalIgnoresWhatIsNeitherAFighterNorTeleportableAndWaitsForItsPartner) {
    Portal* a = MakePortal("A", {0, 0});
    Portal* b = MakePortal("B", {6, 2});
    Pair(a, b);
    GameObject* stone = Body("Stone", nullptr, {0, 0}, 10);
    world.StepFrames(2);
    EXPECT_LT(Vec2::Distance(stone->GetComponent<RigidBody>()->position(), {0, 0}), 0.01f);
    EXPECT_EQ(a->TimeRecup, 0);
    // With the partner closed, a fighter walks through untouched.
    b->gameObject()->SetActive(false);
    GameObject* fighter = Fighter("Fighter", {-5, 0}, 8);
    world.StepFrames(1);
    WalkInto(fighter, {0, 0});
    EXPECT_EQ(a->TimeRecup, 0);
    EXPECT_TRUE(fighter->FindChild("Torso")->GetComponent<Collider>()->enabled());
}

TEST_F(SpecialPowerUnit, PortalShowsItsClosedLookWhileThePartnerIsAbsentAndExpires) {
    Portal* a = MakePortal("A", {0, 0});
    Portal* b = MakePortal("B", {6, 2});
    Pair(a, b);
    b->gameObject()->SetActive(false);
    world.StepFrames(1);
    EXPECT_TRUE(a->PortalFermer->activeSelf());
    b->gameObject()->SetActive(true);
    world.StepFrames(1);
    EXPECT_FALSE(a->PortalFermer->activeSelf());
    // The look checks above have used up some steps, so the clock is set back to 0. From there 299
    // steps leave the portal open and the 300th closes it.
    a->time = 0;
    for (int i = 0; i < a->timeToDesactive - 1; ++i) world.StepFrames(1);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    world.StepFrames(1);
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "closed after timeToDesactive steps";
    EXPECT_EQ(a->time, 0);
    // Opened again, it counts afresh.
    a->gameObject()->SetActive(true);
    EXPECT_EQ(a->time, 0);
    EXPECT_EQ(a->TimeRecup, 0);
}

TEST_F(SpecialPowerUnit, PortalDoesNotExpireWhileAFighterWaitsAndGivesHimBackIfSwitchedOff) {
    Portal* a = MakePortal("A", {0, 0});
    Portal* b = MakePortal("B", {6, 2});
    Pair(a, b);
    GameObject* fighter = Fighter("Fighter", {-5, 0}, 11);
    world.StepFrames(1);
    // Two steps short of the limit: the step inside WalkInto and the three after it would carry
    // the clock past 300 if the pending restore did not hold the closing back.
    a->time = a->timeToDesactive - 2;
    WalkInto(fighter, {0, 0});
    ASSERT_EQ(a->TimeUndoRotation, Portal::kRestoreWait);
    world.StepFrames(3);
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "never expires with a restore pending";
    EXPECT_FALSE(fighter->FindChild("Head")->GetComponent<Collider>()->enabled());
    // Switching the portal off gives the parts back at once, with no step in between. An inactive
    // portal no longer runs its restore counter, so otherwise the fighter would be left without
    // colliders.
    a->gameObject()->SetActive(false);
    EXPECT_TRUE(fighter->FindChild("Head")->GetComponent<Collider>()->enabled());
    EXPECT_EQ(fighter->FindChild("Head")->GetComponent<RigidBody>()->constraints(), RigidbodyConstraints::None);
}

TEST_F(SpecialPowerUnit, PortalInTheMainMenuNeverExpiresNorShowsItsClosedLook) {
    Portal* made = nullptr;
    // The builder runs inside LoadSceneNow, so the portal is made within a scene called "Menu1",
    // which is what exempts it. made is captured by reference to bring the portal out to the
    // checks below.
    world.RegisterScene("Menu1", 1, [&](World& w) {
        GameObject* o = w.CreateObject("Menu Portal");
        o->AddComponent<BoxCollider>(Vec2{0.6f, 2.2f})->SetIsTrigger(true);
        GameObject* closed = w.CreateObject("PortalFermer", o);
        closed->SetActive(false);
        made = o->AddComponent<Portal>();
        made->PortalFermer = closed;
        // Five steps of life against the thirty run below, so an ordinary portal would have closed
        // long before the check.
        made->timeToDesactive = 5;
    });
    world.LoadSceneNow("Menu1");
    ASSERT_NE(made, nullptr);
    world.StepFrames(30);
    EXPECT_TRUE(made->gameObject()->activeSelf());
    EXPECT_FALSE(made->PortalFermer->activeSelf());
}

TEST_F(SpecialPowerUnit, ElectricTouchStiffensTheOpponentOnlyForASecondAndAHalf) {
    struct Case {
        int own, other;
        bool stiffens;
    };
    // Layers 8 and 9 are blue's fighter and effects, 11 and 12 red's. A bolt on 9 stiffens a
    // fighter on 11, and one on 12 a fighter on 8; the bolt's own side is spared, and a bolt on 0,
    // which belongs to neither side, does nothing.
    const Case cases[] = {{9, 11, true}, {12, 8, true}, {9, 8, false}, {12, 11, false}, {0, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("electric on " + std::to_string(c.own) + ", fighter on " + std::to_string(c.other));
        GameObject* fighter = Fighter("Fighter", {20, 20}, c.other);
        GameObject* own = Body("Own Effect", fighter, {20, 21}, 9);
        own->AddComponent<teleportable>();
        GameObject* bolt = world.CreateObject("Bolt");
        bolt->SetLayer(c.own);
        bolt->transform().SetPosition({0, 0});
        bolt->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
        bolt->AddComponent<BoxCollider>(Vec2{1, 1})->SetIsTrigger(true);
        auto* shock = bolt->AddComponent<disemblr>();
        world.StepFrames(1);
        WalkInto(fighter, {0, 0});
        RigidBody* torso = fighter->FindChild("Torso")->GetComponent<RigidBody>();
        EXPECT_EQ(shock->Eletric, c.stiffens);
        EXPECT_EQ(static_cast<bool>(torso->constraints() & RigidbodyConstraints::FreezeRotation), c.stiffens);
        EXPECT_EQ(own->GetComponent<RigidBody>()->constraints(), RigidbodyConstraints::None)
            << "its own effects spared";
        if (c.stiffens) {
            EXPECT_EQ(shock->ParentStick.get(), fighter);
            // 1.5 s at 50 steps a second is 75 steps. After 70 the torso is still stiff, and eight
            // more, 78 in all, are past the end, so the test does not hang on the exact step.
            world.StepFrames(static_cast<int>(disemblr::kStiffSeconds * 50) - 5);
            EXPECT_TRUE(torso->constraints() & RigidbodyConstraints::FreezeRotation);
            world.StepFrames(8);
            EXPECT_FALSE(shock->Eletric);
            EXPECT_EQ(torso->constraints(), RigidbodyConstraints::None);
        }
        world.Destroy(fighter);
        world.Destroy(bolt);
        world.StepFrames(1);
    }
}

TEST_F(SpecialPowerUnit, ElectricTouchKeepsAStoppedGameFrozen) {
    GameObject* fighter = Fighter("Fighter", {20, 20}, 11);
    GameObject* bolt = world.CreateObject("Bolt");
    bolt->SetLayer(9);
    bolt->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    bolt->AddComponent<BoxCollider>(Vec2{1, 1})->SetIsTrigger(true);
    auto* shock = bolt->AddComponent<disemblr>();
    world.StepFrames(1);
    WalkInto(fighter, {0, 0});
    ASSERT_TRUE(shock->Eletric);
    // Stopped only after the touch, so that the stiffness runs out during the stop. Its end clears
    // Eletric as usual but must leave the rotation frozen. The 78 steps are three more than the 75
    // it lasts.
    hub->_isStop = true;
    world.StepFrames(static_cast<int>(disemblr::kStiffSeconds * 50) + 3);
    EXPECT_FALSE(shock->Eletric);
    EXPECT_TRUE(fighter->FindChild("Torso")->GetComponent<RigidBody>()->constraints() &
                RigidbodyConstraints::FreezeRotation);
}

TEST_F(SpecialPowerUnit, EffectTouchStrikesOncePerKnockbackWindowAndOnlyTheOpponent) {
    GameObject* bar = world.CreateObject("Bar");
    auto* life = bar->AddComponent<barre>();
    life->SetEnabled(false);
    GameObject* fx = world.CreateObject("Effect");
    fx->SetLayer(9);
    fx->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    fx->AddComponent<CircleCollider>(1.0f)->SetIsTrigger(true);
    auto* hit = fx->AddComponent<CollisionWeapon>();
    hit->BlueObject = true;
    hit->AttackOnlyEnnemy = true;
    hit->DAMAGE = 0.12f;
    hit->AutreJoueur = life;
    fx->AddComponent<PowerTouch>()->targetLayer = 11;
    GameObject* own = Body("Own Head", nullptr, {0.2f, 0}, 8);
    own->tag = "tete";
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(life->Hp, 1.0f) << "its own side is never struck";
    GameObject* head = Body("Head", nullptr, {5, 0}, 11);
    head->tag = "tete";
    world.StepFrames(1);
    head->GetComponent<RigidBody>()->SetPosition({0.3f, 0});
    world.StepFrames(1);
    // A part tagged "tete" loses DAMAGE / 1.2: 0.12 / 1.2 = 0.1, so the bar goes from 1.0 to 0.9.
    EXPECT_NEAR(life->Hp, 1.0f - 0.12f / 1.2f, 1e-5f);
    // Resting inside, it strikes again only once the knockback window has run out.
    head->GetComponent<RigidBody>()->SetVelocity({0, 0});
    int strikes = 1;
    float last = life->Hp;
    for (int i = 0; i < 23; ++i) {
        // Put back and stopped before each step, or the knockback could carry the head out of the
        // circle and end the contact that is being timed. In the 23 steps after the first strike,
        // those at 11 and 22 fit and one at 33 does not.
        head->GetComponent<RigidBody>()->SetPosition({0.3f, 0});
        head->GetComponent<RigidBody>()->SetVelocity({0, 0});
        world.StepFrames(1);
        if (life->Hp < last - 1e-6f) ++strikes;
        last = life->Hp;
    }
    EXPECT_EQ(strikes, 3) << "at 0, 11 and 22 steps";
}

TEST_F(SpecialPowerUnit, EffectsRestWhilePlayIsStopped) {
    hub->_isStop = true;
    GameObject* bar = world.CreateObject("Bar");
    auto* life = bar->AddComponent<barre>();
    life->SetEnabled(false);
    GameObject* fx = world.CreateObject("Effect");
    fx->SetLayer(9);
    // Turned so that a push would go along +x, while the head is only given speed along y. A
    // change in x would then betray the push and a change in y the slowing, each apart from the
    // other, although all the effects sit on one trigger.
    fx->transform().SetRotation(-90.0f);
    fx->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    fx->AddComponent<CircleCollider>(1.0f)->SetIsTrigger(true);
    auto* hit = fx->AddComponent<CollisionWeapon>();
    hit->AutreJoueur = life;
    fx->AddComponent<PowerTouch>();
    fx->AddComponent<ForcePush>();
    fx->AddComponent<SlowField>();
    GameObject* head = Body("Head", nullptr, {0.2f, 0}, 11);
    head->tag = "tete";
    world.StepFrames(1);
    head->GetComponent<RigidBody>()->SetVelocity({0, 2});
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(life->Hp, 1.0f);
    EXPECT_NEAR(head->GetComponent<RigidBody>()->velocity().x, 0.0f, 1e-4f) << "no push";
    EXPECT_NEAR(head->GetComponent<RigidBody>()->velocity().y, 2.0f, 1e-4f) << "no slowing";
}

TEST_F(SpecialPowerUnit, EffectTouchEndsOnTheSceneryWhenAskedTo) {
    for (bool ends : {true, false}) {
        GameObject* fx = world.CreateObject("Effect");
        fx->SetLayer(9);
        auto* body = fx->AddComponent<RigidBody>();
        fx->AddComponent<CircleCollider>(0.3f)->SetIsTrigger(true);
        fx->AddComponent<CollisionWeapon>();
        fx->AddComponent<PowerTouch>()->endOnScenery = ends;
        GameObject* wall = world.CreateObject("Wall");
        wall->SetLayer(10);
        wall->transform().SetPosition({3, 0});
        wall->AddComponent<BoxCollider>(Vec2{1, 4});
        world.StepFrames(1);
        // The wall's near face is at x = 2.5. At 30 units a second, 0.6 a step, the circle of
        // radius 0.3 reaches it in about the fourth step, well within ten. As a trigger it is not
        // halted by the wall, so endOnScenery alone decides whether it is still active.
        body->SetVelocity({30, 0});
        world.StepFrames(10);
        EXPECT_EQ(fx->activeSelf(), !ends);
        world.Destroy(fx);
        world.Destroy(wall);
        world.StepFrames(1);
    }
}

TEST_F(SpecialPowerUnit, ForcePushGivesEveryOpponentBodyTheSameSpeedOnce) {
    GameObject* push = world.CreateObject("Push");
    push->SetLayer(9);
    push->transform().SetRotation(-90.0f);  // its up points along +x
    push->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    push->AddComponent<BoxCollider>(Vec2{3, 3})->SetIsTrigger(true);
    auto* shove = push->AddComponent<ForcePush>();
    shove->speedGain = 9.0f;
    GameObject* light = Body("Light", nullptr, {0, 0.5f}, 11);
    GameObject* heavy = Body("Heavy", nullptr, {0, -0.5f}, 11);
    GameObject* mine = Body("Mine", nullptr, {0.5f, 0}, 8);
    // The masses differ sixfold, so an equal impulse would leave the light body six times as fast
    // as the heavy one. Reading 9 on both shows that the push hands out a gain in speed and allows
    // for the mass.
    light->GetComponent<RigidBody>()->SetMass(0.5f);
    heavy->GetComponent<RigidBody>()->SetMass(3.0f);
    world.StepFrames(1);
    for (GameObject* o : {light, heavy}) {
        EXPECT_NEAR(o->GetComponent<RigidBody>()->velocity().x, 9.0f, 0.05f) << o->name;
        EXPECT_NEAR(o->GetComponent<RigidBody>()->velocity().y, 0.0f, 0.05f) << o->name;
    }
    EXPECT_NEAR(mine->GetComponent<RigidBody>()->velocity().magnitude(), 0.0f, 1e-4f);
    // At 0.18 a step the heavy body is still well inside the box, which reaches 1.5 along x, so a
    // push repeated on each step would show as a speed far above 9.
    world.StepFrames(3);
    EXPECT_NEAR(heavy->GetComponent<RigidBody>()->velocity().x, 9.0f, 0.05f) << "once per activation";
}

TEST_F(SpecialPowerUnit, SlowingFieldKeepsAShareOfTheOpponentsSpeedEachStep) {
    GameObject* field = world.CreateObject("Field");
    field->SetLayer(9);
    field->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    field->AddComponent<CircleCollider>(3.0f)->SetIsTrigger(true);
    field->AddComponent<SlowField>()->keep = 0.85f;
    GameObject* them = Body("Them", nullptr, {0, 0}, 11);
    GameObject* us = Body("Us", nullptr, {0, 1}, 8);
    // One step with the bodies at rest lets the contact begin before the speeds are set. Four
    // steps at 0.85 then leave 0.85^4, about 0.522, of red's speed, while blue, inside the same
    // field, keeps all of its own.
    world.StepFrames(1);
    them->GetComponent<RigidBody>()->SetVelocity({0, 1});
    us->GetComponent<RigidBody>()->SetVelocity({0, 1});
    world.StepFrames(4);
    EXPECT_NEAR(them->GetComponent<RigidBody>()->velocity().y, std::pow(0.85f, 4.0f), 0.01f);
    EXPECT_NEAR(us->GetComponent<RigidBody>()->velocity().y, 1.0f, 1e-4f);
}

// Pushing the stick down lifts, up pushes down: -(0, aim.y × 1.5) × 270 N, no step factor.
TEST_F(SpecialPowerUnit, FlightForceFollowsTheAimUpsideDown) {
    for (float aimY : {-1.0f, 1.0f, 0.0f}) {
        SCOPED_TRACE(aimY);
        GameObject* torso = Body("Torso", nullptr, {0, 0}, 8);
        torso->GetComponent<RigidBody>()->SetMass(3.0f);
        auto* hand = world.CreateObject("Hand")->AddComponent<IronHand>();
        hand->Corps = torso->GetComponent<RigidBody>();
        world.StepFrames(1);
        // The state of a flight under way is written straight into the hand, so no gesture is
        // needed. Cooldown 60 lies well above 20, where the flight ends, and the one step taken
        // cannot reach it.
        hand->Flight = true;
        hand->Cooldown = 60;
        hand->Power = {0, aimY};
        world.StepFrames(1);
        // Force times step time over mass: an aim of -1 gives 1.5 × 270 × 0.02 / 3 = 2.7 upwards,
        // +1 the same downwards, and 0 nothing. The torso starts at rest and a single step is run,
        // so its speed is exactly one step's gain.
        EXPECT_NEAR(torso->GetComponent<RigidBody>()->velocity().y, -aimY * 1.5f * 270.0f * 0.02f / 3.0f, 1e-3f);
        // At Cooldown 20 the jet stops.
        hand->Cooldown = 21;
        world.StepFrames(1);
        EXPECT_FALSE(hand->Flight);
        world.Destroy(torso);
        world.Destroy(hand->gameObject());
        world.StepFrames(1);
    }
}

}  // namespace
}  // namespace ka
