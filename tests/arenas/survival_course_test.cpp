// SPDX-License-Identifier: MIT
// The survival course layout under forced draws, and the pooled spawners' turns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arenas/createrrain.h"
#include "arenas/meteore_apparition.h"
#include "arenas/survivor_map_generation.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "platform/util/random.h"

namespace ka {
namespace {

// Every draw answered by a rule; the row choice of the platform loop cycles 1, 2, 3 so
// that the rows fill up and the loop ends.
struct ForcedDraws {
    bool high = false;  // false: every draw at its low end; true: at its high end
    int row = 0;
    double operator()(double lo, double hi, bool integer) {
        // The row choice is known only by its bounds, so it has to be tested before the general
        // integer rule; any other integer draw from 0 to 4 would be cycled as well. The counter
        // gives 1, 2, 3, 1 and so on.
        if (integer && lo == 0 && hi == 4) return 1 + (row++ % 3);
        // The upper bound of an integer draw is exclusive, so its high end is hi - 1; a real draw
        // may return hi itself.
        if (integer) return high ? hi - 1 : lo;
        return high ? hi : lo;
    }
};

class SurvivalCourse : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    // The hook is global to Random and would outlive the test. Clearing it here covers a test that
    // ends early.
    void TearDown() override { Random::SetDrawHook({}); }

    // The template keeps the pointer and not a copy of the text, so name must outlive it; the
    // callers pass string literals.
    static Template Named(const char* name) {
        return [name](World& w) { return w.CreateObject(name); };
    }
    // Lays out one course with every draw forced low or high. The hook and the three templates
    // must be in place before the step, since that is when the course is drawn and built.
    SurvivorMapGeneration* Build(bool high) {
        ForcedDraws draws;
        draws.high = high;
        // The hook owns its copy of the draws, and mutable lets the row counter in that copy
        // advance from call to call.
        Random::SetDrawHook([draws](double lo, double hi, bool integer) mutable { return draws(lo, hi, integer); });
        GameObject* root = world.CreateObject("Course");
        auto* gen = root->AddComponent<SurvivorMapGeneration>();
        gen->EscalierStable = Named("Stair");
        gen->Plateform = Named("Platform");
        gen->Propulseur = Named("Propeller");
        world.StepFrames(1);  // Start lays the course out
        // Forcing ends with the layout, so whatever the test does next draws normally.
        Random::SetDrawHook({});
        return gen;
    }
    static std::vector<float> Xs(const std::vector<GameObject*>& objects) {
        std::vector<float> xs;
        for (GameObject* o : objects) xs.push_back(o->transform().position().x);
        return xs;
    }
    World world;
};

struct GroundCase {
    const char* name;
    bool high;
    // Expected x of each stair, in order. The first is at 35.32 in both cases; low draws put the
    // next ones 65.32 apart and high draws 94.32, so the longer gaps leave room for three stairs
    // instead of four.
    std::vector<float> stairs;
    int groundPropellers;  // propellers at the stairs' height
};

TEST_F(SurvivalCourse, GroundLineUnderForcedDraws) {
    const GroundCase cases[] = {
        {"every draw low", false, {35.32f, 100.64f, 165.96f, 231.28f}, 0},
        {"every draw high", true, {35.32f, 129.64f, 223.96f}, 3},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the fixture's one world, so the first course is destroyed and a step run
        // before the next is built.
        for (GameObject* o : world.objects()) world.Destroy(o);
        world.StepFrames(1);
        SurvivorMapGeneration* gen = Build(c.high);
        const std::vector<float> xs = Xs(gen->stairs);
        // Fatal, because the loop indexes both lists with the same i.
        ASSERT_EQ(xs.size(), c.stairs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            EXPECT_NEAR(xs[i], c.stairs[i], 1e-3f) << "stair " << i;
            EXPECT_FLOAT_EQ(gen->stairs[i]->transform().position().y, 1.5f);
            EXPECT_FLOAT_EQ(gen->stairs[i]->transform().rotation(), 0.0f);
        }
        int ground = 0;
        // Ground propellers share a list with those beside platforms and are told apart by height
        // alone. 1.5 has an exact float value, so the plain compare holds.
        for (GameObject* p : gen->propellers)
            if (p->transform().position().y == 1.5f) {
                ++ground;
                EXPECT_FLOAT_EQ(p->transform().rotation(), 90.0f);
            }
        EXPECT_EQ(ground, c.groundPropellers);
        // The whole course hangs under the generator, and a second call adds nothing.
        const std::size_t placed = gen->stairs.size() + gen->platforms.size() + gen->propellers.size();
        // Equal counts mean that each placed object is a child of the generator and that it has no
        // child missing from the three lists.
        EXPECT_EQ(gen->gameObject()->children().size(), placed);
        gen->Generate();
        EXPECT_EQ(gen->gameObject()->children().size(), placed);
    }
}

TEST_F(SurvivalCourse, PlatformRowsStartAtTheirDrawnCursors) {
    SurvivorMapGeneration* gen = Build(false);
    // Cursors drawn at -10: row 1 at -10, row 2 at -10 + (-10) / 2, row 3 at -10 + (-15) / 2.
    struct Row {
        float height;
        float firstX;
    };
    const Row rows[] = {{gen->separationHauteurElement1, -10.0f},
                        {gen->separationHauteurElement2, -15.0f},
                        {gen->separationHauteurElement3, -17.5f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.height);
        std::vector<float> xs;
        // Exact equality is meant here: a platform's height is expected to be the very value of
        // its row's field.
        for (GameObject* p : gen->platforms)
            if (p->transform().position().y == row.height) xs.push_back(p->transform().position().x);
        ASSERT_FALSE(xs.empty());
        EXPECT_FLOAT_EQ(xs.front(), row.firstX);
        for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i] - xs[i - 1], 30.0f);
        // Together these two say that the row is full: its last platform lies before the end of
        // the course, and one more gap of 30 would reach or pass it.
        EXPECT_LT(xs.back(), SurvivorMapGeneration::kCourseEnd);
        EXPECT_GE(xs.back() + 30.0f, SurvivorMapGeneration::kCourseEnd);
    }
    // The propeller draw at 0 puts one beside every platform, ten units back, five up.
    ASSERT_EQ(gen->propellers.size(), gen->platforms.size());
    // Pairing by index relies on propellers being added in platform order. It works with low draws
    // because they put no propeller on the ground line, which would shift the pairs.
    for (std::size_t i = 0; i < gen->platforms.size(); ++i) {
        const Vec2 p = gen->platforms[i]->transform().position();
        const Vec2 fan = gen->propellers[i]->transform().position();
        EXPECT_FLOAT_EQ(fan.x, p.x - 10.0f);
        EXPECT_FLOAT_EQ(fan.y, p.y + 5.0f);
    }
}

// ---------------------------------------------------------------- pooled spawners

class PooledSpawner : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // A fixed seed makes the draws repeatable. The tests check ranges and not particular
        // values, so another seed should serve as well.
        Random::Seed(9);
    }
    static Template Piece() {
        return [](World& w) { return w.CreateObject("Piece"); };
    }
    // Every reference in the pool must be live, as it is followed without a check.
    static std::vector<Vec2> Places(const std::vector<Ref<GameObject>>& pool) {
        std::vector<Vec2> out;
        for (const Ref<GameObject>& r : pool) out.push_back(r->transform().position());
        return out;
    }
    static int Awake(const std::vector<Ref<GameObject>>& pool) {
        int n = 0;
        for (const Ref<GameObject>& r : pool) n += r->activeSelf() ? 1 : 0;
        return n;
    }
    World world;
};

TEST_F(PooledSpawner, CreaterrainWakesOneCopyPerTurnAndSkipsWhenFull) {
    GameObject* o = world.CreateObject("Spawner");
    o->transform().SetRotation(30.0f);
    auto* s = o->AddComponent<Createrrain>();
    s->bloc = Piece();
    s->MinPosition = 10.0f;
    s->MaxPosition = 20.0f;
    s->hauteurObjectmin = 5.0f;
    s->hauteurObjectmax = 6.0f;
    world.StepFrames(1);
    ASSERT_EQ(s->blocs.size(), 3u);
    EXPECT_EQ(Awake(s->blocs), 0);  // the pool starts at rest
    // Turns are called by hand with no step between them, so the timer cannot add one. Copies wake
    // in pool order, turn 1 taking slot 0.
    for (int turn = 1; turn <= 3; ++turn) {
        s->CreaBlocs();
        EXPECT_EQ(Awake(s->blocs), turn);
        GameObject* woken = s->blocs[turn - 1].get();
        EXPECT_EQ(woken->transform().position(), s->blocPoolPosition);
        EXPECT_GE(s->xpos, 10.0f);
        EXPECT_LE(s->xpos, 20.0f);
        EXPECT_GE(s->ypos, 5.0f);
        EXPECT_LE(s->ypos, 6.0f);
        EXPECT_FLOAT_EQ(woken->transform().rotation(), 30.0f);
    }
    // Awake copies must not be moved, so the places are compared as well as the count.
    const std::vector<Vec2> before = Places(s->blocs);
    s->CreaBlocs();  // full: nothing is moved or woken
    EXPECT_EQ(Places(s->blocs), before);
    EXPECT_EQ(Awake(s->blocs), 3);
    // A copy that went back to rest is the next one used.
    s->blocs[1]->SetActive(false);
    // Slot 1 is now the only one at rest, with awake copies on both sides: the search goes by who
    // is resting, not by the next index.
    s->CreaBlocs();
    EXPECT_TRUE(s->blocs[1]->activeSelf());
    EXPECT_EQ(s->blocs[1]->transform().position(), s->blocPoolPosition);
}

TEST_F(PooledSpawner, CreaterrainTimerStartsAfterItsFirstDelay) {
    auto* s = world.CreateObject("Spawner")->AddComponent<Createrrain>();
    s->bloc = Piece();
    s->TimeDepartBloc = 1.0f;
    s->fireTime = 2.0f;
    // Turns fall at 1 s and then at 1 + 2 = 3 s. The looks at 0.9, 1.1 and 3.1 s each stay five
    // steps clear of a turn, so rounding in the timer cannot change the count.
    world.StepFrames(45);  // 0.9 s
    EXPECT_EQ(Awake(s->blocs), 0);
    world.StepFrames(10);  // past 1 s
    EXPECT_EQ(Awake(s->blocs), 1);
    world.StepFrames(100);  // past 3 s
    EXPECT_EQ(Awake(s->blocs), 2);
}

TEST_F(PooledSpawner, MeteorShowerPlacesOnlyWhileEnabled) {
    GameObject* o = world.CreateObject("Shower");
    o->transform().SetPosition({7.0f, 2.0f});
    auto* m = o->AddComponent<MeteoreApparition>();
    m->bloc = Piece();
    m->fireTime = 0.5f;
    m->MinPosition = -3.0f;
    m->MaxPosition = 3.0f;
    world.StepFrames(1);
    const std::vector<Vec2> before = Places(m->blocs);
    world.StepFrames(100);  // four turns while off
    EXPECT_EQ(Awake(m->blocs), 0);
    EXPECT_EQ(Places(m->blocs), before);
    m->Enable = true;  // the timer kept running: the next turn places one
    // 26 steps are 0.52 s, just over one fireTime, so exactly one turn falls inside: the one due
    // at 2.5 s, with the run now reaching 2.54 s.
    world.StepFrames(26);
    ASSERT_EQ(Awake(m->blocs), 1);
    const Vec2 p = m->blocs[0]->transform().position();
    EXPECT_FLOAT_EQ(p.y, MeteoreApparition::kDropHeight);
    // xpos is an offset from the shower's own x, whereas the height is a fixed constant and
    // ignores the shower's y of 2.
    EXPECT_FLOAT_EQ(p.x, 7.0f + m->xpos);
    EXPECT_GE(m->xpos, -3.0f);
    EXPECT_LE(m->xpos, 3.0f);
    m->Enable = false;
    // Four more turns pass without placing anything, and the piece already placed stays awake:
    // switching off stops new pieces and does not recall old ones.
    world.StepFrames(100);
    EXPECT_EQ(Awake(m->blocs), 1);
}

}  // namespace
}  // namespace ka
