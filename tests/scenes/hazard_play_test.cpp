// SPDX-License-Identifier: MIT
// The hazards in real rounds: a fighter flung into a mine loses, a train takes whoever
// waits on its line, and fighters who only walk or stand are never undone by them.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "arenas/hazards/block_des.h"
#include "arenas/hazards/blockrepul.h"
#include "arenas/hazards/gare_manager.h"
#include "arenas/hazards/movible_object.h"
#include "arenas/hazards/trap.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/sprite_renderer.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

constexpr int kStation = 20;

class HazardPlay : public FightFixture {
protected:
    void StartOn(int arena) {
        hub->OnePlayer = false;
        hub->HealthBar = false;
        hub->map = arena;
        StartFight();
    }
    // Gives every part of a fighter the same velocity: a hard knock-back.
    void Fling(bool red, Vec2 velocity) {
        GameObject* root = world.Find(red ? "Player 2" : "Player");
        ASSERT_NE(root, nullptr);
        for (RigidBody* b : root->GetComponentsInChildren<RigidBody>()) b->SetVelocity(velocity);
    }
    // As AllBodiesSane, leaving out the shuttles, which run their legs far off stage.
    ::testing::AssertionResult LooseBodiesSane() {
        for (RigidBody* b : world.FindObjectsOfType<RigidBody>()) {
            if (b->gameObject()->GetComponent<MovibleObject>()) continue;
            Vec2 p = b->position();
            if (!p.isFinite() || !std::isfinite(b->rotation()) || !b->velocity().isFinite())
                return ::testing::AssertionFailure() << b->gameObject()->name << " is not finite";
            if (std::abs(p.x) > 60 || p.y < -30 || p.y > 60)
                return ::testing::AssertionFailure()
                       << b->gameObject()->name << " left the arena at " << p.x << "," << p.y;
        }
        return ::testing::AssertionSuccess();
    }
    // Steps until the round is decided; the step it happened on, or -1.
    int StepsUntilDecided(int limit) {
        for (int i = 0; i < limit; ++i) {
            world.StepFrames(1);
            if (hub->_isStop) return i;
        }
        return -1;
    }
};

struct MineShot {
    int arena;
    Vec2 mine;   // where the east mine hangs
    float lift;  // the knock's upward speed: a mine hung low over a far drop wants a flatter one
};

class HazardMine : public HazardPlay, public testing::WithParamInterface<MineShot> {};

TEST_P(HazardMine, RedFlungIntoTheMineLosesTheRound) {
    const MineShot shot = GetParam();
    StartOn(shot.arena);
    GameObject* mine = nullptr;
    for (Trap* t : world.FindObjectsOfType<Trap>())
        if (t->transform().position().x > 0) mine = t->gameObject();
    ASSERT_NE(mine, nullptr) << "arena " << shot.arena << " has no east mine";
    EXPECT_NEAR(mine->transform().position().x, shot.mine.x, 0.01f);
    // A hard knock up and out, towards the mine (the ragdoll's drag eats much of it).
    const Vec2 from = Part("Body d")->position();
    const Vec2 v{(shot.mine.x - from.x) * 3.5f, shot.lift};
    Fling(true, v);
    const int decided = StepsUntilDecided(150);
    ASSERT_GE(decided, 0) << "red hit no mine";
    EXPECT_FALSE(mine->activeSelf()) << "the mine went off";
    EXPECT_EQ(hub->GaucheVictory, 1);
    EXPECT_EQ(hub->DroiteVictory, 0);
    EXPECT_TRUE(LooseBodiesSane());
}

INSTANTIATE_TEST_SUITE_P(Hazards, HazardMine,
                         testing::Values(MineShot{9, {15.0f, 3.5f}, 12.0f}, MineShot{16, {15.0f, 4.0f}, 19.0f}),
                         [](const testing::TestParamInfo<MineShot>& info) {
                             return "Arena" + std::to_string(info.param.arena);
                         });

struct Walk {
    int arena;
    float blueTo, redTo;  // where each fighter walks to, then stands
};

class HazardWalk : public HazardPlay, public testing::WithParamInterface<Walk> {};

// Each fighter walks to a spot beside or under a hazard and stands there: twenty seconds
// of mines overhead, trains passing, a mountain rising or a platform shuttling by end
// nobody's round.
TEST_P(HazardWalk, WalkingUpToAHazardAndStandingThereNeverLoses) {
    const Walk walk = GetParam();
    StartOn(walk.arena);
    for (int i = 0; i < 1000; ++i) {
        const float blueX = Part("Body")->position().x, redX = Part("Body d")->position().x;
        Hold(false, {std::abs(walk.blueTo - blueX) > 0.4f ? (walk.blueTo > blueX ? 1.0f : -1.0f) : 0.0f, 0});
        Hold(true, {std::abs(walk.redTo - redX) > 0.4f ? (walk.redTo > redX ? 1.0f : -1.0f) : 0.0f, 0});
        world.StepFrames(1);
        ASSERT_FALSE(hub->_isStop) << "a fighter lost at step " << i << " on arena " << walk.arena << " (blue at "
                                   << blueX << ", red at " << redX << ")";
    }
    EXPECT_TRUE(LooseBodiesSane());
}

INSTANTIATE_TEST_SUITE_P(Hazards, HazardWalk,
                         testing::Values(Walk{9, -12.5f, 12.5f}, Walk{16, -11.0f, 11.0f}, Walk{20, -10.5f, 10.5f},
                                         Walk{6, -4.2f, 4.2f}, Walk{14, -2.0f, 2.0f}, Walk{19, -3.5f, 3.5f},
                                         // Up to the spiked posts, and across the middle where a pit is bridged.
                                         Walk{24, -9.0f, 9.0f}, Walk{25, -9.0f, 9.0f}, Walk{31, -9.0f, 9.0f},
                                         Walk{1, 4.0f, 9.0f}, Walk{2, 4.0f, 9.0f}, Walk{4, 4.0f, 9.0f},
                                         Walk{27, 4.0f, 9.0f}, Walk{28, 4.0f, 9.0f}, Walk{30, 4.0f, 9.0f}),
                         [](const testing::TestParamInfo<Walk>& info) {
                             return "Arena" + std::to_string(info.param.arena);
                         });

TEST_F(HazardPlay, StationTrainsPassOverThePlatformAndTakeWhoeverIsOnTheTracks) {
    StartOn(kStation);
    auto* station = world.FindObjectOfType<GareManager>();
    ASSERT_NE(station, nullptr);
    GameObject* high = station->Train1.get();
    GameObject* low = station->Train2.get();
    ASSERT_NE(high, nullptr);
    ASSERT_NE(low, nullptr);
    // The high train crosses the whole stage above the fighters' heads.
    bool highLit = false, highCrossed = false;
    for (int i = 0; i < 700 && !highCrossed; ++i) {
        world.StepFrames(1);
        ASSERT_FALSE(hub->_isStop) << "a standing fighter was hit at step " << i;
        highLit = highLit || station->AlarmeHaut->color.a > 0.1f;
        highCrossed = high->transform().position().x > 30.0f;
    }
    EXPECT_TRUE(highLit) << "its warning light came on";
    EXPECT_TRUE(highCrossed);
    // Red knocked down onto the track bed is taken by the low train when it comes. The
    // spiked column at the platform's end would take red on the way: this is the train's test.
    GameObject* column = world.Find("East Spiked Column");
    ASSERT_NE(column, nullptr);
    column->SetActive(false);
    Fling(true, {30.0f, 8.0f});
    int decided = -1;
    for (int i = 0; i < 900 && decided < 0; ++i) {
        world.StepFrames(1);
        if (hub->_isStop) decided = i;
    }
    ASSERT_GE(decided, 0) << "red was never taken; torso at " << Part("Body d")->position().x << ", "
                          << Part("Body d")->position().y;
    EXPECT_EQ(hub->GaucheVictory, 1);
    EXPECT_LT(std::abs(low->transform().position().x), 40.0f) << "the low train took red";
    EXPECT_TRUE(LooseBodiesSane());
}

struct SpikedPost {
    int arena;
    const char* name;  // the post east of the fight
};

class HazardSpikedPost : public HazardPlay, public testing::WithParamInterface<SpikedPost> {};

// A knock-back towards the spiked post behind a fighter ends the round there, on the post.
TEST_P(HazardSpikedPost, RedKnockedIntoThePostLosesTheRound) {
    const SpikedPost post = GetParam();
    StartOn(post.arena);
    GameObject* east = world.Find(post.name);
    ASSERT_NE(east, nullptr) << post.name;
    const float postX = east->transform().position().x;
    ASSERT_GT(postX, 8.0f) << "the post stands behind red's start";
    world.StepFrames(20);
    ASSERT_FALSE(hub->_isStop);
    Fling(true, {24.0f, 6.0f});
    const int decided = StepsUntilDecided(100);
    ASSERT_GE(decided, 0) << "red flew past or stopped short of " << post.name << "; torso at "
                          << Part("Body d")->position().x << ", " << Part("Body d")->position().y;
    EXPECT_EQ(hub->GaucheVictory, 1);
    EXPECT_EQ(hub->DroiteVictory, 0);
    EXPECT_LT(std::abs(Part("Body d")->position().x - postX), 3.0f) << "red lost at the post, not elsewhere";
    EXPECT_TRUE(LooseBodiesSane());
}

INSTANTIATE_TEST_SUITE_P(Hazards, HazardSpikedPost,
                         testing::Values(SpikedPost{20, "East Spiked Column"}, SpikedPost{23, "East Thorn Snag"},
                                         SpikedPost{24, "East Thorn Trellis"}, SpikedPost{25, "East Rock Candy Spikes"},
                                         SpikedPost{31, "East Spiked Post"}, SpikedPost{1, "East Spiked Pillar"},
                                         SpikedPost{2, "East Urchin Post"}, SpikedPost{4, "East Spiked Antenna"},
                                         SpikedPost{27, "East Crystal Spire"}, SpikedPost{28, "East Spiked Pylon"},
                                         SpikedPost{30, "East Thorn Pillar"}),
                         [](const testing::TestParamInfo<SpikedPost>& info) {
                             return "Arena" + std::to_string(info.param.arena);
                         });

// ------------------------------------------------------------------ pictures

// Not a check: renders each hazard at work in a real round, for docs/screenshots.
// KA_HAZARD_PICTURES_DIR=docs/screenshots ./knockabout_tests --gtest_also_run_disabled_tests
//   --gtest_filter='*DISABLED_HazardPictures*'
class HazardPictures : public HazardPlay {
protected:
    void SetUp() override {
        HazardPlay::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const char* dir = std::getenv("KA_HAZARD_PICTURES_DIR");
        m_dir = dir ? dir : "/tmp";
        WindowOptions window;
        window.width = 1280;
        window.height = 720;
        m_backend = SdlRenderBackend::Create(window);
        world.input().SetScreenSize({1280, 720});
    }
    bool Grab(std::vector<std::uint8_t>& pixels) {
        world.render().Draw(*m_backend);
        m_backend->EndFrame();
        int w = 0, h = 0;
        return m_backend->ReadPixels(pixels, w, h) && w == 1280 && h == 720;
    }
    void Save(const std::string& name) {
        std::vector<std::uint8_t> pixels;
        ASSERT_TRUE(Grab(pixels));
        EXPECT_TRUE(SavePng(m_dir + "/" + name, pixels, 1280, 720)) << name;
    }
    void WalkTo(float blueTo, float redTo, int steps) {
        for (int i = 0; i < steps; ++i) {
            const float bx = Part("Body")->position().x, rx = Part("Body d")->position().x;
            Hold(false, {std::abs(blueTo - bx) > 0.4f ? (blueTo > bx ? 1.0f : -1.0f) : 0.0f, 0});
            Hold(true, {std::abs(redTo - rx) > 0.4f ? (redTo > rx ? 1.0f : -1.0f) : 0.0f, 0});
            world.StepFrames(1);
        }
        Hold(false, {0, 0});
        Hold(true, {0, 0});
    }
    std::string m_dir;
    std::unique_ptr<SdlRenderBackend> m_backend;
};

TEST_F(HazardPictures, DISABLED_HazardPictures) {
    ASSERT_NE(m_backend, nullptr);
    {  // A mine going off as red is flung into it.
        StartOn(16);
        WalkTo(-6, 9, 60);
        Fling(true, {(13.2f - Part("Body d")->position().x) * 3.5f, 19.0f});
        GameObject* mine = world.Find("East Mine");
        // The frame the mine goes off, before the end message covers the stage.
        for (int i = 0; i < 120 && mine->activeSelf(); ++i) world.StepFrames(1);
        Save("hazard_trap_arena_16.png");
    }
    {  // Crates worn grey by blows.
        StartOn(5);
        WalkTo(-12, 11, 150);
        GameObject* weapon = world.CreateObject("Probe Blade");
        weapon->tag = "arme";
        for (const char* name : {"Crate", "Crate Stack"}) {
            auto* block = world.Find(name)->GetComponent<BlockDes>();
            Collision c;
            c.gameObject = weapon;
            for (int hit = 0; hit < (name[5] ? 9 : 13); ++hit) block->OnCollisionEnter(c);
        }
        world.StepFrames(2);
        Save("hazard_blockdes_arena_05.png");
    }
    {  // Bridge planks shrinking away under the fighters.
        StartOn(19);
        WalkTo(-1.5f, 1.5f, 200);
        WalkTo(-5, 5, 60);
        Save("hazard_chutebloc_arena_19.png");
    }
    {  // A hay bale flashing green as red lands on it.
        StartOn(10);
        Fling(true, {9.0f, 16.0f});
        auto* bale = world.Find("Right Hay Bale")->GetComponent<blockrepul>();
        for (int i = 0; i < 200 && bale->colorIntensity < 0.6f; ++i) world.StepFrames(1);
        Save("hazard_blockrepul_arena_10.png");
    }
    {  // The drawbridge sliding back into the rampart.
        StartOn(12);
        world.StepFrames(250 + 80 - 40);
        Save("hazard_movibleobject_arena_12.png");
    }
    {  // A mountain risen on the saddle where the stone fell.
        StartOn(6);
        world.StepFrames(60);
        Save("hazard_montagne_arena_06.png");
    }
    {  // Parallax: the far peaks trail the camera as the fighters run right (two frames).
        StartOn(24);
        std::vector<std::uint8_t> before, after;
        ASSERT_TRUE(Grab(before));
        WalkTo(4, 11, 120);
        ASSERT_TRUE(Grab(after));
        std::vector<std::uint8_t> strip(static_cast<std::size_t>(1280) * 360 * 4);
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x)
                for (int k = 0; k < 4; ++k) {
                    const std::size_t from = (static_cast<std::size_t>(2 * y) * 1280 + 2 * x) * 4 + k;
                    strip[(static_cast<std::size_t>(y) * 1280 + x) * 4 + k] = before[from];
                    strip[(static_cast<std::size_t>(y) * 1280 + 640 + x) * 4 + k] = after[from];
                }
        EXPECT_TRUE(SavePng(m_dir + "/hazard_parralax_arena_24.png", strip, 1280, 360));
    }
    {  // The station: the high train crossing under its red light, then the low one.
        StartOn(kStation);
        auto* station = world.FindObjectOfType<GareManager>();
        GameObject* high = station->Train1.get();
        for (int i = 0; i < 900 && high->transform().position().x < -4; ++i) world.StepFrames(1);
        Save("station_arena_20_high_train.png");
        GameObject* low = station->Train2.get();
        Fling(true, {30.0f, 8.0f});
        for (int i = 0; i < 900 && low->transform().position().x > Part("Body d")->position().x + 13.0f; ++i)
            world.StepFrames(1);
        Save("station_arena_20_low_train.png");
    }
}

}  // namespace
}  // namespace ka
