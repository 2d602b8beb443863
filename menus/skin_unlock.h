// SPDX-License-Identifier: MIT
#pragma once
// The face locks of the set-up screen: a locked face shows a lock on its side, and a
// rewarded video opens it for good.
#include "platform/scene/behaviour.h"

namespace ka {

class SkinUnlock : public Behaviour {
public:
    bool _isLeft = true;
    GameObject* _lockLeft = nullptr;
    GameObject* _lockRight = nullptr;
    GameObject* _btLockLeft = nullptr;
    GameObject* _btLockRight = nullptr;
    GameObject* imagelockLeft = nullptr;
    GameObject* imagelockRight = nullptr;

    /// Asks for a video that unlocks the side's shown face (the hub's AccesorieB/R).
    void UnlockSkinFace(bool isLeft);
    void FinishUnlockSkin();
    /// After a face change: the side's three lock views show exactly when its face is locked.
    void RefreshLockViews(bool isLeft);
};

/// The lock on a locked face: pressing it asks for the unlock of its side's face.
class Verrou : public Behaviour {
public:
    bool isLeft = true;
    SkinUnlock* unlock = nullptr;
    void Pressed();
};

}  // namespace ka
