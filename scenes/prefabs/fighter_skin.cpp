// SPDX-License-Identifier: MIT
#include "scenes/prefabs/fighter_skin.h"

#include "core/re_skin_character.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "scenes/prefabs/fighter.h"

namespace ka {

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
    return s;
}

}  // namespace ka
