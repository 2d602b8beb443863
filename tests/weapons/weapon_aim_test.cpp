// SPDX-License-Identifier: MIT
// A held weapon points where its stick points: pushed up or forward, the weapon swings
// there within half a second and stays there, and the fighter keeps its feet.
#include <cmath>
#include <string>

#include "core/equilibre.h"
#include "core/game_begin.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/weapon_step.h"

namespace ka {
namespace {

struct AimCase {
    int id;
    float tolerance;  // mean angle allowed between the stick and shoulder-to-weapon, degrees
};

class WeaponAim : public FightFixture, public ::testing::WithParamInterface<AimCase> {};

// Weapons that steer themselves or the arm holding them. The sword, the boots, the
// gloves, the boomerang shoe and the knife have no steering of their own. The spear
// steers the forearm and trails a little; the saw and the axe, also steered at the
// wrist, carry their weight so far out that they lag the stick by a right angle and
// more, and are left out here.
INSTANTIATE_TEST_SUITE_P(Steered, WeaponAim,
                         ::testing::Values(AimCase{2, 45}, AimCase{3, 45}, AimCase{4, 45}, AimCase{5, 45},
                                           AimCase{6, 45}, AimCase{7, 45}, AimCase{10, 45}, AimCase{13, 45},
                                           AimCase{14, 45}, AimCase{15, 45}, AimCase{16, 55}, AimCase{17, 45},
                                           AimCase{20, 45}, AimCase{21, 45}, AimCase{22, 45}, AimCase{23, 45},
                                           AimCase{24, 60}, AimCase{25, 45}, AimCase{26, 45}, AimCase{27, 45},
                                           AimCase{28, 45}, AimCase{29, 45}, AimCase{30, 45}),
                         [](const auto& info) { return "Weapon" + std::to_string(info.param.id); });

TEST_P(WeaponAim, FollowsTheStickUpAndForwardWithoutToppling) {
    const AimCase c = GetParam();
    for (Vec2 d : {Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        SCOPED_TRACE("stick " + std::to_string(d.x) + "," + std::to_string(d.y));
        hub->weaponB = hub->weaponR = c.id;
        Random::Seed(99);
        world.LoadSceneNow("GamePlay");
        if (auto* begin = world.FindObjectOfType<GameBegin>()) begin->_delayTime = 0.0f;
        world.StepFrames(31);
        WeaponStep* weapon = nullptr;
        for (WeaponStep* w : world.FindObjectsOfType<WeaponStep>())
            if (!w->PlayerOneOrTwo) weapon = w;
        ASSERT_NE(weapon, nullptr);
        RigidBody* body = weapon->gameObject()->GetComponent<RigidBody>();
        GameObject* shoulder = world.Find("Arm 2");
        GameObject* torso = world.Find("Body");
        ASSERT_TRUE(body && shoulder && torso);
        Hold(false, d);
        float sum = 0.0f, worstTilt = 0.0f;
        int n = 0;
        for (int step = 0; step < 75; ++step) {
            world.StepFrames(1);
            worstTilt = std::max(worstTilt, std::abs(WrapAngle(torso->transform().rotation())));
            if (step < 25) continue;  // half a second to swing there
            Vec2 v = (body->centerOfMass() - shoulder->transform().position()).normalized();
            sum += std::acos(std::clamp(Vec2::Dot(v, d.normalized()), -1.0f, 1.0f)) * 57.29578f;
            ++n;
        }
        EXPECT_LT(sum / static_cast<float>(n), c.tolerance);
        EXPECT_LT(worstTilt, 60.0f) << "the fighter toppled";
        ASSERT_TRUE(AllBodiesSane());
    }
}

}  // namespace
}  // namespace ka
