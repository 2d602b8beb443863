// SPDX-License-Identifier: MIT
#pragma once
// The fourteen fighter skins and the thirty faces: ids, names, locks and looks. A look is
// a base colour per body part and a few extra shapes (patterns and the costume piece),
// all in fractions of the part's own size so the same table dresses the fight's ragdoll,
// the menu's preview figure and the small icons.
#include <string>
#include <string_view>
#include <vector>

#include "platform/util/math.h"

namespace ka {

inline constexpr int kSkinCount = 14;  // ids 0..13; card ids above 13 ask for a new hero
inline constexpr int kFaceCount = 30;  // accessory ids 0..29

/// The eleven body parts, in the order the dressers list their renderers.
enum class BodyPart { Head, Body, Body1, Arm, Arm1, Femoral, Femoral1, Hand, Hand1, Foot, Foot1 };
inline constexpr int kBodyPartCount = 11;
/// "_head", "_body", "_body_1", "_arm", "_arm_1", "_femoral", "_femoral_1", "_hand",
/// "_hand_1", "_foot", "_foot_1".
std::string_view PartSuffix(BodyPart part);

enum class DecoShape { Rect, RoundedRect, Circle, Capsule, Polygon };

/// One extra shape on a part. Offsets, sizes and polygon points are fractions of the
/// part's size (1 = the full width or height); `order` is added to the part's sorting order.
struct Deco {
    DecoShape shape = DecoShape::Rect;
    Vec2 offset;
    Vec2 size{1, 1};
    Color color;
    int order = 1;
    std::vector<Vec2> points;
    bool onFace = false;    // turns with the fighter's gaze (eye patch, nose)
    bool outlined = false;  // drawn with the skin's outline colour around it
};

struct PartLook {
    Color color = Color::White();  // before the side tint (skin 0 only)
    std::vector<Deco> decos;
};

/// The body-part atlas: "<id>_<part>" names, as the dressers look them up.
/// Unknown names give null.
const PartLook* SkinAtlas(std::string_view name);
/// The atlas name of a skin's part: the decimal id without padding and the suffix.
std::string AtlasName(int skinId, BodyPart part);

/// Name of the costume piece ("mask", "helmet"...), empty for skin 0.
std::string_view CostumeOf(int skinId);

/// Outline colour: white for 9, 10 and 11, black otherwise.
Color SkinOutline(int skinId);
/// Fight tint: the side colour for skin 0, none (white) otherwise.
Color SkinTint(int skinId, bool isB);
/// Skeletal skin name on the previews: "Char_100"/"Char_101" for 0, "Char_" and two digits
/// otherwise. Ids outside 0..13 give an empty name.
std::string SkeletalSkinName(int skinId, bool isB);
/// Inverse of SkeletalSkinName; -1 for an unknown name.
int SkinIdOfSkeletalName(std::string_view name);
/// Colour that stands for the skin on icons and cards.
Color SkinKeyColor(int skinId);

/// Shapes of face `face` (0..29; others wrap) on a head of unit size, centred on the
/// head, eyes on the +x side.
std::vector<Deco> FaceDecos(int face);

/// Skin and face locks in the store. Skins own under "LockSkin" + id (1 owned); faces
/// have their own family, see keys::LockFace.
bool IsSkinOwned(int skinId);
bool IsFaceLocked(int face);

}  // namespace ka
