// SPDX-License-Identifier: MIT
// The one place where the menu scene gets the pop-ups built elsewhere: the shop, the fade
// overlays the start button darkens, the adventure view, the adventure level file, and the
// controls card a first start shows. The settings and message pop-ups travel with the hub.
#include "arenas/load_xml_data.h"
#include "core/stored_keys.h"
#include "menus/menu_click.h"
#include "menus/shop_control.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/prefabs/popups.h"

namespace ka {

void WireMenuPopups(World& w, MenuClick* menu, GameObject* canvas) {
    GameObject* shop = BuildShopPopup(w, canvas);
    if (auto* control = shop->GetComponent<ShopControl>()) {
        control->player1 = menu ? menu->player1 : nullptr;
        control->player2 = menu ? menu->player2 : nullptr;
    }
    if (menu) menu->_popupShop = shop;
    BuildAdventureView(w, canvas);
    BuildFadeOverlays(w);
    w.CreateObject("LoadXmlData")->AddComponent<LoadXmlData>();
    // A first start shows how to play once; the settings pop-up's corner opens it again.
    GameObject* card = BuildControlsCard(w, canvas);
    if (keys::ControlsSeen.Get() == 0) {
        card->SetActive(true);
        keys::ControlsSeen.Set(1);
    }
}

}  // namespace ka
