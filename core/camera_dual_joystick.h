// SPDX-License-Identifier: MIT
#pragma once
// The fight camera: eases towards a point between the fighters and zooms out as they
// move apart. On top of that it widens the view while a fighter would leave it (a high
// jump, a long throw), frames two fighters standing close a little tighter, and never
// looks below the arena's floor, the top of the lethal band under the world.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/util/math.h"

namespace ka {

class Camera;
class Collider;
class GameManager;
struct Bounds;

/// The collider's world rectangle whether or not it is enabled: a disabled one (the
/// lethal zones once a round is decided) has no shape in the physics world to ask.
Bounds ShapeBounds(const Collider& collider);

namespace camera_framing {
/// Room kept around a fighter's torso: the head and raised weapon above, the feet below,
/// an arm's reach to the sides (world units).
inline constexpr float kRoomAbove = 2.8f;
inline constexpr float kRoomBelow = 2.6f;
inline constexpr float kRoomSide = 2.4f;
/// Share of the view's height the life bars, score and buttons take at its top: a fighter
/// is kept below them.
inline constexpr float kTopBand = 0.11f;
/// Below this distance (the fighters' start distance) the view closes in faster than
/// the distance rule, down to `kClosestSize`.
inline constexpr float kCloseFrom = 12.0f;
inline constexpr float kCloseSlope = 0.25f;
inline constexpr float kClosestSize = 7.0f;
/// How fast (per second) a widened view settles back once everyone is inside again.
inline constexpr float kSettle = 2.0f;
/// How far below the floor line the view may still reach (world units).
inline constexpr float kBelowFloor = 1.0f;
}  // namespace camera_framing

class cameraDualJoystick : public Behaviour {
public:
    Ref<GameManager> SkinChoose;
    Ref<GameObject> Joueur, Joueur2;  // bodies of player 1 and player 2
    Camera* cam = nullptr;
    float tailleCamera = 11.69f;  // orthographic size; the configured value is the size at start
    float delay = 0.0f;           // horizontal offset of the framing point
    float xpos = 0.0f, ypos = 0.0f;

    void Start() override;
    void Update() override;
    /// The orthographic size that shows on this screen at least the width `size` shows
    /// on a 16:9 one.
    float FitToScreen(float size) const;
    /// The size the distance rule gives, closed in for fighters nearer than their start.
    static float CloseUp(float size, float distance);
    /// The smallest size that shows `bodies` with their room at `aspect`, wherever it looks.
    static float SizeToShow(const Vec2* bodies, int count, float aspect);
    /// Moves `centre` as little as it takes for a view of `size` to show `bodies` with their
    /// room (`size` must be at least SizeToShow).
    static Vec2 CentreToShow(Vec2 centre, float size, const Vec2* bodies, int count, float aspect);
    /// y of the lowest line the view may show: none (a very low number) without a floor.
    float floorLine() const { return m_floor; }

private:
    void FindFloor();
    float m_extra = 0.0f;  // widening beyond the rule, settling back
    float m_floor = -1e9f;
    Ref<GameObject> m_floorZone;
    int m_floorSearchIn = 0;
};

}  // namespace ka
