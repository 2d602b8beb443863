// SPDX-License-Identifier: MIT
#include "scenes/prefabs/championship_view.h"

#include <string>

#include "menus/skin_icon.h"
#include "modes/championship_control.h"
#include "platform/anim/animator.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/ui_kit.h"
#include "text/string_resource_manager.h"

namespace ka {

namespace {

// Builds the championship screen: a canvas tree with a difficulty view and a bracket view, wired
// to one ChampionshipControl on the root. Bracket places are numbered 0-7 for the first round,
// 8-11, 12-13 and 14 for the finalist of a half, and PlaceY, Column and Parent turn such a number
// into a position or the next place. Half uses them to draw one side and fills the control's icon
// and line arrays under the same numbers. The buttons call back into the control, and the returned
// view hands out pointers to the main pieces.
constexpr float kIcon = 62.0f;                       // icon size, canvas units
constexpr float kLine = 6.0f;                        // line thickness
constexpr float kColumnX[4] = {560, 420, 280, 140};  // |x| of the four columns
constexpr float kTopY = 245.0f, kRowStep = 72.0f;    // first-round rows

// A later place sits midway between the two places that feed it, found by recursion. Place 8
// averages rows 0 and 1 (245 and 173) to 209, place 12 averages 209 and 65 to 137, and place 14
// ends at -7.
float PlaceY(int place) {
    if (place < 8) return kTopY - place * kRowStep;
    if (place < 12) return (PlaceY(2 * (place - 8)) + PlaceY(2 * (place - 8) + 1)) * 0.5f;
    if (place < 14) return (PlaceY(8 + 2 * (place - 12)) + PlaceY(9 + 2 * (place - 12))) * 0.5f;
    return (PlaceY(12) + PlaceY(13)) * 0.5f;
}
int Column(int place) { return place < 8 ? 0 : place < 12 ? 1 : place < 14 ? 2 : 3; }
// Siblings share a parent through integer division: 4 and 5 both give 10, and 10 gives 13. Place
// 14 returns itself, so callers must treat it as the end of the half.
int Parent(int place) { return place < 8 ? 8 + place / 2 : place < 12 ? 12 + (place - 8) / 2 : 14; }

Image* Bar(World& w, GameObject* parent, Vec2 a, Vec2 b) {
    Vec2 c = (a + b) * 0.5f;
    // The extra thickness pushes each end half a line past its point, which closes the corners
    // where two bars meet. Only horizontal or vertical runs work; a slanted pair would become a
    // filled box.
    Vec2 size{std::abs(b.x - a.x) + kLine, std::abs(b.y - a.y) + kLine};
    Image* img = UiPanel(w, parent, "Line", {0.5f, 0.5f}, c, size, ChampionshipControl::kDim, 0);
    img->shape = ImageShape::Rect;
    img->raycastTarget = false;
    return img;
}

SkinIcon* Icon(World& w, GameObject* parent, const char* name, Vec2 pos, float size) {
    GameObject* o = w.CreateObject(name, parent);
    UiRect(o, {0.5f, 0.5f}, pos, {size, size});
    auto* icon = o->AddComponent<SkinIcon>();
    icon->raycastTarget = false;
    icon->look = IconLook::Undecided;
    return icon;
}

// Builds one half; `sign` -1 puts it on the left.
void Half(World& w, GameObject* parent, float sign, std::array<SkinIcon*, kBracketPlaces>& icons,
          std::array<Image*, kBracketPlaces * 3>& lines) {
    // The lines first so the icons sit on top of them.
    for (int i = 0; i < kBracketPlaces; ++i) {
        const float x = sign * kColumnX[Column(i)], y = PlaceY(i);
        // The finalists' lines meet in the middle, under the champion.
        const float inner = i == 14 ? 0.0f : sign * kColumnX[Column(Parent(i))];
        // The bend lies halfway between the columns: on the left, place 0 runs from -560 to -490,
        // drops from 245 to 209, then goes on to -420.
        const float mid = (x + inner) * 0.5f;
        const float py = i == 14 ? y : PlaceY(Parent(i));
        // Place i owns entries i*3 to i*3+2, ordered outwards from its icon: leaving, vertical,
        // entering the parent. Siblings each draw their own copy of the entering bar at the same
        // spot.
        lines[i * 3] = Bar(w, parent, {x, y}, {mid, y});
        lines[i * 3 + 1] = Bar(w, parent, {mid, y}, {mid, py});
        lines[i * 3 + 2] = Bar(w, parent, {mid, py}, {inner, py});
    }
    for (int i = 0; i < kBracketPlaces; ++i) {
        const std::string name = (sign < 0 ? "Left " : "Right ") + std::to_string(i);
        icons[i] =
            Icon(w, parent, name.c_str(), {sign * kColumnX[Column(i)], PlaceY(i)}, i == 14 ? kIcon * 1.2f : kIcon);
    }
}

}  // namespace

ChampionshipView BuildChampionshipView(World& w, GameObject* canvas) {
    ChampionshipView v;
    v.root = w.CreateObject("Championship", canvas);
    UiRect(v.root, {0.5f, 0.5f}, {}, {1280, 720});
    // The button callbacks below capture this pointer, so the control has to live as long as the
    // buttons under the same root.
    auto* c = v.control = v.root->AddComponent<ChampionshipControl>();
    auto* anim = c->_mainAnimation = v.root->AddComponent<Animator>();
    for (const char* state : {"CreateNewChampion", "ChampionToMain", "BackToMain"})
        anim->AddState(ScalePulse(state, 0.3f, 1.04f, {1, 1}));

    // Difficulty view: three prizes and the start button.
    GameObject* select = c->_selectMode = w.CreateObject("SelectMode", v.root);
    UiRect(select, {0.5f, 0.5f}, {}, {1280, 720});
    UiPanel(w, select, "Panel", {0.5f, 0.5f}, {0, 0}, {760, 470}, Color::Bytes(24, 28, 48, 252));
    UiText(w, select, "Title", Tr("champion_title"), 48, {0, 180});
    // These arrays run in parallel with the mode index passed to ClickChooseMode. The rewards are
    // only printed on the buttons here.
    const char* modes[3] = {"champion_easy", "champion_normal", "champion_hard"};
    const int rewards[3] = {250, 350, 500};
    const Color shades[3] = {Color::Bytes(60, 170, 90), Color::Bytes(230, 150, 40), Color::Bytes(210, 60, 60)};
    Vec2* spots[3] = {&c->_easy, &c->_normal, &c->_hard};
    // The marker: a gold frame drawn behind the chosen button.
    Image* marker = UiPanel(w, select, "Choosen", {0.5f, 0.5f}, {-230, 40}, {222, 152}, ChampionshipControl::kGold, 0);
    marker->raycastTarget = false;
    c->_choosen = marker->gameObject();
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{-230.0f + 230.0f * i, 40.0f};
        *spots[i] = at;
        // The index is captured by value because the callback runs long after the loop variable is
        // gone.
        GameObject* b = UiButton(w, select, modes[i], Tr(modes[i]).c_str(), at, shades[i],
                                 [c, i] { c->ClickChooseMode(i); }, {200, 130});
        UiText(w, b, "Reward", Tr("champion_reward", rewards[i]), 22, {0, -42}, {200, 40});
    }
    GameObject* fight = UiButton(w, select, "Fight", Tr("menu_fight").c_str(), {0, -140}, Color::Bytes(40, 150, 220),
                                 [c] { c->StartPressed(); }, {260, 80});
    // This is the difficulty view's button; the bracket's Play button calls the same StartPressed
    // but is kept in the control.
    v.start = fight->GetComponent<Button>();
    select->SetActive(false);

    // Bracket view.
    GameObject* detail = c->_detailMode = w.CreateObject("DetailMode", v.root);
    UiRect(detail, {0.5f, 0.5f}, {}, {1280, 720});
    UiPanel(w, detail, "Panel", {0.5f, 0.5f}, {0, 0}, {1260, 700}, Color::Bytes(20, 24, 42, 252), 0);
    Half(w, detail, -1, c->_iconLeft, c->_lineLeft);
    Half(w, detail, 1, c->_iconRight, c->_lineRight);
    // Rises from the point where both finalists' lines meet, y -7, to just under the champion
    // icon, whose lower edge is at 155.
    c->_lineWin = Bar(w, detail, {0, PlaceY(14)}, {0, 150});
    c->_iconWin = Icon(w, detail, "Champion", {0, 215}, 120);
    UiText(w, detail, "Title", Tr("champion_title"), 40, {0, 320}, {600, 60}, ChampionshipControl::kGold);
    // The marker points at the player's place of each round.
    GameObject* here = w.CreateObject("YouHere", detail);
    UiRect(here, {0.5f, 0.5f}, {}, {150, 34});
    auto* hereBg = here->AddComponent<Image>();
    hereBg->shape = ImageShape::RoundedRect;
    hereBg->color = Color::Bytes(230, 50, 70);
    hereBg->raycastTarget = false;
    UiText(w, here, "Label", Tr("champion_you_here"), 20, {}, {150, 34});
    c->_youHere = here;
    for (int k = 0; k < 4; ++k) {
        // Follows place 0 through its parents 8, 12 and 14 in the left half; the marker centre is
        // 53 units above each, so place 12 gives (-280, 190).
        const int place = k == 0 ? 0 : k == 1 ? 8 : k == 2 ? 12 : 14;
        c->_positionYouHere[k] = {-kColumnX[Column(place)], PlaceY(place) + kIcon * 0.5f + 22};
    }
    GameObject* play = UiButton(w, detail, "Play", Tr("champion_play").c_str(), {0, -250}, Color::Bytes(40, 170, 90),
                                [c] { c->StartPressed(); }, {240, 76});
    c->_buttonPlay = play;
    // Has to be set before the Done button is built, which takes its first colour from here.
    c->_claim = {Color::Bytes(235, 180, 30), Tr("champion_collect")};
    c->_tryAgain = {Color::Bytes(200, 60, 70), Tr("champion_try_again")};
    // Shares its position and size with Play, so only one of the two should be active at a time;
    // Done starts hidden.
    GameObject* done = UiButton(w, detail, "Done", Tr("champion_done").c_str(), {0, -250}, c->_claim.color,
                                [c] { c->ButtonClaim(); }, {240, 76});
    c->_buttonDone = done;
    c->_buttonDoneImage = done->GetComponent<Image>();
    // Relies on UiButton naming its text child "Label"; there is no null check.
    c->_buttonDoneText = done->FindChild("Label")->GetComponent<UIText>();
    v.done = done->GetComponent<Button>();
    done->SetActive(false);
    detail->SetActive(false);

    // Hangs from the root, not from a view, so it stays available whichever view is showing, and
    // is created last to lie over both panels.
    GameObject* back = UiButton(w, v.root, "Back", Tr("menu_back").c_str(), {-540, 310}, Color::Bytes(70, 80, 110),
                                [c] { c->ButtonBack(); }, {160, 56});
    v.back = back->GetComponent<Button>();
    return v;
}

}  // namespace ka
