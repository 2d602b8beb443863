// SPDX-License-Identifier: MIT
// The fight's own captions come from the string table, in the language it holds.
#include "platform/render/ui.h"
#include "tests/fixtures/fight_fixture.h"
#include "text/string_resource_manager.h"

namespace ka {
namespace {

// Checks that the captions built into a fight follow the loaded language. Each pass loads a
// language, starts a new fight and reads the texts from its objects, including ones that are still
// inactive. The loaded language outlasts a test, so TearDown has to set it back.
class FightTexts : public FightFixture {
protected:
    void TearDown() override {
        ResourceManager::Init("");  // later tests expect the English texts
        FightFixture::TearDown();
    }
    std::string Caption(const char* object, const char* child) {
        GameObject* o = world.FindIncludingInactive(object);
        // A missing object or text comes back as a readable message, so the comparison fails and
        // names what was not found instead of crashing.
        if (!o) return "(no " + std::string(object) + ")";
        GameObject* c = child ? o->FindChild(child) : o;
        UIText* t = c ? c->GetComponent<UIText>() : nullptr;
        return t ? t->text : "(no text on " + std::string(object) + ")";
    }
};

TEST_F(FightTexts, EndPicturesAndPauseFollowTheLanguage) {
    struct Case {
        const char* lang;
        const char* victory;
        const char* redWins;
        const char* pause;  // the pause opens the settings pop-up
    };
    const Case cases[] = {
        {"", "YOU WIN!", "RED WINS", "Settings"},
        {"fr", "GAGNÉ !", "ROUGE GAGNE", "Réglages"},
        {"es", "¡GANASTE!", "GANA ROJO", "Ajustes"},
    };
    for (const Case& c : cases) {
        // The language is loaded before the fight starts, so that the scene is built with it.
        ResourceManager::Init(c.lang);
        StartFight();
        EXPECT_EQ(Caption("Victory", "Caption"), c.victory) << c.lang;
        EXPECT_EQ(Caption("Red Wins", "Caption"), c.redWins) << c.lang;
        GameObject* canvas = world.FindIncludingInactive("Settings Canvas");  // the fight's own
        GameObject* settings = canvas ? canvas->FindChild("Settings") : nullptr;
        GameObject* panel = settings ? settings->FindChild("Panel") : nullptr;
        GameObject* title = panel ? panel->FindChild("Title") : nullptr;
        // A gap anywhere in the chain above ends up here as null, and the assertion stops the test
        // before the title is dereferenced.
        ASSERT_NE(title, nullptr) << c.lang;
        EXPECT_EQ(title->GetComponent<UIText>()->text, c.pause) << c.lang;
    }
}

}  // namespace
}  // namespace ka
