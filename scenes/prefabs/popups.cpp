// SPDX-License-Identifier: MIT
#include "scenes/prefabs/popups.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_begin.h"
#include "core/game_manager.h"
#include "menus/settings_control.h"
#include "menus/shop_control.h"
#include "modes/adventure_control.h"
#include "modes/map.h"
#include "modes/popup_amazing.h"
#include "modes/popup_endgame.h"
#include "modes/transision_scene.h"
#include "modes/transition_in_scene.h"
#include "platform/anim/animator.h"
#include "platform/render/render_backend.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/ui_kit.h"
#include "text/string_resource_manager.h"

namespace ka {

namespace {

// Plain Color(...) takes channels as fractions of one and Color::Bytes takes them from 0 to 255.
// The 0.62 alpha here keeps the screen below visible through the dim.
constexpr Color kDim = Color(0.02f, 0.03f, 0.06f, 0.62f);
constexpr Color kPanel = Color::Bytes(24, 28, 40, 245);
constexpr Color kGold = Color::Bytes(255, 204, 64);
constexpr Color kGoldDark = Color::Bytes(150, 100, 20);
constexpr Color kInk = Color::Bytes(245, 245, 250);
constexpr Color kDarkInk = Color::Bytes(16, 20, 28);
constexpr Color kTeal = Color::Bytes(0, 200, 180);
constexpr Color kBlue = Color::Bytes(60, 120, 230);
constexpr Color kGrey = Color::Bytes(96, 102, 118);
constexpr Color kGreen = Color::Bytes(70, 190, 90);
constexpr Color kOrange = Color::Bytes(240, 140, 40);
constexpr Color kTrack = Color::Bytes(44, 50, 68);

// Breaks `text` at blanks so that no line is estimated wider than `width` pixels.
std::string WrapToWidth(const std::string& text, float pixelHeight, float width) {
    // `line` holds what fits so far and `word` the letters since the last blank. A line moves to
    // `out` only when the next word would overflow it or the text itself has a newline.
    std::string out, line, word;
    auto flushWord = [&] {
        // Two blanks in a row, or a blank before a newline, arrive here with no word. Without this
        // return they would leave stray blanks on the line; with it, runs of blanks shrink to one.
        if (word.empty()) return;
        std::string candidate = line.empty() ? word : line + " " + word;
        // The empty-line test comes first so that a word wider than `width` on its own takes a
        // line to itself, unbroken, instead of pushing out an empty line before it.
        if (!line.empty() && EstimateTextSize(candidate, pixelHeight).x > width) {
            out += line + "\n";
            line = word;
        } else {
            line = candidate;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            flushWord();
        } else if (c == '\n') {
            // The pending word must join its line before that line is closed. An empty `line`
            // still writes its newline, so "a\n\nb" keeps its blank line.
            flushWord();
            out += line + "\n";
            line.clear();
        } else {
            word += c;
        }
    }
    // The last word has no blank after it to flush it. The last line is returned without a
    // newline, so the number of lines is the count of newlines plus one, which BuildControlsCard
    // relies on.
    flushWord();
    return out + line;
}

// Keeps a text wrapped to its box: whatever a screen writes into it is broken into lines.
class WrappedText : public Behaviour {
public:
    UIText* target = nullptr;
    void Start() override { Wrap(); }
    // Wraps again after Start, because a screen may write a new message at any time. When the text
    // has not changed, this costs one string comparison.
    void LateUpdate() override { Wrap(); }
    void Wrap() {
        // The text is compared with the last wrapped result, so wrapped output is not wrapped
        // again and any other text counts as new. A change of box width or font size alone does
        // not trigger a new wrap.
        if (!target || target->text == m_wrapped) return;
        auto* rt = target->gameObject()->GetComponent<RectTransform>();
        // sizeDelta.x is the box's width only while the left and right anchors coincide; on a
        // stretched rect it would be the difference from the parent's width. 600 stands in when
        // the text has no RectTransform.
        const float width = rt ? rt->sizeDelta.x : 600.0f;
        m_wrapped = WrapToWidth(target->text, target->fontSize, width);
        target->text = m_wrapped;
    }

private:
    std::string m_wrapped;
};

// The text starts empty and callers write to the returned pointer later. The width of `box` sets
// where lines break, while its height does not limit how many there are.
UIText* Wrapped(World& w, GameObject* parent, const char* name, float size, Vec2 position, Vec2 box) {
    UIText* t = UiText(w, parent, name, "", size, position, box, kInk);
    t->gameObject()->AddComponent<WrappedText>()->target = t;
    return t;
}

// With the anchors on the parent's opposite corners and a zero sizeDelta, the rect is exactly the
// parent's and follows it when the parent is resized.
GameObject* Stretch(World& w, GameObject* parent, const char* name) {
    GameObject* o = w.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {};
    return o;
}

Image* Decor(World& w, GameObject* parent, const char* name, ImageShape shape, Vec2 position, Vec2 size, Color color,
             float outline = 0.0f, Color outlineColor = Color::Clear()) {
    GameObject* o = w.CreateObject(name, parent);
    UiRect(o, {0.5f, 0.5f}, position, size);
    auto* img = o->AddComponent<Image>();
    img->shape = shape;
    img->color = color;
    img->outlineWidth = outline;
    img->outlineColor = outlineColor;
    // Decorations lie over buttons, as the pill does on the music switch. If they took presses,
    // the button underneath would not get them.
    img->raycastTarget = false;
    return img;
}

// A button with a label that fits it: the label shrinks until its estimate fits.
GameObject* Btn(World& w, GameObject* parent, const char* name, const std::string& label, Vec2 position, Vec2 size,
                Color color, Color ink, std::function<void()> onClick) {
    GameObject* b = UiButton(w, parent, name, label.c_str(), position, color, std::move(onClick), size, ink);
    if (GameObject* l = b->FindChild("Label")) {
        auto* t = l->GetComponent<UIText>();
        // The label starts at 30 and loses 2 at a time until it leaves 12 units free on each side,
        // so a 240-wide button gives it 216. It stops at 16 even if the estimate is still too
        // wide.
        t->fontSize = 30;
        while (t->fontSize > 16 && EstimateTextSize(t->text, t->fontSize).x > size.x - 24) t->fontSize -= 2;
    }
    return b;
}

// The pop-up's root: a dim over the whole screen that takes the presses meant for what
// lies below, the focus marker, and the centred panel. The closing animation slides the
// panel down off the screen on real time (the fight's clock is stopped meanwhile) and
// puts it back at its place when it ends.
struct PopupFrame {
    // `root` covers the screen and is what gets shown or hidden, `panel` is the parent for the
    // pop-up's contents, and `anim` plays the "close" state. These are plain pointers to objects
    // of the scene, not owned here.
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    Animator* anim = nullptr;
};

PopupFrame Frame(World& w, GameObject* canvas, const char* name, Vec2 size, bool dim = true) {
    PopupFrame f;
    f.root = Stretch(w, canvas, name);
    if (dim) f.root->AddComponent<Image>()->color = kDim;
    f.root->AddComponent<ModalPanel>();
    Image* panel = UiPanel(w, f.root, "Panel", {0.5f, 0.5f}, {}, size, kPanel, 3, kGold);
    panel->cornerRadius = 28;
    f.panel = panel->gameObject();
    f.anim = f.root->AddComponent<Animator>();
    f.anim->unscaledTime = true;
    auto* prt = f.panel->GetComponent<RectTransform>();
    // The resting place is read once, at build time. If the panel is moved later, the end of the
    // closing animation puts it back here and not at the new place.
    const Vec2 home = prt->anchoredPosition;
    // The slide follows t squared, so it starts slowly: halfway through, the panel is 190 units
    // down, and near the end almost 760. At t = 1 it jumps home, ready for the next showing. The
    // state keeps a plain pointer to the panel's rect, so the panel must not be destroyed while
    // the root lives on.
    f.anim->AddState({"close", 0.25f, false, [prt, home](GameObject&, float t) {
                          prt->anchoredPosition = t >= 1.0f ? home : home + Vec2{0, -760.0f * t * t};
                      }});
    return f;
}

UIText* Title(World& w, GameObject* panel, const std::string& text, float y) {
    // The height `y` is measured from the panel's centre. Titles are not wrapped, so a translation
    // has to fit the 560-wide box on one line.
    return UiText(w, panel, "Title", text, 44, {0, y}, {560, 60}, kGold);
}

// ---- pictures (each a child of a picture slot, shown one at a time)

GameObject* PictureRoot(World& w, GameObject* slot, const std::string& name) {
    GameObject* p = Stretch(w, slot, name.c_str());
    // Many pictures share one slot and would lie on top of each other, so each starts hidden. A
    // caller that wants one visible at once must activate it, as BuildShopPopup does.
    p->SetActive(false);
    return p;
}

void CoinDisc(World& w, GameObject* parent, Vec2 at, float size) {
    Decor(w, parent, "Coin", ImageShape::Circle, at, {size, size}, kGold, 3, kGoldDark);
    // The highlight scales with the disc: at size 58 it is about 16 across and sits about 10 units
    // up and left of the centre.
    Decor(w, parent, "Shine", ImageShape::Circle, at + Vec2{-size * 0.18f, size * 0.18f}, {size * 0.28f, size * 0.28f},
          Color(1, 1, 1, 0.55f));
}

// `count` must be from 1 to 5, since kPile has five places and the index is not checked. One coin
// sits in the centre, three add the lower pair, five add the upper pair.
GameObject* CoinPicture(World& w, GameObject* slot, int count) {
    GameObject* p = PictureRoot(w, slot, "Coins " + std::to_string(count));
    static const Vec2 kPile[] = {{0, 0}, {-34, -18}, {34, -18}, {-17, 14}, {17, 14}};
    for (int i = 0; i < count; ++i) CoinDisc(w, p, kPile[i], 58);
    return p;
}

// A standing fighter in a skin's colours.
GameObject* SkinPicture(World& w, GameObject* slot, int skinId, Color body, Color trim) {
    // `skinId` only names the object; the look comes from the two colours the caller passes.
    GameObject* p = PictureRoot(w, slot, "Skin " + std::to_string(skinId));
    Decor(w, p, "Leg L", ImageShape::RoundedRect, {-12, -42}, {14, 44}, trim)->cornerRadius = 7;
    Decor(w, p, "Leg R", ImageShape::RoundedRect, {12, -42}, {14, 44}, trim)->cornerRadius = 7;
    Decor(w, p, "Torso", ImageShape::RoundedRect, {0, -2}, {40, 56}, body, 3, trim)->cornerRadius = 14;
    Decor(w, p, "Arm L", ImageShape::RoundedRect, {-30, 0}, {12, 46}, body)->cornerRadius = 6;
    Decor(w, p, "Arm R", ImageShape::RoundedRect, {30, 0}, {12, 46}, body)->cornerRadius = 6;
    Decor(w, p, "Head", ImageShape::Circle, {0, 44}, {40, 40}, body, 3, trim);
    return p;
}

// A weapon card: a blade of the weapon's hue on a hilt, and its number.
GameObject* WeaponPicture(World& w, GameObject* slot, int weaponId) {
    GameObject* p = PictureRoot(w, slot, "Weapon " + std::to_string(weaponId));
    // Steps of 37 degrees set neighbouring weapons well apart in hue. As 37 and 360 share no
    // factor, the 30 weapons built here all get different hues; weapon 10, for instance, gets 370
    // - 360 = 10.
    const float hue = static_cast<float>((weaponId * 37) % 360);
    auto channel = [hue](float shift) {
        // The hue is below 360 and the largest shift is 240, so the sum stays below 600 and one
        // subtraction brings it back into range.
        float h = hue + shift;
        while (h >= 360.0f) h -= 360.0f;
        float x = h / 60.0f;
        // Over the hue circle a channel climbs for 60 degrees, stays full for 120, falls for 60
        // and is zero for the last 120. The three shifts, 120 degrees apart, turn this one curve
        // into red, green and blue.
        float v = x < 1 ? x : x < 3 ? 1.0f : x < 4 ? 4.0f - x : 0.0f;
        // Channels stay between 0.35 and 0.95, so a blade of any hue stands out from the dark
        // card. Weapon 1, at hue 37, gets red 0.95, green about 0.72 and blue 0.35, an orange.
        return 0.35f + 0.6f * v;
    };
    const Color blade(channel(120), channel(0), channel(240));
    Decor(w, p, "Card", ImageShape::RoundedRect, {}, {150, 120}, Color::Bytes(40, 46, 64), 2, blade);
    Decor(w, p, "Blade", ImageShape::RoundedRect, {10, 12}, {22, 74}, blade)->cornerRadius = 10;
    Decor(w, p, "Guard", ImageShape::RoundedRect, {10, -28}, {52, 10}, kGold)->cornerRadius = 4;
    Decor(w, p, "Grip", ImageShape::RoundedRect, {10, -44}, {12, 24}, Color::Bytes(120, 80, 50))->cornerRadius = 4;
    UiText(w, p, "Number", std::to_string(weaponId), 26, {-44, 34}, {50, 34}, kInk);
    return p;
}

GameObject* GlyphPicture(World& w, GameObject* slot, const char* name, const std::string& glyph, Color back,
                         Color ink) {
    GameObject* p = PictureRoot(w, slot, name);
    Decor(w, p, "Disc", ImageShape::Circle, {}, {116, 116}, back, 4, Color(1, 1, 1, 0.85f));
    UiText(w, p, "Glyph", glyph, 64, {0, 2}, {116, 116}, ink);
    return p;
}

// Each bar is 16 taller than the one before and its centre 8 higher, so heights 20, 36 and 52 at
// centres -14, -6 and 2 all stand on the same foot at -24. Change both steps together to keep
// that.
GameObject* WifiPicture(World& w, GameObject* slot) {
    GameObject* p = PictureRoot(w, slot, "Wifi");
    Decor(w, p, "Disc", ImageShape::Circle, {}, {116, 116}, kBlue, 4, Color(1, 1, 1, 0.85f));
    // Three bars rising, the signal the player should look for.
    for (int i = 0; i < 3; ++i)
        Decor(w, p, "Bar", ImageShape::RoundedRect,
              {-24.0f + 24.0f * static_cast<float>(i), -14.0f + 8.0f * static_cast<float>(i)},
              {16, 20.0f + 16.0f * static_cast<float>(i)}, kInk)
            ->cornerRadius = 5;
    return p;
}

GameObject* VideoPicture(World& w, GameObject* slot) {
    GameObject* p = PictureRoot(w, slot, "Video");
    Decor(w, p, "Screen", ImageShape::RoundedRect, {}, {150, 104}, Color::Bytes(200, 60, 70), 4, kInk)->cornerRadius =
        18;
    UiText(w, p, "Play", "\xE2\x96\xB6", 54, {4, 0}, {100, 100}, kInk);  // a play triangle
    return p;
}

// ---- the round-end watcher of the fight

class RoundEndPopups : public Behaviour {
public:
    // WireRoundEndPopups sets both after the component is added. Either may be empty, and its part
    // of the round's end is then skipped.
    Ref<GameObject> bar, flash;
    void Start() override {
        GameManager* hub = GameManager::instance.get();
        // Taking the hub's present state as the starting point keeps a fight that opens already
        // stopped from counting as a round that has just ended.
        m_wasStopped = hub && hub->_isStop;
    }
    void FixedUpdate() override {
        GameManager* hub = GameManager::instance.get();
        if (!hub) return;
        const bool stopped = hub->_isStop;
        // Only the step from running to stopped counts, so a round's end is handled once however
        // long the stop lasts. It can fire again after _isStop has gone back to false.
        if (stopped && !m_wasStopped && !hub->Survival) {
            if (flash) {
                // Activating an object that is already active changes nothing, so the flash is
                // switched off first to make every round's end a fresh enabling.
                flash->SetActive(false);
                flash->SetActive(true);
            }
            // A championship round gets the flash but not the bar of buttons.
            if (!hub->_championShip) StartRoutine(ShowBar());
        }
        // This has to run on every step, after the comparison; otherwise the same stop would look
        // new each time and start ShowBar again.
        m_wasStopped = stopped;
    }

private:
    Routine ShowBar() {
        co_await WaitSeconds{1.0f};
        // Tested after the wait, not before it, because the bar may be gone by the time the second
        // has passed.
        if (bar) bar->SetActive(true);
    }
    // True until Start has read the hub, so no round's end can be seen before then.
    bool m_wasStopped = true;
};

}  // namespace

// Every picture and every row of buttons is built once, hidden, and stored in PopupAmazing's
// fields, so showing a message needs no new objects. The root is returned inactive.
GameObject* BuildMessagePopup(World& w, GameObject* canvas) {
    World::BuildScope scope(w);  // hooks run once the pop-up is complete (and hidden)
    PopupFrame f = Frame(w, canvas, "PopupAmazing", {660, 470});
    auto* popup = f.root->AddComponent<PopupAmazing>();
    popup->_anim = f.anim;
    // Must match the name of the state that Frame adds to the animator.
    popup->_nameAnim = "close";
    popup->_titleAmazing = Title(w, f.panel, "", 190);
    // The pictures stretch over this slot, and their parts are placed from its centre, so moving
    // the slot moves them all.
    GameObject* slot = w.CreateObject("Picture", f.panel);
    UiRect(slot, {0.5f, 0.5f}, {0, 72}, {200, 140});
    popup->_spriteAmazing = slot;
    popup->_desAmazing = Wrapped(w, f.panel, "Message", 28, {0, -48}, {600, 90});

    // Coin rewards, by size of the pile.
    for (int n : {1, 3, 5}) popup->_spriteCoins.push_back(CoinPicture(w, slot, n));
    // Skins 1 to 13, in their colours.
    static const Color kSkinBody[] = {
        Color::Bytes(230, 80, 80),  Color::Bytes(80, 160, 240),  Color::Bytes(90, 200, 110),
        Color::Bytes(250, 200, 60), Color::Bytes(170, 90, 220),  Color::Bytes(250, 140, 60),
        Color::Bytes(60, 200, 200), Color::Bytes(240, 120, 180), Color::Bytes(140, 140, 150),
        Color::Bytes(40, 40, 48),   Color::Bytes(245, 245, 245), Color::Bytes(120, 80, 50),
        Color::Bytes(200, 230, 80)};
    // The list index is the id minus one, both in kSkinBody and in _spriteSkins. The table has
    // exactly 13 colours, so a higher last id needs more entries first.
    for (int id = 1; id <= 13; ++id)
        popup->_spriteSkins.push_back(SkinPicture(w, slot, id, kSkinBody[id - 1], Color::Bytes(20, 22, 30)));
    // As with the skins, weapon `id` lands at index id - 1.
    for (int id = 1; id <= 30; ++id) popup->_spriteWeapon.push_back(WeaponPicture(w, slot, id));
    popup->_wifi = WifiPicture(w, slot);
    popup->_video = VideoPicture(w, slot);
    popup->_random = GlyphPicture(w, slot, "Random", "?", kOrange, kInk);
    GameObject* gift = PictureRoot(w, slot, "Coin");
    CoinDisc(w, gift, {0, 0}, 96);
    popup->_coin = gift;
    popup->_comingSoon = GlyphPicture(w, slot, "Coming Soon", "\xE2\x80\xA6", kTeal, kDarkInk);  // an ellipsis

    // The button callbacks hold a Ref and test it, so a press that arrives after the pop-up is
    // gone does nothing.
    Ref<PopupAmazing> ref = popup;
    auto close = [ref] {
        if (ref) ref->ClosePopup();
    };
    // A single button sits in the middle. A pair of 240-wide buttons at -140 and 140 leaves a gap
    // of 40 and spans 520 of the panel's 660.
    const Vec2 one{0, -172}, left{-140, -172}, right{140, -172};
    const Vec2 wide{240, 66};
    auto row = [&](const char* name) {
        GameObject* r = w.CreateObject(name, f.panel);
        // A row is centred on the panel, so button positions inside it read as positions from the
        // panel's centre, and one SetActive shows or hides a whole set of buttons.
        UiRect(r, {0.5f, 0.5f}, {}, {640, 470});
        r->SetActive(false);
        return r;
    };
    popup->_great = row("Great Row");
    Btn(w, popup->_great, "Great", Tr("popup_great"), one, wide, kGold, kDarkInk, close);
    popup->_settings = row("Settings Row");
    Btn(w, popup->_settings, "Open Settings", Tr("popup_settings"), left, wide, kTeal, kDarkInk, [ref] {
        if (ref) ref->OpenWifiSettings();
    });
    Btn(w, popup->_settings, "Later", Tr("popup_later"), right, wide, kGrey, kInk, close);
    // Asking for a hero is a word to us: the store page is where the player can write it.
    popup->_write = row("Write Row");
    Btn(w, popup->_write, "Write", Tr("popup_write"), left, wide, kGold, kDarkInk, [ref] {
        if (ref) ref->OpenRate();
    });
    Btn(w, popup->_write, "Later", Tr("popup_later"), right, wide, kGrey, kInk, close);
    popup->_ok = row("OK Row");
    Btn(w, popup->_ok, "OK", Tr("popup_ok"), one, wide, kTeal, kDarkInk, close);

    f.root->SetActive(false);
    return f.root;
}

GameObject* BuildControlsCard(World& w, GameObject* canvas) {
    World::BuildScope scope(w);  // hooks run once the card is complete (and hidden)
    PopupFrame f = Frame(w, canvas, "Controls Card", {1060, 500});
    Title(w, f.panel, Tr("controls_title"), 200);
    // Three columns: what a keyboard, a controller and a finger do.
    struct Column {
        const char* heading;
        std::vector<const char*> lines;
    };
    // The entries are keys for Tr, not text to show. The loop below runs over exactly three
    // columns, so adding one means changing its bound and the spacing too.
    const Column columns[] = {
        {"controls_keyboard",
         {"controls_blue_keys", "controls_red_keys", "controls_music_key", "controls_fullscreen_key",
          "controls_menu_keys", "controls_back_key"}},
        {"controls_controller", {"controls_left_stick", "controls_second_pad", "controls_pad_buttons"}},
        {"controls_touch", {"controls_touch_halves", "controls_touch_tap"}},
    };
    for (int c = 0; c < 3; ++c) {
        // The centres are -340, 0 and 340. With boxes 320 wide, 20 units stay free between
        // columns.
        const float x = -340.0f + 340.0f * static_cast<float>(c);
        UiText(w, f.panel, "Heading", Tr(columns[c].heading), 32, {x, 128}, {320, 50}, kGold);
        // Lines are wrapped here, so each takes the room its wrapping needs.
        float top = 98;
        for (const char* line : columns[c].lines) {
            // Wrapped at 300 inside a 320-wide box, which leaves some slack because the width is
            // only an estimate. A WrappedText would break the line too late, as the height is
            // needed now to place the next one.
            const std::string text = WrapToWidth(Tr(line), 22, 300);
            const float rows = 1.0f + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
            const float height = rows * 27.0f;
            // Positions are box centres, hence the half height. A first text of two lines is 54
            // high and sits at 98 - 27 = 71; the next one then starts at 98 - 54 - 14 = 30.
            UiText(w, f.panel, "Line", text, 22, {x, top - height * 0.5f}, {320, height});
            top -= height + 14.0f;
        }
    }
    UIText* moves = Wrapped(w, f.panel, "Moves", 24, {0, -135}, {980, 64});
    // Set unwrapped; the WrappedText that Wrapped attached breaks it to 980 units.
    moves->text = Tr("controls_stick_moves");
    Ref<GameObject> root = f.root;
    Btn(w, f.panel, "OK", Tr("menu_ok"), {0, -208}, {200, 56}, kTeal, kDarkInk, [root] {
        if (root) root->SetActive(false);
    });
    f.root->SetActive(false);
    return f.root;
}

// One SettingsControl serves both places. `inFight` picks the buttons: Rate, Share, Home and
// Continue in two rows during a fight, or Rate above Share with a round close button in the menu.
// `gameBegin` is only stored here.
GameObject* BuildSettingsPopup(World& w, GameObject* canvas, bool inFight, GameBegin* gameBegin) {
    World::BuildScope scope(w);  // hooks run once the pop-up is complete (and hidden)
    const Vec2 size = inFight ? Vec2{600, 470} : Vec2{600, 460};
    PopupFrame f = Frame(w, canvas, "Settings", size);
    auto* settings = f.root->AddComponent<SettingsControl>();
    settings->_anim = f.anim;
    settings->_nameAnim = "close";
    settings->_gameBegin = gameBegin;
    Ref<SettingsControl> ref = settings;
    // Turns a SettingsControl method into a button callback that does nothing once the control is
    // gone, so each button below needs to name only its method.
    auto call = [ref](void (SettingsControl::*fn)()) {
        return [ref, fn] {
            if (ref) (ref.get()->*fn)();
        };
    };
    // Half the panel's height, 235 in a fight and 230 in the menu. The rows are placed from it, so
    // the title and the switches keep their distance from the top edge in both sizes.
    const float top = size.y * 0.5f;
    Title(w, f.panel, Tr("settings_title"), top - 45);

    // Music: a switch that reads ON or OFF.
    const float musicY = top - 125, stickY = top - 205;
    UiText(w, f.panel, "Music Label", Tr("settings_music"), 32, {-170, musicY}, {200, 60}, kInk);
    // The button's own label is empty because the word belongs to the two looks stacked on it.
    GameObject* music =
        Btn(w, f.panel, "Music", "", {45, musicY}, {150, 62}, kTrack, kInk, call(&SettingsControl::ClickMusic));
    music->GetComponent<Image>()->cornerRadius = 31;
    settings->_iconMussic = music;
    for (int on = 0; on < 2; ++on) {
        GameObject* look = Stretch(w, music, on ? "Music On" : "Music Off");
        Image* pill = Decor(w, look, "Pill", ImageShape::RoundedRect, {}, {150, 62}, on ? kGreen : kGrey);
        pill->cornerRadius = 31;
        UiText(w, look, "Word", Tr(on ? "settings_on" : "settings_off"), 28, {}, {140, 56}, kInk);
        // The order matters: index 0 is the OFF look and index 1 the ON look.
        settings->_spriteMussic.push_back(look);
    }

    // Joystick side: a track whose knob sits on the side in use.
    UiText(w, f.panel, "Joystick Label", Tr("settings_joystick"), 32, {-170, stickY}, {200, 60}, kInk);
    GameObject* track =
        Btn(w, f.panel, "Joystick", "", {45, stickY}, {200, 62}, kTrack, kInk, call(&SettingsControl::ClickJoystick));
    track->GetComponent<Image>()->cornerRadius = 31;
    GameObject* knob = w.CreateObject("Joystick Knob", track);
    // The knob is a child of the track, so its positions are measured from the track's centre and
    // not from the panel's.
    settings->_joystick = UiRect(knob, {0.5f, 0.5f}, SettingsControl::kKnobLeft, {58, 58});
    for (int right = 0; right < 2; ++right) {
        GameObject* look = Stretch(w, knob, right ? "Knob Right" : "Knob Left");
        Decor(w, look, "Disc", ImageShape::Circle, {}, {58, 58}, right ? kOrange : kBlue, 3, kInk);
        // Index 0 is the left look, in blue, and index 1 the right look, in orange.
        settings->_spriteJoystick.push_back(look);
    }
    settings->_joystickText = UiText(w, f.panel, "Joystick Side", "", 28, {222, stickY}, {130, 56}, kInk);

    const Vec2 wide{240, 62};
    if (inFight) {
        // Counted up from the bottom edge: with `top` at 235 the rows lie at -70 and -165, below
        // the joystick track, whose lower edge is at -1.
        const float rowA = -top + 165, rowB = -top + 70;
        Btn(w, f.panel, "Rate", Tr("settings_rate"), {-140, rowA}, wide, kGold, kDarkInk,
            call(&SettingsControl::ClickRate));
        GameObject* share = Btn(w, f.panel, "Share", Tr("settings_share"), {140, rowA}, wide, kBlue, kInk,
                                call(&SettingsControl::ShareLink));
        // Set in both branches, so the control has Share's rect whichever layout was built.
        settings->_btShare = share->GetComponent<RectTransform>();
        Btn(w, f.panel, "Home", Tr("settings_home"), {-140, rowB}, wide, kGrey, kInk,
            call(&SettingsControl::ClickHome));
        Btn(w, f.panel, "Continue", Tr("settings_continue"), {140, rowB}, wide, kTeal, kDarkInk,
            call(&SettingsControl::ClickContinue));
    } else {
        // Share's place in the menu is fixed; Rate stands above it.
        const Vec2 slim{240, 56};
        Btn(w, f.panel, "Rate", Tr("settings_rate"), {0, -55}, slim, kGold, kDarkInk,
            call(&SettingsControl::ClickRate));
        GameObject* share = Btn(w, f.panel, "Share", Tr("settings_share"), SettingsControl::kShareInMenu, slim, kBlue,
                                kInk, call(&SettingsControl::ShareLink));
        settings->_btShare = share->GetComponent<RectTransform>();
        // Only the look differs from the fight's Continue: the object's name and the method it
        // calls are the same.
        GameObject* close = Btn(w, f.panel, "Continue", "X", {size.x * 0.5f - 40, top - 40}, {56, 56}, kGrey, kInk,
                                call(&SettingsControl::ClickContinue));
        close->GetComponent<Image>()->shape = ImageShape::Circle;
    }
    // The controls card, opened from a corner of the panel, on top of the pop-up.
    GameObject* card = BuildControlsCard(w, canvas);
    Ref<GameObject> cardRef = card;
    GameObject* help =
        Btn(w, f.panel, "Controls", "?", {-size.x * 0.5f + 40, top - 40}, {56, 56}, kBlue, kInk, [cardRef] {
            if (cardRef) cardRef->SetActive(true);
        });
    help->GetComponent<Image>()->shape = ImageShape::Circle;
    f.root->SetActive(false);
    return f.root;
}

GameObject* BuildShopPopup(World& w, GameObject* canvas) {
    World::BuildScope scope(w);  // hooks run once the pop-up is complete (and hidden)
    PopupFrame f = Frame(w, canvas, "Shop", {620, 430});
    auto* shop = f.root->AddComponent<ShopControl>();
    Ref<ShopControl> ref = shop;
    Title(w, f.panel, Tr("shop_title"), 170);
    GameObject* slot = w.CreateObject("Picture", f.panel);
    UiRect(slot, {0.5f, 0.5f}, {0, 62}, {200, 120});
    // CoinPicture returns its picture hidden, and this slot holds only the one, so it is switched
    // on here for good.
    CoinPicture(w, slot, 5)->SetActive(true);
    Wrapped(w, f.panel, "Offer", 28, {0, -42}, {560, 80})->text = Tr("shop_free_coins_offer");
    Btn(w, f.panel, "Free Coins", Tr("shop_free_coins"), {-140, -150}, {250, 66}, kGold, kDarkInk, [ref] {
        if (ref) ref->Free50Coin();
    });
    Btn(w, f.panel, "Back", Tr("shop_back"), {140, -150}, {250, 66}, kGrey, kInk, [ref] {
        if (ref) ref->Back();
    });
    f.root->SetActive(false);
    return f.root;
}

GameObject* BuildPopupEndgame(World& w, GameObject* canvas) {
    World::BuildScope scope(w);  // hooks run once the pop-up is complete (and hidden)
    GameObject* root = w.CreateObject("PopupEndgame", canvas);
    // A strip along the bottom edge: its centre is 66 above the edge and it is 96 high, so it
    // covers 18 to 114. It has no dim, which leaves the fighters in view.
    UiRect(root, {0.5f, 0.0f}, {0, 66}, {620, 96});
    root->AddComponent<ModalPanel>();
    Image* bar = root->AddComponent<Image>();
    bar->shape = ImageShape::RoundedRect;
    bar->cornerRadius = 28;
    bar->color = kPanel;
    bar->outlineColor = kGold;
    bar->outlineWidth = 3;
    auto* popup = root->AddComponent<PopupEndgame>();
    Ref<PopupEndgame> ref = popup;
    // Three buttons of 180 at steps of 198 leave gaps of 18 and a margin of 22 at each end of the
    // 620-wide bar. A wider button needs all three numbers reworked.
    const Vec2 size{180, 62};
    Btn(w, root, "Home", Tr("fight_home"), {-198, 0}, size, kGrey, kInk, [ref] {
        if (ref) ref->HomeClick();
    });
    Btn(w, root, "Next", Tr("fight_next"), {0, 0}, size, kTeal, kDarkInk, [ref] {
        if (ref) ref->NextClick();
    });
    Btn(w, root, "Share", Tr("fight_share"), {198, 0}, size, kBlue, kInk, [ref] {
        if (ref) ref->ShareGameClick();
    });
    root->SetActive(false);
    return root;
}

GameObject* BuildFadeOverlays(World& w) {
    World::BuildScope scope(w);  // hooks run once the pop-up is complete (and hidden)
    GameObject* canvasObj = w.CreateObject("Fade Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    // The high order puts the overlays above any canvas with a lower one, so a fade covers the
    // interface as well as the fight.
    canvas->sortingOrder = 100;
    canvasObj->AddComponent<RectTransform>();

    GameObject* fade = Stretch(w, canvasObj, "Fade");
    auto* black = fade->AddComponent<Image>();
    black->color = Color(0, 0, 0, 1);
    // The overlay covers the whole screen, so taking presses would block every button below it.
    black->raycastTarget = false;
    auto* t = fade->AddComponent<TransisionScene>();
    t->Transparent = 1.0f;  // a scene opens from black
    t->SpeedTrans = 0.05f;  // 20 steps, 0.4 s
    t->HideWhenClear = true;

    GameObject* flash = Stretch(w, canvasObj, "Flash");
    auto* white = flash->AddComponent<Image>();
    // White at zero alpha, matching the Transparent of 0 below, so nothing shows until the flash
    // is played.
    white->color = Color(1, 1, 1, 0);
    white->raycastTarget = false;
    auto* f = flash->AddComponent<transitionInScene>();
    f->Transparent = 0.0f;
    f->SpeedTrans = 0.1f;
    f->OneTime = false;
    return canvasObj;
}

void WireRoundEndPopups(World& w, GameObject* popupEndgame, GameObject* flash) {
    // The watcher needs an object of its own: the bar starts inactive, so a component on it would
    // not be running when the round ends.
    auto* watch = w.CreateObject("Round End Popups")->AddComponent<RoundEndPopups>();
    watch->bar = popupEndgame;
    watch->flash = flash;
}

GameObject* BuildAdventureView(World& w, GameObject* canvas) {
    World::BuildScope scope(w);  // hooks run once the pop-up is complete (and hidden)
    GameObject* root = Stretch(w, canvas, "Adventure");
    root->AddComponent<Image>()->color = Color::Bytes(20, 40, 60, 250);
    auto* view = root->AddComponent<AdventureControl>();
    // Eight levels along a winding path, each fought in an arena and opened by the one before.
    static const int kArena[] = {0, 3, 5, 7, 10, 12, 18, 25};
    for (int i = 0; i < 8; ++i) {
        // The discs run from x = -490 to 490 in steps of 140, with even indices at -70 and odd
        // ones at 70, which makes the path wind.
        const Vec2 at{-490.0f + 140.0f * static_cast<float>(i), (i % 2 ? 70.0f : -70.0f)};
        Image* level = Decor(w, root, "Level", ImageShape::Circle, at, {96, 96}, kTrack, 4, kGold);
        // Decor gave all eight the same name, so each is renamed with its number, counted from 1.
        level->gameObject()->name = "Level " + std::to_string(i + 1);
        // _levelImage, _levelSprite and _listStar are filled in the same pass, so one index means
        // the same level in all three.
        view->_levelImage.push_back(level);
        GameObject* picture = Stretch(w, level->gameObject(), "Level Picture");
        UiText(w, picture, "Number", std::to_string(i + 1), 36, {}, {90, 90}, kInk);
        view->_levelSprite.push_back(picture);
        GameObject* star =
            Decor(w, level->gameObject(), "Star", ImageShape::Circle, {0, -58}, {22, 22}, kGold)->gameObject();
        // No level shows a star when the view is first built.
        star->SetActive(false);
        view->_listStar.push_back(star);
        auto* marker = level->gameObject()->AddComponent<map>();
        // The third level, i = 2, is fought in arena 5 and carries 2 as LevelADebloquer, the
        // number of the level before it. The first level carries 0, as none comes before it.
        marker->MapNum = kArena[i];
        marker->LevelADebloquer = i;
    }
    // The boss has a picture only: no number, no star and no map marker.
    Image* boss = Decor(w, root, "Boss", ImageShape::Circle, {560, 0}, {130, 130}, Color::Bytes(200, 50, 60), 5, kGold);
    view->_bossImage.push_back(boss);
    root->SetActive(false);
    return root;
}

}  // namespace ka
