// SPDX-License-Identifier: MIT
#pragma once
// The enlarging power-up: the first fighter to touch it grows by 30 percent; then it is gone.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class ColideResetJump : public Behaviour {
public:
    bool mutation = true;       // still available
    Ref<GameObject> collected;  // the body that took it last

    void OnTriggerEnter(Collider& other) override;
    /// Enlarges the last collecting fighter once more.
    void Bigger();
};

}  // namespace ka
