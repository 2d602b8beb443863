// SPDX-License-Identifier: MIT
#include "scenes/splash/splash_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "scenes/prefabs/ui_kit.h"
#include "services/ads_manager.h"
#include "services/spl_page_control.h"
#include "text/string_resource_manager.h"

namespace ka {

namespace {
// This build's version code, compared with the one the update notice announces.
constexpr int kVersionCode = 2;

const Color kNight = Color::Bytes(20, 24, 38);
const Color kBlue = Color::Bytes(41, 182, 255);
const Color kRed = Color::Bytes(255, 74, 90);
const Color kGold = Color::Bytes(255, 226, 110);
// The fourth value is the alpha: 245 of 255 leaves the pop-ups very slightly see-through.
const Color kPanel = Color::Bytes(28, 34, 52, 245);
const Color kInk = Color::Bytes(235, 238, 245);

// A ring of dots that chases itself while the plug-in starts.
class LoadingDots : public Behaviour {
public:
    // Filled by BuildSplashScene in order around the ring; a dot's index sets how far it lags
    // behind the first.
    std::vector<Image*> dots;
    void Update() override {
        // Unscaled time keeps the ring turning even if the game's time is slowed or stopped.
        m_t += world().time().unscaledDeltaTime;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            // The ring makes 1.2 turns a second, each dot lagging by its share of a turn. The lag
            // is below 1, so adding 10 keeps the value positive; fmod would otherwise return
            // negative phases near the start.
            float phase = std::fmod(m_t * 1.2f - static_cast<float>(i) / static_cast<float>(dots.size()) + 10.0f, 1.0f);
            // Fades from 1 down towards 0.25 over a turn. At time 0, dot 2 of 8 has phase 0.75 and
            // alpha 0.4375.
            dots[i]->color.a = 0.25f + 0.75f * (1.0f - phase);
        }
    }

private:
    float m_t = 0.0f;
};

Image* Disc(World& w, GameObject* parent, const char* name, Vec2 pos, float size, Color c) {
    Image* img = UiPanel(w, parent, name, {0.5f, 0.5f}, pos, {size, size}, c, 0.0f);
    img->shape = ImageShape::Circle;
    // Decoration must not catch taps meant for the buttons.
    img->raycastTarget = false;
    return img;
}

Image* Bar(World& w, GameObject* parent, const char* name, Vec2 pos, Vec2 size, Color c) {
    Image* img = UiPanel(w, parent, name, {0.5f, 0.5f}, pos, size, c, 0.0f);
    // Half the shorter side rounds the ends fully: an 18 by 86 body gets a radius of 9.
    img->cornerRadius = std::min(size.x, size.y) * 0.5f;
    img->raycastTarget = false;
    return img;
}

// One stick fighter of the logo, facing the middle: `side` -1 stands left, +1 right.
void Fighter(World& w, GameObject* logo, float side, Color c) {
    // Offsets multiplied by -side point to the middle for both fighters, so one set of numbers
    // draws the mirrored pair.
    const float x = 150.0f * side;
    Disc(w, logo, "Head", {x, 96}, 58, c);
    Bar(w, logo, "Body", {x, 26}, {18, 86}, c);
    Bar(w, logo, "Leg", {x - 12, -40}, {15, 56}, c);
    Bar(w, logo, "Leg", {x + 12, -40}, {15, 56}, c);
    Bar(w, logo, "Arm", {x - 46 * side, 48}, {82, 15}, c);
    // For the left fighter the arm spans x -145 to -63 and the blade -70 to -6, so the blade
    // starts inside the hand and stops 6 short of the middle.
    Bar(w, logo, "Blade", {x - 112 * side, 48}, {64, 9}, kInk);
}

// Our logo: a blue and a red stick fighter crossing blades over a spark.
void Logo(World& w, GameObject* parent) {
    GameObject* logo = w.CreateObject("Logo", parent);
    UiRect(logo, {0.5f, 0.5f}, {0, 90}, {520, 260});
    Bar(w, logo, "Ground", {0, -74}, {460, 12}, Color::Bytes(58, 70, 96));
    Fighter(w, logo, -1, kBlue);
    Fighter(w, logo, 1, kRed);
    Disc(w, logo, "Spark Glow", {0, 48}, 54, Color::Bytes(255, 226, 110, 90));
    // Spans x -12 to 12 at blade height, bridging the gap between the two tips.
    Disc(w, logo, "Spark", {0, 48}, 24, kGold);
    UiText(w, logo, "Title", "KNOCKABOUT", 84, {0, -140}, {800, 110}, kGold);
}
}  // namespace

// Instance is set by hand here, so when the component's own Start runs later it finds itself there
// and is not taken for a duplicate.
AdsManager* EnsureAdsManager(World& world) {
    if (AdsManager::Instance) return AdsManager::Instance.get();
    GameObject* o = world.CreateObject("AdsManager");
    auto* ads = o->AddComponent<AdsManager>();
    // Started now rather than at the next frame, so the scene that follows finds it.
    world.DontDestroyOnLoad(o);
    AdsManager::Instance = ads;
    SetAdPolicy(ads);
    // Init creates the interstitial wrapper that the next call listens on; in the other order that
    // call would return without registering anything. The listener is registered here because no
    // splash scene has done it.
    ads->Init();
    ads->ListenToInterstitials();
    return ads;
}

// The page control comes before the pop-ups because their buttons call it and its fields receive
// their parts. Both pop-ups are built complete, then hidden. The ad manager comes last, with a
// hook leading back to the page control.
void BuildSplashScene(World& w) {
    GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 12.0f;
    camera->backgroundColor = kNight;

    GameObject* canvasObj = w.CreateObject("Splash Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->worldCamera = camera;
    canvasObj->AddComponent<RectTransform>();
    Logo(w, canvasObj);

    GameObject* loading = w.CreateObject("Loading", canvasObj);
    UiRect(loading, {0.5f, 0.5f}, {0, -170}, {200, 40});
    auto* dots = loading->AddComponent<LoadingDots>();
    for (int i = 0; i < 8; ++i) {
        // Sine for x and cosine for y start the ring at the top and run clockwise in steps of 45
        // degrees: dot 0 is at (0, 26), dot 2 at (26, 0).
        float a = static_cast<float>(i) * 6.2831853f / 8.0f;
        dots->dots.push_back(Disc(w, loading, "Dot", {std::sin(a) * 26.0f, std::cos(a) * 26.0f}, 11, kGold));
    }

    auto* control = w.CreateObject("splPageControl")->AddComponent<splPageControl>();
    control->_versionGame = kVersionCode;
    control->_loading = loading;
    // The callbacks below hold this reference and test it before use. The ad manager stays alive
    // across scenes, so its hook can be called after this page is gone.
    Ref<splPageControl> ctl = control;

    // The network pop-up: the game still plays offline, so it offers to go on.
    Image* net = UiPanel(w, canvasObj, "popupNetwork", {0.5f, 0.5f}, {0, -40}, {640, 300}, kPanel, 3, kGold);
    net->cornerRadius = 28;
    net->gameObject()->AddComponent<ModalPanel>();
    UiText(w, net->gameObject(), "Text", Tr("splash_no_network"), 30, {0, 50}, {580, 120}, kInk);
    UiButton(
        w, net->gameObject(), "Continue", Tr("splash_play_offline").c_str(), {0, -80}, Color::Bytes(0, 200, 180),
        [ctl] {
            if (ctl) ctl->StartGame();
        },
        {260, 70}, Color::Bytes(16, 20, 28));
    control->popupNetwork = net->gameObject();

    // The update pop-up: update opens the store page; later goes on to the menu.
    Image* upd = UiPanel(w, canvasObj, "popupUpdate", {0.5f, 0.5f}, {0, -40}, {640, 360}, kPanel, 3, kGold);
    upd->cornerRadius = 28;
    upd->gameObject()->AddComponent<ModalPanel>();
    UiText(w, upd->gameObject(), "Title", Tr("splash_update_title"), 40, {0, 120}, {580, 60}, kGold);
    // Starts empty; the page control holds the label so that the notice's text can be put in
    // later.
    control->_desUpdate = UiText(w, upd->gameObject(), "Description", "", 28, {0, 30}, {580, 120}, kInk);
    control->_btUpdate = UiButton(
        w, upd->gameObject(), "Update", Tr("splash_update").c_str(), {86.91f, -131.2f}, Color::Bytes(0, 200, 180),
        [] {
            if (AdsManager::Instance) AdsManager::Instance->UpdateGame();
        },
        {160, 64}, Color::Bytes(16, 20, 28));
    Ref<GameObject> updRef = upd->gameObject();
    // The pop-up is hidden before the game starts, and each object is tested separately, so one
    // being gone does not stop the other's step.
    control->_btClose = UiButton(w, upd->gameObject(), "Close", Tr("splash_later").c_str(), {-86.91f, -131.2f},
                                 Color::Bytes(90, 100, 130),
                                 [ctl, updRef] {
                                     if (updRef) updRef->SetActive(false);
                                     if (ctl) ctl->StartGame();
                                 },
                                 {160, 64});
    control->_popupUpdate = upd->gameObject();
    upd->gameObject()->SetActive(false);
    net->gameObject()->SetActive(false);

    // The ad policy lives in this scene and stays for the whole run.
    if (!AdsManager::Instance) {
        // Made only when none is alive, since a second one would destroy itself in Start. Instance
        // is left for Start to set.
        auto* ads = w.CreateObject("AdsManager")->AddComponent<AdsManager>();
        // Carries the update notice: the manager parses the list it is given and passes the first
        // entry's title, description and cover through here to CheckUpdate.
        ads->_splPage = [ctl](const std::string& title, const std::string& des, const std::string& cover) {
            if (ctl) ctl->CheckUpdate(title, des, cover);
        };
    }
}

}  // namespace ka
