// SPDX-License-Identifier: MIT
#include "menus/menu_preview.h"

#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "menus/player_menu.h"
#include "menus/skeleton_animation.h"
#include "platform/render/ui.h"
#include "platform/time/time.h"

namespace ka {

// Keeps one side's weapon and face in step with the hub and passes a value to the figure only when
// it differs from the one shown. Both Start and OnEnable run the builder first, so a figure it
// wires receives the calls that follow. Start then falls back to id 0 only for a value still at
// -1.
void MenuPreview::Start() {
    EnsureFigure();
    if (m_weapon < 0) ResetWeapon(0);
    if (m_face < 0) ShowFace(0);
}

void MenuPreview::EnsureFigure() {
    if (!buildFigure) return;
    // The callback is moved out and cleared before it runs, so a nested call finds it empty and
    // cannot build twice.
    auto build = std::move(buildFigure);
    buildFigure = nullptr;
    build();
}

void MenuPreview::OnEnable() {
    EnsureFigure();
    GameManager* hub = GameManager::instance.get();
    if (!hub) return;
    ResetWeapon(isLeft ? hub->weaponB : hub->weaponR);
    ShowFace(isLeft ? hub->AccesorieB : hub->AccesorieR);
}

void MenuPreview::Update() {
    if (rig) rig->Advance(Time::deltaTime());
}

void MenuPreview::ResetWeapon(int id) {
    if (id == m_weapon) return;
    m_weapon = id;
    if (figure) figure->ResetWeapon(isLeft, id);
    if (weaponLabel && weaponName) weaponLabel->text = weaponName(id);
}

void MenuPreview::ShowFace(int index) {
    if (index == m_face) return;
    m_face = index;
    if (figure) figure->ShowFace(index);
}

void MenuPreview::OnChangeSkins(int skin) { m_skin = skin; }

int MenuPreview::GetSkins() const { return isLeft ? keys::LeftSkin.Get() : keys::RightSkin.Get(); }

}  // namespace ka
