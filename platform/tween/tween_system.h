// SPDX-License-Identifier: MIT
#pragma once
// Tweens: a value, a position or a scale moved over time with an easing curve and a
// completion callback. A tween belongs to an object and ends silently with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/object.h"
#include "platform/util/math.h"

namespace ka {

class World;
class GameObject;

enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, BackOut };

/// Eased fraction for t in 0..1.
float Evaluate(Ease ease, float t);

using TweenId = std::uint64_t;

class TweenSystem {
public:
    explicit TweenSystem(World& world) : m_world(world) {}

    /// Calls `onUpdate` with values from `from` to `to` over `duration` seconds of game
    /// time (real time with `unscaled`), then `onComplete`.
    TweenId Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onUpdate,
                  std::function<void()> onComplete = {}, Ease ease = Ease::QuadOut, bool unscaled = false);
    /// Moves the object's world position (local with `local`) to `to`.
    TweenId Move(GameObject* target, Vec2 to, float duration, std::function<void()> onComplete = {},
                 Ease ease = Ease::QuadOut, bool local = false, bool unscaled = false);
    TweenId Scale(GameObject* target, Vec2 to, float duration, std::function<void()> onComplete = {},
                  Ease ease = Ease::QuadOut, bool unscaled = false);
    /// Stops without calling the completion callback.
    void Cancel(TweenId id);
    void CancelAll(GameObject* owner);
    bool IsRunning(TweenId id) const;
    std::size_t count() const { return m_tweens.size(); }

    /// Advances every tween; the frame loop calls it with the scaled frame time.
    void Update(float dt);

private:
    struct Entry {
        TweenId id;
        Ref<GameObject> owner;
        float elapsed = 0.0f;
        float duration = 0.0f;
        Ease ease = Ease::QuadOut;
        bool unscaled = false;
        bool dead = false;
        std::function<void(float)> apply;  // eased fraction 0..1
        std::function<void()> onComplete;
    };
    TweenId Add(GameObject* owner, float duration, Ease ease, bool unscaled, std::function<void(float)> apply,
                std::function<void()> onComplete);

    World& m_world;
    std::vector<std::unique_ptr<Entry>> m_tweens;
    TweenId m_nextId = 1;
};

}  // namespace ka
