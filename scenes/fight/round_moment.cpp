// SPDX-License-Identifier: MIT
#include "scenes/fight/round_moment.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/camera_dual_joystick.h"
#include "core/endgame.h"
#include "core/game_manager.h"
#include "core/hit_feel.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/time/presentation.h"
#include "platform/time/time.h"

namespace ka {

namespace {
// Plays a slow motion and a zoom once, when a duel round stops. RoundMoment::Update watches the
// hub's stop flag go from down to up, asks DecisivePoint where to look and lets FramedFocus raise
// that point clear of the banner. DistanceTo clamps the point into the box and measures to the
// result, so a point inside gives 0 and one 3 right of and 4 above a corner gives 5.
float DistanceTo(const Bounds& b, Vec2 p) {
    const Vec2 q{std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.y, b.max.y)};
    return Vec2::Distance(p, q);
}
}  // namespace

void RoundMoment::Start() {
    // The hub's stop flag may still be up from the round before until this round starts.
    m_wasStopped = true;
    // A blow from the round before must not count as this round's decisive one.
    ForgetLastHit();
}

Vec2 RoundMoment::DecisivePoint() const {
    const GameObject* fighters[2] = {blue.get(), red.get()};
    float nearest = std::numeric_limits<float>::max();
    Vec2 atZone;
    for (endgame* zone : world().FindObjectsOfType<endgame>(true))
        for (Collider* c : zone->gameObject()->GetComponents<Collider>())
            for (const GameObject* f : fighters) {
                if (!f) continue;
                const float d = DistanceTo(ShapeBounds(*c), f->transform().position());
                // On a tie the earlier find stays, so blue wins over red for the same collider.
                if (d < nearest) {
                    nearest = d;
                    atZone = f->transform().position();
                }
            }
    // With no zone or no fighter, nearest is still the largest float and this test fails.
    if (nearest <= round_moment::kLethalReach) return atZone;
    const LastHit& hit = LastHitFelt();
    if (hit.valid && Time::time() - hit.gameTime <= round_moment::kRecentBlow) return hit.point;
    if (fighters[0] && fighters[1])
        return (fighters[0]->transform().position() + fighters[1]->transform().position()) * 0.5f;
    return fighters[0]   ? fighters[0]->transform().position()
           : fighters[1] ? fighters[1]->transform().position()
                         : Vec2{};
}

Vec2 RoundMoment::FramedFocus(Vec2 decisive, std::initializer_list<Vec2> torsos, Vec2 half) {
    using namespace round_moment;
    // The banner's lower edge, above the view's centre.
    const float bannerFloor = half.y * (1.0f - 2.0f * kBannerFloor);
    float y = decisive.y;
    // With half.y = 8.35 the banner's edge is 2.34 above centre, so a torso at y = 4 needs a
    // centre of at least 4 + 1.3 - 2.34 = 2.96.
    for (Vec2 t : torsos)
        if (std::abs(t.x - decisive.x) < half.x) y = std::max(y, t.y + kHeadAbove - bannerFloor);
    // Applied last, so keeping the decisive point in view wins over clearing the banner.
    return {decisive.x, std::min(y, decisive.y + half.y - kFootRoom)};
}

void RoundMoment::Update() {
    GameManager* hub = GameManager::instance.get();
    if (!hub || hub->Survival) return;
    const bool stopped = hub->_isStop;
    if (stopped && !m_wasStopped && m_played == 0) {
        // Counted even when presentation is off.
        ++m_played;
        if (Presentation::enabled()) {
            Presentation::SlowMotion(round_moment::kSlowSeconds, round_moment::kSlowScale);
            Vec2 focus = DecisivePoint();
            if (const Camera* cam = Camera::main(); cam && blue && red) {
                // Zooming in shrinks the view: a size of 11.69 becomes 11.69 / 1.4 = 8.35.
                const float halfHeight = cam->orthographicSize / round_moment::kZoomFactor;
                focus = FramedFocus(focus, {blue->transform().position(), red->transform().position()},
                                    {halfHeight * cam->aspect(), halfHeight});
            }
            Presentation::ZoomOn(focus, round_moment::kZoomFactor, round_moment::kZoomSeconds);
        }
    }
    m_wasStopped = stopped;
}

}  // namespace ka
