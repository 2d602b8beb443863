// SPDX-License-Identifier: MIT
#include "arenas/hazards/parralax.h"

#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace ka {

void Parralax::Start() {
    Camera = world().Find("Main Camera");
    // Start from where the camera is, so the first step does not jump the layer by the
    // camera's whole distance from the origin.
    if (GameObject* cam = Camera.get()) ActualCamPos = PastCamPos = cam->transform().position();
    if (AdaptColor)
        Invoke(
            [this] {
                auto* own = gameObject()->GetComponent<SpriteRenderer>();
                if (own && Background) own->color = Background->startColor;
            },
            kAdaptDelay);
}

void Parralax::FixedUpdate() {
    GameObject* cam = Camera.get();
    if (!cam) return;
    PastCamPos = ActualCamPos;
    ActualCamPos = cam->transform().position();
    transform().Translate((PastCamPos - ActualCamPos) * (Speed * Time::fixedDeltaTime()), Space::World);
}

}  // namespace ka
