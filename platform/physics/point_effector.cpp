// SPDX-License-Identifier: MIT
#include "platform/physics/point_effector.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "platform/util/random.h"

namespace ka {

namespace {
// The inverse modes would fling a body sitting on the centre to infinity.
constexpr float kMinInverseDistance = 0.1f;
}  // namespace

// The effector list holds raw pointers, so the entry must go with the component. Without a game
// object there is no world to reach.
PointEffector::~PointEffector() {
    if (gameObject()) world().physics().impl().UnregisterEffector(this);
}

void PointEffector::OnActiveChanged(bool active) {
    PhysicsWorld::Impl& s = world().physics().impl();
    if (active)
        s.RegisterEffector(this);
    else
        s.UnregisterEffector(this);
}

// Walks the trigger colliders on this object, finds bodies by bounding box, then checks the exact
// shapes before pushing.
void PointEffector::Apply() {
    if (!std::isfinite(forceMagnitude) || !std::isfinite(forceVariation) || !std::isfinite(distanceScale)) {
        if (!m_warned) Log::Warning("point effector on '" + gameObject()->name + "' has a non-finite setting");
        m_warned = true;
        return;
    }
    if (forceMagnitude == 0.0f && forceVariation == 0.0f) return;
    PhysicsWorld::Impl& s = world().physics().impl();
    float magnitude = forceMagnitude;
    // Drawn once per call, so all bodies pushed in this step share the same magnitude.
    if (forceVariation != 0.0f) magnitude += Random::Range(-forceVariation, forceVariation);

    bool anyTrigger = false;
    std::vector<b2Body*>& done = s.effectorScratch;
    // Bodies already handled in this call. A body with several fixtures, or one inside two of the
    // triggers, is pushed once, by the first trigger that finds it.
    done.clear();
    const auto& list = gameObject()->components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i] || !list[i]->isKind(Component::kColliderKind)) continue;
        auto* c = static_cast<Collider*>(list[i].get());
        if (!c->isTrigger()) continue;
        anyTrigger = true;
        b2Fixture* f = c->fixture();
        // No live fixture means nothing can overlap; the collider still counts as a trigger for
        // the warning below.
        if (!f || !f->GetBody()->IsEnabled()) continue;
        const b2Body* own = f->GetBody();
        const b2Transform& ownXf = own->GetTransform();
        b2Vec2 centre = ToB2(c->worldCenter());
        s.Query(f->GetAABB(0), [&](b2Fixture* g) {
            b2Body* body = g->GetBody();
            if (body == own || body->GetType() != b2_dynamicBody || !body->IsEnabled()) return;
            const Collider* other = ColliderOf(g);
            if (!other || !((colliderMask >> other->filterLayer()) & 1u)) return;
            if (std::find(done.begin(), done.end(), body) != done.end()) return;
            if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, ownXf, body->GetTransform())) return;
            done.push_back(body);
            b2Vec2 d = body->GetWorldCenter() - centre;
            float dist = d.Normalize();
            if (dist <= 0.0f) return;  // on the centre: no direction to push along
            float strength = magnitude;
            // The clamp applies to the scaled distance. With magnitude 10, distance 2.5 and scale
            // 2, scaled is 5: the linear mode gives 2 and the squared mode 0.4.
            float scaled = std::max(dist * distanceScale, kMinInverseDistance);
            if (forceMode == EffectorForceMode::InverseLinear) strength /= scaled;
            if (forceMode == EffectorForceMode::InverseSquared) strength /= scaled * scaled;
            // `d` has unit length after Normalize, so strength alone sets the size; true wakes a
            // sleeping body.
            body->ApplyForceToCenter(strength * d, true);
        });
    }
    // m_warned is shared with the non-finite check, so an effector logs one warning in its
    // lifetime.
    if (!anyTrigger && !m_warned) {
        Log::Warning("point effector on '" + gameObject()->name + "' needs a trigger collider on the same object");
        m_warned = true;
    }
}

}  // namespace ka
