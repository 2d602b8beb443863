// SPDX-License-Identifier: MIT
#include "platform/data/resources.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/util/log.h"

namespace fs = std::filesystem;

namespace ka {
namespace {

// How many parents of the executable's folder are searched for assets/ (build trees sit
// a few levels under the checkout).
constexpr int kExeSearchLevels = 4;
// The order is the lookup order: when several files share a bare name, the earliest extension
// wins.
constexpr std::array<const char*, 3> kExtensions{".txt", ".xml", ".json"};

std::string& RootOverride() {
    static std::string root;
    return root;
}

bool IsDirectory(const fs::path& p) {
    // The error_code overload makes a missing or inaccessible path come back as false instead of
    // throwing.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Why `path` may not be read, or nothing when it stays inside the assets root. Checked on
// the text itself so no input, however spelled, picks a file outside the root.
std::optional<std::string> RejectReason(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.front() == '/') return "absolute path";
    for (char c : path) {
        if (c == '\0') return "NUL in path";
        if (c == '\\') return "backslash in path";
    }
    std::size_t start = 0;
    // Only whole segments count: "a/.." yields "a", then "..", and is refused, while "a..b"
    // passes. A trailing slash leaves one empty segment at start == size, which is harmless.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        // Clamping to the size makes the next start size + 1, which ends the loop; npos + 1 would
        // wrap to 0 and scan forever.
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return "'..' in path";
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

}  // namespace

std::optional<std::string> FindAssetsNear(std::string_view exeDir) {
    fs::path dir = fs::path(std::string(exeDir));
    // Level 0 is exeDir itself, so up to five folders are tried. From /opt/kb/bin, level 1 checks
    // /opt/kb/assets and then /opt/kb/share/knockabout/assets.
    for (int level = 0; level <= kExeSearchLevels; ++level) {
        if (IsDirectory(dir / "assets")) return (dir / "assets").string();
        // An installed copy keeps its data beside the binary's prefix (bin/../share/...),
        // so a relocated install still finds it.
        if (IsDirectory(dir / "share/knockabout/assets")) return (dir / "share/knockabout/assets").string();
        // Stops at the filesystem root, which is its own parent, and at the end of a relative
        // path, where no parent is left.
        if (!dir.has_parent_path() || dir.parent_path() == dir) break;
        dir = dir.parent_path();
    }
    return std::nullopt;
}

void SetAssetsRoot(std::string_view path) { RootOverride() = std::string(path); }

std::string AssetsRoot() {
    // The override is returned without checking that it exists, so a wrong one makes lookups fail
    // rather than fall through to the other places.
    if (!RootOverride().empty()) return RootOverride();
    if (const char* env = std::getenv("KNOCKABOUT_ASSETS"); env && *env) {
        if (IsDirectory(env)) return env;
        Log::Warning(std::string("resources: KNOCKABOUT_ASSETS=") + env + " is not a folder; searching elsewhere");
    }
    std::error_code ec;
    // This link is Linux's path to the running binary. Where it can't be read, ec is set and the
    // search near the executable is skipped.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (std::optional<std::string> near = FindAssetsNear(exe.parent_path().string())) return *near;
    }
    return std::string(KA_SOURCE_DIR) + "/assets";
}

namespace {
std::vector<fs::path> Candidates(const fs::path& root, std::string_view path) {
    const fs::path base = root / fs::path(std::string(path));
    std::vector<fs::path> candidates;
    // "Levels/arena3" gives arena3.txt, arena3.xml, arena3.json, then arena3; "Levels/arena3.xml"
    // gives only itself. Anything after a dot counts as an extension, so "v1.2" is tried only as
    // written.
    if (!fs::path(std::string(path)).filename().has_extension()) {
        // += appends to the name as plain text, where / would add a new path component.
        for (const char* ext : kExtensions) candidates.push_back(fs::path(base) += ext);
    }
    candidates.push_back(base);
    return candidates;
}
}  // namespace

bool TextResourceExists(std::string_view path) {
    if (RejectReason(path)) return false;
    for (const fs::path& file : Candidates(AssetsRoot(), path))
        if (IsRegularFile(file)) return true;
    return false;
}

std::optional<std::string> LoadTextResource(std::string_view path) {
    if (std::optional<std::string> reason = RejectReason(path)) {
        Log::Warning("resources: refused '" + std::string(path) + "': " + *reason);
        return std::nullopt;
    }
    const fs::path root = AssetsRoot();
    for (const fs::path& file : Candidates(root, path)) {
        if (!IsRegularFile(file)) continue;
        // The first regular file settles the lookup: if it can't be opened, the load fails instead
        // of quietly using a later candidate.
        if (std::optional<std::string> text = ReadFile(file)) return text;
        Log::Error("resources: cannot read " + file.string());
        return std::nullopt;
    }
    Log::Warning("resources: '" + std::string(path) + "' not found under " + root.string());
    return std::nullopt;
}

}  // namespace ka
