// SPDX-License-Identifier: MIT
#include "scenes/prefabs/round_ui.h"

#include <string>

#include "core/endgame.h"
#include "core/game_begin.h"
#include "core/game_manager.h"
#include "modes/barre.h"
#include "modes/game_over_click.h"
#include "modes/round_end_view.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/hud_layout.h"
#include "scenes/prefabs/hud_widgets.h"
#include "scenes/prefabs/ui_kit.h"
#include "text/string_resource_manager.h"

namespace ka {

namespace {

// Builds what a fight shows around the end of a round, plus the spikes along an arena's walls.
// BuildRoundUi puts the life bars, the banner, the rating request and the game-over panels on one
// canvas, creates the GameBegin object that serves as their view, and hands it the parts it works
// with. Banner, request and panels start hidden, and their buttons call back into the view or the
// GameOverClick. The joysticks are looked up by name during that call, so they must be created
// first. Score digits, pause button and spikes are separate calls.
constexpr Color kBlue = Color::Bytes(60, 120, 230);
constexpr Color kRed = Color::Bytes(220, 60, 60);
constexpr Color kGold = Color::Bytes(240, 190, 50);
constexpr Color kGrey = Color::Bytes(110, 110, 120);
constexpr Color kPanel = Color(0.05f, 0.06f, 0.1f, 0.8f);
constexpr Color kSpike = Color::Bytes(200, 40, 50);
constexpr Color kScoreTile = Color::Bytes(14, 16, 26, 248);

// Blue's and red's inks for numbers over the sky: lighter than the bars so they read on
// their dark rim.
constexpr Color kBlueInk = Color::Bytes(120, 190, 255);
constexpr Color kRedInk = Color::Bytes(255, 120, 110);
constexpr Color kDarkInk = Color::Bytes(24, 20, 12);
// Banner colours deep enough for white letters (gold carries dark ones).
constexpr Color kBannerBlue = Color::Bytes(36, 92, 196);
constexpr Color kBannerRed = Color::Bytes(180, 36, 44);
constexpr Color kBannerGrey = Color::Bytes(84, 88, 102);

OutlinedText* HudText(World& w, GameObject* parent, const char* name, float size, Vec2 position, Vec2 box,
                      Color color) {
    GameObject* o = w.CreateObject(name, parent);
    UiRect(o, {0.5f, 0.5f}, position, box);
    auto* t = o->AddComponent<OutlinedText>();
    t->fontSize = size;
    t->color = color;
    return t;
}

// Fill and numbers are children of the frame, so hiding the frame hides the whole bar. Multiplying
// by `side` mirrors the layout: a frame offset of 100 is +100 from the left corner for blue and
// -100 from the right corner for red. The returned component sits on the fill; its parent is the
// frame.
barre* LifeBar(World& w, GameObject* canvas, bool red) {
    const Vec2 anchor = red ? Vec2{1, 1} : Vec2{0, 1};
    const float side = red ? -1.0f : 1.0f;  // towards the screen's middle
    Image* frame = UiPanel(w, canvas, red ? "Life Bar Frame d" : "Life Bar Frame", anchor,
                           {side * hud::kBarCentreX, hud::kBarCentreY}, hud::kBarSize, Color(0, 0, 0, 0.55f), 2.0f,
                           Color(1, 1, 1, 0.85f));
    frame->shape = ImageShape::Rect;
    // Both fills shrink to their left end. Blue therefore empties towards the screen's edge and
    // red, whose frame hangs from the right corner, towards the middle.
    GameObject* fill = w.CreateObject(red ? kRedLifeBarName : kBlueLifeBarName, frame->gameObject());
    // Pivot on the left end: the bar's scale shrinks it towards that end.
    UiRect(fill, {0, 0.5f}, {0, 0}, hud::kBarSize, {0, 0.5f});
    fill->AddComponent<Image>()->color = red ? kRed : kBlue;
    // What is left, small inside the bar's outer end; the amount lost rises under its inner end.
    OutlinedText* life = HudText(w, frame->gameObject(), "TexteVert", 22, {side * hud::kLifeTextX, 0},
                                 hud::kLifeTextBox, Color::White());
    life->outlineWidth = 1.5f;
    const Vec2 lossStart{side * hud::kLossTextX, hud::kLossTextStartY};
    OutlinedText* loss =
        HudText(w, frame->gameObject(), "TexteRouge", 34, lossStart, hud::kLossTextBox, red ? kRedInk : kBlueInk);
    loss->outlineWidth = 3.0f;
    loss->fade = 0.0f;
    auto* bar = fill->AddComponent<barre>();
    bar->SurvivalModeOff = true;
    bar->playerOne = red;  // red's bar emptying is blue's win
    bar->TexteVert = life;
    bar->TexteRouge = loss;
    // On the frame rather than the fill, so the scale that shrinks the fill touches neither this
    // object nor the numbers.
    auto* texts = frame->gameObject()->AddComponent<DamageTexts>();
    texts->bar = bar;
    texts->life = life;
    texts->loss = loss;
    texts->lossStart = lossStart;
    texts->rise = hud::kLossTextRise;
    texts->seconds = hud::kLossTextSeconds;
    return bar;
}

GameObject* Picture(World& w, GameObject* panel, const char* name, const std::string& text, Color color, Color ink,
                    Vec2 size) {
    Image* img = UiPanel(w, panel, name, {0.5f, 0.5f}, {}, size, color, 3.0f, Color(1, 1, 1, 0.9f));
    UiText(w, img->gameObject(), "Caption", text, 64, {}, size, ink);
    img->gameObject()->SetActive(false);
    return img->gameObject();
}

}  // namespace

RoundUi BuildRoundUi(World& w) {
    RoundUi ui;
    GameObject* canvasObj = w.CreateObject("Round Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    if (GameObject* cam = w.Find("Main Camera")) canvas->worldCamera = cam->GetComponent<Camera>();
    canvas->sortingOrder = 20;
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<FightHudPlacement>();
    ui.canvas = canvasObj;

    ui.blueBar = LifeBar(w, canvasObj, false);
    ui.redBar = LifeBar(w, canvasObj, true);
    GameManager* hub = GameManager::instance.get();
    // A missing hub counts as health bars off. The bars are built either way, so the pointers in
    // RoundUi are set even when the frames are hidden.
    const bool shown = hub && hub->HealthBar;
    ui.blueBar->gameObject()->parent()->SetActive(shown);
    ui.redBar->gameObject()->parent()->SetActive(shown);

    // The match set-up is the round-end view of the scene; the fight scene configures it.
    RoundEndView* view = w.CreateObject("GameBegin")->AddComponent<GameBegin>();
    ui.view = view;
    // A band under the heads-up rows, in the top third: the fighters stay in sight below it.
    Image* mess = UiPanel(w, canvasObj, "EndMessage", {0.5f, 1.0f}, {0, -(hud::kBannerTop + hud::kBannerHeight * 0.5f)},
                          {520, hud::kBannerHeight}, Color(0, 0, 0, 0));
    // The holder draws nothing itself: clear colour, no outline. The pictures are centred on it,
    // so the 640 wide Champion reaches 60 past its 520 on either side.
    mess->outlineWidth = 0;
    // It lands rather than blinks in: the decided round's moment.
    auto* landing = mess->gameObject()->AddComponent<PopIn>();
    landing->delay = 0.0f;
    landing->grow = hud::kBannerGrow;
    view->_messEndgame = mess->gameObject();
    const float h = hud::kBannerHeight;
    // The order fixes each picture's index: Victory 0, Defeat 1, Blue Wins 2, Red Wins 3, Champion
    // 4. Append new ones, or the indices shift. Holder and pictures are hidden separately, so both
    // the holder and a picture must be activated for anything to show.
    view->_statusEndgame = {
        Picture(w, mess->gameObject(), "Victory", Tr("fight_you_win"), kGold, kDarkInk, {hud::kBannerWidth, h}),
        Picture(w, mess->gameObject(), "Defeat", Tr("fight_you_lose"), kBannerGrey, Color::White(), {520, h}),
        Picture(w, mess->gameObject(), "Blue Wins", Tr("fight_blue_wins"), kBannerBlue, Color::White(), {560, h}),
        Picture(w, mess->gameObject(), "Red Wins", Tr("fight_red_wins"), kBannerRed, Color::White(), {560, h}),
        Picture(w, mess->gameObject(), "Champion", Tr("fight_champion"), kGold, kDarkInk, {640, h}),
    };
    mess->gameObject()->SetActive(false);
    // Either pointer may be null when the scene has no such joystick. Both must be set before the
    // game-over panel is built, which copies them from the view.
    view->JoystickToErase = w.Find("LeftJoystick");
    view->JoystickDroiteToErase = w.Find("RightJoystick");

    Image* rate = UiPanel(w, canvasObj, "Rate", {0.5f, 0.5f}, {0, -40}, {620, 300}, kPanel);
    UiText(w, rate->gameObject(), "Question", "Enjoying the fights? Rate us!", 36, {0, 70});
    // The callbacks keep a plain pointer to the view, which lives on the GameBegin object and not
    // under this canvas; that object must last as long as the buttons can be pressed.
    UiButton(w, rate->gameObject(), "Rate Yes", "Rate", {-130, -70}, kGold, [view] { view->OnClickRate(true); });
    UiButton(w, rate->gameObject(), "Rate No", "Later", {130, -70}, kGrey, [view] { view->OnClickRate(false); });
    rate->gameObject()->SetActive(false);
    view->_rate = rate->gameObject();

    // The survival game-over panel: the revival offer, then the final panel.
    GameObject* over = w.CreateObject("Game Over", canvasObj);
    UiRect(over, {0.5f, 0.5f}, {}, {700, 460});
    // This object stays active; only the Revival and Final panels under it are hidden, so the
    // component is not switched off along with them.
    auto* goc = over->AddComponent<GameOverClick>();
    ui.gameOver = goc;
    view->_gameOverRevival = goc;
    goc->_leftJoystick = view->JoystickToErase;
    goc->_rightJoystick = view->JoystickDroiteToErase;
    Image* offer = UiPanel(w, over, "Revival", {0.5f, 0.5f}, {}, {600, 420}, kPanel);
    UiText(w, offer->gameObject(), "Title", Tr("survival_offer_title"), 44, {0, 150});
    GameObject* ring = w.CreateObject("Countdown", offer->gameObject());
    UiRect(ring, {0.5f, 0.5f}, {0, 30}, {150, 150});
    auto* ringImg = ring->AddComponent<Image>();
    ringImg->shape = ImageShape::Circle;
    ringImg->fillMethod = FillMethod::Radial360;
    ringImg->color = kGold;
    ringImg->raycastTarget = false;
    goc->_eff = ringImg;
    UiButton(w, offer->gameObject(), "Revive", Tr("survival_revive").c_str(), {-130, -140}, kBlue,
             [goc] { goc->ClickRevival(); });
    goc->_btNoThanks = UiButton(w, offer->gameObject(), "No Thanks", Tr("survival_decline").c_str(), {130, -140}, kGrey,
                                [goc] { goc->CloseRevival(); });
    offer->gameObject()->SetActive(false);
    goc->survivalView = offer->gameObject();
    Image* final = UiPanel(w, over, "Final", {0.5f, 0.5f}, {}, {600, 420}, kPanel);
    // Room under the buttons for the coins the run earned.
    goc->textScore = UiText(w, final->gameObject(), "Score", "Score: 0", 44, {0, 145});
    goc->textHighScore = UiText(w, final->gameObject(), "Best", "Best Score: 0", 36, {0, 85});
    UiButton(w, final->gameObject(), "Replay", Tr("survival_replay").c_str(), {-130, -5}, kBlue,
             [goc] { goc->OnGameOverClick(); });
    UiButton(w, final->gameObject(), "Home", Tr("survival_home").c_str(), {130, -5}, kGrey,
             [goc] { goc->OnHomeClick(); });
    final->gameObject()->SetActive(false);
    goc->_gameoverView = final->gameObject();
    return ui;
}

// The sign places blue's digit left of the top centre and red's right of it. Tile and text share
// one object, so activating the returned text's gameObject() shows both.
UIText* BuildScoreBoard(World& w, GameObject* canvas, bool red, Color color) {
    // A dark tile under each digit: the suns and bright skies behind the top centre would
    // swallow a bare coloured number.
    GameObject* o = w.CreateObject(red ? "ScoreDroite" : "ScoreGauche", canvas);
    UiRect(o, {0.5f, 1.0f}, {(red ? 1.0f : -1.0f) * hud::kScoreX, hud::kScoreY}, hud::kScoreBox);
    auto* tile = o->AddComponent<Image>();
    tile->shape = ImageShape::RoundedRect;
    tile->cornerRadius = 14;
    tile->color = kScoreTile;
    tile->outlineColor = color.withAlpha(0.9f);
    tile->outlineWidth = 2.0f;
    tile->raycastTarget = false;
    // The tile alone carries the contrast: no rim, which would cost eight more draws a frame.
    auto* t = o->AddComponent<UIText>();
    t->fontSize = 52;
    t->color = color;
    o->SetActive(false);
    return t;
}

// A null button, or one without a RectTransform, is left alone. Equal anchors pin the button to
// the top-left corner as a point, which makes sizeDelta its real size and not a margin on a
// stretched box.
void PlacePauseButton(GameObject* button) {
    auto* rt = button ? button->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->anchoredPosition = hud::kPausePosition;
    rt->sizeDelta = hud::kPauseSize;
}

// Each strip lies on the arena's side of its wall. With `left` at -8 the centre goes to -7.825 and
// the strip covers -8 to -7.65. The trigger is the full rectangle, so the gaps between the teeth
// count too.
void AddLethalEdges(World& w, GameObject* arena, float left, float right, float floorY, float height) {
    constexpr float kDepth = 0.35f;
    for (int side = 0; side < 2; ++side) {
        GameObject* o = w.CreateObject(side ? "Spikes R" : "Spikes L", arena);
        o->SetLayer(10);
        const float x = side ? right - kDepth * 0.5f : left + kDepth * 0.5f;
        o->transform().SetPosition({x, floorY + height * 0.5f});
        auto* c = o->AddComponent<BoxCollider>();
        c->SetSize({kDepth, height});
        c->SetIsTrigger(true);
        // A row of teeth pointing into the arena.
        auto* look = o->AddComponent<SpriteRenderer>();
        look->shape = SpriteShape::Polygon;
        const float dir = side ? -1.0f : 1.0f;
        // The count rounds down and the step stretches to fill the height: 5 units give 8 teeth of
        // 0.625 each. The height must be at least 0.6 for one tooth to fit.
        const int teeth = static_cast<int>(height / 0.6f);
        const float step = height / static_cast<float>(teeth);
        // Points are local to the strip's centre and alternate between a base on the wall side and
        // a tip half a step higher. The last base point ends the row at the top, so 8 teeth make
        // 17 points and the closing edge runs straight along the wall.
        for (int i = 0; i < teeth; ++i) {
            const float y0 = -height * 0.5f + step * static_cast<float>(i);
            look->points.push_back({-dir * kDepth * 0.5f, y0});
            look->points.push_back({dir * kDepth * 0.5f, y0 + step * 0.5f});
        }
        look->points.push_back({-dir * kDepth * 0.5f, height * 0.5f});
        look->color = kSpike;
        look->sortingOrder = -4;
        o->AddComponent<endgame>();
    }
}

}  // namespace ka
