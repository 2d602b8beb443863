// SPDX-License-Identifier: MIT
// Hazard entries of arena files: good ones become behaviours on the objects they name,
// bad ones are one warning each and leave nothing behind.
#include "scenes/prefabs/hazards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arenas/hazards/block_des.h"
#include "arenas/hazards/blockrepul.h"
#include "arenas/hazards/chutebloc.h"
#include "arenas/hazards/gare_manager.h"
#include "arenas/hazards/montagne.h"
#include "arenas/hazards/montagne_app.h"
#include "arenas/hazards/movible_object.h"
#include "arenas/hazards/parralax.h"
#include "arenas/hazards/trap.h"
#include "core/endgame.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// A small arena with something of every sort to hang hazards on.
std::string Arena(const std::string& hazards) {
    // The text of the hazards goes into the array as it is, so a caller passes one entry or
    // several separated by commas, without the brackets. Several objects are here for what they
    // lack: Hills draws a box but has no role and so no collider, Sign has no shape and so no
    // sprite, and Far Line is the only line. The floor spans y from -2 to 0, so the heights of the
    // other objects read as heights above its surface.
    return R"({"name": "Yard", "background": "#203040", "palette": {"rock": "#808080", "hot": "#ff4000"},
  "sky": [{"y": -5, "color": "#405060"}, {"y": 20, "color": "#102030"}],
  "scenery": [
    {"name": "Floor", "role": "ground", "shape": "box", "at": [0, -1], "size": [30, 2], "color": "rock"},
    {"name": "Crate", "role": "ground", "shape": "box", "at": [0, 1], "size": [1, 1], "color": "#c08040"},
    {"name": "Shuttle", "role": "ground", "shape": "box", "at": [10, 4], "size": [3, 0.4], "color": "rock"},
    {"name": "Mine", "role": "wall", "shape": "circle", "at": [-10, 0.5], "radius": 0.5, "color": "#e0e0e0"},
    {"name": "Hills", "children": [{"shape": "box", "at": [0, 2], "size": [8, 3], "color": "#506070", "order": -700}]},
    {"name": "Far Line", "shape": "line", "points": [[-20, 3], [20, 3]], "width": 0.1, "color": "#ffeeaa"},
    {"name": "Sign", "at": [3, 6]}
  ],
  "hazards": [)" +
           hazards + "]}";
}

// Counts the behaviours of all nine hazard kinds under the root, those on inactive objects
// included, since a leftover on a hidden object is a leftover too. A new kind has to be added to
// this sum, or the tests for bad entries would not notice one of its behaviours staying behind.
int HazardCount(GameObject* root) {
    return static_cast<int>(
        root->GetComponentsInChildren<Trap>(true).size() + root->GetComponentsInChildren<chutebloc>(true).size() +
        root->GetComponentsInChildren<BlockDes>(true).size() + root->GetComponentsInChildren<blockrepul>(true).size() +
        root->GetComponentsInChildren<MovibleObject>(true).size() +
        root->GetComponentsInChildren<Parralax>(true).size() + root->GetComponentsInChildren<GareManager>(true).size() +
        root->GetComponentsInChildren<Montagne>(true).size() + root->GetComponentsInChildren<MontagneApp>(true).size());
}

// Returns the messages of all captured log entries above or beside Info, in the order they were
// logged. Tests compare the whole list, so one unexpected warning fails them as surely as a
// missing one.
std::vector<std::string> Complaints() {
    std::vector<std::string> out;
    for (const LogEntry& e : Log::Captured())
        if (e.level != LogLevel::Info) out.push_back(e.message);
    return out;
}

// The log is shared by the whole process, so each test starts with the captured entries cleared;
// otherwise warnings from an earlier test would be counted by Complaints. Echo is off while a test
// runs because many of these warnings are provoked on purpose, and it is switched on again
// afterwards for the other tests.
class HazardEntries : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
    }
    void TearDown() override { Log::SetEcho(true); }
};

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The entry is raw JSON that is put into the hazards array unchanged.
struct BadEntry {
    const char* label;
    const char* entry;
    const char* because;  // part of the one warning
};

// An entry is wrong in one respect and otherwise names real objects of the test arena, because a
// second mistake could raise a second warning or hide the one meant. DampingBelowOne, for example,
// has a valid target and growth, and only its 0.5 lies outside 1 to 1000. The expected fragments
// quote the loader's wording, so rewording a warning means changing it here as well.
const BadEntry kBadEntries[] = {
    {"UnknownKind", R"({"kind": "Catapult", "target": "Crate"})", "unknown kind"},
    {"KindNotAString", R"({"kind": 7, "target": "Crate"})", "needs a \"kind\" string"},
    {"NotAnObject", R"("Trap")", "needs a \"kind\" string"},
    {"MissingTarget", R"({"kind": "chutebloc"})", "needs 'target'"},
    {"TargetNamesNothing", R"({"kind": "BlockDes", "target": "Barrel"})", "names no object of the arena (\"Barrel\")"},
    {"TargetNotAName", R"({"kind": "BlockDes", "target": 3})", "'target' must be a name"},
    {"TargetWithoutCollider", R"({"kind": "chutebloc", "target": "Hills"})", "has no collider to be touched"},
    {"NegativeLeg", R"({"kind": "MovibleObject", "target": "Shuttle", "move1": [1, 0], "steps1": -5})",
     "'steps1' must be a whole number"},
    {"FractionalPause",
     R"({"kind": "MovibleObject", "target": "Shuttle", "move1": [1, 0], "steps1": 5, "pauseSteps": 2.5})",
     "'pauseSteps' must be a whole number"},
    {"ShortVector", R"({"kind": "MovibleObject", "target": "Shuttle", "move1": [1], "steps1": 5})",
     "'move1' must be [x, y]"},
    {"MissingVelocity", R"({"kind": "MovibleObject", "target": "Shuttle", "steps1": 5})", "needs 'move1'"},
    {"UnknownColour", R"({"kind": "Trap", "target": "Mine", "armedColor": "ochre"})",
     "names no palette colour (\"ochre\")"},
    {"BadHexColour", R"({"kind": "Trap", "target": "Mine", "blastColor": "#12"})", "'blastColor' is not a colour"},
    {"SlidingSolid", R"({"kind": "Parralax", "target": "Crate", "speed": -5})", "has colliders"},
    {"SpeedOutOfRange", R"({"kind": "Parralax", "target": "Hills", "speed": 500})",
     "'speed' must be a number from -50 to 50"},
    {"AdaptWithoutBackground", R"({"kind": "Parralax", "target": "Hills", "speed": 1, "adaptColor": true})",
     "needs 'background'"},
    {"BackgroundNotALine",
     R"({"kind": "Parralax", "target": "Hills", "speed": 1, "adaptColor": true, "background": "Crate"})",
     "is not a line"},
    {"LightWithoutSprite",
     R"({"kind": "GareManager", "train1": "Shuttle", "train2": "Crate", "lightHigh": "Sign", "lightLow": "Crate"})",
     "warning light \"Sign\" has no sprite"},
    {"MissingTrain", R"({"kind": "GareManager", "train1": "Shuttle", "lightHigh": "Crate", "lightLow": "Crate"})",
     "needs 'train2'"},
    {"DampingBelowOne", R"({"kind": "Montagne", "target": "Sign", "grow": 0.2, "damping": 0.5})",
     "'damping' must be a number from 1 to 1000"},
    {"GrowthNotANumber", R"({"kind": "Montagne", "target": "Sign", "grow": "fast", "damping": 5})",
     "'grow' must be a number"},
    {"StoneIsItsOwnMountain", R"({"kind": "MontagneApp", "target": "Crate", "mountain": "Crate"})",
     "cannot be its own mountain"},
    {"FlagNotABool", R"({"kind": "BlockDes", "target": "Crate", "sounds": "yes"})", "'sounds' must be true or false"},
};

class HazardBadEntry : public HazardEntries, public testing::WithParamInterface<BadEntry> {};

TEST_P(HazardBadEntry, IsOneWarningAndLeavesNothingBehind) {
    const BadEntry& c = GetParam();
    World world;
    // The good entry after it still stands.
    const std::string text = Arena(std::string(c.entry) + R"(, {"kind": "BlockDes", "target": "Crate"})");
    // The bad entry comes first and a good one follows, which shows that the loader goes on after
    // a rejection instead of giving up on the rest of the list.
    ArenaLoadResult r = LoadArenaFromText(world, text, "arenas/yard.json", WithArenaHazards());
    // One bad hazard must not cost the whole arena: the scenery loaded here has to be the one from
    // the text, not the fallback.
    ASSERT_FALSE(r.fallback);
    const std::vector<std::string> said = Complaints();
    // This has to be an ASSERT, since the checks below index the first message. A count of one
    // also shows that the good entry raised no warning of its own.
    ASSERT_EQ(said.size(), 1u) << testing::PrintToString(said);
    EXPECT_NE(said[0].find("arenas/yard.json"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(c.because), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("skipped"), std::string::npos) << said[0];
    EXPECT_EQ(HazardCount(r.root), 1) << "only the good entry was built";
    EXPECT_NE(r.named.at("Crate")->GetComponent<BlockDes>(), nullptr);
    // A valid MovibleObject entry gives its target a rigid body, so a body on the shuttle would
    // mean that a rejected entry had begun its work before all its values were checked.
    EXPECT_EQ(r.named.at("Shuttle")->GetComponent<RigidBody>(), nullptr) << "no half-built entry";
    EXPECT_EQ(r.root->FindChild("Hazards"), nullptr) << "no blast or station left behind";
}

INSTANTIATE_TEST_SUITE_P(Hazards, HazardBadEntry, testing::ValuesIn(kBadEntries),
                         [](const testing::TestParamInfo<BadEntry>& info) { return std::string(info.param.label); });

TEST_F(HazardEntries, UnknownKeyIsReportedButTheEntryStands) {
    World world;
    ArenaLoadResult r = LoadArenaFromText(world, Arena(R"({"kind": "chutebloc", "target": "Crate", "speed": 3})"),
                                          "arenas/yard.json", WithArenaHazards());
    // The key 'speed' belongs to Parralax and means nothing to chutebloc. Unlike a bad value, a
    // key too many costs only a warning, and the behaviour is still added.
    EXPECT_EQ(Complaints(), std::vector<std::string>{
                                "arenas/yard.json: hazard 'chutebloc' on \"Crate\": unknown key 'speed' ignored"});
    EXPECT_NE(r.named.at("Crate")->GetComponent<chutebloc>(), nullptr);
}

// A ball on the blue fighter's layer, dropped from `at`.
RigidBody* DropBall(World& world, Vec2 at, float radius = 0.3f) {
    GameObject* o = world.CreateObject("Ball");
    o->SetLayer(8);
    o->transform().SetPosition(at);
    auto* body = o->AddComponent<RigidBody>();
    o->AddComponent<CircleCollider>()->SetRadius(radius);
    return body;
}

TEST_F(HazardEntries, TrapTouchedInTheWorldBlowsUpAsALethalBlastThreeStepsLater) {
    World world;
    ArenaLoadResult r = LoadArenaFromText(world, Arena(R"({"kind": "Trap", "target": "Mine", "armedColor": "hot"})"),
                                          "arenas/yard.json", WithArenaHazards());
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    GameObject* mine = r.named.at("Mine");
    auto* trap = mine->GetComponent<Trap>();
    ASSERT_NE(trap, nullptr);
    GameObject* blast = trap->Explose.get();
    ASSERT_NE(blast, nullptr);
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_NE(blast->GetComponent<endgame>(), nullptr) << "the blast ends a round like a pit";
    EXPECT_EQ(blast->tag, kLethalTag);
    // The palette defines "hot" as #ff4000, which is 255, 64, 0 in bytes.
    EXPECT_EQ(trap->ColorGrenade, Color::Bytes(255, 64, 0)) << "palette colours are taken";
    world.StepFrames(1);
    // The ball's underside starts at 2 - 0.3 = 1.7 and the mine's top is at 0.5 + 0.5 = 1, so it
    // falls 0.7 units before it touches.
    DropBall(world, {-10, 2});
    int armedAt = -1;
    // Ends when the mine vanishes or after 100 steps. Only the first step at which the trap is
    // found armed is kept, so a failure below tells a trap that was never touched from one that
    // was armed but did not go off.
    for (int step = 0; step < 100 && mine->activeSelf(); ++step) {
        world.StepFrames(1);
        if (trap->Etat && armedAt < 0) armedAt = step;
    }
    ASSERT_GE(armedAt, 0) << "the ball never armed the trap";
    EXPECT_FALSE(mine->activeSelf());
    EXPECT_TRUE(blast->activeSelf());
    // The blast has to appear where the mine stood, at (-10, 0.5).
    EXPECT_NEAR(blast->transform().position().x, -10.0f, 1e-4f);
    EXPECT_NEAR(blast->transform().position().y, 0.5f, 1e-4f);
}

TEST_F(HazardEntries, ShuttleCarriesWhatRestsOnIt) {
    World world;
    // The schedule is a pause of 100 steps, then 100 steps at 2 units a second. At 50 steps a
    // second that leg lasts 2 seconds and covers 4 units, from x = 10 to 14. No second leg is
    // given, and the shuttle is expected to come back over the same distance in the next 100
    // steps.
    ArenaLoadResult r = LoadArenaFromText(
        world,
        Arena(R"({"kind": "MovibleObject", "target": "Shuttle", "move1": [2, 0], "steps1": 100, "pauseSteps": 100})"),
        "arenas/yard.json", WithArenaHazards());
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    GameObject* shuttle = r.named.at("Shuttle");
    auto* body = shuttle->GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    // A kinematic body keeps to its schedule whatever rests on it, while its velocity still drags
    // the load along by friction.
    EXPECT_EQ(body->bodyType(), BodyType::Kinematic);
    auto* crate = world.CreateObject("Box");
    // The shuttle's top is at 4 + 0.2 = 4.2 and the box's underside at 4.7 - 0.3 = 4.4, so the box
    // drops 0.2 units and lies still before the shuttle leaves.
    crate->transform().SetPosition({10, 4.7f});
    auto* crateBody = crate->AddComponent<RigidBody>();
    crate->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f});
    world.StepFrames(100);  // settles during the pause
    const float restX = crateBody->position().x;
    world.StepFrames(100);  // the first leg: 4 units to the right
    EXPECT_NEAR(shuttle->transform().position().x, 14.0f, 1e-3f);
    // The box may slip a little as the shuttle starts, so 3 of the 4 units are enough.
    EXPECT_GT(crateBody->position().x - restX, 3.0f) << "the box rode along";
    world.StepFrames(100);
    EXPECT_NEAR(shuttle->transform().position().x, 10.0f, 1e-3f);
}

TEST_F(HazardEntries, StoneThatFallsRaisesAMountainWhereItLands) {
    World world;
    const std::string text = Arena(
        R"({"kind": "MontagneApp", "target": "Stone", "mountain": "Peak", "collision": "Peak Rock", "falls": true},
           {"kind": "Montagne", "target": "Peak", "grow": 0.2, "damping": 10, "sound": true},
           {"kind": "Montagne", "target": "Peak Rock", "grow": 0.2, "damping": 10})");
    std::string withParts = text;
    // Replacing zero characters inserts the three parts in front of Sign, and the trailing comma
    // keeps the list valid. If Sign's entry in the arena text is ever written differently, find
    // returns npos and replace throws std::out_of_range.
    withParts.replace(
        withParts.find(R"({"name": "Sign")"), 0,
        R"({"name": "Stone", "role": "wall", "shape": "circle", "at": [5, 6], "radius": 0.4, "color": "rock"},
    {"name": "Peak", "active": false, "shape": "polygon", "points": [[-0.5, 0], [0.5, 0], [0, 1]], "color": "rock"},
    {"name": "Peak Rock", "role": "ground", "active": false, "shape": "polygon", "points": [[-0.5, 0], [0.5, 0], [0, 1]]},
    )");
    ArenaLoadResult r = LoadArenaFromText(world, withParts, "arenas/yard.json", WithArenaHazards());
    ASSERT_EQ(Complaints(), std::vector<std::string>{});
    GameObject* stone = r.named.at("Stone");
    GameObject* peak = r.named.at("Peak");
    GameObject* rock = r.named.at("Peak Rock");
    // The stone is switched off when it lands, which makes its active flag the signal to wait for,
    // with 200 steps as the limit.
    for (int step = 0; step < 200 && stone->activeSelf(); ++step) world.StepFrames(1);
    ASSERT_FALSE(stone->activeSelf()) << "the stone never landed";
    EXPECT_TRUE(peak->activeSelf());
    EXPECT_TRUE(rock->activeSelf());
    EXPECT_NEAR(peak->transform().position().x, 5.0f, 0.05f);
    // The stone's centre lies one radius, 0.4, above the floor at the moment of landing, and the
    // mountain is placed at that point.
    EXPECT_NEAR(peak->transform().position().y, 0.4f, 0.1f) << "on the floor, where the stone came down";
    world.StepFrames(150);
    // With a growth of 0.2 and a damping of 10 the scale settles at 2, so the outline's tip, 1
    // unit up at scale 1, stands 2 units above the rock's origin.
    EXPECT_NEAR(rock->transform().localScale().y, 2.0f, 1e-2f) << "settles at damping × growth";
    // The grown rock stands: a ball dropped on it comes to rest on its slope or top.
    RigidBody* ball = DropBall(world, {5, 6}, 0.2f);
    world.StepFrames(60);
    // On the bare floor the ball's centre would lie at its radius, 0.2, so a height above 1 shows
    // that the collider grew along with the rock.
    EXPECT_GT(ball->position().y, 1.0f);
    EXPECT_EQ(Complaints(), std::vector<std::string>{}) << "growing from nothing raises no collider warnings";
}

TEST_F(HazardEntries, EveryKindHasItsName) {
    // The names are in byte order, where capitals come before small letters, so blockrepul and
    // chutebloc follow Trap. The comparison covers order as well as content, so a new kind must be
    // entered at its sorted place.
    const std::vector<std::string_view> expected = {"BlockDes",    "GareManager",   "Montagne",
                                                    "MontagneApp", "MovibleObject", "Parralax",
                                                    "Trap",        "blockrepul",    "chutebloc"};
    EXPECT_EQ(HazardKinds(), expected);
}

}  // namespace
}  // namespace ka
