// SPDX-License-Identifier: MIT
// The controls card opens from the settings pop-up's corner, in the fight and in the menu,
// shows every way to play, and closes again.
#include "platform/render/ui.h"
#include "tests/fixtures/fight_fixture.h"
#include "tests/fixtures/ui_press.h"
#include "text/string_resource_manager.h"

namespace ka {
namespace {

// Runs one open, read and close sequence twice in the same world, first in the menu and then in a
// fight. Only the way to reach the settings pop-up differs; from there both cases use the same
// object names.
class ControlsCard : public FightFixture {};

TEST_F(ControlsCard, OpensFromTheSettingsCornerAndClosesWithOk) {
    struct Case {
        const char* where;
        bool fight;
    };
    // The menu case comes first because StartFight leaves the menu. A failed ASSERT ends the whole
    // test, so the fight is then not tried.
    for (const Case& c : {Case{"menu", false}, Case{"fight", true}}) {
        GameObject* settings = nullptr;
        if (c.fight) {
            StartFight();
            world.StepFrames(30);
            ASSERT_TRUE(Tap(world, world.Find("Pause Button"))) << c.where;
            world.StepFrames(2);
            // The canvas is looked up with inactive objects included, so finding it does not
            // depend on its being shown.
            settings = world.FindIncludingInactive("Settings Canvas")->FindChild("Settings");
        } else {
            world.StepFrames(30);
            settings = hub->_popupSettings;
            settings->SetActive(true);
            world.StepFrames(2);
        }
        ASSERT_TRUE(settings && settings->activeInHierarchy()) << c.where;
        // The card is a sibling of the settings, not a child, hence the step up to the parent.
        GameObject* card = settings->transform().parent()->gameObject()->FindChild("Controls Card");
        ASSERT_NE(card, nullptr) << c.where;
        EXPECT_FALSE(card->activeSelf()) << c.where;
        ASSERT_TRUE(Tap(world, settings->FindChild("Panel")->FindChild("Controls"))) << c.where;
        world.StepFrames(2);
        ASSERT_TRUE(card->activeInHierarchy()) << c.where;
        std::string all;
        // The line break keeps neighbouring labels from running together into a false match.
        for (UIText* t : card->GetComponentsInChildren<UIText>()) all += t->text + "\n";
        for (const char* key :
             {"controls_blue_keys", "controls_red_keys", "controls_left_stick", "controls_touch_halves"})
            EXPECT_NE(all.find(Tr(key).substr(0, 8)), std::string::npos) << c.where << ": " << key;
        ASSERT_TRUE(Tap(world, card->FindChild("Panel")->FindChild("OK"))) << c.where;
        world.StepFrames(2);
        EXPECT_FALSE(card->activeSelf()) << c.where;
        EXPECT_TRUE(settings->activeInHierarchy()) << c.where << ": the settings stay open under it";
        settings->SetActive(false);
    }
}

}  // namespace
}  // namespace ka
