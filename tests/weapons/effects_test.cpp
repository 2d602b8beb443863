// SPDX-License-Identifier: MIT
// The small effect behaviours of the weapons: bombs, the growing blast and its push,
// the jet, the wave and the laser's bounce sound, plus the lifetimes weapons write.
#include "scenes/prefabs/effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/destroy_in_time.h"
#include "core/game_manager.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "weapons/effects/bomb_effector.h"
#include "weapons/effects/bomb_explosion.h"
#include "weapons/effects/explosion.h"
#include "weapons/effects/explsion_active_knock_back.h"
#include "weapons/effects/propulseur_position.h"
#include "weapons/effects/rebond_laser.h"
#include "weapons/effects/time_bomb.h"
#include "weapons/effects/wave_modulation.h"

namespace ka {
namespace {

// A world with a quiet hub (its own start-up is not under test) and the shared effects
// source, playing into a recording backend.
class EffectsFixture : public ::testing::Test {
protected:
    // The hub is disabled before a frame has run, so tests use it only as a holder of flags such
    // as _isStop, reached through the static instance.
    void SetUp() override {
        Log::SetEcho(false);
        // The time bomb's draw and the wave's drift are random; a fixed seed gives each run the
        // same sequence, so a failure can be repeated.
        Random::Seed(11);
        // The backend goes in before anything can play, so Played() sees every sound from the
        // first step on.
        world.audio().SetBackend(&audio);
        hub = world.CreateObject("GameManager")->AddComponent<GameManager>();
        hub->SetEnabled(false);
        GameManager::instance = hub;
        // The one source in the world. The laser tests check that rebondLaser finds exactly this
        // one, or copes when it has been destroyed.
        fx = world.CreateObject("SoundEffect")->AddComponent<AudioSource>();
    }
    // Both values are static and outlive the fixture. A test that fails an ASSERT while the clock
    // is stopped would otherwise leave time scale 0 for the next test, and instance would point at
    // a hub that dies with the world.
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        GameManager::instance = nullptr;
    }
    // Counts the records of one clip since the backend was created or last cleared, so sounds of
    // other clips do not disturb a check.
    int Played(const std::string& clip) const {
        return static_cast<int>(std::count_if(audio.played().begin(), audio.played().end(),
                                              [&](const PlayRecord& r) { return r.clip == clip; }));
    }
    // A static box; a trigger when asked.
    GameObject* Block(const char* name, Vec2 at, Vec2 size, int layer, const char* tag, bool trigger = false) {
        GameObject* o = world.CreateObject(name);
        // The position is the centre of the box: a block at y = -1 with height 4 has its top at -1
        // + 2 = 1. Tests that expect a landing or climbing height depend on this.
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        o->tag = tag;
        o->AddComponent<BoxCollider>(size)->SetIsTrigger(trigger);
        return o;
    }
    // Only the struck object is filled in; velocity, body and contacts keep their defaults. That
    // is enough for handlers judged here by the other object's layer and tag, and it lets a test
    // call OnCollisionEnter without running physics.
    static Collision HitBy(GameObject* other) {
        Collision c;
        c.gameObject = other;
        return c;
    }

    // Declared before the world on purpose: members are destroyed in reverse order, so the backend
    // is still there while the world that points to it goes down.
    NullAudioBackend audio;
    World world;
    GameManager* hub = nullptr;
    AudioSource* fx = nullptr;
};

// ---------------------------------------------------------------- DestroyInTime

class DestroyInTimeTest : public EffectsFixture {
protected:
    // Steps from activation until the counter switches its object off.
    int StepsToVanish(int lifetime, const std::function<void(DestroyInTime&)>& write) {
        GameObject* o = world.CreateObject("Effect");
        // The object is off while the component is added and given its lifetime, so activation
        // happens once and with the right value in place.
        o->SetActive(false);
        auto* life = o->AddComponent<DestroyInTime>();
        life->timeToDesactive = lifetime;
        o->SetActive(true);
        // The write must follow the activation, because activation sets time back to 0 and would
        // wipe an offset written earlier. Weapons face the same order.
        write(*life);
        for (int step = 1; step <= 1000; ++step) {
            world.StepFrames(1);
            // The result counts from 1 and names the step in which the object went: a lifetime of
            // 50 left alone gives 50, not 49.
            if (!o->activeSelf()) return step;
        }
        // Still on after 1000 steps. No case expects -1, so a counter that never ends shows up as
        // a failure instead of an endless loop.
        return -1;
    }
};

// The expected step is the lifetime minus the starting count: 50 - (-30) = 80 and 50 - (-80) =
// 130. A lifetime of zero or less is already reached when the first step counts, hence 1 and not
// 0.
TEST_F(DestroyInTimeTest, LifetimesTheWeaponsWrite) {
    struct Case {
        const char* name;
        int lifetime;
        std::function<void(DestroyInTime&)> write;
        int expectedSteps;
    };
    // The fraction matters: the cast cuts 7.6 to 7 before doubling, so the count starts at -14 and
    // the object lasts 64 steps. Doubling first would give 15 and 65.
    const float lassoLength = 7.6f;
    const Case cases[] = {
        {"untouched", 50, [](DestroyInTime&) {}, 50},
        {"ink crate starts at -30", 50, [](DestroyInTime& d) { d.time = -30; }, 80},
        {"ink plank starts at -80", 50, [](DestroyInTime& d) { d.time = -80; }, 130},
        {"lasso subtracts twice its length", 50, [&](DestroyInTime& d) { d.time -= 2 * static_cast<int>(lassoLength); },
         64},
        {"shield lifetime 140", 140, [](DestroyInTime&) {}, 140},
        {"no lifetime goes in the first step", 0, [](DestroyInTime&) {}, 1},
        {"negative lifetime goes in the first step", -5, [](DestroyInTime&) {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StepsToVanish(c.lifetime, c.write), c.expectedSteps);
    }
}

// Seven of the ten steps are used up before the object is switched off and on. If the count
// carried on, it would end after three more steps; the checks at nine and ten prove that it starts
// again from 0.
TEST_F(DestroyInTimeTest, ReactivationRestartsTheCount) {
    GameObject* o = world.CreateObject("Effect");
    auto* life = o->AddComponent<DestroyInTime>();
    life->timeToDesactive = 10;
    world.StepFrames(7);
    o->SetActive(false);
    o->SetActive(true);  // a weapon's re-trigger in one step
    EXPECT_EQ(life->time, 0);
    world.StepFrames(9);
    EXPECT_TRUE(o->activeSelf());
    world.StepFrames(1);
    EXPECT_FALSE(o->activeSelf());
}

// ---------------------------------------------------------------- BombExplosion

class BombExplosionTest : public EffectsFixture {
protected:
    // The base set-up has to run first, since the builders need the world and the clip must reach
    // the recording backend. The blast is built before the bomb because the bomb is handed a
    // pointer to it.
    void SetUp() override {
        EffectsFixture::SetUp();
        ExplosionTuning t;
        // Long enough for the first blast to be still going when the second bomb sets it off
        // twelve steps later in the restart test.
        t.lifeSteps = 30;
        blast = BuildExplosion(world, "Explosion", t);
        bombObject = BuildThrownBomb(world, "Bomb", kFuse, blast);
        bomb = bombObject->GetComponent<BombExplosion>();
        fuse = bombObject->GetComponent<DestroyInTime>();
        bomb->PowerAbilityEXPLOSE = Clips().Get("explosion");
    }
    // The bomb is placed before it is switched on, so it never spends a step at its old place. The
    // same object is thrown again within a test, as a pooled weapon would be.
    void Throw(Vec2 at) {
        bombObject->transform().SetPosition(at);
        bombObject->SetActive(true);
    }
    // The fuse in steps: 60 x 0.02 s = 1.2 s. It is both the lifetime given to the bomb and the
    // cap that a shortened fuse may reach.
    static constexpr int kFuse = 60;
    GameObject* blast = nullptr;
    GameObject* bombObject = nullptr;
    BombExplosion* bomb = nullptr;
    DestroyInTime* fuse = nullptr;
};

// A contact triples a count above zero: 12 becomes 36, and 50 would become 150 but stops at the
// lifetime of 60. Zero and negative counts are left as they are, so a fuse lengthened by a
// negative start is not stretched from -20 to -60. The floor is exempt only when layer 10 and the
// tag sol come together; the second and third cases each drop one of the two.
TEST_F(BombExplosionTest, ContactsShortenTheFuseExceptOnTheFloor) {
    struct Case {
        const char* name;
        int layer;
        const char* tag;
        int countBefore;
        int countAfter;
    };
    const Case cases[] = {
        {"floor: layer 10 tagged sol", 10, "sol", 12, 12},
        {"sol tag on another layer", 0, "sol", 12, 36},
        {"layer 10 untagged", 10, "Untagged", 12, 36},
        {"a fighter", 8, "membre", 12, 36},
        {"fresh fuse stays fresh", 8, "membre", 0, 0},
        {"lengthened fuse is not lengthened further", 8, "membre", -20, -20},
        {"late hit is capped at the lifetime", 8, "membre", 50, kFuse},
    };
    Throw({0, 5});
    world.StepFrames(1);  // started
    // One bomb serves all the cases. No step runs inside the loop, so the fuse cannot end between
    // cases, and the count is written afresh each time. The struck objects have no collider and
    // exist only for their layer and tag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* other = world.CreateObject("Other");
        other->SetLayer(c.layer);
        other->tag = c.tag;
        fuse->time = c.countBefore;
        bomb->OnCollisionEnter(HitBy(other));
        EXPECT_EQ(fuse->time, c.countAfter);
    }
}

// From 5, tripling reaches 1,937,102,445 after 18 hits, still under the lifetime of 2,000,000,000.
// The 19th would pass the largest 32-bit int, 2,147,483,647, so the cap has to take effect without
// the product being formed in an int. The remaining hits must leave the count on the cap.
TEST_F(BombExplosionTest, RepeatedHitsNeverOverflowTheCount) {
    Throw({0, 5});
    world.StepFrames(1);
    fuse->timeToDesactive = 2'000'000'000;
    fuse->time = 5;
    GameObject* wall = world.CreateObject("Wall");
    for (int i = 0; i < 40; ++i) bomb->OnCollisionEnter(HitBy(wall));
    EXPECT_EQ(fuse->time, fuse->timeToDesactive);
}

// The same rule through real contacts instead of hand-made ones. On the floor the bomb must last
// exactly its 60 steps; on the crate the landing multiplies a count already above zero, so it goes
// earlier.
TEST_F(BombExplosionTest, LandingOnTheFloorKeepsTheFuseAHitOnABlockShortensIt) {
    struct Case {
        const char* name;
        int layer;
        const char* tag;
        bool shortened;
    };
    const Case cases[] = {{"floor", 10, "sol", false}, {"crate", 16, "Untagged", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Height 1 around y = 0 puts the top at 0.5, and the bomb starts at 1.2, so it lands while
        // its count is still small.
        GameObject* ground = Block("Ground", {0, 0}, {20, 1}, c.layer, c.tag);
        Throw({0, 1.2f});  // just above the ground: lands within a few steps
        int steps = 0;
        // The limit of 500 keeps a bomb that never goes off from hanging the test; it then fails
        // the step checks below.
        while (bombObject->activeSelf() && steps < 500) {
            world.StepFrames(1);
            ++steps;
        }
        if (c.shortened) {
            EXPECT_LT(steps, kFuse);
        } else {
            EXPECT_EQ(steps, kFuse);
        }
        // The next case builds its ground in the same place and throws the same bomb, so the old
        // ground and the running blast are cleared away and a step is run first.
        world.Destroy(ground);
        blast->SetActive(false);
        world.StepFrames(1);
    }
}

// The edge is checked from both sides: after 59 steps there is neither blast nor sound, and the
// 60th switches the bomb off and sets off both.
TEST_F(BombExplosionTest, VanishingSetsOffTheExplosionWhereTheBombWas) {
    Throw({4, 3});
    for (int i = 0; i < kFuse - 1; ++i) world.StepFrames(1);
    ASSERT_TRUE(bombObject->activeSelf());
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_EQ(Played("explosion"), 0);
    world.StepFrames(1);
    EXPECT_FALSE(bombObject->activeSelf());
    ASSERT_TRUE(blast->activeSelf());
    // The bomb is already inactive here, but its transform keeps the last position, which is where
    // the blast must stand.
    const Vec2 bombAt = bombObject->transform().position();
    const Vec2 blastAt = blast->transform().position();
    EXPECT_NEAR(blastAt.x, bombAt.x, 1e-4f);
    EXPECT_NEAR(blastAt.y, bombAt.y, 1e-4f);
    EXPECT_LT(bombAt.y, 3.0f);  // it fell before it went off: the blast follows the bomb
    EXPECT_EQ(Played("explosion"), 1);
}

// The blast is a single shared object. The second bomb goes while it is still active, so being
// active proves nothing; the small scale, the new place and the zeroed count show that it really
// began again.
TEST_F(BombExplosionTest, ASecondBombRestartsABlastStillGoing) {
    Throw({0, 5});
    world.StepFrames(1);
    // With the count written straight to the lifetime, the next step ends the fuse. This saves the
    // wait of 60 steps, in which the first blast would have run out.
    fuse->time = kFuse;  // goes now
    world.StepFrames(1);
    ASSERT_TRUE(blast->activeSelf());
    world.StepFrames(10);
    const float grown = blast->transform().localScale().x;
    // The blast gains one unit of scale a step, so ten steps take it past 9. Without this guard
    // the later check for a scale under 3 could pass on a blast that had never grown.
    ASSERT_GT(grown, 9.0f);
    Throw({-3, 5});
    world.StepFrames(1);
    fuse->time = kFuse;
    world.StepFrames(1);
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_LT(blast->transform().localScale().x, 3.0f);
    EXPECT_NEAR(blast->transform().position().x, -3.0f, 1e-3f);
    // The lifetime starts again too. With the old count carried over, the second blast would end
    // early.
    EXPECT_EQ(blast->GetComponent<DestroyInTime>()->time, 0);
}

// Being switched off is also how a spent bomb ends, so the two must be told apart. Here no step
// runs between on and off: the bomb has not started, and putting it away must set off nothing.
TEST_F(BombExplosionTest, NoBlastWhenPooledAwayBeforeItStarted) {
    Throw({0, 5});
    bombObject->SetActive(false);
    world.StepFrames(2);
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_EQ(Played("explosion"), 0);
}

// The step after the throw makes this a started bomb, unlike the case above, so it is the
// destruction itself that must not count as going off.
TEST_F(BombExplosionTest, NoBlastWhenDestroyed) {
    Throw({0, 5});
    world.StepFrames(1);
    world.Destroy(bombObject);
    world.StepFrames(2);
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_EQ(Played("explosion"), 0);
}

// The sound does not depend on the blast object: with the pointer null the fuse still ends on time
// and the clip plays once.
TEST_F(BombExplosionTest, MissingExplosionStillSounds) {
    bomb->Explosion = nullptr;
    Throw({0, 5});
    world.StepFrames(kFuse);
    EXPECT_FALSE(bombObject->activeSelf());
    EXPECT_EQ(Played("explosion"), 1);
}

// ---------------------------------------------------------------- TimeBomb

class TimeBombTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        ExplosionTuning t;
        // Shorter than the 25 steps the countdown test waits after the explosion, so that test can
        // see the blast end before it looks for a second one.
        t.lifeSteps = 20;
        bombObject = BuildTimeBomb(world, "TimeBomb", t);
        bomb = bombObject->GetComponent<TimeBomb>();
        bomb->PowerAbility = Clips().Get("explosion");
        // The blast and the countdown text are children of the bomb, unlike the separate blast of
        // the thrown bomb. The blast is therefore visible only as long as the bomb object itself
        // stays on.
        blast = bombObject->FindChild("Explosion");
        text = bombObject->FindChild("Countdown")->GetComponent<TextMesh>();
        body = bombObject->GetComponent<RigidBody>();
        bombObject->SetActive(true);
        world.StepFrames(1);  // Start: draw and timer
    }
    // The first tick comes 0.1 s after start, then one every second.
    void FirstTick() { world.StepFrames(5); }
    // 50 steps x 0.02 s = 1 s, the pause between ticks, just as the 5 steps of FirstTick make 0.1
    // s. Tests call FirstTick once after an arming and NextTick from then on.
    void NextTick() { world.StepFrames(50); }
    // True when no sprite renderer on the bomb object is enabled. It would also be true for an
    // object with none at all, which is why other tests check that an armed bomb is not hidden.
    bool Hidden() const {
        for (auto* s : bombObject->GetComponents<SpriteRenderer>())
            if (s->enabled()) return false;
        return true;
    }

    GameObject* bombObject = nullptr;
    TimeBomb* bomb = nullptr;
    GameObject* blast = nullptr;
    TextMesh* text = nullptr;
    RigidBody* body = nullptr;
};

// Each pass checks the present draw and then arms the bomb again. No step runs in between, so the
// new number must be drawn on activation itself and not in the next frame.
TEST_F(TimeBombTest, DrawsTwentyFiveToTwentyNineSecondsOnEveryArming) {
    bool seen[TimeBomb::kMaxSeconds + 1] = {};
    for (int i = 0; i < 300; ++i) {
        // These two must stop the test before the draw is used as an index into seen, or a wrong
        // draw could write outside the array.
        ASSERT_GE(bomb->timeToActivate, 25);
        ASSERT_LE(bomb->timeToActivate, 29);
        seen[bomb->timeToActivate] = true;
        bombObject->SetActive(false);
        bombObject->SetActive(true);
    }
    // With five equally likely values, the chance that one of them is missing after 300 draws is
    // about 5 x 0.8^300, far below anything a run could meet.
    for (int s = 25; s <= 29; ++s) EXPECT_TRUE(seen[s]) << s;
}

// A bomb set to 2 needs three ticks: to 1, to 0, and then the blast. Zero is shown for a full
// second, and the bomb is still free to move during it.
TEST_F(TimeBombTest, CountsDownOnItsTextThenExplodesOnce) {
    bomb->timeToActivate = 2;
    FirstTick();
    EXPECT_EQ(bomb->timeToActivate, 1);
    EXPECT_EQ(text->text, "1");
    NextTick();
    EXPECT_EQ(bomb->timeToActivate, 0);
    EXPECT_EQ(text->text, "0");
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
    NextTick();
    // Checked in the hierarchy, not just on the blast: if the bomb switched itself off when
    // exploding, its child would be on but unseen. The bomb therefore hides its sprites and clears
    // its text instead.
    EXPECT_TRUE(blast->activeInHierarchy());
    EXPECT_EQ(Played("explosion"), 1);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(Hidden());
    // Later ticks keep it frozen and hidden but do not set the blast off again.
    world.StepFrames(25);
    EXPECT_FALSE(blast->activeSelf());  // its lifetime ended
    // The timer goes on ticking after the explosion. These two ticks find the count at zero again,
    // and only the memory of having exploded keeps the blast from coming back.
    NextTick();
    NextTick();
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_EQ(Played("explosion"), 1);
    EXPECT_TRUE(Hidden());
}

// With play stopped through the hub the clock still runs, so the tick arrives: it freezes and
// hides the bomb but holds back blast and sound. The explosion is put off, not used up, and comes
// with the first tick after the flag is cleared.
TEST_F(TimeBombTest, StoppedPlayAtZeroFreezesAndHidesWithoutExploding) {
    bomb->timeToActivate = 0;
    hub->_isStop = true;
    FirstTick();
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_EQ(Played("explosion"), 0);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(Hidden());
    NextTick();
    EXPECT_FALSE(blast->activeSelf());
    hub->_isStop = false;
    NextTick();
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_EQ(Played("explosion"), 1);
}

// Here the clock itself stands still, so no tick arrives at all. 400 steps would be 8 s of play,
// enough to run a count of 3 out.
TEST_F(TimeBombTest, StoppedClockHoldsTheCount) {
    bomb->timeToActivate = 3;
    Time::SetTimeScale(0.0f);
    world.StepFrames(400);
    EXPECT_EQ(bomb->timeToActivate, 3);
    Time::SetTimeScale(1.0f);
    // The first tick is due 5 steps after the clock starts again. Seven leave a little room for
    // rounding and are far from the second tick 50 steps later, so exactly one count is lost.
    world.StepFrames(7);
    EXPECT_EQ(bomb->timeToActivate, 2);
}

// Unlike a stop through the hub, a stopped clock must leave the bomb visible, since the tick that
// would hide it has not come.
TEST_F(TimeBombTest, StoppedClockAtZeroHoldsTheBlast) {
    bomb->timeToActivate = 0;
    Time::SetTimeScale(0.0f);
    world.StepFrames(400);
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_FALSE(Hidden());
    Time::SetTimeScale(1.0f);
    world.StepFrames(7);
    EXPECT_TRUE(blast->activeSelf());
}

// 300 steps are 6 s, time for several ticks. The count is already 0, so a single tick reaching the
// inactive bomb would set off the blast or move the count.
TEST_F(TimeBombTest, APooledBombNeitherCountsNorExplodes) {
    bomb->timeToActivate = 0;
    bombObject->SetActive(false);
    world.StepFrames(300);
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_EQ(Played("explosion"), 0);
    EXPECT_EQ(bomb->timeToActivate, 0);
}

// The explosion leaves four things behind: the exploded flag, the hidden sprites, the frozen body
// and a count of 0. Activation has to undo each of them, or a pooled bomb would come back unseen,
// stuck in place or already spent.
TEST_F(TimeBombTest, ReuseAfterABlastStartsAFreshBomb) {
    bomb->timeToActivate = 0;
    FirstTick();
    ASSERT_TRUE(bomb->exploded());
    bombObject->SetActive(false);
    bombObject->SetActive(true);
    EXPECT_FALSE(bomb->exploded());
    EXPECT_GE(bomb->timeToActivate, 25);
    EXPECT_FALSE(Hidden());
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
    const int drawn = bomb->timeToActivate;
    // The timer must start over as well, with its short first delay: five steps after the reuse
    // one second is already off the new draw.
    FirstTick();
    EXPECT_EQ(bomb->timeToActivate, drawn - 1);
}

// ---------------------------------------------------------------- explosion

class ExplosionTest : public EffectsFixture {
protected:
    // A lifetime of 200 steps keeps the blast on throughout the growth tests; the test of its end
    // sets a shorter one itself.
    void SetUp() override {
        EffectsFixture::SetUp();
        ExplosionTuning t;
        t.startScale = 2.0f;
        t.lifeSteps = 200;
        blast = BuildExplosion(world, "Explosion", t);
        collider = blast->GetComponent<CircleCollider>();
    }
    // Reads the width only. The height is checked separately in the frame rate test.
    float Scale() const { return blast->transform().localScale().x; }
    GameObject* blast = nullptr;
    CircleCollider* collider = nullptr;
};

// The three cases cover the same 0.2 s in different frames: 10 x 0.02, 5 x 0.04 and 20 x 0.01.
// Growth tied to time adds 10 units to the starting 2 in all of them; growth tied to frames would
// give 12, 7 and 22.
TEST_F(ExplosionTest, GrowsTheSameAtAnyFrameRateAndItsColliderFollows) {
    struct Case {
        float frameSeconds;
        int frames;
    };
    const Case cases[] = {{0.02f, 10}, {0.04f, 5}, {0.01f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameSeconds);
        // Off and on again is what puts the scale back to 2, so the cases do not build on one
        // another. The check that follows reads it before any frame, which shows that the reset
        // belongs to the activation.
        blast->SetActive(false);
        blast->SetActive(true);
        EXPECT_FLOAT_EQ(Scale(), 2.0f);
        for (int i = 0; i < c.frames; ++i) world.Frame(c.frameSeconds);
        EXPECT_NEAR(Scale(), 12.0f, 1e-3f);  // 0.2 s at one unit per 0.02 s
        EXPECT_NEAR(blast->transform().localScale().y, 12.0f, 1e-3f);
        // The world width of a circle is twice its local radius times the scale. The bounds must
        // follow the growing transform without anyone resizing the collider.
        EXPECT_NEAR(collider->bounds().size().x, 2.0f * kExplosionDiscRadius * 12.0f, 1e-3f);
    }
}

// Two independent stops: the hub's flag while the clock runs, then a stopped clock with the flag
// clear. Each has to hold the scale alone, and growth goes on from the held value afterwards.
TEST_F(ExplosionTest, HoldsStillWhilePlayIsStoppedOrTheClockIsStopped) {
    blast->SetActive(true);
    world.StepFrames(3);
    const float before = Scale();
    hub->_isStop = true;
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(Scale(), before);
    hub->_isStop = false;
    Time::SetTimeScale(0.0f);
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(Scale(), before);
    Time::SetTimeScale(1.0f);
    world.StepFrames(2);
    EXPECT_GT(Scale(), before);
}

// The blast is on after 14 steps and off after the 15th. Its scale stays at the last value while
// it is off and goes back to 2 on the next activation, not when it ends.
TEST_F(ExplosionTest, EndsWithItsLifetimeAndComesBackSmall) {
    blast->GetComponent<DestroyInTime>()->timeToDesactive = 15;
    blast->SetActive(true);
    world.StepFrames(14);
    EXPECT_TRUE(blast->activeSelf());
    world.StepFrames(1);
    EXPECT_FALSE(blast->activeSelf());
    const float ended = Scale();
    world.StepFrames(5);
    EXPECT_FLOAT_EQ(Scale(), ended);  // no growth while off
    blast->SetActive(true);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

// ---------------------------------------------------------------- explsionActiveKnockBack

class ExplsionActiveKnockBackTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        ExplosionTuning t;
        t.startScale = 20.0f;  // radius 1.2 from the start
        // Much longer than the push of 5 steps, so when the push goes off in these tests it is by
        // its own count and not because the blast ended.
        t.lifeSteps = 100;
        t.knockbackForce = 50.0f;
        t.knockbackSteps = 5;
        blast = BuildExplosion(world, "Explosion", t);
        push = blast->FindChild("KnockBack");
        // Without gravity, the ball's speed comes from the push alone and can be compared between
        // blasts.
        world.physics().SetGravity({0, 0});
    }
    RigidBody* Ball(Vec2 at) {
        GameObject* o = world.CreateObject("Ball");
        o->transform().SetPosition(at);
        auto* b = o->AddComponent<RigidBody>();
        o->AddComponent<CircleCollider>(0.1f);
        return b;
    }
    GameObject* blast = nullptr;
    GameObject* push = nullptr;
};

// The push switches itself off after 5 steps, so it would work only once if the blast did not
// switch it on at each activation. The ball at 0.5 lies well inside the radius of 1.2.
TEST_F(ExplsionActiveKnockBackTest, TheBlastSwitchesItsPushOnEveryTime) {
    ASSERT_NE(push, nullptr);
    EXPECT_FALSE(push->activeSelf());
    RigidBody* ball = Ball({0.5f, 0});
    world.StepFrames(1);
    blast->SetActive(true);
    EXPECT_TRUE(push->activeSelf());
    world.StepFrames(5);
    EXPECT_FALSE(push->activeSelf());  // a short shove, not a lasting wind
    const float pushedSpeed = ball->velocity().x;
    EXPECT_GT(pushedSpeed, 0.5f);  // away from the centre
    // Speed and place go back to the start, because a ball already moving or further out would not
    // be a fair second measure. The two shoves may then differ by a fifth at most.
    ball->SetVelocity({0, 0});
    ball->transform().SetPosition({0.5f, 0});
    blast->SetActive(false);
    blast->SetActive(true);  // the next blast of a pooled effect
    EXPECT_TRUE(push->activeSelf());
    world.StepFrames(5);
    EXPECT_NEAR(ball->velocity().x, pushedSpeed, 0.2f * pushedSpeed);
}

// Only the pointer is cleared; the child object still exists. It must stay off, and the blast
// itself must run as usual.
TEST_F(ExplsionActiveKnockBackTest, NoPushWiredIsHarmless) {
    blast->GetComponent<explsionActiveKnockBack>()->KnockBack = nullptr;
    blast->SetActive(true);
    world.StepFrames(2);
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_FALSE(push->activeSelf());
}

// ---------------------------------------------------------------- BombEffector

class BombEffectorTest : public EffectsFixture {};

TEST_F(BombEffectorTest, ActivationSwitchesTheEffectOnAgainAndAgain) {
    GameObject* effect = world.CreateObject("Effet");
    effect->SetActive(false);
    GameObject* carrier = world.CreateObject("Carrier");
    // The carrier is off while Effet is wired, so the first activation already finds its target.
    // The check after the wiring shows that adding the component alone starts nothing.
    carrier->SetActive(false);
    carrier->AddComponent<BombEffector>()->Effet = effect;
    EXPECT_FALSE(effect->activeSelf());
    carrier->SetActive(true);
    EXPECT_TRUE(effect->activeSelf());
    // Effects end by themselves, so the carrier must switch Effet on at each activation and may
    // not remember that it has done so. Switching the carrier off has to leave the effect alone.
    effect->SetActive(false);  // the effect ran its course
    carrier->SetActive(false);
    EXPECT_FALSE(effect->activeSelf());
    carrier->SetActive(true);
    EXPECT_TRUE(effect->activeSelf());
}

// ---------------------------------------------------------------- rebondLaser

class RebondLaserTest : public EffectsFixture {};

// Only layers 10 and 16 sound. The silent ones include 8 and 11, which the duel fights check for
// fighters' parts, and 9, the layer of a blade there.
TEST_F(RebondLaserTest, BouncesAudiblyOnSceneryOnly) {
    struct Case {
        int layer;
        bool sounds;
    };
    const Case cases[] = {{10, true}, {16, true}, {0, false}, {8, false}, {11, false}, {9, false}};
    GameObject* laserObject = world.CreateObject("Laser");
    auto* laser = laserObject->AddComponent<rebondLaser>();
    laser->ColisionSound = Clips().Get("bounce");
    // An unusual volume, so the check below can tell that the bounce plays as loud as the shared
    // source is set and not at a default of 1.
    fx->volume = 0.6f;
    // The laser gets its source in its first step; contacts sent before that would find none.
    world.StepFrames(1);
    ASSERT_EQ(laser->source.get(), fx);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // Cleared for each case, so the count covers this contact alone and record 0 is its sound.
        // The ASSERT on the count also guards that index: a missing sound ends the test before
        // record 0 is read.
        audio.ClearPlayed();
        GameObject* other = world.CreateObject("Other");
        other->SetLayer(c.layer);
        laser->OnCollisionEnter(HitBy(other));
        ASSERT_EQ(Played("bounce"), c.sounds ? 1 : 0);
        if (c.sounds) {
            EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.6f);
        }
    }
}

// The same through real physics. The laser has 2 - 0.5 - 0.1 = 1.4 units to fall at 10 a second or
// more, so it hits within about 7 of the 30 steps. Full bounciness may bring it back for another
// hit, hence at least one sound.
TEST_F(RebondLaserTest, ARealBounceOffTheFloorSounds) {
    Block("Floor", {0, 0}, {20, 1}, 10, "sol");
    GameObject* laserObject = world.CreateObject("Laser");
    laserObject->transform().SetPosition({0, 2});
    laserObject->AddComponent<RigidBody>()->SetVelocity({0, -10});
    laserObject->AddComponent<CircleCollider>(0.1f)->SetBounciness(1.0f);
    laserObject->AddComponent<rebondLaser>()->ColisionSound = Clips().Get("bounce");
    world.StepFrames(30);
    EXPECT_GE(Played("bounce"), 1);
}

TEST_F(RebondLaserTest, NoSourceIsSilentNotFatal) {
    // The source must be gone before the laser starts, or the laser would pick it up. From here on
    // fx must not be used.
    world.Destroy(fx->gameObject());
    world.StepFrames(1);
    GameObject* laserObject = world.CreateObject("Laser");
    auto* laser = laserObject->AddComponent<rebondLaser>();
    laser->ColisionSound = Clips().Get("bounce");
    world.StepFrames(1);
    // Layer 10 would sound if there were a source, so the silence comes from the missing source
    // and not from the layer.
    GameObject* floor = Block("Floor", {0, 0}, {1, 1}, 10, "sol");
    laser->OnCollisionEnter(HitBy(floor));
    EXPECT_EQ(Played("bounce"), 0);
}

// ---------------------------------------------------------------- waveModulation

class WaveModulationTest : public EffectsFixture {
protected:
    waveModulation* Wave(Vec2 scale) {
        GameObject* o = world.CreateObject("Wave");
        // The width is set before the component starts, since the wave takes its first value from
        // the scale it finds.
        o->transform().SetLocalScale(scale);
        return o->AddComponent<waveModulation>();
    }
};

// The direction flips only outside the band: 0.07 while growing turns to shrinking, 0.01 while
// shrinking turns to growing, and 0.04 in the middle keeps whichever way it was going.
TEST_F(WaveModulationTest, TurnsAroundAtTheEdges) {
    struct Case {
        float startWidth;
        bool startGrow;
        bool grows;
    };
    const Case cases[] = {{0.07f, true, false}, {0.01f, false, true}, {0.04f, true, true}, {0.04f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startWidth);
        waveModulation* w = Wave({c.startWidth, 3.0f});
        w->Grow = c.startGrow;
        world.StepFrames(1);  // Start, then the first step
        EXPECT_EQ(w->Grow, c.grows);
        // The change made by one step. Its size is random and may be zero, so the sign checks
        // allow 0, and the small margin on the limit is for float rounding.
        const float d = w->Mod - c.startWidth;
        if (c.grows) {
            EXPECT_GE(d, 0.0f);
        } else {
            EXPECT_LE(d, 0.0f);
        }
        EXPECT_LE(std::abs(d), waveModulation::kMaxDrift + 1e-7f);
        EXPECT_FLOAT_EQ(w->transform().localScale().x, w->Mod);
        // Only the width pulses; the height the object was given must survive.
        EXPECT_FLOAT_EQ(w->transform().localScale().y, 3.0f);
        world.Destroy(w->gameObject());
    }
}

TEST_F(WaveModulationTest, DriftsBetweenItsBoundsAndReachesBoth) {
    waveModulation* w = Wave({0.04f, 1.0f});
    // Both start beyond the far end of the range, so the first value measured replaces them.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 6000; ++i) {
        world.StepFrames(1);
        lo = std::min(lo, w->Mod);
        hi = std::max(hi, w->Mod);
    }
    // The wave turns only after it has passed an edge, so it may overshoot by one step's drift and
    // no more. Together with the two checks below, this shows that it stays in the band and also
    // uses all of it, which 6000 steps leave ample time for.
    EXPECT_GE(lo, waveModulation::kLow - waveModulation::kMaxDrift);
    EXPECT_LE(hi, waveModulation::kHigh + waveModulation::kMaxDrift);
    EXPECT_LT(lo, waveModulation::kLow + 0.001f);
    EXPECT_GT(hi, waveModulation::kHigh - 0.001f);
}

// ---------------------------------------------------------------- PropulseurPosition

class PropulseurPositionTest : public EffectsFixture {
protected:
    // Nothing but the climb may move the jet, so any change of height in these tests is its own
    // work.
    void SetUp() override {
        EffectsFixture::SetUp();
        world.physics().SetGravity({0, 0});
    }
    PropulseurPosition* Jet(Vec2 at) {
        GameObject* o = world.CreateObject("Jet");
        o->transform().SetPosition(at);
        o->AddComponent<RigidBody>();
        o->AddComponent<CircleCollider>(0.1f);
        return o->AddComponent<PropulseurPosition>();
    }
};

// Of the four tags only sol and rebond lift the jet. The ground is a trigger, so physics does not
// push the jet out by itself, which would hide whether it climbed.
TEST_F(PropulseurPositionTest, ClimbsOutOfFloorsAndBouncersOnly) {
    struct Case {
        const char* tag;
        bool climbs;
    };
    const Case cases[] = {{"sol", true}, {"rebond", true}, {"mur", false}, {"Untagged", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject* ground = Block("Ground", {0, -1}, {10, 4}, 10, c.tag, true);  // top at y = 1
        PropulseurPosition* jet = Jet({0, 0});
        world.StepFrames(20);
        const float y = jet->transform().position().y;
        if (c.climbs) {
            EXPECT_GT(y, 1.0f);                        // out of the ground
            // The last climb can start only while the circle of radius 0.1 still touches the top
            // at y = 1, so from 1.1 at most. One step of 0.5 then ends no higher than 1.6.
            EXPECT_LE(y, 1.0f + 0.1f + 0.5f + 1e-3f);  // and no further than one step past it
        } else {
            EXPECT_NEAR(y, 0.0f, 1e-3f);
        }
        world.Destroy(ground);
        world.Destroy(jet->gameObject());
        world.StepFrames(1);
    }
}

// Two grounds report the jet in the same step, but it may climb only 0.5, not 0.5 for each report.
// The blocks reach up to y = 19, so the jet is still inside both when it is measured.
TEST_F(PropulseurPositionTest, OverlappingGroundsClimbOneStepAtATime) {
    Block("Ground A", {0, -1}, {10, 40}, 10, "sol", true);
    Block("Ground B", {0, -1}, {10, 40}, 10, "rebond", true);
    PropulseurPosition* jet = Jet({0, 0});
    // The first steps are left out of the measure, as the overlap is only being found then; the
    // fifth is taken alone.
    world.StepFrames(4);
    const float y4 = jet->transform().position().y;
    world.StepFrames(1);
    EXPECT_NEAR(jet->transform().position().y - y4, 0.5f, 1e-3f);
}

// The ground reaches up to y = 199, so it is the counter and not a way out that ends the climb.
// Starting from 3, the steps that see 2 and 1 lift the jet 0.5 each, which makes 1.0.
TEST_F(PropulseurPositionTest, OnlyDuringItsFirstStepsAndAgainAfterReuse) {
    Block("Deep ground", {0, -1}, {10, 400}, 10, "sol", true);
    PropulseurPosition* jet = Jet({0, 0});
    EXPECT_EQ(jet->time, 200);
    jet->time = 3;
    world.StepFrames(10);
    const float y = jet->transform().position().y;
    EXPECT_NEAR(y, 1.0f, 1e-3f);  // steps with time 2 and 1 climbed, 0 and below did not
    world.StepFrames(300);
    // The counter stops at kFloor however long the jet stays on, so it cannot run down without
    // end. The height does not change in all that time.
    EXPECT_EQ(jet->time, PropulseurPosition::kFloor);
    EXPECT_NEAR(jet->transform().position().y, y, 1e-3f);
    jet->gameObject()->SetActive(false);
    jet->gameObject()->SetActive(true);
    EXPECT_EQ(jet->time, 200);
    // A pooled jet comes back moving with its weapon; one left asleep gets no trigger
    // reports at all, so wake it as its weapon's motion would.
    jet->gameObject()->GetComponent<RigidBody>()->WakeUp();
    world.StepFrames(5);
    // More than 1.0 in five steps means at least three climbs of 0.5, so the reused jet has its
    // climbing time back.
    EXPECT_GT(jet->transform().position().y, y + 1.0f);
}

}  // namespace
}  // namespace ka
