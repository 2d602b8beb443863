// SPDX-License-Identifier: MIT
#pragma once
// Small pictures of the menu, drawn once per run from the game's own builders when first
// asked for: every arena from its template, and each fighter holding each weapon, captured
// as coloured triangles that a VectorImage stretches over its rect.
#include <vector>

#include "platform/render/render_backend.h"

namespace ka {

/// Arena `index` (0..31) seen through the fight camera, in unit coordinates (16:9).
const std::vector<Vertex>& ArenaPicture(int index);
/// The blue or red fighter standing with weapon `id` (1..30) in its hand; 0 shows it
/// empty-handed. Unit coordinates of a square, the fighter centred.
const std::vector<Vertex>& FighterPicture(bool red, int id);
/// How many fighter pictures this run has drawn so far (each is drawn once, when first
/// asked for).
int FighterPicturesDrawn();
/// The part of a picture inside [min, max] (unit coordinates), stretched to the unit square.
std::vector<Vertex> CropPicture(const std::vector<Vertex>& picture, Vec2 min, Vec2 max);

}  // namespace ka
