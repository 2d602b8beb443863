// SPDX-License-Identifier: MIT
// The set-up screen's own controls: the sword duel's label between two players, and the
// championship's screens covering the set-up controls to the eye and to the pointer.
#include <gtest/gtest.h>

#include <string>

#include "menus/menu_click.h"
#include "platform/render/render_system.h"
#include "platform/render/ui.h"
#include "tests/fixtures/fight_fixture.h"
#include "text/string_resource_manager.h"

namespace ka {
namespace {

class MenuSetup : public FightFixture {
protected:
    UIText* DuelLabel() {
        GameObject* duel = world.FindIncludingInactive("Sword Duel");
        return duel ? duel->GetComponentInChildren<UIText>(true) : nullptr;
    }
};

TEST_F(MenuSetup, TheSwordDuelButtonNamesItsState) {
    MenuClick::instance->OnMultiplayClick();
    world.StepFrames(30);
    GameObject* duel = world.FindIncludingInactive("Sword Duel");
    ASSERT_NE(duel, nullptr);
    ASSERT_TRUE(duel->activeInHierarchy()) << "shown between two players";
    ASSERT_NE(DuelLabel(), nullptr);
    for (bool on : {false, true, false}) {
        hub->SwordDuel = !on;
        duel->GetComponent<Button>()->Click();
        world.StepFrames(1);
        EXPECT_EQ(hub->SwordDuel, on);
        EXPECT_EQ(DuelLabel()->text, Tr("setup_sword_duel") + ": " + (on ? Tr("setup_on") : Tr("setup_off")));
    }
}

// While the championship's difficulty screen is up, a press where the set-up's options lie
// beneath it lands on the championship's screen, and the screen is drawn after them.
TEST_F(MenuSetup, TheChampionshipScreenCoversTheSetupControls) {
    MenuClick::instance->OnChampionClick();
    world.StepFrames(30);
    // The first set-up's controls card goes first: it covers everything until its OK.
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (GameObject* card = c->gameObject()->FindChild("Controls Card"); card && card->activeInHierarchy()) {
            GameObject* ok = card->FindChild("Panel/OK");
            ASSERT_NE(ok, nullptr);
            ok->GetComponent<Button>()->Click();
            world.StepFrames(30);
            ASSERT_FALSE(card->activeInHierarchy());
        }
    GameObject* champ = world.FindIncludingInactive("Championship View");
    ASSERT_NE(champ, nullptr);
    ASSERT_TRUE(champ->activeInHierarchy());
    for (const char* name : {"Difficulty", "Coeur1", "Left Handed Option", "randomSame Button"}) {
        SCOPED_TRACE(name);
        GameObject* option = world.FindIncludingInactive(name);
        ASSERT_NE(option, nullptr);
        ASSERT_TRUE(option->activeInHierarchy());
        const Vec2 at = option->GetComponent<RectTransform>()->scaledScreenRect().center();
        GameObject* hit = world.render().RaycastUI(at);
        ASSERT_NE(hit, nullptr);
        std::string path;
        for (GameObject* o = hit; o; o = o->parent()) path = o->name + "/" + path;
        EXPECT_TRUE(hit->IsDescendantOf(champ) || hit == champ) << "the press reached " << path;
    }
}

}  // namespace
}  // namespace ka
