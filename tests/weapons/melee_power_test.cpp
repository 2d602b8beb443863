// SPDX-License-Identifier: MIT
// The close-combat power hits in real rounds: each fires from the gesture on both
// sides, runs its timeline and ends, follows its indicator, and keeps to the edge cases
// of its move (the slam's window, the ghost's end, the frozen game, the pending powers).
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/collision_weapon.h"
#include "core/endgame.h"
#include "modes/barre.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/physics/point_effector.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/lancier.h"
#include "weapons/melee.h"

namespace ka {
namespace {

// Side colours of the power indicators: SideOf gives kCyan to blue and kYellow to red. Weapons
// that colour by pending power, and the ice cream's red side, use other colours, which Cases
// spells out.
constexpr Color kCyan{0, 1, 1}, kYellow{1, 1, 0};

// Drives real rounds through the stick alone. The usual order is Round, WarmUp, perhaps Close,
// then Fire; weapon, bar and body pointers have to be fetched after Round, since each call starts
// a new round with its own weapons.
class MeleePower : public FightFixture {
protected:
    // The base setup goes first because the lines after it use the inherited world and hub. The
    // recording backend is then in place before any round starts, so Played can count sounds from
    // the first step.
    void SetUp() override {
        FightFixture::SetUp();
        world.audio().SetBackend(&sound);
        hub->Volume = 1.0f;  // effect sounds are skipped at volume 0
    }
    // The backend is detached before the base tears down. The sound member dies with this derived
    // fixture, ahead of anything the base owns, so the audio system must not keep a pointer to it.
    void TearDown() override {
        world.audio().SetBackend(nullptr);
        FightFixture::TearDown();
    }

    /// A round with weapon `id` on both sides, health bars on.
    void Round(int id) {
        // The hub fields are set before StartFight because the round takes its weapons from them.
        // Both sides get the same weapon, so a test can run its red and blue halves on equal
        // terms.
        hub->weaponB = hub->weaponR = id;
        hub->HealthBar = true;
        StartFight();
    }
    template <class T>
    T* Weapon(bool red) {
        // PlayerOneOrTwo is true on the red side. The result is null when that side carries no
        // weapon of type T, which happens when T does not match the id given to Round.
        for (T* w : world.FindObjectsOfType<T>())
            if (w->PlayerOneOrTwo == red) return w;
        return nullptr;
    }
    // Looks the weapon up by its base type, so the table-driven tests can read Cooldown and
    // PowerhitReady without knowing which weapon the round has.
    WeaponStep* Live(bool red) { return Weapon<WeaponStep>(red); }
    void Step(int n = 1) { world.StepFrames(n); }
    /// Idles with no finger down until both weapons may arm.
    void WarmUp() {
        // Watches blue's counter alone and relies on red's keeping pace, as both weapons start
        // with the round. The limit of 200 steps ends the wait even if the counter stalls; nothing
        // fails here, so a stall shows up later as a power hit that does not fire.
        for (int i = 0; i < 200 && Live(false)->timeFirsAtt <= 100; ++i) Step();
        Step(2);
    }
    /// Pushes one side's stick towards `aim` for `steps`, then lifts the finger: the last
    /// step is the release.
    void Fire(bool red, Vec2 aim, int steps = 3) {
        // With the default of 3 the call takes four steps: three pushing and one releasing. The
        // weapon has to be warmed up with its cooldown run out, or the gesture does nothing. On
        // return Cooldown holds its full starting value, because the release step sets it without
        // counting down.
        for (int i = 0; i < steps; ++i) {
            Hold(red, aim);
            Step();
        }
        // A zero direction is the lifted finger. The weapon reacts to it inside the next step, so
        // the step belongs to the gesture and results can be read as soon as Fire returns.
        Hold(red, {});
        Step();
    }
    /// Towards the other fighter.
    static Vec2 Forward(bool red) { return {red ? -1.0f : 1.0f, 0.0f}; }
    /// A weapon part's own direction towards the opponent (its drawings are mirrored on red).
    static Vec2 Ahead(const GameObject* o, bool red) {
        // Red's drawings are mirrored, so its local right axis points away from the opponent and
        // has to be negated. A red weapon whose right is (1, 0) is really facing (-1, 0).
        Vec2 r = o->transform().right();
        return red ? -r : r;
    }
    /// Moves red so that its torso stands `gap` units to the right of blue's.
    void Close(float gap) {
        // Shifts red's root by the difference between the wanted and the present torso distance.
        // With blue at x = -4, red at 4 and a gap of 2.5, dx is -4 + 2.5 - 4 = -5.5 and red lands
        // at -1.5. The ten steps that follow let the bodies settle, so the gap is approximate
        // afterwards.
        GameObject* red = world.Find("Player 2");
        const float dx = Part("Body")->position().x + gap - Part("Body d")->position().x;
        red->transform().SetPosition(red->transform().position() + Vec2{dx, 0});
        Step(10);
    }
    // Red's parts carry the suffix "d"; the plain name is blue's.
    RigidBody* Torso(bool red) { return Part(red ? "Body d" : "Body"); }
    // The health bar of the fighter on the given side, matched on playerOne, which is true for
    // red. A test reads its own bar with Bar(red) and the opponent's with Bar(!red).
    barre* Bar(bool red) {
        for (barre* b : world.FindObjectsOfType<barre>())
            if (b->playerOne == red) return b;
        return nullptr;
    }
    // Counts exact clip names since the last ClearPlayed, from either fighter. Tests clear the
    // record just before the gesture so that earlier sounds do not count.
    int Played(const std::string& clip) const {
        return static_cast<int>(std::count_if(sound.played().begin(), sound.played().end(),
                                              [&](const PlayRecord& p) { return p.clip == clip; }));
    }
    // Tests the rotation bit alone, so it also holds when other constraints are set. Where a test
    // needs a body entirely free it compares with RigidbodyConstraints::None instead.
    static bool Frozen(const RigidBody* b) { return (b->constraints() & RigidbodyConstraints::FreezeRotation) != 0; }

    NullAudioBackend sound;
};

// ---------------------------------------------------------------- every weapon

struct PowerCase {
    // The weapon number for Round. It has to agree with the type that ready and used cast to: the
    // static_cast is unchecked, so a wrong pairing would read another class's memory.
    int id;
    // The value Cooldown takes in the release step. It drops by one per step, so it is also the
    // number of steps until the weapon can fire again.
    int cooldown;
    std::function<bool(WeaponStep&)> ready;  // the indicator says the power hit is ready
    std::function<bool(WeaponStep&)> used;   // the indicator says it was just used
};

// The colour most indicators take when the power hit is ready, chosen by the side that holds the
// weapon.
Color SideOf(const WeaponStep& w) { return w.PlayerOneOrTwo ? kYellow : kCyan; }
// A null renderer reads as clear, so an indicator that was not set up appears as a colour mismatch
// in the test rather than a crash.
Color sprite(const SpriteRenderer* s) { return s ? s->color : Color::Clear(); }

// Who took how much from which hitter, through the hit records' damage hook.
struct Ledger {
    // The totals are static because Note is a static function with no instance to write to. All
    // Ledgers therefore share the maps and the single damage hook, and two must not be alive at
    // once.
    static inline std::map<const GameObject*, float> dealt;
    static inline std::map<const GameObject*, const barre*> victim;
    // Damage adds up per hitter object, while victim is overwritten on each hit and keeps the bar
    // struck last. Keys are addresses, so a flame and the blade that carries it are counted apart.
    static void Note(const CollisionWeapon& hitter, float lost) {
        dealt[hitter.gameObject()] += lost;
        victim[hitter.gameObject()] = hitter.AutreJoueur;
    }
    // Clears before hooking in, since the maps outlive each Ledger and a new object could share
    // the address of one from an earlier round.
    explicit Ledger() {
        dealt.clear();
        victim.clear();
        CollisionWeapon::onDamage = &Note;
    }
    // Unhooking in the destructor also covers a test that leaves early through an ASSERT, so later
    // rounds do not go on writing to the maps.
    ~Ledger() { CollisionWeapon::onDamage = nullptr; }
    // Looks up without inserting, so asking about a hitter that has not struck gives 0 and leaves
    // the map unchanged.
    float Of(const GameObject* o) const { return dealt.count(o) ? dealt.at(o) : 0.0f; }
};

// One row per weapon, shared by the table-driven tests. A weapon with no indicator returns true
// from both checks, so its rows test the cooldown and the motion alone. The pickaxe reads the
// other way round from the rest: its symbol is enabled while the power is used up and disabled
// when it is ready.
std::vector<PowerCase> Cases() {
    return {
        {20, 200, [](WeaponStep& w) { return sprite(static_cast<Lance&>(w).ImageIsReady) == SideOf(w); },
         [](WeaponStep& w) { return sprite(static_cast<Lance&>(w).ImageIsReady) == Color::White(); }},
        {18, 220, [](WeaponStep&) { return true; }, [](WeaponStep&) { return true; }},  // no indicator
        {19, 270,
         [](WeaponStep& w) {
             // The axe has three symbols, and it counts as ready when all of them show the side's
             // colour.
             auto& h = static_cast<Hache&>(w);
             return sprite(h.symboleUlt) == SideOf(w) && sprite(h.symboleUlt1) == SideOf(w) &&
                    sprite(h.symboleUlt2) == SideOf(w);
         },
         [](WeaponStep& w) {
             auto& h = static_cast<Hache&>(w);
             return sprite(h.symboleUlt) == Color::White() && sprite(h.symboleUlt2) == Color::White();
         }},
        {17, 370, [](WeaponStep& w) { return sprite(static_cast<Faux&>(w).symboleUlt) == SideOf(w); },
         [](WeaponStep& w) { return sprite(static_cast<Faux&>(w).symboleUlt) == Color::Black(); }},
        {10, 150,
         [](WeaponStep& w) {
             // The ice cream keys its colour on isBlue and shows red, not the yellow of SideOf, on
             // the red side.
             return sprite(static_cast<IceCream&>(w).symboleUlt) == (w.isBlue ? kCyan : Color(1, 0, 0));
         },
         [](WeaponStep& w) { return sprite(static_cast<IceCream&>(w).symboleUlt) == Color::White(); }},
        {14, 375, [](WeaponStep& w) { return sprite(static_cast<katana&>(w).symboleUlt) == SideOf(w); },
         [](WeaponStep& w) { return sprite(static_cast<katana&>(w).symboleUlt) == Color(1, 1, 1, 0.3f); }},
        {27, 150, [](WeaponStep& w) { return !static_cast<Pioche&>(w).symboleUlt->enabled(); },
         [](WeaponStep& w) { return static_cast<Pioche&>(w).symboleUlt->enabled(); }},
        {13, 150,
         [](WeaponStep& w) {
             // The ready colour depends on the attack drawn, so it is worked out from StatePower
             // at the time of the check. After a cooldown the expected colour may differ from the
             // one at the start of the round.
             auto& g = static_cast<Guitarre&>(w);
             return sprite(g.symboleUlt) == Guitarre::PowerColour(g.StatePower);
         },
         [](WeaponStep& w) { return sprite(static_cast<Guitarre&>(w).symboleUlt) == Color::White(); }},
        {8, 200, [](WeaponStep& w) { return static_cast<Boot&>(w).YOYO->startColor == SideOf(w); },
         [](WeaponStep& w) { return static_cast<Boot&>(w).YOYO->startColor == Color::White(); }},
        {22, 200,
         [](WeaponStep& w) {
             // As with the guitar, the expected colour follows the power now pending and is asked
             // of the shield itself.
             auto& b = static_cast<Bouclier&>(w);
             return sprite(b.ImageIsReady) == b.PendingPowerColour();
         },
         [](WeaponStep& w) { return sprite(static_cast<Bouclier&>(w).ImageIsReady) == Color(0.7f, 0.7f, 0.7f); }},
    };
}

// Follows a whole cycle by counting steps. The release step sets Cooldown to the table's value,
// for example 200, and exactly 200 idle steps later it must read 0 with the indicator back to
// ready in that same step. The second Fire shows that the cycle leaves nothing behind that blocks
// the next one.
TEST_F(MeleePower, EachPowerHitFiresOnReleaseOnBothSidesAndComesBackAfterItsCooldown) {
    for (const PowerCase& c : Cases()) {
        for (bool red : {false, true}) {
            SCOPED_TRACE("weapon " + std::to_string(c.id) + (red ? " red" : " blue"));
            Round(c.id);
            WarmUp();
            WeaponStep* w = Live(red);
            WeaponStep* other = Live(!red);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(c.ready(*w));
            // Held, the gesture is armed but nothing fires, however long.
            for (int i = 0; i < 40; ++i) {
                // The stick is held again before each step, so the direction stays non-zero
                // throughout. One zero step in between would count as a release and fire early.
                Hold(red, Forward(red));
                Step();
            }
            EXPECT_TRUE(w->PowerhitReady);
            EXPECT_LE(w->Cooldown, 0);
            Hold(red, {});
            Step();
            EXPECT_EQ(w->Cooldown, c.cooldown) << "fired in the release step";
            EXPECT_FALSE(w->PowerhitReady);
            EXPECT_TRUE(c.used(*w));
            EXPECT_LE(other->Cooldown, 0) << "the other side did not fire";
            // The move plays out and the weapon is ready again when its cooldown has run.
            for (int i = 0; i < c.cooldown; ++i) {
                Step();
                // The body check is sampled on steps 0, 10, 20 and so on. It asserts, rather than
                // expects, because once a body has gone bad the steps after it tell nothing more.
                if (i % 10 == 0) {
                    ASSERT_TRUE(AllBodiesSane()) << "step " << i;
                }
            }
            EXPECT_EQ(w->Cooldown, 0);
            EXPECT_TRUE(c.ready(*w));
            Fire(red, Forward(red));
            EXPECT_EQ(w->Cooldown, c.cooldown) << "fires again";
        }
    }
}

TEST_F(MeleePower, TheComputerFiresOnItsFirstZeroDirectionAfterPushing) {
    // Set before Round so that red's controller comes up as the computer, which the ASSERT on
    // brain->AI confirms.
    hub->OnePlayer = true;
    for (const PowerCase& c : Cases()) {
        SCOPED_TRACE("weapon " + std::to_string(c.id));
        Round(c.id);
        WeaponStep* w = Live(true);
        PlayerDirection* brain = Controller(true);
        ASSERT_TRUE(brain->AI);
        // The computer chases blue: a non-zero direction arms the weapon after warm-up.
        for (int i = 0; i < 300 && !(w->PowerhitReady && w->Cooldown <= 0); ++i) {
            // Written again on each step to keep the computer moving at full ability until the
            // weapon is both armed and off cooldown. This loop stands in for WarmUp, with a limit
            // of 300 steps.
            brain->ability = 1.0f;
            Step();
        }
        ASSERT_TRUE(w->PowerhitReady);
        brain->ability = 0.0f;  // its release: one step of zero direction
        Step();
        EXPECT_EQ(w->Cooldown, c.cooldown);
        EXPECT_TRUE(AllBodiesSane());
    }
}

// Ten weapons, two sides and three aims make 60 rounds. The point is the physics rather than the
// damage: two fighters pressed together are where joints, scaled colliders and sudden impulses
// could throw a body out of range.
TEST_F(MeleePower, PowerHitsAtCloseQuartersKeepEveryBodyFiniteAndInTheArena) {
    const Vec2 aims[] = {{1, 0}, {0.7f, 0.7f}, {0, 1}};
    for (const PowerCase& c : Cases()) {
        for (bool red : {false, true}) {
            for (Vec2 aim : aims) {
                SCOPED_TRACE("weapon " + std::to_string(c.id) + (red ? " red" : " blue") + " aim " +
                             std::to_string(aim.y));
                Round(c.id);
                WarmUp();
                Close(2.5f);
                // Aims are written for blue, so x is negated for red: (0.7, 0.7) becomes (-0.7,
                // 0.7). The other fighter pushes back towards the one firing, slightly upwards.
                const Vec2 mine = {red ? -aim.x : aim.x, aim.y}, theirs = {red ? 1.0f : -1.0f, 0.3f};
                Fire(red, mine);
                ASSERT_EQ(Live(red)->Cooldown, c.cooldown);
                // Both players keep pushing at each other for the whole move.
                for (int i = 0; i < c.cooldown && !hub->_isStop; ++i) {
                    // The aim stays held through the cooldown, which arms the weapon but cannot
                    // fire it. The loop also ends when _isStop is set, since at this range the
                    // round may be decided before the move is over.
                    Hold(red, mine);
                    Hold(!red, theirs);
                    Step();
                    ASSERT_TRUE(AllBodiesSane()) << "step " << i;
                }
            }
        }
    }
}

TEST_F(MeleePower, ANewRoundStartsCleanWhateverPowerWasRunning) {
    // The baseline is counted after a second round, so it describes a world in which one round has
    // already replaced another, the same situation as in the loop below.
    Round(1);
    Round(1);
    const std::size_t objects = world.objectCount();
    for (const PowerCase& c : Cases()) {
        SCOPED_TRACE("weapon " + std::to_string(c.id));
        Round(c.id);
        WarmUp();
        Fire(false, {1, 0.3f});
        Fire(true, {-1, 0.3f});
        // Twelve steps in, the moves are still under way, with bodies locked, layers changed,
        // sprites faded or effects flying. The next Round has to undo all of that, not merely the
        // state of a finished move.
        Step(12);
        Round(1);
        EXPECT_EQ(world.objectCount(), objects) << "nothing of the last round stays";
        for (SpriteRenderer* s : world.Find("Player")->GetComponentsInChildren<SpriteRenderer>())
            if (s->gameObject()->GetComponent<RigidBody>()) {
                EXPECT_EQ(s->color.a, 1.0f) << s->gameObject()->name;
            }
        // Layer 8 and no constraints are the resting state of blue's body parts. The scythe's
        // ghost moves parts to another layer, and the axe and shield lock rotations, so a leftover
        // from any of them shows here.
        for (const char* part : {"Body", "Body 2", "Arm 2", "Hand 2"}) {
            EXPECT_EQ(world.Find(part)->layer(), 8) << part;
            EXPECT_EQ(Part(part)->constraints(), RigidbodyConstraints::None) << part;
        }
    }
}

// ---------------------------------------------------------------- Lance

TEST_F(MeleePower, LanceThrustSlidesTheGripOutAndBackThenRests) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Round(20);
        WarmUp();
        auto* lance = Weapon<Lance>(red);
        HingeJoint* grip = lance->JointManche;
        RigidBody* hand = grip->connectedBody();
        sound.ClearPlayed();
        Fire(red, {Forward(red).x, 0.3f});
        EXPECT_TRUE(Frozen(lance->rb));
        // The first stroke may begin in the release step, before the loop can see avant change, so
        // it is counted from the start.
        int strokes = lance->avant ? 1 : 0;  // forward strokes begun, each with its sound
        float reach = 0.0f, deepest = 1.0f;
        bool wasForward = lance->avant;
        // cd mirrors Cooldown and is lowered once per step, which proves that the countdown
        // neither skips nor stalls during the thrust. The loop stops one step short of the end so
        // that the closing step can be checked by itself.
        for (int cd = lance->Cooldown; lance->Cooldown > Lance::kThrustEnds + 1;) {
            Step();
            ASSERT_EQ(lance->Cooldown, --cd);
            if (lance->avant && !wasForward) ++strokes;
            wasForward = lance->avant;
            // Physically: the lance's own origin sits `stroke` units from the hand's grip point.
            const Vec2 held = hand->gameObject()->transform().TransformPoint(grip->connectedAnchor());
            // Measures the slide from real positions, whereas Stroke() is the weapon's own figure.
            // A stroke that changed the number without moving the lance through the hand would
            // fail on reach.
            reach = std::max(reach, Vec2::Distance(lance->rb->position(), held));
            deepest = std::min(deepest, lance->Stroke());
            EXPECT_TRUE(Frozen(lance->rb));
        }
        EXPECT_GT(reach, 0.5f) << "the lance slid out through the hand";
        EXPECT_LT(deepest, Lance::kStrokeRest + 0.01f) << "and came back";
        EXPECT_EQ(Played("swoosh"), strokes) << "one sound per forward stroke";
        EXPECT_GE(strokes, 3) << "several pokes in one thrust";
        Step();  // Cooldown 130: the thrust ends wherever the stroke is
        EXPECT_FLOAT_EQ(lance->Stroke(), Lance::kStrokeRest);
        EXPECT_EQ(lance->rb->constraints(), RigidbodyConstraints::None);
        EXPECT_TRUE(AllBodiesSane());
    }
}

// Stops play one step before the thrust ends. Cooldown still counts down to kThrustEnds, but the
// work tied to that value, resetting the stroke and freeing the rotation, is skipped.
TEST_F(MeleePower, LanceThrustLeftFrozenWhenPlayStopsAtItsEnd) {
    Round(20);
    WarmUp();
    auto* lance = Weapon<Lance>(false);
    Fire(false, {1, 0});
    while (lance->Cooldown > Lance::kThrustEnds + 1) Step();
    const float stroke = lance->Stroke();
    hub->_isStop = true;
    Step();
    EXPECT_EQ(lance->Cooldown, Lance::kThrustEnds);
    EXPECT_FLOAT_EQ(lance->Stroke(), stroke) << "the anchor stays";
    EXPECT_TRUE(Frozen(lance->rb)) << "and so does the frozen rotation";
}

TEST_F(MeleePower, LanceThrustDrivesBackAnOpponentInReach) {
    Round(20);
    WarmUp();
    Close(3.2f);
    const float x0 = Torso(true)->position().x, hp0 = Bar(true)->Hp;
    Fire(false, {1, 0.3f});
    // From a cooldown of 200, seventy steps bring it to 130, so the whole thrust is covered.
    Step(70);
    // Either outcome counts, because a thrust may shove the opponent away without a hit hard
    // enough to cost health. The gain in x means away from blue, who stands on the left.
    EXPECT_TRUE(Torso(true)->position().x - x0 > 1.5f || Bar(true)->Hp < hp0)
        << "pushed " << Torso(true)->position().x - x0 << ", Hp " << Bar(true)->Hp;
    EXPECT_TRUE(AllBodiesSane());
}

// ---------------------------------------------------------------- SCi

TEST_F(MeleePower, SawBladeDoublesUntilCooldownOneThirtyFive) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Round(18);
        WarmUp();
        auto* saw = Weapon<SCi>(red);
        const Vec2 s0 = saw->transform().localScale();
        auto* blade = saw->gameObject()->GetComponent<BoxCollider>();
        const float length0 = blade->bounds().size().magnitude();
        Fire(red, Forward(red));
        EXPECT_EQ(saw->transform().localScale(), s0 * 2.0f);
        // The transform doubles in the release step, but the collider is measured after one more
        // step, once the physics has taken up the new size. The 1.6 leaves slack below the factor
        // of two.
        Step();
        EXPECT_GT(blade->bounds().size().magnitude(), length0 * 1.6f) << "the blade itself is longer";
        while (saw->Cooldown > SCi::kShrinkAt + 1) Step();
        EXPECT_EQ(saw->transform().localScale(), s0 * 2.0f);
        Step();
        EXPECT_EQ(saw->Cooldown, SCi::kShrinkAt);
        EXPECT_EQ(saw->transform().localScale(), s0);
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(MeleePower, GrownSawReachesAnOpponent) {
    Round(18);
    WarmUp();
    Close(3.0f);
    const float x0 = Torso(true)->position().x, hp0 = Bar(true)->Hp;
    // Ten steps of push, instead of three, bring the saw round to the aim before the release makes
    // it grow.
    Fire(false, {1, 0.2f}, 10);
    Step(60);
    EXPECT_TRUE(Torso(true)->position().x - x0 > 0.5f || Bar(true)->Hp < hp0);
}

// ---------------------------------------------------------------- Hache

TEST_F(MeleePower, AxeLeapsDivesAndSlamsOnceThenLandsOnItsLayer) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Round(19);
        WarmUp();
        auto* axe = Weapon<Hache>(red);
        // Each fighter's axe has a home layer and a separate one for the leap. The leap layer must
        // last from the release until kLandAt and then give way to the home layer.
        const int home = red ? 12 : 9, leap = red ? 19 : 18;
        const float y0 = axe->Corps->position().y;
        sound.ClearPlayed();
        Fire(red, {0, 1});
        EXPECT_EQ(axe->gameObject()->layer(), leap);
        EXPECT_TRUE(Frozen(axe->Corps));
        EXPECT_FALSE(axe->Impact);
        float top = y0;
        int slams = 0;
        bool wasOn = axe->Montagne->activeSelf();
        while (axe->Cooldown > Hache::kLandAt) {
            Step();
            top = std::max(top, axe->Corps->position().y);
            const bool on = axe->Montagne->activeSelf();
            // Counts the moments when Montagne switches on, not the steps it stays on, so a
            // long-lasting blast is still one slam.
            if (on && !wasOn) {
                ++slams;
                EXPECT_LE(axe->Cooldown, Hache::kSlamFrom);
                EXPECT_TRUE(axe->Impact);
            }
            wasOn = on;
            // The last pass of the loop brings Cooldown to kLandAt, the step in which the layer
            // goes home, so the leap layer is not expected there.
            if (axe->Cooldown > Hache::kLandAt) {
                EXPECT_EQ(axe->gameObject()->layer(), leap);
            }
        }
        EXPECT_GT(top - y0, 2.0f) << "the fighter leapt";
        EXPECT_EQ(slams, 1) << "one slam per leap";
        EXPECT_EQ(Played("explosion"), 1);
        EXPECT_EQ(axe->gameObject()->layer(), home);
        EXPECT_FALSE(Frozen(axe->Corps));
        EXPECT_TRUE(AllBodiesSane());
    }
}

// Calls the trigger handler directly with hand-set state, which puts the limits to the exact step:
// 245 is too early, 244 and 1 slam, 0 is too late. The ground and the spring both count as floor,
// the wall does not, and an Impact already set blocks a second slam.
TEST_F(MeleePower, AxeSlamsOnlyFromCooldownTwoFortyFourDownToOne) {
    Round(19);
    WarmUp();
    auto* axe = Weapon<Hache>(false);
    Collider& ground = *world.Find("Ground")->GetComponent<Collider>();
    Collider& spring = *world.Find("Spring")->GetComponent<Collider>();
    Collider& wall = *world.Find("Wall L")->GetComponent<Collider>();
    struct Touch {
        int cooldown;
        Collider* what;
        bool impactBefore;
        bool slams;
    };
    const Touch cases[] = {
        {245, &ground, false, false}, {244, &ground, false, true}, {1, &spring, false, true},
        {0, &ground, false, false},   {120, &wall, false, false},  {120, &ground, true, false},
    };
    for (const Touch& t : cases) {
        SCOPED_TRACE("Cooldown " + std::to_string(t.cooldown));
        // Each row starts with the blast switched off, because one still showing from the row
        // before would itself prevent a slam.
        axe->Montagne->SetActive(false);
        axe->Cooldown = t.cooldown;
        axe->Impact = t.impactBefore;
        axe->OnTriggerEnter(*t.what);
        EXPECT_EQ(axe->Montagne->activeSelf(), t.slams);
        // Impact ends up set if it was set before or the touch slammed. In the last row it stays
        // true although nothing slams, as the handler does not clear it.
        EXPECT_EQ(axe->Impact, t.impactBefore || t.slams);
    }
    // Not while the last slam still shows.
    axe->Montagne->SetActive(true);
    const Vec2 at = axe->Montagne->transform().position();
    axe->Cooldown = 200;
    axe->Impact = false;
    axe->OnTriggerEnter(ground);
    EXPECT_FALSE(axe->Impact);
    EXPECT_EQ(axe->Montagne->transform().position(), at);
}

// Landing is made of two parts, and a stopped game holds back just one: the axe returns to its own
// layer while the body's rotation stays locked.
TEST_F(MeleePower, AxeKeepsItsFighterUprightWhenPlayStopsBeforeLanding) {
    Round(19);
    WarmUp();
    auto* axe = Weapon<Hache>(false);
    Fire(false, {0, 1});
    while (axe->Cooldown > Hache::kLandAt + 1) Step();
    hub->_isStop = true;
    Step();
    EXPECT_EQ(axe->gameObject()->layer(), 9);
    EXPECT_TRUE(Frozen(axe->Corps));
}

TEST_F(MeleePower, AxeSlamThrowsANearbyOpponent) {
    Round(19);
    WarmUp();
    Close(2.5f);
    const float x0 = Torso(true)->position().x;
    auto* axe = Weapon<Hache>(false);
    Fire(false, {0.3f, 1});
    float pushed = 0.0f;
    while (axe->Cooldown > 150) {
        Step();
        // Keeps the largest push seen, since the opponent may bounce or walk back before the loop
        // ends.
        pushed = std::max(pushed, Torso(true)->position().x - x0);
    }
    EXPECT_GT(pushed, 1.0f);
}

// The slam's blow hurts the opponent standing beside the impact, once or twice at most
// (a fresh contact after the hit's pause), never its own fighter, and goes out again
// while the blast still shows.
TEST_F(MeleePower, AxeSlamHurtsANearbyOpponentAndNotItsFighter) {
    Round(19);
    WarmUp();
    Close(2.5f);
    auto* axe = Weapon<Hache>(false);
    // The maps are static so that the hook, a lambda without captures, can reach them, and they
    // are cleared because static contents outlive the test body. Hitters are keyed by object name
    // here, which separates the strike from the axes.
    static std::map<std::string, float> dealt;
    static std::map<std::string, int> blows;
    dealt.clear();
    blows.clear();
    CollisionWeapon::onDamage = [](const CollisionWeapon& w, float lost) {
        dealt[w.gameObject()->name] += lost;
        blows[w.gameObject()->name] += 1;
    };
    // Blue's health before the slam. Afterwards it may be lower by no more than what Hache2, the
    // opponent's axe, dealt, with 1e-4 allowed for rounding.
    const float ownHp = Bar(false)->Hp;
    Fire(false, {0.3f, 1});
    GameObject* strike = nullptr;
    int onSteps = 0;
    while (axe->Cooldown > 150) {
        Step();
        // The strike is looked up once the blast shows, and the pointer is then kept so that the
        // steps it stays active can be counted.
        if (!strike && axe->Montagne->activeSelf()) strike = axe->Montagne->FindChild("Slam1 Strike");
        if (strike && strike->activeSelf()) ++onSteps;
    }
    // The hook is removed before the ASSERT, which would otherwise leave the test with the lambda
    // still installed.
    CollisionWeapon::onDamage = nullptr;
    ASSERT_NE(strike, nullptr) << "the axe slammed";
    EXPECT_FALSE(strike->activeSelf());
    EXPECT_GT(onSteps, 0);
    EXPECT_LT(onSteps, 20) << "the blow is over before the blast";
    EXPECT_GT(dealt["Slam1 Strike"], 0.1f) << "the blow struck the opponent";
    EXPECT_LE(blows["Slam1 Strike"], 2);
    // Only the opponent's weapon may have hurt blue meanwhile; the strike hurts red's bar.
    EXPECT_GE(Bar(false)->Hp, ownHp - dealt["Hache2"] - 1e-4f);
    EXPECT_TRUE(AllBodiesSane());
}

// ---------------------------------------------------------------- Faux

TEST_F(MeleePower, ScytheGhostEndsAfterFiftyStepsWhileItsFieldShrinksOn) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Round(17);
        WarmUp();
        auto* scythe = Weapon<Faux>(red);
        GameObject* root = world.Find(red ? "Player 2" : "Player");
        // A sprite's look before the move, for comparison during the ghost and after it. The
        // weapon flag matters because the scythe itself must stay fully visible while the fighter
        // fades.
        struct Look {
            SpriteRenderer* sprite;
            float alpha, outline;
            int layer;
            bool weapon;
        };
        std::vector<Look> before;
        // Inactive sprites are included, so one that is hidden now is still restored correctly
        // later.
        for (SpriteRenderer* s : root->GetComponentsInChildren<SpriteRenderer>(true)) {
            bool weapon = false;
            // Walks from the sprite up to the fighter's root, since the "arme" tag may sit on a
            // parent of the drawing. One tagged ancestor is enough.
            for (GameObject* o = s->gameObject(); o && o != root; o = o->parent()) weapon |= o->CompareTag("arme");
            before.push_back({s, s->color.a, s->outlineColor.a, s->gameObject()->layer(), weapon});
        }
        Fire(red, Forward(red));
        GameObject* field = scythe->ObjectEnvoi;
        ASSERT_TRUE(field->activeSelf());
        // The field has already shrunk once by the end of the release step, hence one kFieldShrink
        // off the full radius.
        EXPECT_NEAR(field->GetComponent<CircleCollider>()->radius(), Faux::kFieldRadius - Faux::kFieldShrink, 1e-4f);
        // True when the weapon's sprites keep their alpha and the remaining ones are both faded
        // and on the ghost layer. It is asked at the start and again one step before the end, to
        // show that the state lasts the whole time.
        auto ghostly = [&] {
            for (const Look& l : before) {
                if (l.weapon) {
                    if (l.sprite->color.a != l.alpha) return false;
                } else if (l.sprite->color.a > Faux::kGhostAlpha ||
                           l.sprite->gameObject()->layer() != Faux::kGhostLayer) {
                    return false;
                }
            }
            return true;
        };
        EXPECT_TRUE(ghostly());
        EXPECT_TRUE(scythe->ghost());
        while (scythe->Cooldown > Faux::kGhostEndsAt + 1) {
            // Each step the field is put where the scythe is as the step begins.
            const Vec2 at = scythe->transform().position();
            Step();
            EXPECT_LT(Vec2::Distance(field->transform().position(), at), 1e-3f);
        }
        EXPECT_TRUE(ghostly());
        Step();
        EXPECT_FALSE(scythe->ghost());
        for (const Look& l : before) {
            EXPECT_EQ(l.sprite->color.a, l.alpha) << l.sprite->gameObject()->name;
            EXPECT_EQ(l.sprite->outlineColor.a, l.outline) << l.sprite->gameObject()->name;
            EXPECT_EQ(l.sprite->gameObject()->layer(), l.layer) << l.sprite->gameObject()->name;
        }
        // The field goes on closing, and is switched off instead of reaching no size.
        int shrinks = Faux::kCooldown - scythe->Cooldown + 1;
        // The count includes the shrink of the release step: with Cooldown still at kCooldown the
        // formula gives 1. Each pass checks the radius after that many shrinks, then steps. The
        // loop leaves with 94 after 93 real shrinks, as the step that would have been the 94th
        // switches the field off.
        while (field->activeSelf()) {
            EXPECT_NEAR(field->GetComponent<CircleCollider>()->radius(),
                        Faux::kFieldRadius - Faux::kFieldShrink * static_cast<float>(shrinks), 1e-3f);
            EXPECT_GT(field->GetComponent<CircleCollider>()->radius(), 0.0f);
            Step();
            ++shrinks;
        }
        EXPECT_EQ(shrinks, 94) << "the 94th shrink would take the radius below zero";
        EXPECT_GT(scythe->Cooldown, Faux::kFieldAbove);
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(MeleePower, ScytheFieldDrawsTheOpponentIn) {
    Round(17);
    WarmUp();
    Close(5.0f);
    const float x0 = Torso(true)->position().x;
    Fire(false, {1, 0});
    float pulled = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Step();
        // Red stands to the right of blue, so being drawn in lowers its x and makes the difference
        // positive. The maximum is kept because the opponent may swing back out.
        pulled = std::max(pulled, x0 - Torso(true)->position().x);
    }
    EXPECT_GT(pulled, 0.5f);
    EXPECT_TRUE(AllBodiesSane());
}

// The reaping disc strikes the opponent the field draws in, never its own fighter, and
// is over while the field still closes.
TEST_F(MeleePower, ScytheReapsTheOpponentItsFieldDrawsIn) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Round(17);
        WarmUp();
        Close(3.0f);
        auto* scythe = Weapon<Faux>(red);
        // Despite its name, own holds the opponent's scythe: when red fires it is "Faux1", blue's
        // weapon. It is the one hitter allowed to lower the firing fighter's bar in the check at
        // the end.
        const std::string reap = red ? "Faux2 Reap" : "Faux1 Reap", own = red ? "Faux1" : "Faux2";
        static std::map<std::string, float> dealt;
        dealt.clear();
        CollisionWeapon::onDamage = [](const CollisionWeapon& w, float lost) { dealt[w.gameObject()->name] += lost; };
        const float ownHp = Bar(red)->Hp;
        Fire(red, Forward(red));
        GameObject* disc = scythe->ObjectEnvoi->FindChild(reap);
        ASSERT_NE(disc, nullptr);
        EXPECT_TRUE(disc->activeInHierarchy()) << "the reap comes with the field";
        bool overBeforeField = false;
        while (scythe->Cooldown > Faux::kFieldAbove) {
            Step();
            // Needs a step in which the disc is off by its own flag while the field is still on.
            // activeSelf is used because activeInHierarchy would also turn false when the parent
            // field goes.
            if (!disc->activeSelf() && scythe->ObjectEnvoi->activeSelf()) overBeforeField = true;
        }
        CollisionWeapon::onDamage = nullptr;
        EXPECT_TRUE(overBeforeField);
        EXPECT_GT(dealt[reap], 0.05f) << "the reap struck the opponent";
        EXPECT_LT(dealt[reap], 0.6f) << "a reap is a blow, not the whole bar";
        // Only the opponent's scythe may have hurt its fighter meanwhile.
        EXPECT_GE(Bar(red)->Hp, ownHp - dealt[own] - 1e-4f);
        EXPECT_TRUE(AllBodiesSane());
    }
}

// ---------------------------------------------------------------- IceCream

TEST_F(MeleePower, IceCreamThrowsItsScoopOffTheTipAndTheScoopHits) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Round(10);
        WarmUp();
        auto* cone = Weapon<IceCream>(red);
        GameObject* scoop = cone->Montagne;
        EXPECT_FALSE(scoop->activeSelf());
        // Fifteen steps let the cone swing round to the aim. Its direction is then read before the
        // release step, as the throw goes by where the cone points at that moment.
        for (int i = 0; i < 15; ++i) {
            Hold(red, Forward(red));
            Step();
        }
        Hold(red, {});
        const Vec2 ahead = Ahead(cone->gameObject(), red);
        Step();
        ASSERT_TRUE(scoop->activeSelf());
        const Vec2 v = scoop->GetComponent<RigidBody>()->velocity();
        const float mass = scoop->GetComponent<RigidBody>()->mass();
        // A push of 30 divided by the scoop's mass gives the launch speed. The tolerance of 2
        // covers what the rest of the same step does to it.
        EXPECT_NEAR(v.magnitude(), 30.0f / mass, 2.0f);
        EXPECT_GT(Vec2::Dot(v.normalized(), ahead), 0.9f) << "along the cone, towards its tip";
        Step(150);
        EXPECT_FALSE(scoop->activeSelf()) << "the scoop melts away";
    }
    // The hit is tried in a fresh round at close range, because the first part releases from the
    // normal starting distance and checks just the throw and the melting.
    Round(10);
    WarmUp();
    Close(3.0f);
    const float hp0 = Bar(true)->Hp;
    Fire(false, {1, 0}, 15);
    Step(20);
    EXPECT_LT(Bar(true)->Hp, hp0);
}

// ---------------------------------------------------------------- katana

TEST_F(MeleePower, KatanaBurnsAndWhirlsForOneHundredFortyEightSteps) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Round(14);
        auto* blade = Weapon<katana>(red);
        // The steering strength before the flame. The flame multiplies it by kWhirl, and it has to
        // return to exactly this value, or each use would leave the blade faster.
        const float steer = blade->maniment;
        GameObject* push = blade->fire->FindChild("KnockBack");
        ASSERT_NE(push, nullptr);
        EXPECT_FALSE(push->activeInHierarchy());
        // The blade's speed under a held stick, before and during the flame.
        auto swing = [&] {
            // Sixteen steps in all, eight with the stick up and eight down, and the result is the
            // highest blade speed seen. The same movement is used both times, so calm and whirl
            // can be compared directly.
            float fastest = 0.0f;
            for (int i = 0; i < 8; ++i) {
                Hold(red, {0, 1});
                Step();
                fastest = std::max(fastest, blade->rb->velocity().magnitude());
            }
            Hold(red, {0, -1});
            for (int i = 0; i < 8; ++i) {
                Step();
                fastest = std::max(fastest, blade->rb->velocity().magnitude());
            }
            return fastest;
        };
        // The calm swing has to finish before the weapon arms; otherwise letting go of the stick
        // afterwards would fire the power and spoil the measurement. With the counter at 10, for
        // instance, it ends at 26, well below 100.
        ASSERT_LT(blade->timeFirsAtt + 16, 100) << "measured before the weapon may arm";
        const float calm = swing();
        Hold(red, {});
        WarmUp();
        Fire(red, Forward(red));
        EXPECT_TRUE(blade->fire->activeSelf());
        EXPECT_TRUE(push->activeInHierarchy()) << "the flame pushes";
        EXPECT_FLOAT_EQ(blade->maniment, steer * katana::kWhirl);
        // The release step already burns one step of the flame, which leaves kFireSteps - 1.
        EXPECT_EQ(blade->FireCooldown, katana::kFireSteps - 1);
        const float whirl = swing();
        EXPECT_GT(whirl, calm * 2.0f) << "calm " << calm << ", alight " << whirl;
        Hold(red, {});
        // One for the release step and 16 for the swing just made while the flame was burning.
        // Changing the length of swing means changing this number too.
        int alight = 1 + 16;
        while (blade->fire->activeSelf()) {
            Step();
            ++alight;
            // Ends the test if the flame does not go out, so the loop cannot run for ever.
            ASSERT_LT(alight, 400);
        }
        EXPECT_EQ(alight, katana::kFireSteps - katana::kFireOutAt);
        EXPECT_FLOAT_EQ(blade->maniment, steer);
        // The symbol has three stages: translucent white right after firing, full white once the
        // flame is out, and the side's colour when the cooldown has run.
        EXPECT_EQ(blade->symboleUlt->color, Color::White());
        EXPECT_FALSE(push->activeInHierarchy());
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(MeleePower, KatanaFlameBurnsTheOpponentOnlyWhileAlight) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Round(14);
        WarmUp();
        Close(1.6f);
        auto* blade = Weapon<katana>(red);
        // Created after Close, so contacts made while the fighters were moved together are not in
        // the totals.
        Ledger ledger;
        // Slashes up and down at the opponent.
        auto slash = [&](int steps) {
            for (int i = 0; i < steps; ++i) {
                Hold(red, Forward(red) + Vec2{0, (i / 8) % 2 ? -0.7f : 0.7f});
                Step();
            }
        };
        slash(40);
        // The flame object and the blade are separate hitters. The blade's damage in the next
        // check proves that the slashes did reach, so a zero for the flame means it was unlit and
        // not merely out of range.
        EXPECT_EQ(ledger.Of(blade->fire), 0.0f) << "a cold blade does not burn";
        EXPECT_GT(ledger.Of(blade->gameObject()), 0.0f) << "while the blade itself reached";
        Hold(red, {});
        Step();
        Fire(red, Forward(red));
        ASSERT_TRUE(blade->fire->activeSelf());
        // Until the first burn: a round ended by a fall would stop the test short.
        for (int i = 0; i < katana::kFireSteps - 20 && ledger.Of(blade->fire) == 0.0f; i += 8) slash(8);
        EXPECT_FALSE(hub->_isStop);
        EXPECT_GT(ledger.Of(blade->fire), 0.0f) << "the flame licks the opponent";
        EXPECT_EQ(Ledger::victim[blade->fire], Bar(!red)) << "and only the opponent";
        Hold(red, {});
    }
}

// ---------------------------------------------------------------- Pioche

TEST_F(MeleePower, PickaxeDropsThePendingObjectWhereItsMoveSays) {
    for (bool red : {false, true}) {
        for (int power = 0; power < 3; ++power) {
            SCOPED_TRACE(std::string(red ? "red" : "blue") + " power " + std::to_string(power));
            Round(27);
            WarmUp();
            auto* pick = Weapon<Pioche>(red);
            // Pointed up and out, away from the floor.
            for (int i = 0; i < 25; ++i) {
                Hold(red, {Forward(red).x, 1});
                Step();
            }
            // Overrides the drawn object at the last moment, so each of the three drops is tested
            // without waiting for the draw to produce it.
            pick->StatePower = power;
            Hold(red, {});
            // Head, direction and aim are read before the release step, because the drop is placed
            // from the pose at that moment and the pickaxe moves on during the step.
            const Vec2 head = pick->transform().position();
            const Vec2 ahead = Ahead(pick->gameObject(), red);
            const Vec2 aim = pick->Power;
            Step();
            EXPECT_FALSE(pick->Logo->activeSelf());
            GameObject* drops[] = {pick->Tnt, pick->Rock, pick->Piston};
            // Exactly one object comes out, the one whose index equals power. The order of the
            // array, TNT, rock, piston, is the meaning of StatePower and is repeated for the logos
            // below.
            for (int k = 0; k < 3; ++k) EXPECT_EQ(drops[k]->activeSelf(), k == power) << k;
            GameObject* drop = drops[power];
            const Vec2 at = drop->transform().position();
            if (power == 0) {
                EXPECT_LT(Vec2::Distance(at, head), 0.5f);
                const Vec2 v = drop->GetComponent<RigidBody>()->velocity();
                EXPECT_GT(Vec2::Dot(v.normalized(), aim), 0.95f);
                EXPECT_NEAR(v.magnitude(), Pioche::kTntThrow / drop->GetComponent<RigidBody>()->mass(), 1.5f);
            } else {
                // The rock and the piston appear two units beyond the head: with the head at (0,
                // 3) and facing (1, 0) that is (2, 3). The TNT instead starts at the head and is
                // thrown along the stick's aim.
                EXPECT_LT(Vec2::Distance(at, head + ahead * 2.0f), 0.25f) << "two units out past the head";
                if (power == 1) {
                    EXPECT_NEAR(drop->transform().rotation(), 0.0f, 1.0f);
                }
                if (power == 2) {
                    EXPECT_GT(Vec2::Dot(drop->transform().right(), ahead), 0.99f) << "the piston faces out";
                }
            }
            EXPECT_TRUE(pick->symboleUlt->enabled());
            // When the cooldown runs out the next drop is drawn and announced.
            while (pick->Cooldown > 0) Step();
            EXPECT_TRUE(pick->Logo->activeSelf());
            GameObject* logos[] = {pick->TntLogo, pick->RockLogo, pick->PistonLogo};
            for (int k = 0; k < 3; ++k) EXPECT_EQ(logos[k]->activeSelf(), k == pick->StatePower) << "logo " << k;
            EXPECT_TRUE(AllBodiesSane());
        }
    }
}

// Until a first cooldown runs out, the general Logo is on while the three that name an object stay
// dark. The first draw must not change in that time either, so idling for 150 steps cannot swap
// the pending object.
TEST_F(MeleePower, PickaxeStartsWithItsFirstDrawAndNoLogoOfItsOwn) {
    Round(27);
    auto* pick = Weapon<Pioche>(false);
    const int first = pick->StatePower;
    EXPECT_TRUE(pick->Logo->activeSelf());
    for (int i = 0; i < 150; ++i) {
        Step();
        ASSERT_EQ(pick->StatePower, first) << "no new draw before a cooldown runs out";
        for (GameObject* l : {pick->TntLogo, pick->RockLogo, pick->PistonLogo}) ASSERT_FALSE(l->activeSelf());
    }
}

TEST_F(MeleePower, PickaxeDropNeverStartsInsideTheFloor) {
    Round(27);
    WarmUp();
    auto* pick = Weapon<Pioche>(false);
    // Forty steps of pushing down bring the head close to the floor, where two units further along
    // its direction would lie below the ground. The rock's height must still come out above zero.
    for (int i = 0; i < 40; ++i) {
        Hold(false, {0.2f, -1});
        Step();
    }
    pick->StatePower = 1;
    Hold(false, {});
    Step();
    ASSERT_TRUE(pick->Rock->activeSelf());
    EXPECT_GT(pick->Rock->transform().position().y, 0.0f) << "above the ground's top";
    Step(60);
    EXPECT_TRUE(AllBodiesSane());
}

// ---------------------------------------------------------------- Guitarre

TEST_F(MeleePower, GuitarPlaysThePendingAttackWithItsSound) {
    struct Attack {
        int power;
        const char* clip;
    };
    for (bool red : {false, true}) {
        for (const Attack& a : {Attack{0, "laser"}, Attack{1, "jump"}, Attack{2, "bounce"}}) {
            SCOPED_TRACE(std::string(red ? "red" : "blue") + " power " + std::to_string(a.power));
            Round(13);
            WarmUp();
            auto* guitar = Weapon<Guitarre>(red);
            for (int i = 0; i < 10; ++i) {
                Hold(red, Forward(red));
                Step();
            }
            // Set just before the release, so the attack under test is fixed whatever the guitar
            // had drawn.
            guitar->StatePower = a.power;
            Hold(red, {});
            // Cleared right before the release step, so the counts that follow cover that step
            // alone: the attack's own clip once and the other two not at all.
            sound.ClearPlayed();
            const Vec2 at = guitar->transform().position();
            Step();
            for (const char* clip : {"laser", "jump", "bounce"})
                EXPECT_EQ(Played(clip), std::string(clip) == a.clip ? 1 : 0) << clip;
            GameObject* effects[] = {guitar->Laser, guitar->UpSouffle, guitar->RandomAttackNote};
            for (int k = 0; k < 3; ++k) EXPECT_EQ(effects[k]->activeSelf(), k == a.power) << k;
            // Of the three attacks, the laser alone locks the guitar's rotation, which keeps the
            // beam steady.
            EXPECT_EQ(Frozen(guitar->rb), a.power == 0);
            if (a.power == 0) {
                EXPECT_GT(Vec2::Dot(guitar->Laser->transform().right(), Ahead(guitar->gameObject(), red)), 0.99f)
                    << "the beam runs out of the guitar";
            }
            // The laser and the blow go where the guitar goes; the notes stay where played.
            Hold(red, {0, 1});
            for (int i = 0; i < 15; ++i) {
                Step();
                // Measured against the guitar's new position after each step, while the notes are
                // compared with the fixed point recorded before the release.
                const Vec2 g = guitar->transform().position();
                if (a.power == 0) {
                    EXPECT_LT(Vec2::Distance(guitar->Laser->transform().position(), g), 0.6f);
                }
                if (a.power == 1) {
                    EXPECT_LT(Vec2::Distance(guitar->UpSouffle->transform().position(), g), 0.6f);
                }
                if (a.power == 2) {
                    EXPECT_LT(Vec2::Distance(guitar->RandomAttackNote->transform().position(), at), 1e-3f);
                }
            }
            Hold(red, {});
            EXPECT_EQ(guitar->symboleUlt->color, Color::White());
            // The laser holds the guitar's angle for 79 steps of its 80.
            while (guitar->CountLaserBlock > 1) {
                EXPECT_TRUE(Frozen(guitar->rb));
                Step();
            }
            EXPECT_FALSE(Frozen(guitar->rb));
            while (guitar->Cooldown > 0) Step();
            EXPECT_EQ(guitar->symboleUlt->color, Guitarre::PowerColour(guitar->StatePower)) << "the next one shows";
            EXPECT_TRUE(AllBodiesSane());
        }
    }
}

// Play stops with two steps of the lock left. The counter still falls to 1, the value at which the
// rotation is normally freed, but the freeing itself is skipped.
TEST_F(MeleePower, GuitarStaysLockedWhenPlayStopsDuringTheLaser) {
    Round(13);
    WarmUp();
    auto* guitar = Weapon<Guitarre>(false);
    guitar->StatePower = 0;
    Fire(false, {1, 0});
    while (guitar->CountLaserBlock > 2) Step();
    hub->_isStop = true;
    Step();
    EXPECT_EQ(guitar->CountLaserBlock, 1);
    EXPECT_TRUE(Frozen(guitar->rb));
}

TEST_F(MeleePower, GuitarAttacksMoveOrHurtANearOpponent) {
    for (int power = 0; power < 3; ++power) {
        SCOPED_TRACE("power " + std::to_string(power));
        Round(13);
        WarmUp();
        Close(2.6f);
        auto* guitar = Weapon<Guitarre>(false);
        for (int i = 0; i < 10; ++i) {
            Hold(false, {1, 0});
            Step();
        }
        guitar->StatePower = power;
        const float x0 = Torso(true)->position().x, hp0 = Bar(true)->Hp;
        Hold(false, {});
        float moved = 0.0f;
        for (int i = 0; i < 40; ++i) {
            Step();
            // Movement in either direction counts, since the three attacks need not push the same
            // way.
            moved = std::max(moved, std::abs(Torso(true)->position().x - x0));
        }
        EXPECT_TRUE(moved > 0.8f || Bar(true)->Hp < hp0) << "moved " << moved;
    }
}

// ---------------------------------------------------------------- Boot

TEST_F(MeleePower, BootsKickUpAndExplodeOnceWhereTheKickLands) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Round(8);
        WarmUp();
        auto* boot = Weapon<Boot>(red);
        EXPECT_EQ(boot->vite->revSpeed, Boot::kLegSpeed);
        EXPECT_EQ(boot->vite2->revSpeed, Boot::kLegSpeed);
        sound.ClearPlayed();
        // Taken before the gesture, so the difference below measures the gain from the kick and
        // not the leg's earlier motion.
        const float vy0 = boot->rb->velocity().y;
        Fire(red, Forward(red));
        EXPECT_GT(boot->rb->velocity().y - vy0, 5.0f) << "the leg kicks up";
        EXPECT_EQ(Played("jump"), 1);
        // The first contact of the kick may come in the release step itself.
        bool wasOn = boot->ExplosionYoyo->activeSelf();
        int blasts = wasOn ? 1 : 0;
        // A pending kick and a blast exclude each other here: GoOn is still set if nothing has
        // been touched yet, and is cleared if the contact came at once.
        EXPECT_NE(boot->GoOn, wasOn);
        for (int i = 0; i < 100; ++i) {
            // GoOn and the shoe's position are read before the step because the contact inside it
            // clears the flag and moves the leg on. Afterwards it could no longer be shown that
            // the blast came from a live kick at that place.
            const bool going = boot->GoOn;
            const Vec2 shoe = boot->transform().position();
            Step();
            const bool on = boot->ExplosionYoyo->activeSelf();
            if (on && !wasOn) {
                ++blasts;
                EXPECT_TRUE(going);
                EXPECT_FALSE(boot->GoOn) << "the kick is spent";
                EXPECT_LT(Vec2::Distance(boot->ExplosionYoyo->transform().position(), shoe), 1.0f);
            }
            wasOn = on;
        }
        EXPECT_EQ(blasts, 1);
        EXPECT_EQ(Played("explosion"), 1);
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(MeleePower, BootKickIsSpentWithoutABlastWhileTheLastOneBurns) {
    Round(8);
    WarmUp();
    auto* boot = Weapon<Boot>(false);
    // Switches the blast on by hand to stand for one that is still burning, then reports a contact
    // directly. The kick is used up, but the blast is neither restarted nor moved, and no sound
    // plays.
    boot->ExplosionYoyo->SetActive(true);
    const Vec2 at = boot->ExplosionYoyo->transform().position();
    boot->GoOn = true;
    sound.ClearPlayed();
    boot->OnCollisionEnter(Collision{});
    EXPECT_FALSE(boot->GoOn);
    EXPECT_EQ(Played("explosion"), 0);
    EXPECT_EQ(boot->ExplosionYoyo->transform().position(), at);
    // And a ready boot forgets any kick.
    boot->GoOn = true;
    Step();
    EXPECT_FALSE(boot->GoOn);
}

TEST_F(MeleePower, BootKickMovesAnOpponentInReach) {
    Round(8);
    WarmUp();
    Close(2.0f);
    const Vec2 p0 = Torso(true)->position();
    const float hp0 = Bar(true)->Hp;
    Fire(false, {1, 0});
    float moved = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Step();
        // Distance in any direction, as a kick may lift the opponent as well as push it back.
        moved = std::max(moved, Vec2::Distance(Torso(true)->position(), p0));
    }
    EXPECT_TRUE(moved > 0.8f || Bar(true)->Hp < hp0) << moved;
}

TEST_F(MeleePower, BootBlastHurtsTheOpponentItCoversAndSparesItsOwnFighter) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Round(8);
        WarmUp();
        Close(2.5f);
        auto* boot = Weapon<Boot>(red);
        const float own0 = Bar(red)->Hp, their0 = Bar(!red)->Hp;
        // Set off between the fighters, nearer the opponent: it grows over both.
        GameObject* blast = boot->ExplosionYoyo;
        // With the torsos 2.5 apart, a factor of 0.7 puts the blast 1.75 from its own fighter and
        // 0.75 from the opponent. Its own fighter's bar must stay exactly the same, even though
        // the blast grows over both.
        blast->transform().SetPosition(Vec2::Lerp(Torso(red)->position(), Torso(!red)->position(), 0.7f));
        blast->SetActive(true);
        Step(25);
        EXPECT_LT(Bar(!red)->Hp, their0);
        EXPECT_EQ(Bar(red)->Hp, own0);
        EXPECT_TRUE(AllBodiesSane());
    }
}

// ---------------------------------------------------------------- Bouclier

TEST_F(MeleePower, ShieldChargeDrivesAlongTheAimLockedThenLetsGo) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Round(22);
        WarmUp();
        auto* shield = Weapon<Bouclier>(red);
        // Power 0 is the charge and 1 the shockwave. It is set by hand because the shield draws
        // its own.
        shield->Power = 0;
        // The bodies locked as one for the charge: the shield, both parts of the arm and the
        // torso. Checking them all guards against freeing some and leaving one rigid.
        RigidBody* held[] = {shield->rb, shield->Bras, shield->avantBras, shield->Corps};
        const Vec2 s0 = shield->transform().localScale();
        const Vec2 p0 = shield->rb->position();
        sound.ClearPlayed();
        Fire(red, Forward(red));
        EXPECT_EQ(Played("shield"), 1);
        EXPECT_EQ(shield->transform().localScale(), s0 * Bouclier::kGrowth);
        EXPECT_EQ(shield->rb->drag(), Bouclier::kHeavyDrag);
        while (shield->Cooldown > Bouclier::kChargeAbove + 1) {
            for (RigidBody* b : held) EXPECT_TRUE(Frozen(b)) << b->gameObject()->name;
            Step();
        }
        // Projecting the travel onto the aim gives a positive number for red as well, whose charge
        // runs towards negative x.
        EXPECT_GT(Vec2::Dot(shield->rb->position() - p0, Forward(red)), 2.0f) << "charged along the aim";
        // The loop above leaves Cooldown at kChargeAbove + 1, so two steps take it to one below
        // kChargeAbove, past the end of the charge.
        Step(2);
        for (RigidBody* b : held) EXPECT_EQ(b->constraints(), RigidbodyConstraints::None) << b->gameObject()->name;
        while (shield->Cooldown > Bouclier::kShrinkAt) Step();
        EXPECT_EQ(shield->rb->drag(), 0.0f);
        // Compared with a small tolerance, since growing and shrinking by a factor need not
        // restore the float exactly.
        EXPECT_NEAR(shield->transform().localScale().x, s0.x, 1e-5f);
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(MeleePower, ShieldShockwaveFliesOutAndTouchesNothingOfTheShield) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Round(22);
        WarmUp();
        auto* shield = Weapon<Bouclier>(red);
        shield->Power = 1;
        const Vec2 s0 = shield->transform().localScale();
        for (int i = 0; i < 10; ++i) {
            Hold(red, Forward(red));
            Step();
        }
        Hold(red, {});
        const Vec2 ahead = Ahead(shield->gameObject(), red);
        sound.ClearPlayed();
        Step();
        EXPECT_EQ(Played("explosion"), 1);
        GameObject* wave = shield->Shockwave;
        ASSERT_TRUE(wave->activeSelf());
        const Vec2 v = wave->GetComponent<RigidBody>()->velocity();
        // A push of 60 divided by the wave's mass gives its speed as it leaves.
        EXPECT_NEAR(v.magnitude(), 60.0f / wave->GetComponent<RigidBody>()->mass(), 1.0f);
        EXPECT_GT(Vec2::Dot(v.normalized(), ahead), 0.98f) << "out of the shield's face";
        // For sixty steps the shield keeps its size, drag and free rotation. Those are the three
        // things the charge changes, so any step of the charge running by mistake during a wave
        // would show here.
        for (int i = 0; i < 60; ++i) {
            EXPECT_EQ(shield->transform().localScale(), s0);
            EXPECT_EQ(shield->rb->drag(), 0.0f);
            EXPECT_FALSE(Frozen(shield->rb));
            Step();
        }
    }
}

// With the charge pending, each step clears the constraints on the torso and arm, so a lock set
// from outside lasts no longer than one step. Two conditions hold that back: a stopped game, and
// the shockwave being the pending power.
TEST_F(MeleePower, ShieldPendingChargeFreesItsBodiesEveryStepUnlessPlayStops) {
    Round(22);
    WarmUp();
    auto* shield = Weapon<Bouclier>(false);
    shield->Power = 0;
    shield->Corps->SetConstraints(RigidbodyConstraints::FreezeRotation);
    shield->Bras->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Step();
    EXPECT_EQ(shield->Corps->constraints(), RigidbodyConstraints::None);
    EXPECT_EQ(shield->Bras->constraints(), RigidbodyConstraints::None);
    hub->_isStop = true;
    shield->Corps->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Step();
    EXPECT_TRUE(Frozen(shield->Corps)) << "a frozen game stays frozen";
    hub->_isStop = false;
    Step();
    EXPECT_EQ(shield->Corps->constraints(), RigidbodyConstraints::None) << "and is freed when play resumes";
    // The pending wave touches nothing.
    shield->Power = 1;
    shield->Corps->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Step();
    EXPECT_TRUE(Frozen(shield->Corps));
}

TEST_F(MeleePower, ShieldDrawsAndShowsItsNextPowerWhenTheCooldownRunsOut) {
    Round(22);
    // Twelve charges take most of a minute: nothing may end the round under the test (a
    // charge into the spikes or an emptied bar would load the next one).
    for (endgame* zone : world.FindObjectsOfType<endgame>(true)) zone->SetEnabled(false);
    // With the bars disabled as well, neither a fall nor lost health can end the round, and the
    // shield pointer stays good for all twelve cycles.
    for (barre* b : world.FindObjectsOfType<barre>()) b->SetEnabled(false);
    WarmUp();
    auto* shield = Weapon<Bouclier>(false);
    std::map<int, int> seen;
    for (int round = 0; round < 12; ++round) {
        // The aim alternates, right on even rounds and left on odd ones, so the charges do not
        // carry blue steadily to one side.
        Fire(false, {round % 2 ? -1.0f : 1.0f, 0});
        EXPECT_EQ(shield->ImageIsReady->color, Color(0.7f, 0.7f, 0.7f));
        while (shield->Cooldown > 0) Step();
        // Counts the power drawn at the end of each cooldown; the one pending at the start is not
        // included. Two distinct keys at the end mean that both powers were drawn at least once.
        ++seen[shield->Power];
        EXPECT_EQ(shield->ImageIsReady->color, shield->Power == 0 ? kCyan : Color(1, 0, 0));
    }
    EXPECT_EQ(seen.size(), 2u) << "both powers come up";
    EXPECT_TRUE(AllBodiesSane());
}

// ---------------------------------------------------------------- Lancier

TEST_F(MeleePower, ThrownSpearHurtsWhatItFliesIntoThenFallsDormant) {
    Round(24);
    WarmUp();
    Close(3.0f);
    auto* spear = Weapon<Lancier>(false);
    const float hp0 = Bar(true)->Hp;
    Fire(false, {1, 0}, 10);
    ASSERT_TRUE(spear->Montagne->activeSelf());
    // Waits for the spear to switch itself off, for at most 400 steps, and the check after the
    // loop tells the two endings apart. Health is compared after the flight, so a hit at any point
    // on the way counts.
    for (int i = 0; i < 400 && spear->Montagne->activeSelf(); ++i) Step();
    EXPECT_LT(Bar(true)->Hp, hp0);
    EXPECT_FALSE(spear->Montagne->activeSelf()) << "a spent spear does not lie about as a trap";
    EXPECT_TRUE(AllBodiesSane());
}

}  // namespace
}  // namespace ka
