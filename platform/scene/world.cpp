// SPDX-License-Identifier: MIT
#include "platform/scene/world.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/input/input_state.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/tween/tween_system.h"
#include "platform/util/log.h"

namespace ka {

namespace {
// Owns the scene objects and drives them frame by frame: it builds objects, turns activation
// changes into behaviour hooks, runs routines and timers, and loads scenes. Frame is the main
// path: input, physics steps, pointer events, Update, routines, timers, tweens, LateUpdate, then
// queued destruction and a pending scene load. Destroy and LoadScene only queue their work, so
// objects do not vanish under a hook pass. The hook lists stay sorted by creation sequence and are
// compacted only between walks. Queues that hooks may invalidate hold generation-checked Refs.
World* g_current = nullptr;
// Slack in seconds when a clock is compared with a due time: a timer due at 0.3 still fires when
// the summed frame times reach only 0.2999999.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// One started coroutine. While its code is on the stack `running` is set, and stopping it then
// only sets `dead`; the code that resumed it destroys the coroutine frame afterwards. Dead entries
// stay listed until the end of ResumeRoutines, so its loop can go by index.
struct World::RoutineEntry {
    RoutineId id = 0;
    Ref<Behaviour> owner;
    // Only compared, never dereferenced, so it can match an owner whatever the Ref says.
    Behaviour* ownerRaw = nullptr;
    Routine::Handle handle;
    WaitKind kind = WaitKind::None;
    double resumeTime = 0.0;
    long long resumeFrame = 0;
    std::function<bool()> until;
    bool running = false;
    bool dead = false;
};

struct World::TimerEntry {
    TimerId id = 0;
    Ref<Behaviour> owner;
    Behaviour* ownerRaw = nullptr;
    std::function<void()> fn;
    // Absolute game time of the next call. FireTimers advances it by `period` rather than from the
    // current time, so late frames cause no drift.
    double next = 0.0;
    float period = -1.0f;  // < 0: fires once
    long long addedFrame = 0;
    bool dead = false;
};

World::World()
    : m_physics(std::make_unique<PhysicsWorld>(*this)),
      m_input(std::make_unique<InputState>(*this)),
      m_render(std::make_unique<RenderSystem>(*this)),
      m_audio(std::make_unique<AudioSystem>(*this)),
      m_tweens(std::make_unique<TweenSystem>(*this)) {
    // Worlds stack: the newest is current, and its destructor hands the place back to the one
    // before.
    m_previous = g_current;
    g_current = this;
}

// Only roots that are not yet marked get queued, because DestroyNow takes the whole tree below
// each; marked objects are in the queue already.
World::~World() {
    // Objects go first: their components still talk to the systems below.
    for (auto& o : m_objects)
        if (o && !o->m_parent && !o->m_destroying) Destroy(o.get());
    ProcessDestroys();
    m_objects.clear();
    for (auto& r : m_routines)
        if (r->handle) r->handle.destroy();
    m_routines.clear();
    m_timers.clear();
    if (g_current == this) g_current = m_previous;
}

World* World::current() { return g_current; }

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* o = owned.get();
    // DestroyNow uses the slot to find the owning pointer without a search. It counts null holes
    // too, so it is right even for an object created by a hook during destruction.
    o->m_slot = m_objects.size();
    m_objects.push_back(std::move(owned));
    if (parent) {
        o->m_parent = parent;
        parent->m_children.push_back(o);
    }
    o->m_activeInHierarchy = parent ? parent->m_activeInHierarchy : true;
    // During a build the object is only noted; its hooks wait until the outermost BuildScope ends,
    // when parent, pose and components are in place. Outside a build, components are notified as
    // they are attached.
    if (building()) {
        o->m_pendingAwake = true;
        m_pendingAwake.push_back(o);
    } else if (o->m_activeInHierarchy) {
        o->m_everActive = true;
    }
    return o;
}

GameObject* World::Instantiate(const Template& t, GameObject* parent) {
    GameObject* root;
    {
        // The inner block closes the scope before the return, so the caller gets a root whose
        // Awake and OnEnable have run, unless an outer build is still open or the root is
        // inactive.
        BuildScope scope(*this);
        root = t(*this);
        if (root && parent) root->SetParent(parent, false);
    }
    return root;
}

GameObject* World::Instantiate(const Template& t, Vec2 position, float rotation, GameObject* parent) {
    GameObject* root;
    {
        BuildScope scope(*this);
        root = t(*this);
        if (root) {
            if (parent) root->SetParent(parent, false);
            // The world pose is set after parenting, because SetPosition converts through the
            // parent. It also happens inside the scope, so Awake already sees the final pose.
            root->transform().SetPosition(position);
            root->transform().SetRotation(rotation);
        }
    }
    return root;
}

World::BuildScope::BuildScope(World& w) : m_world(w) { ++m_world.m_buildDepth; }

World::BuildScope::~BuildScope() {
    // A template that instantiates another takes the depth from 1 to 2 and back to 1, which wakes
    // nothing; only the return to 0 does.
    if (--m_world.m_buildDepth > 0) return;
    // Wake what was built, in creation order; hooks may build more.
    while (!m_world.m_pendingAwake.empty()) {
        std::vector<GameObject*> pending;
        pending.swap(m_world.m_pendingAwake);
        // Refs, because a hook may cause objects later in the batch to be deleted before their
        // turn.
        std::vector<Ref<GameObject>> refs(pending.begin(), pending.end());
        for (auto& ref : refs) {
            GameObject* o = ref.get();
            if (!o) continue;
            // Cleared one object at a time: those later in the batch still count as pending, so
            // activation changes made by these hooks update their flags without notifying their
            // components early.
            o->m_pendingAwake = false;
            if (o->m_activeInHierarchy && !o->m_destroying) m_world.ActivateComponents(o);
        }
    }
}

void World::Destroy(GameObject* object) {
    if (!object || object->m_destroying) return;
    // The flag keeps an object from being queued twice. Until ProcessDestroys runs, it stays in
    // the list and in its parent, though the name and tag searches already skip it.
    object->m_destroying = true;
    m_destroyQueue.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component) return;
    // There is no flag for components: one queued twice is deleted on the first Ref, and the
    // second then reads null.
    m_componentDestroyQueue.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->m_parent) {
        Log::Warning("kept object must be a root: keeping the root of '" + object->name + "'");
        // A scene load looks only at the flag of roots, so a flag on a child would not keep it.
        object = object->root();
    }
    object->m_dontDestroy = true;
}

GameObject* World::Find(std::string_view name) const {
    for (auto& o : m_objects)
        if (o && o->m_activeInHierarchy && !o->m_destroying && o->name == name) return o.get();
    return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view name) const {
    for (auto& o : m_objects)
        if (o && !o->m_destroying && o->name == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : m_objects)
        if (o && o->m_activeInHierarchy && !o->m_destroying && o->tag == tag) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> out;
    out.reserve(m_objects.size());
    for (auto& o : m_objects)
        if (o) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- activation

void World::AttachComponent(GameObject* o, Component* c) {
    // Numbered even when no hook is due yet, so the order of the loop hooks follows attachment and
    // not the first activation.
    if (auto* b = AsBehaviour(c)) b->m_sequence = m_nextSequence++;
    // ActivateComponents notifies it later, when the object is woken or becomes active.
    if (o->m_pendingAwake || !o->m_activeInHierarchy) return;
    NotifyComponent(c);
}

void World::ComponentEnabledChanged(Component* c) {
    GameObject* o = c->gameObject();
    if (o->m_pendingAwake) return;
    NotifyComponent(c);
}

// Compares what the component should be with what it was last told and calls only the hooks that
// bridge the gap, so repeated calls do no harm. A behaviour gets Awake once, as soon as its object
// is active, even if it is itself disabled; OnEnable and OnDisable then alternate through
// m_enabledCalled. Other components get just OnActiveChanged.
void World::NotifyComponent(Component* c) {
    GameObject* o = c->gameObject();
    bool act = c->isActiveAndEnabled() && !o->m_destroying;
    if (auto* b = AsBehaviour(c)) {
        if (o->m_activeInHierarchy && !o->m_destroying && !b->m_awoken) {
            b->m_awoken = true;
            b->Awake();
            // Awake may have disabled the behaviour, deactivated the object or destroyed it, so
            // the earlier answer no longer holds.
            act = b->isActiveAndEnabled() && !o->m_destroying;
        }
        if (act && !b->m_enabledCalled) {
            // Set before the hook: if OnEnable disables its own behaviour, the nested call finds
            // the flag and reports OnDisable.
            b->m_enabledCalled = true;
            ListBehaviour(b);
            b->OnEnable();
            // Start is put off until RunPendingStarts. A behaviour disabled before then is skipped
            // there and queued again here at its next enabling.
            if (!b->m_started) m_pendingStart.emplace_back(b);
        } else if (!act && b->m_enabledCalled) {
            b->m_enabledCalled = false;
            UnlistBehaviour(b);
            b->OnDisable();
        }
        return;
    }
    if (act != c->m_lastActive) {
        c->m_lastActive = act;
        c->OnActiveChanged(act);
    }
}

void World::ActivateComponents(GameObject* o) {
    o->m_everActive = true;
    // Index loop: hooks may add components to this object.
    for (std::size_t i = 0; i < o->m_components.size(); ++i) {
        // A hook may have deactivated this object; the nested SetTreeActive has then told the
        // components, and going on would be pointless.
        if (!o->m_activeInHierarchy) break;
        NotifyComponent(o->m_components[i].get());
    }
}

void World::DeactivateComponents(GameObject* o) {
    for (std::size_t i = 0; i < o->m_components.size(); ++i) {
        Component* c = o->m_components[i].get();
        NotifyComponent(c);
        // Routines stop here, after OnDisable, and not in NotifyComponent; that is why switching
        // off only the behaviour leaves them running.
        if (auto* b = AsBehaviour(c)) StopAllRoutines(b);
    }
}

void World::UpdateActive(GameObject* o) { SetTreeActive(o, o->m_parent ? o->m_parent->m_activeInHierarchy : true); }

void World::SetTreeActive(GameObject* o, bool parentActive) {
    bool now = parentActive && o->m_activeSelf && !o->m_destroying;
    // An unchanged object ends the walk, since its children depend on nothing else above them.
    // Deactivating a parent of an already inactive child therefore never visits what lies under
    // that child.
    if (now == o->m_activeInHierarchy) return;
    o->m_activeInHierarchy = now;
    if (!o->m_pendingAwake) {
        if (now)
            ActivateComponents(o);
        else
            DeactivateComponents(o);
    }
    // Copy: hooks may re-parent children.
    std::vector<Ref<GameObject>> kids(o->m_children.begin(), o->m_children.end());
    // The parent is checked again because a hook may have moved the child, in which case SetParent
    // has updated it. The flag is read afresh too, as a hook may have switched this object back.
    for (auto& k : kids)
        if (GameObject* child = k.get(); child && child->m_parent == o) SetTreeActive(child, o->m_activeInHierarchy);
}

void World::RemoveBehaviour(Behaviour* b) {
    for (int k = 0; k < kHookCount; ++k) {
        if (!(b->m_inHookLists & (1u << k))) continue;
        HookList& list = m_hookLists[k];
        // The lists are sorted by sequence, so a binary search finds the entry.
        auto it = std::lower_bound(list.entries.begin(), list.entries.end(), b->m_sequence,
                                   [](const HookEntry& e, std::uint64_t s) { return e.sequence < s; });
        if (it != list.entries.end() && it->behaviour == b) {
            // Blanked, not erased: a running pass holds a cursor into this list, and erasing would
            // shift the entries after it.
            it->behaviour = nullptr;
            list.dirty = true;
        }
    }
    b->m_inHookLists = 0;
    StopAllRoutines(b);
    CancelTimers(b);
}

void World::ListBehaviour(Behaviour* b) {
    if (!Live(b)) return;
    for (int k = 0; k < kHookCount; ++k) {
        const auto bit = static_cast<std::uint8_t>(1u << k);
        // Skips hooks known to be empty and lists that still hold the behaviour. One disabled and
        // enabled again before compaction thus keeps its old entry and is not listed twice.
        if ((b->m_lacksHook | b->m_inHookLists) & bit) continue;
        HookList& list = m_hookLists[k];
        auto it = std::lower_bound(list.entries.begin(), list.entries.end(), b->m_sequence,
                                   [](const HookEntry& e, std::uint64_t s) { return e.sequence < s; });
        // With the cursor at 2, an insertion at 1 moves the current entry to 3, so the cursor
        // follows and nobody is called twice. An insertion at 5 lies ahead and is reached in this
        // same pass.
        auto pos = static_cast<std::size_t>(it - list.entries.begin());
        list.entries.insert(it, HookEntry{b->m_sequence, b});
        // Behind the running pass's cursor: not called in this pass, as before.
        if (list.walking && pos <= list.cursor) ++list.cursor;
        b->m_inHookLists |= bit;
    }
}

void World::UnlistBehaviour(Behaviour* b) {
    // Entries and their bits stay until CompactHookList; passes skip them meanwhile through the
    // Live test.
    for (int k = 0; k < kHookCount; ++k)
        if (b->m_inHookLists & (1u << k)) m_hookLists[k].dirty = true;
}

void World::CompactHookList(HookList& list, HookKind kind) {
    // A walked list stays dirty and is compacted when its pass ends.
    if (!list.dirty || list.walking) return;
    const auto bit = static_cast<std::uint8_t>(1u << kind);
    auto keep = [bit](const HookEntry& e) {
        Behaviour* b = e.behaviour;
        if (!b) return false;
        if (Live(b) && !(b->m_lacksHook & bit)) return true;
        // The bit must go together with the entry, or ListBehaviour would take the behaviour for
        // listed and never add it again.
        b->m_inHookLists &= static_cast<std::uint8_t>(~bit);
        return false;
    };
    list.entries.erase(
        std::remove_if(list.entries.begin(), list.entries.end(), [&](const HookEntry& e) { return !keep(e); }),
        list.entries.end());
    list.dirty = false;
}

// ---------------------------------------------------------------- destruction

void World::ProcessDestroys() {
    // Hooks called here may queue further destruction, so this repeats until both queues are
    // empty. Each batch is swapped out first, which keeps the loops clear of vectors that hooks
    // append to.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(m_componentDestroyQueue);
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject* o = c->gameObject();
            if (auto* b = AsBehaviour(c)) {
                if (b->m_enabledCalled) {
                    b->m_enabledCalled = false;
                    UnlistBehaviour(b);
                    b->OnDisable();
                }
                // OnDestroy goes only to behaviours that had Awake, and the flag, shared with
                // DestroyNow, limits it to one call.
                if (b->m_awoken && !b->m_destroyCalled) {
                    b->m_destroyCalled = true;
                    UnlistBehaviour(b);
                    b->OnDestroy();
                }
            } else if (c->m_lastActive) {
                c->m_lastActive = false;
                c->OnActiveChanged(false);
            }
            auto& list = o->m_components;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<Ref<GameObject>> queue;
        queue.swap(m_destroyQueue);
        for (auto& ref : queue)
            if (GameObject* o = ref.get()) DestroyNow(o);
    }
    CloseObjectHoles();
}

void World::CloseObjectHoles() {
    if (m_objectHoles == 0) return;
    std::size_t out = 0;
    // Keeps creation order, so Find still returns the oldest match. From A, null, C the object C
    // moves to index 1 and its slot changes from 2 to 1.
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        if (!m_objects[i]) continue;
        m_objects[i]->m_slot = out;
        if (out != i) m_objects[out] = std::move(m_objects[i]);
        ++out;
    }
    m_objects.resize(out);
    m_objectHoles = 0;
}

namespace {
void PreOrder(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (auto* c : o->children()) PreOrder(c, out);
}
}  // namespace

void World::DestroyNow(GameObject* o) {
    // The hook passes hold raw behaviour pointers, so deletion has to wait until no pass is
    // running.
    KA_ASSERT(m_walkDepth == 0, "object destroyed while the behaviour list is walked");
    std::vector<GameObject*> tree;
    PreOrder(o, tree);
    // The whole tree is marked before the first hook, so hooks can neither activate any of it
    // again nor queue it a second time.
    for (auto* t : tree) t->m_destroying = true;
    // Deactivation first (OnDisable, routines stop, bodies disabled), then OnDestroy.
    if (o->m_activeInHierarchy) SetTreeActive(o, false);
    for (auto* t : tree) {
        // A pending object was never woken, so it has no OnDestroy to receive.
        if (t->m_pendingAwake) continue;
        for (std::size_t i = 0; i < t->m_components.size(); ++i) {
            auto* b = AsBehaviour(t->m_components[i].get());
            if (b && b->m_awoken && !b->m_destroyCalled) {
                b->m_destroyCalled = true;
                UnlistBehaviour(b);
                b->OnDestroy();
            }
        }
    }
    if (o->m_parent) {
        auto& siblings = o->m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        o->m_parent = nullptr;
    }
    // Out of the object list through each object's slot, then deleted children before
    // parents, so joints leave before the bodies they hold.
    std::vector<std::unique_ptr<GameObject>> owned;
    owned.reserve(tree.size());
    for (auto* t : tree) {
        t->m_doomed = true;
        KA_ASSERT(t->m_slot < m_objects.size() && m_objects[t->m_slot].get() == t, "object list out of step");
        // Leaves a null in the list instead of shifting it, so the slots of the other objects stay
        // right until CloseObjectHoles.
        owned.push_back(std::move(m_objects[t->m_slot]));
        ++m_objectHoles;
    }
    // This list holds raw pointers, so doomed objects must leave it before they are deleted;
    // m_doomed makes that one pass for the whole tree.
    if (!m_pendingAwake.empty())
        m_pendingAwake.erase(
            std::remove_if(m_pendingAwake.begin(), m_pendingAwake.end(), [](GameObject* g) { return g->m_doomed; }),
            m_pendingAwake.end());
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        (*it)->m_children.clear();
        it->reset();
    }
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    for (auto& s : m_scenes)
        if (s.name == name) {
            s.buildIndex = buildIndex;
            s.builder = std::move(builder);
            return;
        }
    m_scenes.push_back({std::move(name), buildIndex, std::move(builder)});
}

const World::SceneEntry* World::FindScene(std::string_view name) const {
    for (auto& s : m_scenes)
        if (s.name == name) return &s;
    return nullptr;
}

bool World::hasScene(std::string_view name) const { return FindScene(name) != nullptr; }

std::string World::sceneList() const {
    std::string out;
    for (auto& s : m_scenes) out += (out.empty() ? "" : ", ") + s.name;
    return out;
}

void World::LoadScene(std::string_view name) {
    const SceneEntry* s = FindScene(name);
    if (!s) {
        Log::Error("scene not found: " + std::string(name));
        return;
    }
    // Only noted: Frame does the load after its hooks and destruction, and a later request in the
    // same frame replaces this one.
    m_pendingScene = s;
}

void World::LoadScene(int buildIndex) {
    for (auto& s : m_scenes)
        if (s.buildIndex == buildIndex) {
            m_pendingScene = &s;
            return;
        }
    Log::Error("scene not found: build index " + std::to_string(buildIndex));
}

void World::LoadSceneNow(std::string_view name) {
    const SceneEntry* s = FindScene(name);
    if (!s) {
        Log::Error("scene not found: " + std::string(name));
        return;
    }
    // Not for use inside FixedUpdate, Update or LateUpdate: the load deletes the old objects at
    // once, and DestroyNow asserts that no pass is running.
    PerformSceneLoad(*s);
}

int World::activeSceneIndex() const {
    const SceneEntry* s = FindScene(m_activeScene);
    return s ? s->buildIndex : -1;
}

void World::PerformSceneLoad(const SceneEntry& scene) {
    // Cleared first, so that a LoadScene made by an OnDestroy below or by the new scene's hooks
    // survives and is served by a later load.
    m_pendingScene = nullptr;
    ++m_sceneLoads;
    for (auto& o : m_objects)
        if (o && !o->m_parent && !o->m_dontDestroy) Destroy(o.get());
    ProcessDestroys();
    m_activeScene = scene.name;
    SceneBuilder builder = scene.builder;  // a builder may register scenes
    // The builder's objects are woken together when this scope ends, so Awake can find the others
    // in the scene whatever order they were built in.
    BuildScope scope(*this);
    builder(*this);
}

// ---------------------------------------------------------------- routines and timers

// Reads the wait the routine just suspended on; waits count from the end of this frame.
void World::ArmWait(RoutineEntry* e) {
    const WaitRequest& w = e->handle.promise().wait;
    e->kind = w.kind;
    // A wait of 3 frames armed in frame 10 is due in frame 13. Timed waits get frame 11 as their
    // earliest, so even zero seconds skips to another frame.
    e->resumeFrame = m_time.frameCount + (w.kind == WaitKind::Frames ? w.frames : 1);
    // RealSeconds follows the unscaled clock and so still ends while the time scale is 0.
    e->resumeTime = (w.kind == WaitKind::RealSeconds ? m_time.realTime : m_time.time) + w.seconds;
    e->until = w.predicate;
}

RoutineId World::StartRoutine(Behaviour* owner, Routine routine) {
    if (!owner->gameObject()->activeInHierarchy()) {
        Log::Warning("routine not started: object '" + owner->gameObject()->name + "' is inactive");
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    RoutineEntry* e = entry.get();
    e->id = m_nextRoutineId++;
    e->owner = owner;
    e->ownerRaw = owner;
    e->handle = routine.Release();
    // An empty routine, like an inactive object, gives id 0 and adds no entry.
    if (!e->handle) return 0;
    RoutineId id = e->id;
    // Listed before the first resume, so that the routine's own code can already stop it through
    // StopRoutine or StopAllRoutines.
    m_routines.push_back(std::move(entry));
    e->running = true;
    e->handle.resume();
    e->running = false;
    // Finished at its first run or stopped from within. The coroutine frame is destroyed now,
    // while the dead entry waits for ResumeRoutines to drop it.
    if (e->dead || e->handle.done()) {
        e->handle.destroy();
        e->handle = {};
        e->dead = true;
        return id;
    }
    ArmWait(e);
    return id;
}

void World::StopRoutine(Behaviour* owner, RoutineId id) {
    for (auto& e : m_routines)
        if (e->id == id && e->ownerRaw == owner && !e->dead) {
            e->dead = true;
            // Destroying a coroutine that is executing is undefined, so a running one is left to
            // its resumer.
            if (!e->running && e->handle) {
                e->handle.destroy();
                e->handle = {};
            }
        }
}

void World::StopAllRoutines(Behaviour* owner) {
    for (auto& e : m_routines)
        if (e->ownerRaw == owner && !e->dead) {
            e->dead = true;
            if (!e->running && e->handle) {
                e->handle.destroy();
                e->handle = {};
            }
        }
}

void World::ResumeRoutines() {
    // Fixed up front: routines started by the ones resumed here are first considered in the next
    // frame. Entries are heap-allocated, so `e` stays valid when the vector grows.
    std::size_t n = m_routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry* e = m_routines[i].get();
        if (e->dead) continue;
        if (!e->owner) {
            e->dead = true;
            continue;
        }
        bool due = false;
        switch (e->kind) {
            case WaitKind::Seconds:
                due = m_time.frameCount >= e->resumeFrame && m_time.time + kTimeEpsilon >= e->resumeTime;
                break;
            case WaitKind::RealSeconds:
                due = m_time.frameCount >= e->resumeFrame && m_time.realTime + kTimeEpsilon >= e->resumeTime;
                break;
            case WaitKind::Frames:
            case WaitKind::None:
                due = m_time.frameCount >= e->resumeFrame;
                break;
            case WaitKind::Until:
                // No frame gate here: the predicate is asked on each pass, and a missing one
                // counts as true.
                due = !e->until || e->until();
                break;
        }
        // The predicate may itself have stopped the routine, which destroys the handle, so `dead`
        // is tested again before resuming.
        if (!due || e->dead) continue;
        e->running = true;
        e->handle.resume();
        e->running = false;
        if (e->dead || e->handle.done()) {
            e->handle.destroy();
            e->handle = {};
            e->dead = true;
            continue;
        }
        ArmWait(e);
    }
    m_routines.erase(
        std::remove_if(m_routines.begin(), m_routines.end(), [](auto& e) { return e->dead && !e->running; }),
        m_routines.end());
}

TimerId World::AddTimer(Behaviour* owner, std::function<void()> fn, float firstDelay, float period) {
    auto t = std::make_unique<TimerEntry>();
    t->id = m_nextTimerId++;
    t->owner = owner;
    t->ownerRaw = owner;
    t->fn = std::move(fn);
    t->next = m_time.time + std::max(0.0f, firstDelay);
    // With a period of 0 `next` would never advance, and the timer would fire up to the guard
    // limit in each frame.
    if (period == 0.0f) {
        Log::Warning("repeating timer with period 0 fires once");
        period = -1.0f;
    }
    t->period = period;
    t->addedFrame = m_time.frameCount;
    TimerId id = t->id;
    m_timers.push_back(std::move(t));
    return id;
}

void World::CancelTimer(Behaviour* owner, TimerId id) {
    for (auto& t : m_timers)
        if (t->id == id && t->ownerRaw == owner) t->dead = true;
}

void World::CancelTimers(Behaviour* owner) {
    for (auto& t : m_timers)
        if (t->ownerRaw == owner) t->dead = true;
}

void World::FireTimers() {
    std::size_t n = m_timers.size();
    for (std::size_t i = 0; i < n; ++i) {
        TimerEntry* t = m_timers[i].get();
        if (t->dead) continue;
        if (!t->owner) {
            t->dead = true;
            continue;
        }
        // A timer never fires in the frame that added it, even with no delay.
        if (m_time.frameCount <= t->addedFrame) continue;
        // A long frame may owe a timer several calls; the frame clamp keeps it small.
        for (int guard = 0; guard < 16 && !t->dead && m_time.time + kTimeEpsilon >= t->next; ++guard) {
            auto fn = t->fn;  // the call may cancel (and so clear) this timer
            // `next` moves on before the call. With a period of 0.1, a step of 0.3 seconds of game
            // time gives up to three calls; calls beyond the guard's 16 remain owed to the
            // following frame.
            if (t->period < 0.0f)
                t->dead = true;
            else
                t->next += t->period;
            fn();
            if (!t->owner) t->dead = true;
        }
    }
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](auto& t) { return t->dead; }), m_timers.end());
}

// ---------------------------------------------------------------- loop

template <class Fn>
void World::RunHookPass(HookKind kind, Fn&& fn) {
    HookList& list = m_hookLists[kind];
    const auto bit = static_cast<std::uint8_t>(1u << kind);
    // Counted over all passes, so DestroyNow can assert that none is active.
    ++m_walkDepth;
    list.walking = true;
    // Index loop: a hook may enable a behaviour, which inserts it into this list.
    for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
        Behaviour* b = list.entries[list.cursor].behaviour;
        if (!b || !Live(b)) continue;
        fn(b);
        // The default hook just reported itself empty, so compaction drops the entry and later
        // passes do not visit it.
        if (b->m_lacksHook & bit) list.dirty = true;
    }
    list.walking = false;
    --m_walkDepth;
    CompactHookList(list, kind);
}

void World::RunPendingStarts() {
    // A Start may create or enable behaviours; their Starts run within this same call.
    while (!m_pendingStart.empty()) {
        std::vector<Ref<Behaviour>> pending;
        pending.swap(m_pendingStart);
        for (auto& ref : pending) {
            Behaviour* b = ref.get();
            // Skips duplicates from repeated enabling and behaviours disabled since they were
            // queued.
            if (!b || b->m_started || !b->m_enabledCalled || b->m_destroyCalled) continue;
            b->m_started = true;
            // Tried again now that m_started is set; lists that already hold the behaviour are
            // left as they are.
            ListBehaviour(b);
            b->Start();
        }
    }
}

void World::FixedStep() {
    m_time.inFixedStep = true;
    m_time.deltaTime = TimeState::kFixedDeltaTime;
    // Repeated for each step, since the hooks of the step before may have enabled behaviours that
    // need Start ahead of their first FixedUpdate.
    RunPendingStarts();
    RunHookPass(kHookFixed, [](Behaviour* b) { b->FixedUpdate(); });
    m_physics->Step();
    ++m_time.stepCount;
    m_time.fixedTime += TimeState::kFixedDeltaTime;
    m_time.inFixedStep = false;
}

void World::Frame(float realDeltaSeconds) {
    // Taken over once per frame, so a change made by a hook applies from the next frame and all
    // clocks of this one agree.
    m_time.timeScale = m_time.pendingTimeScale;
    float dt = std::clamp(realDeltaSeconds, 0.0f, TimeState::kMaxFrameTime);
    float scaled = dt * m_time.timeScale;
    m_time.unscaledDeltaTime = dt;
    m_time.realTime += dt;
    m_time.time += scaled;
    ++m_time.frameCount;
    m_time.deltaTime = scaled;

    m_input->NewFrame();
    RunPendingStarts();
    // Physics runs in whole steps and the rest carries over: 0.05 s gives two steps of 0.02 and
    // leaves 0.01. At time scale 0 nothing is added.
    m_time.accumulator += scaled;
    while (m_time.accumulator + 1e-9 >= TimeState::kFixedDeltaTime) {
        m_time.accumulator -= TimeState::kFixedDeltaTime;
        FixedStep();
    }
    // The small tolerance in the loop test can take one step slightly too early and leave a tiny
    // negative rest.
    if (m_time.accumulator < 0.0) m_time.accumulator = 0.0;
    // FixedStep replaced deltaTime with the step length; Update and what follows need the frame's
    // own value.
    m_time.deltaTime = scaled;

    m_render->RoutePointerEvents();
    // Pointer hooks and physics callbacks may have enabled behaviours, which must get Start before
    // Update.
    RunPendingStarts();
    RunHookPass(kHookUpdate, [](Behaviour* b) { b->Update(); });

    ResumeRoutines();
    FireTimers();
    m_tweens->Update(scaled);
    m_render->Update(scaled);
    m_audio->backend().Poll();

    RunHookPass(kHookLate, [](Behaviour* b) { b->LateUpdate(); });
    ProcessDestroys();
    // Comes last, when no hook pass is running. It is a single test, so a load requested by the
    // new scene's hooks waits for the next frame.
    if (m_pendingScene) PerformSceneLoad(*m_pendingScene);
    // Catches lists marked dirty after their own pass, for example by the destruction above.
    for (int k = 0; k < kHookCount; ++k) CompactHookList(m_hookLists[k], static_cast<HookKind>(k));
}

void World::StepFrames(int frames) {
    // Each frame gets exactly one physics step's worth of real time, so the result does not depend
    // on the wall clock.
    for (int i = 0; i < frames; ++i) Frame(TimeState::kFixedDeltaTime);
}

}  // namespace ka
