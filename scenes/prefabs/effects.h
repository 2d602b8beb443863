// SPDX-License-Identifier: MIT
#pragma once
// Ready-made blast and bomb objects for the weapons that throw or drop them. All are
// built inactive; a weapon sets them off by activating them (or by letting them vanish).
#include "platform/util/math.h"

namespace ka {

class GameObject;
class World;

/// Looks and tuning of one blast.
struct ExplosionTuning {
    Color tint{1.0f, 0.55f, 0.1f, 0.85f};
    float startScale = 1.0f;        // uniform scale the blast starts from on every activation
    int lifeSteps = 20;             // physics steps until the blast switches itself off
    float knockbackForce = 150.0f;  // newtons, pushing away from the centre
    int knockbackSteps = 6;         // physics steps the push lasts after each start
};

/// Disc radius of a blast at scale 1, in local units; it grows by about one scale unit
/// per frame, so a 20-step blast ends about 1.3 units across its radius.
inline constexpr float kExplosionDiscRadius = 0.06f;

/// An inactive blast named `name`: a growing disc sprite, a trigger circle, `explosion`,
/// `explsionActiveKnockBack` with a "KnockBack" child (trigger circle + PointEffector
/// with its own short DestroyInTime) and a DestroyInTime of `lifeSteps`. Tagged "efface".
GameObject* BuildExplosion(World& world, const char* name, const ExplosionTuning& tuning = {},
                           GameObject* parent = nullptr);

/// An inactive countdown bomb named `name`: a dynamic body with a circle collider, the
/// bomb and fuse sprites on its own object, a "Countdown" child TextMesh, `TimeBomb`
/// wired to it and to an "Explosion" child built by BuildExplosion. Tagged "efface".
GameObject* BuildTimeBomb(World& world, const char* name, const ExplosionTuning& blast = {},
                          GameObject* parent = nullptr);

/// An inactive thrown bomb named `name`: a dynamic bullet body with a circle collider,
/// a sprite, a DestroyInTime fuse of `fuseSteps` and `BombExplosion` wired to
/// `explosion` (not owned; may be null, e.g. a shared blast from BuildExplosion).
GameObject* BuildThrownBomb(World& world, const char* name, int fuseSteps, GameObject* explosion,
                            GameObject* parent = nullptr);

}  // namespace ka
