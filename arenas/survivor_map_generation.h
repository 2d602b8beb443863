// SPDX-License-Identifier: MIT
#pragma once
// The survival course, laid out once when the survival arena starts: a ground line of
// stair blocks with propellers beside most of them, and three rows of floating platforms,
// all spaced at random along x up to the course's end.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/world.h"

namespace ka {

class SurvivorMapGeneration : public Behaviour {
public:
    Template EscalierStable;  // stair block of the ground line
    Template Propulseur;      // propeller
    Template Plateform;       // floating platform
    int TypeObject = 1;       // step of the ground-line cycle; then the row drawn for a platform
    float profond = 6.1f;     // depth of every placed object (drawing order only in 2D)
    float escalierHauteur = 1.5f;
    float escalieStablerHauteur = 1.5f;
    float separationEntreElement = 17.66f;  // x of the ground-line cursor
    float separationEntreElement1 = 0.0f, separationEntreElement2 = 0.0f, separationEntreElement3 = 0.0f;
    float separationHauteurElement1 = 6.0f, separationHauteurElement2 = 11.0f, separationHauteurElement3 = 16.0f;

    /// x the course runs to: no stair or platform is placed at or past it.
    static constexpr float kCourseEnd = 240.0f;
    /// Spacing of the ground-line cycle's fixed steps.
    static constexpr float kStep = 17.66f;
    /// A propeller stands turned a quarter turn about the depth axis.
    static constexpr float kPropellerTurn = 90.0f;

    // What the layout placed, in the order it placed them (for the camera, the spawners
    // and the checks).
    std::vector<GameObject*> stairs, platforms, propellers;

    void Start() override;
    /// Lays the course out (once; later calls do nothing) and then releases every fighter
    /// and enemy body part, inactive ones included, so everyone moves at once.
    void Generate();

private:
    GameObject* Place(const Template& t, Vec2 at, float rotation);
    bool m_done = false;
};

}  // namespace ka
