// SPDX-License-Identifier: MIT
#pragma once
// The pop-ups and overlays the screens share: the message pop-up, the settings pop-up,
// the shop, the end-of-match pop-up, the fade overlays and the adventure view. Each
// builder needs only a parent canvas (and the hub, found through its instance, when a
// button acts on it); every pop-up is built hidden, on a full-screen dimmed root that
// holds the keyboard focus while it shows.
//
// Who builds what: the hub's overlay carries the message pop-up and the menu's settings
// pop-up (`_popupAmazing`, `_popupSettings`) from scene to scene; the fight builds its
// own settings pop-up, the end-of-match bar and its fades; the menu builds the shop, its
// fades and the adventure view:
//   GameObject* shop = BuildShopPopup(w, canvas);   // the menu's `_popupShop`
//   shop->GetComponent<ShopControl>()->player1 = ...; // and player2: the fighter previews
//   BuildFadeOverlays(w);                            // the start button darkens them
//   GameObject* adventure = BuildAdventureView(w, canvas);
namespace ka {

class GameBegin;
class GameObject;
class World;

/// The message pop-up (`PopupAmazing`) under `canvas`, hidden. The hub's overlay carries
/// it across scenes and puts it in force for Popup().
GameObject* BuildMessagePopup(World& world, GameObject* canvas);

/// The settings pop-up (`SettingsControl`) under `canvas`, hidden. The fight's form adds
/// the home button and works on the joysticks of `gameBegin`; the menu's form closes
/// with a corner button and has no home button (the player is home).
GameObject* BuildSettingsPopup(World& world, GameObject* canvas, bool inFight, GameBegin* gameBegin = nullptr);

/// The controls card under `canvas`, hidden: what the keyboard, a controller and a finger
/// do. The settings pop-up opens it from its corner; the menu shows it on a first start.
GameObject* BuildControlsCard(World& world, GameObject* canvas);

/// The shop (`ShopControl`) under `canvas`, hidden. The menu wires the fighter previews
/// it hides into its `player1` and `player2`.
GameObject* BuildShopPopup(World& world, GameObject* canvas);

/// The end-of-match pop-up (`PopupEndgame`): a bar of home, next fight and share buttons
/// at the bottom of `canvas`, hidden.
GameObject* BuildPopupEndgame(World& world, GameObject* canvas);

/// The scene's fade overlays on a canvas of their own above everything: a black fade
/// (`TransisionScene`, "Fade") that opens the scene from black and darkens again when
/// the fight's start activates it, and a white flash (`transitionInScene`, "Flash").
/// Returns the canvas.
GameObject* BuildFadeOverlays(World& world);

/// In the fight: 1 s after a duel round is decided the end-of-match bar shows, and the
/// flash overlay flashes at once. Not in survival or a championship.
void WireRoundEndPopups(World& world, GameObject* popupEndgame, GameObject* flash);

/// The adventure view (`AdventureControl`) with its level markers (`map`), hidden: the
/// pictures of a level map and nothing behind them yet.
GameObject* BuildAdventureView(World& world, GameObject* canvas);

}  // namespace ka
