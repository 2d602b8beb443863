// SPDX-License-Identifier: MIT
#pragma once
// The black fade overlay. A new one fades from its starting opacity to clear; one that
// has run before darkens to full black each time it is activated again (the start of a
// fight activates every overlay during its countdown).
#include "platform/scene/behaviour.h"

namespace ka {

class Graphic;
class SpriteRenderer;

class TransisionScene : public Behaviour {
public:
    float Transparent = 1.0f;  // current opacity 0..1
    float SpeedTrans = 0.05f;  // opacity change per physics step
    bool Transition = false;   // true while darkening
    /// Once faded to clear the overlay hides itself, so that the next activation darkens
    /// again and a clear overlay costs nothing to draw.
    bool HideWhenClear = false;

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Apply();
};

}  // namespace ka
