// SPDX-License-Identifier: MIT
#pragma once
// On every fighter body part (and every survival enemy's): a weapon hit stuns the
// fighter's balance, repeated body contacts let two bodies pass through each other for a
// while, heads stay upright, and an enemy part struck hard knocks the enemy out and
// scores it.
#include <functional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class AudioSource;
class Equilibre;
class GameManager;
class Jambe;
class Pied;
class PlayerDirection;
class World;
class barre;

class skinad : public Behaviour {
public:
    bool Player1 = true;  // a part of the blue fighter
    int layer = 0;        // own layer, taken at start
    int invincib = 0;     // body-contact counter, physics steps
    GameObject* Corps1 = nullptr;
    GameObject* Corps2 = nullptr;
    Equilibre* equil = nullptr;  // the balance touched last

    // Survival enemies.
    bool AiPart = false;
    GameObject* AIParent = nullptr;
    GameObject* AIAllBody = nullptr;
    GameObject* BoutAi = nullptr;
    PlayerDirection* FollowPlayer1 = nullptr;
    Equilibre* corpsCode1 = nullptr;
    Equilibre* corpsCode2 = nullptr;
    Pied* PiedCode1 = nullptr;
    Pied* PiedCode2 = nullptr;
    Jambe* JambeCode1 = nullptr;
    Jambe* JambeCode2 = nullptr;
    float ImpactPower = 10.0f;  // units/s a weapon hit must exceed to knock the enemy out
    int Desactive = -5;         // knock-out countdown in steps; -5 never reaches 0
    float hauteur = 0.0f;
    barre* JoueurVIe = nullptr;
    barre* JoueurVIe2 = nullptr;
    float BonusScore = 0.0f;
    int randomFrappe = 0;

    Ref<AudioSource> source;
    ClipPtr CoupBrakel1, CoupBrakel2, CoupBrakel3;
    Ref<GameManager> SkinChoose;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    /// The scene's knockback effect objects (inactive ones included) that an enemy's punch
    /// restarts. The default lists the objects named "explosion (2)"; the explosion
    /// effects install a lister of their own.
    using KnockbackEffectLister = std::function<std::vector<GameObject*>(World&)>;
    static void SetKnockbackEffectLister(KnockbackEffectLister lister);

private:
    void SetEnemyBodyEnabled(bool enabled);
    void Punch(const Collision& collision);
    void PlayBodySound();
    bool m_isHead = false;  // the name is read once; heads are kept upright every step
};

}  // namespace ka
