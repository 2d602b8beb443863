// SPDX-License-Identifier: MIT
#include "app/window_memory.h"

#include <gtest/gtest.h>

#include "core/stored_keys.h"
#include "platform/store/memory_settings_store.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// Checks how the window's mode and size are picked at start-up and kept for the next run. The
// fixture installs an in-memory settings store, which the keys:: entries then read and write.
// Options parsed from a command line go into ApplyRememberedWindow, which fills an AppOptions and
// leaves an onWindowChanged callback in it. Calling that callback writes the keys that a later
// ApplyRememberedWindow reads back.
class WindowMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        SetStore(&store);
    }
    // The store is a member and dies with the fixture, so the global pointer must let go of it
    // first.
    void TearDown() override { SetStore(nullptr); }
    MemorySettingsStore store;
};

TEST_F(WindowMemoryTest, TheCommandLineWinsAndTheLastRunFillsTheRest) {
    struct Case {
        const char* name;
        std::vector<std::string> line;
        int storedFullscreen, storedWidth, storedHeight;  // -1: never stored
        bool fullscreen;
        int width, height;
    };
    // Each field is settled by itself: lineGivesWidth takes 1000 from the line and 1400 from the
    // store. In storedNonsense, 5 and 99999 are dropped for the default 1280 by 720.
    for (const Case& c : std::vector<Case>{
             {"freshInstall", {}, -1, -1, -1, false, 1280, 720},
             {"lastRun", {}, 1, 900, 1400, true, 900, 1400},
             {"lineSaysWindowed", {"--windowed"}, 1, 900, 1400, false, 900, 1400},
             {"lineGivesWidth", {"--width=1000"}, 0, 900, 1400, false, 1000, 1400},
             {"lineGivesBoth", {"--fullscreen", "--width", "640", "--height", "480"}, 0, 900, 1400, true, 640, 480},
             {"storedNonsense", {}, 0, 5, 99999, false, 1280, 720},
         }) {
        SCOPED_TRACE(c.name);
        // The cases share one store, and a case with -1 counts on the key being absent.
        for (auto key : {keys::WindowFullscreen.name, keys::WindowWidth.name, keys::WindowHeight.name})
            store.DeleteKey(key);
        if (c.storedFullscreen >= 0) keys::WindowFullscreen.Set(c.storedFullscreen);
        if (c.storedWidth >= 0) keys::WindowWidth.Set(c.storedWidth);
        if (c.storedHeight >= 0) keys::WindowHeight.Set(c.storedHeight);
        CliResult cli = ParseCommandLine(c.line);
        ASSERT_EQ(cli.error, "");
        AppOptions app;
        ApplyRememberedWindow(cli.options, app);
        EXPECT_EQ(app.fullscreen, c.fullscreen);
        EXPECT_EQ(app.width, c.width);
        EXPECT_EQ(app.height, c.height);
    }
}

TEST_F(WindowMemoryTest, TogglesAndResizesAreStoredForTheNextRun) {
    AppOptions app;
    ApplyRememberedWindow(ParseCommandLine({}).options, app);
    ASSERT_TRUE(app.onWindowChanged);
    app.onWindowChanged(false, 1000, 1600);
    EXPECT_EQ(keys::WindowFullscreen.Get(), 0);
    EXPECT_EQ(keys::WindowWidth.Get(), 1000);
    EXPECT_EQ(keys::WindowHeight.Get(), 1600);
    // Fullscreen keeps the windowed size for when the player leaves it.
    app.onWindowChanged(true, 3840, 2160);
    EXPECT_EQ(keys::WindowFullscreen.Get(), 1);
    EXPECT_EQ(keys::WindowWidth.Get(), 1000);
    EXPECT_EQ(keys::WindowHeight.Get(), 1600);

    AppOptions next;
    // The next start is fullscreen but carries 1000 by 1600, not the 3840 by 2160 reported while
    // fullscreen.
    ApplyRememberedWindow(ParseCommandLine({}).options, next);
    EXPECT_TRUE(next.fullscreen);
    EXPECT_EQ(next.width, 1000);
    EXPECT_EQ(next.height, 1600);
}

}  // namespace
}  // namespace ka
