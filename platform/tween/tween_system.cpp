// SPDX-License-Identifier: MIT
#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace ka {

// Runs timed changes to values, positions and scales. Value, Move and Scale wrap their target in
// an apply closure and pass it to Add, which queues an entry; Update then advances the entries,
// feeds each eased fraction to apply and fires the completion callback. Cancelling only marks an
// entry dead, and the single erase at the end of Update removes it, so callbacks may start or
// cancel tweens while the loop runs.
float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return t * (2.0f - t);
        case Ease::QuadInOut:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::BackOut: {
            // c3 = c1 + 1 makes the curve start at exactly 0. On the way it overshoots: t = 0.5
            // gives about 1.088, so a move from 0 to 10 stands near 10.88 before settling back.
            const float c1 = 1.70158f, c3 = c1 + 1.0f;
            float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

TweenId TweenSystem::Add(GameObject* owner, float duration, Ease ease, bool unscaled, std::function<void(float)> apply,
                         std::function<void()> onComplete) {
    auto e = std::make_unique<Entry>();
    e->id = m_nextId++;
    e->owner = owner;
    // A negative duration becomes 0, which Update finishes on its first pass with the end value.
    e->duration = std::max(0.0f, duration);
    e->ease = ease;
    e->unscaled = unscaled;
    e->apply = std::move(apply);
    e->onComplete = std::move(onComplete);
    TweenId id = e->id;
    m_tweens.push_back(std::move(e));
    return id;
}

TweenId TweenSystem::Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onUpdate,
                           std::function<void()> onComplete, Ease ease, bool unscaled) {
    auto apply = [from, to, fn = std::move(onUpdate)](float f) {
        if (fn) fn(from + (to - from) * f);
    };
    return Add(owner, duration, ease, unscaled, std::move(apply), std::move(onComplete));
}

TweenId TweenSystem::Move(GameObject* target, Vec2 to, float duration, std::function<void()> onComplete, Ease ease,
                          bool local, bool unscaled) {
    // Ids start at 1, so 0 means no tween was made, and Cancel(0) matches nothing.
    if (!target) return 0;
    // The start point is read once, here, so a position set elsewhere during the tween is
    // overwritten by the next apply.
    Vec2 from = local ? target->transform().localPosition() : target->transform().position();
    Ref<GameObject> ref = target;
    auto apply = [ref, from, to, local](float f) {
        if (GameObject* o = ref.get()) {
            Vec2 p = Vec2::Lerp(from, to, f);
            if (local)
                o->transform().SetLocalPosition(p);
            else
                o->transform().SetPosition(p);
        }
    };
    return Add(target, duration, ease, unscaled, std::move(apply), std::move(onComplete));
}

TweenId TweenSystem::Scale(GameObject* target, Vec2 to, float duration, std::function<void()> onComplete, Ease ease,
                           bool unscaled) {
    if (!target) return 0;
    Vec2 from = target->transform().localScale();
    Ref<GameObject> ref = target;
    auto apply = [ref, from, to](float f) {
        if (GameObject* o = ref.get()) o->transform().SetLocalScale(Vec2::Lerp(from, to, f));
    };
    return Add(target, duration, ease, unscaled, std::move(apply), std::move(onComplete));
}

void TweenSystem::Cancel(TweenId id) {
    for (auto& e : m_tweens)
        if (e->id == id) e->dead = true;
}

void TweenSystem::CancelAll(GameObject* owner) {
    for (auto& e : m_tweens)
        if (e->owner.get() == owner) e->dead = true;
}

bool TweenSystem::IsRunning(TweenId id) const {
    for (auto& e : m_tweens)
        if (e->id == id) return !e->dead;
    return false;
}

void TweenSystem::Update(float dt) {
    float real = m_world.time().unscaledDeltaTime;
    std::size_t n = m_tweens.size();  // tweens started by a callback begin next frame
    for (std::size_t i = 0; i < n; ++i) {
        // The entry itself is on the heap, so e stays valid when a callback's Add makes m_tweens
        // reallocate.
        Entry* e = m_tweens[i].get();
        if (e->dead) continue;
        if (!e->owner) {
            e->dead = true;
            continue;
        }
        e->elapsed += e->unscaled ? real : dt;
        // The epsilon absorbs float drift: ten 0.02 s frames make a 0.2 s tween.
        float t = e->duration > 0.0f && e->elapsed < e->duration - 1e-5f ? e->elapsed / e->duration : 1.0f;
        e->apply(Evaluate(e->ease, t));
        // apply may have cancelled this very tween, so dead is checked again before completing.
        if (t >= 1.0f && !e->dead) {
            // Marked before the callback runs, so IsRunning() already says false inside it and a
            // Cancel there changes nothing.
            e->dead = true;
            if (e->onComplete) {
                auto done = std::move(e->onComplete);
                done();
            }
        }
    }
    m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(), [](auto& e) { return e->dead; }), m_tweens.end());
}

}  // namespace ka
