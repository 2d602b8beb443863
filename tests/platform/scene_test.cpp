// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// The hook log is shared by the behaviours of whichever World they live in. It outlives each
// fixture, so SetUp empties it, and tests clear it again just before the stretch they compare.
std::vector<std::string> g_calls;

// Records every hook it receives, prefixed with its label.
class Probe : public Behaviour {
public:
    explicit Probe(std::string label) : m_label(std::move(label)) {}
    void Awake() override { g_calls.push_back(m_label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(m_label + ".OnEnable"); }
    void Start() override { g_calls.push_back(m_label + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(m_label + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(m_label + ".Update"); }
    void LateUpdate() override { g_calls.push_back(m_label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(m_label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(m_label + ".OnDestroy"); }

private:
    std::string m_label;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        // Tests provoke log lines deliberately; without echo they stay captured but do not clutter
        // the output.
        Log::SetEcho(false);
    }
    World world;
};

TEST_F(SceneTest, HookOrderOnCreationActivationAndDestroy) {
    GameObject* o = world.CreateObject("o");
    o->AddComponent<Probe>("a");
    // On an active object both hooks run inside AddComponent, before it returns. Start is held
    // back until the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();

    world.StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    g_calls.clear();

    // A frame passes while the object is off, and it must add nothing to the log. Switching back
    // on calls OnEnable at once, without a second Awake.
    o->SetActive(false);
    world.StepFrames(1);
    o->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    g_calls.clear();

    world.Destroy(o);
    EXPECT_TRUE(g_calls.empty()) << "destroy is deferred to the end of the frame";
    world.StepFrames(1);
    // The object still gets its ordinary hooks in its last frame, so only the final two entries
    // are compared.
    ASSERT_GE(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[g_calls.size() - 2], "a.OnDisable");
    EXPECT_EQ(g_calls.back(), "a.OnDestroy");
    EXPECT_EQ(world.Find("o"), nullptr);
}

TEST_F(SceneTest, TemplateWakesWholeTreeAfterWiringInCreationOrder) {
    int seenValue = -1;
    // Publishes its field at the moment Awake runs. The result tells the cases apart: -1 means
    // Awake never ran, 0 that it ran before the wiring, and 7 that it ran afterwards.
    struct Reader : Behaviour {
        int* out;
        int value = 0;
        explicit Reader(int* o) : out(o) {}
        void Awake() override { *out = value; }
    };
    // Hooks are held back while the builder runs and fire once it has returned, which is why the
    // log is still empty inside it.
    GameObject* root = world.Instantiate([&](World& w) {
        GameObject* r = w.CreateObject("root");
        r->AddComponent<Probe>("root");
        GameObject* c = w.CreateObject("child", r);
        c->AddComponent<Probe>("child");
        auto* reader = c->AddComponent<Reader>(&seenValue);
        reader->value = 7;  // wiring done after AddComponent is visible in Awake
        EXPECT_TRUE(g_calls.empty());
        return r;
    });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(seenValue, 7);
    // An object completes both Awake and OnEnable before the next one wakes, with the parent
    // first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(SceneTest, InactiveParentHidesChildrenWithoutChangingTheirFlags) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", parent);
    child->AddComponent<Probe>("c");
    g_calls.clear();
    // The switch reaches the child's hooks immediately, without a frame in between. The child's
    // own flag is untouched; its effective state also depends on its parents.
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(SceneTest, ObjectBuiltInactiveWakesOnFirstActivation) {
    GameObject* o = world.Instantiate([](World& w) {
        GameObject* r = w.CreateObject("pooled");
        r->AddComponent<Probe>("p");
        // Switched off before the builder returns, so the object was never awake: neither Awake
        // nor a matching OnDisable may be recorded.
        r->SetActive(false);
        return r;
    });
    world.StepFrames(3);
    EXPECT_TRUE(g_calls.empty());
    // The first activation makes up for the postponed Awake. From there the object goes through
    // the same sequence as a freshly created one.
    o->SetActive(true);
    world.StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update",
                                                 "p.LateUpdate"}));
}

TEST_F(SceneTest, StartRunsBeforeFirstStepEvenForObjectsMadeDuringAStep) {
    // Creates its object in the middle of a step pass, the moment when a new behaviour could most
    // easily be stepped before its Start.
    struct Spawner : Behaviour {
        bool done = false;
        void FixedUpdate() override {
            if (done) return;
            // Limits the spawning to one object, so the log holds a single first occurrence of
            // each hook.
            done = true;
            world().CreateObject("spawned")->AddComponent<Probe>("s");
        }
    };
    world.CreateObject("spawner")->AddComponent<Spawner>();
    world.StepFrames(2);
    // Gives the index of the first matching entry, or the size of the log when there is none.
    auto first = [&](const std::string& s) { return std::find(g_calls.begin(), g_calls.end(), s) - g_calls.begin(); };
    // Establishes that Start ran at all before its position is compared with the others.
    ASSERT_NE(first("s.Start"), static_cast<long>(g_calls.size()));
    EXPECT_LT(first("s.Start"), first("s.FixedUpdate"));
    EXPECT_LT(first("s.Start"), first("s.Update"));
}

TEST_F(SceneTest, DisabledBehaviourGetsNoHooks) {
    auto* p = world.CreateObject("o")->AddComponent<Probe>("a");
    world.StepFrames(1);
    g_calls.clear();
    p->SetEnabled(false);
    world.StepFrames(2);
    // Two frames after disabling, the log still holds nothing but the OnDisable call itself.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable"}));
}

// Shows how far its routine got: 0 not started, 1 waiting, 2 resumed. The frame number is stored
// on resuming.
struct Waiter : Behaviour {
    int stage = 0;
    long long resumedFrame = -1;
    // The coroutine keeps its own copy of `seconds`, but reaches the fields through `this`, so it
    // must not resume after the component is gone.
    Routine Run(float seconds) {
        stage = 1;
        co_await WaitSeconds{seconds};
        stage = 2;
        resumedFrame = Time::frameCount();
    }
};

TEST_F(SceneTest, RoutineWaitsScaledGameTimeAndStopsOnDeactivation) {
    GameObject* o = world.CreateObject("o");
    auto* w = o->AddComponent<Waiter>();
    w->StartRoutine(w->Run(0.1f));
    EXPECT_EQ(w->stage, 1) << "a routine runs at once up to its first wait";
    // At 0.02 s a frame, four frames are 0.08 s, short of 0.1 s. The fifth completes the wait.
    world.StepFrames(4);
    EXPECT_EQ(w->stage, 1);
    world.StepFrames(1);
    EXPECT_EQ(w->stage, 2);
    EXPECT_EQ(w->resumedFrame, 5);

    auto* w2 = o->AddComponent<Waiter>();
    w2->StartRoutine(w2->Run(0.04f));
    // Off and on again with no frame between: the routine has to end at the moment of
    // deactivation, not when a later frame notices it.
    o->SetActive(false);
    o->SetActive(true);
    // Ten frames are 0.2 s, far beyond the 0.04 s wait, so a surviving routine would have reached
    // stage 2.
    world.StepFrames(10);
    EXPECT_EQ(w2->stage, 1) << "deactivation stops routines for good";
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(SceneTest, DisabledBehaviourKeepsItsRoutines) {
    auto* w = world.CreateObject("o")->AddComponent<Waiter>();
    w->StartRoutine(w->Run(0.04f));
    // Disabling the component stops its hooks only. Its routine needs 0.04 s, two frames, and
    // completes within the three that follow.
    w->SetEnabled(false);
    world.StepFrames(3);
    EXPECT_EQ(w->stage, 2);
}

TEST_F(SceneTest, TimeScaleZeroFreezesStepsTimersAndRoutines) {
    // Steps and ticks follow scaled time, frames do not; separate counters show which of them
    // stand still at scale zero.
    struct Counter : Behaviour {
        int steps = 0, frames = 0, ticks = 0;
        void FixedUpdate() override { ++steps; }
        void Update() override { ++frames; }
    };
    auto* c = world.CreateObject("o")->AddComponent<Counter>();
    auto* w = c->gameObject()->AddComponent<Waiter>();
    c->InvokeRepeating([c] { ++c->ticks; }, 0.04f, 0.04f);
    w->StartRoutine(w->Run(0.06f));
    // The time scale is set through a static call rather than on this World, so it has to return
    // to 1 before the later checks.
    Time::SetTimeScale(0.0f);
    world.StepFrames(50);
    EXPECT_EQ(c->steps, 0);
    EXPECT_EQ(c->ticks, 0);
    EXPECT_EQ(w->stage, 1);
    EXPECT_EQ(c->frames, 50) << "frame hooks still run";
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    Time::SetTimeScale(1.0f);
    // Four frames are 0.08 s of game time. The timer fires at 0.04 and 0.08, and the 0.06 s wait
    // ends in the third frame. Nothing is owed from the 50 frozen frames.
    world.StepFrames(4);
    EXPECT_EQ(c->steps, 4);
    EXPECT_EQ(c->ticks, 2);
    EXPECT_EQ(w->stage, 2);
}

TEST_F(SceneTest, FrameClampAndAccumulator) {
    struct Counter : Behaviour {
        int steps = 0;
        void FixedUpdate() override {
            ++steps;
            // Inside a step the delta is the fixed step length, even when the surrounding frame
            // was five seconds long.
            EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        }
    };
    auto* c = world.CreateObject("o")->AddComponent<Counter>();
    world.Frame(5.0f);  // a stall is clamped to a third of a second
    // A third of a second holds 16 whole steps of 0.02 s. The remaining 0.0133 s stays in the
    // accumulator and is not lost.
    EXPECT_EQ(c->steps, 16);
    world.Frame(0.01f);
    world.Frame(0.01f);
    // The first short frame raises the remainder to 0.0233 s, enough for one step, and leaves
    // 0.0033 s. The second brings it to 0.0133 s, which is too little.
    EXPECT_EQ(c->steps, 17);
}

TEST_F(SceneTest, RepeatingTimerFirstDelayPeriodAndCancel) {
    struct T : Behaviour {};
    auto* b = world.CreateObject("o")->AddComponent<T>();
    // Both callbacks hold a reference to this local, while the World outlives the test body. So
    // the first timer is cancelled and the second ends with its object before the test returns.
    std::vector<long long> frames;
    TimerId id = b->InvokeRepeating([&] { frames.push_back(Time::frameCount()); }, 0.1f, 0.5f);
    world.StepFrames(60);
    // The first delay of 0.1 s is five frames and the period of 0.5 s is 25 frames: 5, 30, 55. The
    // next call is due in frame 80.
    EXPECT_EQ(frames, (std::vector<long long>{5, 30, 55}));
    b->gameObject()->SetActive(false);
    // Runs up to frame 85, past the call due in frame 80, although the object is inactive.
    world.StepFrames(25);
    EXPECT_EQ(frames.size(), 4u) << "timers keep running while their object is inactive";
    b->CancelInvoke(id);
    // Frames 86 to 135 would have held the calls due at 105 and 130.
    world.StepFrames(50);
    EXPECT_EQ(frames.size(), 4u);
    b->InvokeRepeating([&] { frames.push_back(0); }, 0.1f, 0.02f);
    // The object goes at the end of the next frame, before the new timer's first delay of five
    // frames is over.
    world.Destroy(b->gameObject());
    world.StepFrames(5);
    EXPECT_EQ(frames.size(), 4u) << "timers end with their behaviour";
    EXPECT_EQ(world.timerCount(), 0u);
}

TEST_F(SceneTest, SceneLoadKeepsExactlyTheKeptObjects) {
    world.RegisterScene("A", 0, [](World& w) {
        GameObject* hub = w.CreateObject("Hub");
        hub->AddComponent<Probe>("hub");
        // Marking the hub also keeps its child, which is not marked itself.
        w.DontDestroyOnLoad(hub);
        w.CreateObject("HubChild", hub);
        w.CreateObject("SceneA")->AddComponent<Probe>("a");
    });
    world.RegisterScene("B", 1, [](World& w) { w.CreateObject("SceneB")->AddComponent<Probe>("b"); });
    world.LoadSceneNow("A");
    world.StepFrames(1);
    // A handle rather than a raw pointer, because it is read again after the object has been
    // destroyed.
    Ref<GameObject> sceneA = world.Find("SceneA");
    ASSERT_TRUE(sceneA);
    g_calls.clear();

    world.LoadScene(1);
    EXPECT_TRUE(sceneA) << "a load waits for the end of the frame";
    world.StepFrames(1);
    EXPECT_FALSE(sceneA);
    EXPECT_EQ(world.activeSceneName(), "B");
    EXPECT_NE(world.Find("Hub"), nullptr);
    EXPECT_NE(world.Find("HubChild"), nullptr);
    EXPECT_NE(world.Find("SceneB"), nullptr);
    // Hub, its child and the new scene's object; anything more would be left over from scene A.
    EXPECT_EQ(world.objectCount(), 3u);
    // The old scene finished its frame before going; the new one starts next frame.
    auto pos = [&](const std::string& s) { return std::find(g_calls.begin(), g_calls.end(), s) - g_calls.begin(); };
    EXPECT_LT(pos("a.LateUpdate"), pos("a.OnDestroy"));
    EXPECT_LT(pos("a.OnDestroy"), pos("b.Awake"));
    // The position equals the size of the log when the entry is missing: scene B is awake but has
    // not started yet.
    EXPECT_EQ(pos("b.Start"), static_cast<long>(g_calls.size()));
    world.StepFrames(1);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "b.Start"), g_calls.end());

    // An unknown name is reported in the log.
    world.LoadScene("Nowhere");
    EXPECT_TRUE(Log::Contains("scene not found: Nowhere"));
}

TEST_F(SceneTest, FindByNameSkipsInactiveFindByTypeCanIncludeThem) {
    struct Marker : Behaviour {};
    GameObject* a = world.CreateObject("thing");
    a->AddComponent<Marker>();
    a->SetActive(false);
    EXPECT_EQ(world.Find("thing"), nullptr);
    EXPECT_EQ(world.FindIncludingInactive("thing"), a);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Marker>(true), nullptr);
    GameObject* b = world.CreateObject("thing");
    b->AddComponent<Marker>();
    // Two objects may share a name. The plain search passes over the inactive one, though it was
    // created first.
    EXPECT_EQ(world.Find("thing"), b);
    EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
}

TEST_F(SceneTest, HandlesReadEmptyOnceTargetIsGone) {
    GameObject* o = world.CreateObject("o");
    auto* p = o->AddComponent<Probe>("p");
    Ref<GameObject> ro = o;
    Ref<Probe> rp = p;
    world.Destroy(o);
    EXPECT_TRUE(ro);
    world.StepFrames(1);
    EXPECT_FALSE(ro);
    // Destroying an object also empties handles to its components.
    EXPECT_FALSE(rp);
    // A new object may reuse the memory slot; the old handle must still read empty.
    GameObject* fresh = world.CreateObject("fresh");
    EXPECT_FALSE(ro);
    EXPECT_NE(ro.get(), fresh);
}

TEST_F(SceneTest, TransformParentingAndOwnFrameMoves) {
    GameObject* parent = world.CreateObject("p");
    parent->transform().SetPosition({10, 0});
    parent->transform().SetRotation(90);
    parent->transform().SetLocalScale({2, 2});
    GameObject* child = world.CreateObject("c", parent);
    child->transform().SetLocalPosition({1, 0});
    // The local offset (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and added
    // to the parent's position, which gives (10, 2).
    EXPECT_NEAR(child->transform().position().x, 10.0f, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 2.0f, 1e-5);
    EXPECT_NEAR(child->transform().lossyScale().x, 2.0f, 1e-6);
    child->transform().Translate({1, 0}, Space::Self);  // along the child's own x, which points up
    // The move is one world unit along the turned axis: the parent's scale of 2 does not stretch
    // it, so y goes from 2 to 3 and not to 4.
    EXPECT_NEAR(child->transform().position().y, 3.0f, 1e-5);
    // Detaching keeps the world position and rotation, so the local values have to be recomputed.
    child->SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().y, 3.0f, 1e-5);
    EXPECT_NEAR(child->transform().rotation(), 90.0f, 1e-5);
    EXPECT_EQ(parent->FindChild("c"), nullptr);
}

TEST_F(SceneTest, ComponentDestroyIsDeferredAndCallsHooks) {
    GameObject* o = world.CreateObject("o");
    auto* p = o->AddComponent<Probe>("p");
    g_calls.clear();
    world.Destroy(p);
    // The component can still be looked up until the end of the frame, so code running later in
    // that frame does not lose it halfway.
    EXPECT_NE(o->GetComponent<Probe>(), nullptr);
    world.StepFrames(1);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "p.OnDestroy"), g_calls.end());
}

}  // namespace
}  // namespace ka

namespace ka {
namespace {

// A behaviour with a step hook that records itself and may switch others on or off.
struct Switcher : Behaviour {
    std::string label;
    // Raw pointers, so the targets must still be alive when the step runs.
    std::vector<std::pair<Behaviour*, bool>> onStep;  // behaviour, enabled after this step
    explicit Switcher(std::string l) : label(std::move(l)) {}
    void FixedUpdate() override {
        g_calls.push_back(label);
        for (auto& [b, on] : onStep) b->SetEnabled(on);
        // Emptying the list makes a switch happen once. The pass after it then shows the lasting
        // effect.
        onStep.clear();
    }
};
// Only a frame hook: the step pass has nothing to call on it.
struct FrameOnly : Behaviour {
    // Adds a fixed word, which the test below filters out of the step order and counts separately.
    void Update() override { g_calls.push_back("frame"); }
};

// The step pass runs in creation order whatever order behaviours were switched in, and
// a switch made during the pass counts for behaviours after the caller only.
TEST_F(SceneTest, StepPassKeepsCreationOrderThroughSwitches) {
    struct Case {
        const char* what;
        // Before the first checked step: the index of each behaviour disabled then
        // re-enabled in this order (so it re-enters after the others).
        std::vector<int> reenable;
        int caller;            // -1: nobody switches during the pass
        int target;            // switched by `caller` during its step
        bool targetStartsOff;  // target disabled before the pass, enabled by caller
        // The expected step calls of the pass in which the switch happens, and of the pass right
        // after it.
        std::vector<std::string> first, second;
    };
    // Caller 1 with target 3 switches a behaviour the pass has yet to reach; caller 3 with target
    // 1 switches one it has already passed. So s3 disabled by s1 is missing from both passes,
    // while s1 disabled by s3 still runs in the first and drops out of the second.
    const std::vector<Case> cases = {
        {"re-enabled behaviours go back to their creation place",
         {3, 0, 2},
         -1,
         0,
         false,
         {"s0", "s1", "s2", "s3", "s4"},
         {"s0", "s1", "s2", "s3", "s4"}},
        {"disabled by an earlier one: skipped at once",
         {},
         1,
         3,
         false,
         {"s0", "s1", "s2", "s4"},
         {"s0", "s1", "s2", "s4"}},
        {"disabled by a later one: already ran",
         {},
         3,
         1,
         false,
         {"s0", "s1", "s2", "s3", "s4"},
         {"s0", "s2", "s3", "s4"}},
        {"enabled by an earlier one: runs in this pass",
         {},
         1,
         3,
         true,
         {"s0", "s1", "s2", "s3", "s4"},
         {"s0", "s1", "s2", "s3", "s4"}},
        {"enabled by a later one: from the next pass",
         {},
         3,
         1,
         true,
         {"s0", "s2", "s3", "s4"},
         {"s0", "s1", "s2", "s3", "s4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A World of its own for each case, so behaviours from earlier cases cannot add to the
        // log.
        World w;
        std::vector<Switcher*> s;
        for (int i = 0; i < 5; ++i) {
            GameObject* o = w.CreateObject("o" + std::to_string(i));
            // Comes just before s2 in creation order, so the step pass has a behaviour without a
            // step hook in its middle.
            if (i == 2) o->AddComponent<FrameOnly>();
            s.push_back(o->AddComponent<Switcher>("s" + std::to_string(i)));
        }
        w.StepFrames(1);  // everyone started
        for (int i : c.reenable) {
            s[i]->SetEnabled(false);
            // A frame after each disabling lets a pass run without the behaviour, so enabling it
            // later is a real re-entry.
            w.StepFrames(1);
        }
        for (int i : c.reenable) s[i]->SetEnabled(true);
        if (c.caller >= 0) {
            if (c.targetStartsOff) {
                s[c.target]->SetEnabled(false);
                w.StepFrames(1);
            }
            // The wanted state is the opposite of the starting one: a target that starts off is
            // enabled, one that starts on is disabled.
            s[c.caller]->onStep.push_back({s[c.target], c.targetStartsOff});
        }
        g_calls.clear();
        w.StepFrames(1);
        std::vector<std::string> steps;
        for (auto& call : g_calls)
            if (call != "frame") steps.push_back(call);
        EXPECT_EQ(steps, c.first);
        g_calls.clear();
        w.StepFrames(1);
        steps.clear();
        for (auto& call : g_calls)
            if (call != "frame") steps.push_back(call);
        EXPECT_EQ(steps, c.second);
        // The log was cleared before the second pass, so one frame must have left exactly one
        // entry.
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "frame"), 1) << "the frame hook still runs once a frame";
    }
}

// Behaviours destroyed and made again many times leave no trace in the passes.
TEST_F(SceneTest, HookPassesSurviveChurn) {
    GameObject* keep = world.CreateObject("keep");
    keep->AddComponent<Switcher>("keep");
    for (int round = 0; round < 200; ++round) {
        GameObject* o = world.CreateObject("temp");
        o->AddComponent<Switcher>("temp");
        // In rounds 0, 3, 6 and so on the object is switched off before its first frame, and is
        // later destroyed while inactive. The other rounds destroy a running one.
        if (round % 3 == 0) o->SetActive(false);
        world.StepFrames(1);
        world.Destroy(o);
        world.StepFrames(1);
    }
    g_calls.clear();
    world.StepFrames(1);
    // Anything left behind by the 200 destroyed behaviours would add an entry here.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"keep"}));
}

}  // namespace
}  // namespace ka
