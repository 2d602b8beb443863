// SPDX-License-Identifier: MIT
#include "arenas/hazards/movible_object.h"

#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace ka {

// Runs a cycle of pause, first leg and second leg, counted in physics steps. FixedUpdate picks the
// phase from state, and each phase loads the next one's counter as it ends. Starting or enabling
// the object begins the cycle again at the pause, from wherever the object then stands.
void MovibleObject::Restart() {
    state = kPause;
    time1Actual = time1Max;
    time2Actual = time2Max;
    timePauseActual = timePauseMax;
}

void MovibleObject::Move(Vec2 velocity) {
    // The velocity is turned from own axes to world axes here, so both branches below add a world
    // offset.
    const Vec2 delta = transform().TransformDirection(velocity * Time::fixedDeltaTime());
    if (auto* body = gameObject()->GetComponent<RigidBody>(); body && body->bodyType() != BodyType::Static)
        body->MovePosition(body->position() + delta);
    else
        transform().Translate(delta, Space::World);
}

void MovibleObject::FixedUpdate() {
    switch (state) {
        case kPause:
            timePauseActual -= 1;
            // The counter drops before the test, so 50 gives 50 steps and a length of 0 still
            // takes one.
            if (timePauseActual < 1) {
                state = kFirstLeg;
                time1Actual = time1Max;
            }
            break;
        case kFirstLeg:
            time1Actual -= 1;
            Move(Moove1);
            if (time1Actual < 1) {
                state = kSecondLeg;
                time2Actual = time2Max;
            }
            break;
        case kSecondLeg:
            time2Actual -= 1;
            Move(Moove2);
            if (time2Actual < 1) {
                state = kPause;
                timePauseActual = timePauseMax;
            }
            break;
        default:
            Restart();
            break;
    }
}

}  // namespace ka
