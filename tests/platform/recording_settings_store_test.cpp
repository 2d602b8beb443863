// SPDX-License-Identifier: MIT
#include "platform/store/recording_settings_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/store/memory_settings_store.h"

namespace ka {
namespace {

// What a run reads and writes passes through; what each key held when first touched is
// noted once, whatever the run does to it afterwards.
TEST(RecordingSettingsStoreTest, NotesEachKeyAsItWasWhenFirstTouched) {
    MemorySettingsStore inner;
    inner.SetInt("Coin", 40);
    inner.SetFloat("volume", 0.5f);
    inner.SetString("name", "Ann");
    inner.SetInt("zero", 0);
    inner.SetInt("min", INT_MIN);
    inner.SetFloat("minus one", -1.0f);
    inner.SetString("empty", "");
    RecordingSettingsStore rec(inner);
    EXPECT_EQ(rec.GetInt("Coin", 0), 40);
    EXPECT_TRUE(rec.SetInt("Coin", 90));     // passes through ...
    EXPECT_EQ(inner.GetInt("Coin", 0), 90);  // ... to the player's store
    EXPECT_EQ(rec.AddInt("Coin", 5, 0).value_or(0), 95);
    EXPECT_EQ(rec.GetString("name", ""), "Ann");
    EXPECT_FALSE(rec.HasKey("never"));
    rec.SetInt("written first", 3);  // what it held before the run wrote it: nothing
    rec.GetFloat("volume", 0.0f);
    rec.GetInt("volume", 7);  // read as the wrong type: still noted once, as a float
    rec.DeleteKey("zero");
    rec.GetInt("min", 0);
    rec.GetFloat("minus one", 0.0f);
    rec.GetString("empty", "x");

    struct Want {
        const char* key;
        StoredValue::Type type;
        int i;
        float f;
        const char* s;
    };
    const Want want[] = {
        {"Coin", StoredValue::Type::Int, 40, 0, ""},       {"name", StoredValue::Type::String, 0, 0, "Ann"},
        {"never", StoredValue::Type::None, 0, 0, ""},      {"written first", StoredValue::Type::None, 0, 0, ""},
        {"volume", StoredValue::Type::Float, 0, 0.5f, ""}, {"zero", StoredValue::Type::Int, 0, 0, ""},
        {"min", StoredValue::Type::Int, INT_MIN, 0, ""},   {"minus one", StoredValue::Type::Float, 0, -1.0f, ""},
        {"empty", StoredValue::Type::String, 0, 0, ""}};
    const auto& got = rec.firstValues();
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].key, want[k].key);
        EXPECT_EQ(got[k].type, want[k].type) << want[k].key;
        EXPECT_EQ(got[k].i, want[k].i) << want[k].key;
        EXPECT_EQ(got[k].f, want[k].f) << want[k].key;
        EXPECT_EQ(got[k].s, want[k].s) << want[k].key;
    }

    // A store rebuilt from the notes answers every first read as the player's did.
    MemorySettingsStore before;
    before.SetInt("Coin", 40);
    before.SetFloat("volume", 0.5f);
    before.SetString("name", "Ann");
    before.SetInt("zero", 0);
    before.SetInt("min", INT_MIN);
    before.SetFloat("minus one", -1.0f);
    before.SetString("empty", "");
    MemorySettingsStore rebuilt;
    rebuilt.SetInt("never", 5);  // a key noted as missing is removed
    for (const StoredValue& v : got) WriteStoredValue(rebuilt, v);
    for (const Want& w : want) {
        EXPECT_EQ(rebuilt.HasKey(w.key), before.HasKey(w.key)) << w.key;
        for (int def : {-3, 0, 12}) EXPECT_EQ(rebuilt.GetInt(w.key, def), before.GetInt(w.key, def)) << w.key;
        for (float def : {-3.0f, 0.0f, 0.5f})
            EXPECT_EQ(rebuilt.GetFloat(w.key, def), before.GetFloat(w.key, def)) << w.key;
        for (const char* def : {"", "d"})
            EXPECT_EQ(rebuilt.GetString(w.key, def), before.GetString(w.key, def)) << w.key;
    }
}

}  // namespace
}  // namespace ka
