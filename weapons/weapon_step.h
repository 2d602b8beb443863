// SPDX-License-Identifier: MIT
#pragma once
// What every weapon behaviour shares: the start look-ups, the input rule (the same
// joystick or computer choice as its fighter), the arming and release gesture of the
// power hit, and the steering force. Each weapon class keeps its own order of these in
// its FixedUpdate.
#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/util/math.h"

namespace ka {

class AudioSource;
class GameManager;
class LeftJoystick;
class PlayerDirection;
class RightJoystick;
class PointEffector;
class RigidBody;
class SpriteRenderer;

class WeaponStep : public Behaviour {
public:
    bool PlayerOneOrTwo = false;  // false: blue, left; true: red, right
    Ref<GameManager> SkinChoose;
    GameObject* Manager = nullptr;
    Ref<GameManager> gManag;
    LeftJoystick* leftJoystick = nullptr;
    RightJoystick* rightJoystick = nullptr;
    Ref<PlayerDirection> DirPlayer;  // player 2's controller, found at start on red weapons
    Vec2 direction;                  // this step's input, length 0 or 1
    Vec2 Power;                      // last non-zero direction: the aim of the power hit
    int timeFirsAtt = 0;             // steps since start; nothing arms before 100
    int Cooldown = 0;                // steps; the power hit arms at or below the window
    bool PowerhitReady = false;
    bool directionChosen = false;
    bool JoystickOnZero = false;  // a finger was on the joystick read this step
    float maniment = 0.0f;        // steering strength (N per unit input, times the step)
    float speed = 0.0f;           // the same, in the weapons that call it speed
    RigidBody* rb = nullptr;
    Ref<AudioSource> source;
    ClipPtr PowerAbility;
    bool isBlue = true;  // cyan family of indicator colours when set
    int yoyoPower = 0;
    // Steps of cooldown a power hit starts; weapon tuning.
    int PowerCooldown = 150;
    // Knockback effector carried by some weapons; when a force is given, its magnitude and
    // the radius of its circle are set at start (the power hit switches it on).
    PointEffector* knockBack = nullptr;
    float knockBackForce = 0.0f;
    float knockBackRadius = 0.0f;

    /// Told of every completed power-hit gesture; measuring tools hang here. Null in play.
    using ReleaseHook = void (*)(const WeaponStep& weapon);
    static inline ReleaseHook onRelease = nullptr;

    void Start() override;

    /// Ready colour of the side: cyan for `isBlue`, yellow otherwise.
    Color SideColour() const;

protected:
    /// The weapon steers a body wired in the scene instead of its own.
    bool m_steeredBodyFromScene = false;

    /// Weapon-specific start steps, after the shared ones.
    virtual void StartOwn() {}
    /// Steps 1 to 3 of the input rule: reads the stick (or the computer's choice) into
    /// `direction`, normalised, and `JoystickOnZero`.
    void ReadInput();
    /// Step 4: remembers a non-zero aim in `Power`. Yoyo-style weapons keep the old aim
    /// while `Cooldown` is 150 or more; then false says the gesture is skipped this step.
    bool RememberAim(Vec2& aim, bool yoyoStyle);
    /// Arms on any input after the warm-up.
    void Arm();
    /// Fires on a zero input with no finger down, once armed.
    void Release();
    void Gesture() {
        Arm();
        Release();
    }
    /// Continuous force `direction` × strength × step on `body` (skipped when null).
    void Steer(RigidBody* body, float strength);
    /// The shared start of a power hit: its sound, the cooldown, the gesture consumed.
    void BeginPowerHit();
    /// The opening most self-steered weapons share, in this order: warm-up and cooldown
    /// counters, steering with last step's direction, the input, the aim memory, and the
    /// gesture when the window is open (`Cooldown` <= 0). Returns whether it was open.
    bool SteerReadAndArm();

    /// Raw input of this step before normalising (the charge-gauge weapons use it).
    Vec2 m_raw;
};

/// Colours an indicator when it is wired.
void Tint(SpriteRenderer* indicator, Color c);

}  // namespace ka
