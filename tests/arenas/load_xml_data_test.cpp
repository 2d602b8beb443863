// SPDX-License-Identifier: MIT
#include "arenas/load_xml_data.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {
namespace {

using Level = LoadXmlData::Level;

// One document and the outcome expected of it: levels is compared whole and in order, and ok is
// what Read should return.
struct Case {
    const char* what;
    const char* xml;
    std::vector<Level> levels;
    bool ok;
};

TEST(LoadXmlData, ReadsLevelsAndStopsAtTheFirstFault) {
    // A level is kept only once it has been read to its end, so a fault drops the level it occurs
    // in and those after it. A level with nothing recognised in it still counts, as an empty
    // entry. Text is joined across child elements, so N, o and w give "Now". Malformed XML yields
    // no levels at all, even where one was already closed.
    const Case cases[] = {
        {"no level element", "<adventure><chapter/></adventure>", {}, true},
        {"only a name", "<a><level><name>One</name></level></a>", {{{"name", "One"}}}, true},
        {"every key, inner text of descendants, shapes by attribute",
         "<a><level><name>N<b>o</b>w</name><tutorial>T</tutorial><object name='Cube'>c</object>"
         "<object name='Cylinder'>y</object><object name='Capsule'>p</object><object name='Sphere'>s</object>"
         "<finaltext>F</finaltext><other>x</other></level></a>",
         {{{"name", "Now"},
           {"tutorial", "T"},
           {"Cube", "c"},
           {"Cylinder", "y"},
           {"Capsule", "p"},
           {"Sphere", "s"},
           {"finaltext", "F"}}},
         true},
        {"nested levels are found; a deeper name is not the level's",
         "<a><x><y><level><other><name>deep</name></other><tutorial>t</tutorial></level></y></x>"
         "<level><name>second</name></level></a>",
         {{{"tutorial", "t"}}, {{"name", "second"}}},
         true},
        {"a Cone adds nothing", "<a><level><object name='Cone'>c</object></level></a>", {{}}, true},
        {"names compare by case",
         "<a><Level><name>x</name></Level><level><object name='cube'>c</object></level></a>",
         {{}},
         true},
        {"an object with no name ends the reading; earlier levels stay",
         "<a><level><name>kept</name></level><level><name>lost</name><object>c</object></level>"
         "<level><name>never read</name></level></a>",
         {{{"name", "kept"}}},
         false},
        {"a key twice ends the reading",
         "<a><level><name>kept</name></level><level><name>a</name><name>b</name></level>"
         "<level><name>never</name></level></a>",
         {{{"name", "kept"}}},
         false},
        {"the same shape twice ends the reading",
         "<a><level><object name='Cube'>1</object><object name='Cube'>2</object></level></a>",
         {},
         false},
        {"not well-formed", "<a><level><name>x</name></level>", {}, false},
    };
    for (const Case& c : cases) {
        // The world is not stepped here, because the first step would make the reader load the
        // shipped file. A new reader per case also means that levels starts empty.
        World world;
        auto* reader = world.CreateObject("Levels")->AddComponent<LoadXmlData>();
        // Without this, the message of an earlier faulty case would be found again in a good one.
        Log::ClearCaptured();
        EXPECT_EQ(reader->Read(c.xml), c.ok) << c.what;
        EXPECT_EQ(reader->levels, c.levels) << c.what;
        // obj must be left empty after a fault in mid-level too, not only after a full reading.
        EXPECT_TRUE(reader->obj.empty()) << c.what;
        // The log must mention a fault exactly when Read returns false.
        EXPECT_EQ(Log::Contains("levels:"), !c.ok) << c.what;
    }
}

TEST(LoadXmlData, TheShippedLevelFileReadsWholeWhenTheSceneStarts) {
    World world;
    auto* reader = world.CreateObject("Levels")->AddComponent<LoadXmlData>();
    Log::ClearCaptured();
    // No path or text is given: the first step alone makes the reader load its file.
    world.StepFrames(1);
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(reader->levels.size(), 3u);
    EXPECT_EQ(reader->levels[0].at("name"), "First steps");
    EXPECT_EQ(reader->levels[2].count("Cylinder"), 1u);
    for (const auto& e : Log::Captured()) EXPECT_LT(e.level, LogLevel::Warning) << e.message;
}

}  // namespace
}  // namespace ka
