// SPDX-License-Identifier: MIT
#include "weapons/electricity.h"

#include "core/pied.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "weapons/special_powers.h"

namespace ka {

// Stiffens the fighter behind a collider that enters and files what it changed in an ElectricMark
// on the parent object, the single record that Restore and Stiffened work from. Entry switches
// colliders off, then freezes rotations; Restore puts the saved state back and destroys the mark.
void electricity::Start() {
    if (!source)
        if (GameObject* fx = world().Find("SoundEffect")) source = fx->GetComponent<AudioSource>();
}

void electricity::OnTriggerEnter(Collider& other) {
    GameObject* entering = other.gameObject();
    // A body part's parent is its fighter; a root body (an enemy's torso) is its own.
    GameObject* parent = entering->parent() ? entering->parent() : entering;
    ParentStick = parent;
    auto* mark = parent->GetComponent<ElectricMark>();
    if (!mark) mark = parent->AddComponent<ElectricMark>();
    if (!entering->GetComponent<teleportable>())
        for (Collider* c : parent->GetComponentsInChildren<Collider>(true)) {
            // Skipping colliders that are already off keeps Restore from switching on one that was
            // off before the zap, and keeps repeat entries from listing one twice.
            if (!c->enabled()) continue;
            c->SetEnabled(false);
            mark->colliders.emplace_back(c);
        }
    for (RigidBody* rb : parent->GetComponentsInChildren<RigidBody>(true)) {
        if (rb->gameObject()->GetComponent<teleportable>()) continue;
        if (auto* foot = rb->gameObject()->GetComponent<Pied>()) foot->haut = false;
        // A body zapped again already has its rotation frozen, so only the constraints found at
        // the first touch are kept; saving them again would make Restore bring back the freeze.
        bool known = false;
        for (const auto& [body, constraints] : mark->bodies) known = known || body.get() == rb;
        if (!known) mark->bodies.emplace_back(rb, rb->constraints());
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
        if (AudioSource* s = source.get(); s && PowerAbility1) s->PlayOneShot(PowerAbility1);
    }
}

bool electricity::Stiffened(const GameObject* root) { return root && root->GetComponent<ElectricMark>(); }

void electricity::Restore(GameObject* root) {
    auto* mark = root ? root->GetComponent<ElectricMark>() : nullptr;
    if (!mark) return;
    for (const Ref<Collider>& c : mark->colliders)
        if (Collider* collider = c.get()) collider->SetEnabled(true);
    for (const auto& [body, constraints] : mark->bodies)
        if (RigidBody* rb = body.get()) rb->SetConstraints(constraints);
    // Emptied before the destroy, so a second call that still found the mark would change nothing.
    mark->colliders.clear();
    mark->bodies.clear();
    root->world().Destroy(mark);
}

}  // namespace ka
