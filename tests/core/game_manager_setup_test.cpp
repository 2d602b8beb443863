// SPDX-License-Identifier: MIT
// The set-up screen's operations on the hub: the cycling rules, the start button and the
// touch router, each as one table of cases.
#include <functional>
#include <string>
#include <vector>

#include "core/analytics.h"
#include "menus/menu_click.h"
#include "modes/map_index.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// Drives the set-up operations on a live hub and checks the state they leave. The tests write a
// starting state straight into the hub or the arena picker, run one operation per table row, and
// compare the result with that row. Operations are reached through member pointers, direct calls
// or a simulated press on a control placed in the scene. Rows share one hub, so each resets the
// fields it depends on before acting. Analytics calls go to an in-memory recorder, installed after
// the base fixture is up and removed before it goes down.
class RecordingAnalytics : public Analytics {
public:
    struct Event {
        std::string name, key, value;
    };
    std::vector<Event> events;
    // The views are copied into strings because the text they point at need not outlive the call,
    // while the tests read the events afterwards.
    void logEventFb(std::string_view name, std::string_view key, std::string_view value) override {
        events.push_back({std::string(name), std::string(key), std::string(value)});
    }
};

class GameManagerSetup : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        SetAnalytics(&analytics);
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it must be cleared before
        // the fixture is destroyed, or later logging would go through a dangling pointer.
        SetAnalytics(nullptr);
        FightFixture::TearDown();
    }
    RecordingAnalytics analytics;
};

// Each accessor returns a reference, so a table row can name one hub field and the test can both
// write the start value and read the result through it.
int& F_weaponB(GameManager& h) { return h.weaponB; }
int& F_weaponR(GameManager& h) { return h.weaponR; }
int& F_AccesorieB(GameManager& h) { return h.AccesorieB; }
int& F_AccesorieR(GameManager& h) { return h.AccesorieR; }
int& F_AiLevel(GameManager& h) { return h.AiLevel; }
int& F_map(GameManager& h) { return h.map; }

// The rows fix the range of each value: weapons run 0 to 30, accessories 0 to 29, difficulty 1 to
// 9 and the hub's map 0 to 31. Difficulty is the one that wraps to 1 instead of 0, and it has a
// single button that only goes up.
TEST_F(GameManagerSetup, CyclingRulesWrapAtBothEnds) {
    struct Case {
        const char* op;
        void (GameManager::*fn)();
        int& (*field)(GameManager&);
        int start, expected;
        // True for the weapon steps; accessory, difficulty and map steps must leave the flag down.
        bool raisesChangeweapon;
    };
    const std::vector<Case> cases{
        {"OnWeaponNext at 30", &GameManager::OnWeaponNext, F_weaponB, 30, 0, true},
        {"OnWeaponNext at 7", &GameManager::OnWeaponNext, F_weaponB, 7, 8, true},
        {"OnWeaponPrev at 0", &GameManager::OnWeaponPrev, F_weaponB, 0, 30, true},
        {"OnWeaponNextRed at 30", &GameManager::OnWeaponNextRed, F_weaponR, 30, 0, true},
        {"OnWeaponPrevRed at 0", &GameManager::OnWeaponPrevRed, F_weaponR, 0, 30, true},
        {"OnWeaponPrevRed at 12", &GameManager::OnWeaponPrevRed, F_weaponR, 12, 11, true},
        {"OnCustomPrev at 0", &GameManager::OnCustomPrev, F_AccesorieB, 0, 29, false},
        {"OnCustomNext at 29", &GameManager::OnCustomNext, F_AccesorieB, 29, 0, false},
        {"OnCustomNextRed at 29", &GameManager::OnCustomNextRed, F_AccesorieR, 29, 0, false},
        {"OnCustomPrevRed at 0", &GameManager::OnCustomPrevRed, F_AccesorieR, 0, 29, false},
        {"OnDifficultyClick at 9", &GameManager::OnDifficultyClick, F_AiLevel, 9, 1, false},
        {"OnDifficultyClick at 1", &GameManager::OnDifficultyClick, F_AiLevel, 1, 2, false},
        {"OnMapBack at 0", &GameManager::OnMapBack, F_map, 0, 31, false},
        {"OnMapNext at 31", &GameManager::OnMapNext, F_map, 31, 0, false},
        {"OnMapNext at 21", &GameManager::OnMapNext, F_map, 21, 22, false},
    };
    for (const Case& c : cases) {
        c.field(*hub) = c.start;
        // Lowered before each call, otherwise the true left by a weapon row would make the
        // accessory rows after it fail.
        hub->Changeweapon = false;
        GameManager& h = *hub;
        (h.*c.fn)();
        EXPECT_EQ(c.field(*hub), c.expected) << c.op;
        EXPECT_EQ(hub->Changeweapon, c.raisesChangeweapon) << c.op;
    }
}

// Contrast with the hub's own map step, which goes on to 31: here next from 30 gives 0 and
// previous from 0 gives 30.
TEST_F(GameManagerSetup, ArenaPickerStepsThroughThePicturedArenasOnly) {
    // The picker has pictures for 0 to 30: its own steps wrap there, not at 31.
    struct Case {
        int start;
        bool next;
        int expected;
    };
    MapIndex* picker = world.FindObjectOfType<MapIndex>(true);
    ASSERT_NE(picker, nullptr);
    for (const Case& c : std::vector<Case>{{0, false, 30}, {30, true, 0}, {4, true, 5}, {5, false, 4}}) {
        // Only the picker's index is set, not the hub's map. The rows leave 30, 0, 5 and 4 in
        // turn, so each expected map differs from the one before it and a step that failed to
        // write the hub would be caught by the stale value.
        picker->_idMap = c.start;
        c.next ? picker->Next() : picker->previous();
        EXPECT_EQ(picker->_idMap, c.expected) << c.start << (c.next ? " next" : " previous");
        EXPECT_EQ(hub->map, c.expected) << "the picker selects what it shows";
    }
}

// Choosing a weapon that is already held puts that side back to 0; any other choice replaces it.
// With 3 held, choosing 3 gives 0 and choosing 5 gives 5.
TEST_F(GameManagerSetup, ChoosingTheSelectedWeaponFromTheListDeselectsIt) {
    struct Case {
        bool isLeft;
        int current, chosen, expected;
    };
    for (const Case& c : std::vector<Case>{{true, 3, 3, 0}, {true, 3, 5, 5}, {false, 7, 7, 0}, {false, 0, 2, 2}}) {
        (c.isLeft ? hub->weaponB : hub->weaponR) = c.current;
        // The other side is not reset per row, so its value is read just before the call. In the
        // third row, for example, blue still holds the 5 chosen in the second, and it must still
        // be 5 after red is changed.
        int other = c.isLeft ? hub->weaponR : hub->weaponB;
        hub->OnChangeWeapon(c.chosen, c.isLeft);
        EXPECT_EQ(c.isLeft ? hub->weaponB : hub->weaponR, c.expected);
        EXPECT_EQ(c.isLeft ? hub->weaponR : hub->weaponB, other) << "the other side keeps its weapon";
    }
}

// A press starts the 40-step countdown and closes customizing only if no countdown is running, but
// it reports the mode either way. The championship row also has survival set, which shows that
// championship takes precedence in the reported name.
TEST_F(GameManagerSetup, OnGoClickStartsOnceAndReportsTheMode) {
    struct Case {
        const char* name;
        bool onePlayer, survival, championship;
        // Map 22 switches the health bars on when the fight starts; with map 5 they stay as they
        // were.
        int map;
        bool healthBefore;
        // Nonzero means a countdown is already under way. The last row starts at 25 and must stay
        // at 25, with the health bars still off even though its map is 22.
        int countdownBefore;
        const char* reported;
        bool healthAfter;
        int countdownAfter;
        bool customizeAfter;
    };
    const std::vector<Case> cases{
        {"two players", false, false, false, 5, false, 0, "multi_player", false, 40, false},
        {"two players survival", false, true, false, 5, false, 0, "survival_2_player", false, 40, false},
        {"single player", true, false, false, 5, true, 0, "single_player", true, 40, false},
        {"championship", true, true, true, 5, false, 0, "championship", false, 40, false},
        {"survival", true, true, false, 5, true, 0, "survival_1_player", true, 40, false},
        {"the menu's arena forces bars", true, false, false, 22, false, 0, "single_player", true, 40, false},
        {"second press during the countdown", true, false, false, 22, false, 25, "single_player", false, 25, true},
    };
    for (const Case& c : cases) {
        hub->OnePlayer = c.onePlayer;
        hub->Survival = c.survival;
        hub->_championShip = c.championship;
        hub->map = c.map;
        hub->HealthBar = c.healthBefore;
        hub->TransitionTimerFight = c.countdownBefore;
        hub->TransitionTimerHome = 0;
        // Set to true so that a press that starts the fight visibly clears it, and an ignored
        // press visibly does not.
        hub->CharCustomize = true;
        // Emptied for each row, since the check below expects exactly one event from this press
        // alone.
        analytics.events.clear();
        hub->OnGoClick();
        EXPECT_EQ(hub->HealthBar, c.healthAfter) << c.name;
        EXPECT_EQ(hub->TransitionTimerFight, c.countdownAfter) << c.name;
        EXPECT_EQ(hub->CharCustomize, c.customizeAfter) << c.name;
        // An ASSERT, because the lines below index the first event and would read past the end of
        // an empty list.
        ASSERT_EQ(analytics.events.size(), 1u) << c.name;
        EXPECT_EQ(analytics.events[0].name, "level_status");
        EXPECT_EQ(analytics.events[0].key, "action_name");
        EXPECT_EQ(analytics.events[0].value, c.reported) << c.name;
    }
    // The last row leaves 25 in the countdown; cleared so that no frame run later carries on
    // towards loading the fight.
    hub->TransitionTimerFight = 0;
}

// Each mode button sets the whole group of flags, so the modes can be pressed one after another
// without leftovers. Survival is the one that turns health bars on and the shared random weapon
// off.
TEST_F(GameManagerSetup, ModeOperationsSetTheFlags) {
    struct Case {
        const char* name;
        void (GameManager::*fn)();
        bool onePlayer, survival, health, randomSame;
        const char* label;
    };
    const std::vector<Case> cases{
        {"single", &GameManager::OnSinglePlayClick, true, false, false, true, "Enemy"},
        {"multi", &GameManager::OnMultiplayClick, false, false, false, true, "Player 2"},
        {"survival", &GameManager::OnSurvivalClick, true, true, true, false, "Player 2"},
    };
    for (const Case& c : cases) {
        hub->HealthBar = false;
        // The starting values are the opposite of what an operation should write: this flag starts
        // up so that survival can be seen clearing it, while the health bars and customizing start
        // down so that setting them shows.
        hub->RandomSameWeapon = true;
        hub->CharCustomize = false;
        hub->player2Te = "Player 2";
        GameManager& h = *hub;
        (h.*c.fn)();
        EXPECT_EQ(hub->OnePlayer, c.onePlayer) << c.name;
        EXPECT_EQ(hub->Survival, c.survival) << c.name;
        EXPECT_EQ(hub->HealthBar, c.health) << c.name;
        EXPECT_EQ(hub->RandomSameWeapon, c.randomSame) << c.name;
        EXPECT_TRUE(hub->CharCustomize) << c.name;
        EXPECT_EQ(hub->player2Te, c.label) << c.name;
    }
    // Health bars stay as they are in survival.
    hub->OnSurvivalClick();
    hub->OnHealthClick();
    EXPECT_TRUE(hub->HealthBar);
}

// What a router press may change, compared as a whole so a press that does more than
// its row says fails too.
struct HubState {
    // gdp is not a hub field but the active state of the scene object named Gdp; it is included so
    // a press that opens that panel is compared along with the rest.
    bool OnePlayer, Survival, HealthBar, LeftUser, RandomSameWeapon, CharCustomize, gdp;
    int AiLevel, weaponB, weaponR, AccesorieB, AccesorieR, map, home, fight;
    // The defaulted comparison covers all members, so a field added here is compared without
    // further work, provided Read fills it.
    bool operator==(const HubState&) const = default;
};

// The values are matched to the members of HubState by position, so the order here must follow the
// declaration; two swapped bools or ints would compile without complaint. Gdp is looked up among
// inactive objects too, because it is normally hidden, and a scene without it counts as not shown.
HubState Read(GameManager& h, World& w) {
    GameObject* gdp = w.FindIncludingInactive("Gdp");
    return {h.OnePlayer,
            h.Survival,
            h.HealthBar,
            h.LeftUser,
            h.RandomSameWeapon,
            h.CharCustomize,
            gdp && gdp->activeSelf(),
            h.AiLevel,
            h.weaponB,
            h.weaponR,
            h.AccesorieB,
            h.AccesorieR,
            h.map,
            h.TransitionTimerHome,
            h.TransitionTimerFight};
}

// Each row puts one control under a fixed screen point and presses there. The expected state is
// the real state before the press with the row's effect applied, so any field the row does not
// mention must stay unchanged. Rows named Anything show that the tag alone can decide; Untagged
// rows show the name deciding.
TEST_F(GameManagerSetup, TouchRouterPicksTheActionByNameOrTag) {
    struct Case {
        const char* name;
        const char* tag;
        // Runs after the common reset, so what it sets wins over the shared starting values.
        std::function<void(GameManager&)> before;  // besides the common starting state
        // Edits the expected snapshot, never the hub. An empty body states that the press must be
        // ignored, as for map+ in survival or Fight while the home countdown runs.
        std::function<void(HubState&)> effect;     // what the press changes
    };
    auto none = [](GameManager&) {};
    const std::vector<Case> cases{
        {"Verrou Bleu", "Untagged", none, [](HubState&) {}},
        {"Outline Rouge", "Untagged", none, [](HubState&) {}},
        {"Coeur1", "Untagged", none, [](HubState& s) { s.HealthBar = !s.HealthBar; }},
        {"Coeur2", "Untagged", none, [](HubState& s) { s.HealthBar = !s.HealthBar; }},
        {"Coeur1", "Untagged", [](GameManager& h) { h.Survival = true; }, [](HubState&) {}},
        {"PrivacyButton", "Untagged", none, [](HubState& s) { s.gdp = true; }},
        {"randomSame Button", "Untagged", none, [](HubState& s) { s.RandomSameWeapon = !s.RandomSameWeapon; }},
        {"Left Handed Option", "Untagged", none, [](HubState& s) { s.LeftUser = !s.LeftUser; }},
        {"map+", "Untagged", none, [](HubState& s) { s.map = 6; }},
        {"map-", "Untagged", none, [](HubState& s) { s.map = 4; }},
        {"map+", "Untagged", [](GameManager& h) { h.Survival = true; }, [](HubState&) {}},
        {"map-", "Untagged", [](GameManager& h) { h.Survival = true; }, [](HubState&) {}},
        {"accessB+", "Untagged", none, [](HubState& s) { s.AccesorieB = 3; }},
        {"accessB-", "Untagged", none, [](HubState& s) { s.AccesorieB = 1; }},
        {"accessR+", "Untagged", none, [](HubState& s) { s.AccesorieR = 1; }},
        {"accessR-", "Untagged", none, [](HubState& s) { s.AccesorieR = 29; }},
        {"WeaponBlue-", "Untagged", none, [](HubState& s) { s.weaponB = 3; }},
        {"WeaponBlue+", "Untagged", none, [](HubState& s) { s.weaponB = 5; }},
        {"WeaponRed-", "Untagged", none, [](HubState& s) { s.weaponR = 30; }},
        {"WeaponRed+", "Untagged", none, [](HubState& s) { s.weaponR = 1; }},
        {"Fight", "Untagged", none,
         [](HubState& s) {
             s.OnePlayer = s.Survival = s.HealthBar = s.CharCustomize = true;
             // Already false in the common start; written out because the survival operation is
             // expected to clear it.
             s.RandomSameWeapon = false;
         }},
        {"Fight", "Untagged", [](GameManager& h) { h.CharCustomize = true; }, [](HubState&) {}},
        {"Fight", "Untagged", [](GameManager& h) { h.TransitionTimerHome = 10; }, [](HubState&) {}},
        {"Anything", "home", [](GameManager& h) { h.Survival = h.CharCustomize = true; },
         [](HubState& s) { s.Survival = s.CharCustomize = false; }},
        {"Anything", "Player1", none,
         [](HubState& s) {
             s.OnePlayer = s.CharCustomize = true;
             s.Survival = false;
         }},
        {"Anything", "Player1", [](GameManager& h) { h.TransitionTimerFight = 10; }, [](HubState&) {}},
        {"Anything", "Player2", [](GameManager& h) { h.OnePlayer = true; },
         [](HubState& s) {
             s.OnePlayer = false;
             s.CharCustomize = true;
         }},
        {"Anything", "Player2", [](GameManager& h) { h.TransitionTimerHome = 3; }, [](HubState&) {}},
        {"Go", "Untagged", none,
         [](HubState& s) {
             // The same 40 that the start button test expects. The health bars stay off here
             // because the common map is 5, not 22.
             s.fight = 40;
             s.CharCustomize = false;
         }},
        {"Weaponize", "Untagged", none,
         [](HubState& s) {
             // Goes through the home countdown, not the fight one, and opens customizing at once.
             s.home = 40;
             s.CharCustomize = true;
         }},
        {"Empty Space", "Untagged", none, [](HubState&) {}},
    };
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The control is placed at the world position of this screen point, so it lies under the press
    // wherever the camera happens to be.
    const Vec2 screen{640, 520};
    for (const Case& c : cases) {
        GameObject* control = world.CreateObject(c.name);
        control->tag = c.tag;
        control->AddComponent<BoxCollider>()->SetIsTrigger(true);
        control->transform().SetPosition(cam->ScreenToWorldPoint(screen));
        // Hidden before the snapshot is taken, otherwise the panel opened by the PrivacyButton row
        // would stay open and count as the starting state of later rows.
        if (GameObject* gdp = world.FindIncludingInactive("Gdp")) gdp->SetActive(false);
        hub->OnePlayer = hub->Survival = hub->HealthBar = hub->RandomSameWeapon = hub->CharCustomize = false;
        hub->LeftUser = true;
        // Blue starts mid-range and red at 0, so the same eight rows cover plain steps and
        // wrapping: weapons go 4 to 3 or 5 and 0 to 30 or 1, accessories 2 to 1 or 3 and 0 to 29
        // or 1.
        hub->weaponB = 4;
        hub->weaponR = 0;
        hub->AccesorieB = 2;
        hub->AccesorieR = 0;
        hub->map = 5;
        hub->AiLevel = 3;
        hub->TransitionTimerHome = hub->TransitionTimerFight = 0;
        c.before(*hub);
        // Must come after the row's own preparation. Taken earlier, the snapshot would lack
        // changes such as Survival being set, and a press that is rightly ignored would look like
        // a difference.
        HubState expected = Read(*hub, world);
        c.effect(expected);
        // Called directly, with no frame between press and comparison, so a countdown just started
        // still reads its full 40.
        hub->checkTouch(screen);
        EXPECT_EQ(Read(*hub, world), expected) << c.name << " / " << c.tag;
        // The next row puts its control at the same spot, so this one has to be gone first; with
        // two overlapping, it would be unclear which one the press finds.
        control->SetActive(false);
        world.Destroy(control);
        world.StepFrames(1);
        // Repeated here as well as at the top of the loop, so that the Go and Weaponize rows
        // cannot leave a countdown running after the last row.
        hub->TransitionTimerHome = hub->TransitionTimerFight = 0;
    }
}

}  // namespace
}  // namespace ka
