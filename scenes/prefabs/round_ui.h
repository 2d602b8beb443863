// SPDX-License-Identifier: MIT
#pragma once
// What a fight shows around the round's end: the two life bars, the end message with its
// five pictures, the rating request and the survival game-over panel; and the lethal
// edges of an arena.
#include "platform/util/math.h"

namespace ka {

class GameObject;
class GameOverClick;
class RoundEndView;
class World;
class UIText;
class barre;

inline constexpr const char* kBlueLifeBarName = "Life Bar";
inline constexpr const char* kRedLifeBarName = "Life Bar d";

struct RoundUi {
    RoundEndView* view = nullptr;
    barre* blueBar = nullptr;  // empties: red wins
    barre* redBar = nullptr;   // empties: blue wins
    GameOverClick* gameOver = nullptr;
    GameObject* canvas = nullptr;
};

/// Builds the round's UI on its own canvas over "Main Camera" (which must exist). The
/// life bars show only when the hub has health bars on; the joysticks "LeftJoystick" and
/// "RightJoystick", when present, are the ones hidden by the rating request and panel.
RoundUi BuildRoundUi(World& world);

/// A round's score digit for one side (`red` on the right of the top centre), hidden
/// until the match set-up shows it; `color` is the side's ink.
UIText* BuildScoreBoard(World& world, GameObject* canvas, bool red, Color color);
/// Puts the fight's pause button in its corner of the heads-up layout.
void PlacePauseButton(GameObject* button);

/// Lines the inside of an arena's walls with spikes: lethal triggers from the floor up,
/// at `left` and `right` (x of the walls' inner faces), `height` tall above `floorY`.
void AddLethalEdges(World& world, GameObject* arena, float left, float right, float floorY, float height);

}  // namespace ka
