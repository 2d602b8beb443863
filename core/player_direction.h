// SPDX-License-Identifier: MIT
#pragma once
// The fighter controller: every physics step it turns the joystick (or the computer's
// choice) into the wanted direction, moves the steering body, and runs the power jump
// and the shield on the ability bar.
#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/util/math.h"

namespace ka {

class AudioSource;
class BouclierAbility;
class DestroyInTime;
class GameManager;
class LeftJoystick;
class RightJoystick;
class RigidBody;
class SpriteRenderer;
class Transform;

class PlayerDirection : public Behaviour {
public:
    bool PlayerOneOrTwo = false;  // false: blue, left; true: red, right
    bool IsHuman = true;
    bool AiMaster = false;
    bool AI = false;
    Ref<GameManager> SkinChoose;
    LeftJoystick* leftJoystick = nullptr;
    RightJoystick* rightJoystick = nullptr;
    Vec2 direction;
    float speed = 12.0f;                      // world units per second
    RigidBody* rb = nullptr;                  // the steering body
    RigidBody* RelativeCorpsPoint = nullptr;  // takes the power jump, held still by the shield
    Transform* _headPlayer = nullptr;
    float stunBras = 0.0f;
    int ColTime = 0;  // steps of the ground-contact window
    float DirectionHaut = 0.0f;
    float ability = 1.0f;
    float PauseCherche = 1.0f;
    float Devx = 0.0f, Devy = 0.0f;
    int PowerWeapon = 0, Charge = 0;
    SpriteRenderer* AbilityBarre = nullptr;
    int AbilityControl = 0;
    float lol = 0.0f;
    GameObject* Shield = nullptr;
    int ShieldIntensity = 40;
    int timeShield = 0;
    Ref<AudioSource> source;
    ClipPtr PowerJump, PowerBlock;

    // Computer opponent.
    Transform* target = nullptr;  // null: the scene object "Body" (blue's upper torso)
    int Level = 1;
    // Decision weights: chase, wander, shield, jump, power-hit chance (out of 100), idle.
    int R_Cherche = 0, R_Random = 0, R_Shield = 0, R_Jump = 0, R_Ability = 0, R_Rienfaire = 0;

    /// Seconds to the first decision and between decisions of a computer-driven fighter.
    static constexpr float kDecisionDelay = 0.5f;
    static constexpr float kDecisionPeriod = 0.5f;

    void Start() override;
    void FixedUpdate() override;

    /// Sets `Level` and the six decision weights for difficulty `level` (1 to 9, as
    /// given; no clamping). Called by Start for a computer-driven fighter; callable any time.
    void SetUpWeights(int level);
    /// One decision of the computer (the decision timer calls it every 0.5 s of game
    /// time): a full fighter chases, wanders, charges the shield or the jump, or idles,
    /// and may release the weapon for one step; a simple enemy stands for a few steps and
    /// picks a new deviation. Every draw goes through ka::Random.
    void lul();
    /// A decided release waits for one step steered by the new decision, so the weapon
    /// remembers an aim at the target before the stick lets go.
    bool ReleasePending() const { return m_releasePending; }

private:
    Vec2 RawDirection();
    Vec2 AimAtTarget();
    void DecideFull();
    void DecideSimple();
    void AbilityStep();
    void ClearBar();

    Vec2 m_aim;  // last aim at the target, kept while `Charge` is not negative
    // `Shield`'s components, cached for the ability step.
    Ref<GameObject> m_shieldSeen;
    Ref<DestroyInTime> m_shieldLife;
    Ref<BouclierAbility> m_shieldBubble;
    bool m_releasePending = false;
};

}  // namespace ka
