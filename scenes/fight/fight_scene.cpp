// SPDX-License-Identifier: MIT
#include "scenes/fight/fight_scene.h"

#include "arenas/arena_loader.h"
#include "core/camera_dual_joystick.h"
#include "core/decor_behaviours.h"
#include "core/desktop_controls.h"
#include "core/dual_joystick_touch_contoller.h"
#include "core/endgame.h"
#include "core/game_begin.h"
#include "core/game_manager.h"
#include "core/weapon_choose.h"
#include "modes/barre.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/time/presentation.h"
#include "platform/time/time.h"
#include "scenes/fight/fight_tuning.h"
#include "scenes/fight/round_moment.h"
#include "scenes/prefabs/fighter.h"
#include "scenes/prefabs/hazards.h"
#include "scenes/prefabs/hit_logic.h"
#include "scenes/prefabs/popups.h"
#include "scenes/prefabs/round_ui.h"
#include "scenes/prefabs/survival_course.h"
#include "scenes/prefabs/ui_kit.h"
#include "scenes/prefabs/weapons/epe_double.h"
#include "scenes/prefabs/weapons/fighter_weapons.h"
#include "text/string_resource_manager.h"

namespace ka {

namespace {

using namespace fight_tuning;

// A vertical colour ramp behind everything, in world space.
class SkyGradient : public Renderer {
public:
    Color top, bottom;
    Vec2 min, max;
    void Draw(const DrawContext& ctx) override {
        Vertex v[4] = {{ctx.ToPixel({min.x, max.y}), top},
                       {ctx.ToPixel(max), top},
                       {ctx.ToPixel({max.x, min.y}), bottom},
                       {ctx.ToPixel(min), bottom}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        ctx.backend.FillTriangles(v, idx);
    }
};

GameObject* Solid(World& w, GameObject* parent, const char* name, const char* tag, Vec2 center, Vec2 size, Color color,
                  float bounce = 0.0f) {
    GameObject* o = w.CreateObject(name, parent);
    o->tag = tag;
    o->SetLayer(10);
    o->transform().SetPosition(center);
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetFriction(0.8f);
    c->SetBounciness(bounce);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::RoundedRect;
    s->cornerRadius = 0.2f;
    s->size = size;
    s->color = color;
    s->outlineColor = kEdge;
    s->outlineWidth = 0.08f;
    s->sortingOrder = -5;
    return o;
}

GameObject* BuildTestArena(World& w) {
    GameObject* arena = w.CreateObject("Test Arena");
    GameObject* sky = w.CreateObject("Sky", arena);
    auto* g = sky->AddComponent<SkyGradient>();
    g->top = kSkyTop;
    g->bottom = kSkyBottom;
    g->min = {-60, -20};
    g->max = {60, 40};
    g->sortingOrder = -100;
    for (int i = 0; i < 4; ++i) {
        GameObject* hill = w.CreateObject("Hill", arena);
        // Centres fall at x = -27, -9, 9 and 27, with widths alternating between 16 and 19.
        hill->transform().SetPosition({-27.0f + 18.0f * static_cast<float>(i), -1.0f});
        auto* s = hill->AddComponent<SpriteRenderer>();
        s->shape = SpriteShape::Circle;
        s->size = {16.0f + 3.0f * static_cast<float>(i % 2), 16.0f};
        s->color = kHill;
        s->sortingOrder = -90;
    }
    // Ground top at y = 0 from wall to wall, a step on each side and a spring in a dip.
    Solid(w, arena, "Ground", "sol", {0, -2.0f}, {40.0f, 4.0f}, kGrass);
    // Its top at y = -4 is exactly the bottom of the ground block, so the two join without a gap.
    Solid(w, arena, "Earth", "sol", {0, -8.0f}, {40.0f, 8.0f}, kEarth);
    Solid(w, arena, "Wall L", "mur", {-20.5f, 8.0f}, {1.5f, 24.0f}, kWall);
    Solid(w, arena, "Wall R", "mur", {20.5f, 8.0f}, {1.5f, 24.0f}, kWall);
    Solid(w, arena, "Ledge L", "sol", {-15.0f, 3.5f}, {5.0f, 0.7f}, kGrass);
    Solid(w, arena, "Ledge R", "sol", {15.0f, 3.5f}, {5.0f, 0.7f}, kGrass);
    // Rests on the ground, from y = 0 to 0.3.
    Solid(w, arena, "Spring", "rebond", {0, 0.15f}, {2.4f, 0.3f}, kSpring);
    // These bounds repeat the arena's geometry: the walls' inner faces at -20.5 + 0.75 = -19.75
    // and its mirror, the ground top at 0 and the wall tops at 8 + 12 = 20. Change them together
    // with the blocks above.
    AddLethalEdges(w, arena, -19.75f, 19.75f, 0.0f, 20.0f);
    return arena;
}

// The pause button: it opens the settings pop-up and stops the game clock until play
// resumes.
void BuildPause(World& w, GameObject* canvas, GameBegin* begin) {
    Ref<GameBegin> beginRef = begin;
    GameObject* button = UiButton(w, canvas, "Pause Button", "II", {}, Color::Bytes(24, 28, 40, 170),
                                  [beginRef] {
                                      if (beginRef) beginRef->ClickPause();
                                  },
                                  {64, 64});
    PlacePauseButton(button);
    button->GetComponent<Image>()->shape = ImageShape::Circle;
}

// The fight's pop-ups above the round's UI: settings and the end-of-match bar; and the
// fade overlays above everything (the hub's overlay sits at 50).
GameObject* PopupCanvas(World& w, const char* name, Camera* camera, int order) {
    GameObject* canvasObj = w.CreateObject(name);
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->worldCamera = camera;
    canvas->sortingOrder = order;
    canvasObj->AddComponent<RectTransform>();
    return canvasObj;
}

void BuildFightPopups(World& w, Camera* camera, GameBegin* begin) {
    // Settings above the hub's coin panel (a decided round may still show it), the
    // end-of-match bar below the hub's message pop-up.
    begin->_popupSetting = BuildSettingsPopup(w, PopupCanvas(w, "Settings Canvas", camera, 60), true, begin);
    GameObject* endgame = BuildPopupEndgame(w, PopupCanvas(w, "Popup Canvas", camera, 40));
    GameObject* fades = BuildFadeOverlays(w);
    WireRoundEndPopups(w, endgame, fades->FindChild("Flash"));
}

// Builds the picture of one joystick, mirrored between the bottom corners by the right flag. The
// caller adds the joystick behaviour to the returned disk.
GameObject* Disk(World& w, GameObject* canvas, const char* name, bool right) {
    GameObject* disk = w.CreateObject(name, canvas);
    auto* rt = disk->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = right ? Vec2{1, 0} : Vec2{0, 0};
    rt->anchoredPosition = right ? Vec2{-200, 190} : Vec2{200, 190};
    rt->sizeDelta = {kDiskSize, kDiskSize};
    auto* img = disk->AddComponent<Image>();
    img->shape = ImageShape::Circle;
    img->color = kDisk;
    img->outlineColor = kDiskRim;
    img->outlineWidth = 4;
    GameObject* knob = w.CreateObject(std::string(name) + " Knob", disk);
    auto* krt = knob->AddComponent<RectTransform>();
    krt->sizeDelta = {kKnobSize, kKnobSize};
    auto* kimg = knob->AddComponent<Image>();
    kimg->shape = ImageShape::Circle;
    kimg->color = kKnob;
    // Keeps the knob from taking touches meant for the disk under it.
    kimg->raycastTarget = false;
    return disk;
}

}  // namespace

// A round-end zone on every lethal trigger of an arena, and its sky colour on the camera.
Template ArenaTemplate(int index) {
    return [index](World& w) -> GameObject* {
        ArenaLoadOptions options = WithArenaHazards();
        options.onLethalZone = [](GameObject* zone) { zone->AddComponent<endgame>(); };
        ArenaLoadResult arena = LoadArena(w, index, options);
        if (GameObject* cam = w.Find("Main Camera"))
            if (auto* camera = cam->GetComponent<Camera>()) camera->backgroundColor = arena.background;
        return arena.root;
    };
}

void BuildFightScene(World& w) {
    PhysicsWorld& physics = w.physics();
    physics.SetGravity(kGravity);
    SetWeaponLayerMatrix(w);

    GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition(kCameraStart);
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = kSkyBottom;
    cam->AddComponent<AudioSource>();

    GameObject* fx = w.CreateObject("SoundEffect");
    fx->AddComponent<AudioSource>();
    auto* follower = fx->AddComponent<Sound>();
    follower->source = fx->GetComponent<AudioSource>();

    GameObject* canvasObj = w.CreateObject("Joystick Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->worldCamera = camera;
    canvas->sortingOrder = 10;
    canvasObj->AddComponent<RectTransform>();
    GameObject* leftDisk = Disk(w, canvasObj, "LeftJoystick", false);
    GameObject* rightDisk = Disk(w, canvasObj, "RightJoystick", true);
    auto* left = leftDisk->AddComponent<LeftJoystick>();
    auto* right = rightDisk->AddComponent<RightJoystick>();
    left->joystickHandleDistance = right->joystickHandleDistance = kKnobTravelDivisor;
    auto* touch = w.CreateObject("Touch Controller")->AddComponent<DualJoystickTouchContoller>();
    touch->leftJoystickBackgroundImage = leftDisk->GetComponent<Image>();
    touch->rightJoystickBackgroundImage = rightDisk->GetComponent<Image>();

    // Keys and controllers act before the fighters read their joysticks each step.
    auto* desk = w.CreateObject("Desktop Controls")->AddComponent<DesktopControls>();
    desk->leftJoystick = left;
    desk->rightJoystick = right;

    RoundUi ui = BuildRoundUi(w);
    FighterParts blue = BuildFighter(w, false, kBlueSpawn, left, right);
    FighterParts red = BuildFighter(w, true, kRedSpawn, left, right);

    // The match set-up builds the round's arena when it starts: indices 0 to 31 from the
    // arena files, and the training ground the tests use.
    auto* begin = static_cast<GameBegin*>(ui.view);
    for (int i = 0; i < ArenaCount(); ++i) begin->Map.push_back(ArenaTemplate(i));
    begin->Map.push_back([](World& world) { return BuildTestArena(world); });
    begin->SurvivalMap = SurvivalCourseTemplate(ui.blueBar);
    begin->rbjoueur1 = blue.body->GetComponent<RigidBody>();
    begin->rbjoueur2 = red.body->GetComponent<RigidBody>();
    begin->_delayTime = kStartDelay;
    begin->MapSelection = 0;  // kept in survival, where anything but 21 means the course
    begin->JoystickToErase = leftDisk;
    begin->JoystickDroiteToErase = rightDisk;
    if (ui.blueBar)
        begin->BarreGauche =
            ui.blueBar->gameObject()->parent() ? ui.blueBar->gameObject()->parent() : ui.blueBar->gameObject();
    if (ui.redBar)
        begin->BarreDroite =
            ui.redBar->gameObject()->parent() ? ui.redBar->gameObject()->parent() : ui.redBar->gameObject();
    GameObject* boardCanvas = ui.canvas ? ui.canvas : canvasObj;
    begin->ScoreGauche = BuildScoreBoard(w, boardCanvas, false, kBlueScore);
    begin->ScoreDroite = BuildScoreBoard(w, boardCanvas, true, kRedScore);
    BuildPause(w, canvasObj, begin);
    BuildFightPopups(w, camera, begin);
    // Keys steer the fighters; the focus only moves inside a shown pop-up.
    w.CreateObject("Focus")->AddComponent<FocusNavigator>()->onlyInModal = true;
    WireWeaponChoose(w, *w.CreateObject("weaponChoose")->AddComponent<weaponChoose>());
    WireHitLogic(w);
    // Two players who asked for it get a free blade each; never a single player or survival.
    AddSwordDuel(w, GameManager::instance.get(), left, right);
    if (GameManager* hub = GameManager::instance.get(); hub && hub->Survival)
        WireSurvivalHud(w, ui);
    else
        AddDuelMeteorShower(w, ui.blueBar, ui.redBar);

    // A new round starts with no freeze, slow motion or zoom left over from the last one.
    Presentation::Reset();
    auto* moment = w.CreateObject("Round Moment")->AddComponent<RoundMoment>();
    moment->blue = blue.body;
    moment->red = red.body;

    auto* framing = cam->AddComponent<cameraDualJoystick>();
    framing->cam = camera;
    framing->tailleCamera = kCameraSize;
    framing->Joueur = blue.body;
    framing->Joueur2 = red.body;
}

}  // namespace ka
