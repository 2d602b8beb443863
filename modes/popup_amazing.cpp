// SPDX-License-Identifier: MIT
#include "modes/popup_amazing.h"

#include <string>

#include "platform/anim/animator.h"
#include "platform/device/native_bridge.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "platform/util/log.h"
#include "services/share.h"
#include "text/string_resource_manager.h"

namespace ka {

// Presents each message on one reusable card: a request calls Open for the texts, then ShowPicture
// and ShowRow switch on one picture and one button row and switch off their siblings. ClosePopup
// either hides the card at once or plays a closing animation, which Update watches before calling
// Close. The destructor puts the logging default back only when this object is the one in force,
// so Popup() is not left dangling and another installed pop-up is not displaced.
PopupAmazing::~PopupAmazing() {
    if (&Popup() == this) SetMessagePopup(nullptr);
}

void PopupAmazing::Open(std::string_view title, std::string_view des) {
    // A message can arrive while the closing animation still runs; without this reset Update would
    // hide the new message when that animation ends.
    m_closing = false;
    gameObject()->SetActive(true);
    if (_titleAmazing) _titleAmazing->text = std::string(title);
    if (_desAmazing) _desAmazing->text = std::string(des);
}

void PopupAmazing::ShowPicture(GameObject* picture) {
    // A null picture, such as Entry returns for an index outside its list, leaves the current
    // picture as it was.
    if (!picture || !_spriteAmazing) return;
    for (GameObject* child : _spriteAmazing->children()) child->SetActive(child == picture);
}

void PopupAmazing::ShowRow(GameObject* row) {
    for (GameObject* r : {_great, _settings, _write, _ok})
        if (r) r->SetActive(r == row);
}

GameObject* PopupAmazing::Entry(const std::vector<GameObject*>& list, int index, std::string_view family) const {
    // The negative test comes before the cast, which would turn -1 into a huge unsigned index.
    if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<std::size_t>(index)];
    Log::Warning("message pop-up: no " + std::string(family) + " picture " + std::to_string(index));
    return nullptr;
}

GameObject* PopupAmazing::shownPicture() const {
    if (!_spriteAmazing) return nullptr;
    for (GameObject* child : _spriteAmazing->children())
        if (child->activeSelf()) return child;
    return nullptr;
}

GameObject* PopupAmazing::shownRow() const {
    for (GameObject* r : {_great, _settings, _write, _ok})
        if (r && r->activeSelf()) return r;
    return nullptr;
}

void PopupAmazing::Init(std::string_view title, std::string_view des, int typeReward, int valueInList) {
    Open(title, des);
    switch (typeReward) {
        case reward_kind::kWeapon:
            ShowPicture(Entry(_spriteWeapon, valueInList, "weapon"));
            break;
        case reward_kind::kCoins:
            ShowPicture(Entry(_spriteCoins, valueInList, "coin"));
            break;
        case reward_kind::kSkin:
            // With 10 skins, index 9 is the last picture and 10 already takes this branch, so
            // Entry below can only fail on a negative index.
            if (valueInList >= static_cast<int>(_spriteSkins.size())) {
                // A card with no skin behind it: the player may ask for the hero they want.
                ShowPicture(_random);
                ShowRow(_write);
                // Replaces the description that Open has just written from the caller's text.
                if (_desAmazing) _desAmazing->text = Tr("popup_your_hero_text");
                return;
            }
            ShowPicture(Entry(_spriteSkins, valueInList, "skin"));
            break;
        // Other kinds, kNetwork included, change only the title and text and return before a row
        // is chosen.
        default:
            return;
    }
    ShowRow(_great);
}

void PopupAmazing::OpenConnectInternet(std::string_view title, std::string_view des, int typeReward, int valueInList) {
    Open(title, des);
    // Set ahead of the switch so that every kind, even an unknown one, gets the settings row.
    ShowRow(_settings);
    switch (typeReward) {
        case reward_kind::kCoins:
            ShowPicture(Entry(_spriteCoins, valueInList, "coin"));
            break;
        case reward_kind::kSkin:
            // The index is ignored for skins and the last picture stands for them all; the test is
            // needed because back() on an empty vector is undefined.
            if (!_spriteSkins.empty()) ShowPicture(_spriteSkins.back());
            break;
        case reward_kind::kWeapon:
            ShowPicture(Entry(_spriteWeapon, valueInList, "weapon"));
            break;
        case reward_kind::kNetwork:
            ShowPicture(_wifi);
            break;
        default:
            break;
    }
}

void PopupAmazing::RewardNotReady() {
    Open(Tr("popup_oops"), Tr("popup_video_not_ready"));
    ShowPicture(_video);
    ShowRow(_ok);
}

void PopupAmazing::ComingSoon() {
    Open(Tr("popup_coming_soon"), Tr("popup_coming_soon_text"));
    ShowPicture(_comingSoon);
    ShowRow(_ok);
}

void PopupAmazing::CombackTomorow() {
    Open(Tr("popup_oops"), Tr("popup_come_back_tomorrow"));
    ShowPicture(_coin);
    ShowRow(_great);
}

void PopupAmazing::ShowNotice(std::string_view title, std::string_view text) {
    Open(title, text);
    // Switches the pictures off directly, since ShowPicture(nullptr) would return without hiding
    // the previous one.
    if (_spriteAmazing)
        for (GameObject* child : _spriteAmazing->children()) child->SetActive(false);
    ShowRow(_ok);
}

void PopupAmazing::OpenWifiSettings() {
    Close();
    // The platform build starts the system's network settings; the desktop bridge logs it.
    NativeBridge::CallStatic("Activity", "startActivity", {"android.settings.WIFI_SETTINGS"});
}

void PopupAmazing::OpenRate() { OpenStorePage(); }

void PopupAmazing::ClosePopup() {
    // With no animator or no such state there is nothing to wait for, so the card is hidden at
    // once.
    if (!_anim || !_anim->HasState(_nameAnim)) {
        Close();
        return;
    }
    // Tells Update that the end of this animation should hide the card; an animation ending
    // without the flag leaves it open.
    m_closing = true;
    _anim->Play(_nameAnim);
}

void PopupAmazing::Close() {
    m_closing = false;
    gameObject()->SetActive(false);
}

void PopupAmazing::Update() {
    // The closing animation has run out: the pop-up goes.
    if (m_closing && _anim && !_anim->isPlaying()) Close();
}

}  // namespace ka
