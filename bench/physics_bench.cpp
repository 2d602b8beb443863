// SPDX-License-Identifier: MIT
// The fight's physics step through our layer (World + components: contact queueing,
// the layer filter, pose write-back, callbacks) against raw Box2D stepping the same
// bodies: two eleven-part ragdolls, sixty disabled weapon bodies, forty static boxes.
// Both worlds get the same scripted pushes each step so that nothing falls asleep.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// Builds the same fight twice, once from World components and once straight in Box2D, steps both
// under the same scripted pushes and reports how much time the layer adds. The part, hinge and
// arena tables feed both builders, so a change there reaches both sides. Friction, weapon size and
// place, and collision groups are written out in each builder and have to be changed in pairs.
// Each timing function keeps its best seconds per step in a global, and RatioText turns the two
// into the text shown as a label and printed by main.
constexpr int kSteps = 5000;  // 100 s of play per run
constexpr int kWeaponsPerFighter = 30;

// One body part, relative to the fighter's root (feet at y = 0).
struct PartSpec {
    // Names matter for lookup: the layer benchmark finds the part called Head by this string.
    const char* name;
    Vec2 position;
    Vec2 size;  // width × height; x alone is the radius for the head
    float mass;
    bool circle;
};

// Sizes and masses from the prototype ragdoll: about 15 kg in all.
const PartSpec kParts[] = {
    {"Head", {0.0f, 3.15f}, {0.32f, 0.0f}, 1.4f, true},
    {"Body", {0.0f, 2.5f}, {0.5f, 0.6f}, 3.15f, false},
    {"Body 2", {0.0f, 1.9f}, {0.45f, 0.65f}, 2.8f, false},
    {"Arm L", {-0.33f, 2.45f}, {0.16f, 0.6f}, 0.84f, false},
    {"Arm R", {0.33f, 2.45f}, {0.16f, 0.6f}, 0.84f, false},
    {"Hand L", {-0.33f, 1.875f}, {0.14f, 0.55f}, 0.56f, false},
    {"Hand R", {0.33f, 1.875f}, {0.14f, 0.55f}, 0.56f, false},
    {"Leg L", {-0.12f, 1.2f}, {0.2f, 0.8f}, 1.4f, false},
    {"Leg R", {0.12f, 1.2f}, {0.2f, 0.8f}, 1.4f, false},
    {"Foot L", {-0.12f, 0.4f}, {0.18f, 0.8f}, 1.05f, false},
    {"Foot R", {0.12f, 0.4f}, {0.18f, 0.8f}, 1.05f, false},
};
constexpr int kPartCount = static_cast<int>(sizeof(kParts) / sizeof(kParts[0]));
// Indices into kParts. The hinge table uses bare indices as well (3 is Arm L, 8 is Leg R), so a
// part inserted in the middle means renumbering both.
constexpr int kHead = 0, kBody = 1, kBody2 = 2, kHandR = 6, kFootL = 9, kFootR = 10;

// Hinges: the part carrying it (own), the part it holds (connected), the pivot relative
// to the root, limits in degrees.
struct HingeSpec {
    // In the raw build own is body A and connected is body B, so the limits bound the connected
    // part's angle relative to its owner.
    int own;
    int connected;
    Vec2 pivot;
    float lo, hi;
};
// Ten hinges tie eleven parts into one tree: every part but Body owns exactly one hinge, and Body
// is the root.
const HingeSpec kHinges[] = {
    {kHead, kBody, {0.0f, 2.83f}, -35, 35}, {kBody2, kBody, {0.0f, 2.2f}, -30, 30},
    {3, kBody, {-0.33f, 2.75f}, -160, 160}, {4, kBody, {0.33f, 2.75f}, -160, 160},
    {5, 3, {-0.33f, 2.15f}, -150, 0},       {6, 4, {0.33f, 2.15f}, -150, 0},
    {7, kBody2, {-0.12f, 1.6f}, -55, 55},   {8, kBody2, {0.12f, 1.6f}, -55, 55},
    {9, 7, {-0.12f, 0.8f}, 0, 120},         {10, 8, {0.12f, 0.8f}, 0, 120},
};

// These three arrays are indexed by fighter, 0 or 1.
const float kFighterX[2] = {-2.0f, 2.0f};
const int kBodyLayer[2] = {8, 11};
const int kWeaponLayer[2] = {9, 12};

// The arena: 20 ground slabs, 2 walls, 18 floating blocks.
struct BlockSpec {
    Vec2 position;
    Vec2 size;
};
std::vector<BlockSpec> Arena() {
    std::vector<BlockSpec> out;
    // Centres run from -19 to 19 and each slab is 2 wide, so the floor is unbroken from -20 to 20
    // with its top at y = 0, where the feet start.
    for (int i = 0; i < 20; ++i) out.push_back({{-19.0f + 2.0f * static_cast<float>(i), -0.5f}, {2.0f, 1.0f}});
    // The walls' inner faces lie at x = -20 and 20, flush with the ends of the floor.
    out.push_back({{-20.5f, 6.0f}, {1.0f, 14.0f}});
    out.push_back({{20.5f, 6.0f}, {1.0f, 14.0f}});
    for (int i = 0; i < 18; ++i)
        out.push_back({{-17.0f + 2.0f * static_cast<float>(i), 7.0f + static_cast<float>(i % 3)}, {1.2f, 0.4f}});
    return out;
}

// The scripted pushes, the same for both worlds: a swaying torque and shove on the
// upper torso, and a hop of the lower torso every three seconds.
struct Push {
    float torque;
    b2Vec2 shove;
    b2Vec2 hop;
};
// Depends on nothing but the step and the fighter, so both worlds get equal pushes for equal step
// numbers.
Push PushAt(long step, int fighter) {
    // Fighter 1 runs one second ahead in the sway, so the two do not swing in unison.
    float t = static_cast<float>(step) * 0.02f + static_cast<float>(fighter);
    Push p;
    p.torque = 40.0f * std::sin(t * 2.0f);
    // The sign flips every 50 steps, one second. At step 0 the fighters are shoved towards each
    // other with +60 and -60, at step 50 apart with -60 and +60.
    p.shove = b2Vec2(((step / 50) % 2 == 0 ? 60.0f : -60.0f) * (fighter == 0 ? 1.0f : -1.0f), 0.0f);
    p.hop = (step % 150 == 0) ? b2Vec2(0.0f, 70.0f) : b2Vec2(0.0f, 0.0f);
    return p;
}

double g_layerSeconds = 0.0;  // best seconds per step of each side
double g_rawSeconds = 0.0;

// Keeps the smallest value, with 0 standing for none yet: runs of 90, 85 and 88 us leave 85. Other
// load on the machine can only add time, so the best run is the steadiest figure.
void Keep(double& best, double value) {
    if (best == 0.0 || value < best) best = value;
}

// ---------------------------------------------------------------- our layer

// What a fighter's own behaviours do to the physics each step, reduced to the pushes.
class Driver : public Behaviour {
public:
    // Both pointers are borrowed and must be set before the first FixedUpdate, which uses them
    // unchecked.
    RigidBody* body = nullptr;
    RigidBody* body2 = nullptr;
    int fighter = 0;
    void FixedUpdate() override {
        Push p = PushAt(static_cast<long>(world().time().stepCount), fighter);
        body->AddTorque(p.torque);
        body->AddForce({p.shove.x, p.shove.y});
        if (p.hop.y != 0.0f) body2->AddForce({p.hop.x, p.hop.y}, ForceMode::Impulse);
    }
};

// A foot that listens for ground contacts, as the game's feet do.
class FootListener : public Behaviour {
public:
    int contacts = 0;
    // Entering adds the number of contact points and leaving adds one, so this is a running tally
    // of events and not the number of contacts now held.
    void OnCollisionEnter(const Collision& c) override { contacts += c.contactCount(); }
    void OnCollisionExit(const Collision&) override { ++contacts; }
};

void BuildLayerWorld(World& world) {
    for (const BlockSpec& b : Arena()) {
        // A block gets a collider and no RigidBody; its raw counterpart is a static body.
        GameObject* o = world.CreateObject("block");
        o->SetLayer(10);
        o->transform().SetPosition(b.position);
        o->AddComponent<BoxCollider>(b.size);
    }
    for (int f = 0; f < 2; ++f) {
        // The builder captures by reference, the loop's f included, so it has to run before
        // Instantiate returns.
        GameObject* root = world.Instantiate([&](World& w) {
            GameObject* r = w.CreateObject(f == 0 ? "Player" : "Player 2");
            r->transform().SetPosition({kFighterX[f], 0.0f});
            // Filled in the order of kParts, so that the hinge table's indices find their bodies.
            RigidBody* parts[kPartCount];
            for (int i = 0; i < kPartCount; ++i) {
                const PartSpec& s = kParts[i];
                GameObject* o = w.CreateObject(s.name, r);
                o->SetLayer(kBodyLayer[f]);
                o->transform().SetLocalPosition(s.position);
                parts[i] = o->AddComponent<RigidBody>();
                parts[i]->SetMass(s.mass);
                // Groups 1 and 2 here answer to -1 and -2 on the raw side.
                parts[i]->SetCollisionGroup(f + 1);
                if (s.circle)
                    o->AddComponent<CircleCollider>(s.size.x);
                else
                    o->AddComponent<BoxCollider>(s.size)->SetFriction(0.6f);
                if (i == kFootL || i == kFootR) o->AddComponent<FootListener>();
            }
            // A second pass, because a hinge may name any part and both ends must exist.
            for (const HingeSpec& h : kHinges) {
                GameObject* own = parts[h.own]->gameObject();
                auto* hinge = own->AddComponent<HingeJoint>();
                // The pivot is given from the root but the anchor is wanted in the owner's space.
                // The head sits at 3.15 and its pivot at 2.83, so its anchor is (0, -0.32), the
                // lower edge of the circle.
                hinge->SetAnchor(own->transform().InverseTransformPoint(r->transform().TransformPoint(h.pivot)));
                hinge->SetConnectedBody(parts[h.connected]);
                hinge->SetLimits({h.lo, h.hi});
                hinge->SetUseLimits(true);
            }
            GameObject* hand = parts[kHandR]->gameObject();
            for (int k = 0; k < kWeaponsPerFighter; ++k) {
                GameObject* weapon = w.CreateObject("weapon", hand);
                weapon->SetLayer(kWeaponLayer[f]);
                // Set in world space, since the parent is the hand and not the root.
                weapon->transform().SetPosition(r->transform().TransformPoint({0.33f, 1.0f}));
                auto* rb = weapon->AddComponent<RigidBody>();
                rb->SetMass(0.8f);
                weapon->AddComponent<BoxCollider>(Vec2{0.15f, 1.2f});
                auto* grip = weapon->AddComponent<HingeJoint>();
                // The top end of the 1.2 high weapon: 1.0 + 0.6 = 1.6, which is also the hand's
                // lower end, 1.875 - 0.275.
                grip->SetAnchor({0.0f, 0.6f});
                grip->SetConnectedBody(parts[kHandR]);
            }
            // The driver sits on the root, which has no body of its own, and pushes the two torso
            // parts through these pointers.
            auto* driver = r->AddComponent<Driver>();
            driver->body = parts[kBody];
            driver->body2 = parts[kBody2];
            driver->fighter = f;
            return r;
        });
        // Every weapon is built, then all but the chosen one (none here) put away.
        for (GameObject* part : root->children())
            for (GameObject* weapon : part->children()) weapon->SetActive(false);
    }
}

// Every repetition builds a new world, so each starts from the same standing pose, and the
// building stays outside the clock.
void BM_FightWorldLayer(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    BuildLayerWorld(world);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) world.StepFrames(1);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Keep(g_layerSeconds, seconds / static_cast<double>(state.iterations()));
    GameObject* head = world.Find("Player")->FindChild("Head");
    benchmark::DoNotOptimize(head->transform().position());
    state.counters["dynamic_bodies"] = static_cast<double>(world.FindObjectsOfType<RigidBody>(true).size());
    // The head starts at 3.15; this and the raw side's counter give a rough look at where each
    // ragdoll ended up.
    state.counters["head_y"] = head->transform().position().y;
}

// ---------------------------------------------------------------- raw Box2D

struct RawFighter {
    // The b2World owns these bodies; the pointers are good only while it lives.
    b2Body* parts[kPartCount];
};

void BuildRawWorld(b2World& world, RawFighter (&fighters)[2]) {
    auto box = [&](b2Body* body, Vec2 size, float mass, float friction, int16 group) {
        b2PolygonShape shape;
        // SetAsBox takes half extents, the tables give full sizes.
        shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
        b2FixtureDef def;
        def.shape = &shape;
        // Box2D derives mass from density times area, so dividing by the area gives the wanted
        // mass back: the Body part has 3.15 / (0.5 × 0.6) = 10.5.
        def.density = mass / (size.x * size.y);
        def.friction = friction;
        def.filter.groupIndex = group;
        body->CreateFixture(&def);
    };
    for (const BlockSpec& b : Arena()) {
        b2BodyDef def;
        def.position.Set(b.position.x, b.position.y);
        b2Body* body = world.CreateBody(&def);
        // A static body has no use for mass, so 0 will do. Group 0 leaves the blocks to the
        // default masks, which collide with everything.
        box(body, b.size, 0.0f, 0.4f, 0);
    }
    for (int f = 0; f < 2; ++f) {
        // Fixtures sharing a negative group never collide in Box2D, so a fighter's overlapping
        // parts do not push each other apart, while groups -1 and -2 still meet.
        int16 group = static_cast<int16>(-(f + 1));
        b2Vec2 root(kFighterX[f], 0.0f);
        for (int i = 0; i < kPartCount; ++i) {
            const PartSpec& s = kParts[i];
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = root + b2Vec2(s.position.x, s.position.y);
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            if (s.circle) {
                b2CircleShape shape;
                shape.m_radius = s.size.x;
                b2FixtureDef fd;
                fd.shape = &shape;
                // The same sum for a circle: 1.4 / (pi × 0.32 × 0.32) is about 4.35.
                fd.density = s.mass / (b2_pi * s.size.x * s.size.x);
                fd.friction = 0.4f;
                fd.filter.groupIndex = group;
                body->CreateFixture(&fd);
            } else {
                box(body, s.size, s.mass, 0.6f, group);
            }
            fighters[f].parts[i] = body;
        }
        for (const HingeSpec& h : kHinges) {
            b2RevoluteJointDef def;
            // Initialize takes the present angle between the bodies as zero. All parts are created
            // upright, so the limits count from the standing pose.
            def.Initialize(fighters[f].parts[h.own], fighters[f].parts[h.connected],
                           root + b2Vec2(h.pivot.x, h.pivot.y));
            def.enableLimit = true;
            // The table is in degrees and Box2D wants radians: 120 becomes about 2.09.
            def.lowerAngle = h.lo * kDeg2Rad;
            def.upperAngle = h.hi * kDeg2Rad;
            world.CreateJoint(&def);
        }
        for (int k = 0; k < kWeaponsPerFighter; ++k) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = root + b2Vec2(0.33f, 1.0f);
            def.angularDamping = 0.05f;
            // A disabled body stays in the world's body list but has no broad-phase proxies, so it
            // makes no contacts.
            def.enabled = false;
            b2Body* weapon = world.CreateBody(&def);
            box(weapon, {0.15f, 1.2f}, 0.8f, 0.4f, group);
        }
    }
}

void BM_FightWorldRawBox2d(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -20.0f));
    RawFighter fighters[2];
    BuildRawWorld(world, fighters);
    long step = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int f = 0; f < 2; ++f) {
            // Pushes go in before every Step, because Box2D clears forces and torques once a step
            // is done. The true arguments wake the body if it sleeps.
            Push p = PushAt(step, f);
            fighters[f].parts[kBody]->ApplyTorque(p.torque, true);
            fighters[f].parts[kBody]->ApplyForceToCenter(p.shove, true);
            if (p.hop.y != 0.0f) fighters[f].parts[kBody2]->ApplyLinearImpulseToCenter(p.hop, true);
        }
        world.Step(0.02f, 8, 3);
        ++step;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Keep(g_rawSeconds, seconds / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(fighters[0].parts[kHead]->GetPosition());
    // Counts disabled bodies too: (11 parts + 30 weapons) × 2 fighters = 82.
    int dynamic = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) dynamic += b->GetType() == b2_dynamicBody;
    state.counters["dynamic_bodies"] = dynamic;
    state.counters["head_y"] = fighters[0].parts[kHead]->GetPosition().y;
}

std::string RatioText() {
    // A side left out by a command line filter is still 0, so the text says so instead of dividing
    // by it. With 120 us and 100 us it begins with layer/raw = 1.200.
    if (g_rawSeconds <= 0.0 || g_layerSeconds <= 0.0) return "layer/raw = n/a (run both benchmarks)";
    char buf[128];
    std::snprintf(buf, sizeof buf, "layer/raw = %.3f (%.1f us vs %.1f us per step)", g_layerSeconds / g_rawSeconds,
                  g_layerSeconds * 1e6, g_rawSeconds * 1e6);
    return buf;
}

// Runs after the two above (same file, registered in order) and reports their ratio.
void BM_FightWorldRatio(benchmark::State& state) {
    // The loop has nothing to time; it is there because a benchmark has to run its state loop.
    for (auto _ : state) benchmark::DoNotOptimize(g_layerSeconds);
    state.SetLabel(RatioText());
    if (g_rawSeconds > 0.0) state.counters["layer_over_raw"] = g_layerSeconds / g_rawSeconds;
}

// Five repetitions give Keep five values to choose from on each side.
BENCHMARK(BM_FightWorldLayer)->Iterations(kSteps)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightWorldRawBox2d)->Iterations(kSteps)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightWorldRatio)->Iterations(1);

}  // namespace
}  // namespace ka

// Weak, so that a bench file with its own main wins; the ratio still shows as the
// label of BM_FightWorldRatio then.
__attribute__((weak)) int main(int argc, char** argv) {
    // Initialize takes the library's own flags out of argv, so whatever is left is unknown and
    // ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Reads only the two globals, so it can come after Shutdown.
    std::printf("%s\n", ka::RatioText().c_str());
    return 0;
}
