// SPDX-License-Identifier: MIT
// The fight's heads-up layout on every window shape and mode, its damage texts, the
// round's end banner and panels, and the ability bar over a fighter.
#include "scenes/prefabs/round_ui.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/player_direction.h"
#include "modes/barre.h"
#include "modes/game_over_click.h"
#include "modes/round_end_view.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui.h"
#include "scenes/prefabs/hud_layout.h"
#include "scenes/prefabs/hud_widgets.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// ------------------------------------------------------------------ layout helpers

// One shown piece of the heads-up canvases: what each of its graphics covers.
struct Leaf {
    const GameObject* object;
    ScreenRect rect;
};
struct Element {
    std::string name;
    std::vector<Leaf> leaves;
    ScreenRect rect;  // around all of them
};

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    // Touching edges is fine; a shared pixel row or column is not.
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
}

// What a graphic covers on screen: an image its rect (and outline), a text at least the
// width its glyphs need (DejaVu's digits and capitals are about 0.64 em wide).
bool Covered(GameObject* o, ScreenRect& out) {
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) return false;
    bool any = false;
    ScreenRect r = rt->scaledScreenRect();
    if (r.size().x <= 0.5f || r.size().y <= 0.5f) return false;
    const float scale = rt->canvas() ? rt->canvas()->scaleFactor() : 1.0f;
    for (Graphic* g : o->GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        ScreenRect own = r;
        if (auto* text = dynamic_cast<UIText*>(g)) {
            if (text->text.empty()) continue;
            const float need = 0.64f * text->fontSize * scale * static_cast<float>(text->text.size());
            if (need > own.size().x) {
                const float grow = (need - own.size().x) * 0.5f;
                own.min.x -= grow;
                own.max.x += grow;
            }
        } else if (auto* img = dynamic_cast<Image*>(g)) {
            if (img->color.a <= 0.0f && img->outlineWidth <= 0.0f) continue;
            const float rim = img->outlineWidth * scale;
            own.min = own.min - Vec2{rim, rim};
            own.max = own.max + Vec2{rim, rim};
        }
        out = any ? Union(out, own) : own;
        any = true;
    }
    return any;
}

void Gather(GameObject* o, std::vector<Leaf>& leaves) {
    if (!o->activeInHierarchy()) return;
    ScreenRect r;
    if (Covered(o, r)) leaves.push_back({o, r});
    for (GameObject* child : o->children()) Gather(child, leaves);
}

// Every shown piece of the fight's heads-up canvases, each with all it draws.
std::vector<Element> HudElements(World& w) {
    std::vector<Element> out;
    for (const char* canvasName : {"Round Canvas", "Joystick Canvas", "Overlay"}) {
        GameObject* canvas = w.Find(canvasName);
        if (!canvas) continue;
        for (GameObject* piece : canvas->children()) {
            Element e{piece->name, {}, {}};
            Gather(piece, e.leaves);
            if (e.leaves.empty()) continue;
            e.rect = e.leaves.front().rect;
            for (const Leaf& l : e.leaves) e.rect = Union(e.rect, l.rect);
            out.push_back(std::move(e));
        }
    }
    return out;
}

bool Overlap(const Element& a, const Element& b) {
    for (const Leaf& x : a.leaves)
        for (const Leaf& y : b.leaves)
            if (Overlap(x.rect, y.rect)) return true;
    return false;
}

std::vector<std::string> Overlaps(const std::vector<Element>& elements) {
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (std::size_t j = i + 1; j < elements.size(); ++j)
            if (Overlap(elements[i], elements[j])) pairs.push_back(elements[i].name + " / " + elements[j].name);
    return pairs;
}

// The pieces and their rects in pixels, for a failure's message.
std::string Listing(const std::vector<Element>& elements) {
    std::string out;
    for (const Element& e : elements)
        out += "\n  " + e.name + ": " + std::to_string(e.rect.min.x) + "," + std::to_string(e.rect.min.y) + " .. " +
               std::to_string(e.rect.max.x) + "," + std::to_string(e.rect.max.y);
    return out;
}

// Adds a frame's pieces to what earlier frames showed: each graphic keeps the whole
// stretch it moved over.
void Accumulate(std::vector<Element>& seen, const Element& e) {
    auto it = std::find_if(seen.begin(), seen.end(), [&](const Element& u) { return u.name == e.name; });
    if (it == seen.end()) {
        seen.push_back(e);
        return;
    }
    it->rect = Union(it->rect, e.rect);
    for (const Leaf& l : e.leaves) {
        auto leaf =
            std::find_if(it->leaves.begin(), it->leaves.end(), [&](const Leaf& k) { return k.object == l.object; });
        if (leaf == it->leaves.end())
            it->leaves.push_back(l);
        else
            leaf->rect = Union(leaf->rect, l.rect);
    }
}

bool OnScreen(const ScreenRect& r, Vec2 screen) {
    return r.max.x > 0 && r.max.y > 0 && r.min.x < screen.x && r.min.y < screen.y;
}

bool Inside(const ScreenRect& r, Vec2 screen) {
    return r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= screen.x + 0.5f && r.max.y <= screen.y + 0.5f;
}

const Element* Named(const std::vector<Element>& elements, const std::string& name) {
    for (const Element& e : elements)
        if (e.name == name) return &e;
    return nullptr;
}

// ------------------------------------------------------------------ contrast

float Channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05f) / (lb + 0.05f);
}
// `top` laid over `under` by its alpha.
Color Over(Color top, Color under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1.0f};
}

enum class Mode { Single, Multi, Survival };

struct LayoutCase {
    const char* what;
    Vec2 screen;
    Mode mode;
    bool bars;
};

class RoundUiTest : public FightFixture {
protected:
    void Play(const LayoutCase& c) {
        world.input().SetScreenSize(c.screen);
        hub->OnePlayer = c.mode == Mode::Single;
        hub->Survival = c.mode == Mode::Survival;
        hub->HealthBar = c.bars;
        StartFight();
    }
    barre* Bar(bool red) {
        GameObject* o = world.FindIncludingInactive(red ? kRedLifeBarName : kBlueLifeBarName);
        return o ? o->GetComponent<barre>() : nullptr;
    }
};

std::vector<LayoutCase> LayoutCases() {
    std::vector<LayoutCase> cases;
    const struct {
        const char* what;
        Vec2 size;
    } screens[] = {{"16:9", {1280, 720}},
                   {"4:3", {1024, 768}},
                   {"21:9 wide", {2560, 1080}},
                   {"21:9 short", {1680, 720}},
                   {"portrait", {720, 1280}}};
    for (const auto& s : screens)
        for (Mode m : {Mode::Single, Mode::Multi, Mode::Survival})
            for (bool bars : {true, false}) cases.push_back({s.what, s.size, m, bars});
    return cases;
}

std::string Describe(const LayoutCase& c) {
    const char* mode = c.mode == Mode::Single ? "single" : c.mode == Mode::Multi ? "multi" : "survival";
    return std::string(c.what) + " " + mode + (c.bars ? " with bars" : " without bars");
}

TEST_F(RoundUiTest, NoHeadsUpPieceCoversAnotherOnAnyWindowShapeOrMode) {
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(Describe(c));
        Play(c);
        // A blow on each side sets the damage texts rising: sampled over their whole flight.
        for (bool red : {false, true})
            if (barre* b = Bar(red)) b->Hp -= 0.23f;
        std::vector<Element> union_;
        for (int frame = 0; frame < 50; ++frame) {
            world.StepFrames(1);
            for (const Element& e : HudElements(world))
                if (OnScreen(e.rect, c.screen)) Accumulate(union_, e);  // else parked out of sight
        }
        const std::vector<std::string> pairs = Overlaps(union_);
        EXPECT_TRUE(pairs.empty()) << "overlapping: " << ::testing::PrintToString(pairs) << Listing(union_);
        for (const Element& e : union_) EXPECT_TRUE(Inside(e.rect, c.screen)) << e.name << " is cut off";

        // What must be there is there (an empty screen overlaps nothing).
        EXPECT_NE(Named(union_, "Pause Button"), nullptr);
        EXPECT_NE(Named(union_, "Coin Counter"), nullptr);
        const bool duelBars = c.bars && c.mode != Mode::Survival;
        EXPECT_EQ(Named(union_, "Life Bar Frame") != nullptr, duelBars || c.mode == Mode::Survival);
        EXPECT_EQ(Named(union_, "Life Bar Frame d") != nullptr, duelBars);
        EXPECT_EQ(Named(union_, "ScoreGauche") != nullptr, c.mode != Mode::Survival);
        EXPECT_EQ(Named(union_, "Survival Score") != nullptr, c.mode == Mode::Survival);
    }
}

TEST_F(RoundUiTest, TheCheckFindsTheOldOverlaps) {
    // The coin counter's menu place over red's bar and the pause button's old corner under
    // blue's bar, put back by hand: the check must name both.
    Play({"16:9", {1280, 720}, Mode::Multi, true});
    world.Find("Coin Counter")->GetComponent<RectTransform>()->anchoredPosition = {-120, -40};
    world.Find("Pause Button")->GetComponent<RectTransform>()->anchoredPosition = {52, -46};
    world.Find("Life Bar Frame")->GetComponent<RectTransform>()->anchoredPosition = {230, -50};
    const std::vector<std::string> pairs = Overlaps(HudElements(world));
    auto has = [&](const std::string& a, const std::string& b) {
        return std::find(pairs.begin(), pairs.end(), a + " / " + b) != pairs.end() ||
               std::find(pairs.begin(), pairs.end(), b + " / " + a) != pairs.end();
    };
    EXPECT_TRUE(has("Coin Counter", "Life Bar Frame d")) << ::testing::PrintToString(pairs);
    EXPECT_TRUE(has("Pause Button", "Life Bar Frame")) << ::testing::PrintToString(pairs);
}

TEST_F(RoundUiTest, TheCoinCounterGoesBackToItsMenuPlaceAfterAFight) {
    RectTransform* counter = world.Find("Coin Counter")->GetComponent<RectTransform>();
    const Vec2 menuPlace = counter->anchoredPosition;
    Play({"16:9", {1280, 720}, Mode::Multi, true});
    const Vec2 fightPlace = counter->anchoredPosition;
    EXPECT_FALSE(fightPlace == menuPlace);
    // The next round replaces this one: the old round giving the place back must not undo
    // the new round taking it.
    StartFight();
    EXPECT_TRUE(counter->anchoredPosition == fightPlace);
    world.LoadSceneNow("Menu1");
    world.StepFrames(1);
    EXPECT_TRUE(counter->anchoredPosition == menuPlace);
}

TEST_F(RoundUiTest, ScoreDigitsReadOnTheirTileOverAnySky) {
    Play({"16:9", {1280, 720}, Mode::Multi, false});
    for (const char* name : {"ScoreGauche", "ScoreDroite"}) {
        GameObject* o = world.Find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* tile = o->GetComponent<Image>();
        auto* digit = o->GetComponent<UIText>();
        ASSERT_NE(tile, nullptr) << name;
        ASSERT_NE(digit, nullptr) << name;
        // The tile is a little see-through: the brightest and darkest skies behind it.
        for (Color sky : {Color::White(), Color::Bytes(255, 214, 60), Color::Black()})
            EXPECT_GE(Contrast(digit->color, Over(tile->color, sky)), 4.5f) << name;
    }
}

// ------------------------------------------------------------------ damage texts

struct Hit {
    float atSeconds;  // from the first blow
    float amount;     // of Hp
};

struct DamageCase {
    const char* what;
    std::vector<Hit> hits;
    const char* shownAfterLast;  // the loss text right after the last blow
};

TEST_F(RoundUiTest, TheLossTextShowsTheAmountLostAndAddsUpQuickBlows) {
    const DamageCase cases[] = {
        {"one blow", {{0.0f, 0.12f}}, "-12"},
        {"two quick blows add up", {{0.0f, 0.05f}, {0.3f, 0.07f}}, "-12"},
        {"a blow after the number is gone starts afresh", {{0.0f, 0.2f}, {1.2f, 0.1f}}, "-10"},
        {"a tiny blow still shows", {{0.0f, 0.004f}}, "-1"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        Play({"16:9", {1280, 720}, Mode::Multi, true});
        barre* bar = Bar(true);
        ASSERT_NE(bar, nullptr);
        auto* loss = dynamic_cast<OutlinedText*>(bar->TexteRouge);
        ASSERT_NE(loss, nullptr);
        float clock = 0.0f;
        for (const Hit& h : c.hits) {
            while (clock + 1e-4f < h.atSeconds) {
                world.StepFrames(1);
                clock += 0.02f;
            }
            bar->Hp -= h.amount;
        }
        world.StepFrames(1);
        EXPECT_EQ(loss->text, c.shownAfterLast);
        EXPECT_GT(loss->fade, 0.0f);
        auto* life = dynamic_cast<UIText*>(bar->TexteVert);
        ASSERT_NE(life, nullptr);
        EXPECT_EQ(life->text, std::to_string(static_cast<int>(std::ceil(bar->Hp * 100.0f - 0.001f))));
    }
}

TEST_F(RoundUiTest, TheLossTextRisesUnderItsBarAndFadesOut) {
    Play({"16:9", {1280, 720}, Mode::Multi, true});
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        barre* bar = Bar(red);
        ASSERT_NE(bar, nullptr);
        auto* loss = dynamic_cast<OutlinedText*>(bar->TexteRouge);
        ASSERT_NE(loss, nullptr);
        ScreenRect barRect = bar->gameObject()->parent()->GetComponent<RectTransform>()->screenRect();
        bar->Hp -= 0.1f;
        float lastY = -1e9f, lastFade = 2.0f;
        bool faded = false;
        for (int frame = 0; frame < 60; ++frame) {  // 1.2 s
            world.StepFrames(1);
            ScreenRect r = loss->gameObject()->GetComponent<RectTransform>()->screenRect();
            if (loss->fade > 0.0f) {
                EXPECT_GE(r.min.y, lastY) << "frame " << frame;
                EXPECT_LE(r.max.y, barRect.min.y + 0.5f) << "into the bar at frame " << frame;
                EXPECT_LE(loss->fade, lastFade);
                lastY = r.min.y;
                lastFade = loss->fade;
            } else if (lastFade <= 1.0f) {
                faded = true;
            }
            // The bar's own rule still decides whether the texts show: 100 steps after a change.
            EXPECT_EQ(loss->color.a, 1.0f);
        }
        EXPECT_TRUE(faded) << "still showing after 1.2 s";
        EXPECT_GT(lastY, barRect.min.y - 200.0f);  // it did move, under its own bar
        const float barMiddle = barRect.center().x;
        const float textMiddle = loss->gameObject()->GetComponent<RectTransform>()->screenRect().center().x;
        // At the bar's inner end: towards the screen's middle.
        EXPECT_EQ(textMiddle > barMiddle, !red);
    }
}

// ------------------------------------------------------------------ the round's end

struct EndCase {
    const char* what;
    bool onePlayer;
    bool redEmpties;  // blue wins
    int picture;
};

TEST_F(RoundUiTest, TheBannerReadsAndLeavesTheFightersInSight) {
    const EndCase ends[] = {
        {"single win", true, true, end_picture::kSingleWin},
        {"single loss", true, false, end_picture::kSingleLoss},
        {"blue wins", false, true, end_picture::kBlueWins},
        {"red wins", false, false, end_picture::kRedWins},
    };
    for (const EndCase& end : ends)
        for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{720, 1280}}) {
            SCOPED_TRACE(std::string(end.what) + " " +
                         ::testing::PrintToString(std::vector<float>{screen.x, screen.y}));
            world.input().SetScreenSize(screen);
            hub->OnePlayer = end.onePlayer;
            hub->HealthBar = true;
            hub->map = 5;  // a pier: the camera frames the fighters high enough to meet the band
            StartFight();
            barre* emptied = Bar(end.redEmpties);
            ASSERT_NE(emptied, nullptr);
            emptied->Hp = 0.0f;
            world.StepFrames(1);
            ASSERT_TRUE(hub->_isStop);
            auto* view = world.FindObjectOfType<RoundEndView>();
            ASSERT_NE(view, nullptr);
            ASSERT_EQ(view->shownPicture(), end.picture);
            RectTransform* bannerRt = view->_messEndgame->GetComponent<RectTransform>();
            ScreenRect banner = bannerRt->screenRect();
            // It lands: smaller than its place at first, in its place a moment later.
            EXPECT_LT(bannerRt->scaledScreenRect().size().x, banner.size().x * 0.9f);
            world.StepFrames(10);
            EXPECT_NEAR(bannerRt->scaledScreenRect().size().x, banner.size().x, 0.5f);
            // In the top third of a landscape screen (under the heads-up rows on a tall one).
            if (screen.x > screen.y) {
                EXPECT_GE(banner.min.y, screen.y * 2.0f / 3.0f - 0.5f);
            }
            for (const Element& e : HudElements(world))
                if (e.name != "Coin Panel" && e.name != "EndMessage") {
                    EXPECT_FALSE(Overlap(banner, e.rect)) << "banner over " << e.name;  // the whole piece
                }

            // A single player's win pays coins: their panel comes after the banner, then sits
            // beside it on the same band.
            GameObject* panel = hub->_coinEndGame;
            ASSERT_NE(panel, nullptr);
            const bool pays = end.picture == end_picture::kSingleWin;
            ASSERT_EQ(panel->activeInHierarchy(), pays);
            if (pays) {
                EXPECT_LT(panel->GetComponent<RectTransform>()->scaledScreenRect().size().x, 1.0f);
            }
            world.StepFrames(20);
            ScreenRect coins{{-1, -1}, {-1, -1}};  // off screen when not shown
            if (pays) {
                coins = panel->GetComponent<RectTransform>()->scaledScreenRect();
                EXPECT_NEAR(coins.size().x, panel->GetComponent<RectTransform>()->screenRect().size().x, 0.5f);
                EXPECT_FALSE(Overlap(banner, coins));
                EXPECT_GE(coins.min.y, banner.min.y - 0.5f);
                EXPECT_LE(coins.max.y, banner.max.y + 0.5f);
                EXPECT_TRUE(Inside(coins, screen));
            }

            // Neither covers a fighter's head.
            Camera* cam = Camera::main();
            ASSERT_NE(cam, nullptr);
            for (const char* head : {"Head", "Head (3)"}) {
                GameObject* h = world.Find(head);
                ASSERT_NE(h, nullptr) << head;
                Vec2 p = cam->WorldToScreenPoint(h->transform().position());
                EXPECT_FALSE(banner.Contains(p)) << head;
                EXPECT_FALSE(coins.Contains(p)) << head;
            }

            // The end-of-match bar a second after the decision: clear of all of the above.
            world.StepFrames(25);
            GameObject* endBar = world.Find("PopupEndgame");
            ASSERT_NE(endBar, nullptr);
            ASSERT_TRUE(endBar->activeInHierarchy());
            const ScreenRect bar = endBar->GetComponent<RectTransform>()->screenRect();
            EXPECT_TRUE(Inside(bar, screen));
            EXPECT_FALSE(Overlap(bar, banner));
            EXPECT_FALSE(Overlap(bar, coins));
            for (const Element& e : HudElements(world)) {
                EXPECT_FALSE(Overlap(bar, e.rect)) << "end bar over " << e.name;
            }
            for (const char* head : {"Head", "Head (3)"}) {
                EXPECT_FALSE(bar.Contains(cam->WorldToScreenPoint(world.Find(head)->transform().position()))) << head;
            }

            // The rating request keeps clear of the banner.
            view->OpenRateRequest();
            ScreenRect rate = view->_rate->GetComponent<RectTransform>()->screenRect();
            EXPECT_FALSE(Overlap(banner, rate));
            view->OnClickRate(false);
            world.LoadSceneNow("Menu1");
            world.StepFrames(1);
        }
}

TEST_F(RoundUiTest, SurvivalsCoinPanelSitsInTheFinalPanelsRoom) {
    Play({"16:9", {1280, 720}, Mode::Survival, true});
    barre* blue = Bar(false);
    ASSERT_NE(blue, nullptr);
    blue->Hp = 0.0f;
    world.StepFrames(2);
    auto* view = world.FindObjectOfType<RoundEndView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->_gameOverRevival, nullptr);
    view->_gameOverRevival->CloseRevival();
    world.StepFrames(30);  // the coin panel is in
    GameObject* final = view->_gameOverRevival->_gameoverView;
    ASSERT_TRUE(final && final->activeInHierarchy());
    ASSERT_TRUE(hub->_coinEndGame->activeInHierarchy());
    const ScreenRect panel = final->GetComponent<RectTransform>()->screenRect();
    const ScreenRect coins = hub->_coinEndGame->GetComponent<RectTransform>()->scaledScreenRect();
    EXPECT_GE(coins.min.x, panel.min.x);
    EXPECT_LE(coins.max.x, panel.max.x);
    EXPECT_GE(coins.min.y, panel.min.y);
    EXPECT_LE(coins.max.y, panel.max.y);
    for (const char* button : {"Replay", "Home", "Score", "Best"}) {
        GameObject* b = final->FindChild(button);
        ASSERT_NE(b, nullptr) << button;
        EXPECT_FALSE(Overlap(coins, b->GetComponent<RectTransform>()->screenRect())) << button;
    }
}

TEST_F(RoundUiTest, EveryBannerHasReadableLetters) {
    Play({"16:9", {1280, 720}, Mode::Single, true});
    auto* view = world.FindObjectOfType<RoundEndView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->_statusEndgame.size(), 5u);
    for (GameObject* picture : view->_statusEndgame) {
        ASSERT_NE(picture, nullptr);
        auto* back = picture->GetComponent<Image>();
        GameObject* caption = picture->FindChild("Caption");
        ASSERT_NE(back, nullptr) << picture->name;
        ASSERT_NE(caption, nullptr) << picture->name;
        auto* text = caption->GetComponent<UIText>();
        ASSERT_NE(text, nullptr) << picture->name;
        EXPECT_GE(back->color.a, 0.99f) << picture->name;
        EXPECT_GE(Contrast(text->color, back->color), 4.5f) << picture->name;
    }
}

// ------------------------------------------------------------------ the ability bar

TEST_F(RoundUiTest, TheAbilityBarFillsInTheFightersColourAboveTheHead) {
    Play({"16:9", {1280, 720}, Mode::Multi, false});
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        GameObject* barObj = world.Find(red ? "AbilityBar d" : "AbilityBar");
        ASSERT_NE(barObj, nullptr);
        auto* look = barObj->GetComponent<AbilityBarLook>();
        ASSERT_NE(look, nullptr);
        EXPECT_FALSE(barObj->GetComponent<SpriteRenderer>()->enabled());  // one bar on screen, not two
        EXPECT_FALSE(look->shown());
        // The fill is the side's own: more blue than red for blue, the other way for red.
        EXPECT_EQ(look->fill.b > look->fill.r, !red);

        // Held up (a power jump charging): shown and filling step by step, full at the trigger.
        PlayerDirection* pd = Controller(red);
        ASSERT_NE(pd, nullptr);
        float last = -1.0f;
        bool seen = false;
        Hold(red, {0, 1});
        for (int step = 0; step < 40 && pd->AbilityControl < 44; ++step) {
            world.StepFrames(1);
            if (!look->shown()) continue;
            seen = true;
            EXPECT_GT(look->fillAmount(), last);
            EXPECT_NEAR(look->fillAmount(), pd->AbilityControl / 45.0f, 1e-5f);
            last = look->fillAmount();
        }
        Hold(red, {});
        EXPECT_TRUE(seen);

        // Sized by the screen, clear above the head.
        const float ppu = 30.0f;
        for (Vec2 screen : {Vec2{1280, 720}, Vec2{2560, 1080}}) {
            const Vec2 headPixel{400, 300};
            ScreenRect r = look->PixelRect(headPixel, screen, ppu);
            const float k = std::min(screen.x / 1280.0f, screen.y / 720.0f);
            EXPECT_NEAR(r.size().x, hud::kAbilityBarPixels.x * k, 0.01f);
            EXPECT_NEAR(r.size().y, hud::kAbilityBarPixels.y * k, 0.01f);
            // Backend pixels grow downwards: the bar's lower edge is above the head's top.
            EXPECT_LT(r.max.y, headPixel.y - look->headRadius * ppu);
            EXPECT_NEAR(r.center().x, headPixel.x, 0.01f);
        }
    }
}

}  // namespace
}  // namespace ka
