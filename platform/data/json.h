// SPDX-License-Identifier: MIT
#pragma once
// JSON for stored records, resources and the plug-in: order-keeping objects so what we
// write reads back field by field in the order we declared it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ka {

using Json = nlohmann::ordered_json;

/// Parses `text` (UTF-8, no comments); never throws. A malformed text gives one log line
/// with the parser's reason and nullopt.
std::optional<Json> ParseJson(std::string_view text);

/// Compact text with no spaces, keys in insertion order: {"a":[0,0],"b":true,"c":-1}.
/// Never throws: bytes that are not valid UTF-8 inside strings become U+FFFD.
std::string DumpJson(const Json& value);

/// `object[key]` as an int; `def` when `object` is not an object, the key is missing, or the
/// value is not a number with an integral value in int range (3.0 reads as 3, 3.5 does not).
int JsonInt(const Json& object, std::string_view key, int def);
/// `object[key]` as a float; `def` when missing, not a number, or beyond float range.
float JsonFloat(const Json& object, std::string_view key, float def);
/// `object[key]` as a bool; `def` unless the value is true or false (no 0/1, no "true").
bool JsonBool(const Json& object, std::string_view key, bool def);
/// `object[key]` as a string; `def` unless the value is a JSON string.
std::string JsonString(const Json& object, std::string_view key, std::string_view def);

}  // namespace ka
