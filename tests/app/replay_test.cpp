// SPDX-License-Identifier: MIT
#include "app/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_run.h"
#include "core/game_manager.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/recording_settings_store.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "scenes/launch.h"
#include "scenes/scenes.h"

namespace ka {
namespace {

// ---------------------------------------------------------------- a recorded fight

constexpr std::uint64_t kSeed = 4242;
// The last scripted input is at frame 600, which leaves 100 frames for its effects to show in the
// state.
constexpr int kFrames = 700;

// What a run left behind: the world's state after every frame, the score, and (when it
// was recorded) its replay.
struct FightRun {
    // Entry i is the state after frame i + 1.
    std::vector<std::uint64_t> stateAfterFrame;
    // Counted from 1; stays at -1 if the fight never comes up.
    long long fightFrom = -1;  // the first frame the fight scene was up
    float blueTravel = 0.0f;   // how far blue's torso went across, in world units
    // Both stay at -1 when no GameManager is left to ask at the end.
    int blueScore = -1, redScore = -1;
    Replay replay;
};

// Both players at once: blue on W A S D, red on the arrows, a drag on each half of the
// screen, a tap and a click that go down and up within one frame, and a lost focus.
void ScriptBothPlayers(ScriptedInput& s) {
    // The first number is the frame. The calls are grouped by player, not by time: blue's 140
    // stands before red's 60.
    s.Key(60, Key::D, true).Key(140, Key::D, false).Key(60, Key::Left, true).Key(150, Key::Left, false);
    s.Key(150, Key::W, true).Key(200, Key::W, false).Key(160, Key::Up, true).Key(230, Key::Up, false);
    // The two drags overlap from frame 242 to 300, so the fingers have to be told apart by their
    // numbers, 1 and 2.
    s.TouchDown(240, 1, {300, 300}).TouchMove(245, 1, {380, 360}).TouchMove(250, 1, {420, 300});
    s.TouchDown(242, 2, {1000, 300}).TouchMove(248, 2, {900, 250});
    s.TouchUp(300, 1, {420, 300}).TouchUp(310, 2, {900, 250});
    // Both calls fall in one frame, so the finger is up before and after it. A recording that kept
    // just the state at the end of a frame would lose the tap.
    s.At(320, [](InputState& in) {  // a quick tap
        in.TouchDown(3, {200, 200});
        in.TouchUp(3, {200, 200});
    });
    s.At(330, [](InputState& in) {  // a quick click on red's half
        in.MouseMove({1100, 400});
        in.MouseButton(0, true);
        in.MouseButton(0, false);
    });
    s.Key(340, Key::S, true).Key(400, Key::S, false).Key(350, Key::Down, true).Key(420, Key::Down, false);
    // These two keys have no release in the script; the lost focus at 500 is what ends them, so
    // the replay has to carry it.
    s.Key(430, Key::A, true).Key(430, Key::Right, true);
    s.At(500, [](InputState& in) { in.WindowFocusLost(); });  // lets go of both
    s.Key(520, Key::D, true).Key(600, Key::D, false);
}

// A two-player fight from the menu on, seeded, stepped one frame at a time. `record`
// writes the replay down; `play` feeds one back instead of any script.
FightRun PlayFight(SettingsStore& store, bool scripted, bool record, const Replay* play) {
    FightRun out;
    Log::SetEcho(false);
    // Seeded before the world exists, so random draws made while the scenes are built belong to
    // the sequence as well.
    Random::Seed(play ? play->seed : kSeed);
    // The manager outlives a world through its static instance. Without the reset, scores of an
    // earlier run would count into this one.
    GameManager::instance.reset();
    // Starts from defaults so that no option of an earlier launch stays set, then asks for the
    // two-player fight.
    PendingLaunch() = FightLaunch{};
    PendingLaunch().enabled = true;
    PendingLaunch().mode = "multi";
    PendingLaunch().arena = 5;
    // Declared outside the block so that it outlives the world, which may use the store until it
    // is gone.
    RecordingSettingsStore recording(store);
    SetStore(record ? static_cast<SettingsStore*>(&recording) : &store);
    {
        World world;
        std::vector<InputFrame> frames;
        // Recorder and playback are both set before the first step, so frame 1 is covered too.
        if (record) world.input().SetRecorder([&frames](const InputFrame& f) { frames.push_back(f); });
        if (play) world.input().SetPlayback(ReplayInput(*play));
        RegisterScenes(world);
        world.LoadSceneNow("Menu1");
        ScriptedInput script(world);
        if (scripted) ScriptBothPlayers(script);
        // A replay ignores what is fed from outside: this would spoil it otherwise.
        if (play) script.Key(100, Key::D, true).TouchDown(250, 4, {640, 300});
        float blueStart = 0.0f;
        for (int i = 0; i < kFrames; ++i) {
            // One frame at a time, with the hash taken right after it, so a mismatch can be pinned
            // to a single frame.
            script.Run(1);
            out.stateAfterFrame.push_back(WorldStateHash(world));
            // Looked up again on each frame, because a change of scene can destroy the object an
            // older pointer led to.
            GameObject* blue = world.Find("Body");
            // The test for a negative fightFrom makes this happen once, which fixes the frame and
            // blue's starting place together.
            if (out.fightFrom < 0 && world.activeSceneName() == "GamePlay" && blue) {
                out.fightFrom = i + 1;
                blueStart = blue->transform().position().x;
            }
            // Keeps the largest distance from the start, not the last one, so walking back does
            // not undo it.
            if (blue && out.fightFrom > 0)
                out.blueTravel = std::max(out.blueTravel, std::abs(blue->transform().position().x - blueStart));
        }
        if (GameManager* hub = GameManager::instance.get()) {
            out.blueScore = hub->GaucheVictory;
            out.redScore = hub->DroiteVictory;
        }
        if (record) {
            out.replay.seed = kSeed;
            out.replay.store = recording.firstValues();
            // The frames are moved out, which is fine because no further step runs to add to them.
            out.replay.frames = std::move(frames);
            out.replay.endFrame = world.time().frameCount;
            // No step has run since the last entry of stateAfterFrame, so the two hashes must
            // agree. It has to be taken while the world is alive.
            out.replay.endHash = WorldStateHash(world);
        }
    }
    // The store belongs to the caller or to this function, so the global pointer must not outlast
    // the call. The world is gone by now and no longer needs it. The resets below leave the next
    // run a clean start.
    SetStore(nullptr);
    GameManager::instance.reset();
    PendingLaunch() = FightLaunch{};
    return out;
}

TEST(ReplayTest, ARecordedTwoPlayerFightReplaysBitForBitThroughItsFile) {
    // The player's store holds progress the menu reads (coins, an owned weapon, a skin).
    MemorySettingsStore player;
    player.SetInt("Coin", 350);
    player.SetInt("weapon_12", 1);
    player.SetInt("skin", 3);
    player.SetInt("controls_seen", 1);
    FightRun recorded = PlayFight(player, true, true, nullptr);
    ASSERT_EQ(recorded.stateAfterFrame.size(), static_cast<std::size_t>(kFrames));
    ASSERT_FALSE(recorded.replay.frames.empty());
    // The fight was up before the first key went down, and the keys moved blue.
    ASSERT_GT(recorded.fightFrom, 0);
    // The script's first keys go down on frame 60; a fight that came up later would miss them.
    ASSERT_LT(recorded.fightFrom, 60);
    EXPECT_GT(recorded.blueTravel, 1.0f);
    // A round was decided within the run: the scores compared below are a real result.
    ASSERT_GT(recorded.blueScore + recorded.redScore, 0);

    // Through the file's text and back.
    Replay read;
    // An empty string means the text was read; anything else is the reason it was refused.
    ASSERT_EQ(ParseReplay(FormatReplay(recorded.replay), read), "");
    // Comparing the texts covers whatever the format writes, without naming each field here.
    EXPECT_EQ(FormatReplay(read), FormatReplay(recorded.replay));

    // Played back on a store that starts from what the recording read, nothing else.
    MemorySettingsStore fresh;
    // Just the values noted in the replay go in, so a value the recording failed to note would
    // show as a different run.
    for (const StoredValue& v : read.store) WriteStoredValue(fresh, v);
    FightRun replayed = PlayFight(fresh, false, false, &read);
    ASSERT_EQ(replayed.stateAfterFrame.size(), recorded.stateAfterFrame.size());
    // ASSERT stops at the first frame that differs, which is the useful one, instead of reporting
    // the hundreds after it. The size check above keeps the index in range.
    for (std::size_t i = 0; i < recorded.stateAfterFrame.size(); ++i)
        ASSERT_EQ(replayed.stateAfterFrame[i], recorded.stateAfterFrame[i]) << "the replay parted on frame " << i + 1;
    EXPECT_EQ(replayed.stateAfterFrame.back(), read.endHash);
    EXPECT_EQ(replayed.blueScore, recorded.blueScore);
    EXPECT_EQ(replayed.redScore, recorded.redScore);

    // The input did steer the fight: without it the same seed goes elsewhere, so the match
    // above is the input's doing and not the seed's alone.
    MemorySettingsStore again;
    for (const StoredValue& v : read.store) WriteStoredValue(again, v);
    // With no replay given, PlayFight falls back to kSeed, the seed of the recording, so input is
    // all that differs.
    FightRun idle = PlayFight(again, false, false, nullptr);
    EXPECT_NE(idle.stateAfterFrame.back(), recorded.stateAfterFrame.back());
}

TEST(ReplayTest, AReplayNeverWritesThePlayersStore) {
    MemorySettingsStore player;
    player.SetInt("Coin", 77);
    FightRun recorded = PlayFight(player, true, true, nullptr);
    // The recording saw the player's coins as they were when first read.
    bool sawCoins = false;
    // The flag is needed because a store without the key would pass through the loop without a
    // single check.
    for (const StoredValue& v : recorded.replay.store)
        if (v.key == "Coin") {
            sawCoins = true;
            EXPECT_EQ(v.type, StoredValue::Type::Int);
            EXPECT_EQ(v.i, 77);
        }
    EXPECT_TRUE(sawCoins);
}

// ---------------------------------------------------------------- simulator rounds

TEST(ReplayTest, SavedSimulatorRoundsReplayToTheSameEnding) {
    // A level 9 blue against a level 0 red, with one job and short rounds.
    SimOptions o;
    o.rounds = 3;
    o.blueLevel = 9;
    o.redLevel = 0;
    o.arena = 21;
    o.seed = 31;
    o.timeLimit = 12.0f;
    o.progress = false;
    o.jobs = 1;
    std::vector<std::string> kept;
    // Each round is turned into text at once, so the second half of the test has nothing but the
    // file's contents to work from.
    o.onRound = [&](int index, const SimRound& round) {
        Replay r;
        r.kind = Replay::Kind::Sim;
        r.sim = SimReplayOf(o, index, round);
        kept.push_back(FormatReplay(r));
    };
    SimSummary summary = RunSimulator(o);
    ASSERT_EQ(kept.size(), 3u);
    int decided = 0;
    for (const std::string& text : kept) {
        Replay r;
        ASSERT_EQ(ParseReplay(text, r), "") << text;
        ASSERT_EQ(r.kind, Replay::Kind::Sim);
        // The options and the round number both come from the parsed text, so this plays one round
        // on its own, without the ones before it.
        SimRound again = PlaySimRound(SimOptionsFor(r.sim), r.sim.round);
        // The new round goes through the same conversion as the saved one, so winner, steps and
        // ending are compared in the same form.
        SimReplay ending = SimReplayOf(SimOptionsFor(r.sim), r.sim.round, again);
        EXPECT_EQ(ending.winner, r.sim.winner) << text;
        EXPECT_EQ(ending.steps, r.sim.steps) << text;
        EXPECT_EQ(ending.ending, r.sim.ending) << text;
        // Guards against rounds that end almost at once, where equal endings would prove little.
        EXPECT_GT(r.sim.steps, 100) << text;
        decided += r.sim.ending != "undecided";
    }
    // Endings read from the texts must add up to the simulator's own count of rounds decided by
    // contact or by the bar.
    EXPECT_EQ(decided, summary.decidedContact + summary.decidedBar);
}

TEST(ReplayTest, SaveIfKeepsOnlyTheRoundsThatMatch) {
    // winner is 0 for blue, 1 for red and -1 for none.
    struct Case {
        const char* filter;
        int blueLevel, redLevel;
        int winner;
        bool undecided;
        bool kept;
    };
    // Level 0 is the idle side: at 0 against 5, "idle-won" keeps a win by blue and drops one by
    // red. "upset" wants the lower level to win, so at 3 against 7 it keeps winner 0. With a list,
    // one match is enough.
    const Case cases[] = {
        {"", 9, 9, 0, false, true},                 // no filter: every round
        {"undecided", 9, 9, -1, true, true},        //
        {"undecided", 9, 9, 0, false, false},       //
        {"idle-won", 0, 5, 0, false, true},         // blue idle and won
        {"idle-won", 5, 0, 1, false, true},         // red idle and won
        {"idle-won", 0, 5, 1, false, false},        // the computer beat the idle one
        {"idle-won", 5, 0, -1, true, false},        //
        {"upset", 3, 7, 0, false, true},            // the lower level won
        {"upset", 3, 7, 1, false, false},           //
        {"upset", 8, 2, 1, false, true},            //
        {"upset", 5, 5, 0, false, false},           // equal levels are no upset
        {"upset", 3, 7, -1, true, false},           //
        {"undecided,upset", 3, 7, -1, true, true},  // a list keeps either
        {"undecided,upset", 3, 7, 0, false, true},  //
        {"undecided,upset", 7, 3, 0, false, false},
    };
    for (const Case& c : cases) {
        ReplayFilter f;
        // An empty filter is not parsed, because the parser refuses an empty text, as the list of
        // bad ones below shows. A default ReplayFilter stands for keeping each round.
        ASSERT_TRUE(c.filter[0] == '\0' || ParseReplayFilter(c.filter, f)) << c.filter;
        SimOptions o;
        o.blueLevel = c.blueLevel;
        o.redLevel = c.redLevel;
        SimRound r;
        r.winner = c.winner;
        r.undecided = c.undecided;
        r.decided = !c.undecided;
        EXPECT_EQ(f.Keeps(o, r), c.kept) << c.filter << " " << c.blueLevel << "-" << c.redLevel << " won by "
                                         << c.winner;
    }
    ReplayFilter f;
    // An empty item is refused at the start, in the middle and at the end of a list, and names
    // must match in case.
    for (const char* bad : {"", "sometimes", "upset,", ",upset", "Upset", "undecided,,upset"})
        EXPECT_FALSE(ParseReplayFilter(bad, f)) << bad;
}

TEST(ReplayTest, SavedFilesAreNamedFromTheSeedAndRoundOnly) {
    // The index counts from 0 and the name from 1. Four digits are a minimum, so index 12344 gives
    // round12345 uncut, and the largest 64-bit seed must not turn negative.
    EXPECT_EQ(SimReplayFileName(1, 0), "seed1-round0001.replay");
    EXPECT_EQ(SimReplayFileName(18446744073709551615ull, 12344), "seed18446744073709551615-round12345.replay");
}

// ---------------------------------------------------------------- the file

const char* const kGood =
    "knockabout-replay 1\n"
    "kind game\n"
    "seed 77\n"
    "arg =--mode\n"
    "arg =single\n"
    "arg =--lang\n"
    "arg =zh-rTW\n"
    "store int =Coin 120\n"
    "store float =volume 0.25\n"
    "store string =name =Ann%20Lee%25\n"
    "store string =empty =\n"
    "store none =skin\n"
    "size 1 1280 720\n"
    "event 1 mouse-move 0 640 360 0 0\n"
    "event 5 down 1 100.5 200.25 0 0\n"
    "event 5 key 23 0 0 1 0\n"
    "event 9 pad-connect 1 0 0 1 0\n"
    "event 9 pad-axis 1 3 0 0 -0.75\n"
    "event 9 pad-button 1 11 0 1 0\n"
    "focus 12\n"
    "text 12 =h%C3%A9\n"
    "size 20 1920 1080\n"
    "end 40 00ff00ff00ff00ff\n";

// kGood is written just as FormatReplay would write it, so the test can compare the whole text
// after checking single values.
TEST(ReplayTest, AGoodFileReadsAndWritesBackTheSame) {
    Replay r;
    ASSERT_EQ(ParseReplay(kGood, r), "");
    EXPECT_EQ(r.kind, Replay::Kind::Game);
    EXPECT_EQ(r.seed, 77u);
    EXPECT_EQ(r.args, (std::vector<std::string>{"--mode", "single", "--lang", "zh-rTW"}));
    ASSERT_EQ(r.store.size(), 5u);
    EXPECT_EQ(r.store[0].i, 120);
    EXPECT_EQ(r.store[1].f, 0.25f);
    // Text values start with '=' and carry %XX escapes: Ann%20Lee%25 becomes "Ann Lee%", with the
    // space from 20 and the percent sign from 25.
    EXPECT_EQ(r.store[2].s, "Ann Lee%");
    EXPECT_EQ(r.store[3].type, StoredValue::Type::String);
    // A lone '=' is an empty string, which must stay distinct from a key with no value, type None,
    // in the next entry.
    EXPECT_EQ(r.store[3].s, "");
    EXPECT_EQ(r.store[4].type, StoredValue::Type::None);
    // Lines with the same frame number are gathered into one entry. The text names frames 1, 5, 9,
    // 12 and 20, which makes five.
    ASSERT_EQ(r.frames.size(), 5u);
    EXPECT_EQ(r.frames[0].frame, 1);
    EXPECT_TRUE(r.frames[0].hasScreenSize);
    EXPECT_EQ(r.frames[1].events.size(), 2u);
    // 200.25, like the other fractions compared in this test, is exact in binary, so plain
    // equality is right.
    EXPECT_EQ(r.frames[1].events[0].position.y, 200.25f);
    EXPECT_EQ(r.frames[2].events[1].value, -0.75f);
    EXPECT_TRUE(r.frames[3].focusLost);
    // The escapes stand for bytes, not characters: C3 and A9 together are one letter in UTF-8.
    EXPECT_EQ(r.frames[3].text, "h\xC3\xA9");
    EXPECT_EQ(r.frames[4].screenSize.x, 1920.0f);
    EXPECT_EQ(r.endFrame, 40);
    EXPECT_EQ(r.endHash, 0x00ff00ff00ff00ffull);
    EXPECT_EQ(FormatReplay(r), kGood);
    // Blank lines, comments and Windows line ends are fine.
    std::string loose = kGood;
    // Goes in right after the "kind game" line, so its first line end makes a blank line and the
    // comment ends the Windows way.
    loose.insert(loose.find("seed"), "\n# made by hand\r\n");
    Replay again;
    EXPECT_EQ(ParseReplay(loose, again), "");
}

TEST(ReplayTest, FloatsSurviveTheFileToTheLastBit) {
    Replay r;
    r.seed = 1;
    r.endFrame = 3;
    InputFrame f;
    f.frame = 2;
    // Values that a short decimal form would damage: thirds and tenths, very small and very large
    // ones, and a negative zero. Each goes in with both signs.
    for (float x : {0.1f, 1.0f / 3.0f, 1e-7f, 12345.678f, -0.0f, 3.4e38f})
        f.events.push_back({InputEvent::Kind::Move, 1, {x, -x}});
    r.frames.push_back(f);
    Replay back;
    ASSERT_EQ(ParseReplay(FormatReplay(r), back), "");
    ASSERT_EQ(back.frames.size(), 1u);
    for (std::size_t i = 0; i < f.events.size(); ++i) {
        // Compared as bits because == takes 0.0 and -0.0 for equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.frames[0].events[i].position.x),
                  std::bit_cast<std::uint32_t>(f.events[i].position.x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.frames[0].events[i].position.y),
                  std::bit_cast<std::uint32_t>(f.events[i].position.y));
    }
}

TEST(ReplayTest, MalformedFilesSayWhatIsWrong) {
    const std::string head = "knockabout-replay 1\nkind game\nseed 7\n";
    // A simulator replay complete up to its result and end lines. Cases that append a second
    // blue-level, round or time-limit must be refused for that line, although a good one came
    // before.
    const std::string sim =
        "knockabout-replay 1\nkind sim\nrun-seed 1\nround 2\nblue-level 9\nred-level 0\nblue-weapon 0\n"
        "red-weapon 3\narena 21\nhealth-bars on\ntime-limit 60\n";
    struct Case {
        const char* name;
        std::string text;
        const char* mentions;
    };
    // Some texts hold more than one fault, such as a wrong kind with no end line. The expected
    // words then show which is reported first.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"only blanks", "\n\n", "not a knockabout replay"},
        {"another file", "PNG\x89 binary", "not a knockabout replay"},
        {"newer version", "knockabout-replay 2\nkind game\nseed 1\nend 1 0000000000000000\n", "version 2"},
        {"version not a number", "knockabout-replay one\n", "not a number"},
        {"no kind", "knockabout-replay 1\n", "no 'kind' line"},
        {"wrong kind", "knockabout-replay 1\nkind movie\n", "'kind game' or 'kind sim'"},
        {"truncated", head + "event 4 key 23 0 0 1 0\n", "truncated: no end line"},
        {"cut mid-line", head + "event 4 key 23 0", "line 4: event takes"},
        {"no seed", "knockabout-replay 1\nkind game\nend 5 0000000000000000\n", "no seed"},
        {"seed not a number", head + "seed -4\nend 5 0000000000000000\n", "seed takes"},
        {"frame not a number", head + "event x key 23 0 0 1 0\nend 5 0000000000000000\n", "line 4: the frame"},
        {"frame zero", head + "focus 0\nend 5 0000000000000000\n", "the frame"},
        {"frames going back", head + "focus 9\nfocus 3\nend 10 0000000000000000\n", "must not go back"},
        {"not finite", head + "event 4 down 1 nan 3 0 0\nend 5 0000000000000000\n", "finite"},
        {"infinite", head + "event 4 down 1 inf 3 0 0\nend 5 0000000000000000\n", "finite"},
        {"too large", head + "event 4 down 1 1e99 3 0 0\nend 5 0000000000000000\n", "finite"},
        {"down not 0 or 1", head + "event 4 key 23 0 0 2 0\nend 5 0000000000000000\n", "down 0 or 1"},
        {"key out of range", head + "event 4 key 999 0 0 1 0\nend 5 0000000000000000\n", "out of range"},
        {"negative key", head + "event 4 key -1 0 0 1 0\nend 5 0000000000000000\n", "out of range"},
        {"pad axis out of range", head + "event 4 pad-axis 0 -1 0 0 0.5\nend 5 0000000000000000\n", "out of range"},
        {"pad axis not whole", head + "event 4 pad-axis 0 1.5 0 0 0.5\nend 5 0000000000000000\n", "out of range"},
        {"pad out of range", head + "event 4 pad-button 7 1 0 1 0\nend 5 0000000000000000\n", "out of range"},
        {"mouse button 3", head + "event 4 mouse-button 3 0 0 1 0\nend 5 0000000000000000\n", "out of range"},
        {"unknown event", head + "event 4 wiggle 0 0 0 1 0\nend 5 0000000000000000\n", "unknown event kind"},
        {"unknown line", head + "volume 11\nend 5 0000000000000000\n", "unknown line 'volume'"},
        {"bad escape", head + "arg =%G1\nend 5 0000000000000000\n", "arg takes"},
        {"short escape", head + "arg =ab%4\nend 5 0000000000000000\n", "arg takes"},
        {"unescaped arg", head + "arg --mode\nend 5 0000000000000000\n", "arg takes"},
        {"store without value", head + "store int =Coin\nend 5 0000000000000000\n", "store takes"},
        {"store of no type", head + "store long =Coin 3\nend 5 0000000000000000\n", "store takes"},
        {"store int too large", head + "store int =Coin 99999999999\nend 5 0000000000000000\n", "store takes"},
        {"size of zero", head + "size 1 0 720\nend 5 0000000000000000\n", "pixels"},
        {"short hash", head + "end 5 00ff\n", "16-digit"},
        {"hash not hex", head + "end 5 00ff00ff00ff00fg\n", "hex"},
        {"end before the input", head + "focus 9\nend 5 0000000000000000\n", "comes before"},
        {"text after the end", head + "end 5 0000000000000000\nfocus 6\n", "after the end"},
        {"sim without result", sim + "end\n", "must give"},
        {"sim truncated", sim, "truncated"},
        {"sim level out of range", sim + "blue-level 10\n", "0 to 9"},
        {"sim round zero", sim + "round 0\n", "1 to 1000000"},
        {"sim bars", sim + "health-bars maybe\n", "on or off"},
        {"sim time limit", sim + "time-limit 0\n", "1 to 3600"},
        {"sim winner", sim + "result green 100 contact\nend\n", "blue, red or none"},
        {"sim ending", sim + "result blue 100 knockout\nend\n", "contact, bar or undecided"},
        {"sim steps", sim + "result blue -3 contact\nend\n", "non-negative"},
        {"sim end with words", sim + "result blue 100 contact\nend 5\n", "end takes nothing"},
    };
    for (const Case& c : cases) {
        Replay r;
        // A marker that no case writes, so the check at the end of the loop can tell whether a
        // refused text touched the replay.
        r.seed = 999;
        std::string error = ParseReplay(c.text, r);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": one line, not " << error;
        EXPECT_EQ(r.seed, 999u) << c.name << ": a refused file leaves the replay as it was";
    }
    Replay r;
    EXPECT_EQ(ParseReplay(sim + "result red 1500 bar\nend\n", r), "");
    // The file says round 2 and the field holds 1: rounds count from 1 in the text and from 0 in
    // the code.
    EXPECT_EQ(r.sim.round, 1);
    EXPECT_EQ(r.sim.redWeapon, 3);
    // The winner red is held as 1, the same number SimRound uses.
    EXPECT_EQ(r.sim.winner, 1);
    EXPECT_EQ(r.sim.ending, "bar");
}

// A replay brings its own game; the viewer's line keeps only how it is shown.
TEST(ReplayTest, TheGameComesFromTheReplayAndTheViewFromTheCommandLine) {
    Replay r;
    ASSERT_EQ(ParseReplay(kGood, r), "");
    // Replaces just the options read from kGood. Its seed 77, end frame 40 and first size of 1280
    // by 720 stay and are expected below.
    r.args = {"--mode", "single", "--arena", "7", "--level", "3", "--health-bars", "on", "--lang", "fr"};
    struct Case {
        std::vector<std::string> line;
        long long frames;
        int width, height;
        bool headless;
    };
    // --frames can shorten a replay but not lengthen it: 10 gives 10, while 900 or nothing gives
    // the recorded 40. A width of 800 leaves the recorded height of 720 in place, as each side is
    // overridden by itself.
    for (const Case& c : {Case{{"--replay", "f"}, 40, 1280, 720, false},
                          Case{{"--replay", "f", "--frames", "10", "--headless"}, 10, 1280, 720, true},
                          Case{{"--replay", "f", "--frames", "900"}, 40, 1280, 720, false},
                          Case{{"--replay", "f", "--width", "800"}, 40, 800, 720, false}}) {
        CliResult cli = ParseCommandLine(c.line);
        ASSERT_EQ(cli.error, "");
        CliOptions o = cli.options;
        // The replay is handed over already read, so the name "f" on the line needs no file behind
        // it.
        ASSERT_EQ(TakeGameFromReplay(r, o), "");
        EXPECT_EQ(o.mode, "single");
        EXPECT_EQ(o.arena, 7);
        EXPECT_EQ(o.level, 3);
        EXPECT_EQ(o.healthBars, std::optional<bool>(true));
        EXPECT_EQ(o.lang, "fr");
        EXPECT_TRUE(o.fight);
        EXPECT_EQ(o.seed, std::optional<std::uint64_t>(77));
        EXPECT_EQ(o.frames, c.frames) << c.line.size();
        EXPECT_EQ(o.width, c.width);
        EXPECT_EQ(o.height, c.height);
        EXPECT_EQ(o.headless, c.headless);
    }
    // The options go through the same checks as a typed line, so an arena out of range is refused
    // with a message.
    r.args = {"--arena", "40"};
    CliOptions o;
    EXPECT_NE(TakeGameFromReplay(r, o).find("its options do not read"), std::string::npos);
}

TEST(ReplayTest, MissingFileIsAClearError) {
    Replay r;
    // Reading and writing both report failure in the returned text, so a caller that drops it
    // would not notice.
    EXPECT_NE(ReadReplayFile("/nonexistent/dir/x.replay", r).find("cannot open"), std::string::npos);
    EXPECT_NE(WriteReplayFile("/nonexistent/dir/x.replay", r).find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace ka
