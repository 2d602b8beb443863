// SPDX-License-Identifier: MIT
#include "arenas/arena_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "arenas/arena_geometry.h"
#include "arenas/hazards/block_des.h"
#include "arenas/hazards/blockrepul.h"
#include "arenas/hazards/chutebloc.h"
#include "arenas/hazards/gare_manager.h"
#include "arenas/hazards/montagne.h"
#include "arenas/hazards/montagne_app.h"
#include "arenas/hazards/movible_object.h"
#include "arenas/hazards/parralax.h"
#include "arenas/hazards/trap.h"
#include "platform/data/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/png_writer.h"
#include "platform/render/polygon_triangulate.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "scenes/prefabs/hazards.h"

namespace ka {
namespace {

namespace fs = std::filesystem;

// Quiet log, captured from a clean slate, for every arena test.
class ArenaTestBase : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The captured log is shared by the whole process, so lines from an earlier test would
        // otherwise turn up in this test's Complaints().
        Log::ClearCaptured();
    }
    void TearDown() override { Log::SetEcho(true); }

    // Picks the captured messages at Warning level or above, so a clean load can be checked
    // against an empty list. Lower levels do not count: the "no hazard builder given" note, for
    // one, leaves this list empty.
    static std::vector<std::string> Complaints() {
        std::vector<std::string> out;
        for (const LogEntry& e : Log::Captured())
            if (e.level >= LogLevel::Warning) out.push_back(e.message);
        return out;
    }
};

// Every collider below `root`, live shapes only.
std::vector<Collider*> CollidersOf(GameObject* root) { return root->GetComponentsInChildren<Collider>(); }

// One bit per layer, with just the arena's bit set. Queries that use this mask pass over bodies on
// other layers, so an arena part has to be on kArenaLayer to be found by them.
constexpr std::uint32_t kArenaMask = 1u << kArenaLayer;
// Test bodies sit on the blue fighter's layer and do not touch each other.
constexpr int kProbeLayer = 8;

// The first solid (non-trigger) arena collider straight below `from`, or null.
std::optional<RaycastHit> SolidBelow(World& world, Vec2 from, float distance = 50.0f) {
    return world.physics().Raycast(from, {0, -1}, distance, kArenaMask, false);
}

// These are the tags the loader gives to its solid roles: "ground" becomes sol, "wall" becomes mur
// and "bounce" becomes rebond. A new solid role with another tag would make resting balls count as
// problems in DropBalls.
bool IsStandable(const Collider* c) {
    const std::string& tag = c->gameObject()->tag;
    return tag == "sol" || tag == "mur" || tag == "rebond";
}

// Both the tag and the trigger flag are needed. A null collider is simply not lethal, so a query
// result can be passed in unchecked.
bool IsLethal(const Collider* c) { return c && c->isTrigger() && c->gameObject()->CompareTag(kLethalTag); }

// Drops small balls over the whole arena and reports, for each, how it ended up.
struct DropReport {
    // Balls really created; a start inside rock is not counted.
    int dropped = 0;
    // Balls that touched a lethal trigger at some step and were switched off there.
    int lethal = 0;
    // Balls still alive after the last step that rest on scenery or hang above a bouncer. Each
    // dropped ball ends up in lethal, in grounded, or in problems as "neither on ground nor in a
    // lethal zone".
    int grounded = 0;
    // One sentence per fault, ready to print. A ball can add two: one for leaving the world and
    // one for where it ended.
    std::vector<std::string> problems;
};

// `steps` of physics (500 = 10 s); `eachStep` runs before every step.
DropReport DropBalls(World& world, float sideSpeed, int steps = 500, const std::function<void(int)>& eachStep = {}) {
    DropReport report;
    struct Ball {
        GameObject* object;
        RigidBody* body;
        float x;
        bool dead = false;
        bool escaped = false;
    };
    std::vector<Ball> balls;
    // Without this, balls could pile up on each other, and one lying on another would be far from
    // any ground.
    world.physics().IgnoreLayerCollision(kProbeLayer, kProbeLayer);
    // Gives 41 starts, from -40 to 40 in steps of 2. These values are exact in a float, so the
    // last start is not lost to rounding.
    for (float x = -40.0f; x <= 40.0f; x += 2.0f) {
        Vec2 start{x, 15.0f};
        // A start inside rock (a cave roof, a tower) is no drop "in the air".
        bool insideSolid = false;
        // The circle is slightly larger than the ball's 0.2, so a start that only just touches
        // rock is skipped as well. Triggers are no obstacle to a start.
        for (Collider* c : world.physics().OverlapCircleAll(start, 0.25f))
            if (!c->isTrigger()) insideSolid = true;
        if (insideSolid) continue;
        GameObject* o = world.CreateObject("Test Ball");
        o->SetLayer(kProbeLayer);
        o->transform().SetPosition(start);
        auto* body = o->AddComponent<RigidBody>();
        auto* circle = o->AddComponent<CircleCollider>();
        circle->SetRadius(0.2f);
        // Neighbours fly in opposite directions: x is always even, so x = 0 and x = 4 go right
        // while x = 2 and x = -2 go left. With a sideSpeed of 0 they all fall straight down.
        body->SetVelocity({sideSpeed * (static_cast<int>(x) % 4 == 0 ? 1.0f : -1.0f), 0.0f});
        balls.push_back({o, body, x});
    }
    report.dropped = static_cast<int>(balls.size());
    for (int step = 0; step < steps; ++step) {
        if (eachStep) eachStep(step);
        world.StepFrames(1);
        for (Ball& b : balls) {
            if (b.dead) continue;
            Vec2 p = b.body->position();
            // The limits lie well outside the starts at x = -40 to 40 and y = 15. The isFinite
            // test is needed because comparisons with NaN are false, so a NaN position would pass
            // the other four. The flag stays set even if the ball comes back or dies later.
            if (p.x < -60 || p.x > 60 || p.y < -30 || p.y > 40 || !p.isFinite()) b.escaped = true;
            // Death is found by asking for overlaps after each step, with the ball's own radius,
            // and needs no contact callback. The query has no layer mask, so IsLethal does the
            // sorting out.
            for (Collider* c : world.physics().OverlapCircleAll(p, 0.2f))
                if (IsLethal(c)) b.dead = true;
            // Switched off rather than destroyed, because the Ball entry still points to the
            // object. From here on the loops pass over it through b.dead.
            if (b.dead) b.object->SetActive(false);
        }
    }
    for (Ball& b : balls) {
        std::ostringstream who;
        who << "ball dropped at x = " << b.x;
        // Checked before b.dead, so a ball that first left the world and then met a lethal zone is
        // still reported.
        if (b.escaped) report.problems.push_back(who.str() + " left the world");
        if (b.dead) {
            ++report.lethal;
            continue;
        }
        Vec2 p = b.body->position();
        // Resting on (or rolling along) scenery, or still bouncing above a bouncer.
        bool onGround = false;
        // The radius is 0.1 more than the ball's, which allows for a small gap between a resting
        // ball and the surface under it.
        for (Collider* c : world.physics().OverlapCircleAll(p, 0.3f, kArenaMask))
            if (!c->isTrigger() && IsStandable(c)) onGround = true;
        // Looks up to 50 units down. A ball above a bouncer may be in the air at the last step and
        // still counts as grounded; above any other scenery it must be touching.
        auto hit = SolidBelow(world, p);
        if (hit && hit->collider->gameObject()->CompareTag("rebond")) onGround = true;
        if (onGround) {
            ++report.grounded;
        } else {
            who << " ended at (" << p.x << ", " << p.y << ") neither on ground nor in a lethal zone";
            // Names the nearest solid below the ball, to tell one still falling towards ground
            // from one over a hole.
            if (hit) who << "; below it: " << hit->collider->gameObject()->name << " at " << hit->distance;
            report.problems.push_back(who.str());
        }
    }
    return report;
}

// ------------------------------------------------------------------ every shipped arena

class ArenaLoaderShipped : public ArenaTestBase, public testing::WithParamInterface<int> {};

TEST_P(ArenaLoaderShipped, LoadsCleanlyWithItsNamedParts) {
    World world;
    const int index = GetParam();
    ArenaLoadResult r = LoadArena(world, index);
    ASSERT_NE(r.root, nullptr);
    EXPECT_FALSE(r.fallback);
    EXPECT_EQ(r.index, index);
    // No hazard options are passed here, so an arena with hazards only logs that they are left
    // out, below Warning level, and this list stays empty.
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    EXPECT_EQ(r.skippedElements, 0);
    char name[16];
    // Two digits with a leading zero: index 3 gives "Arena 03".
    std::snprintf(name, sizeof name, "Arena %02d", index);
    EXPECT_EQ(r.root->name, name);
    EXPECT_FALSE(r.title.empty());

    ASSERT_NE(r.sun, nullptr);
    ASSERT_NE(r.clouds, nullptr);
    EXPECT_EQ(r.sun->name, "Sun");
    EXPECT_EQ(r.clouds->name, "Clouds");
    EXPECT_FALSE(r.sun->activeSelf()) << "the match set-up decides whether the sun shows";
    EXPECT_FALSE(r.clouds->activeSelf());
    EXPECT_FALSE(r.clouds->children().empty());
    EXPECT_EQ(r.named.at("Sun"), r.sun);
    EXPECT_EQ(r.named.at("Clouds"), r.clouds);
    // The argument true includes inactive objects. The sun is off after loading, so a search
    // limited to active ones would find nothing.
    EXPECT_NE(r.sun->GetComponentInChildren<SpriteRenderer>(true), nullptr);

    // The set-up moves boundary entry 2 in one arena and removes all in others.
    ASSERT_GE(r.boundaries.size(), 3u);
    // Position and name must agree, because entries are picked by their index: boundaries[2] has
    // to be the object called "Limit 2".
    for (std::size_t i = 0; i < r.boundaries.size(); ++i) {
        EXPECT_EQ(r.boundaries[i]->name, "Limit " + std::to_string(i));
        EXPECT_EQ(r.named.at(r.boundaries[i]->name), r.boundaries[i]);
        EXPECT_NE(r.boundaries[i]->GetComponent<Collider>(), nullptr);
    }

    // Four is the least that closes off the bottom, left, right and top; an arena may add lethal
    // zones of its own, such as spikes. Each must be a trigger with a real shape, since IsLethal
    // asks for the trigger flag and an overlap query needs the shape.
    ASSERT_GE(r.lethalZones.size(), 4u);
    for (GameObject* z : r.lethalZones) {
        EXPECT_EQ(z->tag, kLethalTag);
        EXPECT_EQ(z->layer(), kArenaLayer);
        auto* c = z->GetComponent<Collider>();
        ASSERT_NE(c, nullptr) << z->name;
        EXPECT_TRUE(c->isTrigger()) << z->name;
        EXPECT_TRUE(c->hasShape()) << z->name;
    }
    // A collider on another layer would be missed by SolidBelow and by the ground check in
    // DropBalls, which both look through kArenaMask.
    for (Collider* c : CollidersOf(r.root)) {
        EXPECT_TRUE(c->hasShape()) << c->gameObject()->name;
        EXPECT_EQ(c->gameObject()->layer(), kArenaLayer) << c->gameObject()->name;
        if (!c->isTrigger()) {
            const std::string& tag = c->gameObject()->tag;
            EXPECT_TRUE(tag == "sol" || tag == "mur" || tag == "rebond") << c->gameObject()->name << " " << tag;
        }
    }
}

// The ray starts at y = 2, so ground that lies too high is found as well as ground that is too low
// or missing. The surface must be tagged sol: a wall or a bouncer at the right height does not do.
TEST_P(ArenaLoaderShipped, BothSpawnPointsStandOnGroundAtZero) {
    World world;
    ArenaLoadResult r = LoadArena(world, GetParam());
    ASSERT_FALSE(r.fallback);
    for (float x : {-kArenaSpawnX, kArenaSpawnX}) {
        auto hit = SolidBelow(world, {x, 2.0f});
        ASSERT_TRUE(hit.has_value()) << "nothing under x = " << x;
        EXPECT_EQ(hit->collider->gameObject()->tag, "sol") << "x = " << x;
        EXPECT_NEAR(hit->point.y, 0.0f, 0.02f) << "x = " << x;
        // Room to stand: nothing solid in the fighter's height above the spawn point.
        auto above = world.physics().Raycast({x, 0.05f}, {0, 1}, 3.6f, kAllLayers, false);
        EXPECT_FALSE(above.has_value()) << "something hangs over the spawn point x = " << x;
        // Triggers were left out of both rays, so a lethal zone has to be looked for separately,
        // here at about the middle of a fighter.
        for (Collider* c : world.physics().OverlapPointAll({x, 1.5f}))
            EXPECT_FALSE(IsLethal(c)) << "a fighter would spawn inside " << c->gameObject()->name;
    }
}

TEST_P(ArenaLoaderShipped, NothingDroppedOrFlungLeavesTheWorld) {
    for (bool boundariesOn : {true, false})
        for (float sideSpeed : {0.0f, 25.0f}) {
            // Each of the four combinations gets a fresh world, since the drop leaves its balls
            // behind and the boundaries are switched off for good.
            World world;
            ArenaLoadResult r = LoadArena(world, GetParam());
            ASSERT_FALSE(r.fallback);
            // A match may run without the boundaries, so the lethal edges have to catch the balls
            // without their help.
            if (!boundariesOn)
                for (GameObject* b : r.boundaries) b->SetActive(false);
            DropReport report = DropBalls(world, sideSpeed);
            SCOPED_TRACE(testing::Message()
                         << "boundaries " << (boundariesOn ? "on" : "off") << ", side speed " << sideSpeed);
            // Out of 41 starts, at most 10 may lie inside rock. With fewer balls the drop would
            // say little about the arena.
            EXPECT_GT(report.dropped, 30);
            EXPECT_EQ(report.problems, std::vector<std::string>{});
            // Asked of the straight drop only: at a side speed of 25 the balls may well all end in
            // lethal zones, which is no fault of the arena.
            if (sideSpeed == 0.0f) {
                EXPECT_GT(report.grounded, 0) << "nothing landed on the arena";
            }
            EXPECT_GT(report.lethal, 0);
        }
}

TEST_P(ArenaLoaderShipped, MiddleCanBeCrossedOnFoot) {
    // Walk a probe from one spawn point to the other: wherever it goes, solid footing
    // (ground, a bouncer or a stepping stone) is never more than a jump away below or
    // above, and no gap is wider than a running jump.
    World world;
    ArenaLoadResult r = LoadArena(world, GetParam());
    ASSERT_FALSE(r.fallback);
    // The walk starts at the left spawn point, which counts as footing, so a gap right beside it
    // is measured as well.
    float lastFooting = -kArenaSpawnX;
    for (float x = -kArenaSpawnX; x <= kArenaSpawnX; x += 0.1f) {
        // From just under jump height, so high platforms do not hide what is below.
        auto hit = SolidBelow(world, {x, 4.9f}, 8.0f);
        // The ray runs from 4.9 down to -3.1. A floor below -3 is treated as a hole, even though
        // the ray can still reach it.
        bool footing = hit && hit->point.y > -3.0f && hit->point.y < 5.0f;
        if (footing) {
            // A gap is measured when it ends: footing at x = -1 and next at x = 4 gives 5, which
            // passes, while 6 fails. A gap that has no end before the right spawn point is caught
            // after the loop.
            EXPECT_LT(x - lastFooting, 6.0f) << "gap ending at x = " << x;
            lastFooting = x;
        }
    }
    // Adding 0.1f over and over gathers rounding error, so the last x may fall a step short of the
    // spawn point; 0.2 allows for that.
    EXPECT_GT(lastFooting, kArenaSpawnX - 0.2f);
}

// Range leaves out its upper end, so the last arena is kArenaCount - 1. The lambda gives names
// such as Arena07; GoogleTest accepts only letters, digits and underscores there, and no two may
// be equal.
INSTANTIATE_TEST_SUITE_P(ArenaLoader, ArenaLoaderShipped, testing::Range(0, kArenaCount),
                         [](const testing::TestParamInfo<int>& info) {
                             char buf[16];
                             std::snprintf(buf, sizeof buf, "Arena%02d", info.param);
                             return std::string(buf);
                         });

// ------------------------------------------------------------------ with the hazards running

// The file's own "hazards" list.
Json HazardEntries(int index) {
    // Reads the raw JSON without the loader, so the number of entries can be held against what the
    // loader built. An unreadable file, bad JSON and a missing "hazards" key all give an empty
    // array.
    std::optional<std::string> text = LoadTextResource(ArenaResourcePath(index));
    std::optional<Json> j = text ? ParseJson(*text) : std::nullopt;
    if (!j || !j->contains("hazards")) return Json::array();
    return (*j)["hazards"];
}

// The generic lambda takes its type from a null pointer that is never followed. Passing true to
// the search counts hazards on inactive objects too. A new hazard class has to be added to this
// sum, or arenas that use it will have fewer behaviours than entries.
int HazardBehaviourCount(GameObject* root) {
    auto n = [root]<class T>(T*) { return static_cast<int>(root->GetComponentsInChildren<T>(true).size()); };
    return n(static_cast<Trap*>(nullptr)) + n(static_cast<chutebloc*>(nullptr)) + n(static_cast<BlockDes*>(nullptr)) +
           n(static_cast<blockrepul*>(nullptr)) + n(static_cast<MovibleObject*>(nullptr)) +
           n(static_cast<Parralax*>(nullptr)) + n(static_cast<GareManager*>(nullptr)) +
           n(static_cast<Montagne*>(nullptr)) + n(static_cast<MontagneApp*>(nullptr));
}

class ArenaHazardsShipped : public ArenaTestBase, public testing::WithParamInterface<int> {};

TEST_P(ArenaHazardsShipped, StayPlayableWithTheirHazardsRunningThirtySeconds) {
    const int index = GetParam();
    const Json entries = HazardEntries(index);
    // An arena without hazards is shown as skipped, before a world is built for it.
    if (entries.empty()) GTEST_SKIP() << "arena " << index << " has no hazards";
    World world;
    // A camera that wanders as a fight's would, for the parallax layers.
    GameObject* cam = world.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 4});
    ArenaLoadResult r = LoadArena(world, index, WithArenaHazards());
    ASSERT_FALSE(r.fallback);
    EXPECT_EQ(Complaints(), std::vector<std::string>{}) << "every entry is a good one";
    // The loader could drop an entry or build one twice without a warning; comparing the two
    // counts shows either.
    EXPECT_EQ(HazardBehaviourCount(r.root), static_cast<int>(entries.size())) << "one behaviour per entry";

    std::vector<RigidBody*> moving;
    // Inactive bodies are collected too, since a hazard may switch them on later; whether one is
    // active is asked again at each step. Bodies tagged lethal are left out.
    for (RigidBody* b : r.root->GetComponentsInChildren<RigidBody>(true))
        if (!b->gameObject()->CompareTag(kLethalTag)) moving.push_back(b);
    std::vector<std::string> strays;
    // 1500 steps of 0.02 s make 30 s. The callback runs before each step, so the hazards see the
    // camera at its new place.
    DropReport report = DropBalls(world, 8.0f, 1500, [&](int step) {
        const float t = static_cast<float>(step) * 0.02f;
        // The camera sways between -6 and 6 sideways and between 2 and 6 in height. The two rates,
        // 0.7 and 1.3, differ, so it does not just run up and down one line.
        cam->transform().SetPosition({6.0f * std::sin(t * 0.7f), 4.0f + 2.0f * std::sin(t * 1.3f)});
        for (RigidBody* b : moving) {
            if (!b->gameObject()->activeInHierarchy()) continue;
            Vec2 p = b->position();
            // A little tighter than the limits for balls in DropBalls, which are 60, -30 and 40. A
            // body that stays outside adds its name at each step, so one stray can fill the list
            // many times.
            if (!p.isFinite() || std::fabs(p.x) > 58.0f || p.y < -28.0f || p.y > 36.0f)
                strays.push_back(b->gameObject()->name);
        }
    });
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    EXPECT_EQ(strays, std::vector<std::string>{}) << "a hazard left the world";
    // The log was already checked after loading; this second look covers warnings written while
    // the hazards ran.
    EXPECT_EQ(Complaints(), std::vector<std::string>{});

    // The same spawn checks as for a freshly loaded arena, made again after 30 s. A hazard that
    // breaks the ground there, pushes it away or comes to rest over it fails here.
    for (float x : {-kArenaSpawnX, kArenaSpawnX}) {
        auto hit = SolidBelow(world, {x, 2.0f});
        ASSERT_TRUE(hit.has_value()) << "nothing under x = " << x << " after 30 s";
        EXPECT_EQ(hit->collider->gameObject()->tag, "sol") << "x = " << x;
        EXPECT_NEAR(hit->point.y, 0.0f, 0.02f) << "x = " << x;
        auto above = world.physics().Raycast({x, 0.05f}, {0, 1}, 3.6f, kAllLayers, false);
        EXPECT_FALSE(above.has_value()) << "something hangs over the spawn point x = " << x;
        for (Collider* c : world.physics().OverlapPointAll({x, 1.5f}))
            EXPECT_FALSE(IsLethal(c)) << "a fighter would spawn inside " << c->gameObject()->name;
    }
}

INSTANTIATE_TEST_SUITE_P(ArenaLoader, ArenaHazardsShipped, testing::Range(0, kArenaCount),
                         [](const testing::TestParamInfo<int>& info) {
                             char buf[16];
                             std::snprintf(buf, sizeof buf, "Arena%02d", info.param);
                             return std::string(buf);
                         });

TEST_F(ArenaTestBase, HalfTheArenasMoveOrBreakAndEveryHazardIsUsed) {
    // Parralax is not in this set because it is counted on its own; a kind missing from both is
    // only recorded as used.
    static const std::set<std::string> kMovesOrBreaks = {"Trap", "chutebloc", "BlockDes", "MovibleObject", "Montagne"};
    std::set<std::string> used;
    int moving = 0, parallax = 0;
    for (int i = 0; i < kArenaCount; ++i) {
        bool moves = false, slides = false;
        for (const Json& h : HazardEntries(i)) {
            // An entry without a kind yields an empty string here instead of throwing.
            const std::string kind = h.value("kind", std::string());
            used.insert(kind);
            // A flag for the arena, not a count: three traps in one arena still make it one moving
            // arena.
            moves = moves || kMovesOrBreaks.count(kind);
            slides = slides || kind == "Parralax";
        }
        // The bool adds 1 or 0.
        moving += moves;
        parallax += slides;
    }
    EXPECT_GE(moving, 16);
    EXPECT_GT(parallax, kArenaCount / 2);
    // A kind that the hazard code offers but no arena uses fails here, so adding a kind also means
    // placing it somewhere. The names must match the "kind" texts letter for letter.
    for (std::string_view kind : HazardKinds())
        EXPECT_TRUE(used.count(std::string(kind))) << kind << " stands in no arena";
}

// A fingerprint of everything that collides, rounded to a hundredth of a unit.
std::string LayoutSignature(GameObject* root) {
    // One line per active collider: tag, trigger flag and the corners of its bounding box. The 30
    // by 2 floor of MiniArena at (0, -1) gives "sol 0 -15.00 -2.00 15.00 0.00". Only boxes are
    // compared, so a circle and a square of equal extent look the same.
    std::vector<std::string> parts;
    for (Collider* c : CollidersOf(root)) {
        Bounds b = c->bounds();
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s %d %.2f %.2f %.2f %.2f", c->gameObject()->tag.c_str(), c->isTrigger(),
                      static_cast<double>(b.min.x), static_cast<double>(b.min.y), static_cast<double>(b.max.x),
                      static_cast<double>(b.max.y));
        parts.emplace_back(buf);
    }
    // Sorting makes the result independent of the order in which the elements stand in the file,
    // so a reshuffled copy still counts as the same layout.
    std::sort(parts.begin(), parts.end());
    std::string all;
    for (auto& p : parts) all += p + "\n";
    return all;
}

class ArenaLoaderSet : public ArenaTestBase {};

TEST_F(ArenaLoaderSet, EveryArenaHasItsOwnLayoutNameAndBackground) {
    std::map<std::string, int> layouts, titles;
    std::vector<std::pair<Color, int>> backgrounds;
    for (int i = 0; i < kArenaCount; ++i) {
        World world;
        ArenaLoadResult r = LoadArena(world, i);
        ASSERT_FALSE(r.fallback) << i;
        // emplace keeps an existing entry and returns it with fresh set to false, which is how the
        // message can name the earlier arena with the same layout.
        auto [it, fresh] = layouts.emplace(LayoutSignature(r.root), i);
        EXPECT_TRUE(fresh) << "arena " << i << " has the layout of arena " << it->second;
        auto [t, freshTitle] = titles.emplace(r.title, i);
        EXPECT_TRUE(freshTitle) << "arena " << i << " has the name of arena " << t->second;
        // Colours are compared exactly, so two backgrounds that differ by a single step in one
        // channel pass as different.
        for (auto& [c, j] : backgrounds)
            EXPECT_FALSE(c == r.background) << "arena " << i << " has the background colour of arena " << j;
        backgrounds.emplace_back(r.background, i);
    }
    // The fallback is not secretly one of them either.
    World world;
    // The world is declared anew because those in the loop are gone; the built-in arena is
    // measured with the same signature as the shipped ones.
    EXPECT_EQ(layouts.count(LayoutSignature(BuildFallbackArena(world).root)), 0u);
}

TEST_F(ArenaLoaderSet, ArenasAreDrawnWithSeveralColours) {
    // A picture, not a diagram: sky, scenery and ground use a handful of colours each.
    for (int i = 0; i < kArenaCount; ++i) {
        World world;
        ArenaLoadResult r = LoadArena(world, i);
        // Channels are cut to whole steps from 0 to 255, so colours that differ by less than a
        // step usually count as one.
        std::set<std::tuple<int, int, int>> colours;
        // The search takes active objects only. The sun and the clouds are off after loading, so
        // the arena must reach five colours and 20 sprites without them.
        for (auto* s : r.root->GetComponentsInChildren<SpriteRenderer>())
            colours.emplace(static_cast<int>(s->color.r * 255), static_cast<int>(s->color.g * 255),
                            static_cast<int>(s->color.b * 255));
        EXPECT_GE(colours.size(), 5u) << "arena " << i;
        EXPECT_GE(r.root->GetComponentsInChildren<SpriteRenderer>().size(), 20u) << "arena " << i;
    }
}

// Adds up, for every triangle drawn, the on-screen part of its bounding box: what SDL's
// software rasteriser walks per triangle. A full-screen rectangle scores 2 (two triangles).
class FillCostBackend : public RenderBackend {
public:
    // Running total for the current frame, in pixels; BeginFrame sets it back to zero. A double
    // holds sums of this size without losing whole pixels.
    double pixels = 0.0;
    int width() const override { return 1280; }
    int height() const override { return 720; }
    void BeginFrame(Color) override { pixels = 0.0; }
    void EndFrame() override {}
    // Polygons are cut into triangles first, because the cost lies in each triangle's own box: a
    // long thin hill can give many wide boxes that overlap.
    void FillPolygon(std::span<const Vec2> p, Color) override {
        std::vector<int> idx = TriangulatePolygon(p);
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) Triangle(p[idx[i]], p[idx[i + 1]], p[idx[i + 2]]);
    }
    // Each group of three indices is one triangle; the test on i + 2 keeps an incomplete group at
    // the end from being read.
    void FillTriangles(std::span<const Vertex> v, std::span<const int> idx) override {
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
            Triangle(v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position);
    }
    // Text adds nothing to the count.
    void DrawText(std::string_view, Vec2, float, Color, TextAlign, TextVAlign) override {}
    Vec2 MeasureText(std::string_view t, float h) override { return EstimateTextSize(t, h); }
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    void SetFullscreen(bool) override {}
    bool fullscreen() const override { return false; }
    std::uint32_t windowId() const override { return 0; }

private:
    void Triangle(Vec2 a, Vec2 b, Vec2 c) {
        // Points are taken as pixels and the box is clipped to 1280 by 720. For corners (-100, 0),
        // (300, 0) and (300, 200) the box is cut to 0..300 by 0..200 and adds 60000 pixels, more
        // than the visible part of the triangle itself.
        float x0 = std::max(0.0f, std::min({a.x, b.x, c.x})), x1 = std::min(1280.0f, std::max({a.x, b.x, c.x}));
        float y0 = std::max(0.0f, std::min({a.y, b.y, c.y})), y1 = std::min(720.0f, std::max({a.y, b.y, c.y}));
        // Both sides must be positive. For a triangle off screen in x and in y, the two negative
        // differences would otherwise multiply to a positive cost.
        if (x1 > x0 && y1 > y0) pixels += static_cast<double>(x1 - x0) * (y1 - y0);
    }
};

TEST_F(ArenaLoaderSet, BackgroundsStayWithinTheFillBudget) {
    // Software rendering pays for every triangle's box, so a careless giant circle or
    // a long ear-clipped hill can cost a whole frame. Measured at the fight camera's
    // usual framing with the sun and clouds shown.
    constexpr double kBudgetScreens = 4.5;
    for (int i = 0; i < kArenaCount; ++i) {
        World world;
        // Must agree with the size FillCostBackend reports and clips to, or the cost would be
        // measured for a different picture.
        world.input().SetScreenSize({1280, 720});
        GameObject* camObject = world.CreateObject("Main Camera");
        camObject->transform().SetPosition({0, 4});
        camObject->AddComponent<Camera>()->orthographicSize = 11.7f;
        ArenaLoadResult r = LoadArena(world, i);
        // Both are off after loading. They are switched on to measure the dearer case.
        r.sun->SetActive(true);
        r.clouds->SetActive(true);
        FillCostBackend cost;
        world.render().Draw(cost);
        // One screen is 921600 pixels, so the budget of 4.5 screens is 4147200. The lower bound of
        // 1 catches an arena that draws almost nothing: a single full-screen rectangle already
        // scores 2.
        const double screens = cost.pixels / (1280.0 * 720.0);
        EXPECT_LT(screens, kBudgetScreens) << "arena " << i;
        EXPECT_GT(screens, 1.0) << "arena " << i << " hardly draws anything";
    }
}

// ------------------------------------------------------------------ callbacks and hazards

class ArenaLoaderHooks : public ArenaTestBase {};

TEST_F(ArenaLoaderHooks, LethalZoneCallbackSeesEveryZoneOnce) {
    World world;
    std::vector<GameObject*> seen;
    ArenaLoadOptions options;
    options.onLethalZone = [&](GameObject* z) { seen.push_back(z); };
    ArenaLoadResult r = LoadArena(world, 1, options);
    // Compares pointers and order: the callback has to run in the same order in which the zones
    // enter lethalZones.
    EXPECT_EQ(seen, r.lethalZones);
    // The comparison above would still hold if a zone stood twice in both lists; the set brings
    // that to light.
    std::set<GameObject*> unique(seen.begin(), seen.end());
    EXPECT_EQ(unique.size(), seen.size());
    for (const char* edge : {"Edge Bottom", "Edge Left", "Edge Right", "Edge Top"}) {
        ASSERT_TRUE(r.named.count(edge)) << edge;
        EXPECT_TRUE(unique.count(r.named.at(edge))) << edge;
    }
}

TEST_F(ArenaLoaderHooks, ParentOptionPlacesTheArenaUnderIt) {
    World world;
    GameObject* holder = world.CreateObject("Holder");
    ArenaLoadOptions options;
    options.parent = holder;
    ArenaLoadResult r = LoadArena(world, 0, options);
    EXPECT_EQ(r.root->parent(), holder);
}

// A small, valid arena text with one replaceable scenery element.
std::string MiniArena(const std::string& extraScenery, const std::string& extraTop = "") {
    // The floor is scenery[0] and extraScenery becomes scenery[1], which is the index the log
    // lines show. The floor spans x = -15 to 15 with its top at y = 0, so both spawn points have
    // ground. extraTop goes in between "sky" and "scenery" and must bring its own trailing comma.
    return R"({"name": "Mini", "background": "#203040",
  "palette": {"rock": "#808080"},
  "sky": [{"y": -5, "color": "#405060"}, {"y": 20, "color": "#102030"}],)" +
           extraTop + R"(
  "scenery": [
    {"name": "Floor", "role": "ground", "shape": "box", "at": [0, -1], "size": [30, 2], "color": "rock"})" +
           (extraScenery.empty() ? "" : ",\n    " + extraScenery) + R"(
  ]})";
}

TEST_F(ArenaLoaderHooks, HazardsAreLoggedAndSkippedUntilSomeoneBuildsThem) {
    const std::string text =
        MiniArena(R"({"name": "Shuttle", "role": "ground", "at": [0, 6], "size": [3, 0.5]})",
                  R"("hazards": [{"kind": "MovibleObject", "target": "Shuttle", "legSteps": 50}],)");
    {
        World world;
        ArenaLoadResult r = LoadArenaFromText(world, text, "mini.json");
        EXPECT_FALSE(r.fallback);
        EXPECT_EQ(Complaints(), std::vector<std::string>{});
        // Without an onHazard callback the entry is only noted, which is why Complaints() is empty
        // although this line is in the log.
        EXPECT_TRUE(Log::Contains("mini.json: hazard 'MovibleObject' left out: no hazard builder given"));
    }
    // The first load wrote the very line whose absence is checked at the end.
    Log::ClearCaptured();
    World world;
    std::vector<std::string> kinds;
    GameObject* target = nullptr;
    ArenaLoadOptions options;
    options.onHazard = [&](const Json& h, ArenaLoadResult& arena) {
        kinds.push_back(h["kind"].get<std::string>());
        // Hazards must come after the scenery, although the text lists them first: at() throws if
        // "Shuttle" has not been built yet.
        target = arena.named.at(h["target"].get<std::string>());
    };
    ArenaLoadResult r = LoadArenaFromText(world, text, "mini.json", options);
    EXPECT_EQ(kinds, std::vector<std::string>{"MovibleObject"});
    EXPECT_EQ(target, r.named.at("Shuttle"));
    EXPECT_FALSE(Log::Contains("no hazard builder given"));
}

// ------------------------------------------------------------------ bad input

struct BadElementCase {
    // Becomes part of the test's name, so only letters, digits and underscores will do, and each
    // label must be unique.
    const char* label;
    const char* element;  // JSON of one scenery element named "Bad"
    const char* because;  // part of the expected log line
};

class ArenaLoaderBadElement : public ArenaTestBase, public testing::WithParamInterface<BadElementCase> {};

// The element stands beside a good floor, so the arena itself must survive. What is lost is one
// element, and the log must give the file, the element and the reason for it.
TEST_P(ArenaLoaderBadElement, IsLoggedWithFileAndNameThenSkipped) {
    World world;
    const BadElementCase& c = GetParam();
    ArenaLoadResult r = LoadArenaFromText(world, MiniArena(c.element), "arenas/test_bad.json");
    ASSERT_NE(r.root, nullptr);
    EXPECT_FALSE(r.fallback) << "one bad element does not cost the arena";
    EXPECT_EQ(r.skippedElements, 1);
    EXPECT_EQ(r.named.count("Bad"), 0u);
    EXPECT_EQ(r.named.count("Floor"), 1u);
    auto complaints = Complaints();
    // Exactly one line: a second warning about the same element, say from the physics layer, would
    // fail here too.
    ASSERT_EQ(complaints.size(), 1u) << testing::PrintToString(complaints);
    EXPECT_NE(complaints[0].find("arenas/test_bad.json"), std::string::npos) << complaints[0];
    EXPECT_NE(complaints[0].find("\"Bad\""), std::string::npos) << complaints[0];
    EXPECT_NE(complaints[0].find(c.because), std::string::npos) << complaints[0];
    // The physics layer never saw it: nothing it could refuse.
    for (Collider* col : CollidersOf(r.root)) EXPECT_TRUE(col->hasShape()) << col->gameObject()->name;
}

// Each element breaks one rule. Concave dents inwards at (2, 1), and NinePoints has one corner
// more than a collider may have; both have a role, so they are held to the collider rules.
// DecorOnePoint has no role and shows that decor is checked as well. SamePoint has two corners
// just 0.001 apart. Layer 40 cannot be a bit in a 32-bit layer mask.
const BadElementCase kBadElements[] = {
    {"TwoPoints", R"({"name": "Bad", "role": "ground", "shape": "polygon", "points": [[0,0],[1,0]]})", "at least 3"},
    {"BowTie", R"({"name": "Bad", "role": "ground", "shape": "polygon", "points": [[0,0],[2,2],[2,0],[0,2]]})",
     "crosses itself"},
    {"Concave", R"({"name": "Bad", "role": "wall", "shape": "polygon", "points": [[0,0],[4,0],[4,4],[2,1],[0,4]]})",
     "convex"},
    {"NinePoints",
     R"({"name": "Bad", "role": "ground", "shape": "polygon", "points": [[3,0],[2.3,1.9],[0.5,3],[-1.5,2.6],[-2.8,1],[-2.8,-1],[-1.5,-2.6],[0.5,-3],[2.3,-1.9]]})",
     "at most 8"},
    {"ZeroArea", R"({"name": "Bad", "role": "ground", "shape": "polygon", "points": [[0,0],[1,1],[2,2]]})", "no area"},
    {"SamePoint", R"({"name": "Bad", "role": "lethal", "shape": "polygon", "points": [[0,0],[1,0],[1,0.001],[0,1]]})",
     "coincide"},
    {"DecorOnePoint", R"({"name": "Bad", "shape": "polygon", "color": "#ffffff", "points": [[0,0]]})", "at least 3"},
    {"NegativeSize", R"({"name": "Bad", "role": "ground", "shape": "box", "size": [-2, 1]})", "'size'"},
    {"ZeroRadius", R"({"name": "Bad", "role": "bounce", "shape": "circle", "radius": 0})", "'radius'"},
    {"NoSize", R"({"name": "Bad", "role": "wall", "shape": "box"})", "needs 'size'"},
    {"AtIsText", R"({"name": "Bad", "role": "ground", "at": "left", "size": [1, 1]})", "'at'"},
    {"AtTooFar", R"({"name": "Bad", "role": "ground", "at": [1e30, 0], "size": [1, 1]})", "'at'"},
    {"UnknownRole", R"({"name": "Bad", "role": "lava", "size": [1, 1]})", "'role'"},
    {"UnknownShape", R"({"name": "Bad", "shape": "star", "color": "#ffffff"})", "'shape'"},
    {"GroupCollider", R"({"name": "Bad", "role": "ground", "shape": "group"})", "needs a box"},
    {"BadColour", R"({"name": "Bad", "shape": "box", "size": [1, 1], "color": "#12345"})", "'color'"},
    {"UnknownPaletteName", R"({"name": "Bad", "shape": "box", "size": [1, 1], "color": "lava"})", "palette"},
    {"ColourIsNumber", R"({"name": "Bad", "shape": "box", "size": [1, 1], "color": 7})", "'color'"},
    {"LayerOutOfRange", R"({"name": "Bad", "role": "ground", "size": [1, 1], "layer": 40})", "'layer'"},
    {"BounceAboveOne", R"({"name": "Bad", "role": "bounce", "size": [1, 1], "bounce": 3})", "'bounce'"},
    {"ChildrenNotAList", R"({"name": "Bad", "children": {"a": 1}})", "'children'"},
    {"LineWithoutColour", R"({"name": "Bad", "shape": "line", "points": [[0,0],[1,1]]})", "needs 'color'"},
    {"PointIsText", R"({"name": "Bad", "role": "ground", "shape": "polygon", "points": [[0,0],[1,0],"up"]})",
     "every point"},
};

INSTANTIATE_TEST_SUITE_P(ArenaLoader, ArenaLoaderBadElement, testing::ValuesIn(kBadElements),
                         [](const testing::TestParamInfo<BadElementCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(ArenaLoaderHooks, BadChildIsSkippedAloneAndParentStays) {
    World world;
    ArenaLoadResult r = LoadArenaFromText(world, MiniArena(R"({"name": "Tree", "at": [3, 0], "children": [
            {"name": "Trunk", "shape": "box", "size": [0.4, 2], "color": "#604020"},
            {"name": "Crown", "shape": "circle", "radius": -1, "color": "#40a040"}]})"),
                                          "mini.json");
    // A radius of -1 costs only the crown. The tree and its trunk are built, so the count is one
    // and not three.
    EXPECT_EQ(r.skippedElements, 1);
    EXPECT_EQ(r.named.count("Tree"), 1u);
    EXPECT_EQ(r.named.count("Trunk"), 1u);
    EXPECT_EQ(r.named.count("Crown"), 0u);
    // The path leads through the parents by position and name: the floor is scenery[0], so the
    // tree is 1, and the crown is the tree's second child.
    EXPECT_TRUE(Log::Contains("scenery[1] \"Tree\".children[1] \"Crown\""));
    EXPECT_EQ(r.named.at("Trunk")->parent(), r.named.at("Tree"));
    // The trunk gives no "at", so it sits where its parent is. This shows that a child's place is
    // relative to the tree.
    EXPECT_EQ(r.named.at("Trunk")->transform().position(), Vec2(3, 0));
}

struct BrokenFileCase {
    const char* label;
    // A std::string rather than a char pointer, because one case starts with a zero byte and would
    // otherwise end there.
    std::string text;
    const char* because;
};

class ArenaLoaderBrokenFile : public ArenaTestBase, public testing::WithParamInterface<BrokenFileCase> {};

// The built-in arena is a usable arena: spawn ground and lethal edges.
void ExpectUsableFallback(World& world, const ArenaLoadResult& r) {
    // GoogleTest's ASSERT macros leave the current function with a plain return, so this helper
    // has to return void.
    ASSERT_NE(r.root, nullptr);
    EXPECT_TRUE(r.fallback);
    EXPECT_EQ(r.title, "Fallback");
    // The same ground check as for the shipped arenas, so a match can start in the fallback
    // without special handling.
    for (float x : {-kArenaSpawnX, kArenaSpawnX}) {
        auto hit = SolidBelow(world, {x, 2.0f});
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject()->tag, "sol");
        EXPECT_NEAR(hit->point.y, 0.0f, 0.02f);
    }
    EXPECT_GE(r.lethalZones.size(), 4u);
    EXPECT_GE(r.boundaries.size(), 3u);
    EXPECT_NE(r.sun, nullptr);
    EXPECT_NE(r.clouds, nullptr);
}

TEST_P(ArenaLoaderBrokenFile, GivesOneClearLineAndTheFallbackArena) {
    World world;
    const BrokenFileCase& c = GetParam();
    // The last argument is the arena's index. The fallback keeps it, so the root is called "Arena
    // 07" although nothing of the broken text was used.
    ArenaLoadResult r = LoadArenaFromText(world, c.text, "arenas/broken.json", {}, 7);
    ExpectUsableFallback(world, r);
    EXPECT_EQ(r.root->name, "Arena 07");
    bool named = false;
    // File and reason have to stand in the same line; other warnings beside it are allowed.
    for (const std::string& line : Complaints())
        if (line.find("arenas/broken.json") != std::string::npos && line.find(c.because) != std::string::npos)
            named = true;
    EXPECT_TRUE(named) << testing::PrintToString(Complaints());
}

// The first four cases fail as JSON or for not being an object; the rest are well formed but give
// no ground at a spawn point. GroundOnlyUnderOneSide spans x = 4 to 8 and leaves -6 empty.
// GroundTooLow has its top at -1 instead of 0. In GroundBuried a wall from y = 0 to 2 lies on the
// floor. The polygon of GroundInvalidSoSkipped dents inwards at (0, -1), so it is skipped and no
// ground is left.
const BrokenFileCase kBrokenFiles[] = {
    {"Truncated", R"({"name": "Cut", "scenery": [{"role": "ground", )", "not valid JSON"},
    {"Empty", "", "not valid JSON"},
    {"Binary", std::string("\x00\xff\xfe{", 4), "not valid JSON"},
    {"ArrayAtTop", "[1, 2, 3]", "JSON object"},
    {"NoGroundAtAll", R"({"name": "Void", "scenery": []})", "no ground"},
    {"GroundOnlyUnderOneSide", R"({"scenery": [{"role": "ground", "shape": "box", "at": [6, -1], "size": [4, 2]}]})",
     "x = -6"},
    {"GroundTooLow", R"({"scenery": [{"role": "ground", "shape": "box", "at": [0, -2], "size": [30, 2]}]})",
     "no ground"},
    {"GroundIsOnlyAWall", R"({"scenery": [{"role": "wall", "shape": "box", "at": [0, -1], "size": [30, 2]}]})",
     "no ground"},
    {"GroundBuried",
     R"({"scenery": [{"role": "ground", "shape": "box", "at": [0, -1], "size": [30, 2]},
                     {"role": "wall", "shape": "box", "at": [0, 1], "size": [30, 2]}]})",
     "no ground"},
    {"GroundInvalidSoSkipped",
     R"({"scenery": [{"role": "ground", "shape": "polygon", "points": [[-20,0],[20,0],[20,-2],[-20,-2],[0,-1]]}]})",
     "no ground"},
};

INSTANTIATE_TEST_SUITE_P(ArenaLoader, ArenaLoaderBrokenFile, testing::ValuesIn(kBrokenFiles),
                         [](const testing::TestParamInfo<BrokenFileCase>& info) {
                             return std::string(info.param.label);
                         });

class ArenaLoaderResources : public ArenaTestBase {
protected:
    // The assets root outlives the test, so it must not go on pointing at the folder that is
    // deleted here.
    void TearDown() override {
        SetAssetsRoot("");
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
        // Overriding TearDown hides the one in the base class; without this call the log echo
        // would stay off.
        ArenaTestBase::TearDown();
    }
    // Makes an empty assets folder and points the resource loader at it, so shipped arenas cannot
    // be found by accident. The process id in the name keeps test programs running side by side
    // out of each other's files. Call it before LoadArena.
    fs::path TempAssets() {
        m_dir = fs::temp_directory_path() / ("ka-arenas-" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "arenas");
        SetAssetsRoot(m_dir.string());
        return m_dir;
    }
    // Stays empty when a test never calls TempAssets; TearDown then has nothing to delete.
    fs::path m_dir;
};

TEST_F(ArenaLoaderResources, MissingFileGivesTheFallbackAndNamesIt) {
    TempAssets();
    World world;
    ArenaLoadResult r = LoadArena(world, 3);
    ExpectUsableFallback(world, r);
    // The result keeps the index that was asked for, though the arena is the built-in one.
    EXPECT_EQ(r.index, 3);
    EXPECT_EQ(r.root->name, "Arena 03");
    EXPECT_TRUE(Log::Contains("arenas/arena_03: cannot be read; using the fallback arena"));
}

TEST_F(ArenaLoaderResources, FileIsReadFromTheAssetsFolder) {
    fs::path dir = TempAssets();
    {
        std::FILE* f = std::fopen((dir / "arenas" / "arena_04.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        // Must be written and closed before LoadArena reads it. The name carries two digits, as
        // the index 4 is looked up as arena_04.
        std::string text = MiniArena("");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    World world;
    ArenaLoadResult r = LoadArena(world, 4);
    EXPECT_FALSE(r.fallback);
    EXPECT_EQ(r.title, "Mini");
    // The "#203040" that MiniArena sets; a match proves that the file was read, since the fallback
    // would also give a usable arena.
    EXPECT_EQ(r.background, Color::Bytes(0x20, 0x30, 0x40));
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(ArenaLoaderResources, IndexOutOfRangeGivesTheFallback) {
    // One below the range, the first index past its end and one far outside.
    for (int index : {-1, kArenaCount, 1000}) {
        // Cleared for each index, so the message found below comes from this load.
        Log::ClearCaptured();
        World world;
        ArenaLoadResult r = LoadArena(world, index);
        ExpectUsableFallback(world, r);
        EXPECT_TRUE(Log::Contains("no arena " + std::to_string(index))) << index;
    }
}

// Puts the built-in arena through the same straight drop as the shipped ones: each ball must land
// or meet a lethal zone, and both must happen at least once.
TEST_F(ArenaLoaderResources, FallbackEnclosesTheWorld) {
    World world;
    ArenaLoadResult r = BuildFallbackArena(world);
    ASSERT_NE(r.root, nullptr);
    DropReport report = DropBalls(world, 0.0f);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    EXPECT_GT(report.lethal, 0);
    EXPECT_GT(report.grounded, 0);
}

// ------------------------------------------------------------------ file format details

TEST_F(ArenaLoaderHooks, ElementsBecomeObjectsWithTheirRoleTagsAndShapes) {
    World world;
    ArenaLoadResult r = LoadArenaFromText(world, MiniArena(R"(
    {"name": "Pad", "role": "bounce", "shape": "circle", "at": [-3, 0.5], "radius": 0.8, "color": "#ff00ff"},
    {"name": "Ice", "role": "ground", "shape": "rounded", "at": [0, 4], "rot": 90, "size": [3, 0.5], "friction": 0.05,
     "corner": 0.2, "color": "#e0f0ff", "outline": "#102030"},
    {"name": "Spikes", "role": "lethal", "shape": "polygon", "at": [10, 0], "points": [[-1,0],[1,0],[0,1.5]], "color": "#c0c0c0"},
    {"name": "Pillar", "role": "wall", "shape": "capsule", "at": [-10, 2], "size": [1, 4]},
    {"name": "Hidden", "role": "ground", "at": [0, 10], "size": [2, 1], "active": false},
    {"name": "Vine", "shape": "line", "points": [[0,0],[0,-3]], "width": 0.1, "color": "#20a020", "color2": "#104010", "order": 3})"),
                                          "mini.json");
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    GameObject* pad = r.named.at("Pad");
    EXPECT_EQ(pad->tag, "rebond");
    // Asks for the circle type itself, so a circle turned into a polygon would fail here.
    auto* padCircle = pad->GetComponent<CircleCollider>();
    ASSERT_NE(padCircle, nullptr);
    EXPECT_FLOAT_EQ(padCircle->radius(), 0.8f);
    // The pad gives no "bounce" value, so this is what the bounce role brings by itself.
    EXPECT_GT(padCircle->bounciness(), 0.5f);
    EXPECT_EQ(pad->GetComponent<SpriteRenderer>()->shape, SpriteShape::Circle);

    GameObject* ice = r.named.at("Ice");
    EXPECT_EQ(ice->tag, "sol");
    EXPECT_FLOAT_EQ(ice->transform().rotation(), 90.0f);
    EXPECT_FLOAT_EQ(ice->GetComponent<Collider>()->friction(), 0.05f);
    // Turned upright: three units tall, half a unit wide.
    Bounds b = ice->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.size().y, 3.0f, 0.01f);
    EXPECT_NEAR(b.size().x, 0.5f, 0.01f);
    // Only an outline colour is given; the width must then default to something visible.
    EXPECT_GT(ice->GetComponent<SpriteRenderer>()->outlineWidth, 0.0f);

    GameObject* spikes = r.named.at("Spikes");
    EXPECT_EQ(spikes->tag, kLethalTag);
    EXPECT_TRUE(spikes->GetComponent<Collider>()->isTrigger());
    EXPECT_NE(std::find(r.lethalZones.begin(), r.lethalZones.end(), spikes), r.lethalZones.end());
    // The spikes are a triangle with its tip at (10, 1.5). The second point lies inside the
    // bounding box but outside the shape: at a height of 1.2 the triangle reaches only 0.2 to
    // either side, to x = 10.2. A box in place of the polygon would fail.
    EXPECT_TRUE(spikes->GetComponent<Collider>()->OverlapPoint({10, 0.5f}));
    EXPECT_FALSE(spikes->GetComponent<Collider>()->OverlapPoint({10.9f, 1.2f}));

    GameObject* pillar = r.named.at("Pillar");
    EXPECT_EQ(pillar->tag, "mur");
    EXPECT_EQ(pillar->GetComponent<SpriteRenderer>(), nullptr) << "no colour, no sprite";
    // The capsule is 1 wide and 4 tall, so its upper end is a half circle of radius 0.5 around
    // (-10, 3.5). The first point is 0.4 from that centre and inside; the corner point is about
    // 0.6 away and outside.
    EXPECT_NE(world.physics().OverlapPoint({-10, 3.9f}), nullptr) << "round end reaches the top";
    EXPECT_EQ(world.physics().OverlapPoint({-10.45f, 3.9f}), nullptr) << "but not the corner";

    // An inactive element is still built and can be found by name, for code that switches it on
    // later, but physics does not see it.
    EXPECT_FALSE(r.named.at("Hidden")->activeSelf());
    EXPECT_EQ(world.physics().OverlapPoint({0, 10}), nullptr);

    auto* vine = r.named.at("Vine")->GetComponent<LineRenderer>();
    ASSERT_NE(vine, nullptr);
    EXPECT_EQ(vine->sortingOrder, 3);
    EXPECT_EQ(vine->points.size(), 2u);
}

TEST_F(ArenaLoaderHooks, UnknownKeysAreReportedButHarmless) {
    World world;
    ArenaLoadResult r = LoadArenaFromText(
        world,
        MiniArena(R"({"name": "Typo", "role": "ground", "at": [0, 5], "size": [2, 1], "colour": "#ffffff"})",
                  R"("sceneryy": [],)"),
        "mini.json");
    EXPECT_FALSE(r.fallback);
    // An unknown key costs nothing but a log line: the element is built without it, and the arena
    // does not fall back.
    EXPECT_EQ(r.skippedElements, 0);
    EXPECT_TRUE(Log::Contains("unknown key 'colour'"));
    EXPECT_TRUE(Log::Contains("unknown key 'sceneryy'"));
    EXPECT_EQ(r.named.count("Typo"), 1u);
}

TEST_F(ArenaLoaderHooks, DeepNestingIsCutOffWithOneLine) {
    std::string deep = R"({"name": "Deep")";
    // Opens 40 levels, each the only child of the one before. The next loop closes the object and
    // its list for each level, and the last brace closes "Deep".
    for (int i = 0; i < 40; ++i) deep += R"(, "children": [{"shape": "circle", "radius": 0.1, "color": "#ffffff")";
    for (int i = 0; i < 40; ++i) deep += "}]";
    deep += "}";
    World world;
    ArenaLoadResult r = LoadArenaFromText(world, MiniArena(deep), "deep.json");
    EXPECT_FALSE(r.fallback);
    // The cut counts as one skipped element, however many levels lay below it.
    EXPECT_EQ(r.skippedElements, 1);
    EXPECT_EQ(Complaints().size(), 1u);
    EXPECT_TRUE(Log::Contains("nest deeper than"));
    // The levels above the cut are built.
    int levels = 0;
    // Follows the first child down until an object has none. The loader's exact limit is not fixed
    // here, only that it allows at least 10 levels.
    for (GameObject* o = r.named.at("Deep"); !o->children().empty(); o = o->children()[0]) ++levels;
    EXPECT_GE(levels, 10);
}

TEST_F(ArenaLoaderHooks, SkyStepsBetweenItsStopsOnly) {
    World world;
    ArenaLoadResult r = LoadArenaFromText(world, MiniArena(""), "mini.json");
    GameObject* sky = r.root->FindChild("Sky");
    ASSERT_NE(sky, nullptr);
    float lowest = 1e9f, highest = -1e9f;
    Color atBottom, atTop;
    // Looks for the outermost edges instead of relying on the order of the children.
    for (GameObject* band : sky->children()) {
        auto* s = band->GetComponent<SpriteRenderer>();
        ASSERT_NE(s, nullptr);
        float y0 = band->transform().position().y - s->size.y * 0.5f;
        float y1 = band->transform().position().y + s->size.y * 0.5f;
        // The comma keeps both assignments under the if, so the colour always belongs to the band
        // that gave the edge.
        if (y0 < lowest) lowest = y0, atBottom = s->color;
        if (y1 > highest) highest = y1, atTop = s->color;
        EXPECT_LE(s->size.y, 1.1f) << "bands are a unit tall";
    }
    // Stops at y -5 (#405060) and 20 (#102030).
    EXPECT_NEAR(lowest, -5.0f, 0.05f);
    // atTop is the colour at the bottom of the highest band, so it is not quite the stop's own.
    // Blue falls by 48 of 255 over 25 units, about 0.0075 per unit, which fits well within 0.03.
    EXPECT_NEAR(highest, 20.0f, 0.05f);
    EXPECT_NEAR(atBottom.r, 0x40 / 255.0f, 0.03f);
    EXPECT_NEAR(atTop.b, 0x30 / 255.0f, 0.03f);
    // 25 units of sky in bands about a unit tall make some 25 of them.
    EXPECT_GE(sky->children().size(), 20u);
}

TEST_F(ArenaLoaderHooks, SkyBandsRampIntoEachOtherWithoutSteps) {
    World world;
    ArenaLoadResult r = LoadArenaFromText(world, MiniArena(""), "mini.json");
    GameObject* sky = r.root->FindChild("Sky");
    ASSERT_NE(sky, nullptr);
    std::vector<SpriteRenderer*> bands;
    for (GameObject* band : sky->children()) bands.push_back(band->GetComponent<SpriteRenderer>());
    ASSERT_GE(bands.size(), 2u);
    // Sorted from bottom to top, because each band is compared with the one directly above it.
    std::sort(bands.begin(), bands.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        return a->transform().position().y < b->transform().position().y;
    });
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(bands[i]->verticalGradient);
        // The highest band has no neighbour above; its top colour is checked after the loop.
        if (i + 1 == bands.size()) break;
        // The top of one band is the bottom of the next: no step where they meet.
        const Color top = bands[i]->topColor, next = bands[i + 1]->color;
        EXPECT_FLOAT_EQ(top.r, next.r);
        EXPECT_FLOAT_EQ(top.g, next.g);
        EXPECT_FLOAT_EQ(top.b, next.b);
        // And each band changes colour across its height, as the stops do.
        EXPECT_GT(std::abs(bands[i]->topColor.r - bands[i]->color.r), 0.0005f);
    }
    // Stops #405060 at the bottom and #102030 at the top.
    EXPECT_NEAR(bands.front()->color.r, 0x40 / 255.0f, 1e-3f);
    // Here the top of the band is read, not its bottom, so the stop's colour must be met far more
    // closely than in the test before.
    EXPECT_NEAR(bands.back()->topColor.b, 0x30 / 255.0f, 1e-3f);
}

TEST_F(ArenaLoaderHooks, MangledShippedFilesNeverCrash) {
    // Cut and corrupt a real arena file in many places: every load builds something
    // usable, fallback or not, and the physics layer never refuses a shape.
    std::optional<std::string> text = LoadTextResource(ArenaResourcePath(12));
    ASSERT_TRUE(text.has_value());
    // The fixed seed repeats the same edits on each run, so a failing trial number can be tried
    // again.
    std::mt19937 rng(1234);  // our own stream: the game's generator stays untouched
    // The upper bound is left out: pick(0, 3) gives 0, 1 or 2, and so reaches the erase, the
    // overwrite and the insert with equal chance.
    auto pick = [&rng](int lo, int hiExclusive) {
        return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(rng);
    };
    const char kNoise[] = "{}[],:\"0-9e.#xa ";
    // Leaves out the zero byte that ends the literal.
    const int noiseCount = static_cast<int>(sizeof kNoise) - 1;
    for (int trial = 0; trial < 60; ++trial) {
        std::string t = *text;
        int edits = pick(1, 6);
        for (int k = 0; k < edits; ++k) {
            // Needs a text that is not empty. At most five edits of at most 39 characters remove
            // 195 in all, little beside an arena file.
            std::size_t at = static_cast<std::size_t>(pick(0, static_cast<int>(t.size())));
            switch (pick(0, 3)) {
                case 0:
                    // erase stops at the end of the text by itself, so a count that reaches past
                    // it does no harm.
                    t.erase(at, static_cast<std::size_t>(pick(1, 40)));
                    break;
                case 1:
                    t[at] = kNoise[pick(0, noiseCount)];
                    break;
                default:
                    t.insert(at, 1, kNoise[pick(0, noiseCount)]);
                    break;
            }
        }
        World world;
        ArenaLoadResult r = LoadArenaFromText(world, t, "mangled.json");
        ASSERT_NE(r.root, nullptr) << "trial " << trial;
        for (Collider* c : CollidersOf(r.root)) EXPECT_TRUE(c->hasShape()) << "trial " << trial;
        EXPECT_FALSE(Log::Contains("it has no shape")) << "trial " << trial;
        // Each trial is judged by its own lines alone.
        Log::ClearCaptured();
    }
}

// ------------------------------------------------------------------ geometry

struct PolygonCase {
    std::vector<Vec2> points;
    // Asks for the stricter collider rules; without it the points only have to make a polygon that
    // can be drawn.
    bool collider;
    bool ok;
};

TEST(ArenaLoaderGeometry, PolygonChecksMatchTheShapes) {
    // The same L passes as decor and fails as a collider, which shows that the flag is heeded. NaN
    // needs a case of its own because comparisons with it are false and might let it slip through.
    const PolygonCase cases[] = {
        {{{0, 0}, {1, 0}, {0, 1}}, true, true},
        {{{0, 0}, {0, 1}, {1, 0}}, true, true},                           // clockwise is fine
        {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, false, true},  // an L for decor
        {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, true, false},  // but no collider
        {{{0, 0}, {1, 0}, {2, 0}, {2, 1}}, true, true},                   // a collinear corner
        {{{0, 0}, {2, 0}, {1, 0}, {1, 1}}, false, false},                 // folds back
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false, false},                 // bow tie
        {{{0, 0}, {1, 0}, {std::nanf(""), 1}}, false, false},
        {{{0, 0}, {1e-3f, 0}, {0, 1e-3f}}, false, false},  // too small to see
    };
    // An empty problem text means that the polygon is accepted.
    for (const PolygonCase& c : cases)
        EXPECT_EQ(PolygonProblem(c.points, c.collider).empty(), c.ok)
            << testing::PrintToString(c.points.size()) << " points, collider " << c.collider;
    const std::vector<Vec2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_TRUE(PolygonContains(square, {1, 1}));
    // A point on the edge counts as inside.
    EXPECT_TRUE(PolygonContains(square, {2, 1}));
    EXPECT_FALSE(PolygonContains(square, {2.01f, 1}));
    // (1.5, 1.5) lies in the notch of the L, inside its bounding box but outside the shape, so a
    // test against the box alone would fail.
    const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_FALSE(PolygonContains(ell, {1.5f, 1.5f}));
    EXPECT_TRUE(PolygonContains(ell, {0.5f, 1.5f}));
}

// ------------------------------------------------------------------ contact sheet

// Renders every arena to PNG for a look by eye (not run by default):
//   SDL_VIDEODRIVER=offscreen knockabout_tests --gtest_also_run_disabled_tests
//       --gtest_filter='ArenaLoaderSheet*'
// KA_ARENA_SHEET_DIR (default /tmp) and KA_ARENA_SHEET_WIDTH (default 960) steer it;
// KA_ARENA_SHEET_PLAIN leaves out the fighter stand-ins.
TEST(ArenaLoaderSheet, DISABLED_ArenaSheet) {
    // The final 0 keeps a driver that is already set in the environment. The call must come before
    // the backend is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* dirEnv = std::getenv("KA_ARENA_SHEET_DIR");
    const char* widthEnv = std::getenv("KA_ARENA_SHEET_WIDTH");
    const std::string dir = dirEnv ? dirEnv : "/tmp";
    const bool standIns = !std::getenv("KA_ARENA_SHEET_PLAIN");
    WindowOptions window;
    window.width = widthEnv ? std::atoi(widthEnv) : 960;
    // Keeps the picture at 16 to 9: a width of 960 gives a height of 540.
    window.height = window.width * 9 / 16;
    auto backend = SdlRenderBackend::Create(window);
    ASSERT_NE(backend, nullptr);
    // Which arenas show their sky objects during a match.
    const std::set<int> withSun = {2, 3, 5, 6, 7, 8, 10, 23};
    const std::set<int> withClouds = {2, 3, 5, 6, 7, 8, 10, 23, 27};
    // Contact sheets of eight arenas each (4 x 2, half size) beside the single pictures.
    const int cellW = window.width / 2, cellH = window.height / 2;
    // Four bytes per pixel. At a width of 960 a cell is 480 by 270 and the sheet 1920 by 540,
    // which takes 4147200 bytes.
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(cellW) * 4 * cellH * 2 * 4, 0);
    for (int i = 0; i < kArenaCount; ++i) {
        World world;
        world.input().SetScreenSize({static_cast<float>(window.width), static_cast<float>(window.height)});
        GameObject* camObject = world.CreateObject("Main Camera");
        camObject->transform().SetPosition({0, 4});
        auto* camera = camObject->AddComponent<Camera>();
        camera->orthographicSize = 13.0f;
        ArenaLoadResult r = LoadArena(world, i);
        // The loader only reports the background colour; whoever owns the camera has to set it.
        camera->backgroundColor = r.background;
        if (withSun.count(i)) r.sun->SetActive(true);
        if (withClouds.count(i)) r.clouds->SetActive(true);
        // Stand-ins for the fighters, to judge scale and contrast.
        for (float side : {-1.0f, 1.0f}) {
            if (!standIns) break;
            GameObject* f = world.CreateObject(side < 0 ? "Blue" : "Red");
            // The capsule is 3.5 tall and centred at 1.75, so its feet stand at y = 0, the height
            // of the spawn ground.
            f->transform().SetPosition({side * kArenaSpawnX, 1.75f});
            auto* s = f->AddComponent<SpriteRenderer>();
            s->shape = SpriteShape::Capsule;
            s->size = {0.9f, 3.5f};
            s->color = side < 0 ? Color::Bytes(40, 110, 255) : Color::Bytes(235, 50, 50);
            s->sortingOrder = 1;
        }
        world.render().Draw(*backend);
        // The frame is finished before the screenshot is taken and the pixels are read.
        backend->EndFrame();
        char path[64];
        std::snprintf(path, sizeof path, "/arena_%02d.png", i);
        EXPECT_TRUE(backend->Screenshot(dir + path));
        std::vector<std::uint8_t> pixels;
        int w = 0, h = 0;
        ASSERT_TRUE(backend->ReadPixels(pixels, w, h));
        // Eight cells in two rows of four. Arena 13 is cell 5, so it goes to column 1, row 1, with
        // its corner at (480, 270) for the default width.
        const int cell = i % 8, cx = (cell % 4) * cellW, cy = (cell / 4) * cellH;
        // Halves the picture by taking one pixel out of each 2 by 2 block. The tests on w and h
        // stop at the picture's edge if the backend returns less than was asked for. In the target
        // index, cellW * 4 is the width of a row of cells, while the outer 4 is the bytes per
        // pixel.
        for (int y = 0; y < cellH && 2 * y < h; ++y)
            for (int x = 0; x < cellW && 2 * x < w; ++x)
                for (int k = 0; k < 4; ++k)
                    sheet[((static_cast<std::size_t>(cy + y) * cellW * 4) + cx + x) * 4 + k] =
                        pixels[((static_cast<std::size_t>(2 * y) * w) + 2 * x) * 4 + k];
        // Written when the eighth cell is filled: arenas 0 to 7 go to arena_sheet_0.png. The
        // buffer is not cleared, as the next eight arenas overwrite it cell by cell.
        if (cell == 7) {
            std::snprintf(path, sizeof path, "/arena_sheet_%d.png", i / 8);
            EXPECT_TRUE(SavePng(dir + path, sheet, cellW * 4, cellH * 2));
        }
    }
}

}  // namespace
}  // namespace ka
