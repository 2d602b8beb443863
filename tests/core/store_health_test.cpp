// SPDX-License-Identifier: MIT
// The hub and the settings store together: coins are added in the store, not overwritten
// with the hub's own sum, and the menu says when progress is not being saved.
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/stored_keys.h"
#include "platform/render/ui.h"
#include "platform/store/sqlite_settings_store.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {
namespace fs = std::filesystem;

// Swaps different stores under a running hub, then reads back the hub's balance, the stored value
// and the menu's warning line. SetStore takes a plain pointer, so a test that installs a local
// store puts the fixture's own store back before the local one goes out of scope. The disk tests
// work on a real database file made by Db, in a directory that TearDown removes. Warning finds the
// text object and WarningText reduces it to what is visible.
class StoreHealthTest : public FightFixture {
protected:
    void TearDown() override {
        FightFixture::TearDown();
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, so cleaning up cannot end
        // the test program.
        fs::remove_all(dir, ec);
    }
    // The process id and the test name keep test programs that run side by side out of each
    // other's files.
    fs::path dir = fs::temp_directory_path() / ("ka-health-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string Db() {
        fs::create_directories(dir);
        return (dir / "settings.db").string();
    }
    UIText* Warning() {
        // The search passes true to include hidden objects, since the line exists even when there
        // is nothing to warn about.
        for (UIText* t : world.FindObjectsOfType<UIText>(true))
            if (t->gameObject()->name == "Store Warning Text") return t;
        return nullptr;
    }
    // The line as the player sees it: empty while it is hidden.
    std::string WarningText() {
        UIText* t = Warning();
        return t && t->gameObject()->activeInHierarchy() ? t->text : std::string();
    }
};

// Another game on the same store adds 25 between this hub's start and its payments.
TEST_F(StoreHealthTest, TwoGamesOnOneStoreEndWithBothSums) {
    SqliteSettingsStore mine(Db()), other(Db());
    SetStore(&mine);
    ASSERT_TRUE(mine.SetInt("Coin", 100));
    hub->_coin = 100;
    ASSERT_EQ(other.AddInt("Coin", 25, 0), 125);
    // The hub still holds 100 while the store holds 125. Adding in the store gives 155; writing
    // back the hub's own sum would give 130 and lose the other game's 25.
    hub->CongCoin(30);
    EXPECT_EQ(hub->_coin, 155) << "the balance shown is the stored one";
    EXPECT_EQ(other.GetInt("Coin", 0), 155);
    hub->AiLevel = 1;
    hub->ShowCoin(0);  // pays 25 after half a second
    // The other game spends 5 while the payment is waiting, so the right result is 150 + 25 = 175
    // and not the 180 that the hub's older balance would give.
    ASSERT_EQ(other.AddInt("Coin", -5, 0), 150);
    world.StepFrames(30);
    EXPECT_EQ(hub->_coin, 175);
    EXPECT_EQ(other.GetInt("Coin", 0), 175);
    SetStore(&store);
}

TEST_F(StoreHealthTest, CoinSumsStopAtTheIntRange) {
    struct Case {
        int stored, paid, expected;
    };
    // The first sum would pass INT_MAX by 93 and the second would fall one below INT_MIN, so both
    // stop at the limit. The third is an ordinary subtraction.
    for (const Case& c : {Case{2147483640, 100, INT_MAX}, Case{INT_MIN + 1, -2, INT_MIN}, Case{40, -15, 25}}) {
        keys::Coin.Set(c.stored);
        hub->_coin = c.stored;
        hub->CongCoin(c.paid);
        EXPECT_EQ(hub->_coin, c.expected) << c.stored << " + " << c.paid;
        EXPECT_EQ(keys::Coin.Get(), c.expected);
    }
}

TEST_F(StoreHealthTest, MenuWarnsOnlyWhileWritesDoNotReachTheDisk) {
    struct Case {
        const char* name;
        MemorySettingsStore::Role role;
        bool warns;
    };
    for (const Case& c : {Case{"a store of its own", MemorySettingsStore::Role::Own, false},
                          Case{"the fallback for a disk store", MemorySettingsStore::Role::DiskFallback, true}}) {
        MemorySettingsStore s(c.role);
        SetStore(&s);
        world.StepFrames(1);
        ASSERT_NE(Warning(), nullptr);
        EXPECT_EQ(WarningText().find("not being saved") != std::string::npos, c.warns) << c.name;
        world.LoadSceneNow("GamePlay");
        world.StepFrames(1);
        EXPECT_EQ(WarningText(), "") << c.name << ": only the menu shows it";
        world.LoadSceneNow("Menu1");
        world.StepFrames(1);
        EXPECT_EQ(!WarningText().empty(), c.warns) << c.name;
        // The local store dies at the end of this pass, so the global pointer must leave it first.
        SetStore(&store);
        world.StepFrames(1);
    }
    EXPECT_EQ(WarningText(), "");
}

TEST_F(StoreHealthTest, ResetOfADamagedFileIsToldOnceWithWhereTheOldFileLies) {
    const std::string db = Db();
    {
        // About 60,000 bytes of values make the file long enough for the damage below to land
        // inside it. The inner scope closes the store before the file is edited.
        SqliteSettingsStore good(db);
        for (int i = 0; i < 300; ++i) good.SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    {
        std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites the 4096 bytes from offset 20480 with noise. The fixed seed makes the damage
        // the same on each run.
        f.seekp(5 * 4096);
        std::mt19937 gen(3);
        for (int i = 0; i < 4096; ++i) f.put(static_cast<char>(gen() & 0xff));
    }
    SqliteSettingsStore s(db);
    ASSERT_TRUE(s.persistent());
    ASSERT_FALSE(s.resetFileAside().empty());
    SetStore(&s);
    world.StepFrames(1);
    ASSERT_NE(Warning(), nullptr);
    EXPECT_NE(WarningText().find("Progress was reset"), std::string::npos) << WarningText();
    // A long path is cut at the front; the file's own name always shows.
    EXPECT_NE(WarningText().find(fs::path(s.resetFileAside()).filename().string()), std::string::npos) << WarningText();
    world.LoadSceneNow("GamePlay");
    world.StepFrames(1);
    world.LoadSceneNow("Menu1");
    world.StepFrames(1);
    EXPECT_EQ(WarningText(), "") << "told once";
    SetStore(&store);
}

}  // namespace
}  // namespace ka
