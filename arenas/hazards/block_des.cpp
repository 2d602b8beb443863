// SPDX-License-Identifier: MIT
#include "arenas/hazards/block_des.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/collision.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"

namespace ka {

// Wears a block down under blows from objects tagged "arme". Each blow lowers Hp, which sets both
// the grey tint and the clip volume, until the block deactivates itself; disabling restores Hp and
// tint.
void BlockDes::Start() {
    Hp = 1.0f;
    if (Block && !source)
        if (GameObject* fx = world().Find("SoundEffect")) source = fx->GetComponent<AudioSource>();
}

void BlockDes::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("arme")) return;
    Hp -= kHitCost;
    // Sixteen blows leave 1 - 16 * 0.06 = 0.04, so the seventeenth ends here, before any tint or
    // clip.
    if (Hp <= 0.0f) {
        gameObject()->SetActive(false);
        return;
    }
    m_tint.Set(AppBlock, {Hp, Hp, Hp, 1.0f});
    if (!Block) return;
    const ClipPtr* clips[] = {&CoupArme1, &CoupArme2, &CoupArme3};
    const ClipPtr& clip = *clips[Random::Range(0, 3)];
    if (source && clip) source->PlayOneShot(clip, Hp);
}

void BlockDes::OnDisable() {
    Hp = 1.0f;
    m_tint.Set(AppBlock, Color::White());
}

}  // namespace ka
