// SPDX-License-Identifier: MIT
#include "weapons/effects/time_bomb.h"

#include <string>

#include "core/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"

namespace ka {

void TimeBomb::Start() {
    body = gameObject()->GetComponent<RigidBody>();
    if (body) m_freeConstraints = body->constraints();
    if (!source)
        if (GameObject* fx = world().Find("SoundEffect")) source = fx->GetComponent<AudioSource>();
    Arm();
}

void TimeBomb::OnEnable() {
    if (started()) Arm();
}

void TimeBomb::Arm() {
    if (m_timer) CancelInvoke(m_timer);
    timeToActivate = Random::Range(kMinSeconds, kMaxSeconds + 1);
    m_exploded = false;
    if (m_hidden) {
        // Undo the previous blast's freeze and hiding.
        if (body) body->SetConstraints(m_freeConstraints);
        for (auto* sprite : gameObject()->GetComponents<SpriteRenderer>()) sprite->SetEnabled(true);
        m_hidden = false;
    }
    m_timer = InvokeRepeating([this] { Bommbedelay(); }, kFirstTick, kTickPeriod);
}

void TimeBomb::SetText(const char* text) {
    GameObject* display = TimeBombe.get();
    if (!display) return;
    if (auto* mesh = display->GetComponentInChildren<TextMesh>(true)) mesh->text = text;
}

void TimeBomb::Bommbedelay() {
    // Timers run on in the pool; a bomb that is not in play must not count or go off.
    if (!gameObject()->activeInHierarchy()) return;
    if (timeToActivate != 0) {
        timeToActivate -= 1;
        SetText(std::to_string(timeToActivate).c_str());
        return;
    }
    GameManager* hub = GameManager::instance.get();
    if (!(hub && hub->_isStop) && !m_exploded) {
        // Once per arming: the tick keeps coming every second and a blast that already
        // ran its course must not be set off again.
        m_exploded = true;
        if (GameObject* boom = Explosion.get()) boom->SetActive(true);
        if (AudioSource* s = source.get()) s->PlayOneShot(PowerAbility);
    }
    if (body) body->SetConstraints(RigidbodyConstraints::FreezeAll);
    SetText("");
    for (auto* sprite : gameObject()->GetComponents<SpriteRenderer>()) sprite->SetEnabled(false);
    m_hidden = true;
}

}  // namespace ka
