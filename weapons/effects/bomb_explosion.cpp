// SPDX-License-Identifier: MIT
#include "weapons/effects/bomb_explosion.h"

#include <algorithm>

#include "core/destroy_in_time.h"
#include "core/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collision.h"
#include "platform/scene/world.h"

namespace ka {

namespace {
constexpr int kFloorLayer = 10;
constexpr int kFuseFactor = 3;
}  // namespace

void BombExplosion::Start() {
    if (!source)
        if (GameObject* fx = world().Find("SoundEffect")) source = fx->GetComponent<AudioSource>();
    if (!SkinChoose) SkinChoose = GameManager::instance;
}

void BombExplosion::OnCollisionEnter(const Collision& c) {
    if (c.gameObject && c.gameObject->layer() == kFloorLayer && c.gameObject->CompareTag("sol")) return;
    auto* fuse = gameObject()->GetComponent<DestroyInTime>();
    if (!fuse || fuse->time <= 0)
        return;  // a fresh fuse stays fresh; a lengthened one is not shortened into a longer one
    // Any count at or past the lifetime ends the fuse on the next step, so cap there
    // instead of letting repeated bounces overflow the int.
    const long long tripled = static_cast<long long>(fuse->time) * kFuseFactor;
    const long long cap = std::max(fuse->time, fuse->timeToDesactive);
    fuse->time = static_cast<int>(std::min(tripled, cap));
}

void BombExplosion::OnDisable() {
    // A scene unload or destroy also disables the bomb; that is not a fuse running out,
    // and neither is a pool deactivating a bomb that never went into play.
    if (!started() || gameObject()->destroying()) return;
    if (AudioSource* s = source.get()) s->PlayOneShot(PowerAbilityEXPLOSE);
    GameObject* boom = Explosion.get();
    if (!boom || boom->destroying()) return;
    boom->transform().SetPosition(transform().position());
    // Restart it even if an earlier bomb's blast is still on, so it grows afresh here.
    if (boom->activeSelf()) boom->SetActive(false);
    boom->SetActive(true);
}

}  // namespace ka
