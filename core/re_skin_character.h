// SPDX-License-Identifier: MIT
#pragma once
// Dresses a fighter's eleven body parts in its side's stored skin when the fight starts,
// and draws the side's face on its head.
#include <vector>

#include "core/skin_table.h"
#include "platform/scene/behaviour.h"

namespace ka {

class SpriteRenderer;

/// The stored skin of a side: "left_skin" for the blue side, else "right_skin". Values
/// outside 0..13 (a hand-edited store) read as 0.
int GetSkins(bool isB);

/// Colours `part` with `look` (times `tint`) and `outline`, and adds the look's extra
/// shapes as children of the part (or of `face` for shapes that turn with the gaze).
/// Returns the objects it created so a later dressing can remove them.
std::vector<GameObject*> DressPart(SpriteRenderer& part, const PartLook& look, Color tint, Color outline,
                                   GameObject* face);
/// Adds face `faceId`'s shapes under `face`, sized for a head of diameter `headSize`.
std::vector<GameObject*> DrawFace(GameObject& face, int faceId, float headSize, int order, Color outline);

class ReSkinCharacter : public Behaviour {
public:
    // The body parts, in the atlas suffix order: head, two torso halves, arms, thighs,
    // hands (forearms), feet (shins).
    SpriteRenderer* sprHead = nullptr;
    SpriteRenderer* than = nullptr;
    SpriteRenderer* than1 = nullptr;
    SpriteRenderer* taytrai = nullptr;
    SpriteRenderer* tayphai = nullptr;
    SpriteRenderer* chantrai = nullptr;
    SpriteRenderer* chanphai = nullptr;
    SpriteRenderer* taytrai1 = nullptr;
    SpriteRenderer* tayphai1 = nullptr;
    SpriteRenderer* chantrai1 = nullptr;
    SpriteRenderer* chanphai1 = nullptr;
    bool isB = true;
    /// Renderers coloured with the skin's outline (the parts' own outlines and the
    /// outlined costume shapes).
    std::vector<SpriteRenderer*> _listOutline;
    /// The head's gaze object (flips with the direction of travel) and its plain eye,
    /// which the face replaces.
    GameObject* face = nullptr;
    SpriteRenderer* plainEye = nullptr;
    int skinID = 0;  // the skin last applied
    int faceID = 0;  // the face last applied

    void Start() override;
    /// Dresses in skin `id` (0..13).
    void Apply(int id);
    /// Draws face `id` (0..29) on the head.
    void ApplyFace(int id);
    /// The eleven renderers in suffix order.
    std::vector<SpriteRenderer*> Parts() const;

private:
    std::vector<GameObject*> m_skinShapes, m_faceShapes;
};

}  // namespace ka
