// SPDX-License-Identifier: MIT
#include "arenas/hazards/trap.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/collision.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace ka {

namespace {
// Arms on contact with a body layer or a weapon, counts physics steps while Etat is set, then
// swaps the trap for its blast. Start, enabling and disabling all go through Disarm, so a reused
// trap begins with a full fuse.
constexpr int kBlueBodyLayer = 8;
constexpr int kRedBodyLayer = 11;
constexpr float kArmVolume = 0.2f;
}  // namespace

void Trap::Start() {
    if (!source)
        if (GameObject* fx = world().Find("SoundEffect")) source = fx->GetComponent<AudioSource>();
    Disarm();
}

void Trap::Disarm() {
    Etat = false;
    timeDisapear = 0;
    // The first tint records the sprite's own colour as its base, so this white one must come
    // before ColorGrenade is applied.
    m_tint.Set(piege, Color::White());
}

void Trap::OnCollisionEnter(const Collision& collision) {
    const GameObject* other = collision.gameObject;
    if (!other) return;
    const int layer = other->layer();
    if (layer != kBlueBodyLayer && layer != kRedBodyLayer && !other->CompareTag("arme")) return;
    // A second touch sounds again but does not restart the fuse.
    if (source && PowerAbility) source->PlayOneShot(PowerAbility, kArmVolume);
    Etat = true;
    m_tint.Set(piege, ColorGrenade);
}

void Trap::FixedUpdate() {
    if (!Etat) return;
    timeDisapear += 1;
    // Counts 1 and 2 return here; 3 goes on to the blast.
    if (timeDisapear < kFuseSteps) return;
    timeDisapear = 0;
    const Vec2 at = transform().position();
    gameObject()->SetActive(false);
    if (GameObject* blast = Explose.get()) {
        blast->transform().SetPosition(at);
        blast->SetActive(true);
    }
}

}  // namespace ka
