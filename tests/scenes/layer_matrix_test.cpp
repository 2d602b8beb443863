// SPDX-License-Identifier: MIT
// Which layers of the fight scene meet: weapons never their own fighter or their own
// side's weapons, a part passing through bodies (layer 20) no fighter's body at all.
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class LayerMatrix : public FightFixture {};

TEST_F(LayerMatrix, FightSceneLayersMeetAsTheFightNeeds) {
    StartFight();
    struct Case {
        int a, b;
        bool meet;
    };
    // 8 blue body, 9 blue weapon, 10 scenery, 11 red body, 12 red weapon, 18 and 19 the
    // blue and red special weapon layers (boots, the leaping axe), 20 pass-through, 13 and
    // 14 the blue and red shields.
    const Case cases[] = {
        {8, 11, true},   {8, 10, true},   {11, 10, true},  {9, 8, false},   {12, 11, false}, {9, 9, false},
        {12, 12, false}, {9, 11, true},   {12, 8, true},   {9, 12, true},   {9, 10, true},   {12, 10, true},
        {20, 8, false},  {20, 11, false}, {20, 20, false}, {20, 10, true},  {20, 9, true},   {20, 12, true},
        {18, 8, false},  {18, 9, false},  {18, 18, false}, {18, 11, true},  {18, 12, true},  {18, 19, true},
        {18, 10, true},  {19, 11, false}, {19, 12, false}, {19, 19, false}, {19, 8, true},   {19, 9, true},
        {19, 10, true},  {20, 18, true},  {20, 19, true},  {13, 12, true},  {13, 19, true},  {13, 9, false},
        {13, 8, false},  {13, 11, false}, {13, 10, false}, {13, 14, false}, {13, 20, false}, {14, 9, true},
        {14, 18, true},  {14, 12, false}, {14, 11, false}, {14, 8, false},  {14, 14, false},
    };
    PhysicsWorld& p = world.physics();
    for (const Case& c : cases) {
        EXPECT_EQ(!p.GetIgnoreLayerCollision(c.a, c.b), c.meet) << c.a << " with " << c.b;
        EXPECT_EQ(!p.GetIgnoreLayerCollision(c.b, c.a), c.meet) << c.b << " with " << c.a;
    }
}

}  // namespace
}  // namespace ka
