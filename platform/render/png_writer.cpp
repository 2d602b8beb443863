// SPDX-License-Identifier: MIT
#include "platform/render/png_writer.h"

#include <png.h>

#include <cstring>

#include "platform/util/log.h"

namespace ka {

bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h) {
    // PNG's own limit on each side; it also keeps w * 4 inside an int stride.
    constexpr int kMaxSide = 1 << 24;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        Log::Error("SavePng: bad image size " + std::to_string(w) + "x" + std::to_string(h) + " for " + path);
        return false;
    }
    const std::size_t needed = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (rgba.size() < needed) {
        Log::Error("SavePng: " + std::to_string(rgba.size()) + " bytes given, " + std::to_string(needed) +
                   " needed for " + path);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    // The simplified API reports errors through image.message instead of longjmp, and
    // removes a partly written file itself.
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), w * 4, nullptr);
    if (!ok) {
        Log::Error("SavePng: cannot write " + path + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace ka
