// SPDX-License-Identifier: MIT
// A player's walk through the real menu into a fight, once with pointer presses at the
// buttons' screen positions and once with the keyboard focus alone, and the Back key.
#include <deque>
#include <map>
#include <memory>
#include <set>

#include "core/weapon_choose.h"
#include "menus/menu_click.h"
#include "platform/input/scripted_input.h"
#include "platform/render/ui.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// Runs one scripted walk through the menu with interchangeable kinds of player and checks that the
// choices made there reach the fight. A player's Press books input events for coming frames, and
// they take effect only as the script runs the world forward. Walk knows nothing but this
// interface, so the pointer and the keyboard must both lead to the same hub values and the same
// fight scene. The last two tests book their own touches and keys where a named press would not
// do.
class Player {
public:
    explicit Player(World& w) : world(w), script(w) {}
    virtual ~Player() = default;
    /// Presses the shown control named `name` and lets the press take effect.
    virtual void Press(const char* name) = 0;
    void Wait(int frames) { script.Run(frames); }
    // A missing control is recorded as a failure without stopping the test, and null is returned,
    // so callers check the result before using it.
    GameObject* Shown(const char* name) {
        GameObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name << " is not shown";
        return o;
    }

protected:
    // Events are booked for a frame that has not run yet: at frame count 100 a press goes down on
    // 101 and comes up on 102.
    long long Next() const { return world.time().frameCount + 1; }
    World& world;
    ScriptedInput script;
};

// Touches at the centre of the control, as a finger would.
class PointerPlayer : public Player {
public:
    using Player::Player;
    void Press(const char* name) override {
        GameObject* o = Shown(name);
        if (!o) return;
        Vec2 p = o->GetComponent<RectTransform>()->scaledScreenRect().center();
        // The point was read before these frames run, so the control must already be at rest; that
        // is why callers wait for sliding views first. Down and up take two of the three frames,
        // and the third lets the click take effect.
        script.TouchDown(Next(), 1, p).TouchUp(Next() + 1, 1, p);
        script.Run(3);
    }
};

// Arrow keys to the control (the shortest way through the focus moves the navigator
// offers), then Enter.
class KeyboardPlayer : public Player {
public:
    using Player::Player;
    void Press(const char* name) override {
        GameObject* o = Shown(name);
        auto* target = o ? o->GetComponent<Button>() : nullptr;
        auto* nav = world.FindObjectOfType<FocusNavigator>();
        ASSERT_NE(target, nullptr) << name;
        ASSERT_NE(nav, nullptr);
        if (!nav->focused()) Tap(Key::Down);  // the first arrow shows the focus
        ASSERT_NE(nav->focused(), nullptr);
        // PathTo runs once, before the first tap, and has put the focus back by then, so the taps
        // start from where the search started.
        for (Key k : PathTo(*nav, target)) Tap(k);
        // The search moved the focus by direct calls; this confirms that real key events lead to
        // the same place, and keeps Enter from pressing some other control.
        ASSERT_EQ(nav->focused(), target) << "focus did not reach " << name;
        Tap(Key::Return);
    }

private:
    void Tap(Key k) {
        // Down and up fall on separate frames and both are run before returning, so tapping one
        // key twice gives two presses.
        script.Key(Next(), k, true).Key(Next() + 1, k, false);
        script.Run(2);
    }
    // Breadth-first search that uses the live navigator as its map: it focuses a button, tries
    // each of the four moves and reads where the focus lands. If the target already has the focus,
    // the path is empty and Press goes straight to Enter. An unreachable target also gives an
    // empty path, which the focus check in Press then reports.
    std::vector<Key> PathTo(FocusNavigator& nav, Button* target) {
        const std::pair<Key, Vec2> moves[4] = {
            {Key::Up, {0, 1}}, {Key::Down, {0, -1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};
        Button* start = nav.focused();
        // Maps each button reached to the button before it and the key that led there. The start
        // is entered too, so it is not visited again; its own entry is never read back.
        std::map<Button*, std::pair<Button*, Key>> from{{start, {nullptr, Key::Unknown}}};
        std::deque<Button*> queue{start};
        while (!queue.empty() && !from.count(target)) {
            Button* b = queue.front();
            queue.pop_front();
            for (auto& [key, dir] : moves) {
                nav.Focus(b);
                nav.Move(dir);
                Button* to = nav.focused();
                // A move that stays put or returns to a known button adds nothing. Keeping the
                // first arrival is what makes the path the shortest in key presses.
                if (to && !from.count(to)) {
                    from[to] = {b, key};
                    queue.push_back(to);
                }
            }
        }
        // The search has moved the real focus about, and the keys found are only right when tapped
        // from the start.
        nav.Focus(start);
        std::vector<Key> path;
        if (!from.count(target)) return path;
        // Walks back from the target, putting each key in front. If Down reaches b and Right then
        // reaches the target, Right goes in first and Down before it, giving Down, Right.
        for (Button* b = target; b != start; b = from[b].first) path.insert(path.begin(), from[b].second);
        return path;
    }
};

class MenuWalkthrough : public FightFixture {
protected:
    // These values differ from the ones Walk picks (map 5, level 4, health bar on, weapon 3), so
    // the later checks cannot pass unless the controls worked.
    void SetUp() override {
        FightFixture::SetUp();
        hub->map = 21;  // a fresh hub's arena: random
        hub->AiLevel = 3;
        hub->HealthBar = false;
        hub->weaponB = 0;
    }

    // A first start opens on the controls card; a player reads it and closes it.
    void CloseControlsCard(Player& p) {
        GameObject* card = world.Find("Controls Card");
        ASSERT_NE(card, nullptr) << "a first start shows how to play";
        p.Press("OK");
        p.Wait(2);
        EXPECT_FALSE(card->activeSelf());
    }

    void Walk(Player& p) {
        CloseControlsCard(p);
        p.Press("Single Play");
        p.Wait(25);  // the views slide
        MenuClick* menu = MenuClick::instance.get();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->_characterView->activeInHierarchy());
        EXPECT_FALSE(menu->menuView->activeSelf()) << "the main screen slid away";
        EXPECT_TRUE(hub->OnePlayer);

        p.Press("Select Weapon Left");
        p.Wait(20);
        ASSERT_TRUE(menu->weaponView->activeInHierarchy());
        p.Press("Weapon 3");
        EXPECT_EQ(hub->weaponB, 3);
        p.Press("Close");
        p.Wait(30);
        EXPECT_FALSE(menu->weaponView->activeSelf());

        // From the random arena (21) back to 5.
        for (int i = 0; i < 16; ++i) p.Press("map-");
        // Each press lowers the map by one: 21 - 16 = 5.
        EXPECT_EQ(hub->map, 5);
        // Stops as soon as level 4 shows, without relying on the order of the levels; the limit of
        // 20 makes a button that never gets there fail below instead of looping forever.
        for (int i = 0; i < 20 && hub->AiLevel != 4; ++i) p.Press("Difficulty");
        EXPECT_EQ(hub->AiLevel, 4);
        p.Press("Coeur1");
        EXPECT_TRUE(hub->HealthBar);
        p.Press("Go");
        p.Wait(45);
        ASSERT_EQ(world.activeSceneName(), "GamePlay");
        p.Wait(3);

        auto* chooser = world.FindObjectOfType<weaponChoose>();
        ASSERT_NE(chooser, nullptr);
        for (GameObject* o : chooser->ObjectsOf(3, false)) {
            ASSERT_NE(o, nullptr);
            EXPECT_TRUE(o->activeSelf()) << o->name;
        }
        // Every live blue weapon part (layer 9) belongs to weapon 3; the other weapons'
        // objects are gone.
        std::vector<GameObject*> three = chooser->ObjectsOf(3, false);
        int parts = 0;
        for (GameObject* o : world.FindGameObjectsWithTag("arme")) {
            if (o->layer() != 9 || !o->activeInHierarchy()) continue;
            ++parts;
            bool ofThree = false;
            // A part counts as weapon 3's if it is one of the weapon's objects or sits anywhere
            // beneath one.
            for (GameObject* w3 : three) ofThree = ofThree || o == w3 || o->IsDescendantOf(w3);
            EXPECT_TRUE(ofThree) << "blue also carries " << o->name;
        }
        // Without this, a fight in which blue holds no weapon at all would pass the loop above.
        EXPECT_GE(parts, 1);
        auto* begin = world.FindObjectOfType<GameBegin>();
        ASSERT_NE(begin, nullptr);
        EXPECT_EQ(begin->RandomMap, 5);
        EXPECT_EQ(hub->AiLevel, 4);
        PlayerDirection* red = Controller(true);
        ASSERT_NE(red, nullptr);
        // Single play makes red the computer's fighter, at the level chosen in the menu.
        EXPECT_TRUE(red->AI);
        EXPECT_EQ(red->Level, 4);
        EXPECT_TRUE(begin->BarreGauche->activeInHierarchy());
        EXPECT_TRUE(begin->BarreDroite->activeInHierarchy());
    }
};

TEST_F(MenuWalkthrough, ByPointerPresses) {
    PointerPlayer p(world);
    Walk(p);
}

TEST_F(MenuWalkthrough, ByKeyboardFocusAlone) {
    KeyboardPlayer p(world);
    Walk(p);
}

TEST_F(MenuWalkthrough, APressOnAPopupNeverReachesTheControlsUnderIt) {
    PointerPlayer p(world);
    CloseControlsCard(p);
    p.Press("Single Play");
    p.Wait(25);
    GameObject* arrow = world.Find("map-");
    ASSERT_NE(arrow, nullptr);
    // Taken while the arrow is uncovered, because the later touch goes to this bare point and not
    // to a named control.
    Vec2 under = arrow->GetComponent<RectTransform>()->scaledScreenRect().center();
    hub->map = 5;
    p.Press("map-");
    EXPECT_EQ(hub->map, 4) << "the arrow works while nothing covers it";
    p.Press("Select Weapon Left");
    p.Wait(20);
    ScriptedInput s(world);
    long long f = world.time().frameCount + 1;
    s.TouchDown(f, 1, under).TouchUp(f + 1, 1, under);
    s.Run(3);
    // The first press took the map from 5 to 4, which shows that the point hits the arrow; a press
    // leaking through the pop-up would make it 3.
    EXPECT_EQ(hub->map, 4) << "the pop-up took the press";
}

TEST_F(MenuWalkthrough, BackKeyClosesTheTopViewAndQuitsOnTheMainScreen) {
    // Each row opens a state, sends one Back by key or by controller, and says what must remain
    // and whether the menu asks to quit.
    struct Case {
        const char* name;
        std::function<void(MenuClick&, GameManager&)> open;
        std::function<bool(MenuClick&, GameManager&, World&)> after;  // the state Back must leave
        bool quits;
        bool byController;
    };
    const std::vector<Case> cases{
        {"controls card",
         [](MenuClick& m, GameManager&) { m.world().FindIncludingInactive("Controls Card")->SetActive(true); },
         [](MenuClick& m, GameManager&, World& w) {
             GameObject* card = w.FindIncludingInactive("Controls Card");
             return card && !card->activeSelf() && m.menuView->activeInHierarchy();
         },
         false, false},
        {"main screen", [](MenuClick&, GameManager&) {},
         [](MenuClick& m, GameManager&, World&) { return m.menuView->activeInHierarchy(); }, true, false},
        {"main screen by controller B", [](MenuClick&, GameManager&) {},
         [](MenuClick& m, GameManager&, World&) { return m.menuView->activeInHierarchy(); }, true, true},
        {"character view", [](MenuClick& m, GameManager&) { m.OnMultiplayClick(); },
         [](MenuClick& m, GameManager&, World&) {
             return !m._characterView->activeSelf() && m.menuView->activeInHierarchy();
         },
         false, false},
        {"weapon pop-up over the character view",
         [](MenuClick& m, GameManager&) {
             m.OnSinglePlayClick();
             m.OnSelectWeaponClick(false);
         },
         [](MenuClick& m, GameManager&, World&) {
             // One Back closes one view: the pop-up goes, and the character view beneath it stays.
             return !m.weaponView->activeSelf() && m._characterView->activeInHierarchy();
         },
         false, true},
        {"update pop-up", [](MenuClick& m, GameManager&) { m._popupUpdate->SetActive(true); },
         [](MenuClick& m, GameManager&, World&) { return !m._popupUpdate->activeSelf(); }, false, false},
        {"loading panel: nothing",
         [](MenuClick& m, GameManager& h) {
             m.OnMultiplayClick();
             h._loadingMain->SetActive(true);
         },
         [](MenuClick& m, GameManager&, World&) { return m._characterView->activeInHierarchy(); }, false, false},
    };
    for (const Case& c : cases) {
        // A reload for every row keeps views opened by one case out of the next.
        world.LoadSceneNow("Menu1");
        world.StepFrames(2);
        world.input().GamepadConnected(0, true);
        MenuClick* menu = MenuClick::instance.get();
        ASSERT_NE(menu, nullptr) << c.name;
        c.open(*menu, *hub);
        world.StepFrames(30);
        ScriptedInput script(world);
        long long f = world.time().frameCount + 1;
        if (c.byController)
            script.At(f, [](InputState& in) { in.GamepadButtonEvent(0, GamepadButton::B, true); })
                .At(f + 1, [](InputState& in) { in.GamepadButtonEvent(0, GamepadButton::B, false); });
        else
            script.Key(f, Key::Escape, true).Key(f + 1, Key::Escape, false);
        // Covers the press, the release and the time a closing view needs to slide away.
        script.Run(40);
        EXPECT_TRUE(c.after(*menu, *hub, world)) << c.name;
        // Checked for every row, so a Back that closes a view must not ask to quit as well.
        EXPECT_EQ(menu->quitRequested(), c.quits) << c.name;
        if (c.quits) {
            EXPECT_TRUE(world.input().quitRequested()) << "the application is asked to end";
        }
        // The panel is reached through the hub, which the loop goes on using across reloads, so it
        // is switched off by hand.
        if (GameObject* loading = hub->_loadingMain) loading->SetActive(false);
    }
}

}  // namespace
}  // namespace ka
