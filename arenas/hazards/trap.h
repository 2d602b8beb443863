// SPDX-License-Identifier: MIT
#pragma once
// An exploding trap: armed by the touch of a fighter's body or a weapon, it vanishes on
// the third physics step after and sets off its blast where it stood.
#include "arenas/hazards/hazard_look.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/util/math.h"

namespace ka {

class AudioSource;
class SpriteRenderer;

class Trap : public Behaviour {
public:
    /// Physics steps from arming to the blast.
    static constexpr int kFuseSteps = 3;

    SpriteRenderer* piege = nullptr;  // the trap's sprite, tinted while armed
    Ref<GameObject> Explose;          // the blast, inactive until used; not a child of the trap
    Color ColorGrenade{1.0f, 0.25f, 0.15f, 1.0f};
    ClipPtr PowerAbility;
    AudioSource* source = nullptr;  // "SoundEffect"'s source when left empty
    bool Etat = false;              // armed
    int timeDisapear = 0;           // physics steps since arming

    void Start() override;
    void OnEnable() override { Disarm(); }
    void OnDisable() override { Disarm(); }
    void OnCollisionEnter(const Collision& collision) override;
    void FixedUpdate() override;

private:
    void Disarm();
    SpriteTint m_tint;
};

}  // namespace ka
