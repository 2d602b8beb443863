// SPDX-License-Identifier: MIT
#include "modes/map_index.h"

#include "core/game_manager.h"
#include "menus/menu_click.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "text/string_resource_manager.h"

namespace ka {

namespace {
// Shows the arena the hub holds and writes the player's steps back to it. Start takes the hub's
// map and subscribes to the menu's choice, Next and previous step _idMap and select it in the hub,
// and LateUpdate catches changes made elsewhere. They all draw through Show, which records the
// index in m_shown.
constexpr int kPictured = 31;  // indices 0..30 have a picture in the list
// Lies inside 0 to 30, so stepping through the arenas reaches it like any other.
constexpr int kRandomArena = 21;
}  // namespace

std::string ArenaCaption(int index) {
    if (index == kRandomArena) return Tr("setup_arena_random");
    return Tr("setup_arena") + " " + std::to_string(index);
}

void MapIndex::Start() {
    GameManager* hub = GameManager::instance.get();
    if (!hub) return;
    _idMap = hub->map;
    Show(_idMap);
    hub->OnSelectMap(_idMap);
    if (MenuClick* menu = MenuClick::instance.get()) {
        Ref<MapIndex> self = this;
        menu->onSelectMap.push_back([self](int index) {
            if (self) self->OnSelectMap(index);
        });
    }
}

void MapIndex::LateUpdate() {
    // Comparing with m_shown keeps Show from running every frame when nothing has changed.
    if (GameManager* hub = GameManager::instance.get())
        if (hub->map != m_shown) Show(hub->map);
}

void MapIndex::Show(int index) {
    m_shown = index;
    if (_mapImage) {
        if (index >= 0 && index < kPictured && static_cast<std::size_t>(index) < _listMap.size()) {
            auto& picture = _listMap[static_cast<std::size_t>(index)];
            // An empty entry means not painted yet; the result is stored in the list, so later
            // visits reuse it.
            if (picture.empty() && paint) picture = paint(index);
            _mapImage->triangles = picture;
        } else {
            if (_pictureBeyondList.empty() && paint) _pictureBeyondList = paint(kPictured);
            _mapImage->triangles = _pictureBeyondList;
        }
    }
    if (_caption) _caption->text = ArenaCaption(index);
    const bool random = index == kRandomArena;
    if (_randomMark) _randomMark->SetActive(random);
    if (_mapImage) _mapImage->color = random ? Color(0.45f, 0.45f, 0.5f, 1.0f) : Color::White();
}

void MapIndex::Next() {
    _idMap = (_idMap + 1) % kPictured;
    Show(_idMap);
    if (GameManager* hub = GameManager::instance.get()) hub->OnSelectMap(_idMap);
}

void MapIndex::previous() {
    // Adding kPictured first keeps the remainder from going negative: from 0 this gives 30 % 31 =
    // 30, where -1 % 31 would stay -1.
    _idMap = (_idMap + kPictured - 1) % kPictured;
    Show(_idMap);
    if (GameManager* hub = GameManager::instance.get()) hub->OnSelectMap(_idMap);
}

void MapIndex::OnSelectMap(int) {
    GameManager* hub = GameManager::instance.get();
    if (!hub) return;
    Show(hub->map);
    hub->OnSelectMap(hub->map);
}

}  // namespace ka
