// SPDX-License-Identifier: MIT
#pragma once
// The end-of-match pop-up: home, next fight and share. Its buttons are wired in the scene.
#include "platform/scene/behaviour.h"

namespace ka {

class PopupEndgame : public Behaviour {
public:
    /// Loads the menu with its music. The clock runs again first, in case the pop-up was
    /// pressed while something had stopped it.
    void HomeClick();
    /// Loads the fight scene with its music, whatever mode was played.
    void NextClick();
    void ShareGameClick();
    /// End of the closing animation: the pop-up hides.
    void EndAnim();
};

}  // namespace ka
