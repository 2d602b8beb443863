// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/data/resources.h"
#include "platform/render/png_reader.h"
#include "platform/render/png_writer.h"
#include "platform/util/log.h"

namespace ka {
namespace {

namespace fs = std::filesystem;

// Writes a small image and reads it back, then checks that a corrupt file and an absent one both
// fail; the process id in the directory name keeps simultaneous runs apart.
TEST(Png, WhatIsWrittenReadsBackAndBadFilesFailWithALogLine) {
    const fs::path dir = fs::temp_directory_path() / ("ka-png-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::uint8_t> rgba;
    // Red runs from 0 to 200 and alpha from 255 down to 250, so all six pixels differ and a
    // reordered pixel or lost alpha breaks the comparison.
    for (int i = 0; i < 3 * 2; ++i) rgba.insert(rgba.end(), {std::uint8_t(i * 40), 7, 200, std::uint8_t(255 - i)});
    ASSERT_TRUE(SavePng((dir / "a.png").string(), rgba, 3, 2));
    std::vector<std::uint8_t> back;
    int w = 0, h = 0;
    ASSERT_TRUE(LoadPng((dir / "a.png").string(), back, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(back, rgba);

    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadPng opens it.
    std::ofstream(dir / "b.png") << "not a picture";
    for (const char* bad : {"b.png", "missing.png"}) {
        // Without this, the line logged for b.png would also satisfy the check for missing.png.
        Log::ClearCaptured();
        back.clear();
        EXPECT_FALSE(LoadPng((dir / bad).string(), back, w, h)) << bad;
        EXPECT_TRUE(back.empty());
        EXPECT_TRUE(Log::Contains("png: cannot")) << bad;
    }
    fs::remove_all(dir);
}

TEST(Png, TheWindowIconShipsWithTheGameData) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(LoadPng(AssetsRoot() + "/icons/knockabout.png", rgba, w, h));
    EXPECT_EQ(w, h);
    EXPECT_GE(w, 32);
}

}  // namespace
}  // namespace ka
