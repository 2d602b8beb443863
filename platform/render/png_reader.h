// SPDX-License-Identifier: MIT
#pragma once
// PNG files to raw pixels, for the window icon and picture checks.
#include <cstdint>
#include <string>
#include <vector>

namespace ka {

/// Reads `path` into `rgba` (w * h * 4 bytes, top row first, straight alpha). Returns false
/// with one log line when the file is missing or is not a PNG it can decode.
bool LoadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& w, int& h);

}  // namespace ka
