#include "scenes/menu/menu_scene.h"

#include "core/game_begin.h"
#include "core/game_manager.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "scenes/fight/fight_scene.h"
#include "scenes/launch.h"
#include "scenes/prefabs/hub_prefab.h"
#include "scenes/prefabs/ui_kit.h"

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
        hub->player2Te = hub->OnePlayer ? "Enemy" : "Player 2";
        hub->TransitionTimerFight = 40;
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

    BuildHub(w);

    // The menu's arena behind everything.
    auto* backdrop = w.CreateObject("GameBegin")->AddComponent<GameBegin>();
    for (int i = 0; i < 32; ++i) backdrop->Map.push_back(ArenaTemplate(i));

    GameObject* canvasObj = w.CreateObject("Menu Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->worldCamera = camera;
    canvasObj->AddComponent<RectTransform>();
    UiText(w, canvasObj, "Title", "Knockabout", 96, {0, 60}, {900, 120}, Color::Bytes(255, 226, 110));
    UiText(w, canvasObj, "Hint", "Get ready...", 36, {0, -60}, {900, 60}, Color::Bytes(200, 210, 230));

    // The data-protection notice, shown at start in the countries that ask for it.
    Image* gdp = UiPanel(w, canvasObj, "Gdp", {0.5f, 0.5f}, {}, {760, 260}, Color::Bytes(24, 28, 40, 240), 3,
                         Color::Bytes(255, 226, 110));
    gdp->cornerRadius = 28;
    UiText(w, gdp->gameObject(), "Gdp Text", "Your progress is kept on this device.\nNo personal data leaves it.", 30,
           {0, 40}, {700, 120}, Color::Bytes(235, 238, 245));
    Ref<GameObject> notice = gdp->gameObject();
    UiButton(w, gdp->gameObject(), "Gdp OK", "OK", {0, -80}, Color::Bytes(0, 200, 180), [notice] {
        if (notice) notice->SetActive(false);
    }, {180, 64}, Color::Bytes(16, 20, 28));
    gdp->gameObject()->SetActive(false);

    w.CreateObject("Launcher")->AddComponent<FightLauncher>();
}

}  // namespace ka
