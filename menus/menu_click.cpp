// SPDX-License-Identifier: MIT
#include "menus/menu_click.h"

#include <charconv>

#include "core/analytics.h"
#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "menus/menu_preview.h"
#include "menus/player_menu.h"
#include "menus/settings_control.h"
#include "menus/shop_control.h"
#include "menus/skin_unlock.h"
#include "modes/championship_control.h"
#include "modes/message_popup.h"
#include "modes/popup_amazing.h"
#include "platform/anim/animator.h"
#include "platform/device/device.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"
#include "services/ad_policy.h"
#include "text/string_resource_manager.h"

namespace ka {

// Steers the main menu by showing and hiding views and passing game choices on to GameManager,
// which holds the mode, weapon and championship state. The mode buttons arrange the character view
// and end in ModeCommon; Go then hands over to the hub. A single pop-up serves weapons and skins,
// and _isLeft, set when it opens, tells later card presses which side they are for. Back closes an
// open view, or asks to quit when it finds none. MoreGamesList feeds the update notice and the
// store links.
Ref<MenuClick> MenuClick::instance;

namespace {
constexpr const char* kPackageName = "org.knockabout.game";
constexpr const char* kHomeAd = "Home_Screen";

std::string StorePage(std::string_view id) { return "market://details?id=" + std::string(id); }
std::string DeveloperPage(std::string_view id) {
    return "https://play.google.com/store/apps/developer?id=" + std::string(id);
}

// Accepts null, so the handlers can list every view they touch even when the scene has not wired
// some of them.
void SetActive(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
// Tests the whole parent chain, so a view that is active itself but lies under a hidden parent
// counts as closed.
bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

GameManager* Hub() { return GameManager::instance.get(); }
}  // namespace

std::vector<MoreGameEntry>& MoreGamesList() {
    // Built on the first call and shared from then on; callers get a reference to this one list,
    // so a later change shows up in the links and the update check.
    static std::vector<MoreGameEntry> list;
    return list;
}

void MenuClick::Start() {
    // OnEnable may already have registered this same object, so only a different live instance
    // makes this one a duplicate.
    if (instance && instance.get() != this) {
        // Keeps Update from answering Back on behalf of the object being destroyed.
        m_duplicate = true;
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    // A championship left running resumes where it was (its record is read defensively).
    if (_championshipControl && !keys::DataChampion.Get().empty()) _championshipControl->LoadData();
}

void MenuClick::OnDestroy() {
    // A duplicate must not clear the registration of the controller that stays.
    if (instance.get() == this) instance.reset();
}

void MenuClick::OnEnable() {
    if (!instance) instance = this;
    Ads().PreloadInterstitial(kHomeAd);
    // With a championship in progress the menu opens straight on its view instead of the main
    // screen.
    if (GameManager* hub = Hub())
        if (hub->_inChampion) OnChampionClick();
    // Update check: entry 0 announces the newest version code in its title.
    const auto& list = MoreGamesList();
    if (list.empty() || !_popupUpdate) return;
    const std::string& title = list[0].title;
    int announced = 0;
    auto [ptr, ec] = std::from_chars(title.data(), title.data() + title.size(), announced);
    // The whole title must be a number: "12" passes, while "12b" stops at the b and an empty or
    // overflowing title sets ec. An ordinary game title therefore opens no update pop-up.
    if (ec != std::errc() || ptr != title.data() + title.size()) return;
    // With _version 1, an announced 1 is ignored and a 2 opens the pop-up.
    if (_version >= announced) return;
    _popupUpdate->SetActive(true);
    // An update that may be put off shows two buttons, 108 to either side of the centre; otherwise
    // the update button stands alone at 0.
    if (list[0].cover == "0") {
        if (_btLatter) {
            _btLatter->gameObject()->SetActive(true);
            _btLatter->anchoredPosition = {-108, -127.6f};
        }
        if (_btUpdate) _btUpdate->anchoredPosition = {108, -127.6f};
    } else {
        if (_btLatter) _btLatter->gameObject()->SetActive(false);
        if (_btUpdate) _btUpdate->anchoredPosition = {0, -127.6f};
    }
}

void MenuClick::Update() {
    if (m_duplicate) return;
    if (world().input().backPressed()) HandleBack();
}

// The checks run from the uppermost layer down and each view that closes ends the call, so one
// press closes one view. A new pop-up belongs above whatever it can cover.
void MenuClick::HandleBack() {
    GameManager* hub = Hub();
    // Hiding this one does not use up the press; the checks below still run.
    if (hub && hub->_coinEndGame && hub->_coinEndGame->activeSelf()) hub->_coinEndGame->SetActive(false);
    // Back is swallowed while the loading screen is up, so nothing can be closed or quit beneath
    // it.
    if (hub && Shown(hub->_loadingMain)) return;
    // The controls card lies over everything it was opened from.
    if (GameObject* card = world().Find("Controls Card")) {
        card->SetActive(false);
        return;
    }
    if (hub && Shown(hub->_popupAmazing)) {
        // The pop-up's own component closes it where there is one; plain hiding is the fallback.
        if (auto* popup = hub->_popupAmazing->GetComponent<PopupAmazing>())
            popup->ClosePopup();
        else
            hub->_popupAmazing->SetActive(false);
        return;
    }
    if (hub && Shown(hub->_popupSettings)) {
        if (auto* settings = hub->_popupSettings->GetComponent<SettingsControl>())
            settings->ClickContinue();
        else
            hub->_popupSettings->SetActive(false);
        return;
    }
    if (Shown(_popupShop)) {
        if (auto* shop = _popupShop->GetComponent<ShopControl>()) {
            shop->Back();
        } else {
            _popupShop->SetActive(false);
            // OpenShop hid both fighters, so this fallback brings them back, leaving the second
            // one out in survival.
            SetActive(player1, true);
            if (hub && !hub->Survival) SetActive(player2, true);
        }
        return;
    }
    // Has to come before the character view, which the pop-up is opened from; otherwise Back would
    // leave that view with the pop-up still up.
    if (Shown(weaponView)) {
        ClosePopupWeapon();
        return;
    }
    if (Shown(_popupUpdate)) {
        ClickLatter();
        return;
    }
    if (Shown(_characterView)) {
        OnBack();
        return;
    }
    m_quit = true;
    world().input().RequestQuit();
}

void MenuClick::ModeCommon(const char* animPrefix, const char* label, bool showAd) {
    SetActive(_characterView, true);
    SetActive(_backInCharacter, true);
    SetActive(_buttonSetting, false);
    // The drawn number completes the state name: a draw of 1 with "ClickSinglePlay" plays
    // "ClickSinglePlay1". A new prefix needs a state for each number that can be drawn.
    if (_animMainScreen) _animMainScreen->Play(std::string(animPrefix) + std::to_string(Random::Range(1, 3)));
    if (showAd) Ads().ShowInterstitial(kHomeAd);
    Tracking().logEventFb("level_status", "mode_select", label);
}

void MenuClick::OnSinglePlayClick() {
    if (GameManager* hub = Hub()) hub->OnSinglePlayClick();
    SetActive(_difficul, true);
    SetActive(_swordDuel, false);
    SetActive(player2, true);
    SetActive(_mapChoose, true);
    SetActive(_enemySurvival, false);
    SetActive(_championshipView, false);
    if (_playerName) {
        _playerName->anchoredPosition = {70.4f, 117.4f};
        if (auto* t = _playerName->gameObject()->GetComponent<UIText>()) t->text = Tr("setup_enemy");
    }
    // The right-hand fighter starts from skin 0 each time this mode is entered; the modes that
    // hide player2 leave the key alone.
    keys::RightSkin.Set(0);
    ModeCommon("ClickSinglePlay", "single_play", true);
}

void MenuClick::OnMultiplayClick() {
    if (GameManager* hub = Hub()) hub->OnMultiplayClick();
    SetActive(_difficul, false);
    SetActive(_swordDuel, true);                                           // the free blades are for two players only
    if (_levelText) SetActive(_levelText->gameObject()->parent(), false);  // no opponent level between two players
    SetActive(player2, true);
    SetActive(_mapChoose, true);
    SetActive(_enemySurvival, false);
    SetActive(_championshipView, false);
    if (_playerName) {
        _playerName->anchoredPosition = {-25.48f, 117.4f};
        if (auto* t = _playerName->gameObject()->GetComponent<UIText>()) t->text = Tr("setup_player2");
    }
    keys::RightSkin.Set(0);
    ModeCommon("ClickSinglePlay", "multi_play", true);
}

void MenuClick::OnSurvivalClick() {
    if (GameManager* hub = Hub()) hub->OnSurvivalClick();
    SetActive(_swordDuel, false);
    SetActive(player2, false);
    SetActive(_mapChoose, false);
    SetActive(_enemySurvival, true);
    SetActive(_championshipView, false);
    ModeCommon("ClickSinglePlay", "survival", true);
}

void MenuClick::OnChampionClick() {
    GameManager* hub = Hub();
    if (hub) hub->OnePlayer = true;
    SetActive(_swordDuel, false);
    SetActive(_championshipView, true);
    SetActive(_mapChoose, false);
    SetActive(player2, false);
    SetActive(_enemySurvival, false);
    // A ladder already under way shows its detail page, with the last result passed to Init;
    // otherwise the player first picks a fighter.
    if (hub && hub->_championShip) {
        SetActive(player1, false);
        SetActive(_selectChampion, false);
        SetActive(_detialChampion, true);
        if (_championshipControl) _championshipControl->Init(hub->_isWinChampion);
    } else {
        SetActive(player1, true);
        SetActive(_selectChampion, true);
        SetActive(_detialChampion, false);
    }
    // No ad when the view is reopened in mid-championship, as happens from OnEnable.
    ModeCommon("ClickChampionship", "championship", !(hub && hub->_inChampion));
}

void MenuClick::OnAdventureClick() { Popup().ComingSoon(); }

void MenuClick::OnGoClick() {
    GameManager* hub = Hub();
    if (!hub) return;
    if (Shown(_championshipView)) {
        // Read before the next line sets the flag, since it tells the first press from later ones.
        // First press: false, so the ladder is shown. Second press: true, so the enemy for
        // _countRound is set and the hub starts the fight.
        bool running = hub->_championShip;
        hub->_championShip = true;
        if (!running) {
            SetActive(menuView, false);
            SetActive(_selectChampion, false);
            SetActive(_detialChampion, true);
            if (_championshipControl) _championshipControl->ClickFight();
            return;  // the ladder shows first; the next Go starts its fight
        }
        if (_championshipControl) _championshipControl->SetEnemy(hub->_countRound);
    } else {
        // Drops a championship flag left set, so that a fight in another mode does not count as
        // part of the ladder.
        hub->_championShip = false;
    }
    hub->OnGoClick();
}

void MenuClick::UnlockSkinFace(bool isLeft) {
    _isLeft = isLeft;
    if (auto* faces = gameObject()->GetComponent<SkinUnlock>()) faces->UnlockSkinFace(isLeft);
}

void MenuClick::FinishUnlockSkin() {
    if (auto* faces = gameObject()->GetComponent<SkinUnlock>()) faces->FinishUnlockSkin();
}

void MenuClick::OnSwordDuelClick() {
    if (GameManager* hub = Hub()) hub->SwordDuel = !hub->SwordDuel;
}

void MenuClick::OnBack() {
    SetActive(_backInCharacter, false);
    SetActive(_buttonSetting, true);
    // Gets the ad ready for the next mode button, as OnEnable does for the first.
    Ads().PreloadInterstitial(kHomeAd);
    if (_animMainScreen) _animMainScreen->Play("BackToMain");
}

void MenuClick::OnSelectWeaponClick(bool isLeft) {
    // Must be set on opening: OnWeaponCardClick receives only the weapon id and takes the side
    // from here.
    _isLeft = isLeft;
    SetActive(weaponView, true);
    SetActive(listWeapon, true);
    SetActive(_listSkins, false);
    if (weaponView)
        if (auto* a = weaponView->GetComponent<Animator>()) a->Play("EnablePopupWeapon");
    if (_namePopup) _namePopup->text = Tr("popup_weapon_title");
    // The light is drawn for the left side and mirrored with a negative x scale for the right.
    if (_light) _light->transform().SetLocalScale({isLeft ? 1.0f : -1.0f, 1.0f});
    if (onWeaponPopupOpen) onWeaponPopupOpen(isLeft);
}

// Opens the same pop-up as the weapon choice with the two lists swapped, so both must be set here
// whichever was shown last.
void MenuClick::OnSelectSkinsClick(bool isLeft) {
    _isLeft = isLeft;
    SetActive(weaponView, true);
    SetActive(listWeapon, false);
    SetActive(_listSkins, true);
    if (weaponView)
        if (auto* a = weaponView->GetComponent<Animator>()) a->Play("EnablePopupWeapon");
    if (_namePopup) _namePopup->text = Tr("popup_skins_title");
    if (_light) _light->transform().SetLocalScale({isLeft ? 1.0f : -1.0f, 1.0f});
    if (onSkinPopupOpen) onSkinPopupOpen(isLeft);
}

void MenuClick::OnWeaponCardClick(int weaponId) {
    if (GameManager* hub = Hub()) hub->OnChangeWeapon(weaponId, _isLeft);
}

void MenuClick::ClosePopupWeapon() {
    GameManager* hub = Hub();
    if (onWeaponPopupClose) onWeaponPopupClose();
    // A locked skin tried on goes back to the stored one, its unlock button with it.
    for (GameObject* side : {player1, player2})
        if (auto* skin = side ? side->GetComponent<PlayerMenu>() : nullptr)
            skin->OnChangeSkins(PlayerMenu::GetSkins(skin->isB));
    // The previews go back to the stored skin and to the weapon the hub holds, dropping anything
    // only tried on.
    if (player1)
        if (auto* p = player1->GetComponent<MenuPreview>()) {
            p->OnChangeSkins(p->GetSkins());
            if (hub) p->ResetWeapon(hub->weaponB);
        }
    // The second preview is restored only while visible; survival and championship hide it.
    if (Shown(player2))
        if (auto* p = player2->GetComponent<MenuPreview>()) {
            p->OnChangeSkins(p->GetSkins());
            if (hub) p->ResetWeapon(hub->weaponR);
        }
    // Comes after the previews are restored, so they are reset even without a pop-up view.
    if (!weaponView) return;
    if (auto* a = weaponView->GetComponent<Animator>()) a->Play("DisablePopupWeapon");
    Ref<MenuClick> self = this;
    // The reference is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, while captures would die with the temporary lambda. The half second leaves the
    // closing animation time to play, and the test on waking covers a menu destroyed meanwhile.
    StartRoutine([](Ref<MenuClick> me) -> Routine {
        co_await WaitSeconds{0.5f};
        if (me) me->DisablePopupWeapon();
    }(self));
}

void MenuClick::DisablePopupWeapon() { SetActive(weaponView, false); }

void MenuClick::OnSelectMapClick(int index) {
    if (GameManager* hub = Hub()) hub->OnSelectMap(index);
    // Iterates over a copy, so a listener may add or remove entries in onSelectMap while it is
    // being called.
    auto listeners = onSelectMap;
    for (auto& fn : listeners)
        if (fn) fn(index);
}

void MenuClick::OpenShop() {
    // The shop opens only in the scene named "Menu1"; elsewhere the call does nothing and the
    // fighters stay visible.
    if (world().activeSceneName() != "Menu1" || !_popupShop) return;
    _popupShop->SetActive(true);
    SetActive(player1, false);
    SetActive(player2, false);
}

void MenuClick::OpenSettings() {
    if (GameManager* hub = Hub()) hub->OpenSetting();
}

std::string MenuClick::GetPackageName() const { return kPackageName; }

void MenuClick::RateClick() { OpenUrl(StorePage(GetPackageName())); }

void MenuClick::ClickUpdate() {
    const auto& list = MoreGamesList();
    // Entry 0 names the package to update to; with an empty list the game's own page opens.
    OpenUrl(StorePage(list.empty() ? GetPackageName() : list[0].pkm));
}

void MenuClick::ClickLatter() { SetActive(_popupUpdate, false); }

void MenuClick::OpenMoregameLeft(std::string_view pkn) {
    const auto& list = MoreGamesList();
    // The list wins over the argument, which serves only as the fallback while the list is empty.
    OpenUrl(StorePage(!list.empty() ? std::string_view(list[0].pkm) : pkn));
}

void MenuClick::OpenMoregameRight(std::string_view pkn) {
    const auto& list = MoreGamesList();
    // Uses entry 1, so a list with a single entry still falls back to the argument.
    OpenUrl(StorePage(list.size() >= 2 ? std::string_view(list[1].pkm) : pkn));
}

void MenuClick::OpenMoregameMain(std::string_view pkn) {
    const auto& list = MoreGamesList();
    OpenUrl(DeveloperPage(list.size() >= 2 ? std::string_view(list[1].pkm) : pkn));
}

// This and the handlers below do nothing without a hub, so the buttons may be pressed before one
// exists.
void MenuClick::OnHomeClick() {
    if (GameManager* h = Hub()) h->OnHomeClick();
}
void MenuClick::OnSoundClick() {
    if (GameManager* h = Hub()) h->OnSettinsClick();
}
void MenuClick::OnWeaponNext() {
    if (GameManager* h = Hub()) h->OnWeaponNext();
}
void MenuClick::OnWeaponPrev() {
    if (GameManager* h = Hub()) h->OnWeaponPrev();
}
void MenuClick::OnWeaponNextRed() {
    if (GameManager* h = Hub()) h->OnWeaponNextRed();
}
void MenuClick::OnWeaponPrevRed() {
    if (GameManager* h = Hub()) h->OnWeaponPrevRed();
}
void MenuClick::OnCustomNext() {
    if (GameManager* h = Hub()) h->OnCustomNext();
}
void MenuClick::OnCustomPrev() {
    if (GameManager* h = Hub()) h->OnCustomPrev();
}
void MenuClick::OnCustomNextRed() {
    if (GameManager* h = Hub()) h->OnCustomNextRed();
}
void MenuClick::OnCustomPrevRed() {
    if (GameManager* h = Hub()) h->OnCustomPrevRed();
}
void MenuClick::OnRandomClick() {
    if (GameManager* h = Hub()) h->OnRandomClick();
}
void MenuClick::OnHandClick() {
    if (GameManager* h = Hub()) h->OnHandClick();
}
void MenuClick::OnChangeDifficulty() {
    if (GameManager* h = Hub()) h->OnDifficultyClick();
}

}  // namespace ka
