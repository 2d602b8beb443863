// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "modes/transision_scene.h"
#include "modes/transition_in_scene.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/popups.h"

namespace ka {
namespace {

// Checks the screen fade and flash overlays by stepping a small world and sampling their opacity.
// Overlay builds a bare tinted image under a shared canvas, a test adds TransisionScene or
// transitionInScene and sets its fields, and Run collects the opacity so that index i holds the
// value after step i + 1. Toggling the object's active state is what starts the next fade, so
// fields are set before stepping or toggling. The last test takes its overlays from
// BuildFadeOverlays instead and checks them as a scene gets them.
GameObject* Overlay(World& w, GameObject* canvas, const char* name) {
    GameObject* o = w.CreateObject(name, canvas);
    o->AddComponent<RectTransform>();
    // The start tint is neither black nor opaque, so a test can tell a component that writes the
    // whole colour from one that moves only the alpha.
    o->AddComponent<Image>()->color = Color(1, 1, 1, 0.3f);
    return o;
}

class FadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
    }
    // Opacity after each of `steps` physics steps.
    template <class T>
    std::vector<float> Run(T* overlay, int steps) {
        std::vector<float> out;
        for (int i = 0; i < steps; ++i) {
            world.StepFrames(1);
            out.push_back(overlay->Transparent);
        }
        return out;
    }
    World world;
    GameObject* canvas = nullptr;
};

TEST_F(FadeTest, BlackFadeOpensClearThenDarkensFullyTwentyStepsAfterReactivation) {
    GameObject* o = Overlay(world, canvas, "Fade");
    auto* fade = o->AddComponent<TransisionScene>();
    fade->Transparent = 1.0f;
    fade->SpeedTrans = 0.05f;
    // A new overlay fades from its start to clear, black all the way.
    std::vector<float> opening = Run(fade, 25);
    EXPECT_FALSE(fade->Transition);
    EXPECT_GT(opening[0], 0.9f);
    // From 1.0 at 0.05 a step, the 20th step (index 19) reaches 0. The exact comparison needs the
    // value to be clamped, since repeated float subtraction need not land on 0 by itself.
    EXPECT_EQ(opening[19], 0.0f);
    EXPECT_GT(opening[18], 0.0f);
    EXPECT_EQ(o->GetComponent<Image>()->color, Color(0, 0, 0, 0));
    // Activated again, it darkens: full black on the 20th step, not before.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_TRUE(fade->Transition);
    std::vector<float> closing = Run(fade, 22);
    EXPECT_LT(closing[18], 1.0f);
    EXPECT_EQ(closing[19], 1.0f);
    EXPECT_EQ(closing[21], 1.0f);
    EXPECT_EQ(o->GetComponent<Image>()->color, Color(0, 0, 0, 1));
}

TEST_F(FadeTest, HiddenWhenClearOnlyWhenAskedSoTheNextActivationDarkens) {
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        GameObject* o = Overlay(world, canvas, "Fade");
        auto* fade = o->AddComponent<TransisionScene>();
        fade->Transparent = 0.5f;
        fade->SpeedTrans = 0.1f;
        fade->HideWhenClear = hide;
        // From 0.5 at 0.1 a step the overlay is clear after about five steps; eight leave room for
        // rounding and for the hiding.
        world.StepFrames(8);
        EXPECT_EQ(fade->Transparent, 0.0f);
        EXPECT_EQ(o->activeSelf(), !hide);
        // What the fight's start does to every overlay, inactive ones included.
        for (TransisionScene* t : world.FindObjectsOfType<TransisionScene>(true))
            if (t == fade) t->gameObject()->SetActive(true);
        // A hidden overlay starts again from 0 and darkens, so three steps of 0.1 give 0.3.
        world.StepFrames(3);
        if (hide)
            EXPECT_NEAR(fade->Transparent, 0.3f, 1e-5f);
        else
            EXPECT_EQ(fade->Transparent, 0.0f);  // already active: activating it changes nothing
        // Both passes share one world, so this overlay is removed before the next pass searches
        // it.
        world.Destroy(o);
        world.StepFrames(1);
    }
}

TEST_F(FadeTest, FlashRisesEightStepsTurnsAndClearsNineStepsLater) {
    GameObject* o = Overlay(world, canvas, "Flash");
    auto* flash = o->AddComponent<transitionInScene>();
    flash->Transparent = 0.0f;
    flash->SpeedTrans = 0.1f;
    // With OneTime off the first activation runs downwards; the cover test turns it on and rises
    // at once from the same start value.
    flash->OneTime = false;
    // The first activation only fades out (from 0 it stays clear).
    EXPECT_EQ(Run(flash, 3), (std::vector<float>{0, 0, 0}));
    o->SetActive(false);
    o->SetActive(true);
    std::vector<float> v = Run(flash, 20);
    for (int i = 0; i < 7; ++i) EXPECT_LT(v[i], v[i + 1]) << i;
    EXPECT_NEAR(v[7], 0.8f, 1e-5f);  // eighth step: the top
    EXPECT_FALSE(flash->Transition);
    EXPECT_LT(v[8], v[7]);
    // Falling from 0.8 by 0.1 takes eight steps on paper, yet index 15, the eighth, must still be
    // above 0: rounding leaves a tiny rest that the ninth step clears.
    EXPECT_GT(v[15], 0.0f);
    EXPECT_EQ(v[16], 0.0f);  // nine steps after the turn
    // It keeps its own colour; only the opacity moves.
    const Color c = o->GetComponent<Image>()->color;
    EXPECT_EQ(Color(c.r, c.g, c.b), Color(1, 1, 1));
}

TEST_F(FadeTest, CoverOverlayRisesToFullAndStays) {
    GameObject* o = Overlay(world, canvas, "Cover");
    auto* cover = o->AddComponent<transitionInScene>();
    cover->Transparent = 0.0f;
    cover->SpeedTrans = 0.1f;
    cover->OneTime = true;
    std::vector<float> v = Run(cover, 14);
    EXPECT_TRUE(cover->Transition);
    EXPECT_LT(v[8], 1.0f);
    // Ten steps of 0.1 fill it: index 8 is near 0.9, index 9 exactly 1.
    EXPECT_EQ(v[9], 1.0f);
    EXPECT_EQ(v[13], 1.0f);
}

TEST_F(FadeTest, StoppedClockHoldsTheFade) {
    GameObject* o = Overlay(world, canvas, "Fade");
    auto* fade = o->AddComponent<TransisionScene>();
    fade->Transparent = 1.0f;
    fade->SpeedTrans = 0.05f;
    world.StepFrames(4);
    // About 0.8 after four steps, so holding still cannot be confused with a fade that has
    // finished or never begun.
    const float at = fade->Transparent;
    world.time().pendingTimeScale = 0.0f;
    world.StepFrames(10);
    EXPECT_EQ(fade->Transparent, at);
    world.time().pendingTimeScale = 1.0f;
    world.StepFrames(1);
    EXPECT_LT(fade->Transparent, at);
}

TEST_F(FadeTest, SceneOverlaysOpenFromBlackAboveEverything) {
    GameObject* fades = BuildFadeOverlays(world);
    EXPECT_GT(fades->GetComponent<Canvas>()->sortingOrder, 50);  // above the hub's overlay
    GameObject* fade = fades->FindChild("Fade");
    GameObject* flash = fades->FindChild("Flash");
    ASSERT_TRUE(fade && flash);
    // These images lie above the rest of the screen, so one that took raycasts could catch taps
    // meant for the controls below.
    EXPECT_FALSE(fade->GetComponent<Image>()->raycastTarget);
    EXPECT_FALSE(flash->GetComponent<Image>()->raycastTarget);
    world.StepFrames(1);
    EXPECT_GT(fade->GetComponent<Image>()->color.a, 0.9f);
    world.StepFrames(25);
    EXPECT_FALSE(fade->activeSelf());  // clear, and out of the way
    EXPECT_EQ(flash->GetComponent<Image>()->color.a, 0.0f);
}

}  // namespace
}  // namespace ka
