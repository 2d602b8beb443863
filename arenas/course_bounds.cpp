// SPDX-License-Identifier: MIT
#include "arenas/course_bounds.h"

#include <algorithm>
#include <vector>

#include "core/skinad.h"
#include "modes/barre.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "weapons/electricity.h"

namespace ka {

namespace {

void ShiftBodies(GameObject* o, Vec2 delta) {
    if (auto* rb = o->GetComponent<RigidBody>()) {
        rb->SetPosition(rb->position() + delta);
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
    } else {
        o->transform().SetPosition(o->transform().position() + delta);
    }
    for (GameObject* c : o->children()) ShiftBodies(c, delta);
}

}  // namespace

void CourseBounds::ReturnBlue(float x) {
    GameObject* body = world().Find("Body");
    if (!body) return;
    GameObject* root = body->parent();
    if (!root) return;
    const Vec2 to{std::clamp(x, floorLeft + 5.0f, floorRight - 5.0f), returnHeight};
    const Vec2 delta = to - body->transform().position();
    for (GameObject* c : root->children()) ShiftBodies(c, delta);
    // Zapped by the course's end fence, he fell through the floor: back on the course he
    // gets his colliders and his loose joints back.
    electricity::Restore(root);
}

void CourseBounds::FixedUpdate() {
    if (!m_body) m_body = world().Find("Body");
    if (GameObject* body = m_body.get(); body && body->activeInHierarchy()) {
        const Vec2 p = body->transform().position();
        if (p.y < killY) {
            if (JoueurVIe && JoueurVIe->Hp > 0.0f) {
                JoueurVIe->Hp = 0.0f;
                ++falls;
                if (onBlueFall) onBlueFall();
            }
            ReturnBlue(p.x);
        }
    }
    auto gone = [&](Vec2 p) {
        return p.y < killY || p.y > ceiling || p.x < floorLeft - margin || p.x > floorRight + margin;
    };
    std::vector<GameObject*> away;
    // The physics layer's own list: this runs every step, a search over every object did not pay.
    for (RigidBody* rb : world().physics().bodies()) {
        GameObject* o = rb->gameObject();
        if (!o->activeInHierarchy() || !gone(rb->position())) continue;
        GameObject* top = o;
        while (top->parent()) top = top->parent();
        // The fighters' own parts and held weapons stay (blue is put back above); their
        // shots, loose bodies without a joint, are put away like everything else.
        if ((top->name == "Player" || top->name == "Player 2") &&
            (o->GetComponent<skinad>() || o->GetComponent<Joint>() || o == top || o->name == "Direction" ||
             o->name == "Direction2"))
            continue;
        // An enemy leaves whole; anything else alone.
        const auto* part = o->GetComponent<skinad>();
        away.push_back(part && part->AiPart && part->AIAllBody ? part->AIAllBody : o);
    }
    for (GameObject* o : away) {
        electricity::Restore(o);  // a pooled enemy comes back whole
        o->SetActive(false);
    }
}

}  // namespace ka
