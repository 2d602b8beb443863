// SPDX-License-Identifier: MIT
// The executable's --record, --replay and sim --save-replays, end to end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A code of -1 means the program did not exit by itself; real exit codes run from 0 to 255.
struct Result {
    int code = -1;
    std::string out, err;
};

// The name may hold slashes, as parents are made too. An existing folder is accepted and not
// emptied. The folder has to exist before RunGame uses it, because the shell opens the output
// files in it.
fs::path Scratch(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("ka-replay-" + std::to_string(::getpid())) / name;
    fs::create_directories(p);
    return p;
}

// A file that cannot be opened gives an empty string, so callers that search the text fail on
// their own check and not here.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the game binary with its own data folder; returns the exit code and both outputs.
Result RunGame(const std::string& args, const fs::path& data, const std::string& env = "SDL_AUDIODRIVER=dummy") {
    // The names are fixed, so the next run with the same data folder overwrites them; Result holds
    // copies for that reason.
    fs::path out = data / "stdout.txt", err = data / "stderr.txt";
    // Passing env replaces the default as a whole, which is why the windowed runs below name the
    // audio driver again.
    std::string cmd = "KNOCKABOUT_DATA_DIR='" + data.string() + "' " + env + " '" KA_BINARY "' " + args + " >'" +
                      out.string() + "' 2>'" + err.string() + "'";
    int status = std::system(cmd.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // std::system has waited for the program to end, so both files are complete.
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

// Changes the first match and no other. ASSERT needs a void function and leaves just this one, so
// the calling test goes on after a failure here.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Slurp(file);
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(ReplayCliTest, ARecordedGameReplaysHeadlessAndInAWindowAndATamperedOneDoesNot) {
    fs::path dir = Scratch("game");
    // The viewer gets a data folder of its own, so that whatever appears in it can come from
    // replaying alone.
    fs::path player = Scratch("game/player"), viewer = Scratch("game/viewer");
    const std::string file = (dir / "fight.replay").string();
    Result rec =
        RunGame("--headless --frames 150 --seed 5 --mode single --level 9 --arena 3 --record '" + file + "'", player);
    ASSERT_EQ(rec.code, 0) << rec.err;
    ASSERT_TRUE(fs::exists(file));
    // The space after 150 keeps a longer number such as 1500 from matching.
    EXPECT_NE(Slurp(file).find("end 150 "), std::string::npos);

    // No seed, mode, level or arena is given: the game has to come out of the file.
    Result play = RunGame("--headless --replay '" + file + "'", viewer);
    EXPECT_EQ(play.code, 0) << play.err;
    EXPECT_NE(play.err.find("the replay ended as recorded, on frame 150"), std::string::npos) << play.err;
    // A replay keeps to the recorded values in memory: no progress file, no analytics.
    EXPECT_FALSE(fs::exists(viewer / "settings.db"));
    EXPECT_FALSE(fs::exists(viewer / "analytics.jsonl"));

    // No --frames here, so the windowed run must find its own end from the replay and still write
    // the picture.
    Result shown = RunGame("--replay '" + file + "' --screenshot '" + (dir / "end.png").string() + "'", viewer,
                           "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.err.find("ended as recorded"), std::string::npos) << shown.err;
    EXPECT_TRUE(fs::exists(dir / "end.png"));

    // Cut short by --frames: no verdict, no error.
    Result part = RunGame("--headless --frames 100 --replay '" + file + "'", viewer);
    EXPECT_EQ(part.code, 0) << part.err;
    EXPECT_NE(part.err.find("replay stopped on frame 100 of 150"), std::string::npos) << part.err;

    // Just the seed changes, while the recorded end hash stays, so the run ends in another state.
    // The line end in the pattern keeps a seed such as 50 from matching. A replay that parts from
    // its record exits with 1, an unreadable one with 2.
    Replace(file, "seed 5\n", "seed 6\n");
    Result other = RunGame("--headless --replay '" + file + "'", viewer);
    EXPECT_EQ(other.code, 1);
    EXPECT_NE(other.err.find("the replay went another way"), std::string::npos) << other.err;
}

TEST(ReplayCliTest, BadReplayFilesGiveOneClearLineAndExitTwo) {
    fs::path dir = Scratch("bad");
    struct Case {
        const char* name;
        std::string text;
        const char* mentions;
    };
    // The faults sit at different depths: some texts fail as a file, while "bad options" has sound
    // lines and is refused over arena 99.
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"wrong version", "knockabout-replay 9\nkind game\n", "replay version 9"},
        {"truncated", "knockabout-replay 1\nkind game\nseed 3\nevent 2 key 4 0 0 1 0\n", "truncated"},
        {"bad number", "knockabout-replay 1\nkind game\nseed 3\nevent 2 key 4 0 0 1 nan\nend 9 0000000000000000\n",
         "finite"},
        {"bad options", "knockabout-replay 1\nkind game\nseed 3\narg =--arena\narg =99\nend 9 0000000000000000\n",
         "its options do not read"},
        {"a picture", "\x89PNG\r\n\x1a\n", "not a knockabout replay"},
    };
    for (const Case& c : cases) {
        fs::path file = dir / (std::string(c.name) + ".replay");
        std::ofstream(file, std::ios::binary) << c.text;
        Result r = RunGame("--headless --replay '" + file.string() + "'", dir);
        EXPECT_EQ(r.code, 2) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find("cannot play the replay"), std::string::npos) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.name << ": " << r.err;
        // Exactly one line end means the reason is one whole line with no further messages around
        // it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
    }
    Result missing = RunGame("--headless --replay '" + (dir / "none.replay").string() + "'", dir);
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;
    Result unwritable = RunGame("--headless --frames 5 --record /nonexistent-dir/x.replay", dir);
    EXPECT_EQ(unwritable.code, 2);
    EXPECT_NE(unwritable.err.find("cannot write the replay"), std::string::npos) << unwritable.err;
}

// Takes the first number after the key, or -1 when there is none; no count equals -1, so a missing
// key fails the comparison. The key goes into the pattern as it is and must hold no special regex
// characters.
int JsonCount(const std::string& json, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + key + "\":\\s*(\\d+)"))) return -1;
    return std::stoi(m[1]);
}

TEST(ReplayCliTest, SimulatorRoundsSavedWithSaveReplaysReplayToTheSameEnding) {
    // The replays go into other folders than the data and captured output, so counting the files
    // counts rounds.
    fs::path dir = Scratch("sim"), data = Scratch("sim-data");
    fs::path every = Scratch("sim/every"), undecided = Scratch("sim/undecided");
    // Two workers: a round played in another process is kept all the same.
    Result sim = RunGame(
        "sim --rounds 4 --blue-level 9 --red-level 2 --time-limit 15 --seed 8 --jobs 2 --json "
        "--save-replays '" +
            every.string() + "'",
        data);
    ASSERT_EQ(sim.code, 0) << sim.err;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(every)) files.push_back(e.path());
    // A directory is listed in no set order. The round numbers are padded with zeros, so sorting
    // by name gives round order.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].filename(), "seed8-round0001.replay");
    EXPECT_EQ(files[3].filename(), "seed8-round0004.replay");
    int blueWins = 0;
    for (const fs::path& f : files) {
        Result r = RunGame("--headless --replay '" + f.string() + "'", data);
        EXPECT_EQ(r.code, 0) << f << ": " << r.err;
        // For a simulator round the verdict goes to stdout; for a recorded game, above, it went to
        // stderr.
        EXPECT_NE(r.out.find(", as recorded"), std::string::npos) << f << ": " << r.out;
        // The comparison adds 0 or 1. Counted over the files, blue's wins must match the summary
        // the simulator printed.
        blueWins += Slurp(f).find("result blue ") != std::string::npos;
    }
    EXPECT_EQ(blueWins, JsonCount(sim.out, "wins_blue")) << sim.out;

    // One round shown in a window for a few steps, then played out unseen.
    Result shown = RunGame("--frames 5 --replay '" + files[0].string() + "'", data,
                           "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.out.find(", as recorded"), std::string::npos) << shown.out;

    // A result the round does not reach is reported, not passed over.
    std::string text = Slurp(files[1]);
    auto at = text.find("result ");
    ASSERT_NE(at, std::string::npos);
    // The inner search finds the space after "result", the outer one the space after the winner.
    // In "result blue 812 contact" those are at 6 and 11, so the digit goes in at 12 and 812
    // becomes 1812.
    auto steps = text.find(' ', text.find(' ', at) + 1);
    text.insert(steps + 1, "1");  // ten times (and more) the steps
    std::ofstream(files[1], std::ios::binary | std::ios::trunc) << text;
    Result off = RunGame("--headless --replay '" + files[1].string() + "'", data);
    EXPECT_EQ(off.code, 1) << off.out;
    EXPECT_NE(off.err.find("went another way"), std::string::npos) << off.err;

    // Only the undecided rounds, with a time limit too short for most rounds.
    Result few = RunGame(
        "sim --rounds 4 --blue-level 9 --red-level 9 --time-limit 2 --seed 8 --jobs 1 --json "
        "--save-if undecided --save-replays '" +
            undecided.string() + "'",
        data);
    ASSERT_EQ(few.code, 0) << few.err;
    int kept = 0;
    for (const auto& e : fs::directory_iterator(undecided)) {
        ++kept;
        EXPECT_NE(Slurp(e.path()).find(" undecided\n"), std::string::npos) << e.path();
    }
    // Files and summary must agree on the number of undecided rounds, so a round wrongly kept or
    // dropped shows.
    EXPECT_EQ(kept, JsonCount(few.out, "undecided")) << few.out;
    // Without this, no files against a count of 0 would pass and the filter would go untested.
    EXPECT_GT(kept, 0) << few.out;

    Result noDir = RunGame("sim --rounds 1 --save-replays /nonexistent-dir", data);
    EXPECT_EQ(noDir.code, 2);
    EXPECT_NE(noDir.err.find("cannot write replays into"), std::string::npos) << noDir.err;
}

}  // namespace
