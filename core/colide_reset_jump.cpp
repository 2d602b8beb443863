// SPDX-License-Identifier: MIT
#include "core/colide_reset_jump.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace ka {

namespace {
// Each body part grows about its own centre; what hangs below a part grows with it.
void Enlarge(GameObject* o) {
    Vec2 s = o->transform().localScale();
    o->transform().SetLocalScale({s.x * 1.3f, s.y * 1.3f});
}
}  // namespace

void ColideResetJump::OnTriggerEnter(Collider& other) {
    // Fighter bodies (8 blue, 11 red) and the blue weapon layer 9 collect it.
    int layer = other.gameObject()->layer();
    if (!mutation || (layer != 8 && layer != 9 && layer != 11)) return;
    mutation = false;
    gameObject()->SetActive(false);
    collected = other.gameObject();
    Bigger();
}

void ColideResetJump::Bigger() {
    GameObject* body = collected.get();
    if (!body) return;
    // Every part under the collecting body's parent: the whole fighter.
    GameObject* fighter = body->parent() ? body->parent() : body;
    for (GameObject* part : fighter->children()) Enlarge(part);
}

}  // namespace ka
