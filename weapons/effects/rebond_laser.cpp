// SPDX-License-Identifier: MIT
#include "weapons/effects/rebond_laser.h"

#include "core/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collision.h"
#include "platform/scene/world.h"

namespace ka {

namespace {
// Plays the bounce sound at full volume on a collision with an object on one of these two layers.
// Start fills in the sound source and the hub only where none was wired.
constexpr int kSceneryLayer = 10;
constexpr int kSolidLayer = 16;
}  // namespace

void rebondLaser::Start() {
    if (!source)
        if (GameObject* fx = world().Find("SoundEffect")) source = fx->GetComponent<AudioSource>();
    if (!SkinChoose) SkinChoose = GameManager::instance;
}

void rebondLaser::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject) return;
    const int layer = c.gameObject->layer();
    if (layer != kSceneryLayer && layer != kSolidLayer) return;
    // Without a source the bounce is silent.
    if (AudioSource* s = source.get()) s->PlayOneShot(ColisionSound, 1.0f);
}

}  // namespace ka
