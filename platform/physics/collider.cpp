// SPDX-License-Identifier: MIT
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/physics/physics_internal.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {

namespace {

// Turns a collider's settings, transform and layer into one Box2D fixture and keeps the two in
// step. Changes of shape, scale, trigger flag or parent end in Rebuild, which picks the nearest
// RigidBody up the hierarchy or a static body of the collider's own, has the subclass's BuildShape
// fill a ColliderShapeBuilder, then reshapes or replaces the fixture. A shape that fails its
// checks leaves the collider without a fixture and logs the reason. The fixture has to go before
// the link to its RigidBody is cut, because DestroyFixture uses that link to refresh the mass.
std::uint64_t g_nextSerial = 0;

PhysicsWorld::Impl& ImplOf(const Component& c) { return c.world().physics().impl(); }

Vec2 Scaled(Vec2 p, Vec2 s) { return {p.x * s.x, p.y * s.y}; }

std::string Fmt(Vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buf;
}

std::string Fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

// ---------------------------------------------------------------- polygon checks

bool ValidateBox2dPolygon(const b2Vec2* points, int count, std::string& error) {
    // Checked before anything is copied, since ps and hull below have room for
    // b2_maxPolygonVertices entries and no more.
    if (count < 3 || count > b2_maxPolygonVertices) {
        error = "needs 3 to 8 points";
        return false;
    }
    for (int i = 0; i < count; ++i)
        if (!points[i].IsValid()) {
            error = "has a point that is not finite";
            return false;
        }
    // The same welding and gift-wrapping b2PolygonShape::Set does, so that whatever
    // passes here cannot trip its asserts.
    b2Vec2 ps[b2_maxPolygonVertices];
    int n = 0;
    // A squared distance, to match b2DistanceSquared: points closer than half of b2_linearSlop
    // count as one.
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    for (int i = 0; i < count; ++i) {
        bool unique = true;
        for (int j = 0; j < n; ++j)
            if (b2DistanceSquared(points[i], ps[j]) < weld) {
                unique = false;
                break;
            }
        if (unique) ps[n++] = points[i];
    }
    if (n < 3) {
        error = "has fewer than 3 distinct points once scaled";
        return false;
    }
    // The rightmost point, the lowest one on a tie, is sure to be a hull corner, so the walk can
    // start there.
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        float x = ps[i].x;
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int hull[b2_maxPolygonVertices];
    int m = 0;
    int ih = i0;
    for (;;) {
        // Tested before hull[m] is written: if rounding keeps the walk from returning to its
        // start, this ends the loop inside the array.
        if (m >= n) {
            error = "has no proper convex hull";
            return false;
        }
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            b2Vec2 r = ps[ie] - ps[hull[m]];
            b2Vec2 v = ps[j] - ps[hull[m]];
            float c = b2Cross(r, v);
            // A negative cross product puts j clockwise of the current candidate, so j replaces
            // it; what remains has every other point on its left, and the hull comes out
            // counter-clockwise.
            if (c < 0.0f) ie = j;
            // On a straight line the farther point wins, which drops points in the middle of an
            // edge: from (0,0), (2,0) beats (1,0).
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) {
        error = "is degenerate (its points are collinear)";
        return false;
    }
    b2Vec2 hv[b2_maxPolygonVertices];
    for (int i = 0; i < m; ++i) hv[i] = ps[hull[i]];
    for (int i = 0; i < m; ++i) {
        b2Vec2 edge = hv[(i + 1) % m] - hv[i];
        if (edge.LengthSquared() <= b2_epsilon * b2_epsilon) {
            error = "has an edge of zero length";
            return false;
        }
    }
    // Sums a fan of triangles around hv[0]. The unit square gives 0 + 0.5 + 0.5 + 0 = 1; the first
    // and last terms vanish because one of their edges is zero. Counter-clockwise order makes the
    // sum positive.
    float area = 0.0f;
    b2Vec2 s = hv[0];
    for (int i = 0; i < m; ++i) {
        b2Vec2 e1 = hv[i] - s;
        b2Vec2 e2 = (i + 1 < m ? hv[i + 1] : hv[0]) - s;
        area += 0.5f * b2Cross(e1, e2);
    }
    // Written as a negated "greater than" so that a NaN area is refused as well.
    if (!(area > kMinShapeArea)) {
        error = "has no area once scaled";
        return false;
    }
    return true;
}

namespace {

// Consecutive duplicates dropped; then every turn must go the same way, once around.
bool IsConvexLoop(const std::vector<Vec2>& raw) {
    std::vector<Vec2> p;
    for (Vec2 v : raw)
        if (p.empty() || (v - p.back()).sqrMagnitude() > 1e-12f) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).sqrMagnitude() <= 1e-12f) p.pop_back();
    std::size_t n = p.size();
    if (n < 3) return false;
    float extent = 0.0f;
    for (Vec2 v : p) extent = std::max(extent, v.sqrMagnitude());
    // Cross products grow with the square of the coordinates, so the tolerance does too; turns
    // below it count as straight and do not set or contradict the sign.
    const float tol = 1e-6f * std::max(extent, 1e-12f);
    int sign = 0;
    double turning = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 e1 = p[(i + 1) % n] - p[i];
        Vec2 e2 = p[(i + 2) % n] - p[(i + 1) % n];
        float cross = Vec2::Cross(e1, e2);
        if (std::fabs(cross) > tol) {
            int s = cross > 0.0f ? 1 : -1;
            if (sign == 0) sign = s;
            if (s != sign) return false;
        }
        turning += std::atan2(static_cast<double>(cross), static_cast<double>(Vec2::Dot(e1, e2)));
    }
    // One trip around turns by 360 degrees in either direction: a square makes four turns of 90. A
    // five-pointed star also turns the same way at every corner, but its five turns of 144 add up
    // to 720, so it is refused here.
    return std::fabs(std::fabs(turning) - 2.0 * 3.14159265358979) < 1e-3;
}

}  // namespace

// ---------------------------------------------------------------- Collider

Collider::Collider() : m_serial(++g_nextSerial) { AddKind(kColliderKind); }

Collider::~Collider() {
    // Set first, so that a Rebuild or OnTransformChanged reaching this object during teardown
    // returns at once.
    m_dying = true;
    if (!gameObject()) return;
    DestroyFixture();  // ends its contacts: EndContact is queued
    DestroyOwnBody();
    Unregister();
}

void Collider::OnActiveChanged(bool active) {
    m_active = active;
    Rebuild();
}

// The search starts at the collider's own object, so the nearest body wins. Bodies being destroyed
// are skipped, which lets a rebuild during their teardown settle on a body further up or on none.
RigidBody* Collider::FindBody() const {
    for (const GameObject* o = gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (c && c->isKind(kRigidBodyKind))
                if (auto* rb = static_cast<RigidBody*>(c.get()); !rb->m_dying) return rb;
    return nullptr;
}

namespace {
// Where the collider's object frame sits in the frame of `rb`'s body (identity when
// they are the same object, or when there is no body and the collider owns one).
void Placement(const Collider& c, const RigidBody* rb, Vec2& pos, float& rot) {
    if (!rb || rb->gameObject() == c.gameObject()) {
        pos = {};
        rot = 0.0f;
        return;
    }
    const Transform& body = rb->gameObject()->transform();
    const Transform& self = c.gameObject()->transform();
    float bodyRot = body.rotation();
    // The world offset is turned back into the body's frame. With the body at (2,0) rotated by 90
    // degrees and the collider at (2,3), the offset (0,3) becomes (3,0). Scale plays no part here;
    // BuildShape applies it.
    pos = Vec2::Rotate(self.position() - body.position(), -bodyRot);
    rot = self.rotation() - bodyRot;
}
}  // namespace

bool Collider::PlacementChanged(RigidBody* rb) const {
    Vec2 pos;
    float rot;
    Placement(*this, rb, pos, rot);
    // Tolerant: moving an ancestor re-derives the same placement up to rounding, and a
    // needless rebuild would restart the collider's contacts.
    Vec2 scale = transform().lossyScale();
    // The tolerance is absolute up to 1 and relative beyond: 0.00001 near zero, 0.002 around 200.
    // A NaN is near nothing and so counts as a change.
    auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * std::max(1.0f, std::fabs(y)); };
    return !near(pos.x, m_builtPosition.x) || !near(pos.y, m_builtPosition.y) || !near(rot, m_builtRotation) ||
           !near(scale.x, m_builtScale.x) || !near(scale.y, m_builtScale.y);
}

// Brings the fixture in line with the current state and can be called again at any point outside a
// physics step. It ends with no fixture (inactive, body not created yet, bad shape), with the old
// fixture reshaped, or with a new one.
void Collider::Rebuild() {
    if (m_dying) return;
    PhysicsWorld::Impl& s = ImplOf(*this);
    // Box2D does not allow fixtures or bodies to be created or destroyed while it is stepping.
    s.AssertUnlocked("a collider was rebuilt");
    if (!m_active) {
        DestroyFixture();
        DestroyOwnBody();
        Unregister();
        return;
    }
    RigidBody* rb = FindBody();
    // The old fixture sits on the previous body, so it goes first, while m_attachedBody still
    // names that body. Unregister clears the pointer, which is then the right value when rb is
    // null.
    if (rb != m_attachedBody) {
        DestroyFixture();
        Unregister();
        if (rb) {
            rb->m_colliders.push_back(this);
            m_attachedBody = rb;
        }
    }
    int oldLayer = m_layer, oldGroup = m_group;
    m_layer = gameObject()->layer();
    m_group = rb ? rb->m_group : 0;

    Vec2 pos;
    float rot;
    Placement(*this, rb, pos, rot);
    // Recorded before the shape is tried, so after a refused shape PlacementChanged still compares
    // with the latest attempt.
    m_builtPosition = pos;
    m_builtRotation = rot;
    m_builtScale = transform().lossyScale();

    b2Body* body = nullptr;
    if (rb) {
        // A collider sits on a RigidBody or on its own static body, not both; this also drops a
        // fixture still on the own body.
        DestroyOwnBody();
        if (!rb->m_body) {  // the body is created later and adopts us then
            DestroyFixture();
            return;
        }
        body = rb->m_body;
    } else {
        PlaceOwnBody();
        body = m_ownBody;
    }

    ColliderShapeBuilder b;
    // Shapes are built in the body's frame. For an own body the placement is the identity, because
    // that body carries the object's pose itself.
    b.placement.Set(ToB2(pos), rot * kDeg2Rad);
    b.scale = m_builtScale;
    bool ok = pos.isFinite() && std::isfinite(rot) && b.scale.isFinite();
    if (!ok) b.error = "object pose or scale is not finite";
    if (ok) ok = BuildShape(b);
    if (!ok) {
        DestroyFixture();
        Log::Warning("collider on '" + gameObject()->name + "' " + b.error + "; it has no shape");
        return;
    }
    // Body and sensor flag have to match as well as the shape type, which also makes the casts
    // below valid. Boxes and polygons both use b2PolygonShape.
    if (m_fixture && m_fixture->GetBody() == body && m_fixture->IsSensor() == m_isTrigger &&
        m_fixture->GetShape()->GetType() == b.shape->GetType()) {
        // Same fixture, new geometry (a growing blast, a rescaled weapon): reshaping it
        // in place keeps its contacts, so touching pairs get no exit and re-enter.
        b2Shape* shape = m_fixture->GetShape();
        if (shape->GetType() == b2Shape::e_circle)
            *static_cast<b2CircleShape*>(shape) = b.circle;
        else
            *static_cast<b2PolygonShape*>(shape) = b.polygon;
        body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the proxies
        // Box2D does not update contacts between sleeping bodies, so a sleeping body would not
        // notice its new shape.
        body->SetAwake(true);
        if (m_layer != oldLayer || m_group != oldGroup) m_fixture->Refilter();
        s.needPairUpdate = true;
        if (rb) rb->ApplyMass();
        return;
    }
    DestroyFixture();
    b2FixtureDef def;
    def.shape = b.shape;
    def.density = 0.0f;  // the body's mass is ours (RigidBody::ApplyMass), not Box2D's
    // Friction and bounciness are copied when the fixture is made; later changes go straight to it
    // through SetFriction and SetBounciness, so the in-place path above need not repeat them.
    def.friction = m_friction;
    def.restitution = m_bounciness;
    def.isSensor = m_isTrigger;
    // Leads from a fixture back to its collider. The pointer stays valid because the destructor
    // removes the fixture first.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    m_fixture = body->CreateFixture(&def);
    if (rb) rb->ApplyMass();
}

void Collider::PlaceOwnBody() {
    PhysicsWorld::Impl& s = ImplOf(*this);
    Vec2 pos = transform().position();
    float rot = transform().rotation();
    // With a bad pose an existing body stays where it is, while a first one starts at the origin
    // unrotated, so Rebuild still has a body to work with.
    if (!pos.isFinite() || !std::isfinite(rot)) {
        Log::Warning("collider on '" + gameObject()->name + "': object pose is not finite; not moved");
        if (m_ownBody) return;
        pos = {};
        rot = 0.0f;
    }
    b2Vec2 p = ToB2(pos);
    float a = rot * kDeg2Rad;
    if (!m_ownBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = p;
        def.angle = a;
        m_ownBody = s.world.CreateBody(&def);
        return;
    }
    // An exact comparison: an unmoved body skips the proxy refresh and the pair update.
    if (p == m_ownBody->GetPosition() && a == m_ownBody->GetAngle()) return;
    m_ownBody->SetTransform(p, a);
    s.needPairUpdate = true;
}

void Collider::DestroyFixture() {
    if (!m_fixture) return;
    ImplOf(*this).AssertUnlocked("a collider's shape was destroyed");
    b2Body* body = m_fixture->GetBody();
    body->DestroyFixture(m_fixture);
    // Cleared before ApplyMass runs, because this collider is still in the body's list then and
    // would hold a dangling pointer.
    m_fixture = nullptr;
    // The own static body has no mass to refresh, and a dying RigidBody is left alone.
    if (m_attachedBody && !m_attachedBody->m_dying && body == m_attachedBody->m_body) m_attachedBody->ApplyMass();
}

void Collider::DestroyOwnBody() {
    if (!m_ownBody) return;
    // DestroyBody frees the fixtures on the body by itself, which would leave m_fixture dangling.
    if (m_fixture && m_fixture->GetBody() == m_ownBody) DestroyFixture();
    ImplOf(*this).world.DestroyBody(m_ownBody);
    m_ownBody = nullptr;
}

// Call it after DestroyFixture: once m_attachedBody is null, the body's mass is no longer
// refreshed.
void Collider::Unregister() {
    if (!m_attachedBody) return;
    auto& list = m_attachedBody->m_colliders;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_attachedBody = nullptr;
}

void Collider::OnTransformChanged(bool /*scaleChanged*/) {
    if (!m_active || m_dying) return;
    ImplOf(*this).AssertUnlocked("a collider's transform was assigned");
    // A re-parent may hand us to another body; a child collider's pose within its body
    // or a new scale needs a new shape. Otherwise only a static collider has to follow.
    RigidBody* rb = FindBody();
    // Without a RigidBody the placement is the identity on both sides, so a static collider that
    // merely moves gets past this test and PlaceOwnBody moves it without touching the shape.
    if (rb != m_attachedBody || PlacementChanged(rb)) {
        Rebuild();
        return;
    }
    if (m_ownBody) PlaceOwnBody();
}

void Collider::OnLayerChanged() {
    m_layer = gameObject()->layer();
    if (!m_fixture) return;
    m_fixture->Refilter();
    ImplOf(*this).needPairUpdate = true;
}

void Collider::ShapeChanged() {
    // An inactive collider just keeps the new setting; OnActiveChanged builds the shape with it
    // later.
    if (m_active) Rebuild();
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    ShapeChanged();  // a new fixture, so its contacts restart as the new kind
}

void Collider::SetOffset(Vec2 offset) {
    // Refused here, so the working shape stays. Sizes, radii and points are stored first and
    // judged in BuildShape, where a bad value costs the collider its fixture.
    if (!offset.isFinite()) {
        Log::Warning("collider on '" + gameObject()->name + "': offset must be finite; kept the old one");
        return;
    }
    m_offset = offset;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    if (!std::isfinite(friction) || friction < 0.0f) {
        Log::Warning("collider on '" + gameObject()->name + "': friction must be finite and not negative");
        return;
    }
    m_friction = friction;
    if (!m_fixture) return;
    m_fixture->SetFriction(friction);
    // A contact mixes the friction of its two fixtures when it is created and keeps the result, so
    // existing ones have to be reset. The list covers the whole body, hence the test for this
    // fixture.
    for (b2ContactEdge* e = m_fixture->GetBody()->GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == m_fixture || e->contact->GetFixtureB() == m_fixture)
            e->contact->ResetFriction();
}

void Collider::SetBounciness(float bounciness) {
    if (!std::isfinite(bounciness) || bounciness < 0.0f) {
        Log::Warning("collider on '" + gameObject()->name + "': bounciness must be finite and not negative");
        return;
    }
    m_bounciness = bounciness;
    if (!m_fixture) return;
    m_fixture->SetRestitution(bounciness);
    // Restitution is stored in each contact in the same way.
    for (b2ContactEdge* e = m_fixture->GetBody()->GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == m_fixture || e->contact->GetFixtureB() == m_fixture)
            e->contact->ResetRestitution();
}

void Collider::SetDensity(float density) {
    if (!std::isfinite(density) || density < 0.0f) {
        Log::Warning("collider on '" + gameObject()->name + "': density must be finite and not negative");
        return;
    }
    m_density = density;
    // Without a shape there is nothing to weigh; Rebuild calls ApplyMass once the fixture exists.
    if (m_attachedBody && m_fixture) m_attachedBody->ApplyMass();
}

Bounds Collider::bounds() const {
    // With no shape the result is a box of zero size at the object's position, not an empty or
    // invalid one.
    if (!m_fixture) {
        Vec2 p = transform().position();
        return {p, p};
    }
    // Uses the pose of the Box2D body, not the Transform, so the result matches what the physics
    // holds.
    const b2Transform& xf = m_fixture->GetBody()->GetTransform();
    const b2Shape* shape = m_fixture->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(shape);
        Vec2 centre = ToVec(b2Mul(xf, c->m_p));
        Vec2 r(c->m_radius, c->m_radius);
        return {centre - r, centre + r};
    }
    auto* poly = static_cast<const b2PolygonShape*>(shape);
    // Starting from a real vertex keeps the origin out of the result. The thin skin Box2D adds
    // around polygons is not included.
    Vec2 lo = ToVec(b2Mul(xf, poly->m_vertices[0]));
    Vec2 hi = lo;
    for (int i = 1; i < poly->m_count; ++i) {
        Vec2 v = ToVec(b2Mul(xf, poly->m_vertices[i]));
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return {lo, hi};
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    return m_fixture && worldPoint.isFinite() && m_fixture->TestPoint(ToB2(worldPoint));
}

Vec2 Collider::worldCenter() const { return transform().TransformPoint(m_offset); }

// ---------------------------------------------------------------- shapes

void BoxCollider::SetSize(Vec2 size) {
    m_size = size;  // an invalid size is refused (with a log line) when the shape is built
    ShapeChanged();
}

bool BoxCollider::BuildShape(ColliderShapeBuilder& b) const {
    if (!m_size.isFinite() || !(m_size.x > 0.0f) || !(m_size.y > 0.0f)) {
        b.error = "has box size " + Fmt(m_size) + ": it must be positive and finite";
        return false;
    }
    // A mirrored scale keeps the size positive, while the offset below uses the signed scale and
    // does flip. Size (2,1) at scale (-3,2) gives half extents 3 and 1, and an offset of (1,0)
    // lands at (-3,0).
    float hx = 0.5f * m_size.x * std::fabs(b.scale.x);
    float hy = 0.5f * m_size.y * std::fabs(b.scale.y);
    if (!std::isfinite(hx) || !std::isfinite(hy) || !(4.0f * hx * hy > kMinShapeArea)) {
        b.error = "has box size " + Fmt(m_size) + " at scale " + Fmt(b.scale) + ", which leaves no area";
        return false;
    }
    b2Vec2 centre = b2Mul(b.placement, ToB2(Scaled(offset(), b.scale)));
    b.polygon.SetAsBox(hx, hy, centre, b.placement.q.GetAngle());
    b.shape = &b.polygon;
    return true;
}

void CircleCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

bool CircleCollider::BuildShape(ColliderShapeBuilder& b) const {
    if (!std::isfinite(m_radius) || !(m_radius > 0.0f)) {
        b.error = "has radius " + Fmt(m_radius) + ": it must be positive and finite";
        return false;
    }
    // A circle cannot become an ellipse, so the larger axis decides: radius 0.5 at scale (1,-3)
    // gives 1.5.
    float r = m_radius * std::max(std::fabs(b.scale.x), std::fabs(b.scale.y));
    if (!std::isfinite(r) || !(kPi * r * r > kMinShapeArea)) {
        b.error = "has radius " + Fmt(m_radius) + " at scale " + Fmt(b.scale) + ", which leaves no area";
        return false;
    }
    b.circle.m_p = b2Mul(b.placement, ToB2(Scaled(offset(), b.scale)));
    b.circle.m_radius = r;
    b.shape = &b.circle;
    return true;
}

// Starts as a unit square centred on the object, listed counter-clockwise.
PolygonCollider::PolygonCollider() : m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    m_points = std::move(points);
    ShapeChanged();
}

bool PolygonCollider::BuildShape(ColliderShapeBuilder& b) const {
    int n = static_cast<int>(m_points.size());
    if (n < 3 || n > b2_maxPolygonVertices) {
        b.error = "has " + std::to_string(n) + " polygon points: it needs 3 to 8";
        return false;
    }
    for (Vec2 p : m_points)
        if (!p.isFinite()) {
            b.error = "has a polygon point that is not finite";
            return false;
        }
    // Box2D would quietly take the convex hull and fill in a dent, so concave outlines are refused
    // here, on the points as given.
    if (!IsConvexLoop(m_points)) {
        b.error = "has a polygon that is not convex (or not a simple loop)";
        return false;
    }
    b2Vec2 verts[b2_maxPolygonVertices];
    // The offset is added before scaling, so it scales and mirrors with the points. A negative
    // scale on one axis reverses the winding, which does no harm because the hull is wound afresh.
    for (int i = 0; i < n; ++i) verts[i] = b2Mul(b.placement, ToB2(Scaled(m_points[i] + offset(), b.scale)));
    std::string why;
    // Needed after IsConvexLoop because scaling can spoil a good outline: at a tiny scale its
    // points weld together or its area vanishes.
    if (!ValidateBox2dPolygon(verts, n, why)) {
        b.error = "has a polygon that " + why;
        return false;
    }
    b.polygon.Set(verts, n);
    b.shape = &b.polygon;
    return true;
}

}  // namespace ka
