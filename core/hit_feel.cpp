// SPDX-License-Identifier: MIT
#include "core/hit_feel.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/presentation.h"
#include "platform/time/time.h"

namespace ka {

namespace {
// Turns the speed of a blow into a strength from 0 to 1 and derives the freeze, shake and sound
// volume from it. FeelHit applies the visual effects and records the hit in this one shared value,
// which stays until the next hit on an object or ForgetLastHit.
LastHit g_lastHit;
}

float HitStrength(float speed) {
    // Written as a negation so that a NaN speed also gives 0.
    if (!(speed > 0.0f)) return 0.0f;
    // Speed 11 gives (11 - 4) / (18 - 4) = 0.5; up to 4 gives 0, from 18 on gives 1.
    return std::clamp((speed - hit_feel::kSoftSpeed) / (hit_feel::kHardSpeed - hit_feel::kSoftSpeed), 0.0f, 1.0f);
}

float HitStopSeconds(float strength) {
    if (strength < hit_feel::kHitStopFrom) return 0.0f;
    // 60 ms at the threshold up to 100 ms for the hardest: felt, never a stutter.
    const float t = (strength - hit_feel::kHitStopFrom) / (1.0f - hit_feel::kHitStopFrom);
    // Strength 0.85 is halfway from 0.7 to 1, so 0.08 s.
    return 0.06f + 0.04f * std::clamp(t, 0.0f, 1.0f);
}

float ShakeAmplitude(float strength) {
    if (strength < hit_feel::kShakeFrom) return 0.0f;
    // Squaring favours hard blows: about 0.1 at strength 0.35, 0.36 at 1.
    return 0.06f + 0.3f * strength * strength;
}

float HitVolume(float strength) { return 0.45f + 0.55f * std::clamp(strength, 0.0f, 1.0f); }

float PartFlash::amount() const {
    // A negative start means no hit yet.
    if (startedAt < 0.0 || !(seconds > 0.0f)) return 0.0f;
    const float t = static_cast<float>((Presentation::clock() - startedAt) / seconds);
    if (t < 0.0f || t >= 1.0f) return 0.0f;
    return 1.0f - t;
}

void PartFlash::Draw(const DrawContext& ctx) {
    const float a = amount();
    if (a <= 0.0f) return;
    // The part's own sprite drawn again in the flash colour, its alpha kept (a see-through
    // fighter flashes see-through); restored at once, so nothing else sees the change.
    for (SpriteRenderer* s : gameObject()->GetComponents<SpriteRenderer>()) {
        if (!s->enabled()) continue;
        const Color fill = s->color, edge = s->outlineColor;
        s->color = Color::Lerp(fill, tint, 0.85f * a).withAlpha(fill.a * a);
        s->outlineColor = Color::Lerp(edge, tint, 0.6f * a).withAlpha(edge.a * a);
        s->Draw(ctx);
        s->color = fill;
        s->outlineColor = edge;
    }
}

void FeelHit(GameObject* struck, Vec2 point, float strength) {
    if (struck) {
        // Recorded before the effects check, so the last hit is known even with effects off.
        g_lastHit.valid = true;
        g_lastHit.point = point;
        g_lastHit.gameTime = Time::time();
        g_lastHit.strength = strength;
    }
    if (!Presentation::enabled()) return;
    if (struck) {
        if (auto* sprite = struck->GetComponent<SpriteRenderer>()) {
            auto* flash = struck->GetComponent<PartFlash>();
            // Added at the first hit, then reused; a later hit restarts the fade.
            if (!flash) flash = struck->AddComponent<PartFlash>();
            flash->sortingOrder = sprite->sortingOrder + 1;
            flash->startedAt = Presentation::clock();
        }
    }
    Presentation::HitStop(HitStopSeconds(strength));
    if (const float shake = ShakeAmplitude(strength); shake > 0.0f) Presentation::Shake(shake, 0.22f);
}

const LastHit& LastHitFelt() { return g_lastHit; }
void ForgetLastHit() { g_lastHit = LastHit{}; }

}  // namespace ka
