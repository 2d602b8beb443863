// SPDX-License-Identifier: MIT
#pragma once
// Links to store pages: this game's (rating), an update's, another game's and the maker's.
// Identifiers come from the plug-in's more-games list, so each is checked against a strict
// pattern and percent-encoded before it becomes part of a link.
#include <optional>
#include <string>
#include <string_view>

namespace ka {

/// True for an application identifier: dot-separated parts of letters, digits and
/// underscores, each starting with a letter, at least two parts, at most 255 characters.
bool IsApplicationId(std::string_view id);
/// True for a developer name: 1 to 64 letters, digits, spaces, dots, dashes, underscores.
bool IsDeveloperId(std::string_view id);

/// The store link of an application's page, or nothing (with a log line) for a bad id.
std::optional<std::string> StorePageUrl(std::string_view applicationId);
/// The store link of a developer's page, or nothing (with a log line) for a bad id.
std::optional<std::string> DeveloperPageUrl(std::string_view developerId);

/// Opens the page; false, with nothing opened, for a bad identifier.
bool OpenStorePage(std::string_view applicationId);
bool OpenDeveloperPage(std::string_view developerId);

}  // namespace ka
