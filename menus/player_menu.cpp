// SPDX-License-Identifier: MIT
#include "menus/player_menu.h"

#include <cstdint>

#include "core/analytics.h"
#include "core/game_manager.h"
#include "core/re_skin_character.h"
#include "core/stored_keys.h"
#include "menus/skeleton_animation.h"
#include "menus/skin_icon.h"
#include "menus/ui_weapon.h"
#include "modes/message_popup.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "services/ad_policy.h"

namespace ka {

// Applies a skin choice to one preview: the id is wrapped into range, written to SkinIdSave and
// shown on the figure and portrait. A locked skin stops there with the lock button up; an open one
// goes on to SelectSkin, which copies SkinIdSave into the side's own key. After a watched video,
// UnLock reaches SelectSkin as well. SkinIdSave is shared by both previews, so it has to hold this
// preview's id before SelectSkin runs.
Ref<PlayerMenu> PlayerMenu::Instance;

int PlayerMenu::GetSkins(bool isB) { return ka::GetSkins(isB); }

bool PlayerMenu::IsLockSkins(int id) {
    if (id == 0) return false;
    // An id other than 0 counts as locked until its stored value is exactly 1.
    return keys::LockSkin.Get(id) != 1;
}

void PlayerMenu::Start() {
    Instance = this;
    OnChangeSkins(GetSkins(isB));
    if (GameManager* hub = GameManager::instance.get()) ShowFace(isB ? hub->AccesorieB : hub->AccesorieR);
    if (skeAnimation) skeAnimation->SetAnimation("Idle_0" + std::to_string(NextIdle()));
}

int PlayerMenu::NextIdle() {
    // Its own small sequence, not the game's seeded one: a seeded run that passes through
    // the menu must play the same fights as one that does not.
    static std::uint32_t state = 0x2545F491u;
    // These xorshift steps keep a nonzero state nonzero; a zero state would stay zero and give
    // idle 1 forever.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top bit alone is kept, 0 or 1, which gives idle 1 or 2.
    return 1 + static_cast<int>(state >> 31);
}

void PlayerMenu::OnChangeSkins(int id) {
    // Stepping past either end wraps round: kSkinCount becomes 0 and -1 becomes the last skin. The
    // _position and _localScale lookups below rely on this range.
    if (id >= kSkinCount) id = 0;
    if (id < 0) id = kSkinCount - 1;
    skinID = id;
    keys::SkinIdSave.Set(id);
    if (skeAnimation) {
        // SetSkin reads isB for the tint, so the side has to be set first.
        skeAnimation->isB = isB;
        skeAnimation->SetSkin(SkeletalSkinName(id, isB));
        skeAnimation->SetToSetupPose();
    }
    if (!_listOutlineImage.empty() && _listOutlineImage[0]) {
        _listOutlineImage[0]->Show(id, IconLook::Winner);
        _listOutlineImage[0]->isB = isB;
    }
    if (!_listOutlineTrans.empty() && _listOutlineTrans[0]) {
        if (auto* rt = _listOutlineTrans[0]->GetComponent<RectTransform>()) rt->anchoredPosition = _position[id];
        _listOutlineTrans[0]->transform().SetLocalScale(_localScale[id]);
    }
    const Color outline = id >= 9 && id <= 11 ? Color::White() : Color::Black();
    for (SkinIcon* img : _listOutlineImage)
        if (img) img->color = outline;
    if (IsLockSkins(id)) {
        if (btLock) btLock->SetActive(true);
        return;
    }
    if (btLock) btLock->SetActive(false);
    SelectSkin();
}

void PlayerMenu::SelectSkin() { (idChar == 1 ? keys::RightSkin : keys::LeftSkin).Set(keys::SkinIdSave.Get()); }

void PlayerMenu::OnUnLockSkinClick(int) {
    // The other preview may have written the shared key since this skin was shown, so this
    // preview's id is put back before the video starts.
    keys::SkinIdSave.Set(skinID);
    Ref<PlayerMenu> self = this;
    Ads().ShowRewarded("unlock_skin", [self](bool watched) {
        // The preview may have gone with its scene while the video played.
        if (watched && self) self->UnLock();
    });
}

void PlayerMenu::UnLock() {
    const int saved = keys::SkinIdSave.Get();
    if (saved == skinID && btLock) btLock->SetActive(false);
    keys::LockSkin.Set(saved, 1);
    for (UISkins* card : skinCards)
        if (card && card->idSkins == skinID && card->_lock) card->_lock->SetActive(false);
    SelectSkin();
    Popup().Init("Congratulation", "You already own a new skin!", 1, saved - 1);
    Tracking().logEventFb("ads_reward", "unlock_skin", "success");
}

void PlayerMenu::ResetWeapon(bool isLeft, int id) {
    if (isLeft) {
        // Each look is switched by its number, so an id that matches none hides them all.
        for (ArmeBleu* w : listWeapons) w->gameObject()->SetActive(w->num == id);
    } else {
        for (ArmeRouge* w : listWeapons1) w->gameObject()->SetActive(w->num == id);
    }
}

void PlayerMenu::ShowFace(int id) {
    if (skeAnimation) skeAnimation->SetFace(id);
}

void PlayerMenu::ClickBuyWeapon() { ListWeaponCtrl::ClickBuyWeapon(); }

void UISkins::Init(bool isLeft) {
    _isLeft = isLeft;
    if (!_lock) return;
    if (idSkins == 0) {
        _lock->SetActive(false);
        return;
    }
    _lock->SetActive(keys::LockSkin.Get(idSkins) != 1);
}

void UISkins::ClickMe() {
    // Ids from kSkinCount up must return here, because OnChangeSkins would wrap them to skin 0.
    if (idSkins > kSkinCount - 1) {
        Popup().Init("YOUR HERO", "Let's write the name of hero that you want!", 1, idSkins - 1);
        if (onHeroRequest) onHeroRequest();
        return;
    }
    PlayerMenu* preview = _isLeft ? player1 : player2;
    if (preview) preview->OnChangeSkins(idSkins);
}

}  // namespace ka
