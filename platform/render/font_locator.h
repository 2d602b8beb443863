// SPDX-License-Identifier: MIT
#pragma once
// Finds the font files the game draws its text with, through the system's font
// configuration, so the game works wherever the distribution keeps its fonts.
#include <optional>
#include <string>
#include <string_view>

namespace ka {

/// The file of the installed font whose family is `family` (e.g. "DejaVu Sans"), bold or
/// regular; nothing when no installed font has that family. Asks fontconfig.
std::optional<std::string> FindFontFile(std::string_view family, bool bold);

/// The game's text face: DejaVu Sans (bold when asked), else the system's default sans face
/// with a warning naming it, else nothing with an error line that says what to install.
/// Looked up once per face and remembered.
std::optional<std::string> GameFontFile(bool bold = false);

}  // namespace ka
