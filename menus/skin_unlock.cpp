// SPDX-License-Identifier: MIT
#include "menus/skin_unlock.h"

#include "core/analytics.h"
#include "core/game_manager.h"
#include "core/skin_table.h"
#include "core/stored_keys.h"
#include "platform/scene/game_object.h"
#include "services/ad_policy.h"

namespace ka {

namespace {
void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
// The hub keeps the shown face of each side, AccesorieB for the left and AccesorieR for the right.
// Without a hub the answer is face 0.
int FaceOf(bool isLeft) {
    GameManager* hub = GameManager::instance.get();
    return hub ? (isLeft ? hub->AccesorieB : hub->AccesorieR) : 0;
}
}  // namespace

void SkinUnlock::UnlockSkinFace(bool isLeft) {
    // The video's callback only tells whether it was watched, so the side is kept here for
    // FinishUnlockSkin, which picks the key and the views from it.
    _isLeft = isLeft;
    Ref<SkinUnlock> self = this;
    Ads().ShowRewarded("unlock_skin", [self](bool watched) {
        if (watched && self) self->FinishUnlockSkin();
    });
}

void SkinUnlock::FinishUnlockSkin() {
    // Faces have their own keys: unlocking face n leaves skin n as it was.
    keys::UnlockFace.Set(FaceOf(_isLeft), 1);
    Show(_isLeft ? _lockLeft : _lockRight, false);
    Show(_isLeft ? _btLockLeft : _btLockRight, false);
    Show(imagelockLeft, false);
    Show(imagelockRight, false);
    Tracking().logEventFb("ads_reward", "unlock_skin", "success");
}

// The lock state is read once from the side's current face, so the hub must already hold the new
// face when this runs.
void SkinUnlock::RefreshLockViews(bool isLeft) {
    const bool locked = IsFaceLocked(FaceOf(isLeft));
    Show(isLeft ? _lockLeft : _lockRight, locked);
    Show(isLeft ? imagelockLeft : imagelockRight, locked);
    Show(isLeft ? _btLockLeft : _btLockRight, locked);
}

void Verrou::Pressed() {
    if (unlock) unlock->UnlockSkinFace(isLeft);
}

}  // namespace ka
