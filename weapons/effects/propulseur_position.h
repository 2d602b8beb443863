// SPDX-License-Identifier: MIT
#pragma once
// A jet effect that starts buried: for its first steps it climbs out of any floor or
// bouncing surface it sits in.
#include "platform/scene/behaviour.h"

namespace ka {

class PropulseurPosition : public Behaviour {
public:
    static constexpr int kClimbSteps = 200;
    static constexpr int kFloor = -4;          // the count stops here
    static constexpr float kClimbStep = 0.5f;  // local units up per step

    int time = 0;  // steps left for climbing out of the ground

    /// Each activation gives the jet its climb again (pooled jets are reused).
    void OnEnable() override;
    void FixedUpdate() override;
    /// Climbs once per step while inside a trigger tagged "sol" or "rebond".
    void OnTriggerStay(Collider& other) override;

private:
    bool m_climbedThisStep = false;
};

}  // namespace ka
