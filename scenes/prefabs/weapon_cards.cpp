// SPDX-License-Identifier: MIT
#include "scenes/prefabs/weapon_cards.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/weapon_choose.h"
#include "menus/ui_weapon.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/fighter.h"
#include "scenes/prefabs/ui_kit.h"
#include "scenes/prefabs/weapons/fighter_weapons.h"
#include "text/string_resource_manager.h"

namespace ka {

namespace {

// Lays out the weapon cards in a grid and draws their icons from the real weapon looks. The icons
// come from a cache that the first request fills by building a fighter in a temporary world and
// flattening its weapons' sprites into coloured outlines. The unlock buttons are made before the
// cards, because each card keeps pointers to the same four buttons and two price labels. The list
// controller collects the cards last; after that, opening refreshes the cards for a side and
// closing hides the buttons.
constexpr int kColumns = 8;
constexpr Vec2 kCard{132, 112};

// Entry 0 stays empty, so a weapon id indexes the result directly. The chooser is wired by object
// name, so the fighter has to be built in the temporary world before WireWeaponChoose runs.
std::array<std::vector<IconShape>, kWeaponCount + 1> BuildShapes() {
    std::array<std::vector<IconShape>, kWeaponCount + 1> out;
    World tmp;
    FighterParts f = BuildFighter(tmp, false, {0, 0}, nullptr, nullptr);
    auto* chooser = tmp.CreateObject("weaponChoose")->AddComponent<weaponChoose>();
    WireWeaponChoose(tmp, *chooser);
    for (int id = 1; id <= kWeaponCount; ++id) {
        std::vector<SpriteRenderer*> looks;
        for (GameObject* o : chooser->ObjectsOf(id, false)) {
            if (!o) continue;
            // Only what is shown while the weapon is held: effects, shots and pools wait
            // inactive under it.
            for (SpriteRenderer* r : o->GetComponentsInChildren<SpriteRenderer>(true)) {
                // Walks from the sprite's object up to, but not including, the weapon object
                // itself. That one is left out because a weapon rests inactive until it is
                // assigned, and testing it would drop every look. One inactive parent in between
                // is enough to drop the sprite.
                bool shown = r->enabled();
                for (GameObject* up = r->gameObject(); shown && up && up != o; up = up->parent())
                    shown = up->activeSelf();
                if (shown) looks.push_back(r);
            }
        }
        // The shapes are painted in list order, so the lowest sorting order goes first. The stable
        // sort keeps sprites of equal order as they were collected.
        std::stable_sort(looks.begin(), looks.end(),
                         [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
        for (SpriteRenderer* r : looks) {
            // A nearly invisible sprite is skipped together with its outline. For the others the
            // widened outline goes in first, so the fill pushed after it covers all but the rim.
            if (r->color.a <= 0.05f) continue;
            if (r->outlineWidth > 0 && r->outlineColor.a > 0)
                out[id].push_back({r->WorldOutline(r->outlineWidth), r->outlineColor});
            out[id].push_back({r->WorldOutline(), r->color});
        }
    }
    (void)f;
    return out;
}

// Pads the id to two digits to form the text key: 7 gives "weapon_07", and the random card's 0
// gives "weapon_00".
std::string WeaponKey(int id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "weapon_%02d", id);
    return buf;
}

}  // namespace

// The shapes are stacked in creation order: ring, hole, body. At scale 1 the body spans y -15 to
// 15 around `at`, the ring -4 to 28 and the hole 2 to 22, so 13 units of shackle stand above the
// body.
void Padlock(World& w, GameObject* parent, Vec2 at, float scale) {
    // The shackle is a ring: a light disc with the card's colour inside, half hidden by the body.
    Image* ring = UiPanel(w, parent, "Shackle", {0.5f, 0.5f}, at + Vec2{0, 12 * scale}, Vec2{30, 32} * scale,
                          Color::Bytes(230, 230, 235), 0);
    ring->shape = ImageShape::Circle;
    // No part of the lock takes presses, so a press on it still reaches the card's button.
    ring->raycastTarget = false;
    Image* hole = UiPanel(w, parent, "Hole", {0.5f, 0.5f}, at + Vec2{0, 12 * scale}, Vec2{18, 20} * scale,
                          Color::Bytes(22, 26, 44), 0);
    hole->shape = ImageShape::Circle;
    hole->raycastTarget = false;
    Image* body = UiPanel(w, parent, "Body", {0.5f, 0.5f}, at, Vec2{42, 30} * scale, Color::Bytes(250, 200, 40), 0);
    body->cornerRadius = 6 * scale;
    body->raycastTarget = false;
}

namespace {

// A padlock over a dimmed card, with the way to open it below.
GameObject* LockMark(World& w, GameObject* card, int id) {
    Image* veil = UiPanel(w, card, "Lock", {0.5f, 0.5f}, {}, kCard, Color(0.02f, 0.03f, 0.08f, 0.55f), 0);
    veil->raycastTarget = false;
    GameObject* lock = veil->gameObject();
    Padlock(w, lock, {0, 26}, 1.0f);
    // Ids from kFirstCoinWeapon up show their price; the locked ones below it show the video label
    // instead.
    const bool coins = id >= kFirstCoinWeapon;
    Image* tag = UiPanel(w, lock, "Way", {0.5f, 0.5f}, {0, -12}, {104, 28},
                         coins ? Color::Bytes(240, 180, 30) : Color::Bytes(60, 150, 230), 0);
    tag->raycastTarget = false;
    UiText(w, tag->gameObject(), "Label", coins ? std::to_string(WeaponPrice(id)) : "\u25B6 " + Tr("setup_unlock"), 18,
           {}, {96, 28});
    lock->SetActive(false);
    return lock;
}

// All four unlock buttons share this click handler, which is passed neither a weapon nor a side.
GameObject* UnlockButton(World& w, GameObject* parent, const char* name, std::string label, Vec2 at, Color color) {
    GameObject* b =
        UiButton(w, parent, name, label.c_str(), at, color, [] { ListWeaponCtrl::ClickBuyWeapon(); }, {260, 64});
    b->FindChild("Label")->GetComponent<UIText>()->fontSize = 24;
    b->SetActive(false);
    return b;
}

}  // namespace

// The first call pays for building the whole cache. The returned references stay valid afterwards,
// because both the cache and the empty list are static.
const std::vector<IconShape>& WeaponIconShapes(int id) {
    static const auto shapes = BuildShapes();
    static const std::vector<IconShape> none;
    return id >= 1 && id <= kWeaponCount ? shapes[id] : none;
}

WeaponCards BuildWeaponCards(World& w, GameObject* parent, const WeaponCardHooks& hooks) {
    WeaponCards out;
    out.videoLeft = UnlockButton(w, parent, "Video Unlock Left", "\u25B6 " + Tr("unlock_watch_video"), {-480, -250},
                                 Color::Bytes(60, 150, 230));
    out.videoRight = UnlockButton(w, parent, "Video Unlock Right", "\u25B6 " + Tr("unlock_watch_video"), {480, -250},
                                  Color::Bytes(60, 150, 230));
    out.coinLeft = UnlockButton(w, parent, "Coin Unlock Left", "0", {-480, -250}, Color::Bytes(240, 170, 30));
    out.coinRight = UnlockButton(w, parent, "Coin Unlock Right", "0", {480, -250}, Color::Bytes(240, 170, 30));
    UIText* priceLeft = out.coinLeft->FindChild("Label")->GetComponent<UIText>();
    UIText* priceRight = out.coinRight->FindChild("Label")->GetComponent<UIText>();

    out.container = w.CreateObject("Weapon List", parent);
    UiRect(out.container, {0.5f, 0.5f}, {0, 40}, {kColumns * kCard.x, 4 * kCard.y});
    for (int id = 0; id <= kWeaponCount; ++id) {
        const int col = id % kColumns, row = id / kColumns;
        // Centres eight columns and four rows on the container with gaps of 8. Id 10 is column 2,
        // row 1: x = (2 - 3.5) * 140 = -210 and y = (1.5 - 1) * 120 = 60.
        const Vec2 at{(col - (kColumns - 1) * 0.5f) * (kCard.x + 8), (1.5f - row) * (kCard.y + 8)};
        Image* panel = UiPanel(w, out.container, ("Weapon " + std::to_string(id)).c_str(), {0.5f, 0.5f}, at, kCard,
                               Color::Bytes(34, 40, 66), 3, Color::Bytes(120, 140, 200));
        GameObject* card = panel->gameObject();
        if (id == 0) {
            UiText(w, card, "Random", "?", 56, {0, 12}, {kCard.x, 70}, Color::Bytes(250, 220, 60));
        } else {
            GameObject* iconObj = w.CreateObject("Icon", card);
            UiRect(iconObj, {0.5f, 0.5f}, {0, 12}, {kCard.x - 24, kCard.y - 44});
            iconObj->AddComponent<WeaponIcon>()->shapes = WeaponIconShapes(id);
        }
        UiText(w, card, "Name", Tr(WeaponKey(id)), 16, {0, -kCard.y * 0.5f + 14}, {kCard.x, 24});
        auto* ui = card->AddComponent<UIWeapon>();
        ui->weaponIndex = id;
        ui->_priceCoin = WeaponPrice(id);
        // Cards below kFirstVideoWeapon get a null lock, so code using iconLock has to allow for
        // that.
        ui->iconLock = id >= kFirstVideoWeapon ? LockMark(w, card, id) : nullptr;
        ui->_videoUnlockWeaponLeft = out.videoLeft;
        ui->_videoUnlockWeaponRight = out.videoRight;
        ui->_coinUnlockWeaponLeft = out.coinLeft;
        ui->_coinUnlockWeaponRight = out.coinRight;
        ui->_priceTextLeft = priceLeft;
        ui->_priceTextRight = priceRight;
        ui->onChangeWeapon = hooks.onChangeWeapon;
        ui->resetWeapon = hooks.resetWeapon;
        ui->openShop = hooks.openShop;
        // The raw pointer is good for as long as the button is, since both components sit on the
        // same card object.
        card->AddComponent<Button>()->onClick = [ui] {
            if (ui->weaponIndex == 0)
                ui->RandomClick();
            else
                ui->OnSelectWeapon();
        };
        out.cards.push_back(ui);
    }
    // Collect runs only once every card is a child of the container.
    out.list = out.container->AddComponent<ListWeaponCtrl>();
    out.list->Collect();
    return out;
}

void OpenWeaponCards(const WeaponCards& cards, bool isLeft) {
    for (UIWeapon* c : cards.cards) c->Init(isLeft);
}

// Hides only the shared buttons and leaves the container as it is. The null test lets a
// default-made WeaponCards pass through.
void CloseWeaponCards(const WeaponCards& cards) {
    for (GameObject* b : {cards.videoLeft, cards.videoRight, cards.coinLeft, cards.coinRight})
        if (b) b->SetActive(false);
}

}  // namespace ka
