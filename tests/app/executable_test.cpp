#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game binary with a private data folder; returns its exit code.
int RunGame(const std::string& args, const std::string& env = "") {
    fs::path data = fs::temp_directory_path() / ("ka-exe-" + std::to_string(::getpid()));
    fs::create_directories(data);
    std::string cmd = "KNOCKABOUT_DATA_DIR='" + data.string() + "' " + env + " '" KA_BINARY "' " + args +
                      " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ExecutableTest, HeadlessDemoRunsAndExitsZero) {
    EXPECT_EQ(RunGame("--headless --frames 300 --seed 3"), 0);
}

TEST(ExecutableTest, HelpVersionAndBadOptions) {
    EXPECT_EQ(RunGame("--help"), 0);
    EXPECT_EQ(RunGame("--version"), 0);
    EXPECT_EQ(RunGame("--frames nope"), 2);
    EXPECT_EQ(RunGame("--headless --frames 2 --scene NoSuchScene"), 2);
}

TEST(ExecutableTest, OffscreenScreenshotIsNotBlank) {
    fs::path shot = fs::temp_directory_path() / ("ka-shot-" + std::to_string(::getpid()) + ".png");
    fs::remove(shot);
    ASSERT_EQ(RunGame("--frames 90 --seed 5 --width 640 --height 360 --screenshot '" + shot.string() + "'",
                      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"),
              0);
    ASSERT_TRUE(fs::exists(shot));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 360u);
    // Not one flat colour: count distinct colours on a coarse grid.
    std::vector<std::uint32_t> colours;
    for (std::size_t y = 0; y < image.height; y += 8)
        for (std::size_t x = 0; x < image.width; x += 8) {
            const png_byte* p = &pixels[(y * image.width + x) * 4];
            std::uint32_t c = (p[0] << 16) | (p[1] << 8) | p[2];
            if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
        }
    EXPECT_GE(colours.size(), 5u);
    fs::remove(shot);
}

}  // namespace
