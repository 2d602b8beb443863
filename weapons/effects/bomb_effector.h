// SPDX-License-Identifier: MIT
#pragma once
// Switches a companion effect object on whenever its own object comes on.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class GameObject;

class BombEffector : public Behaviour {
public:
    Ref<GameObject> Effet;  // may be absent

    void OnEnable() override;
};

}  // namespace ka
