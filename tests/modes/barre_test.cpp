// SPDX-License-Identifier: MIT
#include "modes/barre.h"

#include <string>
#include <vector>

#include "core/endgame.h"
#include "core/stored_keys.h"
#include "modes/game_over_click.h"
#include "modes/round_end_view.h"
#include "platform/physics/collider.h"
#include "platform/render/ui.h"
#include "services/ad_policy.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// Answers every request inside the call itself, so a test knows the outcome of a rewarded video as
// soon as the click that asked for it returns. Placement names are recorded in the order they were
// asked for, and watches decides what the callback is told.
struct ScriptedAds : AdPolicy {
    bool watches = true;
    std::vector<std::string> rewarded, interstitials;
    void ShowInterstitial(std::string_view p) override { interstitials.emplace_back(p); }
    void ShowRewarded(std::string_view p, std::function<void(bool)> done) override {
        rewarded.emplace_back(p);
        // The callback may be empty, and calling an empty std::function would throw.
        if (done) done(watches);
    }
};

class barreTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        SetAdPolicy(&ads);
    }
    void TearDown() override {
        // The policy is a member of this fixture, so the global pointer to it has to be withdrawn
        // before the fixture is destroyed.
        SetAdPolicy(nullptr);
        FightFixture::TearDown();
    }
    // The mode, bar and weapon choices go into the hub before StartFight, and the pointers are
    // taken from the scene it built. They belong to that scene: a test that runs into the next
    // round has to look the bars up again.
    void Duel(bool onePlayer) {
        hub->OnePlayer = onePlayer;
        hub->HealthBar = true;
        hub->weaponB = 7;
        hub->weaponR = 15;
        StartFight();
        blueBar = world.Find("Life Bar")->GetComponent<barre>();
        redBar = world.Find("Life Bar d")->GetComponent<barre>();
        view = world.FindObjectOfType<RoundEndView>(true);
    }

    ScriptedAds ads;
    barre* blueBar = nullptr;
    barre* redBar = nullptr;
    RoundEndView* view = nullptr;
};

// One way for a duel to end: who plays, which bar empties, and the score, win count and picture
// that must follow. An empty red bar is a point for gauche, an empty blue bar one for droite.
struct EmptyCase {
    bool onePlayer;
    bool redBarEmpties;
    int gauche, droite;
    int countWin;
    int picture;
};

class barreEmptyDuel : public barreTest, public ::testing::WithParamInterface<EmptyCase> {};

// The same two outcomes run once with two players and once with one. The scores and win counts
// agree between the modes and only the picture differs.
INSTANTIATE_TEST_SUITE_P(barre, barreEmptyDuel,
                         ::testing::Values(EmptyCase{false, true, 1, 0, 1, end_picture::kBlueWins},
                                           EmptyCase{false, false, 0, 1, 0, end_picture::kRedWins},
                                           EmptyCase{true, true, 1, 0, 1, end_picture::kSingleWin},
                                           EmptyCase{true, false, 0, 1, 0, end_picture::kSingleLoss}));

TEST_P(barreEmptyDuel, EmptyBarEndsTheRoundWithItsOwnCounting) {
    const EmptyCase& k = GetParam();
    Duel(k.onePlayer);
    barre* bar = k.redBarEmpties ? redBar : blueBar;
    bar->Hp = 0.0f;  // exactly empty counts
    // A single frame is enough: the bar notices its own Hp during the step, with no call from the
    // test.
    world.StepFrames(1);
    EXPECT_TRUE(hub->_isStop);
    EXPECT_EQ(hub->GaucheVictory, k.gauche);
    EXPECT_EQ(hub->DroiteVictory, k.droite);
    EXPECT_EQ(hub->_countWin, k.countWin);  // one for a blue win, nothing for red's
    EXPECT_EQ(view->shownPicture(), k.picture);
    EXPECT_EQ(Part("Head")->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(Part("Head (3)")->constraints(), RigidbodyConstraints::FreezeAll);
    for (endgame* z : world.FindObjectsOfType<endgame>())
        EXPECT_FALSE(z->gameObject()->GetComponent<Collider>()->enabled());
    // The other bar emptying afterwards adds nothing.
    (k.redBarEmpties ? blueBar : redBar)->Hp = -1.0f;
    // Minus one is well past empty, yet the sum of both scores stays 1, so the first bar to empty
    // decides the round.
    world.StepFrames(1);
    EXPECT_EQ(hub->GaucheVictory + hub->DroiteVictory, 1);
    // The next round 2.5 s later keeps the score.
    world.StepFrames(130);
    // At 0.02 s a frame the 130 frames make 2.6 s, just past the delay, so the new round is
    // running but has had little time to change anything.
    EXPECT_FALSE(hub->_isStop);
    EXPECT_EQ(hub->GaucheVictory, k.gauche);
    // Looked up afresh, since redBar was taken from the round that has ended. A full bar is 1.0.
    EXPECT_EQ(world.FindIncludingInactive("Life Bar d")->GetComponent<barre>()->Hp, 1.0f);
}

TEST_F(barreTest, BarBelowZeroIsClampedAndDrawnEmpty) {
    Duel(false);
    redBar->Hp = 0.4f;
    world.StepFrames(1);
    // Hp is used directly as the horizontal scale. The offset below is half of what is missing,
    // (0.4 - 1) / 2 = -0.3, which holds one end of a unit-wide bar in place while the other end
    // moves in.
    EXPECT_NEAR(redBar->transform().localScale().x, 0.4f, 1e-6f);
    EXPECT_NEAR(redBar->transform().localPosition().x, -0.3f, 1e-6f);
    EXPECT_FALSE(hub->_isStop);
    // Used as a scale, a negative Hp would turn the bar inside out. The clamp is written back to
    // Hp itself, so other readers of the field see 0 as well.
    redBar->Hp = -0.3f;
    world.StepFrames(1);
    EXPECT_EQ(redBar->Hp, 0.0f);
    EXPECT_EQ(redBar->transform().localScale().x, 0.0f);
}

TEST_F(barreTest, DamageTextsShowForAHundredStepsAfterAChange) {
    Duel(false);
    // Lets any display left from the start of the fight run out, so the texts begin hidden and
    // only the change below can show them.
    world.StepFrames(110);
    EXPECT_EQ(redBar->TexteRouge->color.a, 0.0f);
    redBar->Hp = 0.8f;
    world.StepFrames(1);
    EXPECT_EQ(redBar->TexteRouge->color.a, 1.0f);
    EXPECT_EQ(redBar->TexteVert->color.a, 1.0f);
    // With the frame that noticed the change this makes 100 frames, and the texts must still be
    // fully opaque at the last of them.
    world.StepFrames(99);
    EXPECT_EQ(redBar->TexteRouge->color.a, 1.0f);
    // Two frames rather than one, which leaves a frame of tolerance around the exact moment the
    // texts go.
    world.StepFrames(2);
    EXPECT_EQ(redBar->TexteRouge->color.a, 0.0f);
}

TEST_F(barreTest, HiddenBarsNeverEndTheRound) {
    hub->HealthBar = false;
    StartFight();
    // With HealthBar off the bar's object is inactive, hence the lookup that also returns inactive
    // objects. Its Hp can still be written, but nothing acts on it.
    barre* red = world.FindIncludingInactive("Life Bar d")->GetComponent<barre>();
    EXPECT_FALSE(red->gameObject()->activeInHierarchy());
    red->Hp = 0;
    world.StepFrames(5);
    EXPECT_FALSE(hub->_isStop);
}

// Survival on a stand-in course: the fight scene with one survival bar added.
class barreSurvival : public barreTest {
protected:
    // Stores the best score before the bar exists, so the bar's first frame already finds it. The
    // fight scene's own life bars remain beside the added one, which lets a test check that a
    // revival reaches them too.
    void Run(float best) {
        keys::HighScore.Set(best);
        hub->Survival = true;
        hub->OnePlayer = true;
        hub->HealthBar = true;
        hub->weaponB = 7;
        hub->weaponR = 15;
        StartFight();
        GameObject* canvas = world.Find("Round Canvas");
        GameObject* o = world.CreateObject("Survival Bar", canvas);
        o->AddComponent<RectTransform>();
        bar = o->AddComponent<barre>();
        bar->SurvivalModeOff = false;
        // The bar is given itself as its counterpart, so the pointer is not null although no
        // second survival bar is created.
        bar->AutreJoueurVie = bar;
        GameObject* s = world.CreateObject("Score", canvas);
        s->AddComponent<RectTransform>();
        bar->score = s->AddComponent<UIText>();
        GameObject* h = world.CreateObject("Best", canvas);
        h->AddComponent<RectTransform>();
        bar->highScore = h->AddComponent<UIText>();
        // The first frame comes only after the texts and the counterpart are wired, because the
        // bar writes to them while it runs.
        world.StepFrames(1);
        panel = world.FindObjectOfType<GameOverClick>(true);
        ASSERT_NE(panel, nullptr);
        // A fixed speed makes the ring predictable: 0.2 a second is 0.004 a frame, so a full ring
        // lasts 5 s or 250 frames.
        panel->_speedEff = 0.2f;
    }
    // Ends the run with a given score. Both copies of the score must be in place before the step,
    // since that one frame sees the empty bar and opens the panel. The bar keeps the fraction and
    // the hub does not: 12.9 becomes 12 there.
    void Empty(float score) {
        bar->_scoreValue = score;
        hub->_scoreValue = static_cast<int>(score);  // the hit logic keeps it so
        bar->Hp = 0;
        world.StepFrames(1);
    }
    barre* bar = nullptr;
    GameOverClick* panel = nullptr;
};

// The game-over panel's own behaviour, on the same stand-in course.
class GameOverClickTest : public barreSurvival {};

TEST_F(barreSurvival, BestScoreTextInShortestForm) {
    Run(12.5f);
    // The label beside the bar has a space before the colon, while the one on the final panel has
    // none.
    EXPECT_EQ(bar->highScore->text, "Best Score : 12.5");
}

TEST_F(barreSurvival, EmptyBarOpensThePanelWithTheRingFull) {
    Run(3);
    GameObject* shot = world.CreateObject("Shot");
    // Gives the scene an object with this tag, to show that the end of the run switches it off.
    shot->tag = "efface";
    Empty(7.0f);
    EXPECT_TRUE(hub->_isStop);
    EXPECT_TRUE(panel->survivalView->activeSelf());
    EXPECT_FALSE(panel->_gameoverView->activeSelf());
    // Full at opening; the frame that opened it has already run one frame's countdown.
    EXPECT_NEAR(panel->_eff->fillAmount, 1.0f - 0.2f * 0.02f, 1e-5f);
    EXPECT_FALSE(panel->_btNoThanks->activeSelf());
    EXPECT_FALSE(panel->_leftJoystick->activeSelf());
    EXPECT_FALSE(panel->_rightJoystick->activeSelf());
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_EQ(bar->score->color.a, 0.0f);
    EXPECT_EQ(Part("Arm 2")->constraints(), RigidbodyConstraints::FreezeAll);
    // No next round in survival.
    world.StepFrames(150);
    // 150 frames are 3 s, longer than the 2.5 s after which a duel would start again. Either panel
    // is accepted, because only the absence of a new round matters here.
    EXPECT_TRUE(panel->survivalView->activeSelf() || panel->_gameoverView->activeSelf());
    EXPECT_EQ(hub->GaucheVictory + hub->DroiteVictory, 0);
}

TEST_F(GameOverClickTest, DeclineButtonOnlyBelowHalfThenFinalPanelAndCoins) {
    Run(3);
    keys::Coin.Set(10);
    // The stored coins and the hub's running count start out equal, so the sum at the end has one
    // clear base.
    hub->_coin = 10;
    Empty(12.9f);
    // 0.2 a second: half after 2.5 s (125 frames).
    world.StepFrames(120);
    // 121 frames have run, counting the one that opened the panel: 1 - 121 * 0.004 = 0.516, still
    // above half.
    EXPECT_GT(panel->_eff->fillAmount, 0.5f);
    EXPECT_FALSE(panel->_btNoThanks->activeSelf());
    world.StepFrames(10);
    // Ten frames on, 1 - 131 * 0.004 = 0.476. Checking on both sides of half avoids depending on
    // the exact frame.
    EXPECT_LT(panel->_eff->fillAmount, 0.5f);
    EXPECT_TRUE(panel->_btNoThanks->activeSelf());
    world.StepFrames(125);
    // 256 frames would take 1.024 from the ring, so it has run out and the final panel has
    // replaced the offer without a click.
    EXPECT_FALSE(panel->survivalView->activeSelf());
    ASSERT_TRUE(panel->_gameoverView->activeSelf());
    EXPECT_EQ(panel->textScore->text, "Score: 12");  // truncated
    EXPECT_EQ(panel->textHighScore->text, "Best Score: 12");
    world.StepFrames(40);
    // Five coins for each whole point: the 12.9 is cut to 12 before multiplying, giving 70 and not
    // 74.5.
    EXPECT_EQ(keys::Coin.Get(), 10 + 5 * 12);
    EXPECT_EQ(ads.interstitials, std::vector<std::string>{"end_game"});
}

TEST_F(GameOverClickTest, ScoreZeroCreditsNothing) {
    Run(3);
    keys::Coin.Set(10);
    hub->_coin = 10;
    Empty(0.0f);
    // Declines at once instead of waiting for the ring. The 60 frames that follow exceed the 40 in
    // which the test above sees its coins arrive, so a late credit would show.
    panel->CloseRevival();
    world.StepFrames(60);
    EXPECT_EQ(keys::Coin.Get(), 10);
}

// Counts writes of one key on top of the fixture's store.
struct WriteCounter : SettingsStore {
    // Not owned, and dereferenced by every forwarded call, so it must be set before the counter is
    // installed as the store.
    SettingsStore* inner = nullptr;
    std::string key;
    int writes = 0;
    int GetInt(std::string_view k, int d) const override { return inner->GetInt(k, d); }
    float GetFloat(std::string_view k, float d) const override { return inner->GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) const override { return inner->GetString(k, d); }
    // The comma operator counts first and then returns the inner store's own result. A write is
    // therefore counted even if it fails or stores the value already there.
    bool SetInt(std::string_view k, int v) override { return Count(k), inner->SetInt(k, v); }
    bool SetFloat(std::string_view k, float v) override { return Count(k), inner->SetFloat(k, v); }
    bool SetString(std::string_view k, std::string_view v) override { return Count(k), inner->SetString(k, v); }
    bool HasKey(std::string_view k) const override { return inner->HasKey(k); }
    void DeleteKey(std::string_view k) override { inner->DeleteKey(k); }
    void Count(std::string_view k) { writes += k == key; }
};

struct BestCase {
    float stored, score, after;
};

class barreBest : public barreSurvival, public ::testing::WithParamInterface<BestCase> {};

// In order: beaten, not beaten, equal, and zero against zero. The two ties fix the comparison as
// strict, so equalling the record writes nothing.
INSTANTIATE_TEST_SUITE_P(barre, barreBest,
                         ::testing::Values(BestCase{10, 12.5f, 12.5f}, BestCase{20, 12.5f, 20},
                                           BestCase{12.5f, 12.5f, 12.5f}, BestCase{0, 0, 0}));

TEST_P(barreBest, BestScoreWrittenOnlyWhenBeaten) {
    const BestCase& k = GetParam();
    Run(k.stored);
    WriteCounter counter;
    counter.inner = &store;
    counter.key = "HighScore";
    // Installed after Run, so that storing the starting best score is not counted, and only the
    // frame that ends the run is watched.
    SetStore(&counter);
    Empty(k.score);
    // The counter is a local, so the fixture's store has to be back in place before it goes out of
    // scope.
    SetStore(&store);
    EXPECT_FLOAT_EQ(keys::HighScore.Get(), k.after);
    EXPECT_EQ(counter.writes, k.score > k.stored ? 1 : 0);
    // The panel holds the better of the two scores as a whole number, cut and not rounded: 12.5
    // becomes 12.
    EXPECT_EQ(panel->_bestScore, static_cast<int>(std::max(k.stored, k.score)));
}

struct RoundCase {
    float value;
    const char* shown;
};

class barreScoreText : public barreSurvival, public ::testing::WithParamInterface<RoundCase> {};

// Exact halves go to the even neighbour, so 12.5 goes down to 12, 13.5 up to 14 and 0.5 down to 0.
// The other rows show ordinary rounding to the nearest. This differs from the final panel, where
// 12.9 is shown as 12.
INSTANTIATE_TEST_SUITE_P(barre, barreScoreText,
                         ::testing::Values(RoundCase{12.5f, "12"}, RoundCase{13.5f, "14"}, RoundCase{12.4f, "12"},
                                           RoundCase{12.6f, "13"}, RoundCase{0.5f, "0"}, RoundCase{3.0f, "3"}));

TEST_P(barreScoreText, RoundsHalvesToEven) {
    Run(0);
    bar->_scoreValue = GetParam().value;
    world.StepFrames(1);
    EXPECT_EQ(bar->score->text, GetParam().shown);
}

TEST_F(GameOverClickTest, RevivalRestoresEveryBarAndAReopenedPanelStartsFull) {
    Run(50);
    barre* red = world.Find("Life Bar d")->GetComponent<barre>();
    // A second, damaged but not empty bar shows that the revival refills more than the bar that
    // ended the run.
    red->Hp = 0.6f;
    Empty(4.0f);
    world.StepFrames(80);
    const float ring = panel->_eff->fillAmount;
    // After 81 frames the ring is near 0.676. Unless it had moved, the check for a full ring at
    // the end would prove nothing.
    ASSERT_LT(ring, 1.0f);
    panel->ClickRevival();
    EXPECT_EQ(ads.rewarded, std::vector<std::string>{"survival"});
    EXPECT_TRUE(panel->_leftJoystick->activeSelf());
    // The joysticks are back within the click, while the refilled bars and the running fight are
    // checked only after a frame.
    world.StepFrames(1);
    EXPECT_FALSE(hub->_isStop);
    EXPECT_EQ(bar->Hp, 1.0f);
    EXPECT_EQ(red->Hp, 1.0f);
    EXPECT_FALSE(panel->survivalView->activeSelf());
    EXPECT_EQ(bar->score->color.a, 1.0f);
    EXPECT_FLOAT_EQ(bar->_scoreValue, 4.0f);  // the same run goes on
    Empty(6.0f);
    EXPECT_TRUE(panel->survivalView->activeSelf());
    // 0.996 again, so the second panel does not carry on from where the first ring stood.
    EXPECT_NEAR(panel->_eff->fillAmount, 1.0f - 0.2f * 0.02f, 1e-5f);
}

TEST_F(GameOverClickTest, UnwatchedVideoLeavesTheCountdownRunning) {
    Run(50);
    // The callback still comes, but with false, which must not count as a revival.
    ads.watches = false;
    Empty(4.0f);
    world.StepFrames(10);
    panel->ClickRevival();
    world.StepFrames(1);
    EXPECT_TRUE(hub->_isStop);
    EXPECT_FALSE(bar->RewardDisplay);
    EXPECT_TRUE(panel->survivalView->activeSelf());
    const float ring = panel->_eff->fillAmount;
    world.StepFrames(5);
    // Five more frames take about 0.02 off the ring, so the refused reward neither paused nor
    // refilled it.
    EXPECT_LT(panel->_eff->fillAmount, ring);
}

TEST_F(GameOverClickTest, ReplayReloadsAndHomeGoesToTheMenu) {
    Run(0);
    Empty(1.0f);
    panel->OnGameOverClick();
    // The scene change is checked after a frame. From here on panel and bar point into the old
    // scene, which is why the new panel is looked up each time.
    world.StepFrames(1);
    EXPECT_EQ(world.activeSceneName(), "GamePlay");
    EXPECT_EQ(world.FindObjectOfType<GameOverClick>(true)->survivalView->activeSelf(), false);
    world.FindObjectOfType<GameOverClick>(true)->OnHomeClick();
    world.StepFrames(1);
    EXPECT_EQ(world.activeSceneName(), "Menu1");
}

}  // namespace
}  // namespace ka
