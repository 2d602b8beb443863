// SPDX-License-Identifier: MIT
#pragma once
// What the game asks of the device: the player's language, whether the network is there,
// and opening a link in the system browser or store.
#include <optional>
#include <string>
#include <string_view>

namespace ka {

/// English name of the player's preferred language ("English", "French", ...; "Unknown"
/// when none is recognised): SDL's preferred locales first, then $LANG. Chinese written
/// in traditional characters (Taiwan, Hong Kong, Macau, or the "Hant" script) gives
/// "Chinese Traditional", so the game can pick its own texts for it.
std::string SystemLanguage();

/// LanguageNameForCode, and "Chinese Traditional" for "zh" with the region TW, HK or MO or
/// the script Hant ("zh_TW.UTF-8", "zh-Hant-CN"); `region` is SDL's separate country field.
std::string LanguageNameForLocale(std::string_view locale, std::string_view region = "");

/// English name for an ISO 639 code, with any region, script or encoding after it ignored
/// and letter case ignored: "fr", "pt_BR.UTF-8", "zh-Hant", "EN-us" -> "French",
/// "Portuguese", "Chinese", "English"; "Unknown" for anything else ("C", "", "xx").
std::string LanguageNameForCode(std::string_view isoCode);

/// Whether online features (ads, more games) should try the network. On desktop: true
/// unless KNOCKABOUT_OFFLINE=1, or whatever SetNetworkReachableOverride forced.
bool IsNetworkReachable();

/// Forces IsNetworkReachable (tests); nullopt goes back to the environment.
void SetNetworkReachableOverride(std::optional<bool> reachable);

/// Opens an http://, https:// or market:// link outside the game, without waiting.
/// A URL with another scheme, nothing after the scheme, control characters or over 8 KiB
/// is refused (log line, false). Characters outside RFC 3986's unreserved and reserved sets,
/// and quotes, are percent-encoded first. Handed to SDL_OpenURL (the desktop's opener, no
/// shell); with KNOCKABOUT_HEADLESS set only logged as "open url: <url>", and a desktop with
/// no opener logs a warning. True when the link was accepted. Main thread only.
bool OpenUrl(std::string_view url);

/// Puts `text` on the system clipboard; false (with a log line) where there is none, as in
/// headless runs. The last text is kept for ClipboardText either way.
bool SetClipboardText(std::string_view text);
/// The last text SetClipboardText was given ("" before any).
std::string ClipboardText();

/// The URL (after encoding) of the last link OpenUrl accepted; "" before any.
std::string LastOpenedUrl();

}  // namespace ka
