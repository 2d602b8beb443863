// The one place where the menu scene gets the pop-ups built elsewhere.
//
// To wire, call the builders here and set:
//   - MenuClick::_popupShop      the shop (the menu's shop button opens it, Back closes it)
//   - GameManager::_popupSettings the settings pop-up (OpenSettings, the Back key)
//   - GameManager::_popupAmazing  the message pop-up (the Back key closes it first)
//   - objects named "TransisionScene": the fade overlays the start button activates
// Every pop-up that keeps the keyboard focus carries a ModalPanel. Until then every
// operation that reaches a pop-up skips it when its reference is null.
#include "scenes/menu/menu_scene.h"

namespace ka {

void WireMenuPopups(World&, MenuClick*, GameObject*) {}

}  // namespace ka
