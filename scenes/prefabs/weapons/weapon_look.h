// SPDX-License-Identifier: MIT
#pragma once
// Drawing and holding helpers for the weapon objects. Every weapon is drawn in its own
// frame with +x pointing at the opponent; the red fighter's copies are mirrored.
#include <vector>

#include "platform/util/math.h"

namespace ka {

class GameObject;
class HingeJoint;
class LineRenderer;
class RigidBody;
class SpriteRenderer;
class World;
struct FighterParts;

class WeaponRig {
public:
    WeaponRig(World& w, const FighterParts& f, bool red);

    World& world;
    const FighterParts& fighter;
    const bool red;
    const float dir;  // +1 blue (faces right), -1 red
    const int layer;  // 9 blue weapons, 12 red

    /// An inactive weapon object tagged "arme" with its body, `Effacable` and a hinge
    /// from its origin to `holder` (at `gripWorld`, where the origin is put).
    GameObject* Held(const char* name, float mass, RigidBody* holder, Vec2 gripWorld, float limit);
    /// A second weapon part hinged almost rigidly to `first` at `anchor` (first's frame).
    GameObject* Fixed(const char* name, float mass, GameObject* first, Vec2 anchor, float limit = 3.0f);
    /// A plain child object (projectiles, effects), inactive when `active` is false.
    GameObject* Child(const char* name, GameObject* parent, Vec2 local = {});

    /// The tip of a hand hanging straight down, in world space.
    Vec2 HandTip(GameObject* hand) const;

    // Looks, in the weapon's frame (x forward); each adds a child with a sprite.
    SpriteRenderer* Poly(GameObject* o, std::vector<Vec2> pts, Color c, int order = 6);
    SpriteRenderer* Caps(GameObject* o, Vec2 a, Vec2 b, float radius, Color c, int order = 6);
    SpriteRenderer* Disc(GameObject* o, Vec2 centre, float radius, Color c, int order = 6);
    SpriteRenderer* Box(GameObject* o, Vec2 centre, Vec2 size, float degrees, Color c, int order = 6);
    /// A line in the object's own frame (strings, ropes).
    LineRenderer* Line(GameObject* o, std::vector<Vec2> pts, float width, Color c, int order = 7);
    /// A rope or a string: a line at least `kRopeMinWidth` wide (it must read at play
    /// size) with a darker strand along its middle.
    LineRenderer* Rope(GameObject* o, std::vector<Vec2> pts, float width, Color c, int order = 7);
    static constexpr float kRopeMinWidth = 0.11f;  // about 3.4 px at the fight's usual zoom

    // Colliders on the weapon body, in its frame.
    void BoxShape(GameObject* o, Vec2 centre, Vec2 size);
    void CircleShape(GameObject* o, Vec2 centre, float radius);
    void PolyShape(GameObject* o, std::vector<Vec2> pts);

    Vec2 M(Vec2 p) const { return {p.x * dir, p.y}; }

private:
    GameObject* Shape(GameObject* o, Vec2 centre, float degrees, int order);
};

}  // namespace ka
