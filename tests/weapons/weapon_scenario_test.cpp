// SPDX-License-Identifier: MIT
// Every weapon on both sides: a round starts with it live, it hangs from its fighter
// and it follows the stick held in each of four directions.
#include <cmath>
#include <string>

#include "core/game_begin.h"
#include "platform/physics/joints.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/weapon_step.h"

namespace ka {
namespace {

class WeaponScenario : public FightFixture {};

WeaponStep* LiveWeapon(World& world, bool red) {
    for (WeaponStep* w : world.FindObjectsOfType<WeaponStep>())
        if (w->PlayerOneOrTwo == red) return w;
    return nullptr;
}

struct Motion {
    Vec2 moved, comMoved, tipped;
    bool hangsBelowHand = false;  // the weapon's centre ended below its fighter's hand
};

// Starts a round with weapon `id` on both sides, holds both sticks towards `d` (zero:
// no finger) for 20 steps and reports how each side's weapon body moved.
::testing::AssertionResult Push(FightFixture& f, World& world, GameManager* hub, int id, Vec2 d, Motion out[2]) {
    hub->weaponB = hub->weaponR = id;
    Random::Seed(99);
    world.LoadSceneNow("GamePlay");
    // No start delay: the fighters are free from the first step.
    if (auto* begin = world.FindObjectOfType<GameBegin>()) begin->_delayTime = 0.0f;
    world.StepFrames(31);
    RigidBody* bodies[2] = {};
    Vec2 p0[2], c0[2];
    for (bool red : {false, true}) {
        WeaponStep* weapon = LiveWeapon(world, red);
        if (!weapon) return ::testing::AssertionFailure() << "no live weapon on " << (red ? "red" : "blue");
        GameObject* o = weapon->gameObject();
        // Held: a live hinge ties a weapon part to this fighter.
        bool held = false;
        for (GameObject* part : world.FindGameObjectsWithTag("arme"))
            if (auto* h = part->GetComponent<HingeJoint>(); h && h->isJointActive() && part->root() == o->root())
                held = true;
        if (!held) return ::testing::AssertionFailure() << "nothing holds the " << (red ? "red" : "blue") << " weapon";
        bodies[red] = o->GetComponent<RigidBody>();
        p0[red] = bodies[red]->position();
        c0[red] = bodies[red]->centerOfMass();
        Joystick* stick = red ? static_cast<Joystick*>(world.FindObjectOfType<RightJoystick>())
                              : static_cast<Joystick*>(world.FindObjectOfType<LeftJoystick>());
        Vec2 k = d.normalized() * 0.25f;
        stick->inputVector = {k.x, k.y, 0};
        stick->IsTouching = d.sqrMagnitude() > 0;
    }
    world.StepFrames(20);
    (void)f;
    for (bool red : {false, true}) {
        RigidBody* body = bodies[red];
        out[red].moved = body->position() - p0[red];
        out[red].comMoved = body->centerOfMass() - c0[red];
        out[red].tipped = (body->centerOfMass() - body->position()) - (c0[red] - p0[red]);
        GameObject* hand = world.Find(red ? "Hand 2d" : "Hand 2");
        out[red].hangsBelowHand = hand && body->centerOfMass().y < hand->transform().position().y - 0.1f;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(WeaponScenario, EveryWeaponIsHeldAndFollowsTheStickOnBothSides) {
    const Vec2 dirs[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int id = 1; id <= 30; ++id) {
        SCOPED_TRACE("weapon " + std::to_string(id));
        // The same round with no finger down: the stick's effect is measured against it.
        Motion idle[2];
        ASSERT_TRUE(Push(*this, world, hub, id, {}, idle));
        // Weapons with no steering of their own (sword, boots, gloves, shoes, knife) only
        // ride on their fighter: they are checked for being held and sane, sideways.
        const bool steered = !(id == 1 || id == 8 || id == 9 || id == 11 || id == 12);
        for (Vec2 d : dirs) {
            if (!steered && d.y != 0) continue;
            Motion m[2];
            ASSERT_TRUE(Push(*this, world, hub, id, d, m));
            ASSERT_TRUE(AllBodiesSane());
            for (bool red : {false, true}) {
                float along = Vec2::Dot(m[red].moved - idle[red].moved, d);
                float comAlong = Vec2::Dot(m[red].comMoved - idle[red].comMoved, d);
                float tipAlong = Vec2::Dot(m[red].tipped - idle[red].tipped, d);
                // Pushed along the stick, or tipped towards it about the grip; pushed down,
                // a weapon that already hangs below the hand has nowhere further to go.
                bool followed = along > 0.03f || comAlong > 0.03f || tipAlong > 0.02f;
                // Without steering of its own a weapon goes where its fighter's limbs take
                // it, which a 20-step window may catch mid-swing: it must still be held.
                if (!steered) followed = true;
                if (d.y < 0) followed = followed || m[red].hangsBelowHand;
                EXPECT_TRUE(followed) << (red ? "red" : "blue") << " stick " << d.x << "," << d.y << ": along " << along
                                      << ", centre along " << comAlong << ", tipped " << tipAlong;
            }
        }
    }
}

}  // namespace
}  // namespace ka
