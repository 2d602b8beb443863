// SPDX-License-Identifier: MIT
#pragma once
// Text resources under the assets folder, looked up by a path relative to it, the way the
// game names them ("Strings/strings", "Levels/arena3.xml").
#include <optional>
#include <string>
#include <string_view>

namespace ka {

/// Reads `assets/<path>`. Without an extension, tries ".txt", ".xml", ".json" in that order,
/// then the bare name. Paths that are empty, absolute, contain "..", a backslash or a NUL
/// are refused. Missing or refused: one log line and nullopt. Main thread only.
std::optional<std::string> LoadTextResource(std::string_view path);

/// Whether LoadTextResource would find a file for `path` (same lookup), without logging.
bool TextResourceExists(std::string_view path);

/// The assets folder in use: the override from SetAssetsRoot, else $KNOCKABOUT_ASSETS, else
/// the first existing `<exe dir>/assets`, `<exe dir>/../assets` ... four levels up, else the
/// source tree's assets folder. Looked up on every call (cheap; a few stat calls).
std::string AssetsRoot();

/// The first existing folder among `<exeDir>/assets`, `<exeDir>/share/knockabout/assets`,
/// then the same one level up ... four levels up (an installed copy: bin/../share/...);
/// nothing when there is none.
std::optional<std::string> FindAssetsNear(std::string_view exeDir);

/// Forces the assets folder (tests, tools); an empty path removes the override.
void SetAssetsRoot(std::string_view path);

}  // namespace ka
