// SPDX-License-Identifier: MIT
#pragma once
// A set-up screen control that the hub's touch router reaches: a collider in the world,
// named and tagged as the router expects, kept under the UI button that draws it. A
// pointer press reaches it through the router (the button takes no pointer events), and
// the keyboard focus presses it by routing the button's centre the same way.
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/util/math.h"

namespace ka {

class WorldControl : public Behaviour {
public:
    std::string controlName;
    std::string controlTag = "Untagged";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    /// The screen point the control covers (its button's centre, pixels).
    Vec2 ScreenCentre() const;
    /// What a press does: the router at the control's centre.
    void Press();
    GameObject* target() const { return m_target.get(); }

private:
    void Place();
    Ref<GameObject> m_target;
    Vec2 m_size;
};

}  // namespace ka
