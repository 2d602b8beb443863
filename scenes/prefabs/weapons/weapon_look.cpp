// SPDX-License-Identifier: MIT
#include "scenes/prefabs/weapons/weapon_look.h"

#include <algorithm>
#include <cmath>

#include "core/effacable.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/fighter.h"
#include "scenes/prefabs/hit_logic.h"
#include "scenes/prefabs/weapons/weapon_tuning.h"
#include "weapons/effects/power_looks.h"

namespace ka {

using namespace weapon_tuning;

// Builds weapon objects and their looks and colliders from coordinates written once, for a fighter
// facing right. M negates x for red, and each helper passes its positions through it, so callers
// must hand in unmirrored values or they are flipped twice. Held makes the physical object, Fixed
// hinges a further part to it, and the drawing helpers hang sprites or lines on "Look" children
// made by Shape. Colliders go on the object itself rather than on a child, so they belong to the
// body that Held added.
WeaponRig::WeaponRig(World& w, const FighterParts& f, bool r)
    : world(w), fighter(f), red(r), dir(r ? -1.0f : 1.0f), layer(r ? 12 : 9) {}

// Offsets straight down in world space and ignores the hand's rotation, so it holds only while the
// arm hangs: a hand at (2, 3) gives (2, 2.75).
Vec2 WeaponRig::HandTip(GameObject* hand) const { return hand->transform().position() + Vec2{0, -kHandHalfLength}; }

GameObject* WeaponRig::Held(const char* name, float mass, RigidBody* holder, Vec2 gripWorld, float limit) {
    GameObject* o = world.CreateObject(name, fighter.root);
    o->tag = "arme";
    o->SetLayer(layer);
    // Placed before the hinge is added, because the joint sits at the object's origin and that
    // origin has to be on the grip point.
    o->transform().SetPosition(gripWorld);
    auto* body = o->AddComponent<RigidBody>();
    body->SetMass(mass);
    body->SetAngularDrag(kWeaponAngularDrag);
    o->AddComponent<Effacable>();
    if (holder) {
        auto* hinge = o->AddComponent<HingeJoint>();
        hinge->SetConnectedBody(holder);
        hinge->SetLimits({-limit, limit});
        hinge->SetUseLimits(true);
    }
    // Every held part hurts: its hit record is wired to the opponent once both exist.
    AttachCollisionWeapon(o, !red, kHeldHit);
    o->SetActive(false);
    return o;
}

GameObject* WeaponRig::Fixed(const char* name, float mass, GameObject* first, Vec2 anchor, float limit) {
    // The anchor is mirrored first and then taken through the first part's transform, so that part
    // must already stand where it belongs.
    Vec2 at = first->transform().TransformPoint(M(anchor));
    return Held(name, mass, first->GetComponent<RigidBody>(), at, limit);
}

GameObject* WeaponRig::Child(const char* name, GameObject* parent, Vec2 local) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(M(local));
    o->SetLayer(layer);
    return o;
}

GameObject* WeaponRig::Shape(GameObject* o, Vec2 centre, float degrees, int order) {
    (void)order;
    GameObject* s = world.CreateObject("Look", o);
    s->SetLayer(layer);
    s->transform().SetLocalPosition(M(centre));
    // Negating the angle mirrors shapes that look the same after a half turn, such as boxes and
    // capsules: 30 degrees becomes -30 for red. Poly passes 0 and mirrors its points instead.
    s->transform().SetLocalRotation(degrees * dir);
    return s;
}

namespace {
SpriteRenderer* Sprite(GameObject* s, Color c, int order) {
    auto* r = s->AddComponent<SpriteRenderer>();
    r->color = c;
    r->outlineColor = kInk;
    r->outlineWidth = kLookOutline;
    r->sortingOrder = order;
    return r;
}
}  // namespace

SpriteRenderer* WeaponRig::Poly(GameObject* o, std::vector<Vec2> pts, Color c, int order) {
    GameObject* s = Shape(o, {}, 0, order);
    for (Vec2& p : pts) p = M(p);
    // Mirroring turns a counter-clockwise outline clockwise, and reversing the order restores it:
    // (0,0), (1,0), (0,1) becomes (0,1), (-1,0), (0,0) for red.
    if (red) std::reverse(pts.begin(), pts.end());
    auto* r = Sprite(s, c, order);
    r->shape = SpriteShape::Polygon;
    r->points = std::move(pts);
    return r;
}

// The ends `a` and `b` are the centres of the round caps, so the shape reaches `radius` beyond
// each: from (0, 0) to (3, 4) with radius 0.5 it is 6 long and 1 thick. Equal ends give a plain
// disc.
SpriteRenderer* WeaponRig::Caps(GameObject* o, Vec2 a, Vec2 b, float radius, Color c, int order) {
    Vec2 d = b - a;
    float len = d.magnitude();
    GameObject* s = Shape(o, (a + b) * 0.5f, std::atan2(d.y, d.x) * kRad2Deg, order);
    auto* r = Sprite(s, c, order);
    r->shape = SpriteShape::Capsule;
    r->size = {len + 2 * radius, 2 * radius};
    return r;
}

SpriteRenderer* WeaponRig::Disc(GameObject* o, Vec2 centre, float radius, Color c, int order) {
    GameObject* s = Shape(o, centre, 0, order);
    auto* r = Sprite(s, c, order);
    r->shape = SpriteShape::Circle;
    r->size = {2 * radius, 2 * radius};
    return r;
}

SpriteRenderer* WeaponRig::Box(GameObject* o, Vec2 centre, Vec2 size, float degrees, Color c, int order) {
    GameObject* s = Shape(o, centre, degrees, order);
    auto* r = Sprite(s, c, order);
    r->shape = SpriteShape::RoundedRect;
    // The shorter side sets the rounding, so a 1 by 0.3 box gets corners of 0.06.
    r->cornerRadius = std::min(size.x, size.y) * 0.2f;
    r->size = size;
    return r;
}

LineRenderer* WeaponRig::Line(GameObject* o, std::vector<Vec2> pts, float width, Color c, int order) {
    GameObject* s = Shape(o, {}, 0, order);
    auto* l = s->AddComponent<LineRenderer>();
    l->useWorldSpace = false;
    // Mirrored but not reversed, unlike Poly: the order tells the ends apart, and the gauge relies
    // on its point 1 staying the moving end.
    for (Vec2& p : pts) p = M(p);
    l->points = std::move(pts);
    l->startWidth = l->endWidth = width;
    l->startColor = l->endColor = c;
    l->sortingOrder = order;
    return l;
}

LineRenderer* WeaponRig::Rope(GameObject* o, std::vector<Vec2> pts, float width, Color c, int order) {
    GameObject* s = Shape(o, {}, 0, order);
    auto* l = s->AddComponent<CoredLine>();
    l->useWorldSpace = false;
    for (Vec2& p : pts) p = M(p);
    l->points = std::move(pts);
    // Thinner requests are raised to the minimum, so 0.05 is drawn at 0.11.
    l->startWidth = l->endWidth = std::max(width, kRopeMinWidth);
    l->startColor = l->endColor = c;
    l->sortingOrder = order;
    return l;
}

void WeaponRig::BoxShape(GameObject* o, Vec2 centre, Vec2 size) {
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetOffset(M(centre));
}

void WeaponRig::CircleShape(GameObject* o, Vec2 centre, float radius) {
    auto* c = o->AddComponent<CircleCollider>();
    c->SetRadius(radius);
    c->SetOffset(M(centre));
}

// Mirrors and reorders exactly as Poly does, so the same points passed to both give a collider
// that matches the drawing on either side.
void WeaponRig::PolyShape(GameObject* o, std::vector<Vec2> pts) {
    for (Vec2& p : pts) p = M(p);
    if (red) std::reverse(pts.begin(), pts.end());
    o->AddComponent<PolygonCollider>(std::move(pts));
}

}  // namespace ka
