// SPDX-License-Identifier: MIT
// A survival run on the real scenes, launched as the command line does: enemies come,
// a weapon knocks one out, one runs into blue, the bar empties, a watched video revives,
// and a declined second offer pays the coins into a real settings database.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arenas/createrrain.h"
#include "arenas/survivor_map_generation.h"
#include "core/ai_hp.h"
#include "core/skinad.h"
#include "core/stored_keys.h"
#include "modes/barre.h"
#include "modes/game_over_click.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/store/sqlite_settings_store.h"
#include "services/ad_policy.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/electricity.h"

namespace ka {
namespace {

struct WatchedAds : AdPolicy {
    std::vector<std::string> rewarded;
    void ShowRewarded(std::string_view p, std::function<void(bool)> done) override {
        rewarded.emplace_back(p);
        if (done) done(true);
    }
};

class SurvivalScenario : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("knockabout-survival-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        db = std::make_unique<SqliteSettingsStore>((dir / "settings.db").string());
        SetStore(db.get());
        SetAdPolicy(&ads);
    }
    void TearDown() override {
        SetAdPolicy(nullptr);
        FightFixture::TearDown();
        db.reset();
        std::filesystem::remove_all(dir);
    }
    // The command line's survival, applied by the menu as the mode button would.
    void Launch() {
        FightLaunch& l = PendingLaunch();
        l = FightLaunch{};
        l.enabled = true;
        l.mode = "survival";
        l.weaponBlue = 1;
        for (int i = 0; i < 400 && !(world.activeSceneName() == "GamePlay" && world.Find("Body")); ++i)
            world.StepFrames(1);
        world.StepFrames(2);
    }
    std::vector<Ai_HP*> LiveEnemies() {
        std::vector<Ai_HP*> out;
        for (Ai_HP* e : world.FindObjectsOfType<Ai_HP>())
            if (!e->HasTouch) out.push_back(e);
        return out;
    }
    // No more enemies or blocks from here on, and none but `keep` left about.
    void Quiet(std::vector<Ai_HP*> keep) {
        for (Createrrain* s : world.FindObjectsOfType<Createrrain>(true)) s->blocs.clear();
        for (Ai_HP* e : world.FindObjectsOfType<Ai_HP>()) {
            bool kept = false;
            for (Ai_HP* k : keep) kept = kept || k == e;
            if (!kept) e->gameObject()->SetActive(false);
        }
    }

    std::filesystem::path dir;
    std::unique_ptr<SqliteSettingsStore> db;
    WatchedAds ads;
};

TEST_F(SurvivalScenario, ARunFromFirstEnemyToPaidCoins) {
    keys::Coin.Set(10);
    hub->_coin = 10;
    Launch();
    ASSERT_EQ(world.activeSceneName(), "GamePlay");
    EXPECT_TRUE(hub->Survival);
    EXPECT_TRUE(hub->OnePlayer);
    EXPECT_TRUE(hub->HealthBar);
    barre* bar = world.Find("Life Bar")->GetComponent<barre>();
    ASSERT_FALSE(bar->SurvivalModeOff);
    ASSERT_NE(world.FindObjectOfType<SurvivorMapGeneration>(), nullptr);
    EXPECT_FALSE(world.FindObjectOfType<SurvivorMapGeneration>()->stairs.empty());
    auto* panel = world.FindObjectOfType<GameOverClick>(true);
    ASSERT_NE(panel, nullptr);

    // Enemies come from the spawners.
    for (int i = 0; i < 50 * 30 && LiveEnemies().size() < 2; ++i) world.StepFrames(1);
    std::vector<Ai_HP*> enemies = LiveEnemies();
    ASSERT_GE(enemies.size(), 2u);
    Ai_HP* struck = enemies[0];
    Ai_HP* toucher = enemies[1];
    Quiet({struck, toucher});
    bar->Hp = 1.0f;
    const float scoreBefore = bar->_scoreValue;

    // A weapon thrown hard at the first one knocks it out and scores it.
    toucher->gameObject()->SetActive(false);  // out of the way for now
    GameObject* rock = world.CreateObject("Test Rock");
    rock->tag = "arme";
    auto* rockBody = rock->AddComponent<RigidBody>();
    rockBody->SetGravityScale(0.0f);
    rock->AddComponent<CircleCollider>()->SetRadius(0.3f);
    const Vec2 at = struck->transform().position();
    rockBody->SetPosition(at + Vec2{-2.0f, 0.0f});
    rockBody->SetVelocity({30.0f, 0.0f});
    // Whichever of its parts the rock meets first knocks the whole enemy out.
    for (int i = 0; i < 20 && struck->MouvementAi->enabled(); ++i) world.StepFrames(1);
    ASSERT_FALSE(struck->MouvementAi->enabled());
    EXPECT_FLOAT_EQ(bar->_scoreValue, scoreBefore + 1.0f);
    EXPECT_EQ(hub->_scoreValue, static_cast<int>(bar->_scoreValue));
    EXPECT_FLOAT_EQ(bar->Hp, 1.0f);
    world.Destroy(rock);
    // The knocked-out enemy goes back to its pool; its limp body costs blue nothing.
    world.StepFrames(120);
    EXPECT_FALSE(struck->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bar->Hp, 1.0f);

    // The second one runs into blue: the bar pays once, the dead enemy costs nothing more.
    GameObject* body = world.Find("Body");
    toucher->gameObject()->SetActive(true);
    toucher->transform().SetPosition(body->transform().position() + Vec2{0.0f, 2.2f});
    for (int i = 0; i < 200 && !toucher->HasTouch; ++i) world.StepFrames(1);
    ASSERT_TRUE(toucher->HasTouch);
    const float afterTouch = bar->Hp;
    // The touch costs 0.15 once; each of the enemy's parts that scraped a part of blue
    // on the way in cost 0.014 more. 0.15 is no whole number of scrapes, so a drop that is
    // 0.15 plus whole scrapes holds exactly one touch.
    const float scrapes = (1.0f - afterTouch - Ai_HP::kTouchDamage) / 0.014f;
    EXPECT_GE(scrapes, -1e-3f);
    EXPECT_NEAR(scrapes, std::round(scrapes), 1e-2f) << "drop " << 1.0f - afterTouch;
    world.StepFrames(60);
    EXPECT_FLOAT_EQ(bar->Hp, afterTouch);
    const float runScore = bar->_scoreValue;

    // The bar empties: the game stops and the offer opens with the ring full.
    bar->Hp = 0.0f;
    world.StepFrames(1);
    EXPECT_TRUE(hub->_isStop);
    ASSERT_TRUE(panel->survivalView->activeSelf());
    EXPECT_NEAR(panel->_eff->fillAmount, 1.0f, panel->_speedEff * 0.02f + 1e-5f);
    EXPECT_FALSE(panel->_btNoThanks->activeSelf());
    world.StepFrames(50);

    // A watched video revives with the same score and the whole body free again.
    panel->ClickRevival();
    EXPECT_EQ(ads.rewarded, std::vector<std::string>{"survival"});
    world.StepFrames(3);
    EXPECT_FALSE(hub->_isStop);
    EXPECT_FLOAT_EQ(bar->Hp, 1.0f);
    EXPECT_FLOAT_EQ(bar->_scoreValue, runScore);
    EXPECT_FALSE(panel->survivalView->activeSelf());
    EXPECT_EQ(Part("Arm 2")->constraints(), RigidbodyConstraints::None);
    EXPECT_EQ(Part("Body")->constraints(), RigidbodyConstraints::None);

    // The second emptying opens the offer again, ring full.
    world.StepFrames(20);
    bar->Hp = 0.0f;
    world.StepFrames(1);
    ASSERT_TRUE(panel->survivalView->activeSelf());
    EXPECT_NEAR(panel->_eff->fillAmount, 1.0f, panel->_speedEff * 0.02f + 1e-5f);

    // Declining shows the final panel and pays five coins a point into the database.
    world.StepFrames(140);  // the decline button shows once the ring is below half
    ASSERT_TRUE(panel->_btNoThanks->activeSelf());
    panel->CloseRevival();
    EXPECT_FALSE(panel->survivalView->activeSelf());
    EXPECT_TRUE(panel->_gameoverView->activeSelf());
    EXPECT_EQ(panel->textScore->text, "Score: " + std::to_string(static_cast<int>(runScore)));
    world.StepFrames(60);
    const int paid = 5 * static_cast<int>(runScore);
    EXPECT_GT(paid, 0);
    db.reset();  // close, then read back what was committed
    SqliteSettingsStore reopened((dir / "settings.db").string());
    EXPECT_EQ(reopened.GetInt("Coin", -1), 10 + paid);
    EXPECT_FLOAT_EQ(reopened.GetFloat("HighScore", -1.0f), runScore);
    SetStore(&store);
}

TEST_F(SurvivalScenario, FallingOffTheCourseEmptiesTheBarAndPutsBlueBack) {
    Launch();
    barre* bar = world.Find("Life Bar")->GetComponent<barre>();
    Quiet({});
    GameObject* root = world.Find("Player");
    // Carry the whole fighter past the floor's end and let go.
    for (GameObject* c : root->children())
        if (auto* rb = c->GetComponent<RigidBody>()) rb->SetPosition(rb->position() + Vec2{-40.0f, 0.0f});
    for (int i = 0; i < 300 && bar->Hp > 0.0f; ++i) world.StepFrames(1);
    EXPECT_EQ(bar->Hp, 0.0f);
    world.StepFrames(1);  // the bar sees itself empty on its next step
    EXPECT_TRUE(hub->_isStop);
    EXPECT_TRUE(world.FindObjectOfType<GameOverClick>(true)->survivalView->activeSelf());
    world.StepFrames(5);
    const Vec2 p = world.Find("Body")->transform().position();
    EXPECT_GT(p.y, -2.0f);
    EXPECT_GE(p.x, -30.0f);  // on the floor again
}

TEST_F(SurvivalScenario, TheEndFenceDropsBlueThroughTheFloorAndTheCourseGivesHimBack) {
    Launch();
    barre* bar = world.Find("Life Bar")->GetComponent<barre>();
    Quiet({});
    GameObject* root = world.Find("Player");
    const float fenceX = world.Find("Fence L")->transform().position().x;
    const Vec2 body = world.Find("Body")->transform().position();
    for (GameObject* c : root->children())
        if (auto* rb = c->GetComponent<RigidBody>()) rb->SetPosition(rb->position() + Vec2{fenceX - body.x, 0.5f});
    world.StepFrames(2);
    ASSERT_TRUE(electricity::Stiffened(root));
    for (Collider* c : world.Find("Body")->GetComponents<Collider>()) EXPECT_FALSE(c->enabled());
    for (int i = 0; i < 300 && bar->Hp > 0.0f; ++i) world.StepFrames(1);
    EXPECT_EQ(bar->Hp, 0.0f);
    world.StepFrames(2);
    EXPECT_TRUE(hub->_isStop);
    EXPECT_FALSE(electricity::Stiffened(root));
    for (Collider* c : world.Find("Body")->GetComponents<Collider>()) EXPECT_TRUE(c->enabled());
    EXPECT_GT(world.Find("Body")->transform().position().y, -2.0f);
}

TEST_F(SurvivalScenario, ATouchOnReplaySurvivalUnderTheFinalPanelStartsANewRun) {
    Launch();
    barre* bar = world.Find("Life Bar")->GetComponent<barre>();
    Quiet({});
    auto* panel = world.FindObjectOfType<GameOverClick>(true);
    GameObject* target = world.FindIncludingInactive("Replay Survival");
    ASSERT_NE(target, nullptr);
    bar->Hp = 0.0f;
    world.StepFrames(2);
    EXPECT_FALSE(target->activeInHierarchy()) << "not while the revival is offered";
    panel->CloseRevival();
    world.StepFrames(2);
    ASSERT_TRUE(target->activeInHierarchy());
    const ObjectId run = world.Find("Body")->id();
    const Vec2 screen = Camera::main()->WorldToScreenPoint(target->transform().position());
    bar->finPartie(screen + Vec2{400.0f, 0.0f});  // beside it: nothing
    world.StepFrames(1);
    EXPECT_TRUE(world.Find("Body")->id() == run);
    bar->finPartie(screen);
    world.StepFrames(2);
    ASSERT_NE(world.Find("Body"), nullptr);
    EXPECT_FALSE(world.Find("Body")->id() == run) << "the scene was loaded again";
    EXPECT_EQ(world.activeSceneName(), "GamePlay");
}

}  // namespace
}  // namespace ka
