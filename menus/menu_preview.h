// SPDX-License-Identifier: MIT
#pragma once
// One fighter preview of the main menu: the side's animated figure with its weapon, its
// face and its skin. The menu scene builds and wires the figure; this side keeps what is
// shown and passes changes on to it.
#include <functional>
#include <string>

#include "platform/scene/behaviour.h"

namespace ka {

class UIText;
class PlayerMenu;
class SkeletonAnimation;

class MenuPreview : public Behaviour {
public:
    bool isLeft = true;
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
