// SPDX-License-Identifier: MIT
// The whole fight scene's step (both fighters with their weapons, an arena, every
// behaviour) beside raw Box2D stepping a copy of the same bodies, joints and contact
// rules, in the same run; and the cost of a round's scene reload.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "core/game_begin.h"
#include "core/game_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "scenes/launch.h"
#include "scenes/scenes.h"

namespace ka {
namespace {

// Times one step of a complete fight, then bare Box2D stepping a duplicate of the same bodies, and
// reports the one over the other. Fight sets up a repeatable scene by way of the menu; RawCopy
// then walks that scene's Box2D world and rebuilds what it finds in a world of its own. The two
// step benchmarks leave their seconds per step in shared globals that the ratio benchmark only
// reads, so it has to be registered after them. The reload benchmark needs nothing but a Fight.
constexpr int kSceneSteps = 2000;
// Zero means the benchmark has not run. Each repetition overwrites its figure, so the ratio
// compares the last repetition of each side.
double g_sceneSeconds = 0.0, g_sceneRawSeconds = 0.0;

// A fight on a fixed arena with fixed weapons, past its start delay.
struct Fight {
    MemorySettingsStore store;
    std::unique_ptr<World> world;
    // The order matters: the store and the seed are in place before any scene is built, and the
    // old GameManager is dropped so that no choices carry over from an earlier Fight.
    Fight() {
        Log::SetEcho(false);
        SetStore(&store);
        Random::Seed(11);
        GameManager::instance.reset();
        PendingLaunch().enabled = false;
        world = std::make_unique<World>();
        RegisterScenes(*world);
        // The hub was reset above and is dereferenced below, so the menu has to be loaded and
        // stepped once before the choices can be set.
        world->LoadSceneNow("Menu1");
        world->StepFrames(1);
        GameManager* hub = GameManager::instance.get();
        hub->map = 0;
        hub->weaponB = 1;
        hub->weaponR = 14;
        hub->HealthBar = true;
        world->LoadSceneNow("GamePlay");
        // At 0.02 s a step, 80 steps are 1.6 s of play.
        world->StepFrames(80);
    }
    // The world goes first, while the store and the hub still exist for its objects; the global
    // store pointer is cleared before the store member dies.
    ~Fight() {
        world.reset();
        SetStore(nullptr);
        GameManager::instance.reset();
    }
};

// Our layer matrix and fighter groups, read from the colliders the copied fixtures point to.
class CopiedFilter : public b2ContactFilter {
public:
    explicit CopiedFilter(const PhysicsWorld& physics) : m_physics(physics) {}
    // Box2D asks this in place of its default filter, so the category, mask and group bits in the
    // fixtures' filter data decide nothing. Two colliders of group 1 never touch, whatever their
    // layers; groups 1 and 2, or two of group 0, are left to the layer matrix.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        auto* ca = reinterpret_cast<Collider*>(a->GetUserData().pointer);
        auto* cb = reinterpret_cast<Collider*>(b->GetUserData().pointer);
        if (!ca || !cb) return true;
        if (ca->filterGroup() != 0 && ca->filterGroup() == cb->filterGroup()) return false;
        return !m_physics.GetIgnoreLayerCollision(ca->filterLayer(), cb->filterLayer());
    }

private:
    // Held by reference, so the scene's physics has to outlive the filter.
    const PhysicsWorld& m_physics;
};

// A raw copy of every body, fixture and joint of the scene's Box2D world.
struct RawCopy {
    b2World world{b2Vec2(0, -20)};
    std::unique_ptr<CopiedFilter> filter;
    int bodies = 0, joints = 0;

    // Any live body leads to the scene's Box2D world. With none found the copy stays empty and
    // both counts stay 0.
    explicit RawCopy(World& scene) {
        b2World* src = nullptr;
        for (RigidBody* rb : scene.FindObjectsOfType<RigidBody>())
            if (rb->body()) {
                src = rb->body()->GetWorld();
                break;
            }
        if (!src) return;
        world.SetGravity(src->GetGravity());
        filter = std::make_unique<CopiedFilter>(scene.physics());
        world.SetContactFilter(filter.get());
        // Joints name their bodies by source pointer; this leads from each to its copy, which is
        // why all bodies are made before the first joint.
        std::unordered_map<const b2Body*, b2Body*> map;
        for (b2Body* b = src->GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.linearVelocity = b->GetLinearVelocity();
            def.angularVelocity = b->GetAngularVelocity();
            def.linearDamping = b->GetLinearDamping();
            def.angularDamping = b->GetAngularDamping();
            def.gravityScale = b->GetGravityScale();
            def.fixedRotation = b->IsFixedRotation();
            def.bullet = b->IsBullet();
            def.enabled = b->IsEnabled();
            def.awake = b->IsAwake();
            b2Body* copy = world.CreateBody(&def);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                // CreateFixture clones the shape, so the source keeps its own.
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                // The copy points at the scene's own colliders, so the scene must stay alive for
                // as long as the copy is stepped.
                fd.userData.pointer = f->GetUserData().pointer;
                copy->CreateFixture(&fd);
            }
            // CreateFixture works the mass out again from density, so the source's mass, centre
            // and inertia are written over it once the last fixture is on.
            b2MassData mass;
            b->GetMassData(&mass);
            if (def.type == b2_dynamicBody) copy->SetMassData(&mass);
            map[b] = copy;
            ++bodies;
        }
        for (b2Joint* j = src->GetJointList(); j; j = j->GetNext()) {
            b2Body* a = map[j->GetBodyA()];
            b2Body* b = map[j->GetBodyB()];
            if (j->GetType() == e_revoluteJoint) {
                auto* r = static_cast<b2RevoluteJoint*>(j);
                b2RevoluteJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                // Limits count from this angle. If a limb now bent by 30 degrees took its present
                // pose as zero, its whole range would shift by 30 degrees.
                d.referenceAngle = r->GetReferenceAngle();
                d.enableLimit = r->IsLimitEnabled();
                d.lowerAngle = r->GetLowerLimit();
                d.upperAngle = r->GetUpperLimit();
                d.enableMotor = r->IsMotorEnabled();
                d.motorSpeed = r->GetMotorSpeed();
                d.maxMotorTorque = r->GetMaxMotorTorque();
                d.collideConnected = r->GetCollideConnected();
                world.CreateJoint(&d);
                ++joints;
            } else if (j->GetType() == e_distanceJoint) {
                auto* r = static_cast<b2DistanceJoint*>(j);
                b2DistanceJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                d.length = r->GetLength();
                d.minLength = r->GetMinLength();
                d.maxLength = r->GetMaxLength();
                d.collideConnected = r->GetCollideConnected();
                world.CreateJoint(&d);
                ++joints;
            }
        }
        // The scene's fighters never rest (their behaviours move them every step), so
        // neither may the copy, or it would measure sleeping bodies.
        world.SetAllowSleeping(false);
    }
};

// The scene is built before the clock starts. The clock is read by hand because the ratio
// benchmark needs the figure later.
void BM_FightSceneStep(benchmark::State& state) {
    Fight fight;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) fight.world->StepFrames(1);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_sceneSeconds = seconds / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(fight.world->objectCount());
}

// The fight itself is not stepped here; it lives on because the copy's filter reads its colliders.
// No behaviour runs, so only gravity, joints and contacts move the copy.
void BM_FightSceneRawBox2d(benchmark::State& state) {
    Fight fight;
    RawCopy raw(*fight.world);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) raw.world.Step(0.02f, 8, 3);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_sceneRawSeconds = seconds / static_cast<double>(state.iterations());
    state.counters["bodies"] = raw.bodies;
    state.counters["joints"] = raw.joints;
}

void BM_FightSceneRatio(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(g_sceneSeconds);
    // Either side may have been filtered out on the command line; then no label is set. With 300
    // us and 200 us the label starts with scene/raw = 1.50.
    if (g_sceneRawSeconds > 0.0 && g_sceneSeconds > 0.0) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "scene/raw = %.2f (%.1f us vs %.1f us per step)",
                      g_sceneSeconds / g_sceneRawSeconds, g_sceneSeconds * 1e6, g_sceneRawSeconds * 1e6);
        state.SetLabel(buf);
        state.counters["scene_over_raw"] = g_sceneSeconds / g_sceneRawSeconds;
    }
}

// A round's reload: the old fight scene torn down and a fresh one built and started.
void BM_RoundReload(benchmark::State& state) {
    Fight fight;
    for (auto _ : state) {
        fight.world->LoadSceneNow("GamePlay");
        // The step puts the new scene's first frame inside the measured time.
        fight.world->StepFrames(1);
    }
}

// Each repetition builds a new Fight and plays 2000 steps, 40 s of play.
BENCHMARK(BM_FightSceneStep)->Iterations(kSceneSteps)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightSceneRawBox2d)->Iterations(kSceneSteps)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightSceneRatio)->Iterations(1);
BENCHMARK(BM_RoundReload)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ka
