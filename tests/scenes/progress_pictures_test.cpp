// SPDX-License-Identifier: MIT
// Pictures of the skins, faces, weapon cards and the championship for a look by eye (not
// run by default):
//   SDL_VIDEODRIVER=offscreen knockabout_tests --gtest_also_run_disabled_tests
//       --gtest_filter='ProgressPictures*'
// They go to docs/screenshots/ in the source tree (KA_PICTURE_DIR overrides).
#include <cstdlib>
#include <string>
#include <vector>

#include "core/stored_keys.h"
#include "menus/player_menu.h"
#include "menus/skin_icon.h"
#include "menus/ui_weapon.h"
#include "modes/championship_control.h"
#include "platform/render/camera.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/ui.h"
#include "scenes/prefabs/championship_view.h"
#include "scenes/prefabs/skin_previews.h"
#include "scenes/prefabs/ui_kit.h"
#include "scenes/prefabs/weapon_cards.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// Each test here stages a scene, draws it off screen and writes it as a PNG. Stored keys and hub
// fields are set first, the scene or canvas is built from them, and a few frames are stepped so
// that new objects start and settle. Drawing then goes through Shot, which reads the pixels back,
// and Save, which writes them under the folder chosen in SetUp; the fight sheet instead collects
// several shots in one buffer. The assertions cover the backend, the read and the write, while the
// look of a picture is left to the eye.
class ProgressPictures : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // The last argument 0 keeps a driver already named in the environment. It has to run
        // before Backend creates the SDL window.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const char* dir = std::getenv("KA_PICTURE_DIR");
        out = dir ? dir : std::string(KA_SOURCE_DIR) + "/docs/screenshots";
    }
    // The result can be null, so callers assert on it before they draw. The input's screen size is
    // set to the picture's size in either case.
    std::unique_ptr<RenderBackend> Backend(int w, int h) {
        WindowOptions window;
        window.width = w;
        window.height = h;
        auto b = SdlRenderBackend::Create(window);
        world.input().SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        return b;
    }
    // w and h are outputs filled by ReadPixels, so the caller must index px with them and not with
    // the size it asked for. A failed read is recorded as a test failure, but px is still
    // returned.
    std::vector<std::uint8_t> Shot(RenderBackend& b, int& w, int& h) {
        world.render().Draw(b);
        b.EndFrame();
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(b.ReadPixels(px, w, h));
        return px;
    }
    bool Save(RenderBackend& b, const std::string& name) {
        int w = 0, h = 0;
        auto px = Shot(b, w, h);
        return SavePng(out + "/" + name, px, w, h);
    }
    // Hides the menu's own screen so only the pieces under test are seen.
    void QuietMenu() {
        // Only root objects are switched off, since their children go inactive with them. Call
        // this before TopCanvas: a canvas that already existed would be a root too and would be
        // hidden.
        for (GameObject* o : world.objects())
            if (!o->parent() && o->name != "Main Camera" && o->name != "GameManager") o->SetActive(false);
    }
    GameObject* TopCanvas(Color background) {
        GameObject* c = world.CreateObject("Picture Canvas");
        c->AddComponent<Canvas>()->sortingOrder = 1000;
        c->AddComponent<RectTransform>();
        // A fully transparent colour, such as Color::Clear(), adds no panel, so what the camera
        // sees stays visible behind the canvas.
        if (background.a > 0) UiPanel(world, c, "Background", {0.5f, 0.5f}, {}, {2400, 1400}, background, 0);
        return c;
    }
    std::string out;
};

TEST_F(ProgressPictures, DISABLED_FourteenSkinsInTheFight) {
    constexpr int kCellW = 480, kCellH = 300, kCols = 4, kRows = 2;
    auto backend = Backend(kCellW, kCellH);
    ASSERT_NE(backend, nullptr);
    // Four bytes per pixel for a sheet of 1920 by 600. The fill of 255 leaves any pixel that no
    // shot covers opaque white.
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(kCellW * kCols * kCellH * kRows * 4), 255);
    for (int cell = 0; cell < kCols * kRows; ++cell) {
        // Cells 0 to 6 pair skin n with skin n + 7, which shows all fourteen: cell 3 is skin 3
        // against skin 10. The eighth cell has no pair left and shows skin 0 on both sides.
        const int l = cell < 7 ? cell : 0, r = cell < 7 ? cell + 7 : 0;
        keys::LeftSkin.Set(l);
        keys::RightSkin.Set(r);
        // The two sides are two faces apart and each cell moves on by four, so cell 3 asks for 12
        // and 14. The modulo wraps the later cells back into range.
        hub->AccesorieB = (cell * 4) % kFaceCount;
        hub->AccesorieR = (cell * 4 + 2) % kFaceCount;
        hub->weaponB = hub->weaponR = 0;
        // Skins, faces and weapons are stored before this call so that the fight is built with
        // them.
        StartFight();
        world.input().SetScreenSize({kCellW, kCellH});
        // The first argument picks the side, true being the right one. Both fighters are walked
        // towards each other for 45 frames, then the sticks are released so that they settle for
        // 10 and no held stick carries over into the next cell.
        Hold(false, {1, 0});
        Hold(true, {-1, 0});
        world.StepFrames(45);
        Hold(false, {});
        Hold(true, {});
        world.StepFrames(10);
        if (GameObject* ui = world.Find("Joystick Canvas")) ui->SetActive(false);
        Vec2 a = world.Find("Body")->transform().position(), b = world.Find("Body d")->transform().position();
        GameObject* cam = world.Find("Main Camera");
        cam->transform().SetPosition((a + b) * 0.5f + Vec2{0, -0.55f});
        // The size is half the height of the view. Torsos 10 units apart give 4.5, and at 480 by
        // 300 that is 14.4 units across, enough for both. Below a gap of about 4.7 the minimum of
        // 2.1 takes over and stops the view from closing in further.
        cam->GetComponent<Camera>()->orthographicSize = std::max(2.1f, std::abs(a.x - b.x) * 0.45f);
        int w = 0, h = 0;
        auto px = Shot(*backend, w, h);
        // Cell 5 lands in column 1, row 1, so its top left pixel is at x 480, y 300 of the sheet.
        // The copy uses two strides, the full sheet width for the target and the returned w for
        // the source, and the min calls keep a shot of another size inside its cell and its own
        // buffer.
        const int cx = cell % kCols, cy = cell / kCols;
        for (int y = 0; y < std::min(h, kCellH); ++y)
            for (int x = 0; x < std::min(w, kCellW); ++x)
                for (int c = 0; c < 4; ++c)
                    sheet[static_cast<std::size_t>(((cy * kCellH + y) * kCellW * kCols + cx * kCellW + x) * 4 + c)] =
                        px[static_cast<std::size_t>((y * w + x) * 4 + c)];
    }
    EXPECT_TRUE(SavePng(out + "/skins_fight.png", sheet, kCellW * kCols, kCellH * kRows));
}

TEST_F(ProgressPictures, DISABLED_FourteenSkinsOnThePreviews) {
    QuietMenu();
    auto backend = Backend(1680, 720);
    ASSERT_NE(backend, nullptr);
    GameObject* cam = world.Find("Main Camera");
    cam->transform().SetPosition({0, 0});
    cam->GetComponent<Camera>()->orthographicSize = 5.4f;
    GameObject* canvas = TopCanvas(Color::Clear());
    std::vector<PlayerMenu*> previews;
    for (int id = 0; id < kSkinCount; ++id) {
        // The row is centred: x runs from -11.05 for skin 0 to 11.05 for skin 13. With a half
        // height of 5.4 at 1680 by 720 the view reaches 12.6 to each side, so both ends fit.
        PlayerMenu* p = BuildPreview(world, nullptr, nullptr, {-11.05f + id * 1.7f, 0.6f}, {}, id % 2 == 0);
        previews.push_back(p);
    }
    auto cards = BuildSkinCards(world, canvas, {0, -210}, true, previews[0], previews[1], {});
    // One frame lets the new previews and cards start before skins, weapons and faces are put on
    // them.
    world.StepFrames(1);
    for (int id = 0; id < kSkinCount; ++id) {
        previews[id]->OnChangeSkins(id);
        // Skin 0 gets weapon 0. The others step by seven modulo 30, which gives each a different
        // weapon from 1 to 30: id 5 gets 6 and id 13 gets 2.
        previews[id]->ResetWeapon(previews[id]->isB, id == 0 ? 0 : 1 + (id * 7) % 30);
        previews[id]->ShowFace((id * 5) % kFaceCount);
    }
    keys::LockSkin.Set(3, 1);
    keys::LockSkin.Set(9, 1);
    // The cards were built before the two LockSkin values were stored, so they are initialised
    // again to pick them up.
    for (UISkins* c : cards) c->Init(true);
    world.StepFrames(20);
    EXPECT_TRUE(Save(*backend, "skins_previews.png"));
}

TEST_F(ProgressPictures, DISABLED_ThirtyFaces) {
    QuietMenu();
    auto backend = Backend(1280, 520);
    ASSERT_NE(backend, nullptr);
    GameObject* canvas = TopCanvas(Color::Bytes(28, 34, 52));
    for (int f = 0; f < kFaceCount; ++f) {
        // Ten faces to a row. Face 27 is column 7, row 2, which puts it at x 300, y -180 with its
        // number 72 units lower.
        const int col = f % 10, row = f / 10;
        const Vec2 at{-540.0f + col * 120.0f, 220.0f - row * 200.0f};
        GameObject* o = world.CreateObject("Face", canvas);
        UiRect(o, {0.5f, 0.5f}, at, {110, 110});
        auto* icon = o->AddComponent<SkinIcon>();
        icon->skinId = 0;
        icon->faceId = f;
        // The middle row, faces 10 to 19, is drawn for the other side, so one sheet shows both.
        icon->isB = row != 1;
        UiText(world, canvas, "Number", std::to_string(f), 24, at + Vec2{0, -72}, {100, 30});
    }
    world.StepFrames(1);
    EXPECT_TRUE(Save(*backend, "faces_sheet.png"));
}

TEST_F(ProgressPictures, DISABLED_WeaponCardsLockedAndOwned) {
    QuietMenu();
    auto backend = Backend(1280, 720);
    ASSERT_NE(backend, nullptr);
    GameObject* canvas = TopCanvas(Color::Bytes(22, 26, 44));
    // Stored before the cards are built. Weapons 14 and 23, selected below, are left out of this
    // list on purpose: the picture needs cards that are not owned.
    for (int id : {9, 12, 16, 21, 25}) keys::Weapon.Set(id, 1);
    hub->_coin = 380;
    WeaponCards cards = BuildWeaponCards(world, canvas, {});
    world.StepFrames(1);
    OpenWeaponCards(cards, true);
    cards.cards[23]->OnSelectWeapon();  // a coin weapon shown: its price on the button
    // The side is changed before the selection, so the card is already on the right when it is
    // picked.
    cards.cards[14]->Init(false);
    cards.cards[14]->OnSelectWeapon();  // a video weapon on the right side
    world.StepFrames(2);
    EXPECT_TRUE(Save(*backend, "weapon_cards.png"));
}

TEST_F(ProgressPictures, DISABLED_BracketAfterTheFirstRoundAndAWonChampionship) {
    QuietMenu();
    auto backend = Backend(1280, 720);
    ASSERT_NE(backend, nullptr);
    GameObject* canvas = TopCanvas(Color::Clear());
    keys::SkinIdSave.Set(8);
    ChampionshipView v = BuildChampionshipView(world, canvas);
    ChampionshipControl* c = v.control;
    world.StepFrames(1);
    c->_selectMode->SetActive(true);
    c->ClickChooseMode(1);
    world.StepFrames(2);
    EXPECT_TRUE(Save(*backend, "championship_difficulty.png"));
    c->_selectMode->SetActive(false);
    c->_detailMode->SetActive(true);
    // No fight is played. ClickFight enters the championship, CheckChampionship(true) reports a
    // win, and Init then refreshes the view from the new state.
    c->ClickFight();
    hub->CheckChampionship(true);
    c->Init(true);
    world.StepFrames(2);
    EXPECT_TRUE(Save(*backend, "bracket_first_round.png"));
    // Three more wins make four in all. The view is refreshed after each one, as it would be
    // between real fights.
    for (int i = 0; i < 3; ++i) {
        hub->CheckChampionship(true);
        c->Init(true);
    }
    world.StepFrames(2);
    EXPECT_TRUE(Save(*backend, "championship_won.png"));
}

}  // namespace
}  // namespace ka
