// SPDX-License-Identifier: MIT
#include "scenes/prefabs/fighter_skin.h"

#include "core/destroy_in_time.h"
#include "core/re_skin_character.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "scenes/prefabs/fighter.h"
#include "weapons/effects/power_looks.h"

namespace ka {

namespace {

// The shield stands where it was raised: it is drawn as a barrier of light that fades
// over its life, not as a solid disc that would hang in the air like a second sun.
void DressShield(GameObject* shield) {
    if (!shield) return;
    auto* bubble = shield->GetComponent<SpriteRenderer>();
    auto* look = shield->AddComponent<BarrierLook>();
    look->life = shield->GetComponent<DestroyInTime>();
    if (bubble) {
        look->colour = bubble->color.withAlpha(1.0f);
        look->radius = 0.5f * bubble->size.x;
        look->sortingOrder = bubble->sortingOrder;
        bubble->color = bubble->color.withAlpha(0.0f);
        bubble->outlineColor = Color::Clear();
    }
}

}  // namespace

ReSkinCharacter* AttachSkin(FighterParts& f, bool red) {
    auto look = [](GameObject* o) { return o ? o->GetComponent<SpriteRenderer>() : nullptr; };
    auto* s = f.root->AddComponent<ReSkinCharacter>();
    s->isB = !red;
    // The weapon arm is the fighter's first arm in the atlas; its thighs are "femoral",
    // its shins "foot".
    s->sprHead = look(f.head);
    s->than = look(f.body);
    s->than1 = look(f.body2);
    s->taytrai = look(f.weaponArm);
    s->tayphai = look(f.otherArm);
    s->chantrai = look(f.legs[0]);
    s->chanphai = look(f.legs[1]);
    s->taytrai1 = look(f.weaponHand);
    s->tayphai1 = look(f.otherHand);
    s->chantrai1 = look(f.feet[0]);
    s->chanphai1 = look(f.feet[1]);
    s->face = f.head ? f.head->FindChild(red ? "Face d" : "Face") : nullptr;
    s->plainEye = look(s->face);
    DressShield(f.shield);
    return s;
}

}  // namespace ka
