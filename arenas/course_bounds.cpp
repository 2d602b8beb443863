#include "arenas/course_bounds.h"

#include <algorithm>

#include "core/skinad.h"
#include "modes/barre.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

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
}

void CourseBounds::FixedUpdate() {
    if (GameObject* body = world().Find("Body")) {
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
    for (skinad* part : world().FindObjectsOfType<skinad>()) {
        if (!part->AiPart || !part->AIAllBody) continue;
        if (part->transform().position().y < killY) part->AIAllBody->SetActive(false);
    }
}

}  // namespace ka
