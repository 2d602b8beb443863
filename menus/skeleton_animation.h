// SPDX-License-Identifier: MIT
#pragma once
// The menu's preview figure: a small skeletal rig of our own. Bones form a tree, each with
// a set-up pose (local position and angle) and a look; a skin dresses every bone's look
// from the skin table, and named idle animations turn the bones about their set-up pose.
#include <string>
#include <string_view>
#include <vector>

#include "core/skin_table.h"
#include "platform/scene/behaviour.h"

namespace ka {

class SpriteRenderer;

struct Bone {
    std::string name;
    GameObject* object = nullptr;    // the joint; its children turn with it
    SpriteRenderer* look = nullptr;  // the part's sprite, on a child at the part's centre
    BodyPart part = BodyPart::Head;
    Vec2 setupPosition;          // local, in the parent bone's frame
    float setupRotation = 0.0f;  // degrees
};

/// An idle animation: per bone, a swing of `amplitude` degrees (and a bob of `lift` units
/// on the root) with a period in seconds and a phase in turns.
struct BoneSwing {
    std::string bone;
    float amplitude = 0.0f;
    float phase = 0.0f;
    float lift = 0.0f;
};
struct RigAnimation {
    std::string name;
    float period = 1.0f;
    std::vector<BoneSwing> swings;
};

class SkeletonAnimation : public Behaviour {
public:
    std::vector<Bone> bones;  // parents before children
    std::vector<RigAnimation> animations;
    GameObject* face = nullptr;  // on the head bone; turns with the gaze
    bool isB = true;             // side tint of skin 0

    /// Dresses the figure in the skin of that skeletal name ("Char_100", "Char_07"...);
    /// an unknown name is a log line and changes nothing.
    void SetSkin(std::string_view skinName);
    const std::string& skinName() const { return m_skin; }
    /// Puts every bone back at its set-up pose.
    void SetToSetupPose();
    /// Starts an animation by name ("Idle_01", "Idle_02"); an unknown name is a log line.
    void SetAnimation(std::string_view name);
    const std::string& animationName() const { return m_animation; }
    /// Draws face `id` (0..29) on the head; 0 is the plain eye.
    void SetFace(int id);
    int faceId() const { return m_face; }
    Bone* FindBone(std::string_view name);
    /// Moves the animation on by `seconds`: the world's frames do it while the figure is
    /// shown in the world; a picture that draws a hidden figure moves it itself.
    void Advance(float seconds);
    void Update() override;

private:
    std::string m_skin, m_animation;
    float m_time = 0.0f;
    std::vector<GameObject*> m_shapes, m_faceShapes;
    int m_face = 0;
};

}  // namespace ka
