// SPDX-License-Identifier: MIT
#include "arenas/hazards/montagne.h"

#include "arenas/hazards/hazard_look.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace ka {

// A mountain built switched off has never been through OnDisable: start it at nothing too.
void Montagne::Awake() {
    taille = 0.0f;
    SetHazardScale(*gameObject(), {0.0f, 0.0f});
}

void Montagne::FindSource() {
    if (HasSound && !source)
        if (GameObject* fx = world().Find("SoundEffect")) source = fx->GetComponent<AudioSource>();
}

void Montagne::Start() { FindSource(); }

void Montagne::OnEnable() {
    if (!HasSound) return;
    FindSource();  // the first activation comes before Start
    if (source && PowerAbility) source->PlayOneShot(PowerAbility, 1.0f);
}

void Montagne::FixedUpdate() {
    SetHazardScale(*gameObject(), {taille / rationTaille, taille});
    taille = taille + Maxtaille - taille / rationGrossi;
}

void Montagne::OnDisable() {
    taille = 0.0f;
    SetHazardScale(*gameObject(), {0.0f, 0.0f});
}

}  // namespace ka
