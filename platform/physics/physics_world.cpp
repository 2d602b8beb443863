// SPDX-License-Identifier: MIT
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/assert.h"
#include "platform/util/log.h"

namespace ka {

namespace {

// Wraps one Box2D world and turns its callbacks into behaviour hooks in two stages. While Box2D
// runs, contact begins and ends are appended to a queue as records; after the step, with the world
// unlocked and body poses written to transforms, the records are handed to the hooks. Components
// register bodies, joints and effectors in lists that Step walks in a fixed order. Changes made
// between steps set needPairUpdate, so the next step looks for new pairs first. Overlap queries
// gather candidates by bounding box, test the exact shapes and sort the newest first.
constexpr int kVelocityIterations = 8;
// Both counts go to b2World::Step: more velocity passes make the impulses converge better, more
// position passes leave less overlap, and both cost time per step.
constexpr int kPositionIterations = 3;

// Guards both the index into collideMask and the shift by the layer number: shifting a 32-bit
// value by 32 or more is undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// Calls `fn` on every active and enabled behaviour of `o`. Index loop: a hook may add
// components.
template <class Fn>
void ForBehaviours(GameObject* o, Fn&& fn) {
    // A reference, not a copy, and size() is read again on each turn, so a component added by a
    // hook is visited in the same pass.
    const auto& list = o->components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* b = AsBehaviour(list[i].get());
        if (b && b->isActiveAndEnabled()) fn(*b);
    }
}

// The collider's object, then the object of its body when that is another one.
template <class Fn>
void ForReceivers(Collider* c, Fn&& fn) {
    GameObject* o = c->gameObject();
    RigidBody* rb = c->attachedRigidbody();
    // The second receiver is settled before the first hook runs, so a hook that changes the
    // attachment does not change who hears of this event.
    GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    ForBehaviours(o, fn);
    if (bodyObject && bodyObject != o) ForBehaviours(bodyObject, fn);
}

// Newest collider first: see the query comment in physics_world.h.
void SortByDepth(std::vector<Collider*>& list) {
    // A higher serial means created later: serials 3, 9, 5 come out as 9, 5, 3. The single-result
    // overlap queries rely on this and take the front.
    std::sort(list.begin(), list.end(),
              [](const Collider* x, const Collider* y) { return x->creationSerial() > y->creationSerial(); });
}

}  // namespace

// ---------------------------------------------------------------- Impl

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o), world(b2Vec2(0.0f, -20.0f)) {
    // Impl itself plays all three Box2D roles: it filters pairs, records contacts, and clears
    // component pointers when a body takes its joints and fixtures along.
    world.SetContactFilter(this);
    world.SetContactListener(this);
    world.SetDestructionListener(this);
    b2BodyDef def;
    def.type = b2_staticBody;
    // A static body without fixtures. It collides with nothing and serves as the fixed end of the
    // joints that hold frozen position axes.
    ground = world.CreateBody(&def);
    // All bits set in every row: each layer collides with each layer, itself included.
    std::fill(std::begin(collideMask), std::end(collideMask), 0xFFFFFFFFu);
    // Dispatch swaps the two buffers, so both get the same head start.
    queue.reserve(64);
    dispatching.reserve(64);
}

PhysicsWorld::Impl::~Impl() {
    // Every component has gone by now (the World destroys its objects first); the
    // b2World frees what is left without calling back.
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
}

// The group is tested before the layer matrix, and group 0 means no group. Two colliders of group
// 3 do not meet whatever their layers are; one of group 3 and one of group 4 are left to the
// matrix. A fixture without a collider falls back to Box2D's own filter data.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider* a = ColliderOf(fixtureA);
    const Collider* b = ColliderOf(fixtureB);
    if (!a || !b) return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
    if (a->filterGroup() != 0 && a->filterGroup() == b->filterGroup()) return false;
    return Collides(a->filterLayer(), b->filterLayer());
}

// Box2D calls these with its world locked, so they just record. EndContact also arrives outside a
// step, when a body is disabled or a fixture destroyed.
void PhysicsWorld::Impl::BeginContact(b2Contact* contact) { Record(contact, true); }
void PhysicsWorld::Impl::EndContact(b2Contact* contact) { Record(contact, false); }

// Runs for every touching solid pair before each solve; the begin and end records are
// made elsewhere, so a pair that does not shove still reports both.
void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
    const Collider* a = ColliderOf(contact->GetFixtureA());
    const Collider* b = ColliderOf(contact->GetFixtureB());
    // One side that does not shove is enough to switch the response off. Box2D enables a contact
    // again whenever it updates it, so this has to be repeated for each step.
    if ((a && !a->shoves()) || (b && !b->shoves())) contact->SetEnabled(false);
}

// Copies what the hooks will need, because the contact and its manifold belong to Box2D and may be
// gone or changed by the time Dispatch runs.
void PhysicsWorld::Impl::Record(b2Contact* contact, bool began) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b) return;
    ContactRecord& r = queue.emplace_back();
    // One sensor fixture makes the whole pair a trigger pair.
    r.trigger = fa->IsSensor() || fb->IsSensor();
    r.began = began;
    r.a = a;
    r.b = b;
    // The ids outlive the colliders: DispatchTrigger still finds the overlap by id when the
    // handles have gone empty.
    r.idA = a->id();
    r.idB = b->id();
    const b2Body* ba = fa->GetBody();
    const b2Body* bb = fb->GetBody();
    // Points are kept for the start of a solid contact alone. Ends and trigger pairs have no
    // useful manifold and take the branch without points.
    int count = (began && !r.trigger) ? contact->GetManifold()->pointCount : 0;
    if (count > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        b2Vec2 mid(0.0f, 0.0f);
        for (int i = 0; i < count; ++i) {
            r.points[i] = ToVec(wm.points[i]);
            mid += wm.points[i];
        }
        // The average of the points: with points at x = 1 and x = 3 the velocities are compared at
        // x = 2.
        mid *= 1.0f / static_cast<float>(count);
        r.pointCount = count;
        r.normal = ToVec(wm.normal);
        // Velocity of b as seen from a, taken at the contact point so that spin counts: a wheel
        // turning on the spot still has speed at its rim.
        r.relativeVelocity = ToVec(bb->GetLinearVelocityFromWorldPoint(mid) - ba->GetLinearVelocityFromWorldPoint(mid));
    } else {
        // Without a contact point the velocities of the two centres of mass have to do; spin is
        // left out.
        r.relativeVelocity = ToVec(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    }
}

// Box2D calls this for joints that die with a body, not for an explicit DestroyJoint. Joints made
// for frozen axes carry no user data and are passed over; the rigid body clears that pointer
// itself.
void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
    // A body went with its joints; the component must forget the pointer.
    if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) j->m_joint = nullptr;
}

// Called for fixtures that die with their body, so the collider does not keep a dangling pointer.
void PhysicsWorld::Impl::SayGoodbye(b2Fixture* fixture) {
    if (Collider* c = ColliderOf(fixture)) c->m_fixture = nullptr;
}

// Box2D must not gain, lose or move bodies while it steps. `what` is the message and names the
// change that was attempted.
void PhysicsWorld::Impl::AssertUnlocked(const char* what) const { KA_ASSERT(!locked && !world.IsLocked(), what); }

void PhysicsWorld::Impl::RegisterBody(RigidBody* body) {
    bodies.push_back(body);
    // The new body goes to the end whatever its depth; the next WriteBack sorts the list before
    // using it.
    bodiesDirty = true;
}

void PhysicsWorld::Impl::UnregisterBody(RigidBody* body) {
    auto it = std::find(bodies.begin(), bodies.end(), body);
    if (it != bodies.end()) bodies.erase(it);  // keeps the parents-first order
    // A move still queued for this body has to go too, or the next Step would call into it through
    // a stale pointer.
    RemoveMove(body);
}

void PhysicsWorld::Impl::RemoveMove(RigidBody* body) {
    // The first match is enough: QueueMove lets a body in once.
    auto it = std::find(moved.begin(), moved.end(), body);
    if (it != moved.end()) moved.erase(it);
}

void PhysicsWorld::Impl::AddPendingJoint(Joint* joint) {
    // The flag keeps a joint from standing in the list twice, however often it asks.
    if (joint->m_pending) return;
    joint->m_pending = true;
    pendingJoints.emplace_back(joint);
}

void PhysicsWorld::Impl::RetryPendingJoints() {
    if (pendingJoints.empty()) return;
    std::vector<Ref<Joint>> pending;
    // The list is emptied first because a joint that fails again is appended to pendingJoints
    // during the loop; walking that same vector while it grows would invalidate the iterators.
    pending.swap(pendingJoints);
    for (auto& ref : pending) {
        Joint* j = ref.get();
        // The joint was destroyed while it waited; its entry is simply dropped.
        if (!j) continue;
        // Cleared before the retry, since AddPendingJoint returns early while the flag is set and
        // the joint would drop out of the list.
        j->m_pending = false;
        if (!j->m_joint && !j->TryCreate()) AddPendingJoint(j);
    }
}

void PhysicsWorld::Impl::RegisterEffector(PointEffector* effector) {
    // Registering twice would apply the force twice per step.
    if (effector->m_registered) return;
    effector->m_registered = true;
    effectors.push_back(effector);
}

void PhysicsWorld::Impl::UnregisterEffector(PointEffector* effector) {
    // Reached both from deactivation and from the destructor, so a second call has to do nothing.
    if (!effector->m_registered) return;
    effector->m_registered = false;
    effectors.erase(std::remove(effectors.begin(), effectors.end(), effector), effectors.end());
}

void PhysicsWorld::Impl::SortBodies() {
    for (RigidBody* rb : bodies) {
        int depth = 0;
        // Counts the ancestors: a root object has depth 0, its child 1, a grandchild 2, whether or
        // not the objects between have bodies.
        for (GameObject* o = rb->gameObject()->parent(); o; o = o->parent()) ++depth;
        rb->m_depth = depth;
    }
    // Stable, so bodies of equal depth keep the order they had and the write-back order does not
    // shift between sorts.
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](const RigidBody* x, const RigidBody* y) { return x->m_depth < y->m_depth; });
    bodiesDirty = false;
}

void PhysicsWorld::Impl::WriteBack() {
    if (bodiesDirty) SortBodies();
    for (RigidBody* rb : bodies) {
        b2Body* b = rb->m_body;
        // For static and disabled bodies the transform leads and the body follows, so nothing is
        // written back.
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        // A sleeping root body has not moved; a sleeping child may have, with its parent.
        if (!b->IsAwake() && rb->m_depth == 0) continue;
        rb->WritePoseToTransform();
    }
}

void PhysicsWorld::Impl::RefilterLayers(int a, int b) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const Collider* c = ColliderOf(f);
            // Refilter marks the existing contacts for a new filter check and touches the proxies,
            // so that pairs allowed again can be found.
            if (c && (c->filterLayer() == a || c->filterLayer() == b)) f->Refilter();
        }
    needPairUpdate = true;
}

// ---------------------------------------------------------------- dispatch

void PhysicsWorld::Impl::Dispatch() {
    // Callbacks may queue more records (a deactivation ends contacts): those wait for
    // the next dispatch.
    dispatching.swap(queue);
    // Enters and exits run before the stays: a pair that entered gets its first stay in the same
    // step, and one that left gets none.
    for (const ContactRecord& r : dispatching)
        if (r.trigger) DispatchTrigger(r);
    DispatchStays();
    for (const ContactRecord& r : dispatching)
        if (!r.trigger) DispatchContact(r);
    // The next swap hands this buffer to the queue, so it has to be empty; clear() keeps its
    // capacity.
    dispatching.clear();
}

void PhysicsWorld::Impl::DispatchTrigger(const ContactRecord& r) {
    if (r.began) {
        if (!r.a || !r.b) return;
        // Listed before the hooks run, which is what lets DispatchStays report the pair in the
        // entering step.
        overlaps.push_back({r.a, r.b, r.idA, r.idB});
        if (Collider* a = r.a.get(); a && r.b) ForReceivers(a, [&](Behaviour& h) { h.OnTriggerEnter(*r.b); });
        // Both handles are read again here, because the hooks called for the first side may have
        // emptied one of them.
        if (Collider* b = r.b.get(); b && r.a) ForReceivers(b, [&](Behaviour& h) { h.OnTriggerEnter(*r.a); });
        return;
    }
    // Match by id: the handles may be empty by now.
    for (std::size_t i = 0; i < overlaps.size(); ++i) {
        const TriggerPair& p = overlaps[i];
        // The order of the two does not matter: a stored pair (4, 7) is closed by a record (7, 4)
        // as well.
        if ((p.idA == r.idA && p.idB == r.idB) || (p.idA == r.idB && p.idB == r.idA)) {
            overlaps.erase(overlaps.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // An exit needs both colliders: the hook takes the other one by reference.
    if (Collider* a = r.a.get(); a && r.b) ForReceivers(a, [&](Behaviour& h) { h.OnTriggerExit(*r.b); });
    if (Collider* b = r.b.get(); b && r.a) ForReceivers(b, [&](Behaviour& h) { h.OnTriggerExit(*r.a); });
}

void PhysicsWorld::Impl::DispatchStays() {
    for (std::size_t i = 0; i < overlaps.size();) {
        Collider* a = overlaps[i].a.get();
        Collider* b = overlaps[i].b.get();
        // A collider has gone, so nobody can be told about the other one. The index stays where it
        // is because erase moves the next pair into this slot.
        if (!a || !b) {
            overlaps.erase(overlaps.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A pair whose shape went this step still waits for its queued exit.
        if (a->hasShape() && b->hasShape()) {
            ForReceivers(a, [&](Behaviour& h) { h.OnTriggerStay(*b); });
            ForReceivers(b, [&](Behaviour& h) { h.OnTriggerStay(*a); });
        }
        ++i;
    }
}

void PhysicsWorld::Impl::DispatchContact(const ContactRecord& r) {
    // Enter needs both parties; an exit still reaches the survivor of a destroyed pair.
    if (r.began && (!r.a || !r.b)) return;
    // Fills the shared Collision from the point of view of `self`; sign is 1 for side a and -1 for
    // side b. `other` may be null on an exit.
    auto fill = [&](Collider* self, Collider* other, float sign) {
        // One object is reused for each delivery, and the next fill overwrites it. A hook that
        // wants to keep the data has to copy it.
        Collision& c = scratch;
        c.collider = other;
        c.otherCollider = self;
        c.rigidbody = other ? other->attachedRigidbody() : nullptr;
        c.gameObject = other ? other->gameObject() : nullptr;
        c.contacts.clear();
        // Box2D's normal points from a to b; the receiver wants "from the other to me".
        Vec2 n = r.normal * -sign;
        // With a recorded normal of (0, 1), side a gets (0, -1) and side b gets (0, 1).
        for (int i = 0; i < r.pointCount; ++i) c.contacts.push_back({r.points[i], n});
        // The record holds b minus a. The sign turns that into the other's velocity minus the
        // receiver's own on both sides.
        c.relativeVelocity = r.relativeVelocity * sign;
    };
    if (Collider* a = r.a.get()) {
        fill(a, r.b.get(), 1.0f);
        if (r.began)
            ForReceivers(a, [&](Behaviour& h) { h.OnCollisionEnter(scratch); });
        else
            ForReceivers(a, [&](Behaviour& h) { h.OnCollisionExit(scratch); });
    }
    if (Collider* b = r.b.get()) {
        fill(b, r.a.get(), -1.0f);
        if (r.began)
            ForReceivers(b, [&](Behaviour& h) { h.OnCollisionEnter(scratch); });
        else
            ForReceivers(b, [&](Behaviour& h) { h.OnCollisionExit(scratch); });
    }
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world) : m_world(world), m_impl(std::make_unique<Impl>(*this)) {}

// Defined here and not in the header, because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step() {
    Impl& s = *m_impl;
    // Done first so that a joint whose bodies exist by now already acts in this step.
    s.RetryPendingJoints();
    if (s.needPairUpdate) {
        // Proxies touched outside the step (teleports, re-filtering) get their pairs now,
        // so their contacts begin in this step rather than the next.
        const_cast<b2ContactManager&>(s.world.GetContactManager()).FindNewContacts();
        s.needPairUpdate = false;
    }
    // Sets the velocities that carry the moved bodies to their targets; EndMoveStep undoes the
    // temporary settings right after the Box2D step.
    for (RigidBody* rb : s.moved) rb->BeginMoveStep();
    for (std::size_t i = 0; i < s.effectors.size(); ++i) s.effectors[i]->Apply();

    // Makes AssertUnlocked and inStep() report the step while Box2D is running.
    s.locked = true;
    s.world.Step(TimeState::kFixedDeltaTime, kVelocityIterations, kPositionIterations);
    s.locked = false;

    for (RigidBody* rb : s.moved) rb->EndMoveStep();
    // Emptied before Dispatch, so that a move requested by a hook stays queued for the next step.
    s.moved.clear();
    // Transforms are brought up to date before the hooks run, so hooks read poses from after the
    // step.
    s.WriteBack();
    s.Dispatch();
}

const std::vector<RigidBody*>& PhysicsWorld::bodies() const { return m_impl->bodies; }

Vec2 PhysicsWorld::gravity() const { return ToVec(m_impl->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (!gravity.isFinite()) {
        Log::Warning("physics: gravity must be finite; kept the old value");
        return;
    }
    m_impl->world.SetGravity(ToB2(gravity));
    // Sleeping bodies would not notice a new gravity.
    for (b2Body* b = m_impl->world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsEnabled()) b->SetAwake(true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Warning("physics: IgnoreLayerCollision with a layer outside 0..31 ignored");
        return;
    }
    Impl& s = *m_impl;
    s.AssertUnlocked("the collision matrix changed");
    bool was = !s.Collides(a, b);
    // Nothing changes, so the walk over all fixtures is spared.
    if (was == ignore) return;
    if (ignore) {
        // Both rows change so that the matrix stays symmetric. For layers 2 and 5, row 2 loses bit
        // 5 (0x20) and row 5 loses bit 2 (0x04).
        s.collideMask[a] &= ~(1u << b);
        s.collideMask[b] &= ~(1u << a);
    } else {
        s.collideMask[a] |= 1u << b;
        s.collideMask[b] |= 1u << a;
    }
    s.RefilterLayers(a, b);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer out of range counts as not ignored, without a warning.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return !m_impl->Collides(a, b);
}

bool PhysicsWorld::inStep() const { return m_impl->locked; }

std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vec2 point, std::uint32_t layerMask) const {
    std::vector<Collider*> out;
    if (!point.isFinite()) return out;
    b2AABB box;
    // A tiny box around the point finds the candidates in the broad phase; TestPoint then decides
    // on the exact shape.
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    b2Vec2 p = ToB2(point);
    m_impl->Query(box, [&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        // Layer n is bit n of the mask: a collider on layer 5 passes when bit 5 is set.
        if (c && ((layerMask >> c->filterLayer()) & 1u) && f->TestPoint(p)) out.push_back(c);
    });
    SortByDepth(out);
    return out;
}

// Builds and sorts the full list before taking its front, so it costs as much as OverlapPointAll.
Collider* PhysicsWorld::OverlapPoint(Vec2 point, std::uint32_t layerMask) const {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask) const {
    std::vector<Collider*> out;
    if (!center.isFinite() || !std::isfinite(radius) || radius <= 0.0f) {
        Log::Warning("physics: OverlapCircle needs a finite centre and a positive radius");
        return out;
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    // The circle sits at its own origin and is placed by this transform; centre (2, 3) with radius
    // 1 gives the box from (1, 2) to (3, 4).
    b2Transform at(ToB2(center), b2Rot(0.0f));
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    m_impl->Query(box, [&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        if (!c || !((layerMask >> c->filterLayer()) & 1u)) return;
        // The box also catches shapes near its corners that the circle misses, so the shapes
        // themselves are compared.
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) out.push_back(c);
    });
    SortByDepth(out);
    return out;
}

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask) const {
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                                                bool hitTriggers) const {
    // Unit length makes `distance` count in world units; a direction without length is refused
    // below.
    Vec2 dir = direction.normalized();
    if (!origin.isFinite() || !std::isfinite(distance) || distance <= 0.0f || dir.sqrMagnitude() == 0.0f) {
        Log::Warning("physics: Raycast needs a finite origin, a direction and a positive distance");
        return std::nullopt;
    }
    struct Callback : b2RayCastCallback {
        std::uint32_t mask;
        bool triggers;
        b2Fixture* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            Collider* c = ColliderOf(f);
            // Returning -1 tells Box2D to pass over this fixture and leave the ray as long as it
            // was.
            if (!c || !((mask >> c->filterLayer()) & 1u) || (!triggers && f->IsSensor())) return -1.0f;
            best = f;
            point = p;
            normal = n;
            fraction = fr;
            return fr;  // clip: keep looking for something closer
        }
    } cb;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    b2Vec2 p1 = ToB2(origin);
    b2Vec2 p2 = ToB2(origin + dir * distance);
    m_impl->world.RayCast(&cb, p1, p2);
    if (!cb.best) return std::nullopt;
    RaycastHit hit;
    hit.collider = ColliderOf(cb.best);
    hit.point = ToVec(cb.point);
    hit.normal = ToVec(cb.normal);
    // The fraction refers to the whole ray: 0.25 of a 40 unit ray is a hit at 10 units.
    hit.distance = cb.fraction * distance;
    return hit;
}

// ---------------------------------------------------------------- shorthands

namespace Physics {
namespace {
// Looks the World up on each call, so the shorthands hold no reference that could outlast it.
PhysicsWorld& Current() {
    World* w = World::current();
    KA_ASSERT(w != nullptr, "Physics:: used with no live World");
    return w->physics();
}
}  // namespace

Vec2 gravity() { return Current().gravity(); }
void SetGravity(Vec2 gravity) { Current().SetGravity(gravity); }
void IgnoreLayerCollision(int a, int b, bool ignore) { Current().IgnoreLayerCollision(a, b, ignore); }
bool GetIgnoreLayerCollision(int a, int b) { return Current().GetIgnoreLayerCollision(a, b); }
Collider* OverlapPoint(Vec2 point, std::uint32_t layerMask) { return Current().OverlapPoint(point, layerMask); }
std::vector<Collider*> OverlapPointAll(Vec2 point, std::uint32_t layerMask) {
    return Current().OverlapPointAll(point, layerMask);
}
Collider* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask) {
    return Current().OverlapCircle(center, radius, layerMask);
}
std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask) {
    return Current().OverlapCircleAll(center, radius, layerMask);
}
std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                                  bool hitTriggers) {
    return Current().Raycast(origin, direction, distance, layerMask, hitTriggers);
}
}  // namespace Physics

}  // namespace ka
