// SPDX-License-Identifier: MIT
#include "weapons/electricity.h"

#include <gtest/gtest.h>

#include "core/pied.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "weapons/special_powers.h"

namespace ka {
namespace {

// A fighter of three parts under one root, one with a foot in the air, and a fence.
class Electricity : public ::testing::Test {
protected:
    // Also called by hand from the test below to build a second fighter; it overwrites the
    // pointers, so the old objects must be destroyed first.
    void SetUp() override {
        Log::SetEcho(false);
        root = world.CreateObject("Player");
        for (int i = 0; i < 3; ++i) {
            GameObject* p = world.CreateObject("Part " + std::to_string(i), root);
            p->transform().SetPosition({static_cast<float>(i), 5.0f});
            bodies[i] = p->AddComponent<RigidBody>();
            colliders[i] = p->AddComponent<BoxCollider>();
            parts[i] = p;
        }
        foot = parts[2]->AddComponent<Pied>();
        foot->haut = true;
        // One body starts with a constraint of its own, so a restore that simply cleared all
        // constraints would be caught.
        bodies[1]->SetConstraints(RigidbodyConstraints::FreezePositionX);
        fence = world.CreateObject("Fence")->AddComponent<electricity>();
        world.StepFrames(1);
    }
    World world;
    GameObject* root = nullptr;
    GameObject* parts[3] = {};
    RigidBody* bodies[3] = {};
    BoxCollider* colliders[3] = {};
    Pied* foot = nullptr;
    electricity* fence = nullptr;
};

// Both cases lock rotation, but a part with the marker entering spares the colliders and its own
// body. The foot loses haut either way.
TEST_F(Electricity, StiffensAndUnhooksTheFighterAndRestoreUndoesExactlyThat) {
    struct Case {
        const char* what;
        bool teleportableEntering;  // the entering part carries the marker
        bool collidersOff;
    };
    const Case cases[] = {{"a body part enters", false, true}, {"a teleportable part enters", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run the set-up for the first case; the second needs a fighter
        // nobody has zapped.
        if (&c != &cases[0]) SetUp();
        colliders[0]->SetEnabled(false);  // already off: must stay off after the restore
        if (c.teleportableEntering) parts[1]->AddComponent<teleportable>();
        fence->OnTriggerEnter(*colliders[1]);
        EXPECT_EQ(fence->ParentStick.get(), root);
        EXPECT_TRUE(electricity::Stiffened(root));
        // Starts at 1 because part 0 was switched off by hand and says nothing about the zap.
        for (int i = 1; i < 3; ++i) EXPECT_EQ(colliders[i]->enabled(), !c.collidersOff) << i;
        EXPECT_FALSE(foot->haut);
        EXPECT_EQ(bodies[0]->constraints(), RigidbodyConstraints::FreezeRotation);
        EXPECT_EQ(bodies[2]->constraints(), RigidbodyConstraints::FreezeRotation);
        // The marked part itself is left alone.
        EXPECT_EQ(bodies[1]->constraints(), c.teleportableEntering ? RigidbodyConstraints::FreezePositionX
                                                                   : RigidbodyConstraints::FreezeRotation);
        // A second zap before the restore changes nothing of what is given back.
        fence->OnTriggerEnter(*colliders[2]);
        // The saved state must be that from before the first zap. If the second one had saved
        // again, the fighter would get back disabled colliders and FreezeRotation as its normal
        // state.
        electricity::Restore(root);
        world.StepFrames(1);
        EXPECT_FALSE(electricity::Stiffened(root));
        // Off before the zap, so still off: a restore gives back what was there and does not
        // switch everything on.
        EXPECT_FALSE(colliders[0]->enabled());
        EXPECT_TRUE(colliders[1]->enabled());
        EXPECT_TRUE(colliders[2]->enabled());
        EXPECT_EQ(bodies[0]->constraints(), RigidbodyConstraints::None);
        EXPECT_EQ(bodies[1]->constraints(), RigidbodyConstraints::FreezePositionX);
        EXPECT_EQ(bodies[2]->constraints(), RigidbodyConstraints::None);
        for (GameObject* o : world.objects()) world.Destroy(o);
        world.StepFrames(1);
    }
}

// With nothing saved for this root, a restore must leave a disabled collider, an existing
// constraint and a raised foot as it finds them, so it can be called without asking first.
TEST_F(Electricity, RestoreOnAnUntouchedFighterChangesNothing) {
    colliders[0]->SetEnabled(false);
    electricity::Restore(root);
    world.StepFrames(1);
    EXPECT_FALSE(colliders[0]->enabled());
    EXPECT_EQ(bodies[1]->constraints(), RigidbodyConstraints::FreezePositionX);
    EXPECT_TRUE(foot->haut);
}

}  // namespace
}  // namespace ka
