// SPDX-License-Identifier: MIT
#pragma once
// The fight camera: eases towards a point between the fighters and zooms out as they
// move apart.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class Camera;
class GameManager;

class cameraDualJoystick : public Behaviour {
public:
    Ref<GameManager> SkinChoose;
    Ref<GameObject> Joueur, Joueur2;  // bodies of player 1 and player 2
    Camera* cam = nullptr;
    float tailleCamera = 11.69f;  // orthographic size; the configured value is the size at start
    float delay = 0.0f;           // horizontal offset of the framing point
    float xpos = 0.0f, ypos = 0.0f;

    void Start() override;
    void Update() override;
    /// The orthographic size that shows on this screen at least the width `size` shows
    /// on a 16:9 one.
    float FitToScreen(float size) const;
};

}  // namespace ka
