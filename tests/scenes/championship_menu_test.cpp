// SPDX-License-Identifier: MIT
// The championship as a player meets it in the real menu: the difficulty screen, the
// bracket, a fight against the bracket's opponent, and the bracket again afterwards.
#include "core/stored_keys.h"
#include "menus/menu_click.h"
#include "modes/championship_control.h"
#include "tests/fixtures/fight_fixture.h"
#include "tests/fixtures/ui_press.h"
#include "weapons/charge_gauge.h"

namespace ka {
namespace {

// Drives the menu by tapping objects found by name, then checks the screens, the hub's state and
// the stored keys that result. Press taps and lets a few frames pass; longer waits follow where a
// screen or scene changes. Both tests go from the menu into the GamePlay scene, so pointers into
// the menu are good only until that change.
class ChampionshipMenu : public FightFixture {
protected:
    bool Press(const char* name) {
        // A missing object gives false rather than a crash, so ASSERT_TRUE(Press(...)) stops the
        // test at the button that was not there.
        GameObject* o = world.Find(name);
        if (!o) return false;
        bool ok = Tap(world, o);
        world.StepFrames(3);
        return ok;
    }
};

TEST_F(ChampionshipMenu, FromTheMenuToABracketFightAndBackToTheBracket) {
    if (GameObject* card = world.Find("Controls Card")) card->SetActive(false);
    MenuClick* menu = MenuClick::instance.get();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->_championshipControl, nullptr) << "the menu carries the championship";
    ASSERT_TRUE(Press("Championship"));
    world.StepFrames(30);
    ASSERT_TRUE(menu->_selectChampion->activeInHierarchy()) << "no championship yet: the difficulty screen";
    ASSERT_TRUE(Press("Fight"));
    world.StepFrames(30);
    EXPECT_TRUE(hub->_championShip);
    EXPECT_EQ(hub->_countRound, 4);
    ASSERT_TRUE(menu->_detialChampion->activeInHierarchy()) << "the bracket shows before the first fight";
    EXPECT_FALSE(keys::DataChampion.Get().empty()) << "the new championship is stored";

    // Read while the menu is still loaded, because Play replaces the scene that owns this list.
    // Slot 1 holds the skin of the first opponent.
    const int opponent = menu->_championshipControl->_listBrakelLeft[1];
    ASSERT_TRUE(Press("Play"));
    world.StepFrames(45);
    ASSERT_EQ(world.activeSceneName(), "GamePlay");
    EXPECT_TRUE(hub->OnePlayer);
    EXPECT_EQ(keys::RightSkin.Get(), opponent) << "red wears the first opponent's skin";

    // The round is won: the round end reports it and the menu reopens on the bracket.
    hub->CheckChampionship(true);
    world.LoadSceneNow("Menu1");
    world.StepFrames(30);
    // Loading the scene built a new menu, and the pointer from before the fight must not be used
    // again.
    menu = MenuClick::instance.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->_detialChampion->activeInHierarchy());
    EXPECT_EQ(hub->_countRound, 3);
    EXPECT_EQ(menu->_championshipControl->_listBrakelLeft[8], keys::SkinIdSave.Get()) << "the player moved up";
}

TEST_F(ChampionshipMenu, TheSwordDuelIsAnOptionOfTwoPlayerFightsOnly) {
    if (GameObject* card = world.Find("Controls Card")) card->SetActive(false);
    ASSERT_TRUE(Press("Single Play"));
    world.StepFrames(30);
    // Checked on the single-player screen first, then the same name is pressed on the two-player
    // one, so a renamed button cannot make this pass unnoticed.
    EXPECT_EQ(world.Find("Sword Duel"), nullptr) << "not against the computer";
    ASSERT_TRUE(Press("Back"));
    world.StepFrames(30);
    ASSERT_TRUE(Press("Multi Play"));
    world.StepFrames(30);
    ASSERT_TRUE(Press("Sword Duel"));
    EXPECT_TRUE(hub->SwordDuel);
    ASSERT_TRUE(Press("Go"));
    world.StepFrames(45);
    ASSERT_EQ(world.activeSceneName(), "GamePlay");
    EXPECT_EQ(world.FindObjectsOfType<EpeDoublePlayer>().size(), 2u) << "a blade for each player";
}

}  // namespace
}  // namespace ka
