// SPDX-License-Identifier: MIT
// The see-through modes (the bow's dash, the scythe's ghost, the shuriken's rush) fade the
// whole fighter, outline included, to the mode's alpha, and give every look back after.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/prefabs/hud_widgets.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/firearms.h"
#include "weapons/melee.h"
#include "weapons/thrown.h"

namespace ka {
namespace {

// Describes one weapon's see-through mode to the single parameterised test below. The test holds
// the stick and calls prime after each step until it returns true, records the fighter's looks,
// lets the stick go, then uses inMode both to confirm that the mode began and to wait for its end.
struct SeeThroughCase {
    const char* name;
    int weapon;
    float alpha;                              // the mode's alpha
    std::function<bool(WeaponStep&)> prime;   // readies the power hit; false if it never readies
    std::function<bool(WeaponStep&)> inMode;  // the mode is on
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name where it
// would otherwise dump the struct's bytes.
void PrintTo(const SeeThroughCase& c, std::ostream* os) { *os << c.name; }

bool ArmedAndWarm(WeaponStep& w) { return w.PowerhitReady && w.timeFirsAtt > 101; }

// The lambdas downcast with static_cast, which checks nothing at run time, so a row's weapon
// number must be the one that builds the class its lambdas name. The bow's dash is read from its
// cooldown: the mode counts as on while CooldownUlt is above kDashCooldown - 60.
const SeeThroughCase kCases[] = {
    {"bow dash", 7, Arc::kGhostAlpha, ArmedAndWarm,
     [](WeaponStep& w) { return static_cast<Arc&>(w).CooldownUlt > Arc::kDashCooldown - 60; }},
    {"scythe ghost", 17, Faux::kGhostAlpha, ArmedAndWarm, [](WeaponStep& w) { return static_cast<Faux&>(w).ghost(); }},
    {"shuriken rush", 28, 0.0f,
     [](WeaponStep& w) {
         auto& s = static_cast<Shuriken&>(w);
         // Refilled at each call, so the star count stands at the rush's threshold when the stick
         // is released.
         s.NumberShuriken = Shuriken::kStarsBeforeRush;
         return w.timeFirsAtt > 101;
     },
     [](WeaponStep& w) { return static_cast<Shuriken&>(w).rushing(); }},
};

class SeeThrough : public FightFixture, public ::testing::WithParamInterface<SeeThroughCase> {
protected:
    struct Look {
        Renderer* renderer;
        // outline is the raw outlineColor alpha, whatever the outline's width, because the restore
        // check compares the raw colour too; Outline() below reads a zero-width outline as 0
        // instead.
        float alpha, outline;  // as they were before the mode
    };
    WeaponStep* Live(bool red) {
        for (WeaponStep* w : world.FindObjectsOfType<WeaponStep>())
            if (w->PlayerOneOrTwo == red && w->gameObject()->activeInHierarchy()) return w;
        return nullptr;
    }
    // Every renderer of the fighter's own looks: not its weapons (tagged "arme"), their
    // shots and effects ("efface"), nor the shield bubble.
    std::vector<Look> FighterLooks(bool red) {
        GameObject* root = world.Find(red ? "Player 2" : "Player");
        // Looked up even when inactive, since the bubble may be off. A null result excludes
        // nothing, because the climb below compares it only with non-null objects.
        GameObject* shield = world.FindIncludingInactive(red ? "Shield d" : "Shield");
        std::vector<Look> out;
        for (Renderer* r : root->GetComponentsInChildren<Renderer>(true)) {
            bool own = true;
            // Climbs from the renderer's object up to the root, so one tagged ancestor rules out
            // everything beneath it; the root's own tag is not tested.
            for (GameObject* o = r->gameObject(); o && o != root; o = o->parent())
                own &= !o->CompareTag("arme") && !o->CompareTag("efface") && o != shield;
            // The ability bar above the head is interface, not the fighter's body.
            if (!own || !r->gameObject()->activeInHierarchy() || dynamic_cast<AbilityBarLook*>(r)) continue;
            auto* s = dynamic_cast<SpriteRenderer*>(r);
            out.push_back({r, r->color.a, s ? s->outlineColor.a : 0.0f});
        }
        return out;
    }
    static float Outline(const Renderer* r) {
        auto* s = dynamic_cast<const SpriteRenderer*>(r);
        return s && s->outlineWidth > 0.0f ? s->outlineColor.a : 0.0f;
    }
};

TEST_P(SeeThrough, TheWholeFighterOutlineIncludedTakesTheModesAlphaAndGetsItsLooksBack) {
    const SeeThroughCase& c = GetParam();
    for (bool red : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (red ? " on red" : " on blue"));
        hub->weaponB = hub->weaponR = c.weapon;
        StartFight();
        WeaponStep* w = Live(red);
        ASSERT_NE(w, nullptr);
        const Vec2 forward{red ? -1.0f : 1.0f, 0.1f};
        bool primed = false;
        for (int i = 0; i < 300 && !primed; ++i) {
            Hold(red, forward);
            world.StepFrames(1);
            primed = c.prime(*w);
        }
        ASSERT_TRUE(primed);
        const std::vector<Look> before = FighterLooks(red);
        int outlined = 0;
        // Counts the outlines more opaque than the mode allows. Without enough of them the fade
        // checks further down would pass with nothing to fade.
        for (const Look& l : before) outlined += Outline(l.renderer) > c.alpha;
        ASSERT_GT(outlined, 5) << "the fighter is drawn with outlines to fade";
        Hold(red, {});
        world.StepFrames(1);
        ASSERT_TRUE(c.inMode(*w));
        for (const Look& l : before) {
            const std::string& name = l.renderer->gameObject()->name;
            EXPECT_LE(l.renderer->color.a, c.alpha + 1e-6f) << name << " keeps its fill";
            EXPECT_LE(Outline(l.renderer), c.alpha + 1e-6f) << name << " keeps its outline";
        }
        // The bound of 400 steps makes a mode that does not end fail at the assertion below
        // instead of hanging the run.
        for (int i = 0; i < 400 && c.inMode(*w); ++i) world.StepFrames(1);
        ASSERT_FALSE(c.inMode(*w));
        for (const Look& l : before) {
            const std::string& name = l.renderer->gameObject()->name;
            EXPECT_FLOAT_EQ(l.renderer->color.a, l.alpha) << name;
            auto* s = dynamic_cast<SpriteRenderer*>(l.renderer);
            if (s) {
                EXPECT_FLOAT_EQ(s->outlineColor.a, l.outline) << name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SeeThrough, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SeeThroughCase>& i) {
                             // GoogleTest names may not hold spaces, so "bow dash" becomes
                             // "bow_dash".
                             std::string n = i.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace ka
