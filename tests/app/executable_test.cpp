// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game binary with a private data folder; returns its exit code.
int RunGame(const std::string& args, const std::string& env = "") {
    // The process id keeps test processes that run side by side apart. Calls within one process
    // share the folder, so what one run stores is there for the next.
    fs::path data = fs::temp_directory_path() / ("ka-exe-" + std::to_string(::getpid()));
    fs::create_directories(data);
    // KA_BINARY must be a quoted string at build time, since it is joined to the literals beside
    // it. env may be plain assignments or begin with the env command, which then starts the quoted
    // binary. args goes in unquoted so the shell splits it into words; callers quote their own
    // paths.
    std::string cmd =
        "KNOCKABOUT_DATA_DIR='" + data.string() + "' " + env + " '" KA_BINARY "' " + args + " >/dev/null 2>&1";
    // std::system gives a wait status, not the exit code: on Linux an exit with 2 comes back as
    // 512, so the macros must unpack it.
    int status = std::system(cmd.c_str());
    // A crash shows up as -1, or as the shell's 128 plus the signal (139 for signal 11). Neither
    // equals the 0, 1 or 2 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Neither line sets an SDL driver, so --headless alone has to do without a display. The first
// names a scene, the second gives fight options instead.
TEST(ExecutableTest, HeadlessDemoRunsAndExitsZero) {
    EXPECT_EQ(RunGame("--headless --scene Demo --frames 300 --seed 3"), 0);
    EXPECT_EQ(RunGame("--headless --frames 600 --seed 3 --mode single --level 9"), 0);
}

TEST(ExecutableTest, HelpVersionAndBadOptions) {
    EXPECT_EQ(RunGame("--help"), 0);
    EXPECT_EQ(RunGame("--version"), 0);
    // Exit code 2 stands for a line that cannot be used, whether a number does not read or a scene
    // is unknown; the missing display below gives 1.
    EXPECT_EQ(RunGame("--frames nope"), 2);
    EXPECT_EQ(RunGame("--headless --frames 2 --scene NoSuchScene"), 2);
}

TEST(ExecutableTest, WithoutADisplayTheGameSaysSoAndExitsInsteadOfRunningUnseen) {
    // No display and no driver asked for: SDL would fall back to drawing into memory.
    EXPECT_EQ(RunGame("--frames 50", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy"), 1);
    // Asking for the memory driver, or for no window at all, is how tests and captures run.
    EXPECT_EQ(RunGame("--frames 5", "env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"), 0);
    // Here no driver is named, so the run passes because --headless needs no window.
    EXPECT_EQ(RunGame("--headless --frames 5", "env -u DISPLAY -u SDL_VIDEODRIVER"), 0);
}

// Lines that cannot work are refused with exit code 2 and a reason before anything runs.
TEST(ExecutableTest, FaultyLinesAreRefusedBeforeTheRun) {
    fs::path tmp = fs::temp_directory_path() / ("ka-cli-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    // A regular file where a folder is expected makes any path below it fail, even for root, whom
    // permission bits would not stop. The temporary stream closes at the end of the statement, so
    // the file is on disk before the first run.
    std::ofstream(tmp / "plain") << "x";
    struct Case {
        std::string args, mentions;
    };
    // Each case pairs a line with a part of the reason it must print. The '' reaches the program
    // as an empty argument; without the quotes --scene would have no value at all.
    const Case cases[] = {
        {"--headless --frames 2 --scene ''", "; the scenes are "},
        {"--headless --frames 2 --scene NoSuchScene", "; the scenes are "},
        {"--headless --frames 2 --screenshot x.png", "cannot be used with --headless"},
        {"--frames 2 --screenshot '" + (tmp / "missing" / "x.png").string() + "'", "cannot write the screenshot"},
        {"--frames 2 --screenshot '" + (tmp / "plain" / "x.png").string() + "'", "cannot write the screenshot"},
        {"sim --rounds 1 --snapshots '" + (tmp / "missing").string() + "'", "cannot write pictures into"},
        {"sim --rounds 1 --snapshots '" + (tmp / "plain").string() + "'", "cannot write pictures into"},
        {"--nonsense", "unknown option '--nonsense'"},
        {"sim --nonsense", "unknown option '--nonsense'"},
    };
    for (const Case& c : cases) {
        fs::path err = tmp / "stderr.txt";
        // RunGame throws the messages away, so the line is built here with stderr kept in a file.
        // The offscreen driver rules out the missing-display exit.
        std::string cmd = "KNOCKABOUT_DATA_DIR='" + (tmp / "data").string() +
                          "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" KA_BINARY "' " + c.args +
                          " >/dev/null 2>'" + err.string() + "'";
        int status = std::system(cmd.c_str());
        // WEXITSTATUS has a meaning only after WIFEXITED holds, hence the order; a run ended by a
        // signal fails the check.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.args;
        std::ifstream in(err);
        // The parentheses around the first iterator keep this from being read as the declaration
        // of a function.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(c.mentions), std::string::npos) << c.args << ": " << text;
    }
    // A refused run must not make the folder it was pointed at. This has to be checked before the
    // clean-up removes the evidence.
    EXPECT_FALSE(fs::exists(tmp / "missing"));
    fs::remove_all(tmp);
}

// A data folder that does not exist yet is made, parents and all, and holds the store.
TEST(ExecutableTest, MissingDataFolderIsCreated) {
    fs::path tmp = fs::temp_directory_path() / ("ka-data-" + std::to_string(::getpid()));
    // Process ids come round again, and a folder left by an earlier run would let the test pass
    // without anything being created.
    fs::remove_all(tmp);
    std::string cmd = "KNOCKABOUT_DATA_DIR='" + (tmp / "a" / "b").string() +
                      "' '" KA_BINARY "' --headless --frames 5 --seed 1 >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(fs::is_regular_file(tmp / "a" / "b" / "settings.db"));
    fs::remove_all(tmp);
}

// Rows lie one after another without padding, four bytes a pixel.
struct Picture {
    std::vector<png_byte> pixels;
    unsigned width = 0, height = 0;
    // With a width of 640, pixel (3, 2) starts at byte (2 * 640 + 3) * 4 = 5132. The caller keeps
    // x and y below width and height.
    const png_byte* At(unsigned x, unsigned y) const { return &pixels[(y * width + x) * 4]; }
};

// Uses libpng's simplified reader. The first call fills in the size from the header, and the
// format has to be set before PNG_IMAGE_SIZE, which depends on it. If the header cannot be read,
// out stays as it was.
bool ReadPng(const fs::path& path, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    out.width = image.width;
    out.height = image.height;
    // A row stride of 0 means tightly packed rows, which Picture::At relies on.
    return png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr);
}

// Pixels close to a colour, left and right of the middle.
std::pair<int, int> CountNear(const Picture& p, int r, int g, int b) {
    int left = 0, right = 0;
    for (unsigned y = 0; y < p.height; ++y)
        for (unsigned x = 0; x < p.width; ++x) {
            const png_byte* c = p.At(x, y);
            // The bytes widen to int, so the differences can go below zero. For blue (40, 150,
            // 255) this accepts red 1 to 79, green 111 to 189 and blue from 216 up. In an odd
            // width the middle column counts as right.
            if (std::abs(c[0] - r) < 40 && std::abs(c[1] - g) < 40 && std::abs(c[2] - b) < 40)
                (x < p.width / 2 ? left : right) += 1;
        }
    return {left, right};
}

TEST(ExecutableTest, FightScreenshotShowsBlueLeftAndRedRight) {
    fs::path shot = fs::temp_directory_path() / ("ka-fight-" + std::to_string(::getpid()) + ".png");
    // Without this, a picture left from before could hide that the run wrote none.
    fs::remove(shot);
    // A fight option starts the fight at once; without any the menu opens.
    ASSERT_EQ(RunGame("--mode multi --frames 150 --seed 9 --screenshot '" + shot.string() + "'",
                      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"),
              0);
    Picture p;
    ASSERT_TRUE(ReadPng(shot, p));
    auto [blueLeft, blueRight] = CountNear(p, 40, 150, 255);
    auto [redLeft, redRight] = CountNear(p, 245, 70, 70);
    EXPECT_GT(blueLeft, 150) << "the blue fighter on the left";
    // A few stray pixels on the wrong side are allowed: with 151 on the left the limit is 15, so
    // at most 14 may lie on the right.
    EXPECT_LT(blueRight, blueLeft / 10);
    EXPECT_GT(redRight, 150) << "the red fighter on the right";
    EXPECT_LT(redLeft, redRight / 10);
    fs::remove(shot);
}

TEST(ExecutableTest, OffscreenScreenshotIsNotBlank) {
    fs::path shot = fs::temp_directory_path() / ("ka-shot-" + std::to_string(::getpid()) + ".png");
    fs::remove(shot);
    ASSERT_EQ(RunGame("--scene Demo --frames 90 --seed 5 --width 640 --height 360 --screenshot '" + shot.string() + "'",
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
    // At 640 by 360 a step of 8 gives 80 by 45, or 3600 samples, few enough for a linear search.
    for (std::size_t y = 0; y < image.height; y += 8)
        for (std::size_t x = 0; x < image.width; x += 8) {
            const png_byte* p = &pixels[(y * image.width + x) * 4];
            // Alpha is left out, so pixels that differ in transparency alone count as one colour.
            std::uint32_t c = (p[0] << 16) | (p[1] << 8) | p[2];
            if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
        }
    EXPECT_GE(colours.size(), 5u);
    fs::remove(shot);
}

// The window's loop runs game frames by the clock, yet the same seed still gives the same
// round: two runs, however their frames fell, write the same picture.
TEST(ExecutableTest, TheSameSeedDrawsTheSamePictureWhateverTheClockDid) {
    const std::string base = (fs::temp_directory_path() / ("ka-repeat-" + std::to_string(::getpid()))).string();
    std::vector<char> bytes[2];
    // Each pass is a new process, so nothing in memory carries over from the first run to the
    // second.
    for (int i = 0; i < 2; ++i) {
        const std::string shot = base + std::to_string(i) + ".png";
        fs::remove(shot);
        ASSERT_EQ(RunGame("--mode multi --frames 120 --seed 4 --screenshot=" + shot,
                          "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"),
                  0);
        std::ifstream in(shot, std::ios::binary);
        // The files are compared byte by byte, not as decoded pixels, so the encoding has to
        // repeat as well.
        bytes[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        fs::remove(shot);
    }
    // A file that cannot be opened reads as empty, and two empty files would compare equal.
    ASSERT_FALSE(bytes[0].empty());
    EXPECT_TRUE(bytes[0] == bytes[1]);
}

// A portrait window still shows both fighters, blue on the left and red on the right.
TEST(ExecutableTest, PortraitWindowShowsBothFighters) {
    fs::path shot = fs::temp_directory_path() / ("ka-portrait-" + std::to_string(::getpid()) + ".png");
    fs::remove(shot);
    ASSERT_EQ(
        RunGame("--mode multi --frames 150 --seed 9 --width=720 --height=1280 --screenshot '" + shot.string() + "'",
                "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"),
        0);
    Picture p;
    ASSERT_TRUE(ReadPng(shot, p));
    EXPECT_EQ(p.width, 720u);
    auto [blueLeft, blueRight] = CountNear(p, 40, 150, 255);
    auto [redLeft, redRight] = CountNear(p, 245, 70, 70);
    EXPECT_GT(blueLeft, 60) << "the blue fighter on the left";
    EXPECT_GT(redRight, 60) << "the red fighter on the right";
    EXPECT_LT(blueRight, blueLeft / 10);
    EXPECT_LT(redLeft, redRight / 10);
    // Wholly in view: no part of either fighter in the outer 5% of the width.
    int atEdges = 0;
    for (unsigned y = 0; y < p.height; ++y)
        for (unsigned x = 0; x < p.width; ++x) {
            // Skips the middle: at a width of 720 the margin is 36, which leaves columns 0 to 35
            // and 684 to 719.
            if (x >= p.width / 20 && x < p.width - p.width / 20) continue;
            const png_byte* c = p.At(x, y);
            // These are the ranges CountNear uses: blue above 215 is within 40 of 255, and red
            // above 205 below is within 40 of 245.
            const bool blue = std::abs(c[0] - 40) < 40 && std::abs(c[1] - 150) < 40 && c[2] > 215;
            const bool red = c[0] > 205 && std::abs(c[1] - 70) < 40 && std::abs(c[2] - 70) < 40;
            atEdges += blue || red;
        }
    EXPECT_EQ(atEdges, 0) << "a fighter is cut by the window's side";
    fs::remove(shot);
}

}  // namespace
