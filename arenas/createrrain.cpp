// SPDX-License-Identifier: MIT
#include "arenas/createrrain.h"

#include "platform/scene/game_object.h"
#include "platform/util/random.h"

namespace ka {

void FillPool(World& world, const Template& t, int count, std::vector<Ref<GameObject>>& pool) {
    if (!t) return;
    for (int i = 0; i < count; ++i) {
        GameObject* copy = world.Instantiate(t);
        if (!copy) continue;
        copy->SetActive(false);
        pool.emplace_back(copy);
    }
}

// A copy needs no call to go back to the pool: switching it off, as CourseBounds does, makes it
// eligible here again. References that give null are passed over.
GameObject* FirstResting(const std::vector<Ref<GameObject>>& pool) {
    for (const Ref<GameObject>& r : pool)
        if (GameObject* o = r.get(); o && !o->activeSelf()) return o;
    return nullptr;
}

void Createrrain::Start() {
    // The pool is filled only here, so changing pooledAmount later adds no copies.
    FillPool(world(), bloc, pooledAmount, blocs);
    InvokeRepeating([this] { CreaBlocs(); }, TimeDepartBloc, fireTime);
}

void Createrrain::CreaBlocs() {
    // Both draws come before the pool is checked, so a skipped turn still uses two random numbers
    // and overwrites the last chosen place.
    ypos = Random::Range(hauteurObjectmin, hauteurObjectmax);
    xpos = Random::Range(MinPosition, MaxPosition);
    blocPoolPosition = {xpos, ypos};
    GameObject* copy = FirstResting(blocs);
    if (!copy) return;
    // Placed while still switched off, so the copy never wakes at its old spot.
    copy->transform().SetPosition(blocPoolPosition);
    copy->transform().SetRotation(transform().rotation());
    copy->SetActive(true);
}

}  // namespace ka
