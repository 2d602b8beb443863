// SPDX-License-Identifier: MIT
#pragma once
// Game logic components. Override the hooks you need; the frame loop calls them in
// creation order (see the frame description in world.h).
#include <cstdint>
#include <functional>

#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace ka {

class Collider;
struct Collision;
struct PointerEventData;

/// Identifies a started routine or a timer of one behaviour.
using RoutineId = std::uint64_t;
using TimerId = std::uint64_t;

class Behaviour : public Component {
public:
    Behaviour() { AddKind(kBehaviourKind); }
    ~Behaviour() override;

    // Lifetime hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Loop hooks: FixedUpdate once per physics step (0.02 s), Update and LateUpdate once
    // per frame. The empty defaults tell the world that this behaviour has no such hook,
    // so its passes stop visiting it; an override must not call them.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    // Physics hooks, called after the step that produced them.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // UI pointer hooks, for behaviours on objects with a rect transform.
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}

    /// Starts a routine; it runs at once up to its first wait. Routines stop when the
    /// object becomes inactive or the behaviour is destroyed, not when it is disabled.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Calls `fn` after `firstDelay` seconds of game time, then every `period` seconds.
    /// Timers run on while the object is inactive; they end with the behaviour or on cancel.
    TimerId InvokeRepeating(std::function<void()> fn, float firstDelay, float period);
    /// Calls `fn` once after `delay` seconds of game time.
    TimerId Invoke(std::function<void()> fn, float delay);
    void CancelInvoke(TimerId id);
    void CancelInvoke();

    bool started() const { return m_started; }

private:
    friend class World;
    std::uint64_t m_sequence = 0;    // creation order within the world
    std::uint8_t m_inHookLists = 0;  // bit per loop hook: listed in that hook's pass
    std::uint8_t m_lacksHook = 0;    // bit per loop hook: the default ran, nothing to call
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable reported, OnDisable not yet
    bool m_destroyCalled = false;
};

/// The component as a behaviour, or null; a tag test, cheap enough for per-step paths.
inline Behaviour* AsBehaviour(Component* c) {
    return c && c->isKind(Component::kBehaviourKind) ? static_cast<Behaviour*>(c) : nullptr;
}

}  // namespace ka
