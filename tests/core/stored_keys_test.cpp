// SPDX-License-Identifier: MIT
#include "core/stored_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/store/sqlite_settings_store.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// Checks the typed keys against a real database file: the defaults on an empty store, then a full
// round trip. The keys go through the one global store, which Open sets to a database in a
// directory of the test's own. Calling Open again in the middle of a test closes and reopens the
// same file, so values read afterwards come from disk and not from memory.
class StoredKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        dir = std::filesystem::temp_directory_path() /
              ("ka_keys_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run with the same seed and test name may have left its directory behind, and
        // old values would break the test of the defaults.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Open();
    }
    void TearDown() override {
        // Detach the global pointer before the store is destroyed, so that it never points at a
        // dead object.
        SetStore(nullptr);
        db.reset();
        std::filesystem::remove_all(dir);
    }
    void Open() {
        SetStore(nullptr);
        // The old store is closed before the new one opens the file. Without this line make_unique
        // would open a second connection while the first was still alive.
        db.reset();
        db = std::make_unique<SqliteSettingsStore>((dir / "settings.db").string());
        SetStore(db.get());
    }
    std::filesystem::path dir;
    std::unique_ptr<SqliteSettingsStore> db;
};

TEST_F(StoredKeysTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(keys::Coin.Get(), 0);
    // Skin is the one number here whose default is 1 and not 0.
    EXPECT_EQ(keys::Skin.Get(), 1);
    EXPECT_EQ(keys::SoundOn.Get(), 0);
    EXPECT_EQ(keys::JoystickLeft.Get(), 0);
    EXPECT_EQ(keys::HighScore.Get(), 0.0f);
    EXPECT_EQ(keys::DataChampion.Get(), "");
    for (int id = 1; id <= 30; ++id) EXPECT_EQ(keys::Weapon.Get(id), 0) << id;
    EXPECT_EQ(keys::LockSkin.Get(0), 0);
}

TEST_F(StoredKeysTest, EveryKeyRoundTripsThroughTheDatabaseFile) {
    keys::Coin.Set(1234);
    keys::Skin.Set(5);
    keys::HighScore.Set(12.0f);
    keys::SoundOn.Set(1);
    keys::JoystickLeft.Set(1);
    keys::HasRated.Set(1);
    keys::Weapon.Set(12, 1);
    keys::Weapon.Set(30, 1);
    keys::IdWeapon.Set(17);
    keys::LockSkin.Set(13, 1);
    keys::SkinIdSave.Set(6);
    keys::LeftSkin.Set(3);
    keys::RightSkin.Set(4);
    keys::KindItem.Set(2);
    keys::DataChampion.Set("{\"a\":[0,0]}");
    Open();  // a new process would see the file as it is now
    EXPECT_EQ(keys::Coin.Get(), 1234);
    EXPECT_EQ(keys::Skin.Get(), 5);
    EXPECT_FLOAT_EQ(keys::HighScore.Get(), 12.0f);
    EXPECT_EQ(keys::SoundOn.Get(), 1);
    EXPECT_EQ(keys::JoystickLeft.Get(), 1);
    EXPECT_EQ(keys::HasRated.Get(), 1);
    EXPECT_EQ(keys::Weapon.Get(12), 1);
    EXPECT_EQ(keys::Weapon.Get(30), 1);
    // Weapon 11 was never set, so its 0 shows that each id has a key of its own.
    EXPECT_EQ(keys::Weapon.Get(11), 0);
    EXPECT_EQ(keys::IdWeapon.Get(), 17);
    EXPECT_EQ(keys::LockSkin.Get(13), 1);
    EXPECT_EQ(keys::SkinIdSave.Get(), 6);
    EXPECT_EQ(keys::LeftSkin.Get(), 3);
    EXPECT_EQ(keys::RightSkin.Get(), 4);
    EXPECT_EQ(keys::KindItem.Get(), 2);
    EXPECT_EQ(keys::DataChampion.Get(), "{\"a\":[0,0]}");
    EXPECT_TRUE(db->HasKey("weapon_12"));
    // The id goes into the key without padding, and stored data depends on that spelling.
    EXPECT_FALSE(db->HasKey("weapon_012"));
    // HighScore is a float: an int reading of it gives the default, not a reinterpretation.
    EXPECT_EQ(db->GetInt("HighScore", -1), -1);
}

}  // namespace
}  // namespace ka
