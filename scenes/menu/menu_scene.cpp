#include "scenes/menu/menu_scene.h"

#include "core/game_begin.h"
#include "core/game_manager.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "scenes/fight/fight_scene.h"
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

    // The data-protection notice, shown at start in the countries that ask for it.
    GameObject* gdp = w.CreateObject("Gdp", canvasObj);
    auto* grt = gdp->AddComponent<RectTransform>();
    grt->sizeDelta = {760, 260};
    auto* gimg = gdp->AddComponent<Image>();
    gimg->shape = ImageShape::RoundedRect;
    gimg->cornerRadius = 28;
    gimg->color = Color::Bytes(24, 28, 40, 240);
    gimg->outlineColor = Color::Bytes(255, 226, 110);
    gimg->outlineWidth = 3;
    GameObject* note = w.CreateObject("Gdp Text", gdp);
    auto* nrt = note->AddComponent<RectTransform>();
    nrt->sizeDelta = {700, 120};
    nrt->anchoredPosition = {0, 40};
    auto* ntext = note->AddComponent<UIText>();
    ntext->text = "Your progress is kept on this device.\nNo personal data leaves it.";
    ntext->fontSize = 30;
    ntext->color = Color::Bytes(235, 238, 245);
    GameObject* ok = w.CreateObject("Gdp OK", gdp);
    auto* ort = ok->AddComponent<RectTransform>();
    ort->sizeDelta = {180, 64};
    ort->anchoredPosition = {0, -80};
    auto* oimg = ok->AddComponent<Image>();
    oimg->shape = ImageShape::RoundedRect;
    oimg->cornerRadius = 20;
    oimg->color = Color::Bytes(0, 200, 180);
    auto* oktext = ok->AddComponent<UIText>();
    oktext->text = "OK";
    oktext->fontSize = 32;
    oktext->color = Color::Bytes(16, 20, 28);
    Ref<GameObject> notice = gdp;
    ok->AddComponent<Button>()->onClick = [notice] {
        if (notice) notice->SetActive(false);
    };
    gdp->SetActive(false);

    w.CreateObject("Launcher")->AddComponent<FightLauncher>();
}

}  // namespace ka
