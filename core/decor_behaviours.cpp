// SPDX-License-Identifier: MIT
#include "core/decor_behaviours.h"

#include <cstdlib>

#include "core/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/util/random.h"

namespace ka {

// These behaviours each steer only their own object or its neighbours from the scene callbacks and
// share no state. Most take a baseline first (a placement, a starting scale, a random sense, a
// found component), and their later steps work from it. The ones driven by fixed steps count or
// grow by a constant amount per step, while the scale pulse and the volume copy run once per
// frame.
void DistanceCorrection::Remember() {
    InitPosition = transform().position();
    InitRotation = transform().rotation();
}

void DistanceCorrection::OnDisable() {
    transform().SetPosition(InitPosition);
    transform().SetRotation(InitRotation);
}

void appTimeOrCol::FixedUpdate() {
    time += 1;
    // The exact match is enough because the count rises by one per step and OnDisable puts it back
    // to 0, so a reactivated object gets its full 30 steps.
    if (time == 30) gameObject()->SetActive(false);
}

void appTimeOrCol::OnCollisionEnter(const Collision&) {
    if (ObjectApparaitre) ObjectApparaitre->SetActive(false);
}

void roundGo::Start() {
    sens = Random::Range(-5, 5);
    // The draw's top is exclusive, giving -5 to 4: the four values 1 to 4 reverse the turn, while
    // 0 and the negatives keep the configured one.
    if (sens > 0) turnSpeed = -turnSpeed;
}

void roundGo::FixedUpdate() {
    time += 1;
    if (time > 150) transform().Rotate(turnSpeed);
}

void Scale::Awake() {
    if (!_transform) _transform = &transform();
}

void Scale::Update() {
    Vec2 s = _transform->localScale() + Vec2{_valueSpeed, _valueSpeed} * Time::deltaTime();
    _transform->SetLocalScale(s);
    // Each limit sets the sign outright instead of toggling it, so a long frame that overshoots
    // cannot leave the speed flipping outside the range.
    if (s.x - _firstScale.x > _maxDistanceScale) _valueSpeed = -_speed;
    if (_firstScale.x - s.x > _maxDistanceScale) _valueSpeed = _speed;
}

void makeview::Start() {
    taille = normaltaille = transform().localScale().x;
    Maxtaille = taille * 1.1f;
    Mintaille = taille / 1.1f;
}

void makeview::FixedUpdate() {
    float y = newButtonGrwo ? taille * 0.5f + 0.1f : taille;
    transform().SetLocalScale({taille, y});
    // The step scales with the starting size, so any button breathes at the same pace: from 1.0 it
    // passes 1.1 after about 15 steps.
    taille += (grow ? 1.0f : -1.0f) * normaltaille / 150.0f;
    if (taille > Maxtaille) grow = false;
    if (taille < Mintaille) grow = true;
}

void Sound::Start() {
    if (!source) source = gameObject()->GetComponent<AudioSource>();
    if (GameObject* hub = world().Find("GameManager")) gManag = hub->GetComponent<GameManager>();
}

void Sound::Update() {
    if (!gManag) return;
    float v = gManag->Volume;
    if (source) source->volume = v;
    if (_music) {
        _music->volume = v;
        if (_sound) _sound->volume = v;
    }
}

void framePers::Start() {
    if (!TextFps) TextFps = gameObject()->GetComponent<TextMesh>();
    if (!TextFps) return;
    switch (numAffichage) {
        case 0:
            TextFps->text = SystemLanguage();
            break;
        case 1:
            TextFps->text = "English";
            break;
        default: {
            // The region part of the locale, "en_GB.UTF-8" -> "GB".
            const char* lang = std::getenv("LANG");
            std::string locale = lang ? lang : "";
            auto us = locale.find('_');
            // Without a dot the length becomes huge and substr stops at the end, so "fr_CA" gives
            // "CA"; without an underscore the region stays empty.
            std::string region = us == std::string::npos ? "" : locale.substr(us + 1, locale.find('.', us) - us - 1);
            TextFps->text = region.empty() ? "Unknown" : region;
            break;
        }
    }
}

}  // namespace ka
