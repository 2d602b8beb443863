// SPDX-License-Identifier: MIT
#pragma once
// One fighter preview of the main menu: the fighter drawn with its weapon, its face and
// its skin. The pictures come from painters the menu scene wires; this side only keeps
// what is shown and redraws when it changes.
#include <functional>
#include <vector>

#include "platform/render/ui.h"
#include "platform/scene/behaviour.h"

namespace ka {

class UIText;
class PlayerMenu;
class SkeletonAnimation;

class MenuPreview : public Behaviour {
public:
    bool isLeft = true;
    VectorImage* picture = nullptr;  // a drawn fighter with its weapon (when there is no figure)
    VectorImage* face = nullptr;     // the face over the picture's head
    /// The animated figure the panel shows: it holds the weapon and wears the face, and
    /// its idle moves with the panel's frames (the world does not run a hidden figure).
    PlayerMenu* figure = nullptr;
    SkeletonAnimation* rig = nullptr;
    /// Builds the figure the first time the preview comes up: most runs open the menu
    /// without the set-up screen, and the figure with its thirty weapons is not free.
    std::function<void()> buildFigure;
    /// Runs `buildFigure` unless it has run.
    void EnsureFigure();
    UIText* weaponLabel = nullptr;
    /// The fighter holding weapon `id` (0: the random-weapon sign), in unit coordinates.
    std::function<std::vector<Vertex>(int id)> paintFighter;
    /// Face `index` over the head, in unit coordinates of `face`.
    std::function<std::vector<Vertex>(int index)> paintFace;
    /// The text naming weapon `id`.
    std::function<std::string(int id)> weaponName;

    void Start() override;
    /// Shows the hub's weapon and face of this side whenever the preview comes up.
    void OnEnable() override;
    void Update() override;
    /// Shows weapon `id` in the fighter's hand.
    void ResetWeapon(int id);
    void ShowFace(int index);
    /// Skins are chosen in the skin list; the preview keeps the id it shows.
    void OnChangeSkins(int skin);
    /// The stored skin of this side.
    int GetSkins() const;
    int weaponShown() const { return m_weapon; }
    int faceShown() const { return m_face; }
    int skinShown() const { return m_skin; }

private:
    int m_weapon = -1, m_face = -1, m_skin = 0;
};

}  // namespace ka
