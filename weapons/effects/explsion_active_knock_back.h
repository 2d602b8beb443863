// SPDX-License-Identifier: MIT
#pragma once
// Switches the blast's push (a point effector object) on with the blast.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class GameObject;

class explsionActiveKnockBack : public Behaviour {
public:
    Ref<GameObject> KnockBack;  // may be absent

    void OnEnable() override;
};

}  // namespace ka
