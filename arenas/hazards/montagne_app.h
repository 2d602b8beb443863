// SPDX-License-Identifier: MIT
#pragma once
// The stone that raises a mountain: on its first contact the mountain and its collision
// object start again from nothing where the stone is, and the stone goes.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class MontagneApp : public Behaviour {
public:
    Ref<GameObject> Montagne;           // the mountain's look (carries its growth)
    Ref<GameObject> MontagneCollision;  // its collision object

    void OnCollisionEnter(const Collision&) override;
};

}  // namespace ka
