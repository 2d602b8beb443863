#include <gtest/gtest.h>

#include "app/cli.h"

namespace ka {
namespace {

TEST(CliTest, ParsesEveryOption) {
    CliResult r = ParseCommandLine({"--headless", "--frames", "30", "--seed", "42", "--width", "800", "--height",
                                    "600", "--screenshot", "a.png", "--scene", "Demo", "--fullscreen"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.width, 800);
    EXPECT_EQ(r.options.height, 600);
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_EQ(r.options.scene, "Demo");
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_FALSE(ParseCommandLine({"--fullscreen", "--windowed"}).options.fullscreen);
}

TEST(CliTest, RejectsBadLinesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    for (const Case& c : std::vector<Case>{{{"--frames"}, "needs a value"},
                                           {{"--frames", "0"}, "positive"},
                                           {{"--frames", "12x"}, "positive"},
                                           {{"--seed", "-3"}, "non-negative"},
                                           {{"--width", "20"}, "160"},
                                           {{"--bogus"}, "unknown option '--bogus'"}}) {
        CliResult r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

}  // namespace
}  // namespace ka
