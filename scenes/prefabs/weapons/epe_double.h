// SPDX-License-Identifier: MIT
#pragma once
// The two-player sword duel: a free blade for each player on top of their fighters, the
// blue one steered by the left stick, the red one by the right stick. It is built only
// for a two-player fight whose set-up asks for it.
namespace ka {

class EpeDoublePlayer;
class GameManager;
class LeftJoystick;
class RightJoystick;
class World;

/// Whether a fight set up as `hub` says gets the duel blades: asked for, and two people
/// play (never a single player against the computer, never survival).
bool SwordDuelWanted(const GameManager* hub);

/// Builds one side's blade, switched on, at its start place.
EpeDoublePlayer* BuildEpeDoublePlayer(World& world, bool red, LeftJoystick* left, RightJoystick* right);

/// Builds both blades when the hub asks for them; returns how many were built.
int AddSwordDuel(World& world, const GameManager* hub, LeftJoystick* left, RightJoystick* right);

}  // namespace ka
