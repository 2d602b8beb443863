// SPDX-License-Identifier: MIT
#pragma once
// A mountain that grows from nothing every time it is switched on: quickly at first,
// settling at `rationGrossi` × `Maxtaille` tall and 1/`rationTaille` of that wide.
#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"

namespace ka {

class AudioSource;

class Montagne : public Behaviour {
public:
    float Maxtaille = 0.2f;      // growth per physics step
    float rationTaille = 1.0f;   // width divisor
    float rationGrossi = 20.0f;  // growth damping: the size settles at rationGrossi × Maxtaille
    bool HasSound = false;
    ClipPtr PowerAbility;
    AudioSource* source = nullptr;
    float taille = 0.0f;  // current size, set by the behaviour

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void FindSource();
};

}  // namespace ka
