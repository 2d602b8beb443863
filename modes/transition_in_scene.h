// SPDX-License-Identifier: MIT
#pragma once
// The flash or cover overlay. Without `OneTime` each activation after the first makes a
// flash that rises to about 0.9 and fades away (the first only fades out); with it the
// overlay covers the screen and stays.
#include "platform/scene/behaviour.h"

namespace ka {

class transitionInScene : public Behaviour {
public:
    float Transparent = 1.0f;  // current opacity 0..1
    float SpeedTrans = 0.1f;   // opacity change per physics step
    bool Transition = false;   // true while rising
    bool OneTime = false;      // stay covered instead of flashing

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Apply();
};

}  // namespace ka
