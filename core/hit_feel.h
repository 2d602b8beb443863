// SPDX-License-Identifier: MIT
#pragma once
// How a hit feels: how hard it was, the flash of the struck part, the freeze and the
// shake a hard one gives, and where the last hit landed (the round's decisive moment
// zooms there). Everything here is for the eyes and ears only: nothing it does moves a
// body, changes a step or draws from the game's seeded Random.
#include "platform/render/renderer.h"
#include "platform/scene/component.h"
#include "platform/util/math.h"

namespace ka {

class GameObject;

namespace hit_feel {
/// Weapon speeds (units per second) that map to the softest and the hardest hit.
inline constexpr float kSoftSpeed = 4.0f;
inline constexpr float kHardSpeed = 18.0f;
/// From this strength on a hit freezes the frames and shakes the view.
inline constexpr float kHitStopFrom = 0.7f;
inline constexpr float kShakeFrom = 0.35f;
inline constexpr float kFlashSeconds = 0.12f;
}  // namespace hit_feel

/// 0 for a graze, 1 for the hardest blow, from the striking body's speed.
float HitStrength(float speed);
/// Seconds of real time a hit of `strength` holds the frames back (0 below the threshold).
float HitStopSeconds(float strength);
/// World units the view shakes by for a hit of `strength` (0 below the threshold).
float ShakeAmplitude(float strength);
/// Volume factor of the hit's sound.
float HitVolume(float strength);

/// Tells the effect object how hard the coming burst is; the burst reads it when it starts.
class HitBurstStrength : public Component {
public:
    float strength = 0.5f;
};

/// A white flash over the struck part's own sprite, fading on the effects' clock.
class PartFlash : public Renderer {
public:
    Color tint = Color::White();
    double startedAt = -1.0;
    float seconds = hit_feel::kFlashSeconds;
    /// 1 at the hit, 0 once over.
    float amount() const;
    void Draw(const DrawContext& ctx) override;
};

/// Everything a landed hit shows beyond the sparks: the flash on `struck`, the hit-stop
/// and the shake (each only while the effects are on), and the record of the last hit.
void FeelHit(GameObject* struck, Vec2 point, float strength);

struct LastHit {
    bool valid = false;
    Vec2 point;
    double gameTime = 0.0;  // scaled game seconds of the world it happened in
    float strength = 0.0f;
};
const LastHit& LastHitFelt();
void ForgetLastHit();

}  // namespace ka
