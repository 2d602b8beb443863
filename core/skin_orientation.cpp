// SPDX-License-Identifier: MIT
#include "core/skin_orientation.h"

#include "core/player_direction.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace ka {

// Samples `dir` on a repeating timer, first after 0.7 seconds and then every 0.4, and sets the
// picture's horizontal flip from it. A zero direction is ignored, so releasing the stick keeps the
// last one.
void SkinOrientation::Start() {
    skin = gameObject()->GetComponent<SpriteRenderer>();
    InvokeRepeating([this] { inclineTime(); }, 0.7f, 0.4f);
}

void SkinOrientation::inclineTime() {
    if (dir && dir->direction.sqrMagnitude() > 0) direction = dir->direction;
    if (!skin) return;
    float facing = direction.x * orientation;
    if (facing > 0.1f)
        skin->flipX = false;
    else if (facing < 0.1f)
        skin->flipX = true;
}

}  // namespace ka
