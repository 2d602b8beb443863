// SPDX-License-Identifier: MIT
#include "menus/skeleton_animation.h"

#include <cmath>

#include "core/re_skin_character.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/util/log.h"

namespace ka {

// Dresses a rig of bones from the skin table and swings them about their set-up pose. SetSkin and
// SetFace keep their shapes in separate lists, and each destroys its earlier shapes before making
// new ones. SetAnimation only picks a name and resets the clock; Advance does the moving, called
// by Update or from outside. It works out each angle from the total time and the set-up pose, so
// rounding does not pile up in the bones.
void SkeletonAnimation::SetSkin(std::string_view skinName) {
    const int id = SkinIdOfSkeletalName(skinName);
    if (id < 0) {
        Log::Warning("preview: no skin named " + std::string(skinName));
        return;
    }
    m_skin = std::string(skinName);
    for (GameObject* o : m_shapes) world().Destroy(o);
    m_shapes.clear();
    const Color tint = SkinTint(id, isB), outline = SkinOutline(id);
    for (Bone& b : bones) {
        if (!b.look) continue;
        const PartLook* look = SkinAtlas(AtlasName(id, b.part));
        if (!look) continue;
        for (GameObject* o : DressPart(*b.look, *look, tint, outline, face)) m_shapes.push_back(o);
    }
}

void SkeletonAnimation::SetFace(int id) {
    // The second modulo brings negative ids into range: with 30 faces, -1 becomes 29 and 30
    // becomes 0.
    m_face = ((id % kFaceCount) + kFaceCount) % kFaceCount;
    for (GameObject* o : m_faceShapes) world().Destroy(o);
    m_faceShapes.clear();
    if (!face) return;
    // The plain eye is the face object's own sprite, so it is hidden while another face is drawn
    // over it.
    if (auto* eye = face->GetComponent<SpriteRenderer>()) eye->SetEnabled(m_face == 0);
    Bone* head = FindBone("head");
    if (m_face == 0 || !head || !head->look) return;
    const int id0 = SkinIdOfSkeletalName(m_skin);
    m_faceShapes =
        DrawFace(*face, m_face, head->look->size.x, head->look->sortingOrder, SkinOutline(id0 < 0 ? 0 : id0));
}

void SkeletonAnimation::SetToSetupPose() {
    for (Bone& b : bones) {
        if (!b.object) continue;
        b.object->transform().SetLocalPosition(b.setupPosition);
        b.object->transform().SetLocalRotation(b.setupRotation);
    }
}

Bone* SkeletonAnimation::FindBone(std::string_view name) {
    for (Bone& b : bones)
        if (b.name == name) return &b;
    return nullptr;
}

void SkeletonAnimation::SetAnimation(std::string_view name) {
    for (const RigAnimation& a : animations)
        if (a.name == name) {
            m_animation = std::string(name);
            m_time = 0.0f;
            return;
        }
    Log::Warning("preview: no animation named " + std::string(name));
}

void SkeletonAnimation::Update() { Advance(Time::deltaTime()); }

void SkeletonAnimation::Advance(float seconds) {
    const RigAnimation* anim = nullptr;
    for (const RigAnimation& a : animations)
        if (a.name == m_animation) anim = &a;
    if (!anim) return;
    m_time += seconds;
    // Time in periods, which must not be zero. With a period of 2 s and phase 0, 0.5 s is a
    // quarter turn, where the sine is 1 and the bone stands at full amplitude.
    const float turn = m_time / anim->period;
    for (const BoneSwing& s : anim->swings) {
        Bone* b = FindBone(s.bone);
        if (!b || !b->object) continue;
        const float wave = std::sin(6.2831853f * (turn + s.phase));
        b->object->transform().SetLocalRotation(b->setupRotation + s.amplitude * wave);
        // Bones without lift keep their position untouched.
        if (s.lift != 0.0f) b->object->transform().SetLocalPosition(b->setupPosition + Vec2{0, s.lift * wave});
    }
}

}  // namespace ka
