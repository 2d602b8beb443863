// SPDX-License-Identifier: MIT
#include "core/camera_dual_joystick.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace ka {

namespace {
// The lethal band under every file arena; its top is the floor line.
constexpr const char* kFloorZone = "Edge Bottom";
constexpr int kFloorSearchFrames = 50;
}  // namespace

float cameraDualJoystick::FitToScreen(float size) const {
    // The framing is tuned on a 16:9 screen; a narrower one (a portrait window) shows
    // the same width, with more sky and ground, so both fighters stay in view.
    constexpr float kTunedAspect = 16.0f / 9.0f;
    const Vec2 screen = world().input().screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return size;
    const float aspect = screen.x / screen.y;
    return aspect < kTunedAspect ? size * kTunedAspect / aspect : size;
}

float cameraDualJoystick::CloseUp(float size, float distance) {
    using namespace camera_framing;
    if (!(distance < kCloseFrom)) return size;
    return std::max(std::min(size, kClosestSize), size - (kCloseFrom - distance) * kCloseSlope);
}

Bounds ShapeBounds(const Collider& collider) {
    const Bounds live = collider.bounds();
    if (live.max.x > live.min.x || live.max.y > live.min.y) return live;
    const Transform& t = collider.transform();
    const Vec2 scale = t.lossyScale();
    const Vec2 centre = t.TransformPoint(collider.offset());
    Vec2 half;
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider))
        half = {std::abs(box->size().x * scale.x) * 0.5f, std::abs(box->size().y * scale.y) * 0.5f};
    else if (auto* circle = dynamic_cast<const CircleCollider*>(&collider))
        half = Vec2{1.0f, 1.0f} * (circle->radius() * std::max(std::abs(scale.x), std::abs(scale.y)));
    return {centre - half, centre + half};
}

namespace {
struct Extent {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};
// The area the bodies and their room take.
Extent Around(const Vec2* bodies, int count) {
    using namespace camera_framing;
    Extent e;
    for (int i = 0; i < count; ++i) {
        e.left = std::min(e.left, bodies[i].x - kRoomSide);
        e.right = std::max(e.right, bodies[i].x + kRoomSide);
        e.bottom = std::min(e.bottom, bodies[i].y - kRoomBelow);
        e.top = std::max(e.top, bodies[i].y + kRoomAbove);
    }
    return e;
}
}  // namespace

float cameraDualJoystick::SizeToShow(const Vec2* bodies, int count, float aspect) {
    using namespace camera_framing;
    if (count <= 0) return 0.0f;
    const Extent e = Around(bodies, count);
    // The view spans 2 x size; its top row is kept clear.
    float need = (e.top - e.bottom) / (2.0f - 2.0f * kTopBand);
    if (aspect > 0.0f) need = std::max(need, (e.right - e.left) / (2.0f * aspect));
    return need;
}

Vec2 cameraDualJoystick::CentreToShow(Vec2 centre, float size, const Vec2* bodies, int count, float aspect) {
    using namespace camera_framing;
    if (count <= 0) return centre;
    const Extent e = Around(bodies, count);
    // Lowest and highest centre that still show the whole extent.
    const float low = e.top - size * (1.0f - 2.0f * kTopBand), high = e.bottom + size;
    centre.y = low <= high ? std::clamp(centre.y, low, high) : (low + high) * 0.5f;
    if (aspect > 0.0f) {
        const float halfWidth = size * aspect;
        const float left = e.right - halfWidth, right = e.left + halfWidth;
        centre.x = left <= right ? std::clamp(centre.x, left, right) : (left + right) * 0.5f;
    }
    return centre;
}

void cameraDualJoystick::FindFloor() {
    if (GameObject* zone = m_floorZone.get(); zone && zone->activeInHierarchy()) return;
    m_floorZone = nullptr;
    m_floor = -1e9f;
    if (--m_floorSearchIn > 0) return;
    m_floorSearchIn = kFloorSearchFrames;
    if (GameObject* zone = world().Find(kFloorZone)) m_floorZone = zone;
}

void cameraDualJoystick::Start() {
    if (!cam) cam = gameObject()->GetComponent<Camera>();
    if (cam) cam->orthographicSize = FitToScreen(tailleCamera);
    SkinChoose = GameManager::instance;
}

void cameraDualJoystick::Update() {
    if (!Joueur || !Joueur2) return;
    GameManager* hub = SkinChoose.get();
    Vec2 p1 = Joueur->transform().position();
    Vec2 p2 = Joueur2->transform().position();
    Vec2 c = transform().position();
    bool survival = hub && hub->Survival;
    if (survival) {
        xpos = (delay + p1.x - c.x) * 3.0f;
        ypos = (p1.y - c.y) * 3.0f;
    } else {
        bool single = hub && hub->OnePlayer;
        Vec2 f = single ? (p1 * 5.0f + p2) / 6.0f : (p1 + p2) * 0.5f;
        xpos = (delay + f.x - c.x) * 3.0f;
        ypos = (f.y - c.y) * 3.0f;
        tailleCamera = 11.69f + (Vec2::Distance(p1, p2) - 16.9f) / (single ? 5.0f : 4.0f);
    }
    float dt = Time::deltaTime();
    c = c + Vec2{xpos * dt, ypos * dt};
    if (survival || !cam) {
        transform().SetPosition(c);
        if (cam && !survival) cam->orthographicSize = FitToScreen(tailleCamera);
        return;
    }
    // The rule's size, closer for fighters standing close; widened at once when a fighter
    // would leave the view (the easing lags a power jump), narrowed back gently.
    const float rule = FitToScreen(CloseUp(tailleCamera, Vec2::Distance(p1, p2)));
    const Vec2 bodies[2] = {p1, p2};
    const float need = std::max(0.0f, SizeToShow(bodies, 2, cam->aspect()) - rule);
    if (need >= m_extra)
        m_extra = need;
    else
        m_extra += (need - m_extra) * std::min(1.0f, camera_framing::kSettle * dt);
    const float size = rule + m_extra;
    // Looks where both are seen, moving from the eased point only as far as it must.
    c = CentreToShow(c, size, bodies, 2, cam->aspect());
    // Nothing under the floor line is drawn: keep the view's bottom above it.
    FindFloor();
    if (GameObject* zone = m_floorZone.get())
        if (auto* band = zone->GetComponent<Collider>()) {
            m_floor = ShapeBounds(*band).max.y - camera_framing::kBelowFloor;
            c.y = std::max(c.y, m_floor + size);
        }
    transform().SetPosition(c);
    cam->orthographicSize = size;
}

}  // namespace ka
