// SPDX-License-Identifier: MIT
#include "scenes/prefabs/hub_prefab.h"

#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "menus/moving_tween.h"
#include "menus/settings_control.h"
#include "modes/popup_amazing.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "scenes/prefabs/popups.h"
#include "scenes/prefabs/ui_kit.h"
#include "text/string_resource_manager.h"

namespace ka {

namespace {
// The hub's own keys and pop-ups: the M key switches the music as the settings' music
// button does, and the live hub's message pop-up is the one every screen reports through.
class HubPopups : public Behaviour {
public:
    PopupAmazing* popup = nullptr;
    void Start() override {
        auto* hub = gameObject()->GetComponent<GameManager>();
        if (!hub || GameManager::instance.get() != hub) return;  // a duplicate on its way out
        if (popup) SetMessagePopup(popup);
        SettingsControl::ApplyMusic();
    }
    void Update() override {
        if (!Input::GetKeyDown(Key::M)) return;
        // An open settings pop-up shows the change on its icon.
        if (auto* open = world().FindObjectOfType<SettingsControl>())
            open->ClickMusic();
        else
            SettingsControl::ToggleMusic();
    }
};

// One line at the foot of the main menu while this run's progress is not reaching the
// disk, and once per run after a damaged settings file was moved aside.
// The shop's entry beside the coin counter: shown in the main menu only, where the shop is.
class ShopEntry : public Behaviour {
public:
    GameObject* button = nullptr;
    void Update() override {
        if (button) button->SetActive(world().activeSceneName() == "Menu1");
    }
};

class StoreWarning : public Behaviour {
public:
    GameObject* box = nullptr;
    UIText* text = nullptr;
    void Update() override {
        if (!box || !text) return;
        const bool inMenu = world().activeSceneName() == "Menu1";
        if (inMenu && !Store().resetFileAside().empty() && !m_resetShown) m_showingReset = true;
        if (!inMenu && m_showingReset) {
            m_showingReset = false;
            m_resetShown = true;
        }
        std::string line;
        if (inMenu && !Store().writesReachDisk())
            line = Tr("store_not_saved");
        else if (m_showingReset)
            line = Tr("store_reset", Tail(Store().resetFileAside()));
        text->text = line;
        box->SetActive(!line.empty());
    }

private:
    // The end of a long path, which names the file, fitted to the one line.
    static std::string Tail(const std::string& path) {
        constexpr std::size_t kRoom = 64;
        return path.size() <= kRoom ? path : "..." + path.substr(path.size() - kRoom);
    }
    bool m_showingReset = false, m_resetShown = false;
};

const Color kGold = Color::Bytes(255, 204, 64);
const Color kGoldDark = Color::Bytes(150, 100, 20);
const Color kPanel = Color::Bytes(24, 28, 40, 230);
const Color kInk = Color::Bytes(245, 245, 250);

GameObject* Box(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    // Both anchors meet in one point, so `size` is the box's real size and `pos` its offset from
    // that point of the parent.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

Image* Coin(GameObject* o) {
    auto* img = o->AddComponent<Image>();
    img->shape = ImageShape::Circle;
    img->color = kGold;
    img->outlineColor = kGoldDark;
    img->outlineWidth = 3;
    // Decoration only: it must not catch clicks meant for what lies beneath.
    img->raycastTarget = false;
    return img;
}

UIText* Label(GameObject* o, const char* text, float size, TextAlignment align = TextAlignment::Center) {
    auto* t = o->AddComponent<UIText>();
    t->text = text;
    t->fontSize = size;
    t->color = kInk;
    t->alignment = align;
    return t;
}
}  // namespace

GameObject* BuildHub(World& w) {
    GameObject* hubObj = w.CreateObject("GameManager");
    auto* hub = hubObj->AddComponent<GameManager>();
    auto* keysAndPopups = hubObj->AddComponent<HubPopups>();

    GameObject* overlay = w.CreateObject("Overlay", hubObj);
    auto* canvas = overlay->AddComponent<Canvas>();
    canvas->sortingOrder = 50;
    overlay->AddComponent<RectTransform>();
    hub->screen = canvas;

    // Coin counter, top right.
    GameObject* counter = Box(w, "Coin Counter", overlay, {1, 1}, {-120, -40}, {190, 52});
    auto* back = counter->AddComponent<Image>();
    back->shape = ImageShape::RoundedRect;
    back->cornerRadius = 26;
    back->color = kPanel;
    back->raycastTarget = false;
    GameObject* icon = Box(w, "Coin Icon", counter, {0, 0.5f}, {28, 0}, {36, 36});
    Coin(icon);
    hub->_coinTarget = icon;
    GameObject* count = Box(w, "Coin Text", counter, {0.5f, 0.5f}, {18, 0}, {120, 44});
    hub->_coinTextMain = Label(count, "0", 30, TextAlignment::Center);
    auto* pulse = counter->AddComponent<Animator>();
    pulse->AddState(ScalePulse("pulse", 0.3f, 1.18f, {1, 1}));
    hub->_coinScale = pulse;
    // "+" beside the counter opens the shop, where a video pays free coins.
    GameObject* plus = UiButton(
        w, overlay, "Shop Button", "+", {}, kGold,
        [] {
            if (GameManager* h = GameManager::instance.get()) h->OpenShop();
        },
        {52, 52}, Color::Bytes(16, 20, 28));
    if (auto* rt = plus->GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = {1, 1};
        rt->anchoredPosition = {-250, -40};
    }
    plus->GetComponent<Image>()->shape = ImageShape::Circle;
    hubObj->AddComponent<ShopEntry>()->button = plus;

    // End-of-round coin panel with the coins that fly to the counter.
    GameObject* panel = Box(w, "Coin Panel", overlay, {0.5f, 0.5f}, {0, -150}, {300, 90});
    auto* pimg = panel->AddComponent<Image>();
    pimg->shape = ImageShape::RoundedRect;
    pimg->cornerRadius = 24;
    pimg->color = kPanel;
    pimg->outlineColor = kGold;
    pimg->outlineWidth = 3;
    pimg->raycastTarget = false;
    GameObject* amount = Box(w, "Reward Text", panel, {0.5f, 0.5f}, {30, 0}, {200, 60});
    hub->_coinTextEndGame = Label(amount, "0", 44);
    for (int i = 0; i < 6; ++i) {
        GameObject* c = Box(w, "Flying Coin", panel, {0.15f, 0.5f}, {}, {34, 34});
        Coin(c);
        hub->_coinMoving.push_back(c->AddComponent<MovingTween>());
    }
    panel->SetActive(false);
    hub->_coinEndGame = panel;

    // Loading overlay: the whole screen dimmed, a word in the middle.
    GameObject* loading = Box(w, "Loading", overlay, {0.5f, 0.5f}, {}, {});
    auto* lrt = loading->GetComponent<RectTransform>();
    lrt->anchorMin = {0, 0};
    lrt->anchorMax = {1, 1};
    auto* dim = loading->AddComponent<Image>();
    dim->color = Color::Bytes(10, 12, 18, 200);
    GameObject* word = Box(w, "Loading Text", loading, {0.5f, 0.5f}, {}, {400, 80});
    Label(word, "Loading...", 48);
    loading->SetActive(false);
    hub->_loadingMain = loading;

    // Store warning: one line on a dark strip at the foot of the menu.
    GameObject* warning = Box(w, "Store Warning", overlay, {0.5f, 0}, {0, 26}, {1180, 36});
    auto* strip = warning->AddComponent<Image>();
    strip->shape = ImageShape::RoundedRect;
    strip->cornerRadius = 18;
    strip->color = kPanel;
    strip->raycastTarget = false;
    GameObject* warningLine = Box(w, "Store Warning Text", warning, {0.5f, 0.5f}, {}, {1160, 32});
    auto* warningText = Label(warningLine, "", 18);
    warningText->color = Color::Bytes(255, 150, 110);
    warning->SetActive(false);
    auto* storeWarning = hubObj->AddComponent<StoreWarning>();
    storeWarning->box = warning;
    storeWarning->text = warningText;

    // The pop-ups that travel with the hub: the menu's settings and the message pop-up,
    // which stays on top of both.
    hub->_popupSettings = BuildSettingsPopup(w, overlay, false);
    hub->_popupAmazing = BuildMessagePopup(w, overlay);
    keysAndPopups->popup = hub->_popupAmazing->GetComponent<PopupAmazing>();
    return hubObj;
}

}  // namespace ka
