// SPDX-License-Identifier: MIT
#include "core/camera_dual_joystick.h"

#include "core/game_manager.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace ka {

float cameraDualJoystick::FitToScreen(float size) const {
    // The framing is tuned on a 16:9 screen; a narrower one (a portrait window) shows
    // the same width, with more sky and ground, so both fighters stay in view.
    constexpr float kTunedAspect = 16.0f / 9.0f;
    const Vec2 screen = world().input().screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return size;
    const float aspect = screen.x / screen.y;
    return aspect < kTunedAspect ? size * kTunedAspect / aspect : size;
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
    transform().SetPosition(c + Vec2{xpos * dt, ypos * dt});
    if (cam) cam->orthographicSize = FitToScreen(tailleCamera);
}

}  // namespace ka
