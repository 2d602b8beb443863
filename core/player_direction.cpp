// SPDX-License-Identifier: MIT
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
#include "platform/util/random.h"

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
    if (AI) {
        SetUpWeights(SkinChoose ? SkinChoose->AiLevel : Level);
        InvokeRepeating([this] { lul(); }, kDecisionDelay, kDecisionPeriod);
    }
}

void PlayerDirection::SetUpWeights(int level) {
    Level = level;
    R_Cherche = 11 * level + 5;
    R_Random = 3 * (9 - level);
    R_Shield = 3 * level + 3;
    R_Jump = 2 * level;
    R_Ability = level * level + 15;
    R_Rienfaire = 4 * (9 - level);
}

void PlayerDirection::lul() {
    if (IsHuman)
        DecideFull();
    else
        DecideSimple();
}

void PlayerDirection::DecideFull() {
    // The weak levels barely shield and hardly ever land a power hit; the middle ones
    // still do not shield. Applied at every decision, so edits to the weights between
    // decisions do not bring those moves back.
    if (Level < 4) {
        R_Ability = 1;
        R_Shield = 1;
    } else if (Level <= 6) {
        R_Shield = 1;
    }
    const int total = R_Cherche + R_Random + R_Shield + R_Jump + R_Rienfaire;
    const int x = Random::Range(0, total);
    PauseCherche = 1.0f;
    ability = 1.0f;
    bool mayRelease = false;
    if (x <= R_Cherche) {  // chase
        Devx = Devy = 0.0f;
        mayRelease = true;
    } else if (x <= R_Cherche + R_Random) {  // wander on the spot, the weapon waving about
        Devx = Random::Range(-1.0f, 1.0f);
        Devy = Random::Range(-1.0f, 1.0f);
        PauseCherche = 0.0f;
    } else if (x <= R_Cherche + R_Random + R_Shield) {  // hold the stick down: the shield charges
        Devy = -30.0f;
        mayRelease = Random::Range(0, 2) == 0;
    } else if (x <= R_Cherche + R_Random + R_Shield + R_Jump) {  // hold it up: the jump charges
        Devy = 30.0f;
        mayRelease = Random::Range(0, 2) == 0;
    } else {  // idle
        PauseCherche = 0.0f;
    }
    // A zero direction for one step is the stick's release, which fires an armed power
    // hit; never while charging an ability, which would cancel the charge. It comes one
    // step late: released at once, the weapon fired along the last decision's aim, which
    // after a shield or a jump is straight down or up, so a third of a strong opponent's
    // power hits went into the floor or the sky.
    const int y = Random::Range(0, 100);
    m_releasePending = mayRelease && y <= R_Ability && std::abs(Devy) != 30.0f;
}

void PlayerDirection::DecideSimple() {
    PowerWeapon = Random::Range(0, 4);
    if (PowerWeapon != 2) {
        Devx = Random::Range(-0.7f, 0.7f);
        Devy = Random::Range(-0.7f, 0.7f);
    } else {
        Devx = Devy = 0.0f;
        direction = {};
    }
}

Vec2 PlayerDirection::AimAtTarget() {
    Transform* goal = target;
    if (!goal)
        if (GameObject* body = world().Find("Body")) goal = &body->transform();
    if (!goal) return {};
    return (goal->position() - transform().position()).normalized();
}

Vec2 PlayerDirection::RawDirection() {
    if (AI) {
        if (PowerWeapon >= 0) return {};
        if (Charge < 0) m_aim = AimAtTarget();
        return m_aim;
    }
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
    // Looked up again only when the shield object changes: this runs every step.
    if (!(m_shieldSeen == Shield)) {
        m_shieldSeen = Shield;
        m_shieldLife = Shield ? Shield->GetComponent<DestroyInTime>() : nullptr;
        m_shieldBubble = Shield ? Shield->GetComponent<BouclierAbility>() : nullptr;
    }
    DestroyInTime* life = m_shieldLife.get();
    BouclierAbility* bubble = m_shieldBubble.get();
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
    // A simple enemy stands still while its pause runs, whatever its deviation.
    if (AI && PowerWeapon >= 0) direction = {};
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

    if (m_releasePending) {  // this step aimed; the next one lets go
        ability = 0.0f;
        m_releasePending = false;
    }

    if (_headPlayer) {
        Vec2 s = _headPlayer->localScale();
        if (direction.x > 0.0f) _headPlayer->SetLocalScale({std::abs(s.x), s.y});
        if (direction.x < 0.0f) _headPlayer->SetLocalScale({-std::abs(s.x), s.y});
    }
}

}  // namespace ka
