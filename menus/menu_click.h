// SPDX-License-Identifier: MIT
#pragma once
// The main menu's controller: the main screen with the mode buttons, the character view
// (fighter previews, arena, difficulty), the weapon and skin pop-up, the update pop-up,
// the store links and the Back key.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class Animator;
class ChampionshipControl;
class FighterPreview;
class RectTransform;
class UIText;

/// One entry of the maker's other games; entry 0 doubles as the update notice (`title`
/// the announced version code, `cover` "0" when the update may be put off).
struct MoreGameEntry {
    std::string title, cover, pkm;
};

/// The more-games list the menu reads; empty until the platform delivers one. Main thread.
std::vector<MoreGameEntry>& MoreGamesList();

class MenuClick : public Behaviour {
public:
    /// The live controller; empty outside the menu scene.
    static Ref<MenuClick> instance;

    GameObject* menuView = nullptr;
    GameObject* _characterView = nullptr;
    GameObject* _championshipView = nullptr;
    GameObject* _selectChampion = nullptr;
    GameObject* _detialChampion = nullptr;
    GameObject* player1 = nullptr;
    GameObject* player2 = nullptr;
    Animator* _animMainScreen = nullptr;
    /// The weapon cards refresh for the side when the pop-up opens, and hide their unlock
    /// buttons when it closes (set by the scene that builds the cards).
    std::function<void(bool isLeft)> onWeaponPopupOpen;
    std::function<void()> onWeaponPopupClose;
    /// The skin cards refresh their lock marks for the side when the pop-up opens.
    std::function<void(bool isLeft)> onSkinPopupOpen;
    /// Two players only: each gets a free charge-gauge blade of their own beside the fight.
    GameObject* _swordDuel = nullptr;
    void OnSwordDuelClick();
    /// Unlocks the shown face of a side by a rewarded video (the lock marks' press).
    void UnlockSkinFace(bool isLeft);
    void FinishUnlockSkin();
    GameObject* _popupShop = nullptr;  // wired by the pop-up builders; may stay null
    GameObject* _difficul = nullptr;
    RectTransform* _playerName = nullptr;
    GameObject* _enemySurvival = nullptr;
    GameObject* _mapChoose = nullptr;
    std::vector<std::function<void(int)>> onSelectMap;
    int _version = 1;
    ChampionshipControl* _championshipControl = nullptr;  // null until the championship exists
    GameObject* _buttonSetting = nullptr;
    GameObject* _backInCharacter = nullptr;
    GameObject* _popupUpdate = nullptr;
    RectTransform* _btUpdate = nullptr;
    RectTransform* _btLatter = nullptr;
    GameObject *_lockLeft = nullptr, *_lockRight = nullptr, *_btLockLeft = nullptr, *_btLockRight = nullptr;
    GameObject *imagelockLeft = nullptr, *imagelockRight = nullptr;
    bool _isLeft = false;
    GameObject* weaponView = nullptr;
    GameObject* listWeapon = nullptr;
    GameObject* _listSkins = nullptr;
    GameObject* _light = nullptr;
    UIText* _namePopup = nullptr;
    /// The difficulty badge's level text on the right-hand preview.
    UIText* _levelText = nullptr;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Mode buttons.
    void OnSinglePlayClick();
    void OnMultiplayClick();
    void OnSurvivalClick();
    void OnChampionClick();
    void OnAdventureClick();
    void OnGoClick();
    void OnBack();

    // Weapon and skin pop-up.
    void OnSelectWeaponClick(bool isLeft);
    void OnSelectSkinsClick(bool isLeft);
    void ClosePopupWeapon();
    void DisablePopupWeapon();
    /// A card of the pop-up's weapon list was pressed.
    void OnWeaponCardClick(int weaponId);

    void OnSelectMapClick(int index);
    void OpenShop();
    void OpenSettings();
    void RateClick();
    void ClickUpdate();
    void ClickLatter();
    void OpenMoregameLeft(std::string_view pkn);
    void OpenMoregameRight(std::string_view pkn);
    void OpenMoregameMain(std::string_view pkn);
    std::string GetPackageName() const;

    // Plain forwarders to the hub.
    void OnHomeClick();
    void OnSoundClick();
    void OnWeaponNext();
    void OnWeaponPrev();
    void OnWeaponNextRed();
    void OnWeaponPrevRed();
    void OnCustomNext();
    void OnCustomPrev();
    void OnCustomNextRed();
    void OnCustomPrevRed();
    void OnRandomClick();
    void OnHandClick();
    void OnChangeDifficulty();

    /// The Back key's action this frame (what Update does when Back went down).
    void HandleBack();
    /// Set when Back on the main screen asked the application to quit.
    bool quitRequested() const { return m_quit; }

private:
    void ModeCommon(const char* animPrefix, const char* label, bool showAd);
    bool m_duplicate = false;
    bool m_quit = false;
};

}  // namespace ka
