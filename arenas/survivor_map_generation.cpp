// SPDX-License-Identifier: MIT
#include "arenas/survivor_map_generation.h"

#include "core/skinad.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/util/random.h"

namespace ka {

// Lays out the course by moving cursors along x: one for the stair line, then one for each of the
// three platform rows. The cursors and TypeObject are members that Generate overwrites as it goes.
// Body parts are released only after everything is placed.
void SurvivorMapGeneration::Start() { Generate(); }

GameObject* SurvivorMapGeneration::Place(const Template& t, Vec2 at, float rotation) {
    // An empty template places nothing and callers record nothing, but their cursors still
    // advance.
    if (!t) return nullptr;
    return world().Instantiate(t, at, rotation, gameObject());
}

void SurvivorMapGeneration::Generate() {
    if (m_done) return;
    m_done = true;
    TypeObject = 1;
    profond = 6.1f;
    escalierHauteur = 1.5f;
    escalieStablerHauteur = 1.5f;
    separationEntreElement = kStep;

    separationEntreElement1 = Random::Range(-10.0f, 17.66f);
    // Each later row starts from its own draw plus half the previous row's start: a first start of
    // 10 and a draw of 4 give 9.
    separationEntreElement2 = Random::Range(-10.0f, 17.66f) + separationEntreElement1 * 0.5f;
    separationEntreElement3 = Random::Range(-10.0f, 17.66f) + separationEntreElement2 * 0.5f;

    // The ground line ends on a cycle's stair step, so the last gap is closed by a stair
    // or by the end of the course, never left open mid-cycle.
    while (separationEntreElement < kCourseEnd || TypeObject != 2) {
        // The cycle is step, stair, random gap. From 17.66 the first step leads to 35.32, where
        // the first stair stands, and the cursor then moves to 52.98 before the gap is added.
        if (TypeObject == 1) {
            separationEntreElement += kStep;
            TypeObject = 2;
        } else if (TypeObject == 2) {
            if (GameObject* s = Place(EscalierStable, {separationEntreElement, escalierHauteur}, 0.0f))
                stairs.push_back(s);
            TypeObject = 3;
            // Only a draw of 0 leaves the stair without a propeller.
            if (Random::Range(0, 6) != 0) {
                const float x = separationEntreElement + Random::Range(-10.0f, 10.0f);
                if (GameObject* p = Place(Propulseur, {x, escalierHauteur}, kPropellerTurn)) propellers.push_back(p);
            }
            separationEntreElement += kStep;
        } else {
            separationEntreElement += static_cast<float>(Random::Range(30, 60));
            TypeObject = 1;
        }
    }

    // Pointers let the loop below advance the member cursors themselves.
    float* cursors[3] = {&separationEntreElement1, &separationEntreElement2, &separationEntreElement3};
    const float heights[3] = {separationHauteurElement1, separationHauteurElement2, separationHauteurElement3};
    auto anyLeft = [&] {
        for (float* c : cursors)
            if (*c < kCourseEnd) return true;
        return false;
    };
    while (anyLeft()) {
        const int r = Random::Range(0, 3);
        TypeObject = Random::Range(0, 4);
        // A draw of 0 matches no row, so it is thrown away and the loop draws again.
        if (TypeObject < 1 || TypeObject > 3) continue;
        float& cursor = *cursors[TypeObject - 1];
        const float y = heights[TypeObject - 1];
        // A finished row can still be drawn; it is passed over until the other rows reach the end
        // too. Each placement advances its cursor by at least 30, so the rows do finish.
        if (cursor >= kCourseEnd) continue;
        if (GameObject* p = Place(Plateform, {cursor, y}, 0.0f)) platforms.push_back(p);
        if (r != 1) {
            const float x = cursor + Random::Range(-10.0f, 10.0f);
            if (GameObject* p = Place(Propulseur, {x, y + 5.0f}, kPropellerTurn)) propellers.push_back(p);
        }
        cursor += static_cast<float>(Random::Range(30, 70));
    }

    for (skinad* part : world().FindObjectsOfType<skinad>(true))
        if (auto* rb = part->gameObject()->GetComponent<RigidBody>()) rb->SetConstraints(RigidbodyConstraints::None);
}

}  // namespace ka
