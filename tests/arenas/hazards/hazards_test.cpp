// SPDX-License-Identifier: MIT
// The arena hazards, one case each, on a bare world stepped by hand. Contacts are handed
// to the behaviours as the physics dispatch would hand them (after the step), with a
// probe object standing for whatever touched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arenas/hazards/block_des.h"
#include "arenas/hazards/blockrepul.h"
#include "arenas/hazards/chutebloc.h"
#include "arenas/hazards/gare_manager.h"
#include "arenas/hazards/montagne.h"
#include "arenas/hazards/montagne_app.h"
#include "arenas/hazards/movible_object.h"
#include "arenas/hazards/parralax.h"
#include "arenas/hazards/trap.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// Compares channel by channel within 1e-4, since tints come out of float arithmetic. The checks do
// not stop the test, so one bad colour reports all four channels, each labelled with what was
// being looked at.
void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// Whatever touches a hazard: a fighter's body part, a weapon, or plain scenery.
GameObject* Toucher(World& w, int layer, const char* tag = "Untagged") {
    GameObject* o = w.CreateObject("Toucher");
    o->SetLayer(layer);
    o->tag = tag;
    return o;
}

// Calls the contact handler directly with only gameObject filled in. Nothing has to overlap, and
// the effect can be read before the next step; the collision's other fields keep their defaults.
void Touch(Behaviour& hazard, GameObject* by) {
    Collision c;
    c.gameObject = by;
    hazard.OnCollisionEnter(c);
}

// A box with a white sprite (so a tint reads as the colour itself) and a static collider.
GameObject* Block(World& w, const char* name, Vec2 at = {}) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<SpriteRenderer>()->size = {2, 1};
    o->AddComponent<BoxCollider>()->SetSize({2, 1});
    return o;
}

void Steps(World& w, int n) { w.StepFrames(n); }

// One row of the table. The name becomes part of the generated test's name, so it must be unique
// and hold only letters, digits and underscores; run is given a fresh world and does its own
// checks.
struct HazardCase {
    const char* name;
    std::function<void(World&)> run;
};

const HazardCase kCases[] = {
    {"TrapExplodesOnTheThirdStepAfterAWeaponTouch",
     [](World& w) {
         GameObject* blast = w.CreateObject("Blast");
         // Starts switched off, so finding it active later can only be the trap's doing.
         blast->SetActive(false);
         GameObject* o = Block(w, "Trap", {4, 2});
         auto* trap = o->AddComponent<Trap>();
         trap->piege = o->GetComponent<SpriteRenderer>();
         trap->Explose = blast;
         // Any tint but white would do: the idle and armed looks have to differ for the checks to
         // mean something.
         trap->ColorGrenade = {1, 0.2f, 0.1f, 1};
         Steps(w, 1);
         Touch(*trap, Toucher(w, 10));  // scenery does not arm it
         EXPECT_FALSE(trap->Etat);
         ExpectColor(trap->piege->color, Color::White(), "idle trap");
         // The weapon probe carries both layer 9 and its tag, so this case does not tell which of
         // the two the trap goes by.
         Touch(*trap, Toucher(w, 9, "arme"));
         EXPECT_TRUE(trap->Etat);
         ExpectColor(trap->piege->color, trap->ColorGrenade, "armed trap");
         // timeDisapear counts whole steps, not seconds: it reads 1 and then 2 with the trap still
         // standing, and the step that would make it 3 sets the trap off.
         for (int step = 1; step <= 2; ++step) {
             Steps(w, 1);
             EXPECT_TRUE(o->activeSelf()) << "step " << step;
             EXPECT_EQ(trap->timeDisapear, step);
         }
         // Were the count restarted here, the next step would only bring it back to 1 and the trap
         // would still be standing at the check below.
         Touch(*trap, Toucher(w, 8));  // a second touch does not restart the fuse
         Steps(w, 1);
         EXPECT_FALSE(o->activeSelf()) << "gone on the third step";
         EXPECT_TRUE(blast->activeSelf());
         // The blast was created without a position, so (4, 2) shows that the trap brings it to
         // its own place before it is seen.
         EXPECT_EQ(blast->transform().position(), (Vec2{4, 2}));
         EXPECT_FALSE(trap->Etat) << "deactivation disarms";
         EXPECT_EQ(trap->timeDisapear, 0);
         ExpectColor(trap->piege->color, Color::White(), "disarmed trap");
     }},
    {"TrapArmedByEitherFightersBody",
     [](World& w) {
         // These touchers keep the default tag, so the layer alone is enough to arm the trap.
         // Explose stays unset, which makes this the case for a missing blast as well.
         for (int layer : {8, 11}) {
             GameObject* o = Block(w, "Trap");
             auto* trap = o->AddComponent<Trap>();
             Steps(w, 1);
             Touch(*trap, Toucher(w, layer));
             EXPECT_TRUE(trap->Etat) << "layer " << layer;
             Steps(w, 3);
             EXPECT_FALSE(o->activeSelf()) << "a trap with no blast still goes";
         }
     }},
    {"BlockDesStandsSixteenHitsFallsOnTheSeventeenthAndComesBackWhole",
     [](World& w) {
         GameObject* o = Block(w, "Crate");
         auto* block = o->AddComponent<BlockDes>();
         block->AppBlock = o->GetComponent<SpriteRenderer>();
         Steps(w, 1);
         GameObject* weapon = Toucher(w, 9, "arme");
         // Layer 8 arms a trap but must leave a crate's Hp alone; the two hazards do not share one
         // rule for what counts as a touch.
         Touch(*block, Toucher(w, 8));  // a body is no weapon
         EXPECT_FLOAT_EQ(block->Hp, 1.0f);
         // Sixteen equal hits that bring Hp from 1 to 0.04 take 0.06 each, so the 17th asks for
         // more than is left. Repeated subtraction gathers rounding error, hence the tolerance
         // below instead of an exact compare.
         for (int hit = 1; hit <= 16; ++hit) Touch(*block, weapon);
         EXPECT_TRUE(o->activeSelf());
         EXPECT_NEAR(block->Hp, 0.04f, 1e-5f);
         // The tint is Hp itself on red, green and blue, while alpha stays 1: the crate darkens
         // but does not turn transparent.
         ExpectColor(block->AppBlock->color, {0.04f, 0.04f, 0.04f, 1}, "after 16 hits");
         Touch(*block, weapon);
         EXPECT_FALSE(o->activeSelf()) << "the 17th hit removes it";
         // Hp is already full while the crate is still inactive. The tint is looked at only after
         // reactivation, so the case leaves open when exactly it turns white again.
         EXPECT_FLOAT_EQ(block->Hp, 1.0f);
         o->SetActive(true);
         ExpectColor(block->AppBlock->color, Color::White(), "reactivated");
         for (int hit = 1; hit <= 16; ++hit) Touch(*block, weapon);
         EXPECT_TRUE(o->activeSelf()) << "whole again: 16 more hits to stand";
     }},
    {"ChuteblocShrinksFromTheFirstTouchOnlyAndVanishesOnStep351",
     [](World& w) {
         GameObject* o = Block(w, "Ledge");
         // A starting width other than 1 shows that the shrinking multiplies the object's own
         // scale and does not replace it.
         o->transform().SetLocalScale({2, 1});
         auto* block = o->AddComponent<chutebloc>();
         Steps(w, 5);
         EXPECT_EQ(o->transform().localScale(), (Vec2{2, 1})) << "untouched, it waits";
         Touch(*block, Toucher(w, 8));
         EXPECT_FLOAT_EQ(block->time, 7.0592f);
         Steps(w, 100);
         const float midway = block->time;
         // The width is one step behind the clock, because it is set from the time before that
         // step's 0.02 is taken off. After 100 steps the clock is at 7.0592 - 2 = 5.0592, and the
         // width at 2 * 5.0792 / 7.0592, about 1.439.
         EXPECT_NEAR(o->transform().localScale().x, 2.0f * (midway + 0.02f) / 7.0592f, 1e-4f);
         Touch(*block, Toucher(w, 11));
         EXPECT_FLOAT_EQ(block->time, midway) << "a second touch does not restart it";
         // The five steps before the first touch do not count: 100 + 250 makes 350 since then.
         Steps(w, 250);
         EXPECT_TRUE(o->activeSelf()) << "still there after 350 steps";
         Steps(w, 1);
         EXPECT_FALSE(o->activeSelf()) << "gone on the 351st";
         // Switching the ledge back on does not refill its time, so it goes again without being
         // touched.
         o->SetActive(true);
         Steps(w, 1);
         EXPECT_FALSE(o->activeSelf()) << "never reset: gone again on its next step";
     }},
    {"BlockrepulFlashesGreenAndFadesInEighteenSteps",
     [](World& w) {
         GameObject* o = Block(w, "Spring");
         auto* block = o->AddComponent<blockrepul>();
         block->Bloc = o->GetComponent<SpriteRenderer>();
         Steps(w, 1);
         // Layer 10, the scenery that leaves a trap idle, does set this block off.
         Touch(*block, Toucher(w, 10));
         ExpectColor(block->Bloc->color, {0, 1, 0, 1}, "flash");
         Steps(w, 17);
         // Going from 1 to 0.1 in 18 steps is 0.05 a step on average, which leaves about 0.15
         // after 17 and reaches the limit on the next.
         EXPECT_GT(block->colorIntensity, 0.1f) << "still fading after 17 steps";
         Steps(w, 1);
         EXPECT_LE(block->colorIntensity, 0.1f);
         const Color faded = block->Bloc->color;
         // Red and blue are 1 minus colorIntensity: an intensity of 1 gives pure green, and 0.1
         // gives 0.9. The fade ends there, so the block keeps a faint green and does not return to
         // white.
         ExpectColor(faded, {0.9f, 1, 0.9f, 1}, "faded");
         Steps(w, 5);
         ExpectColor(block->Bloc->color, faded, "the fade stops");
         Touch(*block, Toucher(w, 8));
         Steps(w, 3);
         Touch(*block, Toucher(w, 8));
         ExpectColor(block->Bloc->color, {0, 1, 0, 1}, "hit again mid-fade: fully green");
         EXPECT_FLOAT_EQ(block->colorIntensity, 1.0f);
     }},
    {"BlockrepulWithoutASpriteIgnoresContacts",
     [](World& w) {
         GameObject* o = Block(w, "Spring");
         // Bloc is left unset although the object has a sprite: the behaviour does not look one up
         // for itself. An intensity still at 0 shows that the contact was dropped before any state
         // changed.
         auto* block = o->AddComponent<blockrepul>();
         Steps(w, 1);
         Touch(*block, Toucher(w, 8));
         EXPECT_EQ(block->colorIntensity, 0.0f);
         ExpectColor(o->GetComponent<SpriteRenderer>()->color, Color::White(), "untouched look");
     }},
    {"MovibleObjectComesBackWhereItStarted",
     [](World& w) {
         GameObject* o = Block(w, "Shuttle", {1, 3});
         o->transform().SetRotation(90);  // legs run along its own axes
         o->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
         auto* mover = o->AddComponent<MovibleObject>();
         mover->Moove1 = {5, 0};
         // The second leg undoes the first only because the velocities are opposite and both legs
         // last 40 steps: 5 * 0.02 * 40 is 4 units, so y goes from 3 to 7 and back.
         mover->Moove2 = {-5, 0};
         mover->time1Max = mover->time2Max = 40;
         mover->timePauseMax = 10;
         // The tenth step uses up the pause and changes the state, but the first movement comes
         // with the step after it.
         Steps(w, 10);
         EXPECT_EQ(mover->state, MovibleObject::kFirstLeg);
         EXPECT_NEAR(o->transform().position().y, 3.0f, 1e-4f) << "no move while pausing";
         Steps(w, 40);
         EXPECT_EQ(mover->state, MovibleObject::kSecondLeg);
         EXPECT_NEAR(o->transform().position().x, 1.0f, 1e-3f);
         EXPECT_NEAR(o->transform().position().y, 3.0f + 5.0f * 0.02f * 40, 1e-3f) << "own x is world y";
         Steps(w, 40);
         EXPECT_EQ(mover->state, MovibleObject::kPause);
         EXPECT_NEAR(o->transform().position().x, 1.0f, 1e-3f);
         EXPECT_NEAR(o->transform().position().y, 3.0f, 1e-3f);
         // The pause counter is loaded again with timePauseMax, ready for the next round trip.
         EXPECT_EQ(mover->timePauseActual, 10);
     }},
    {"MovibleObjectWithNoPauseSetsOffOnTheFirstStep",
     [](World& w) {
         GameObject* o = w.CreateObject("Cloud");
         auto* mover = o->AddComponent<MovibleObject>();
         mover->Moove1 = {1, 0};
         mover->time1Max = mover->time2Max = 5;
         mover->timePauseMax = 0;
         // Even with no pause, one step goes on leaving the pause state and loading time1Actual
         // with 5. Movement begins on the second step, with 1 * 0.02 units.
         Steps(w, 1);
         EXPECT_EQ(mover->state, MovibleObject::kFirstLeg);
         EXPECT_EQ(mover->time1Actual, 5);
         Steps(w, 1);
         EXPECT_NEAR(o->transform().position().x, 0.02f, 1e-6f) << "no body: the transform moves";
     }},
    {"GareManagerLightsRedAtEightyAndGoesDarkBeyond",
     [](World& w) {
         GameObject* up = w.CreateObject("Train Up");
         GameObject* down = w.CreateObject("Train Down");
         auto* high = w.CreateObject("High Light")->AddComponent<SpriteRenderer>();
         auto* low = w.CreateObject("Low Light")->AddComponent<SpriteRenderer>();
         auto* station = w.CreateObject("Station")->AddComponent<GareManager>();
         station->Train1 = up;
         station->Train2 = down;
         station->AlarmeHaut = high;
         station->AlarmeBas = low;
         struct Spot {
             float up, down;
             bool upRed, downRed;
         };
         // The limit is on the size of x in either direction and includes 80 itself: 80 and -80
         // are red, 80.01 and -81 are dark. The mixed rows show that each light follows its own
         // train.
         for (Spot s : {Spot{80.0f, -80.0f, true, true}, Spot{80.01f, 0.0f, false, true},
                        Spot{-81.0f, 79.9f, false, true}, Spot{-200.0f, 300.0f, false, false}}) {
             // The heights are off zero on purpose. Only x counts: the distance from the origin to
             // (80, 7) is about 80.3, which would already be dark.
             up->transform().SetPosition({s.up, 7});
             down->transform().SetPosition({s.down, -4});
             Steps(w, 1);
             const std::string at = "trains at " + std::to_string(s.up) + ", " + std::to_string(s.down);
             ExpectColor(high->color, s.upRed ? Color{1, 0, 0, 0.2f} : Color{0, 0.2f, 0, 0}, "high " + at);
             ExpectColor(low->color, s.downRed ? Color{1, 0, 0, 0.2f} : Color{0, 0.2f, 0, 0}, "low " + at);
         }
     }},
    {"MontagneWithDampingOneReachesItsGrowthAtOnceAndStays",
     [](World& w) {
         GameObject* o = w.CreateObject("Mountain");
         // The object is off while the component is added and set up, so switching it on below
         // enables the behaviour with its fields in place.
         o->SetActive(false);
         auto* m = o->AddComponent<Montagne>();
         m->Maxtaille = 4;
         m->rationTaille = 2;
         m->rationGrossi = 1;
         o->SetActive(true);
         // No step has run yet, so it is being enabled that brings the scale to zero.
         EXPECT_EQ(o->transform().localScale(), (Vec2{0, 0})) << "grows from nothing";
         Steps(w, 1);
         EXPECT_FLOAT_EQ(m->taille, 4.0f);
         // The scale is read only after a second step, so the case does not require it to change
         // in the same step as taille.
         Steps(w, 1);
         EXPECT_EQ(o->transform().localScale(), (Vec2{2, 4}));
         Steps(w, 10);
         EXPECT_FLOAT_EQ(m->taille, 4.0f);
         EXPECT_EQ(o->transform().localScale(), (Vec2{2, 4}));
         o->SetActive(false);
         EXPECT_EQ(m->taille, 0.0f);
         EXPECT_EQ(o->transform().localScale(), (Vec2{0, 0}));
     }},
    {"MontagneSettlesAtDampingTimesGrowth",
     [](World& w) {
         GameObject* o = w.CreateObject("Mountain");
         auto* m = o->AddComponent<Montagne>();
         m->Maxtaille = 0.25f;
         m->rationGrossi = 20;
         Steps(w, 1);
         EXPECT_FLOAT_EQ(m->taille, 0.25f);
         // The numbers fit a step that adds Maxtaille and takes off taille / rationGrossi. That
         // balances at 0.25 * 20 = 5, and the gap shrinks to 0.95 of itself each step, so 400
         // steps close it well within the tolerance.
         Steps(w, 400);
         EXPECT_NEAR(m->taille, 5.0f, 1e-3f);
         EXPECT_GT(o->transform().localScale().y, 4.9f);
     }},
    {"MontagneAppRaisesTheMountainWhereItLandsAndGoes",
     [](World& w) {
         GameObject* mountain = w.CreateObject("Mountain");
         // The solid starts unrotated and both objects start away from the stone, so the checks at
         // the end can tell copied values from untouched ones.
         mountain->transform().SetRotation(15);
         auto* m = mountain->AddComponent<Montagne>();
         m->Maxtaille = 1;
         m->rationGrossi = 3;
         GameObject* solid = w.CreateObject("Mountain Solid");
         GameObject* stone = Block(w, "Stone", {-3, 1});
         auto* app = stone->AddComponent<MontagneApp>();
         // This field takes the mountain's game object, not the component of the same name; the
         // stone switches the whole object off and on.
         app->Montagne = mountain;
         app->MontagneCollision = solid;
         // The mountain has to grow first: without that, a taille of 0 after the landing would
         // prove nothing about a restart.
         Steps(w, 5);
         EXPECT_GT(m->taille, 2.0f) << "already grown before the stone lands";
         Touch(*app, Toucher(w, 10));
         EXPECT_FALSE(stone->activeSelf());
         EXPECT_TRUE(mountain->activeSelf());
         EXPECT_EQ(m->taille, 0.0f) << "switched off and on: grows again from nothing";
         EXPECT_EQ(mountain->transform().position(), (Vec2{-3, 1}));
         EXPECT_EQ(solid->transform().position(), (Vec2{-3, 1}));
         EXPECT_FLOAT_EQ(solid->transform().rotation(), 15.0f);
     }},
    {"ParralaxSlidesAgainstTheCamera",
     [](World& w) {
         // The layer is not handed a camera, and this object has nothing but its name to be found
         // by.
         GameObject* cam = w.CreateObject("Main Camera");
         cam->transform().SetPosition({0, 4});
         GameObject* hills = w.CreateObject("Hills");
         hills->transform().SetPosition({0, 1});
         auto* layer = hills->AddComponent<Parralax>();
         layer->Speed = -25;  // trails the camera at half its pace
         // The camera starts at (0, 4), away from the origin: its starting place must not be taken
         // for a movement on the first step.
         Steps(w, 2);
         EXPECT_EQ(hills->transform().position(), (Vec2{0, 1})) << "a still camera moves nothing";
         // The camera moves by (2, -1). The layer's share is 25 * 0.02 = 0.5 of that, so it goes
         // from (0, 1) to (1, 0.5). A negative Speed follows the camera; a positive one would run
         // against it.
         cam->transform().SetPosition({2, 3});
         Steps(w, 1);
         EXPECT_NEAR(hills->transform().position().x, 1.0f, 1e-5f);
         EXPECT_NEAR(hills->transform().position().y, 0.5f, 1e-5f);
         // After a step the pair still holds both ends of the movement just applied, not two
         // copies of the newest position.
         EXPECT_EQ(layer->PastCamPos, (Vec2{0, 4}));
         EXPECT_EQ(layer->ActualCamPos, (Vec2{2, 3}));
     }},
    {"ParralaxTakesItsBackgroundColourShortlyAfterStart",
     [](World& w) {
         auto* line = w.CreateObject("Horizon")->AddComponent<LineRenderer>();
         line->startColor = {0.8f, 0.4f, 0.2f, 1};
         line->endColor = {0, 0, 1, 1};
         GameObject* layer = w.CreateObject("Haze");
         auto* sprite = layer->AddComponent<SpriteRenderer>();
         auto* p = layer->AddComponent<Parralax>();
         p->AdaptColor = true;
         p->Background = line;
         Steps(w, 1);
         ExpectColor(sprite->color, Color::White(), "at start");
         // The colour comes after a delay, so the first step must still show white. Three more
         // steps are 0.06 s, a little more than the delay needs.
         Steps(w, 3);
         ExpectColor(sprite->color, line->startColor, "0.04 s later");
         EXPECT_FALSE(p->Camera) << "no camera in this scene: the layer stands still";
     }},
};

class HazardBehaviour : public testing::TestWithParam<HazardCase> {};

TEST_P(HazardBehaviour, Case) {
    Log::SetEcho(false);
    // The captured log is shared by the tests in the process, so entries left by an earlier one
    // would fail the loop below.
    Log::ClearCaptured();
    World world;
    GetParam().run(world);
    // Each case must also run without a warning or an error. For the trap without a blast and the
    // block without a sprite, this shows that an unset field is accepted in silence.
    for (const LogEntry& e : Log::Captured())
        EXPECT_EQ(e.level, LogLevel::Info) << "unexpected complaint: " << e.message;
    // Reached even when a case fails a check: a fatal one inside the lambda would return from the
    // lambda only.
    Log::SetEcho(true);
}

INSTANTIATE_TEST_SUITE_P(Hazards, HazardBehaviour, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HazardCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ka
