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
    float speed = 12.0f;  // world units per second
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

    // Computer opponent (its decisions come with the opponent).
    Transform* target = nullptr;
    int Level = 1;

    void Start() override;
    void FixedUpdate() override;

private:
    Vec2 RawDirection() const;
    void AbilityStep();
    void ClearBar();
};

}  // namespace ka
