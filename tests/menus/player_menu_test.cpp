// SPDX-License-Identifier: MIT
#include "menus/player_menu.h"

#include <set>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "menus/hero_form.h"
#include "menus/skeleton_animation.h"
#include "menus/skin_icon.h"
#include "menus/skin_unlock.h"
#include "modes/message_popup.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui.h"
#include "scenes/prefabs/skin_previews.h"
#include "services/ad_policy.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// Drives the menu's two fighter previews, the skin cards, the face locks and the hero name form in
// a test world, and checks both what they show and what they store. One fixture builds a preview
// per side, then a row of cards that can dress either one, and gives both previews the same cards.
// A card click goes through the card to a preview, which shows the skin and stores it only if it
// is owned. Pop-ups and ads are replaced by recorders that answer within the call, so results can
// be read straight after a click. The hero form tests build their own canvas and share none of
// this state.
struct RecordingPopup : MessagePopup {
    std::vector<std::string> seen;
    void Init(std::string_view title, std::string_view text, int kind, int index) override {
        // Joins the four arguments with bars so that one string compare checks them all, as in
        // "YOUR HERO|...|1|13".
        seen.push_back(std::string(title) + "|" + std::string(text) + "|" + std::to_string(kind) + "|" +
                       std::to_string(index));
    }
};

struct ScriptedAds : AdPolicy {
    bool watch = true;
    std::vector<std::string> asked;
    // Calls done before returning, so an unlock has already happened when the click comes back.
    // Set watch before the click, as it is read here.
    void ShowRewarded(std::string_view placement, std::function<void(bool)> done) override {
        asked.emplace_back(placement);
        done(watch);
    }
};

class PlayerMenuTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        SetMessagePopup(&popup);
        SetAdPolicy(&ads);
        canvas = world.CreateObject("Test Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        left = BuildPreview(world, nullptr, canvas, {-3, -2}, {-300, 0}, true);
        right = BuildPreview(world, nullptr, canvas, {3, -2}, {300, 0}, false);
        // The cards start on the left side (true). The callback only counts requests for the hero
        // form, so no form has to exist here.
        cards = BuildSkinCards(world, canvas, {0, -250}, true, left, right, [this] { ++heroForms; });
        // The cards need both previews to be built, so the link back from preview to cards can
        // only be set afterwards.
        left->skinCards = right->skinCards = cards;
        world.StepFrames(1);
    }
    // The popup and ads objects are members of this fixture, so their pointers are withdrawn
    // before the members die with the test.
    void TearDown() override {
        SetMessagePopup(nullptr);
        SetAdPolicy(nullptr);
        FightFixture::TearDown();
    }
    // True means the left side, the same sense as the flag given to BuildPreview, Init and
    // ResetWeapon.
    PlayerMenu* Side(bool isB) { return isB ? left : right; }
    RecordingPopup popup;
    ScriptedAds ads;
    GameObject* canvas = nullptr;
    PlayerMenu* left = nullptr;
    PlayerMenu* right = nullptr;
    std::vector<UISkins*> cards;
    int heroForms = 0;
};

// Showing and storing are separate steps: a locked id reaches the skeleton, the outline and
// SkinIdSave, while both side keys keep their old value and the lock button appears.
TEST_F(PlayerMenuTest, ALockedSkinIsShownButNotStored) {
    struct Case {
        bool isB;
        int id;
        const char* name;
    };
    for (const Case& k : {Case{true, 5, "Char_05"}, Case{false, 11, "Char_11"}, Case{true, 13, "Char_13"}}) {
        SCOPED_TRACE(k.id);
        // Both side keys start at a known 0, so a write under either side's key would show up
        // below.
        keys::LeftSkin.Set(0);
        keys::RightSkin.Set(0);
        PlayerMenu* p = Side(k.isB);
        p->OnChangeSkins(k.id);
        EXPECT_EQ(keys::LeftSkin.Get(), 0);
        EXPECT_EQ(keys::RightSkin.Get(), 0);
        EXPECT_EQ(keys::SkinIdSave.Get(), k.id);
        EXPECT_TRUE(p->btLock->activeSelf());
        EXPECT_EQ(p->skeAnimation->skinName(), k.name);
        EXPECT_EQ(p->_listOutlineImage[0]->skinId, k.id);
        // Back to an owned skin: stored, and the button goes.
        p->OnChangeSkins(0);
        EXPECT_FALSE(p->btLock->activeSelf());
    }
    // An owned skin is stored under its own side's key only.
    keys::LockSkin.Set(3, 1);
    // The value 1 just written under LockSkin marks skin 3 as owned, despite the key's name, so
    // this call may store it.
    right->OnChangeSkins(3);
    EXPECT_EQ(keys::RightSkin.Get(), 3);
    EXPECT_EQ(keys::LeftSkin.Get(), 0);
}

TEST_F(PlayerMenuTest, SkinZeroNamesItsSideAndIdsWrap) {
    left->OnChangeSkins(0);
    right->OnChangeSkins(0);
    // Skin 0 is the one id whose skeleton skin depends on the side: Char_100 on the left, Char_101
    // on the right. Other ids, such as 5, give Char_05.
    EXPECT_EQ(left->skeAnimation->skinName(), "Char_100");
    EXPECT_EQ(right->skeAnimation->skinName(), "Char_101");
    struct Case {
        int asked;
        int shown;
    };
    // Valid ids run from 0 to 13. Past the end the id restarts at 0 and is no remainder: 20 gives
    // 0, not 6. Below zero it goes to the last skin, so -1 gives 13.
    for (const Case& k : {Case{14, 0}, Case{-1, 13}, Case{20, 0}, Case{7, 7}}) {
        left->OnChangeSkins(k.asked);
        EXPECT_EQ(left->skinID, k.shown) << k.asked;
    }
    // Portrait outline: white for 9 to 11 only.
    for (int id = 0; id < kSkinCount; ++id) {
        left->OnChangeSkins(id);
        const bool white = id >= 9 && id <= 11;
        EXPECT_EQ(left->_listOutlineImage[0]->color, white ? Color::White() : Color::Black()) << id;
    }
}

TEST_F(PlayerMenuTest, OnlyAVideoWatchedToTheEndOwnsTheSkin) {
    struct Case {
        bool watch;
        bool owned;
    };
    int id = 6;
    // Both cases use skin 6 in one store, so the order matters: the closed video must come first
    // and leave the skin locked for the watched one.
    for (const Case& k : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(k.watch);
        keys::LeftSkin.Set(0);
        popup.seen.clear();
        ads.watch = k.watch;
        cards[static_cast<std::size_t>(id)]->ClickMe();  // the card shows it on the left preview
        ASSERT_EQ(left->skinID, id);
        ASSERT_TRUE(left->btLock->activeSelf());
        left->btLock->GetComponent<Button>()->Click();
        EXPECT_EQ(ads.asked.back(), "unlock_skin");
        EXPECT_EQ(keys::LockSkin.Get(id), k.owned ? 1 : 0);
        // A watched video does more than unlock: the skin is also put on, so LeftSkin goes from 0
        // to 6. After a closed video it stays 0.
        EXPECT_EQ(keys::LeftSkin.Get(), k.owned ? id : 0);
        EXPECT_EQ(left->btLock->activeSelf(), !k.owned);
        EXPECT_EQ(cards[static_cast<std::size_t>(id)]->_lock->activeSelf(), !k.owned);
        EXPECT_EQ(popup.seen.size(), k.owned ? 1u : 0u);
        if (k.owned) {
            // The pop-up's last number is the skin id less one, so skin 6 is announced with 5.
            EXPECT_EQ(popup.seen[0], "Congratulation|You already own a new skin!|1|" + std::to_string(id - 1));
        }
    }
}

TEST_F(PlayerMenuTest, CardsShowLocksAndHeroCardsOnlyAsk) {
    for (UISkins* c : cards) {
        // Skin 0 and the hero cards, whose ids start at kSkinCount, may have no lock object at
        // all, so a null _lock passes here.
        if (c->idSkins >= kSkinCount || c->idSkins == 0) {
            EXPECT_TRUE(!c->_lock || !c->_lock->activeSelf()) << c->idSkins;
        } else {
            ASSERT_NE(c->_lock, nullptr);
            EXPECT_TRUE(c->_lock->activeSelf()) << "a fresh install owns only skin 0: " << c->idSkins;
        }
    }
    keys::LockSkin.Set(4, 1);
    // The key was written directly, past the card, so Init runs again before the lock is read. Its
    // argument also sets which preview the card dresses.
    cards[4]->Init(true);
    EXPECT_FALSE(cards[4]->_lock->activeSelf());
    // A hero request changes nothing but asks for a name.
    keys::LeftSkin.Set(4);
    // Both keys and the preview hold 4 before the click, so any change made by hero card 14 would
    // show in the checks below.
    keys::SkinIdSave.Set(4);
    left->OnChangeSkins(4);
    cards[14]->ClickMe();
    EXPECT_EQ(heroForms, 1);
    ASSERT_EQ(popup.seen.size(), 1u);
    // The index again is the card's id less one: card 14 gives 13.
    EXPECT_EQ(popup.seen[0], "YOUR HERO|Let's write the name of hero that you want!|1|13");
    EXPECT_EQ(keys::LeftSkin.Get(), 4);
    EXPECT_EQ(keys::SkinIdSave.Get(), 4);
    EXPECT_EQ(left->skinID, 4);
    // Cards for the right side dress the right preview.
    keys::LockSkin.Set(2, 1);
    cards[2]->Init(false);
    cards[2]->ClickMe();
    EXPECT_EQ(right->skinID, 2);
    EXPECT_EQ(keys::RightSkin.Get(), 2);
    EXPECT_EQ(keys::LeftSkin.Get(), 4);
}

TEST_F(PlayerMenuTest, ThePreviewHoldsExactlyTheChosenWeaponAndBreathes) {
    for (int id : {0, 1, 17, 30}) {
        left->ResetWeapon(true, id);
        // Counting the active weapons, besides checking their num, catches two objects shown for
        // the same id. Id 0 means empty hands, so the count must then be 0.
        int shown = 0;
        for (ArmeBleu* w : left->listWeapons)
            if (w->gameObject()->activeSelf()) {
                ++shown;
                EXPECT_EQ(w->num, id);
            }
        EXPECT_EQ(shown, id == 0 ? 0 : 1) << id;
    }
    right->ResetWeapon(false, 9);
    // The right preview keeps its weapons in a list and type of its own, so it is checked apart
    // from the left one.
    for (ArmeRouge* w : right->listWeapons1) EXPECT_EQ(w->gameObject()->activeSelf(), w->num == 9);
    for (PlayerMenu* p : {left, right}) {
        const std::string& a = p->skeAnimation->animationName();
        EXPECT_TRUE(a == "Idle_01" || a == "Idle_02") << a;
        Bone* arm = p->skeAnimation->FindBone("arm");
        ASSERT_NE(arm, nullptr);
        // Rotations are kept as whole tenths, so 12.34 becomes 123 and tiny float differences do
        // not count as movement. Twelve samples, three frames apart, must give at least four
        // different values.
        std::set<int> angles;
        for (int i = 0; i < 12; ++i) {
            world.StepFrames(3);
            angles.insert(static_cast<int>(arm->object->transform().localRotation() * 10));
        }
        EXPECT_GE(angles.size(), 4u) << "the idle moves the arm";
        p->skeAnimation->SetToSetupPose();
        // Read without stepping a frame, since the running idle would turn the arm again.
        EXPECT_FLOAT_EQ(arm->object->transform().localRotation(), arm->setupRotation);
    }
}

TEST_F(PlayerMenuTest, ThePreviewWearsTheSidesFace) {
    auto faceShapes = [](PlayerMenu* p) {
        // The search also finds the renderer on the face object itself, even when disabled, so one
        // is taken off. The plain face gives 1 - 1 = 0, and a face with N added shapes gives N.
        return static_cast<int>(p->skeAnimation->face->GetComponentsInChildren<SpriteRenderer>().size()) - 1;
    };
    EXPECT_EQ(faceShapes(left), 0);
    left->ShowFace(23);
    world.StepFrames(1);
    EXPECT_EQ(left->skeAnimation->faceId(), 23);
    EXPECT_EQ(faceShapes(left), static_cast<int>(FaceDecos(23).size()));
    // A decorated face switches off the plain face's own renderer, and going back to the plain
    // face must switch it on again.
    EXPECT_FALSE(left->skeAnimation->face->GetComponent<SpriteRenderer>()->enabled());
    left->ShowFace(30);  // wraps to the plain face
    world.StepFrames(1);
    EXPECT_EQ(faceShapes(left), 0);
    EXPECT_TRUE(left->skeAnimation->face->GetComponent<SpriteRenderer>()->enabled());
}

TEST_F(PlayerMenuTest, FacesAndSkinsKeepTheirLocksApart) {
    auto* unlock = world.CreateObject("Face Locks")->AddComponent<SkinUnlock>();
    unlock->_lockLeft = world.CreateObject("lockLeft");
    unlock->_btLockLeft = world.CreateObject("btLockLeft");
    unlock->imagelockLeft = world.CreateObject("imageLeft");
    unlock->imagelockRight = world.CreateObject("imageRight");
    struct Case {
        int n;
        bool faceLockedAtFirst;
    };
    // Face 5 is free from the start while 12 and 13 are locked, so both kinds are tried against a
    // skin with the same number.
    for (const Case& k : {Case{5, false}, Case{12, true}, Case{13, true}}) {
        SCOPED_TRACE(k.n);
        EXPECT_EQ(IsFaceLocked(k.n), k.faceLockedAtFirst);
        keys::LockSkin.Set(k.n, 1);  // owning skin n...
        EXPECT_EQ(IsFaceLocked(k.n), k.faceLockedAtFirst) << "...does not lock face n";
        // The left lock view follows the face held in AccesorieB, so it has to be set before
        // RefreshLockViews(true).
        hub->AccesorieB = k.n;
        unlock->RefreshLockViews(true);
        EXPECT_EQ(unlock->_lockLeft->activeSelf(), k.faceLockedAtFirst);
        ads.watch = true;
        // Each pass adds another Verrou to the same object, but only the new one is pressed, by a
        // direct call.
        auto* verrou = unlock->_btLockLeft->AddComponent<Verrou>();
        verrou->isLeft = true;
        verrou->unlock = unlock;
        verrou->Pressed();
        EXPECT_FALSE(IsFaceLocked(k.n));
        EXPECT_FALSE(unlock->_lockLeft->activeSelf());
        EXPECT_FALSE(unlock->imagelockRight->activeSelf());
        EXPECT_EQ(keys::LockSkin.Get(k.n), 1) << "unlocking face n leaves skin n owned";
        EXPECT_FALSE(PlayerMenu::IsLockSkins(k.n));
    }
    // A closed video opens nothing.
    ads.watch = false;
    hub->AccesorieB = 20;
    // Called without a Verrou this time; face 20 must still be locked after the callback gets
    // false.
    unlock->UnlockSkinFace(true);
    EXPECT_TRUE(IsFaceLocked(20));
}

}  // namespace
}  // namespace ka

namespace ka {
namespace {

class HeroFormTest : public FightFixture {};

TEST_F(HeroFormTest, TheWriteRowTakesTypedTextAndKeepsTheName) {
    GameObject* canvas = world.CreateObject("Test Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    HeroForm* form = BuildHeroForm(world, canvas);
    // Typed text is handed to the input first, and the frame that follows lets the form take it.
    auto type = [&](const std::string& text) {
        world.input().TextInput(text);
        world.StepFrames(1);
    };
    // Press and release get a frame each, so the next press of the same key counts as a new one.
    auto press = [&](Key k) {
        world.input().KeyEvent(k, true);
        world.StepFrames(1);
        world.input().KeyEvent(k, false);
        world.StepFrames(1);
    };
    // Text typed while no form is open goes nowhere.
    type("lost");
    form->Open();
    EXPECT_TRUE(world.input().textInputWanted());
    world.StepFrames(1);
    // An empty name shows that "lost" was not kept back for the form to pick up on opening.
    EXPECT_EQ(form->name, "");
    type("Zorr");
    type("a\x01\t");  // control characters are dropped
    // Takes the "a" off "Zorra", so the next text turns "Zorr" into "Zorro" followed by a space
    // and a two-byte letter.
    press(Key::Backspace);
    type("o \xC3\xA9");
    EXPECT_EQ(form->name, "Zorro \xC3\xA9");
    press(Key::Backspace);  // a two-byte letter goes whole
    EXPECT_EQ(form->name, "Zorro ");
    // The row draws the name plus a bar as cursor; the bar is never part of name.
    EXPECT_EQ(form->writeRow->text, "Zorro |");
    press(Key::Return);
    // Return stores the name as typed, with its trailing space, then hides the form and ends text
    // input.
    EXPECT_EQ(keys::HeroRequest.Get(), "Zorro ");
    EXPECT_FALSE(form->gameObject()->activeSelf());
    EXPECT_FALSE(world.input().textInputWanted());
    // Escape leaves the stored name alone; the limit holds.
    form->Open();
    world.StepFrames(1);
    // Reopening starts from the stored name, so the 40 letters typed next are added to six that
    // are already there.
    EXPECT_EQ(form->name, "Zorro ");
    type(std::string(40, 'x'));
    EXPECT_EQ(static_cast<int>(form->name.size()), HeroForm::kMaxLetters);
    press(Key::Escape);
    EXPECT_EQ(keys::HeroRequest.Get(), "Zorro ");
}

}  // namespace
}  // namespace ka
