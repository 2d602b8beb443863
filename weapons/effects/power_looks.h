// SPDX-License-Identifier: MIT
#pragma once
// Looks that make the power moves read at play size: ropes with a darker core, streaks
// behind shots, trails behind power strikes, blasts with a flash, a ring and debris, and
// the shield as a barrier that fades with its life. They only draw: none of them touches
// a body, a collider or the random stream.
#include <deque>
#include <functional>

#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class DestroyInTime;
class RigidBody;
class SpriteRenderer;

/// A line drawn twice: whole, then a darker strand along its middle, so a thin rope
/// still reads against any sky.
class CoredLine : public LineRenderer {
public:
    float coreShare = 0.4f;   // width of the core against the line's
    float coreShade = 0.45f;  // the core's colour against the line's (0 black, 1 the same)

    void Draw(const DrawContext& ctx) override;
};

/// A tail behind a moving shot, along its velocity: as long as the distance it covers in
/// `seconds` (at most `maxLength`), fading from the shot back. Nothing shows below
/// `minSpeed`, so a shot at rest or in the pool draws no tail.
class Streak : public LineRenderer {
public:
    float seconds = 0.06f;
    float maxLength = 1.6f;
    float minSpeed = 2.0f;
    Ref<RigidBody> body;  // the shot's body; its own object's when unset

    void Draw(const DrawContext& ctx) override;
    /// The tail's two ends in world space (head first), or none when too slow.
    std::vector<Vec2> Tail() const;
};

/// A fading ribbon behind a point of a weapon (its tip) while `on` says the power strike
/// runs: it lays its path, one point a frame, into the line on its object and forgets it
/// when the strike ends.
class PowerTrail : public Behaviour {
public:
    std::function<bool()> on;
    std::size_t length = 12;  // the frames of path kept
    Ref<LineRenderer> line;   // the ribbon; its own object's line when unset

    void OnEnable() override;
    void LateUpdate() override;
    std::size_t pathSize() const { return m_path.size(); }

private:
    LineRenderer* Line();
    std::deque<Vec2> m_path;  // newest first
};

/// A blast's look on the blast object, sized by its growing scale: a bright flash at the
/// start, a translucent fill, an expanding ring and chips of debris flying out, all
/// fading as the blast ends, so the fighters inside it stay visible.
class BlastLook : public Renderer {
public:
    float discRadius = 0.06f;  // radius at scale 1
    float startScale = 1.0f;
    int lifeSteps = 20;  // the blast grows about one scale unit per step of its life
    Color tint{1.0f, 0.55f, 0.1f, 0.85f};

    /// 0 as the blast starts, 1 as it ends.
    float Progress() const;
    void Draw(const DrawContext& ctx) override;
};

/// The shield's look: a light fill and a rim in the side's colour, fading out over the
/// shield's life, drawn over the bubble's own sprite (which it keeps clear).
class BarrierLook : public Renderer {
public:
    Color colour = Color::White();
    float radius = 0.25f;  // at scale 1
    Ref<DestroyInTime> life;

    /// 1 while the barrier is fresh, down to 0 at the end of its life.
    float Strength() const;
    void Draw(const DrawContext& ctx) override;
};

}  // namespace ka
