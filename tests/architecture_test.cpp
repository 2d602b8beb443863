// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

// Game code reaches the libraries only through platform/.
TEST(ArchitectureTest, GameCodeIncludesNoLibraryHeaders) {
    namespace fs = std::filesystem;
    const fs::path root = KA_SOURCE_DIR;
    // Matches an include in quotes or angle brackets, with optional blanks around the '#'. Names
    // that begin with SDL or box2d/ match whatever follows, while sqlite3.h and pugixml.hpp must
    // be the whole name.
    const std::regex forbidden(R"(^\s*#\s*include\s*[<"](SDL[^>"]*|box2d/[^>"]*|sqlite3\.h|pugixml\.hpp)[>"])");
    std::vector<std::string> offenders;
    int scanned = 0;
    for (const char* dir : {"app", "scenes", "core", "weapons", "arenas", "modes", "menus", "text", "services"}) {
        // The directory iterator throws on a folder that does not exist.
        if (!fs::exists(root / dir)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root / dir)) {
            auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            ++scanned;
            std::ifstream in(entry.path());
            std::string line;
            int n = 0;
            while (std::getline(in, line)) {
                ++n;
                if (std::regex_search(line, forbidden))
                    offenders.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
            }
        }
    }
    // With a wrong root the loop would skip each folder and the test would pass without having
    // read a line.
    EXPECT_GT(scanned, 0);
    for (auto& o : offenders) ADD_FAILURE() << o;
}

}  // namespace
