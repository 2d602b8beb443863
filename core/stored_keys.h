// SPDX-License-Identifier: MIT
#pragma once
// Every key the game keeps in the settings store, with its type and the default every
// reader uses. Flags are ints (0 false, writers store 1); numbered families append the
// decimal number to their prefix without padding ("weapon_" + 12 is "weapon_12").
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/settings_store.h"

namespace ka {

struct StoredInt {
    std::string_view name;
    int def;
    int Get() const { return Store().GetInt(name, def); }
    void Set(int v) const { Store().SetInt(name, v); }
    /// Adds `delta` in one atomic step of the store; the stored sum, or nothing when it
    /// could not be stored.
    std::optional<int> Add(int delta) const { return Store().AddInt(name, delta, def); }
};

struct StoredFloat {
    std::string_view name;
    float def;
    float Get() const { return Store().GetFloat(name, def); }
    void Set(float v) const { Store().SetFloat(name, v); }
};

struct StoredString {
    std::string_view name;
    std::string_view def;
    std::string Get() const { return Store().GetString(name, def); }
    void Set(std::string_view v) const { Store().SetString(name, v); }
};

struct StoredIntFamily {
    std::string_view prefix;
    int def;
    std::string Key(int n) const { return std::string(prefix) + std::to_string(n); }
    int Get(int n) const { return Store().GetInt(Key(n), def); }
    void Set(int n, int v) const { Store().SetInt(Key(n), v); }
};

namespace keys {
inline constexpr StoredInt Coin{"Coin", 0};                  // coin balance
inline constexpr StoredInt Skin{"skin", 1};                  // bit set of skins won as round rewards
inline constexpr StoredFloat HighScore{"HighScore", 0.0f};   // best survival score
inline constexpr StoredInt SoundOn{"SoundOn", 0};            // a fresh install starts silent
inline constexpr StoredInt JoystickLeft{"JoystickLeft", 0};  // 1: single player uses the right joystick
inline constexpr StoredInt HasRated{"hasRated", 0};
inline constexpr StoredIntFamily Weapon{"weapon_", 0};  // 1: weapon id owned (ids 1-8 need no key)
inline constexpr StoredInt IdWeapon{"idWeapon", 0};     // weapon last selected in the list
// 1: skin id owned. Faces keep their locks apart (UnlockFace), so owning skin n says
// nothing about face n.
inline constexpr StoredIntFamily LockSkin{"LockSkin", 0};
inline constexpr StoredIntFamily UnlockFace{"UnlockFace", 0};  // 1: face id unlocked by a video
inline constexpr StoredInt LockSkinBare{"LockSkin", 0};        // written when skin 0's card is set up; never read
inline constexpr StoredInt SkinIdSave{"skinIDsave", 0};
inline constexpr StoredInt LeftSkin{"left_skin", 0};
inline constexpr StoredInt RightSkin{"right_skin", 0};
inline constexpr StoredInt KindItem{"kindItem", 0};  // reward kind of a rewarded video; never read
inline constexpr StoredString DataChampion{"data_champion", ""};
inline constexpr StoredString HeroRequest{"hero_request", ""};  // hero name the player asked for
inline constexpr StoredInt InChampionship{"InChampionship", 0};
inline constexpr StoredInt Eu{"Eu", 0};                       // non-zero: no data-protection notice
inline constexpr StoredInt ControlsSeen{"controls_seen", 0};  // 1: the controls card was shown once
// The window as the player last left it; the command line wins over these.
inline constexpr StoredInt WindowFullscreen{"window_fullscreen", 0};
inline constexpr StoredInt WindowWidth{"window_width", 1280};
inline constexpr StoredInt WindowHeight{"window_height", 720};
// Reminders the desktop plug-in keeps in place of the system's notifications (JSON).
inline constexpr StoredString DesktopReminders{"desktop_reminders", ""};
}  // namespace keys

}  // namespace ka
