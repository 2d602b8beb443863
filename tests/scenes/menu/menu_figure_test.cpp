// SPDX-License-Identifier: MIT
// The set-up screen's animated figures: each preview panel draws its side's figure (kept out
// of the world), dressed in the chosen skin, wearing the side's face and holding its weapon;
// the skin pop-up shows the same figure trying skins on; and none of it draws from the
// game's seeded random sequence.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/skin_table.h"
#include "menus/menu_click.h"
#include "menus/menu_preview.h"
#include "menus/player_menu.h"
#include "menus/rig_image.h"
#include "menus/skeleton_animation.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/ui.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class MenuFigure : public FightFixture {
protected:
    void OpenSetup(void (MenuClick::*mode)()) {
        ASSERT_NE(MenuClick::instance, nullptr);
        hub->weaponB = 14;
        hub->weaponR = 3;
        (MenuClick::instance.get()->*mode)();
        world.StepFrames(30);
    }
    GameObject* Panel(bool left) { return world.FindIncludingInactive(left ? "Player1 Preview" : "Player2 Preview"); }
    RigImage* Picture(bool left) {
        GameObject* p = Panel(left);
        GameObject* pic = p ? p->FindChild("Fighter Picture") : nullptr;
        return pic ? pic->GetComponent<RigImage>() : nullptr;
    }
    PlayerMenu* Skin(bool left) {
        GameObject* p = Panel(left);
        return p ? p->GetComponent<PlayerMenu>() : nullptr;
    }
    // Every vertex the frame drew inside `rect` (screen pixels, y up), and how many in all.
    struct Inside {
        int inside = 0, all = 0;
    };
    static Inside Count(const RecordedFrame& frame, const ScreenRect& rect, int from) {
        Inside n;
        auto take = [&](Vec2 p) {
            ++n.all;
            Vec2 screen{p.x, static_cast<float>(frame.height) - p.y};
            if (rect.Contains(screen)) ++n.inside;
        };
        for (std::size_t i = static_cast<std::size_t>(from); i < frame.calls.size(); ++i) {
            for (Vec2 p : frame.calls[i].points) take(p);
            for (const Vertex& v : frame.calls[i].vertices) take(v.position);
        }
        return n;
    }
};

TEST_F(MenuFigure, EverySetupViewShowsBothFiguresOnTheirPanels) {
    struct Case {
        const char* what;
        void (MenuClick::*mode)();
    };
    for (const Case& c : {Case{"single", &MenuClick::OnSinglePlayClick}, Case{"multi", &MenuClick::OnMultiplayClick},
                          Case{"championship", &MenuClick::OnChampionClick}}) {
        SCOPED_TRACE(c.what);
        world.LoadSceneNow("Menu1");
        world.StepFrames(2);
        hub = GameManager::instance.get();
        OpenSetup(c.mode);
        // The championship shows the player's own panel only.
        const bool champion = c.mode == &MenuClick::OnChampionClick;
        for (bool left : {true, false}) {
            if (champion && !left) continue;
            SCOPED_TRACE(left ? "left" : "right");
            RigImage* pic = Picture(left);
            PlayerMenu* skin = Skin(left);
            ASSERT_NE(pic, nullptr);
            ASSERT_NE(skin, nullptr);
            ASSERT_NE(skin->skeAnimation, nullptr);
            ASSERT_NE(pic->figure, nullptr);
            EXPECT_FALSE(pic->figure->activeSelf()) << "the world itself does not draw the figure";
            EXPECT_TRUE(skin->skeAnimation->gameObject()->IsDescendantOf(pic->figure));
            EXPECT_EQ(skin->skeAnimation->skinName(), left ? "Char_100" : "Char_101");
            // It holds exactly the side's weapon.
            const int weapon = left ? 14 : 3;
            int held = 0;
            if (left) {
                for (ArmeBleu* w : skin->listWeapons)
                    held += w->gameObject()->activeSelf() ? (w->num == weapon ? 1 : 100) : 0;
            } else {
                for (ArmeRouge* w : skin->listWeapons1)
                    held += w->gameObject()->activeSelf() ? (w->num == weapon ? 1 : 100) : 0;
            }
            EXPECT_EQ(held, 1);
        }
        if (champion) continue;  // its difficulty screen covers the panels until a level is chosen
        // Drawn: both figures, every part inside its panel's picture.
        RecordingRenderBackend rec(1280, 720);
        world.render().Draw(rec);
        rec.EndFrame();
        for (bool left : {true, false}) {
            RigImage* pic = Picture(left);
            EXPECT_GE(pic->drawnLastTime(), 12) << "eleven parts and the weapon at least";
            const ScreenRect rect = pic->gameObject()->GetComponent<RectTransform>()->scaledScreenRect();
            EXPECT_TRUE(Panel(left)->activeInHierarchy());
            EXPECT_GT(rect.size().y, 200.0f);
        }
        // The figures' own triangles: drawn once with the picture's colour times white, they
        // land inside the picture rects; the frame holds them on top of the panels.
        const ScreenRect l = Picture(true)->gameObject()->GetComponent<RectTransform>()->scaledScreenRect();
        const ScreenRect r = Picture(false)->gameObject()->GetComponent<RectTransform>()->scaledScreenRect();
        Inside inL = Count(rec.frame(), l, 0), inR = Count(rec.frame(), r, 0);
        EXPECT_GT(inL.inside, 200) << "the left figure is drawn in its picture";
        EXPECT_GT(inR.inside, 200) << "the right figure is drawn in its picture";
    }
}

// The main screen does not build the figures; the set-up screen builds each once.
TEST_F(MenuFigure, FiguresAreBuiltWhenTheSetupScreenFirstComesUp) {
    world.LoadSceneNow("Menu1");
    world.StepFrames(3);
    hub = GameManager::instance.get();
    ASSERT_NE(Picture(true), nullptr);
    EXPECT_EQ(Picture(true)->figure, nullptr);
    EXPECT_EQ(Picture(false)->figure, nullptr);
    EXPECT_EQ(Skin(true)->skeAnimation, nullptr);
    OpenSetup(&MenuClick::OnSinglePlayClick);
    GameObject* first = Picture(true)->figure;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(Picture(false)->figure, nullptr);
    MenuClick::instance->OnBack();
    world.StepFrames(30);
    OpenSetup(&MenuClick::OnMultiplayClick);
    EXPECT_EQ(Picture(true)->figure, first) << "built once";
}

TEST_F(MenuFigure, TheFigureIdlesFollowsTheFaceAndTheWeaponChosen) {
    OpenSetup(&MenuClick::OnSinglePlayClick);
    PlayerMenu* skin = Skin(true);
    ASSERT_NE(skin, nullptr);
    Bone* arm = skin->skeAnimation->FindBone("arm_1");
    ASSERT_NE(arm, nullptr);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 40; ++i) {
        world.StepFrames(2);
        const float a = arm->object->transform().localRotation();
        low = std::min(low, a);
        high = std::max(high, a);
    }
    EXPECT_GT(high - low, 4.0f) << "the hidden figure still plays its idle";

    auto* preview = Panel(true)->GetComponent<MenuPreview>();
    ASSERT_NE(preview, nullptr);
    preview->ShowFace(17);
    world.StepFrames(1);
    EXPECT_EQ(skin->skeAnimation->faceId(), 17);
    for (int id : {0, 5, 30}) {
        preview->ResetWeapon(id);
        int shown = 0;
        for (ArmeBleu* w : skin->listWeapons)
            if (w->gameObject()->activeSelf()) shown += w->num == id ? 1 : 100;
        EXPECT_EQ(shown, id == 0 ? 0 : 1) << id;
    }
    // A held weapon swings with the hand that holds it.
    preview->ResetWeapon(5);
    GameObject* held = nullptr;
    for (ArmeBleu* w : skin->listWeapons)
        if (w->num == 5) held = w->gameObject();
    ASSERT_NE(held, nullptr);
    Bone* hand = skin->skeAnimation->FindBone("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(held->IsDescendantOf(hand->object));
}

TEST_F(MenuFigure, TheSkinPopupTriesSkinsOnTheSidesFigure) {
    OpenSetup(&MenuClick::OnSinglePlayClick);
    struct Case {
        bool left;
        int skin;
    };
    for (const Case& c : {Case{true, 5}, Case{false, 9}, Case{true, 13}}) {
        SCOPED_TRACE(c.skin);
        MenuClick::instance->OnSelectSkinsClick(c.left);
        world.StepFrames(30);
        GameObject* card = world.Find("Skin " + std::to_string(c.skin));
        ASSERT_NE(card, nullptr);
        card->GetComponent<Button>()->Click();
        world.StepFrames(2);
        EXPECT_EQ(Skin(c.left)->skeAnimation->skinName(), SkeletalSkinName(c.skin, c.left));
        EXPECT_NE(Skin(!c.left)->skeAnimation->skinName(), SkeletalSkinName(c.skin, !c.left));
        GameObject* shown = world.FindIncludingInactive(c.left ? "Try On Left" : "Try On Right");
        GameObject* other = world.FindIncludingInactive(c.left ? "Try On Right" : "Try On Left");
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(shown->activeInHierarchy());
        EXPECT_FALSE(other->activeInHierarchy());
        auto* view = shown->GetComponent<RigImage>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->figure, Picture(c.left)->figure) << "the panel's own figure";
        RecordingRenderBackend rec(1280, 720);
        world.render().Draw(rec);
        rec.EndFrame();
        EXPECT_GE(view->drawnLastTime(), 12);
        MenuClick::instance->ClosePopupWeapon();
        world.StepFrames(30);
    }
}

// A seeded run plays the same whether or not it passes the set-up screen's figures: the
// figures choose their idle from a sequence of their own.
TEST_F(MenuFigure, TheFiguresLeaveTheSeededSequenceAlone) {
    auto drawsAfter = [this](bool figuresStartAgain) {
        world.LoadSceneNow("Menu1");
        world.StepFrames(2);
        hub = GameManager::instance.get();
        Random::Seed(99);
        MenuClick::instance->OnSinglePlayClick();
        world.StepFrames(1);
        if (figuresStartAgain) {
            // As each showing of the set-up screen does: the figures choose their idle again.
            for (int i = 0; i < 5; ++i)
                for (bool left : {true, false})
                    if (auto* skin = Skin(left)) skin->Start();
        }
        world.StepFrames(10);
        std::vector<int> draws;
        for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 1000));
        return draws;
    };
    const std::vector<int> plain = drawsAfter(false);
    const std::vector<int> through = drawsAfter(true);
    EXPECT_EQ(plain, through);
    // The idles still vary from one showing to the next.
    std::set<int> idles;
    for (int i = 0; i < 16; ++i) idles.insert(PlayerMenu::NextIdle());
    EXPECT_EQ(idles, (std::set<int>{1, 2}));
}

}  // namespace
}  // namespace ka
