// SPDX-License-Identifier: MIT
#pragma once
// PNG files from raw pixels, for screenshots.
#include <cstdint>
#include <string>
#include <vector>

namespace ka {

/// Writes `rgba` (w * h * 4 bytes, top row first, straight alpha) to `path` as a PNG.
/// Returns false with one log line on bad dimensions, a short buffer or a write error.
bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h);

}  // namespace ka
