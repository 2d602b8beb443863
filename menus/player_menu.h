// SPDX-License-Identifier: MIT
#pragma once
// A fighter preview of the menu: the animated figure in the side's skin, the portrait
// beside it, the held weapon and the unlock buttons.
#include <array>
#include <functional>
#include <vector>

#include "core/skin_table.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace ka {

class SkeletonAnimation;
class SkinIcon;
class UISkins;

/// A weapon look on the left preview, for weapon id `num`.
class ArmeBleu : public Component {
public:
    int num = 0;
};
/// The same on the right preview.
class ArmeRouge : public Component {
public:
    int num = 0;
};

class PlayerMenu : public Behaviour {
public:
    static Ref<PlayerMenu> Instance;  // the preview that started last
    std::vector<ArmeBleu*> listWeapons;
    std::vector<ArmeRouge*> listWeapons1;
    GameObject* btLock = nullptr;
    GameObject* difficulty = nullptr;
    GameObject* _levelEnemy = nullptr;
    SkeletonAnimation* skeAnimation = nullptr;
    bool isB = true;
    int skinID = 0;
    int idChar = 0;  // 1 on the right preview
    GameObject* _videoUnlockWeapon = nullptr;
    GameObject* _coinUnlockWeapon = nullptr;
    std::vector<GameObject*> _listOutlineTrans;  // the portrait frames (rect transforms)
    std::vector<SkinIcon*> _listOutlineImage;    // the portraits; the first shows the skin
    std::array<Vec2, kSkinCount> _position{};    // portrait position per skin
    std::array<Vec2, kSkinCount> _localScale{};  // portrait scale per skin
    /// The skin cards whose lock mark an unlock hides (the menu's card list).
    std::vector<UISkins*> skinCards;

    static int GetSkins(bool isB);
    static bool IsLockSkins(int id);

    void Start() override;
    /// The idle the figure plays next (1 or 2), from a sequence of the menu's own.
    static int NextIdle();
    void OnChangeSkins(int id);
    void SelectSkin();
    void OnUnLockSkinClick(int unused);
    void UnLock();
    void ResetWeapon(bool isLeft, int id);
    /// Shows face `id` on the figure (after the set-up screen cycles the side's face).
    void ShowFace(int id);
    /// The unlock buttons beside this preview (weapon cards of "idWeapon").
    void ClickBuyWeapon();
};

/// One skin card of the weapon and skin pop-up; ids above 13 ask for a new hero.
class UISkins : public Behaviour {
public:
    int idSkins = 0;
    GameObject* _lock = nullptr;
    bool _isLeft = true;
    PlayerMenu* player1 = nullptr;  // left preview
    PlayerMenu* player2 = nullptr;  // right preview
    /// Opens the write-a-name form after the "YOUR HERO" message.
    std::function<void()> onHeroRequest;
    void Init(bool isLeft);
    void ClickMe();
};

}  // namespace ka
