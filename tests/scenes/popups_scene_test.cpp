// SPDX-License-Identifier: MIT
// The pop-ups as the scenes carry them: the hub's message and settings pop-ups across
// scene loads, the fight's pop-ups and fades, the adventure view's inert data.
#include <string>

#include "menus/settings_control.h"
#include "modes/adventure_control.h"
#include "modes/map.h"
#include "modes/popup_amazing.h"
#include "modes/transision_scene.h"
#include "platform/render/ui.h"
#include "scenes/prefabs/popups.h"
#include "tests/fixtures/fight_fixture.h"
#include "text/string_resource_manager.h"

namespace ka {
namespace {

class PopupsSceneTest : public FightFixture {
protected:
    void SetUp() override {
        ResourceManager::Init("");
        FightFixture::SetUp();
    }
};

TEST_F(PopupsSceneTest, TheHubsMessagePopupIsInForceAndOutlivesMenuReloads) {
    auto* popup = hub->_popupAmazing->GetComponent<PopupAmazing>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(&Popup(), static_cast<MessagePopup*>(popup));
    for (const char* scene : {"GamePlay", "Menu1", "Menu1"}) {
        SCOPED_TRACE(scene);
        world.LoadSceneNow(scene);
        world.StepFrames(2);  // the duplicate hub of a menu reload is gone
        EXPECT_EQ(GameManager::instance.get(), hub);
        EXPECT_EQ(&Popup(), static_cast<MessagePopup*>(popup));
    }
    // Reached from any screen, it shows over it.
    Popup().RewardNotReady();
    EXPECT_TRUE(hub->_popupAmazing->activeInHierarchy());
    EXPECT_EQ(popup->_titleAmazing->text, "Oops!");
}

TEST_F(PopupsSceneTest, EveryPopupRootHoldsTheFocusAndStartsHidden) {
    StartFight();
    auto* begin = world.FindObjectOfType<GameBegin>();
    GameObject* roots[] = {hub->_popupAmazing, hub->_popupSettings, begin->_popupSetting,
                           world.FindIncludingInactive("PopupEndgame")};
    for (GameObject* root : roots) {
        ASSERT_NE(root, nullptr);
        SCOPED_TRACE(root->name);
        EXPECT_NE(root->GetComponent<ModalPanel>(), nullptr);
        EXPECT_FALSE(root->activeSelf());
    }
    // The fight's settings work on its own joysticks, the hub's on none.
    EXPECT_EQ(begin->_popupSetting->GetComponent<SettingsControl>()->_gameBegin, begin);
    EXPECT_EQ(hub->_popupSettings->GetComponent<SettingsControl>()->_gameBegin, nullptr);
}

TEST_F(PopupsSceneTest, AFightOpensFromBlack) {
    world.LoadSceneNow("GamePlay");
    world.StepFrames(1);
    auto* fade = world.FindObjectOfType<TransisionScene>();
    ASSERT_NE(fade, nullptr);
    EXPECT_GT(fade->Transparent, 0.9f);
    world.StepFrames(20);
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    EXPECT_NE(world.FindObjectOfType<TransisionScene>(true), nullptr);
}

TEST_F(PopupsSceneTest, AdventureViewIsInertData) {
    GameObject* canvasObj = world.CreateObject("Menu Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<RectTransform>();
    GameObject* view = BuildAdventureView(world, canvasObj);
    world.StepFrames(1);
    EXPECT_FALSE(view->activeSelf());
    auto* adventure = view->GetComponent<AdventureControl>();
    ASSERT_NE(adventure, nullptr);
    ASSERT_FALSE(adventure->_levelImage.empty());
    EXPECT_EQ(adventure->_levelSprite.size(), adventure->_levelImage.size());
    EXPECT_EQ(adventure->_listStar.size(), adventure->_levelImage.size());
    EXPECT_FALSE(adventure->_bossImage.empty());
    int previous = -1;
    for (Image* level : adventure->_levelImage) {
        auto* marker = level->gameObject()->GetComponent<map>();
        ASSERT_NE(marker, nullptr);
        EXPECT_GE(marker->MapNum, 0);
        EXPECT_LT(marker->MapNum, 32);
        EXPECT_NE(marker->MapNum, 21);                     // a real arena, never the random choice
        EXPECT_EQ(marker->LevelADebloquer, previous + 1);  // each opened by the one before
        previous = marker->LevelADebloquer;
    }
    // Showing it changes nothing in the game.
    const int arena = hub->map;
    view->SetActive(true);
    world.StepFrames(5);
    EXPECT_EQ(hub->map, arena);
    EXPECT_EQ(world.activeSceneName(), "Menu1");
}

}  // namespace
}  // namespace ka
