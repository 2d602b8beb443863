// SPDX-License-Identifier: MIT
#pragma once
// Decorative and housekeeping behaviours: pooled objects that return to their placement,
// self-hiding objects, slow spinners, pulses, breathing buttons, the fight's volume
// follower and a diagnostic text.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/util/math.h"

namespace ka {

class AudioSource;
class GameManager;
class TextMesh;

/// Remembers its placement when activated and goes back to it when deactivated.
class DistanceCorrection : public Behaviour {
public:
    Vec2 InitPosition;
    float InitRotation = 0.0f;
    void Start() override { Remember(); }
    void OnEnable() override { Remember(); }
    void OnDisable() override;

private:
    void Remember();
};

/// Hides itself 30 steps after activation; a contact hides `ObjectApparaitre`.
class appTimeOrCol : public Behaviour {
public:
    Ref<GameObject> ObjectApparaitre;
    int time = 0;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision&) override;
    void OnDisable() override { time = 0; }
};

/// Starts turning about its own axis after 150 steps, in a random sense.
class roundGo : public Behaviour {
public:
    float turnSpeed = 1.0f;  // degrees per step
    int time = 0;
    int sens = 0;
    void Start() override;
    void FixedUpdate() override;
};

/// Pulses a scale between `_firstScale` ± `_maxDistanceScale`, every frame.
class Scale : public Behaviour {
public:
    Transform* _transform = nullptr;
    float _speed = 0.5f;
    float _maxDistanceScale = 0.1f;
    Vec2 _firstScale{1, 1};
    float _valueSpeed = 0.0f;
    void Awake() override;
    void OnEnable() override { _valueSpeed = _speed; }
    void Update() override;
};

/// A breathing button.
class makeview : public Behaviour {
public:
    bool grow = true;
    bool newButtonGrwo = false;
    float taille = 1, normaltaille = 1, Maxtaille = 1.1f, Mintaille = 1 / 1.1f;
    void Start() override;
    void FixedUpdate() override;
};

/// Keeps the fight's effect sources at the hub's volume.
class Sound : public Behaviour {
public:
    AudioSource* source = nullptr;
    AudioSource* _music = nullptr;
    AudioSource* _sound = nullptr;
    Ref<GameManager> gManag;
    void Start() override;
    void Update() override;
};

/// Diagnostic text: the device language (0), "English" (1) or the region (2 to 4).
class framePers : public Behaviour {
public:
    TextMesh* TextFps = nullptr;
    int numAffichage = 0;
    void Start() override;
};

}  // namespace ka
