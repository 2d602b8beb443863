// SPDX-License-Identifier: MIT
#pragma once
// Pushes (or pulls) the dynamic bodies overlapping a trigger collider on the same
// object, before every physics step.
#include <cstdint>

#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"

namespace ka {

enum class EffectorForceMode {
    Constant,        // forceMagnitude
    InverseLinear,   // forceMagnitude / (distance × distanceScale)
    InverseSquared,  // forceMagnitude / (distance × distanceScale)²
};

/// Every step, each dynamic body with a collider overlapping one of this object's
/// trigger colliders (layer in `colliderMask`) gets a force through its centre of mass
/// along the line from the trigger's centre to that centre. The fields are read each step.
class PointEffector : public Component {
public:
    /// Newtons; positive pushes away from the centre, negative pulls in.
    float forceMagnitude = 0.0f;
    /// Each step the magnitude varies by a uniform draw in ±forceVariation.
    float forceVariation = 0.0f;
    EffectorForceMode forceMode = EffectorForceMode::Constant;
    /// Multiplies the distance in the inverse modes (which clamp it to at least 0.1).
    float distanceScale = 1.0f;
    /// Layers of the colliders affected.
    std::uint32_t colliderMask = kAllLayers;

    ~PointEffector() override;
    /// Acts only while active and enabled.
    void OnActiveChanged(bool activeAndEnabled) override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    void Apply();
    bool m_registered = false;
    bool m_warned = false;
};

}  // namespace ka
