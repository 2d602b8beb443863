// SPDX-License-Identifier: MIT
#pragma once
// The menu's fighter previews (animated rig, portrait, unlock button, held weapons) and
// the skin cards of the weapon and skin pop-up.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/util/math.h"

namespace ka {

class World;
class GameObject;
class PlayerMenu;
class UISkins;
class HeroForm;
class SkeletonAnimation;
class ArmeBleu;
class ArmeRouge;

/// The animated figure of a preview alone: its root (feet at `feet`, the red one mirrored
/// to face left), the rig and the weapons hanging from its front hand, all hidden.
struct PreviewFigure {
    GameObject* root = nullptr;
    SkeletonAnimation* rig = nullptr;
    std::vector<ArmeBleu*> blue;  // filled for the blue side
    std::vector<ArmeRouge*> red;  // filled for the red side
};
PreviewFigure BuildPreviewFigure(World& world, GameObject* parent, Vec2 feet, bool isB);
/// Where a bone's joint sits in the figure's own frame in the set-up pose ("head", "hand"...),
/// feet at the origin, facing right.
Vec2 FigureJoint(std::string_view bone);

/// A preview standing with its feet at `feet` (world units) under `parent` (may be null),
/// its portrait and unlock button on `canvas` around `uiAt` (canvas units). The right
/// preview (`isB` false) faces left and stores its choice under "right_skin".
PlayerMenu* BuildPreview(World& world, GameObject* parent, GameObject* canvas, Vec2 feet, Vec2 uiAt, bool isB);

/// Cards for skins 0-13 and two hero requests (14, 15) under `parent`, in a grid of 8
/// columns centred on `at`, all for side `isLeft`. Lock marks follow the store.
std::vector<UISkins*> BuildSkinCards(World& world, GameObject* parent, Vec2 at, bool isLeft, PlayerMenu* left,
                                     PlayerMenu* right, std::function<void()> onHeroRequest);

/// The write-a-name form the hero cards open, hidden, on `canvas`.
HeroForm* BuildHeroForm(World& world, GameObject* canvas);

}  // namespace ka
