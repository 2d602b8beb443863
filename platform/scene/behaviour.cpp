// SPDX-License-Identifier: MIT
#include "platform/scene/behaviour.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace ka {

// The bits match World::HookKind.
void Behaviour::FixedUpdate() { m_lacksHook |= 1u << 0; }
// This base body runs when a subclass has no override or calls it explicitly, and it records that
// the hook is missing by setting bit 1, value 2.
void Behaviour::Update() { m_lacksHook |= 1u << 1; }
void Behaviour::LateUpdate() { m_lacksHook |= 1u << 2; }

Behaviour::~Behaviour() {
    // Without a game object there is no world to be removed from.
    if (gameObject()) world().RemoveBehaviour(this);
}

RoutineId Behaviour::StartRoutine(Routine routine) { return world().StartRoutine(this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineId id) { world().StopRoutine(this, id); }
void Behaviour::StopAllRoutines() { world().StopAllRoutines(this); }
TimerId Behaviour::InvokeRepeating(std::function<void()> fn, float firstDelay, float period) {
    return world().AddTimer(this, std::move(fn), firstDelay, period);
}
TimerId Behaviour::Invoke(std::function<void()> fn, float delay) {
    // Uses the same timer call as InvokeRepeating; the negative period sets a single call apart
    // from a repeating one.
    return world().AddTimer(this, std::move(fn), delay, -1.0f);
}
void Behaviour::CancelInvoke(TimerId id) { world().CancelTimer(this, id); }
void Behaviour::CancelInvoke() { world().CancelTimers(this); }

}  // namespace ka
