// SPDX-License-Identifier: MIT
#pragma once
// Puts the skin dresser on a built fighter.
namespace ka {

struct FighterParts;
class ReSkinCharacter;

/// Adds a ReSkinCharacter to the fighter's root, wired to its eleven parts and its face;
/// it dresses them in the side's stored skin and the hub's face when the fight starts.
ReSkinCharacter* AttachSkin(FighterParts& fighter, bool red);

}  // namespace ka
