// SPDX-License-Identifier: MIT
#include "scenes/plugin/desktop_plugin.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/stored_keys.h"
#include "modes/message_popup.h"
#include "platform/data/json.h"
#include "platform/data/resources.h"
#include "platform/device/device.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/util/log.h"
#include "scenes/prefabs/ui_kit.h"
#include "services/sdk_clients.h"
#include "text/string_resource_manager.h"

namespace ka {

namespace {
// The fourth byte is the opacity: 215 of 255 keeps the scene faintly visible behind a break or
// card, while the colours given with three bytes rely on the default.
const Color kShade = Color::Bytes(8, 10, 18, 215);
const Color kCard = Color::Bytes(28, 34, 52, 250);
const Color kGold = Color::Bytes(255, 226, 110);
const Color kInk = Color::Bytes(235, 238, 245);
const Color kBlue = Color::Bytes(41, 182, 255);
const Color kRed = Color::Bytes(255, 74, 90);

long long NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Optional arguments read as an empty string when the caller passed fewer. The static empty string
// gives the returned reference something lasting to point at; otherwise the reference is good only
// as long as `a` is.
const std::string& Arg(const std::vector<std::string>& a, std::size_t i) {
    static const std::string kNone;
    return i < a.size() ? a[i] : kNone;
}

// The whole text has to be a number: "12" gives 12, while "12x" leaves `end` on the x and gives 0,
// as a missing argument does.
int IntArg(const std::vector<std::string>& a, std::size_t i) {
    const std::string& s = Arg(a, i);
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0' && !s.empty() ? static_cast<int>(v) : 0;
}

Image* Bar(World& w, GameObject* parent, const char* name, Vec2 pos, Vec2 size, Color c) {
    Image* img = UiPanel(w, parent, name, {0.5f, 0.5f}, pos, size, c, 0.0f);
    // Half the shorter side rounds the ends fully, so a 9 by 44 body gets a radius of 4.5 and
    // looks like a pill.
    img->cornerRadius = std::min(size.x, size.y) * 0.5f;
    img->raycastTarget = false;
    return img;
}

// A little stick fighter facing the middle (`side` -1 left, +1 right), built on an invisible
// root the break moves about; its blade points at the other one.
Image* StickFighter(World& w, GameObject* card, const char* name, float side, Color c) {
    // Limbs are placed relative to this root, so moving its anchoredPosition moves the whole
    // fighter. The x given here lasts only until the overlay's first update of the break, which
    // sets the position every frame.
    Image* root = UiPanel(w, card, name, {0.5f, 0.5f}, {70.0f * side, -10}, {120, 120}, Color::Clear(), 0.0f);
    root->raycastTarget = false;
    GameObject* o = root->gameObject();
    Image* head = UiPanel(w, o, "Head", {0.5f, 0.5f}, {0, 38}, {30, 30}, c, 0.0f);
    head->shape = ImageShape::Circle;
    head->raycastTarget = false;
    Bar(w, o, "Body", {0, 2}, {9, 44}, c);
    Bar(w, o, "Leg", {-6, -38}, {8, 30}, c);
    Bar(w, o, "Leg", {6, -38}, {8, 30}, c);
    // Multiplying by -side turns the arm and blade inwards: the left fighter (side -1) gets the
    // arm at x = +22 and the blade at +56, the right one at -22 and -56.
    Bar(w, o, "Arm", {-22 * side, 12}, {40, 8}, c);
    Bar(w, o, "Blade", {-56 * side, 12}, {34, 5}, kInk);
    return root;
}

// Weapons a house card may advertise: the ones a player can still unlock.
constexpr const char* kCardWeapons[] = {"weapon_20", "weapon_24", "weapon_27", "weapon_30"};
}  // namespace

// Matching is exact and case-sensitive. On unknown text `mode` keeps its old value, so a caller
// can preset a default and use the result only to report the bad text.
bool ParseAdsMode(std::string_view text, AdsMode& mode) {
    if (text == "rewarded")
        mode = AdsMode::Rewarded;
    else if (text == "full")
        mode = AdsMode::Full;
    else if (text == "off")
        mode = AdsMode::Off;
    else
        return false;
    return true;
}

// Draws the break and the card, and gives the plug-in its clock. Lives across scenes.
class SponsorOverlay : public Behaviour {
public:
    // Set by EnsureOverlay just after the component is added, which is why Update checks it for
    // null.
    DesktopPlugin* plugin = nullptr;
    // This and the widget pointers below belong to the panel on screen, not to the overlay.
    // ShowBreak and ShowCard fill in the ones they use and CloseBreak nulls them, since the
    // overlay outlives each panel; Update tests each before use.
    UIText* countdown = nullptr;
    Image* ring = nullptr;
    Image* blue = nullptr;
    Image* red = nullptr;
    UIText* closeLabel = nullptr;
    bool noticeShown = false;

    void Update() override {
        if (!plugin) return;
        // A break or card sets the time scale to 0, so only unscaled time still advances; with
        // scaled time the countdown would never end.
        const float dt = world().time().unscaledDeltaTime;
        // Ticking first means the labels below show this frame's values.
        plugin->Tick(dt);
        m_t += dt;
        if (plugin->breakShowing() && !plugin->m_isCard) {
            const float left = plugin->breakRemaining();
            // Rounding up shows 5 from the first moment and 1 until the very end: 4.2 seconds left
            // reads "5", 0.3 reads "1", and at zero the number vanishes.
            if (countdown) countdown->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
            // The ring empties in step with the countdown: 2.5 of 5 seconds left gives a fill of
            // 0.5.
            if (ring) ring->fillAmount = left / DesktopPlugin::kBreakSeconds;
            if (closeLabel && left <= 0) closeLabel->text = Tr("break_collect");
            // Two little fighters trade blows while the break runs.
            const float swing = std::sin(m_t * 6.0f);
            // Both fighters get the same offset, so they sway together and stay 168 units apart:
            // blue moves between -100 and -68 while red moves between 68 and 100.
            if (blue)
                blue->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {-84.0f + 16.0f * swing, -10};
            if (red) red->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {84.0f + 16.0f * swing, -10};
        } else if (plugin->breakShowing() && plugin->m_isCard && closeLabel) {
            // The same threshold guards the button's handler in ShowCard, so the label changes
            // from dots just when a press starts to work.
            closeLabel->text = plugin->m_shownFor >= DesktopPlugin::kCardSkipSeconds ? Tr("card_skip") : "...";
        }
        // A reminder that came due while the game was closed greets the player in the menu.
        if (!noticeShown && !plugin->dueReminders().empty() && world().activeSceneName() == "Menu1" &&
            world().time().frameCount > 2) {
            // The flag lives on the overlay, which survives scene loads, so returning to the menu
            // does not repeat the notice. When several reminders are due, only the last one
            // collected is shown.
            noticeShown = true;
            const auto& r = plugin->dueReminders().back();
            Popup().ShowNotice(r.first, r.second);
        }
    }

private:
    float m_t = 0.0f;
};

DesktopPlugin::DesktopPlugin(World& world, AdsMode mode, std::string dataDir)
    : m_world(world), m_mode(mode), m_dataDir(std::move(dataDir)) {
    // Stored reminders are compared with the clock only here, so one scheduled during this run can
    // come up at a later start at the earliest.
    ReadDueReminders();
}

std::string DesktopPlugin::analyticsPath() const {
    return m_dataDir.empty() ? std::string() : (std::filesystem::path(m_dataDir) / "analytics.jsonl").string();
}

void DesktopPlugin::Answer(float delay, std::string_view iface, std::string_view method,
                           std::vector<std::string> args) {
    // The views are copied into strings because the answer is posted from a later Tick, when the
    // caller's text may be gone.
    m_pending.push_back({delay, std::string(iface), std::string(method), std::move(args)});
    // The overlay is what calls Tick, so without it a queued answer would never go out.
    EnsureOverlay();
}

void DesktopPlugin::Tick(float seconds) {
    for (Pending& p : m_pending) p.left -= seconds;
    // Due answers are moved out of m_pending before the first one is posted, so the list is
    // already settled when callbacks start. They keep the order in which they were queued.
    std::vector<Pending> due;
    std::erase_if(m_pending, [&](Pending& p) {
        if (p.left > 0) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) NativeBridge::PostCallback(p.iface, p.method, std::move(p.args));
    if (!m_showing.empty()) {
        // Cards use this running time for their skip delay, while a break also counts m_breakLeft
        // down. The clamp at zero keeps the ring's fill from going negative.
        m_shownFor += seconds;
        if (!m_isCard) m_breakLeft = std::max(0.0f, m_breakLeft - seconds);
    }
}

bool DesktopPlugin::breakShowing() const { return !m_showing.empty(); }

void DesktopPlugin::EnsureOverlay() {
    // One overlay serves the whole run. It is made on the first answer, break or card rather than
    // in the constructor.
    if (m_overlay) return;
    GameObject* o = m_world.CreateObject("Desktop Plugin Overlay");
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;  // above every screen of the game
    o->AddComponent<RectTransform>();
    o->AddComponent<SponsorOverlay>()->plugin = this;
    // Pending answers and an open break must outlast a scene change, and both depend on this
    // object's Update.
    m_world.DontDestroyOnLoad(o);
    m_overlay = o;
}

void DesktopPlugin::ShowBreak(const std::string& id) {
    EnsureOverlay();
    // A non-empty m_showing is what marks something as on screen; Tick and CloseBreak both go by
    // it.
    m_showing = id;
    m_isCard = false;
    m_breakLeft = kBreakSeconds;
    m_shownFor = 0.0f;
    // Another break is ready as soon as this one ends: the game asks again without a load.
    m_timeScaleBefore = Time::timeScale();
    Time::SetTimeScale(0.0f);
    World& w = m_world;
    // The shade is far larger than the card so that it covers the screen around it. Everything
    // else in the break hangs below it, so destroying this one object removes the lot.
    Image* shade = UiPanel(w, m_overlay.get(), "Sponsor Break", {0.5f, 0.5f}, {}, {4000, 4000}, kShade, 0);
    shade->shape = ImageShape::Rect;
    shade->gameObject()->AddComponent<ModalPanel>();
    m_panel = shade->gameObject();
    Image* card = UiPanel(w, shade->gameObject(), "Card", {0.5f, 0.5f}, {}, {620, 400}, kCard, 3, kGold);
    card->cornerRadius = 26;
    UiText(w, card->gameObject(), "Title", Tr("break_title"), 36, {0, 150}, {560, 60}, kGold);
    UiText(w, card->gameObject(), "Line", Tr("break_text"), 24, {0, 100}, {560, 50}, kInk);
    auto* overlay = m_overlay->GetComponent<SponsorOverlay>();
    Bar(w, card->gameObject(), "Floor", {0, -70}, {420, 10}, Color::Bytes(58, 70, 96));
    overlay->blue = StickFighter(w, card->gameObject(), "Blue", -1.0f, kBlue);
    overlay->red = StickFighter(w, card->gameObject(), "Red", 1.0f, kRed);
    overlay->ring = UiPanel(w, card->gameObject(), "Ring", {0.5f, 0.5f}, {250, 150}, {64, 64}, kGold, 0);
    overlay->ring->shape = ImageShape::Circle;
    overlay->ring->fillMethod = FillMethod::Radial360;
    overlay->countdown =
        UiText(w, card->gameObject(), "Countdown", "5", 30, {250, 150}, {64, 64}, Color::Bytes(16, 20, 28));
    // The button works from the start. Whether the press pays is decided in CloseBreak from the
    // time left; the overlay only changes the label once the countdown reaches zero.
    GameObject* close = UiButton(w, card->gameObject(), "Close Break", "", {0, -150}, Color::Bytes(90, 100, 130),
                                 [this] { CloseBreak(); }, {300, 64});
    overlay->closeLabel = close->GetComponentInChildren<UIText>();
    overlay->closeLabel->text = Tr("break_close_early");
}

void DesktopPlugin::ShowCard(const std::string& placement) {
    EnsureOverlay();
    m_showing = placement;
    m_isCard = true;
    m_shownFor = 0.0f;
    m_timeScaleBefore = Time::timeScale();
    Time::SetTimeScale(0.0f);
    World& w = m_world;
    Image* shade = UiPanel(w, m_overlay.get(), "House Card", {0.5f, 0.5f}, {}, {4000, 4000}, kShade, 0);
    shade->shape = ImageShape::Rect;
    shade->gameObject()->AddComponent<ModalPanel>();
    m_panel = shade->gameObject();
    Image* card = UiPanel(w, shade->gameObject(), "Card", {0.5f, 0.5f}, {}, {620, 340}, kCard, 3, kGold);
    card->cornerRadius = 26;
    UiText(w, card->gameObject(), "Title", Tr("card_title"), 36, {0, 110}, {560, 60}, kGold);
    // The current second picks the weapon, so the choice varies without stored state: second 1002
    // modulo 4 is 2, which gives "weapon_27".
    const char* weapon = kCardWeapons[static_cast<std::size_t>(NowSeconds()) % std::size(kCardWeapons)];
    UiText(w, card->gameObject(), "Line", Tr("card_text") + " " + Tr(weapon), 26, {0, 30}, {560, 90}, kInk);
    GameObject* skip = UiButton(w, card->gameObject(), "Skip Card", "...", {0, -110}, Color::Bytes(90, 100, 130),
                                [this] {
                                    // Presses in the first second are ignored, and the card stays
                                    // up until a later one.
                                    if (m_shownFor >= kCardSkipSeconds) CloseBreak();
                                },
                                {220, 64});
    m_overlay->GetComponent<SponsorOverlay>()->closeLabel = skip->GetComponentInChildren<UIText>();
}

void DesktopPlugin::CloseBreak() {
    if (m_showing.empty()) return;
    // Emptying m_showing first makes a second call return at the check above, and breakShowing()
    // is already false when the listener is told.
    const std::string what = std::exchange(m_showing, {});
    if (m_panel) m_world.Destroy(m_panel.get());
    m_panel = nullptr;
    // These widgets are children of the panel just destroyed, so the overlay must drop them before
    // its next Update.
    if (auto* overlay = m_overlay ? m_overlay->GetComponent<SponsorOverlay>() : nullptr) {
        overlay->countdown = nullptr;
        overlay->ring = overlay->blue = overlay->red = nullptr;
        overlay->closeLabel = nullptr;
    }
    Time::SetTimeScale(m_timeScaleBefore);
    if (m_isCard) {
        // A card is used up by being shown: showAds for this placement does nothing until it is
        // loaded again.
        std::erase(m_loadedCards, what);
        NativeBridge::PostCallback(kAdsListener, "onDismissed", {what});
    } else if (m_breakLeft <= 0.0f) {
        NativeBridge::PostCallback(kRewardListener, "onSuccess", {what});
    } else {
        NativeBridge::PostCallback(kRewardListener, "onError", {what, "onRewardedAdClosed"});
    }
}

// Appends one JSON object per line and reopens the file on each call. With no data folder, or a
// file that cannot be opened, the event is dropped and the game carries on.
void DesktopPlugin::Analytics(const std::vector<std::pair<std::string, std::string>>& fields) {
    const std::string path = analyticsPath();
    if (path.empty()) return;
    Json line = Json::object();
    line["time"] = NowSeconds();
    for (const auto& [k, v] : fields) line[k] = v;
    std::ofstream out(path, std::ios::app);
    if (!out) {
        Log::Debug("analytics: cannot write " + path);
        return;
    }
    out << DumpJson(line) << '\n';
}

namespace {
// The stored reminders; an empty object when there are none or the text is damaged.
Json StoredReminders() {
    const std::string text = keys::DesktopReminders.Get();
    std::optional<Json> all = text.empty() ? std::nullopt : ParseJson(text);
    return all && all->is_object() ? *all : Json::object();
}
}  // namespace

// Splits the stored table by the clock: at time 1000 an entry due at 900 moves to m_due and one
// due at 1500 is kept. An entry without a whole-number "due" counts as 0 and is therefore due at
// once; entries that are not objects are skipped.
void DesktopPlugin::ReadDueReminders() {
    const Json all = StoredReminders();
    const long long now = NowSeconds();
    Json kept = Json::object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const Json& r = it.value();
        if (!r.is_object()) continue;
        const long long due = r.contains("due") && r["due"].is_number_integer() ? r["due"].get<long long>() : 0;
        if (due <= now)
            m_due.emplace_back(JsonString(r, "title", ""), JsonString(r, "content", ""));
        else
            kept[it.key()] = r;
    }
    // Writing back only the kept entries stops a reminder from greeting the player again at the
    // next start. With nothing due, the store is left untouched.
    if (!m_due.empty()) keys::DesktopReminders.Set(DumpJson(kept));
}

void DesktopPlugin::Remind(int id, const std::string& title, const std::string& content, long long delaySeconds) {
    Json table = StoredReminders();
    Json r = Json::object();
    // Stored as an absolute wall-clock second so that it still holds after a restart. A negative
    // delay is treated as due now.
    r["due"] = NowSeconds() + std::max(0LL, delaySeconds);
    r["title"] = title;
    r["content"] = content;
    // Keyed by id, so scheduling the same id again replaces the earlier reminder.
    table[std::to_string(id)] = r;
    keys::DesktopReminders.Set(DumpJson(table));
}

void DesktopPlugin::Forget(int id) {
    Json all = StoredReminders();
    if (!all.contains(std::to_string(id))) return;
    all.erase(std::to_string(id));
    keys::DesktopReminders.Set(DumpJson(all));
}

// Routes a call by class, then method. Argument 0 is never read here; for ads, argument 1 is the
// id or placement handed back to the listener. Names that match nothing are ignored without an
// answer.
void DesktopPlugin::CallStatic(std::string_view cls, std::string_view method, const std::vector<std::string>& a) {
    const bool noFill = m_mode == AdsMode::Off;
    if (cls == kAdCenterClass) {
        if (method == "init") {
            // The listener to answer is named by the caller in argument 3, unlike the load and
            // show calls, which use fixed listeners.
            Answer(0.2f, Arg(a, 3), "onFinish", {"1", "desktop"});
        } else if (method == "loadRewardVideo") {
            if (noFill) {
                Answer(kLoadSeconds, kRewardListener, "onError", {Arg(a, 1), "no fill"});
            } else {
                m_videoLoaded = true;
                Answer(kLoadSeconds, kRewardListener, "onLoaded", {Arg(a, 1)});
            }
        } else if (method == "showRewardVideo") {
            // Even with a delay of 0 the refusal goes through the queue, so the caller hears of it
            // from a later Tick and not in the middle of its own call.
            if (noFill || !m_videoLoaded || breakShowing())
                Answer(0.0f, kRewardListener, "onError", {Arg(a, 1), "not loaded"});
            else
                ShowBreak(Arg(a, 1));
        } else if (method == "loadAds" || method == "loadAndShow") {
            // Cards exist only in Full mode, so Rewarded refuses them just as Off does.
            if (m_mode != AdsMode::Full) {
                Answer(kLoadSeconds, kAdsListener, "onError", {Arg(a, 1), "no fill"});
            } else {
                m_loadedCards.push_back(Arg(a, 1));
                Answer(kLoadSeconds, kAdsListener, "onLoaded", {Arg(a, 1)});
                if (method == "loadAndShow") ShowCard(Arg(a, 1));
            }
        } else if (method == "showAds") {
            const std::string& p = Arg(a, 1);
            // The placement must have been loaded and nothing may be on screen; otherwise the
            // request passes silently, with no error callback.
            if (m_mode == AdsMode::Full && !breakShowing() &&
                std::find(m_loadedCards.begin(), m_loadedCards.end(), p) != m_loadedCards.end())
                ShowCard(p);
        } else if (method == "showBannerG") {
            Answer(0.2f, Arg(a, 3), "onError", {"no banner on the desktop"});
        } else if (method == "shareGame") {
            SetClipboardText(Arg(a, 2));
            Popup().ShowNotice(Arg(a, 1), Tr("share_copied"));
        }
    } else if (cls == kFbClass) {
        // The event comes in two shapes, told apart by length: four or more arguments carry a key
        // and a value, fewer carry just a value.
        if (method == "logEvent" && a.size() >= 4)
            Analytics({{"event", Arg(a, 1)}, {"key", Arg(a, 2)}, {"value", Arg(a, 3)}});
        else if (method == "logEvent")
            Analytics({{"event", Arg(a, 1)}, {"value", Arg(a, 2)}});
        else if (method == "setUserProperty")
            Analytics({{"property", Arg(a, 1)}, {"value", Arg(a, 2)}});
    } else if (cls == kPushUtilClass) {
        // The delay in seconds is argument 5; argument 4 is not used.
        if (method == "startSpecial")
            Remind(IntArg(a, 1), Arg(a, 2), Arg(a, 3), IntArg(a, 5));
        else if (method == "cancelAlarm" || method == "CancelScheduledNotification")
            Forget(IntArg(a, 1));
    }
}

std::string DesktopPlugin::CallStaticString(std::string_view cls, std::string_view method,
                                            const std::vector<std::string>&) {
    // Only the list of other apps has a text answer; any other request, or a missing resource,
    // yields an empty string.
    if (cls != kAdCenterClass || method != "getMoreApp") return {};
    std::optional<std::string> text = LoadTextResource("more_games.json");
    if (!text) return {};
    // A tester raises the update notice by announcing a newer version.
    if (const char* v = std::getenv("KNOCKABOUT_ANNOUNCE_VERSION"); v && *v) {
        std::optional<Json> doc = ParseJson(*text);
        if (doc && doc->contains("apps") && (*doc)["apps"].is_array() && !(*doc)["apps"].empty()) {
            (*doc)["apps"][0]["title"] = std::string(v);
            if (const char* c = std::getenv("KNOCKABOUT_ANNOUNCE_REQUIRED"); c && std::string_view(c) == "1")
                (*doc)["apps"][0]["cover"] = "1";
            return DumpJson(*doc);
        }
    }
    return *text;
}

}  // namespace ka
