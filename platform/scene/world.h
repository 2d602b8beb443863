// SPDX-License-Identifier: MIT
#pragma once
// The World owns every loaded scene object and runs the frame loop:
//
//   1. Start for behaviours enabled since the last frame.
//   2. Physics loop, 0..N times per frame: every FixedUpdate in creation order, one
//      physics step of 0.02 s, queued trigger callbacks, then queued contact callbacks,
//      body poses written back to transforms.
//   3. UI pointer events, then every Update.
//   4. Routines whose wait has passed, due repeating timers, tweens and animations.
//   5. Every LateUpdate, deferred destroys, a pending scene load. Rendering follows.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_state.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/time/time_state.h"

namespace ka {

class PhysicsWorld;

class RenderSystem;
class AudioSystem;
class TweenSystem;

/// Builds an object tree (a template) and returns its root.
using Template = std::function<GameObject*(World&)>;
/// Builds a scene's objects.
using SceneBuilder = std::function<void(World&)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the running game or test (the most recently constructed live one).
    static World* current();

    // ---- objects ----
    /// Creates an active object (under `parent` when given). Hooks of components added
    /// later run as they are added, or when the enclosing template build ends.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// Builds a template; Awake and OnEnable of the whole tree run when it is complete.
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, Vec2 position, float rotation = 0.0f, GameObject* parent = nullptr);
    /// Destroys at the end of the frame: OnDisable, then OnDestroy; children go too.
    void Destroy(GameObject* object);
    /// Destroys one component at the end of the frame.
    void Destroy(Component* component);
    /// Keeps a root object (and its children) across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    /// First active object with this name, kept objects included; null if none.
    GameObject* Find(std::string_view name) const;
    /// First object with this name, inactive ones included.
    GameObject* FindIncludingInactive(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : m_objects) {
            if (!o || o->m_destroying || (!includeInactive && !o->m_activeInHierarchy)) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : m_objects) {
            if (!o || o->m_destroying || (!includeInactive && !o->m_activeInHierarchy)) continue;
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    /// Every live object in creation order.
    std::vector<GameObject*> objects() const;
    std::size_t objectCount() const { return m_objects.size() - m_objectHoles; }

    /// While a scope lives, hooks of new objects wait until it ends (used by templates
    /// and scene builders so that wiring is complete before Awake).
    class BuildScope {
    public:
        explicit BuildScope(World& w);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& m_world;
    };
    bool building() const { return m_buildDepth > 0; }

    // ---- scenes ----
    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    /// Loads at the end of the current frame; unknown names are a log line.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    /// Loads now (outside the frame loop: start-up and tests).
    void LoadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return m_activeScene; }
    int activeSceneIndex() const;
    bool hasScene(std::string_view name) const;
    /// Registered scene names, comma-separated in registration order (for messages).
    std::string sceneList() const;
    /// Scene loads performed so far; changes when a load has replaced the objects.
    std::uint64_t sceneLoadCount() const { return m_sceneLoads; }

    // ---- loop ----
    /// One whole frame (everything but rendering) for `realDeltaSeconds` of real time.
    void Frame(float realDeltaSeconds);
    /// Runs frames of exactly one physics step each (tests and the simulator).
    void StepFrames(int frames);
    TimeState& time() { return m_time; }
    const TimeState& time() const { return m_time; }

    PhysicsWorld& physics() { return *m_physics; }
    InputState& input() { return *m_input; }
    RenderSystem& render() { return *m_render; }
    AudioSystem& audio() { return *m_audio; }
    TweenSystem& tweens() { return *m_tweens; }

    // ---- engine internals used by behaviours and components ----
    RoutineId StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(Behaviour* owner, RoutineId id);
    void StopAllRoutines(Behaviour* owner);
    TimerId AddTimer(Behaviour* owner, std::function<void()> fn, float firstDelay, float period);
    void CancelTimer(Behaviour* owner, TimerId id);
    void CancelTimers(Behaviour* owner);
    std::size_t routineCount() const { return m_routines.size(); }
    std::size_t timerCount() const { return m_timers.size(); }

    void AttachComponent(GameObject* o, Component* c);
    void ComponentEnabledChanged(Component* c);
    void UpdateActive(GameObject* o);
    void RemoveBehaviour(Behaviour* b);

private:
    struct RoutineEntry;
    struct TimerEntry;
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };

    void SetTreeActive(GameObject* o, bool parentActive);
    void ActivateComponents(GameObject* o);
    void DeactivateComponents(GameObject* o);
    void NotifyComponent(Component* c);
    void RunPendingStarts();
    void FixedStep();
    void ResumeRoutines();
    void ArmWait(RoutineEntry* e);
    void FireTimers();
    void ProcessDestroys();
    void DestroyNow(GameObject* o);
    void PerformSceneLoad(const SceneEntry& scene);
    const SceneEntry* FindScene(std::string_view name) const;
    // One pass per loop hook. Each list holds, in creation order, the behaviours that
    // may need that hook: started, enabled, not destroyed, and not known to lack it. A
    // fight holds hundreds of behaviours of which a few dozen are live, so the passes
    // walk these lists rather than every behaviour. Entries that stop qualifying stay
    // until the pass ends (they are skipped) and are dropped by Compact.
    enum HookKind : std::uint8_t { kHookFixed = 0, kHookUpdate = 1, kHookLate = 2, kHookCount = 3 };
    struct HookEntry {
        std::uint64_t sequence;
        Behaviour* behaviour;  // null once destroyed
    };
    struct HookList {
        std::vector<HookEntry> entries;
        std::size_t cursor = 0;  // index being called while the pass runs
        bool walking = false;
        bool dirty = false;
    };
    static bool Live(const Behaviour* b) { return b->m_started && b->m_enabledCalled && !b->m_destroyCalled; }
    /// Lists a behaviour that has become live in the hook passes it may need.
    void ListBehaviour(Behaviour* b);
    /// Marks the passes of a behaviour that stopped being live for compaction.
    void UnlistBehaviour(Behaviour* b);
    void CompactHookList(HookList& list, HookKind kind);
    template <class Fn>
    void RunHookPass(HookKind kind, Fn&& fn);

    // Creation order. A destroyed object leaves an empty slot (found through its
    // m_slot, so a scene load with hundreds of roots never rescans the list); the
    // slots close once the destroy queue is empty.
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::size_t m_objectHoles = 0;
    void CloseObjectHoles();
    HookList m_hookLists[kHookCount];
    std::uint64_t m_nextSequence = 1;
    std::vector<Ref<Behaviour>> m_pendingStart;
    std::vector<GameObject*> m_pendingAwake;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::vector<std::unique_ptr<RoutineEntry>> m_routines;
    std::vector<std::unique_ptr<TimerEntry>> m_timers;
    std::uint64_t m_nextRoutineId = 1;
    std::uint64_t m_nextTimerId = 1;
    int m_buildDepth = 0;
    int m_walkDepth = 0;  // >0 while a hook pass walks the behaviour list

    std::vector<SceneEntry> m_scenes;
    std::string m_activeScene;
    const SceneEntry* m_pendingScene = nullptr;
    std::uint64_t m_sceneLoads = 0;

    TimeState m_time;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<InputState> m_input;
    std::unique_ptr<RenderSystem> m_render;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<TweenSystem> m_tweens;
    World* m_previous = nullptr;
};

}  // namespace ka
