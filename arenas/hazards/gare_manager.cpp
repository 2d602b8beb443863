// SPDX-License-Identifier: MIT
#include "arenas/hazards/gare_manager.h"

#include <cmath>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace ka {

namespace {
// Sets each alarm light on every update from its own train's distance to x = 0, so the two lights
// are independent.
void Light(const Ref<GameObject>& train, SpriteRenderer* light) {
    GameObject* t = train.get();
    // Without a train the light keeps its last colour.
    if (!t || !light) return;
    light->color = std::fabs(t->transform().position().x) <= GareManager::kWarningDistance ? GareManager::kWarning
                                                                                           : GareManager::kDark;
}
}  // namespace

void GareManager::Update() {
    Light(Train1, AlarmeHaut);
    Light(Train2, AlarmeBas);
}

}  // namespace ka
