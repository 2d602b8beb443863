// SPDX-License-Identifier: MIT
#include "arenas/meteore_apparition.h"

#include "arenas/createrrain.h"
#include "platform/scene/game_object.h"
#include "platform/util/random.h"

namespace ka {

// Fills a pool of meteors once, then a repeating timer reuses resting ones. Enable is checked on
// each turn, so it can be switched at any time.
void MeteoreApparition::Start() {
    FillPool(world(), bloc, pooledAmount, blocs);
    InvokeRepeating([this] { CreaBlocs(); }, fireTime, fireTime);
}

void MeteoreApparition::CreaBlocs() {
    if (!Enable) return;
    xpos = Random::Range(MinPosition, MaxPosition);
    GameObject* copy = FirstResting(blocs);
    // With no meteor resting, the turn is skipped.
    if (!copy) return;
    copy->transform().SetPosition({transform().position().x + xpos, kDropHeight});
    copy->transform().SetRotation(transform().rotation());
    copy->SetActive(true);
}

}  // namespace ka
