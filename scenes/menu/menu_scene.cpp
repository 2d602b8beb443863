#include "scenes/menu/menu_scene.h"

#include "core/game_manager.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "scenes/launch.h"
#include "scenes/prefabs/hub_prefab.h"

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
        hub->OnePlayer = l.mode == "single";
        hub->Survival = l.mode == "survival";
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
    camera->orthographicSize = 6.0f;
    camera->backgroundColor = Color::Bytes(28, 34, 52);

    BuildHub(w);

    GameObject* canvasObj = w.CreateObject("Menu Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->worldCamera = camera;
    canvasObj->AddComponent<RectTransform>();
    GameObject* title = w.CreateObject("Title", canvasObj);
    auto* rt = title->AddComponent<RectTransform>();
    rt->sizeDelta = {900, 120};
    rt->anchoredPosition = {0, 60};
    auto* text = title->AddComponent<UIText>();
    text->text = "Knockabout";
    text->fontSize = 96;
    text->color = Color::Bytes(255, 226, 110);
    GameObject* hint = w.CreateObject("Hint", canvasObj);
    auto* hrt = hint->AddComponent<RectTransform>();
    hrt->sizeDelta = {900, 60};
    hrt->anchoredPosition = {0, -60};
    auto* htext = hint->AddComponent<UIText>();
    htext->text = "Get ready...";
    htext->fontSize = 36;
    htext->color = Color::Bytes(200, 210, 230);

    w.CreateObject("Launcher")->AddComponent<FightLauncher>();
}

}  // namespace ka
