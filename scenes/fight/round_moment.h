// SPDX-License-Identifier: MIT
#pragma once
// The moment a duel round is decided: a short slow motion and a zoom on the decisive
// contact (the fighter meeting a lethal zone, else the last blow). Only what the player
// sees slows down; the round's steps, its result and what is stored stay as they are.
#include <initializer_list>

#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/util/math.h"

namespace ka {

namespace round_moment {
inline constexpr float kSlowSeconds = 0.4f;  // real seconds
inline constexpr float kSlowScale = 0.3f;
inline constexpr float kZoomSeconds = 1.3f;  // real seconds, in, held and out
inline constexpr float kZoomFactor = 1.4f;
/// A fighter's torso this near a lethal zone (world units) is the one that met it.
inline constexpr float kLethalReach = 3.5f;
/// A blow this recent (game seconds) counts as the decisive contact.
inline constexpr float kRecentBlow = 0.6f;
/// The round's banner covers the view down to this share of its height (with a margin);
/// the zoom keeps the fighters' heads under it where it can.
inline constexpr float kBannerFloor = 0.36f;
/// From a torso's centre to just above its head, and the room kept under the decisive
/// point, in world units.
inline constexpr float kHeadAbove = 1.3f;
inline constexpr float kFootRoom = 1.0f;
}  // namespace round_moment

class RoundMoment : public Behaviour {
public:
    Ref<GameObject> blue, red;  // the fighters' torsos

    void Start() override;
    void Update() override;
    /// Where the round was decided: the torso nearest a lethal zone when one is within
    /// reach, else the last blow if recent, else between the fighters.
    Vec2 DecisivePoint() const;
    /// Where the zoomed view centres: on `decisive`, raised as far as it takes to bring
    /// the torsos in `torsos` that share the view under the banner, but never so far
    /// that `decisive` leaves the view. `half` is the zoomed view's half size.
    static Vec2 FramedFocus(Vec2 decisive, std::initializer_list<Vec2> torsos, Vec2 half);
    /// How many times this round's moment was played (0 or 1).
    int played() const { return m_played; }

private:
    bool m_wasStopped = true;
    int m_played = 0;
};

}  // namespace ka
