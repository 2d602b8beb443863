// SPDX-License-Identifier: MIT
#include "platform/render/render_backend.h"

#include <algorithm>

#include "platform/util/log.h"

namespace ka {

// Saves the last frame through the backend's own ReadPixels, and estimates text boxes by counting
// characters instead of consulting a font.
bool RenderBackend::Screenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Error("Screenshot: no frame to save to " + path);
        return false;
    }
    return SavePng(path, rgba, w, h);
}

Vec2 EstimateTextSize(std::string_view utf8, float pixelHeight) {
    // Negated so that a NaN height also gives a zero size.
    if (!(pixelHeight > 0.0f) || utf8.empty()) return {};
    int lines = 1, longest = 0, current = 0;
    for (unsigned char c : utf8) {
        if (c == '\n') {
            longest = std::max(longest, current);
            current = 0;
            ++lines;
        } else if ((c & 0xC0) != 0x80) {  // count lead bytes, i.e. code points
            ++current;
        }
    }
    // The last line has no '\n' to close it: "ab\nabcd" at height 10 gives 24 x 23.4.
    longest = std::max(longest, current);
    return {0.6f * pixelHeight * static_cast<float>(longest), 1.17f * pixelHeight * static_cast<float>(lines)};
}

}  // namespace ka
