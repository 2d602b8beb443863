// SPDX-License-Identifier: MIT
#pragma once
// The message pop-up: a title, a message, a picture and one of four button rows. Every
// screen reports rewards, unlocks, a missing network and unready videos through it.
#include <string>
#include <string_view>
#include <vector>

#include "modes/message_popup.h"
#include "platform/scene/behaviour.h"

namespace ka {

class Animator;
class UIText;

class PopupAmazing : public Behaviour, public MessagePopup {
public:
    Animator* _anim = nullptr;  // closing animation (runs on real time)
    std::string _nameAnim = "close";
    UIText* _titleAmazing = nullptr;
    UIText* _desAmazing = nullptr;
    /// The picture slot: every picture below is one of its children, and showing a picture
    /// shows that child alone.
    GameObject* _spriteAmazing = nullptr;
    std::vector<GameObject*> _spriteCoins;
    std::vector<GameObject*> _spriteSkins;   // by skin id minus 1
    std::vector<GameObject*> _spriteWeapon;  // by weapon id minus 1
    GameObject* _wifi = nullptr;
    GameObject* _video = nullptr;
    GameObject* _random = nullptr;
    GameObject* _coin = nullptr;
    GameObject* _comingSoon = nullptr;
    // The four button rows: acknowledge a reward, open the network settings, write a hero
    // name, plain OK.
    GameObject* _great = nullptr;
    GameObject* _settings = nullptr;
    GameObject* _write = nullptr;
    GameObject* _ok = nullptr;
    UIText* _textButton = nullptr;

    ~PopupAmazing() override;

    void Init(std::string_view title, std::string_view des, int typeReward, int valueInList) override;
    void OpenConnectInternet(std::string_view title, std::string_view des, int typeReward, int valueInList) override;
    void RewardNotReady() override;
    void ComingSoon() override;
    void CombackTomorow() override;
    void ShowNotice(std::string_view title, std::string_view text) override;
    /// Hides the pop-up and opens the device's network settings.
    void OpenWifiSettings();
    void OpenRate();
    /// Starts the closing animation; the pop-up hides when it ends.
    void ClosePopup();
    void Close();

    /// The picture shown now (the slot's one active child), or null.
    GameObject* shownPicture() const;
    /// The button row shown now, or null.
    GameObject* shownRow() const;

    void Update() override;

private:
    void Open(std::string_view title, std::string_view des);
    void ShowPicture(GameObject* picture);
    void ShowRow(GameObject* row);
    /// Entry `index` of `list`, or null with a log line when there is none.
    GameObject* Entry(const std::vector<GameObject*>& list, int index, std::string_view family) const;
    bool m_closing = false;
};

}  // namespace ka
