// SPDX-License-Identifier: MIT
#include "scenes/menu/menu_scene.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arenas/arena_loader.h"
#include "core/game_begin.h"
#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "core/weapon_choose.h"
#include "menus/hero_form.h"
#include "menus/menu_click.h"
#include "menus/menu_preview.h"
#include "menus/player_menu.h"
#include "menus/rig_image.h"
#include "menus/skin_icon.h"
#include "menus/skin_unlock.h"
#include "menus/world_control.h"
#include "modes/championship_control.h"
#include "modes/map_index.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"
#include "scenes/fight/fight_scene.h"
#include "scenes/launch.h"
#include "scenes/menu/menu_pictures.h"
#include "scenes/prefabs/championship_view.h"
#include "scenes/prefabs/fighter_tuning.h"
#include "scenes/prefabs/hub_prefab.h"
#include "scenes/prefabs/skin_previews.h"
#include "scenes/prefabs/ui_kit.h"
#include "scenes/prefabs/weapon_cards.h"
#include "text/string_resource_manager.h"

namespace ka {

namespace {
// Applies the command line's fight to the hub and starts the fight countdown, exactly
// as the set-up screen's start button does. Runs once per run.
class FightLauncher : public Behaviour {
public:
    void FixedUpdate() override {
        FightLaunch& l = PendingLaunch();
        GameManager* hub = GameManager::instance.get();
        if (!l.enabled || !hub) return;
        l.enabled = false;
        hub->Survival = l.mode == "survival";
        // Survival is a one-player run with its life bar, as the mode button sets it.
        hub->OnePlayer = l.mode == "single" || hub->Survival;
        if (hub->Survival) hub->HealthBar = true;
        hub->weaponB = l.weaponBlue;
        hub->weaponR = l.weaponRed;
        hub->map = l.arena;
        hub->AiLevel = l.level;
        if (l.healthBars) hub->HealthBar = *l.healthBars;
        if (hub->Survival) hub->HealthBar = true;
        hub->SwordDuel = l.swordDuel;
        hub->player2Te = hub->OnePlayer ? "Enemy" : "Player 2";
        hub->TransitionTimerFight = 40;
    }
};

// ---- looks
const Color kInk = Color::Bytes(245, 246, 250);
const Color kDarkInk = Color::Bytes(16, 20, 28);
const Color kPanel = Color::Bytes(24, 28, 40, 225);
const Color kPanelEdge = Color::Bytes(255, 255, 255, 60);
const Color kTeal = Color::Bytes(0, 200, 180);
const Color kGold = Color::Bytes(255, 204, 64);
const Color kBlue = Color::Bytes(70, 140, 255);
const Color kRed = Color::Bytes(240, 80, 80);
const Color kGrey = Color::Bytes(70, 78, 96);
const Color kMode[5] = {Color::Bytes(70, 140, 255), Color::Bytes(240, 96, 96), Color::Bytes(110, 200, 90),
                        Color::Bytes(255, 190, 60), Color::Bytes(170, 110, 230)};

constexpr float kSlide = 0.4f;  // seconds of the view transitions
constexpr float kPopupIn = 0.35f, kPopupOut = 0.3f;

GameObject* Rect(World& w, GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    UiRect(o, {0.5f, 0.5f}, pos, size);
    return o;
}

// A pressable panel with a label; `font` in canvas units.
GameObject* Btn(World& w, GameObject* parent, const char* name, const std::string& label, Vec2 pos, Vec2 size,
                Color color, std::function<void()> fn, float font = 28, Color ink = kDarkInk) {
    Image* img = UiPanel(w, parent, name, {0.5f, 0.5f}, pos, size, color, 0);
    img->cornerRadius = std::min(size.y * 0.35f, 22.0f);
    UIText* t = UiText(w, img->gameObject(), "Label", label, font, {}, size, ink);
    t->raycastTarget = false;
    img->gameObject()->AddComponent<Button>()->onClick = std::move(fn);
    return img->gameObject();
}

// A control the hub's touch router handles: drawn like a button, pressed through the
// collider it keeps under itself (name and tag as the router reads them).
GameObject* RouterBtn(World& w, GameObject* parent, const char* name, const std::string& label, Vec2 pos, Vec2 size,
                      Color color, const char* tag = "Untagged", float font = 28, Color ink = kDarkInk) {
    GameObject* o = Btn(w, parent, name, label, pos, size, color, {}, font, ink);
    o->GetComponent<Image>()->raycastTarget = false;  // the router takes the pointer
    auto* wc = o->AddComponent<WorldControl>();
    wc->controlName = name;
    wc->controlTag = tag;
    Ref<WorldControl> ref = wc;
    o->GetComponent<Button>()->onClick = [ref] {
        if (ref) ref->Press();
    };
    return o;
}

RectTransform* RT(GameObject* o) { return o->GetComponent<RectTransform>(); }

// Slides a view's anchored position from `from` to `to` with an eased t.
void SlideTo(GameObject* view, Vec2 from, Vec2 to, float t) {
    if (!view) return;
    float k = Evaluate(Ease::QuadInOut, t);
    RT(view)->anchoredPosition = from + (to - from) * k;
}

std::string WeaponName(int id) {
    if (id <= 0) return Tr("setup_weapon_random");
    return Tr("weapon_" + std::string(id < 10 ? "0" : "") + std::to_string(id));
}

// The part of a preview figure its panel shows: feet near the bottom, room for tall hats.
constexpr Vec2 kFigureView{0.0f, 2.0f};
constexpr float kFigureHalfHeight = 2.1f;

struct Preview {
    GameObject* panel = nullptr;
    MenuPreview* menu = nullptr;
    RigImage* picture = nullptr;  // draws the hidden figure on the panel
};

Preview BuildPreview(World& w, GameObject* parent, bool red, Vec2 pos) {
    const char* name = red ? "Player2 Preview" : "Player1 Preview";
    Image* panel = UiPanel(w, parent, name, {0.5f, 0.5f}, pos, {300, 400}, kPanel, 3, red ? kRed : kBlue);
    panel->cornerRadius = 24;
    GameObject* p = panel->gameObject();
    auto* pm = p->AddComponent<MenuPreview>();
    pm->isLeft = !red;

    // The animated figure, dressed in the side's skin, wearing its face and holding its
    // weapon. It stays out of the world (the scenery would cover it); the panel draws it.
    GameObject* pic = Rect(w, p, "Fighter Picture", {0, 40}, {280, 280});
    auto* rigImage = pic->AddComponent<RigImage>();
    rigImage->viewCentre = kFigureView;
    rigImage->viewHalfHeight = kFigureHalfHeight;
    pm->weaponName = [](int id) { return WeaponName(id); };

    // Face arrows beside the head, weapon arrows beside the weapon's name.
    const float headY =
        40 + (FigureJoint("head").y + fighter_tuning::kHeadRadius - kFigureView.y) / kFigureHalfHeight * 140.0f;
    RouterBtn(w, p, red ? "accessR-" : "accessB-", "<", {-118, headY}, {44, 44}, kGrey, "Untagged", 28, kInk);
    RouterBtn(w, p, red ? "accessR+" : "accessB+", ">", {118, headY}, {44, 44}, kGrey, "Untagged", 28, kInk);
    UIText* label = UiText(w, p, "Weapon Name", "", 20, {0, -128}, {200, 40}, kInk);
    pm->weaponLabel = label;
    RouterBtn(w, p, red ? "WeaponRed-" : "WeaponBlue-", "<", {-126, -128}, {40, 44}, kGrey, "Untagged", 28, kInk);
    RouterBtn(w, p, red ? "WeaponRed+" : "WeaponBlue+", ">", {126, -128}, {40, 44}, kGrey, "Untagged", 28, kInk);

    // The skin: its portrait in the panel's corner (the skin cards of the pop-up choose it;
    // the pop-up carries the unlock by video of a locked one).
    GameObject* portraitObj = Rect(w, p, "Skin Portrait", {108, 158}, {64, 64});
    auto* portrait = portraitObj->AddComponent<SkinIcon>();
    portrait->isB = !red;
    portrait->raycastTarget = false;
    auto* skin = p->AddComponent<PlayerMenu>();
    skin->isB = !red;
    skin->idChar = red ? 1 : 0;
    skin->_listOutlineImage = {portrait};
    pm->figure = skin;
    // Built when the panel first comes up (the preview's own Start and the skin's follow).
    pm->buildFigure = [&w, red, rigImage, skin, pm] {
        PreviewFigure figure = BuildPreviewFigure(w, nullptr, {}, !red);
        figure.root->SetActive(false);
        rigImage->figure = figure.root;
        pm->rig = figure.rig;
        skin->skeAnimation = figure.rig;
        skin->listWeapons = figure.blue;
        skin->listWeapons1 = figure.red;
    };
    return {p, pm, rigImage};
}

// Gives a picture its triangles when it first comes up: most runs never open the view
// that shows it.
struct PaintWhenShown : Behaviour {
    VectorImage* image = nullptr;
    std::function<std::vector<Vertex>()> paint;
    void OnEnable() override {
        if (image && paint && image->triangles.empty()) image->triangles = paint();
    }
};

// The option labels follow the hub every frame, whichever route changed it.
struct OptionLabels : Behaviour {
    UIText *diff = nullptr, *health = nullptr, *hand = nullptr, *same = nullptr, *heart = nullptr, *duel = nullptr;
    void LateUpdate() override {
        GameManager* h = GameManager::instance.get();
        if (!h) return;
        auto onOff = [](bool v) { return v ? Tr("setup_on") : Tr("setup_off"); };
        if (diff) diff->text = Tr("setup_difficulty") + ": " + std::to_string(h->AiLevel);
        if (health) health->text = Tr("setup_health_bars") + ": " + onOff(h->HealthBar);
        if (hand) hand->text = Tr("setup_left_handed") + ": " + onOff(h->LeftUser);
        if (same) same->text = Tr("setup_same_weapon") + ": " + onOff(h->RandomSameWeapon);
        if (heart) heart->text = h->HealthBar ? "\u2665" : "\u2661";
        if (duel) duel->text = Tr("setup_sword_duel") + ": " + onOff(h->SwordDuel);
    }
};

}  // namespace

void BuildMenuScene(World& w) {
    GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 12.0f;
    camera->backgroundColor = Color::Bytes(28, 34, 52);
    cam->transform().SetPosition({0, 5});
    cam->AddComponent<AudioSource>();

    GameObject* hubObj = BuildHub(w);
    // A reload of the menu brings a second hub that removes itself; the menu's own
    // objects are wired into the live one.
    GameManager* hub = GameManager::instance ? GameManager::instance.get() : hubObj->GetComponent<GameManager>();

    // The menu's arena behind everything.
    auto* backdrop = w.CreateObject("GameBegin")->AddComponent<GameBegin>();
    for (int i = 0; i < 32; ++i) backdrop->Map.push_back(ArenaTemplate(i));

    GameObject* canvasObj = w.CreateObject("Menu Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->worldCamera = camera;
    canvasObj->AddComponent<RectTransform>();
    w.CreateObject("Focus")->AddComponent<FocusNavigator>();

    auto* mc = w.CreateObject("MenuClick")->AddComponent<MenuClick>();
    Ref<MenuClick> menu = mc;
    auto call = [menu](void (MenuClick::*fn)()) {
        return [menu, fn] {
            if (menu) (menu.get()->*fn)();
        };
    };

    // ---------------------------------------------------------------- main screen
    GameObject* mainView = Rect(w, canvasObj, "Main View", {}, {1280, 720});
    mc->menuView = mainView;
    UIText* title = UiText(w, mainView, "Title", Tr("menu_title"), 96, {0, 210}, {900, 120}, kGold);
    title->raycastTarget = false;
    const char* modeNames[5] = {"Single Play", "Multi Play", "Survival", "Championship", "Adventure"};
    const char* modeKeys[5] = {"menu_single_player", "menu_two_players", "menu_survival", "menu_championship",
                               "menu_adventure"};
    void (MenuClick::*modeFns[5])() = {&MenuClick::OnSinglePlayClick, &MenuClick::OnMultiplayClick,
                                       &MenuClick::OnSurvivalClick, &MenuClick::OnChampionClick,
                                       &MenuClick::OnAdventureClick};
    for (int i = 0; i < 5; ++i)
        Btn(w, mainView, modeNames[i], Tr(modeKeys[i]), {-500.0f + 250.0f * static_cast<float>(i), 20}, {230, 96},
            kMode[i], call(modeFns[i]), 26);
    mc->_buttonSetting = Btn(w, mainView, "Settings", Tr("menu_settings"), {-450, -250}, {200, 64}, kGrey,
                             call(&MenuClick::OpenSettings), 26, kInk);
    Btn(w, mainView, "Rate", Tr("menu_rate"), {-225, -250}, {200, 64}, kGrey, call(&MenuClick::RateClick), 26, kInk);
    // Fallback identifiers of the more-games buttons, used while the list is empty.
    Btn(
        w, mainView, "More Games", Tr("menu_more_games"), {0, -250}, {200, 64}, kGrey,
        [menu] {
            if (menu) menu->OpenMoregameMain("Knockabout+Games");
        },
        26, kInk);
    Btn(
        w, mainView, "More Game Left", Tr("menu_game_left"), {225, -250}, {200, 64}, kGrey,
        [menu] {
            if (menu) menu->OpenMoregameLeft("org.knockabout.tanks");
        },
        26, kInk);
    Btn(
        w, mainView, "More Game Right", Tr("menu_game_right"), {450, -250}, {200, 64}, kGrey,
        [menu] {
            if (menu) menu->OpenMoregameRight("org.knockabout.racers");
        },
        26, kInk);
    hub->PrivacyButton = RouterBtn(w, mainView, "PrivacyButton", Tr("menu_privacy"), {-540, 310}, {170, 52}, kGrey,
                                   "Untagged", 22, kInk);
    UiText(w, mainView, "Hint", Tr("menu_hint"), 22, {0, -320}, {1100, 40}, Color::Bytes(200, 210, 230));

    // ---------------------------------------------------------------- character view
    GameObject* charView = Rect(w, canvasObj, "Character View", {}, {1280, 720});
    mc->_characterView = charView;
    mc->_backInCharacter =
        RouterBtn(w, charView, "Back", Tr("setup_back"), {-540, 310}, {170, 56}, kGrey, "home", 26, kInk);
    Preview left = BuildPreview(w, charView, false, {-430, 10});
    Preview right = BuildPreview(w, charView, true, {430, 10});
    mc->player1 = left.panel;
    mc->player2 = right.panel;
    UiText(w, charView, "Player1 Name", Tr("setup_player1"), 30, {-430, 247}, {260, 44}, kBlue);
    // The opponent's caption goes with its preview.
    GameObject* nameFrame = Rect(w, right.panel, "Name Frame", {-70, 120}, {0, 0});
    UIText* p2name = UiText(w, nameFrame, "Player Name", Tr("setup_enemy"), 30, {70.4f, 117.4f}, {180, 44}, kRed);
    mc->_playerName = RT(p2name->gameObject());
    Btn(
        w, left.panel, "Select Weapon Left", Tr("setup_weapon"), {-70, -235}, {130, 52}, kTeal,
        [menu] {
            if (menu) menu->OnSelectWeaponClick(true);
        },
        24);
    Btn(
        w, left.panel, "Select Skin Left", Tr("setup_skin"), {70, -235}, {130, 52}, kTeal,
        [menu] {
            if (menu) menu->OnSelectSkinsClick(true);
        },
        24);
    Btn(
        w, right.panel, "Select Weapon Right", Tr("setup_weapon"), {-70, -235}, {130, 52}, kTeal,
        [menu] {
            if (menu) menu->OnSelectWeaponClick(false);
        },
        24);
    Btn(
        w, right.panel, "Select Skin Right", Tr("setup_skin"), {70, -235}, {130, 52}, kTeal,
        [menu] {
            if (menu) menu->OnSelectSkinsClick(false);
        },
        24);
    // The difficulty badge on the opponent's preview.
    Image* badge = UiPanel(w, right.panel, "Level Badge", {0.5f, 0.5f}, {-118, 176}, {44, 44}, kGold, 0);
    badge->shape = ImageShape::Circle;
    badge->raycastTarget = false;
    mc->_levelText = UiText(w, badge->gameObject(), "Level", std::to_string(hub->AiLevel), 24, {}, {44, 44}, kDarkInk);
    badge->gameObject()->SetActive(false);  // shown in single-player mode
    // Lock marks of a locked face: pressing one asks for a video that unlocks the face.
    auto* faces = mc->gameObject()->AddComponent<SkinUnlock>();
    for (bool red : {false, true}) {
        GameObject* panel = red ? right.panel : left.panel;
        GameObject* lock = RouterBtn(w, panel, red ? "Verrou Rouge" : "Verrou Bleu", "\u25B6 " + Tr("setup_unlock"),
                                     {0, 168}, {150, 40}, kGold, "Untagged", 22);
        lock->SetActive(false);
        auto* verrou = lock->AddComponent<Verrou>();
        verrou->isLeft = !red;
        verrou->unlock = faces;
        (red ? mc->_lockRight : mc->_lockLeft) = lock;
        (red ? faces->_lockRight : faces->_lockLeft) = lock;
    }
    // Health bars shown on the opponent's side too.
    GameObject* coeur2 = RouterBtn(w, right.panel, "Coeur2", "", {118, 176}, {44, 44}, kGrey, "Untagged", 24, kRed);
    UIText* heart2 = coeur2->GetComponentInChildren<UIText>();

    // Survival: the opponents are the course's enemies.
    Image* enemy = UiPanel(w, charView, "Enemy Survival", {0.5f, 0.5f}, {430, 10}, {300, 400}, kPanel, 3, kGrey);
    enemy->cornerRadius = 24;
    mc->_enemySurvival = enemy->gameObject();
    UiText(w, enemy->gameObject(), "Enemy Title", Tr("setup_survival_enemies"), 28, {0, 150}, {280, 44}, kInk);
    GameObject* enemyPic = Rect(w, enemy->gameObject(), "Enemy Picture", {0, 0}, {240, 240});
    auto* enemyImg = enemyPic->AddComponent<VectorImage>();
    enemyImg->color = Color(0.55f, 0.55f, 0.6f, 1.0f);
    auto* enemyPaint = enemyPic->AddComponent<PaintWhenShown>();
    enemyPaint->image = enemyImg;
    enemyPaint->paint = [] { return FighterPicture(true, 0); };
    UiText(w, enemy->gameObject(), "Enemy Text", Tr("setup_survival_text"), 22, {0, -150}, {280, 60}, kInk);
    enemy->gameObject()->SetActive(false);

    // Middle column: arena, difficulty and the options.
    GameObject* mapChoose = Rect(w, charView, "Map Choose", {0, 150}, {320, 200});
    mc->_mapChoose = mapChoose;
    Image* frame = UiPanel(w, mapChoose, "Map Frame", {0.5f, 0.5f}, {0, 10}, {288, 166}, kPanelEdge, 0);
    frame->raycastTarget = false;
    GameObject* mapPic = Rect(w, mapChoose, "Map Picture", {0, 10}, {280, 158});
    auto* picker = mapPic->AddComponent<MapIndex>();
    picker->_mapImage = mapPic->AddComponent<VectorImage>();
    picker->_listMap.resize(31);  // drawn as the picker first shows each one
    picker->paint = [](int index) { return ArenaPicture(index); };
    picker->_caption = UiText(w, mapChoose, "Map Caption", "", 26, {0, -95}, {280, 40}, kInk);
    picker->_randomMark = UiText(w, mapPic, "Random Mark", "?", 110, {}, {280, 158}, kGold)->gameObject();
    picker->_randomMark->SetActive(false);
    RouterBtn(w, mapChoose, "map-", "<", {-185, 10}, {48, 72}, kGrey, "Untagged", 30, kInk);
    RouterBtn(w, mapChoose, "map+", ">", {185, 10}, {48, 72}, kGrey, "Untagged", 30, kInk);

    mc->_difficul =
        Btn(w, charView, "Difficulty", "", {0, 0}, {340, 52}, kGold, call(&MenuClick::OnChangeDifficulty), 22);
    UIText* diffLabel = mc->_difficul->GetComponentInChildren<UIText>();
    // In the difficulty's place between two players: the sword duel.
    mc->_swordDuel =
        Btn(w, charView, "Sword Duel", "", {0, 0}, {340, 52}, kGold, call(&MenuClick::OnSwordDuelClick), 22);
    mc->_swordDuel->SetActive(false);
    GameObject* health = RouterBtn(w, charView, "Coeur1", "", {0, -64}, {340, 52}, kTeal, "Untagged", 22);
    GameObject* hand = RouterBtn(w, charView, "Left Handed Option", "", {0, -128}, {340, 52}, kTeal, "Untagged", 22);
    GameObject* same = RouterBtn(w, charView, "randomSame Button", "", {0, -192}, {340, 52}, kTeal, "Untagged", 22);
    Btn(w, charView, "Go", Tr("setup_go"), {0, -282}, {260, 80}, kGold, call(&MenuClick::OnGoClick), 36);

    // Championship: the difficulty choice and the bracket, each a screen of its own over
    // the character view (and hidden with it). Built after the set-up's controls so that
    // it covers them, to the eye and to the pointer.
    GameObject* champ = Rect(w, charView, "Championship View", {}, {1280, 720});
    mc->_championshipView = champ;
    ChampionshipView cv = BuildChampionshipView(w, champ);
    for (GameObject* view : {cv.control->_selectMode, cv.control->_detailMode}) {
        auto* backdrop = view->GetComponent<Image>() ? view->GetComponent<Image>() : view->AddComponent<Image>();
        backdrop->color = Color::Bytes(20, 24, 38);  // the screens beneath stay out of sight
    }
    mc->_championshipControl = cv.control;
    mc->_selectChampion = cv.control->_selectMode;
    mc->_detialChampion = cv.control->_detailMode;
    cv.control->_mainAnimation = nullptr;  // the menu's own transitions carry the views
    cv.control->onStartFight = [] {
        if (GameManager* h = GameManager::instance.get()) h->OnGoClick();
    };
    cv.control->onShowMainView = [menu] {
        if (menu) menu->OnBack();
    };
    cv.control->onShowBluePanel = [menu] {
        if (menu && menu->player1) menu->player1->SetActive(true);
    };
    // Both start buttons go the way the set-up screen's Go goes: the first shows the
    // bracket and draws it, the next starts the bracket's fight.
    for (GameObject* b : {cv.control->_selectMode->FindChild("Fight"), cv.control->_buttonPlay})
        if (auto* button = b ? b->GetComponent<Button>() : nullptr)
            button->onClick = [menu] {
                if (menu) menu->OnGoClick();
            };
    champ->SetActive(false);

    auto* labels = charView->AddComponent<OptionLabels>();
    labels->diff = diffLabel;
    // The duel's button is hidden already: its label is found among hidden children.
    labels->duel = mc->_swordDuel->GetComponentInChildren<UIText>(true);
    labels->health = health->GetComponentInChildren<UIText>();
    labels->hand = hand->GetComponentInChildren<UIText>();
    labels->same = same->GetComponentInChildren<UIText>();
    labels->heart = heart2;
    labels->LateUpdate();
    charView->SetActive(false);

    // ---------------------------------------------------------------- weapon and skin pop-up
    GameObject* popup = Rect(w, canvasObj, "Weapon View", {}, {1280, 720});
    popup->AddComponent<ModalPanel>();
    mc->weaponView = popup;
    Image* dim = popup->AddComponent<Image>();
    dim->color = Color(0, 0, 0, 0.55f);  // takes the presses around the card too
    Image* card = UiPanel(w, popup, "Popup Card", {0.5f, 0.5f}, {}, {1180, 660}, kPanel, 3, kGold);
    card->cornerRadius = 28;
    GameObject* light = Rect(w, card->gameObject(), "Light", {0, 290}, {1180, 80});
    auto* beam = light->AddComponent<VectorImage>();
    Color glow = Color(1.0f, 0.9f, 0.5f, 0.25f), none = Color(1.0f, 0.9f, 0.5f, 0.0f);
    beam->triangles = {{{0.0f, 1.0f}, glow}, {{0.35f, 1.0f}, glow}, {{0.7f, 0.0f}, none}};
    mc->_light = light;
    mc->_namePopup =
        UiText(w, card->gameObject(), "Popup Title", Tr("popup_weapon_title"), 40, {0, 290}, {500, 56}, kGold);
    GameObject* list = Rect(w, card->gameObject(), "List Weapon", {0, 0}, {1140, 560});
    mc->listWeapon = list;
    // One card per weapon: free ones pick, locked ones preview on the side's fighter and
    // offer their unlock (a video, or coins) below.
    WeaponCardHooks hooks;
    hooks.onChangeWeapon = [](int id, bool isLeft) {
        if (GameManager* h = GameManager::instance.get()) h->OnChangeWeapon(id, isLeft);
    };
    hooks.resetWeapon = [menu](bool isLeft, int id) {
        if (!menu) return;
        GameObject* side = isLeft ? menu->player1 : menu->player2;
        if (auto* p = side ? side->GetComponent<MenuPreview>() : nullptr) p->ResetWeapon(id);
    };
    hooks.openShop = [menu] {
        if (menu) menu->OpenShop();
    };
    // Built when the pop-up first opens: thirty-one cards with their icons are a good part
    // of the menu's start, and most visits never open it.
    auto cards = std::make_shared<std::optional<WeaponCards>>();
    World* world = &w;
    mc->onWeaponPopupOpen = [cards, world, list, hooks](bool isLeft) {
        if (!*cards) {
            *cards = BuildWeaponCards(*world, list, hooks);
            WeaponCards& c = **cards;
            RT(c.container)->anchoredPosition = {0, 10};
            for (GameObject* b : {c.videoLeft, c.coinLeft}) RT(b)->anchoredPosition = {-330, -283};
            for (GameObject* b : {c.videoRight, c.coinRight}) RT(b)->anchoredPosition = {330, -283};
        }
        OpenWeaponCards(**cards, isLeft);
    };
    mc->onWeaponPopupClose = [cards] {
        if (*cards) CloseWeaponCards(**cards);
    };
    GameObject* skins = Rect(w, card->gameObject(), "List Skins", {0, -10}, {900, 420});
    mc->_listSkins = skins;
    {
        auto* leftSkin = mc->player1 ? mc->player1->GetComponent<PlayerMenu>() : nullptr;
        auto* rightSkin = mc->player2 ? mc->player2->GetComponent<PlayerMenu>() : nullptr;
        HeroForm* form = BuildHeroForm(w, canvasObj);
        Ref<HeroForm> formRef = form;
        std::vector<UISkins*> skinCards = BuildSkinCards(w, skins, {0, 40}, true, leftSkin, rightSkin, [formRef] {
            if (formRef) formRef->Open();
        });
        for (PlayerMenu* pm : {leftSkin, rightSkin}) {
            if (!pm) continue;
            pm->skinCards = skinCards;
            // A locked skin tried on offers its video at the foot of the pop-up.
            Ref<PlayerMenu> skinRef = pm;
            GameObject* unlock = Btn(
                w, skins, pm->isB ? "Unlock Skin Left" : "Unlock Skin Right", "\u25B6 " + Tr("unlock_watch_video"),
                {pm->isB ? -330.0f : 330.0f, -283}, {260, 60}, kGold,
                [skinRef] {
                    if (skinRef) skinRef->OnUnLockSkinClick(0);
                },
                22);
            unlock->SetActive(false);
            pm->btLock = unlock;
        }
        // The side's figure beside the cards tries each skin on as it is chosen.
        std::array<Ref<GameObject>, 2> tryOn;
        for (bool isLeft : {true, false}) {
            GameObject* view =
                Rect(w, skins, isLeft ? "Try On Left" : "Try On Right", {isLeft ? -505.0f : 505.0f, -215}, {130, 190});
            auto* img = view->AddComponent<RigImage>();
            img->viewCentre = kFigureView;
            img->viewHalfHeight = kFigureHalfHeight;
            view->SetActive(false);
            tryOn[isLeft ? 0 : 1] = view;
        }
        std::array<Ref<MenuPreview>, 2> sides = {left.menu, right.menu};
        std::array<Ref<RigImage>, 2> panelPictures = {left.picture, right.picture};
        mc->onSkinPopupOpen = [skinCards, tryOn, sides, panelPictures](bool isLeft) {
            for (UISkins* c : skinCards) c->Init(isLeft);
            for (std::size_t i = 0; i < 2; ++i) {
                if (!tryOn[i]) continue;
                // The panel's own figure, built by now unless the panel never came up.
                if (sides[i]) sides[i]->EnsureFigure();
                if (auto* view = tryOn[i]->GetComponent<RigImage>(); view && panelPictures[i])
                    view->figure = panelPictures[i]->figure;
                tryOn[i]->SetActive(isLeft == (i == 0));
            }
        };
    }
    UiText(w, skins, "Skins Text", Tr("popup_skins_text"), 24, {0, -170}, {800, 40}, kInk);
    skins->SetActive(false);
    Btn(w, card->gameObject(), "Close", Tr("popup_close"), {0, -283}, {220, 60}, kTeal,
        call(&MenuClick::ClosePopupWeapon), 28);
    auto* popAnim = popup->AddComponent<Animator>();
    Ref<GameObject> cardRef = card->gameObject();
    popAnim->AddState({"EnablePopupWeapon", kPopupIn, false, [cardRef](GameObject&, float t) {
                           if (!cardRef) return;
                           float s = 0.6f + 0.4f * Evaluate(Ease::BackOut, t);
                           cardRef->transform().SetLocalScale({s, s});
                       }});
    popAnim->AddState({"DisablePopupWeapon", kPopupOut, false, [cardRef](GameObject&, float t) {
                           if (!cardRef) return;
                           float s = 1.0f - 0.7f * Evaluate(Ease::QuadIn, t);
                           cardRef->transform().SetLocalScale({s, s});
                       }});
    popup->SetActive(false);

    // ---------------------------------------------------------------- update pop-up
    GameObject* update = Rect(w, canvasObj, "Popup Update", {}, {1280, 720});
    update->AddComponent<ModalPanel>();
    update->AddComponent<Image>()->color = Color(0, 0, 0, 0.55f);
    Image* ucard = UiPanel(w, update, "Update Card", {0.5f, 0.5f}, {}, {560, 340}, kPanel, 3, kGold);
    ucard->cornerRadius = 28;
    UiText(w, ucard->gameObject(), "Update Title", Tr("update_title"), 36, {0, 110}, {500, 50}, kGold);
    UiText(w, ucard->gameObject(), "Update Text", Tr("update_text"), 26, {0, 35}, {500, 40}, kInk);
    UiText(w, ucard->gameObject(), "Update Text 2", Tr("update_text_2"), 26, {0, -5}, {500, 40}, kInk);
    GameObject* btUpdate = Btn(w, ucard->gameObject(), "Update", Tr("update_now"), {108, -127.6f}, {190, 60}, kTeal,
                               call(&MenuClick::ClickUpdate), 26);
    GameObject* btLater = Btn(w, ucard->gameObject(), "Later", Tr("update_later"), {-108, -127.6f}, {190, 60}, kGrey,
                              call(&MenuClick::ClickLatter), 26, kInk);
    mc->_popupUpdate = update;
    mc->_btUpdate = RT(btUpdate);
    mc->_btLatter = RT(btLater);
    update->SetActive(false);

    // ---------------------------------------------------------------- data-protection notice
    Image* gdp = UiPanel(w, canvasObj, "Gdp", {0.5f, 0.5f}, {}, {760, 280}, Color::Bytes(24, 28, 40, 245), 3, kGold);
    gdp->cornerRadius = 28;
    gdp->gameObject()->AddComponent<ModalPanel>();
    UiText(w, gdp->gameObject(), "Gdp Text", Tr("gdp_text"), 28, {0, 60}, {700, 44}, Color::Bytes(235, 238, 245));
    UiText(w, gdp->gameObject(), "Gdp Text 2", Tr("gdp_text_2"), 28, {0, 12}, {700, 44}, Color::Bytes(235, 238, 245));
    Ref<GameObject> notice = gdp->gameObject();
    Btn(w, gdp->gameObject(), "Gdp OK", Tr("gdp_ok"), {0, -85}, {180, 64}, kTeal, [notice] {
        if (notice) notice->SetActive(false);
    });
    gdp->gameObject()->SetActive(false);

    // ---------------------------------------------------------------- transitions
    // Main screen <-> character view: the views slide past each other; variant 1 moves
    // sideways, variant 2 up and down.
    auto* anim = canvasObj->AddComponent<Animator>();
    mc->_animMainScreen = anim;
    Ref<GameObject> mainRef = mainView, charRef = charView;
    auto modeIn = [mainRef, charRef](Vec2 away) {
        return [mainRef, charRef, away](GameObject&, float t) {
            if (!mainRef || !charRef) return;
            if (t <= 0.0f) mainRef->SetActive(true);
            SlideTo(mainRef.get(), {}, away * -1.0f, t);
            SlideTo(charRef.get(), away, {}, t);
            if (t >= 1.0f) mainRef->SetActive(false);
        };
    };
    anim->AddState({"ClickSinglePlay1", kSlide, false, modeIn({1280, 0})});
    anim->AddState({"ClickSinglePlay2", kSlide, false, modeIn({0, -720})});
    anim->AddState({"ClickChampionship1", kSlide, false, modeIn({-1280, 0})});
    anim->AddState({"ClickChampionship2", kSlide, false, modeIn({0, 720})});
    anim->AddState({"BackToMain", kSlide, false, [mainRef, charRef](GameObject&, float t) {
                        if (!mainRef || !charRef) return;
                        if (t <= 0.0f) mainRef->SetActive(true);
                        SlideTo(mainRef.get(), {-1280, 0}, {}, t);
                        SlideTo(charRef.get(), {}, {1280, 0}, t);
                        if (t >= 1.0f) {
                            charRef->SetActive(false);
                            RT(charRef.get())->anchoredPosition = {};
                        }
                    }});

    // The championship's own moves: back from the ladder to the main screen, and the
    // ladder of a new championship growing in.
    anim->AddState({"ChampionToMain", kSlide, false, [mainRef, charRef](GameObject&, float t) {
                        if (!mainRef || !charRef) return;
                        if (t <= 0.0f) mainRef->SetActive(true);
                        SlideTo(mainRef.get(), {0, 720}, {}, t);
                        SlideTo(charRef.get(), {}, {0, -720}, t);
                        if (t >= 1.0f) {
                            charRef->SetActive(false);
                            RT(charRef.get())->anchoredPosition = {};
                        }
                    }});
    Ref<GameObject> ladderRef = cv.control->_detailMode;
    anim->AddState({"CreateNewChampion", kSlide, false, [ladderRef](GameObject&, float t) {
                        if (!ladderRef) return;
                        if (t <= 0.0f) ladderRef->SetActive(true);
                        float k = 0.5f + 0.5f * Evaluate(Ease::BackOut, t);
                        ladderRef->transform().SetLocalScale({k, k});
                    }});

    WireMenuPopups(w, mc, canvasObj);
    w.CreateObject("Launcher")->AddComponent<FightLauncher>();
}

}  // namespace ka
