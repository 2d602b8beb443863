#include "core/player_direction.h"

#include <cmath>

#include "core/bouclier_ability.h"
#include "core/destroy_in_time.h"
#include "core/game_manager.h"
#include "core/left_joystick.h"
#include "core/right_joystick.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/time/time_state.h"

namespace ka {

void PlayerDirection::Start() {
    PauseCherche = 1.0f;
    ability = 1.0f;
    if (!source)
        if (GameObject* fx = world().Find("SoundEffect")) source = fx->GetComponent<AudioSource>();
    ShieldIntensity = 40;
    if (GameObject* hub = world().Find("GameManager")) SkinChoose = hub->GetComponent<GameManager>();
    AI = SkinChoose && SkinChoose->OnePlayer && PlayerOneOrTwo;
    if (AiMaster) AI = true;
    if (AI && SkinChoose) Level = SkinChoose->AiLevel;
}

Vec2 PlayerDirection::RawDirection() const {
    if (AI) return {};  // the computer's choice of direction comes with the opponent
    const Joystick* stick = nullptr;
    GameManager* hub = SkinChoose.get();
    if (PlayerOneOrTwo)
        stick = rightJoystick;
    else if (hub && hub->OnePlayer && !hub->LeftUser)
        stick = rightJoystick;
    else
        stick = leftJoystick;
    return stick ? Vec2{stick->inputVector.x, stick->inputVector.y} : Vec2{};
}

void PlayerDirection::ClearBar() {
    if (!AbilityBarre) return;
    AbilityBarre->color = {0, 0, 0, 0};
    AbilityBarre->transform().SetLocalScale({0, 0});
}

void PlayerDirection::AbilityStep() {
    if (ColTime <= 30) {
        AbilityControl = 0;
        ClearBar();
    } else {
        float divisor = 0.0f;
        if (direction.y > 0.7f)
            divisor = 41.0f;
        else if (direction.y < -0.8f)
            divisor = 61.0f;
        if (divisor == 0.0f) {
            ClearBar();
            AbilityControl = 0;
        } else {
            if (AbilityBarre) {
                lol = static_cast<float>(AbilityControl + 1) / divisor;
                AbilityBarre->color = {lol, lol, lol, lol};
                AbilityBarre->transform().SetLocalScale({3.0f * lol, 0.27f});
            }
            AbilityControl += 1;
        }
    }
    auto* life = Shield ? Shield->GetComponent<DestroyInTime>() : nullptr;
    auto* bubble = Shield ? Shield->GetComponent<BouclierAbility>() : nullptr;
    if (Shield && !Shield->activeSelf()) {
        ShieldIntensity += 1;
        if (ShieldIntensity == 100) {
            if (life) life->timeToDesactive = 140;
            if (bubble) bubble->sizeMax = 6.0f;
        }
    }
    if (AbilityControl == 45) {
        AbilityControl = 0;
        ClearBar();
        if (direction.y > 0.7f) {
            if (RelativeCorpsPoint) RelativeCorpsPoint->AddForce(direction * 175.0f, ForceMode::Impulse);
            if (source && PowerJump) source->PlayOneShot(PowerJump);
        }
        if (direction.y < -0.8f && Shield) {
            if (RelativeCorpsPoint) Shield->transform().SetPosition(RelativeCorpsPoint->position());
            if (life) life->timeToDesactive = static_cast<int>(static_cast<float>(life->timeToDesactive) / 1.4f);
            if (bubble) bubble->sizeMax = bubble->sizeMax / 1.4f;
            Shield->SetActive(false);
            Shield->SetActive(true);
            timeShield = 10;
            ShieldIntensity = 0;
            if (bubble && bubble->sizeMax / 6.0f > 0.2f && source && PowerBlock) source->PlayOneShot(PowerBlock, 1.0f);
        }
    }
    if (timeShield > 0) {
        int before = timeShield--;
        if (before != 2 && RelativeCorpsPoint) RelativeCorpsPoint->SetVelocity({0, 0});
    }
}

void PlayerDirection::FixedUpdate() {
    PowerWeapon -= 1;
    Charge -= 1;
    stunBras = stunBras / 1.4f;

    direction = RawDirection() + Vec2{Devx, Devy};
    direction = direction.normalized() * ability;
    if (direction.y > 0.0f) direction.y *= DirectionHaut;

    if (IsHuman) AbilityStep();

    if (ColTime < 1) {
        DirectionHaut = 0.0f;
    } else {
        DirectionHaut = 1.0f;
        ColTime -= 1;
    }

    if (stunBras <= 1.0f) {
        if (rb) rb->MovePosition(rb->position() + direction * speed * PauseCherche * TimeState::kFixedDeltaTime);
        ability = 1.0f;
    }

    if (_headPlayer) {
        Vec2 s = _headPlayer->localScale();
        if (direction.x > 0.0f) _headPlayer->SetLocalScale({std::abs(s.x), s.y});
        if (direction.x < 0.0f) _headPlayer->SetLocalScale({-std::abs(s.x), s.y});
    }
}

}  // namespace ka
