// SPDX-License-Identifier: MIT
#include "platform/render/png_reader.h"

#include <png.h>

#include "platform/util/log.h"

namespace ka {

// Decodes a PNG with libpng's simplified API, header first and pixels second, into a local buffer,
// so the caller's outputs change only on success.
bool LoadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& w, int& h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        Log::Warning("png: cannot read " + path + " (" + image.message + ")");
        return false;
    }
    // Must be set before the size macro and the decode, which both depend on it: 4 bytes per pixel
    // whatever the file stores.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        Log::Warning("png: cannot decode " + path + " (" + image.message + ")");
        png_image_free(&image);
        return false;
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    rgba.swap(pixels);
    return true;
}

}  // namespace ka
