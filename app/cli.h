#pragma once
// The command line of the knockabout executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ka {

struct CliOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::optional<std::uint64_t> seed;
    long long frames = -1;  // -1: run until the player quits
    std::string screenshot;
    std::string scene;
};

struct CliResult {
    CliOptions options;
    std::string error;  // empty when the line parsed
};

/// Parses argv (without the program name).
CliResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace ka
