// SPDX-License-Identifier: MIT
#include "platform/render/pose_interpolation.h"

#include <cmath>

#include "platform/render/render_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/assert.h"

namespace ka {

LocalPose BlendPose(const LocalPose& from, const LocalPose& to, float alpha) {
    float turn = std::remainder(to.rotation - from.rotation, 360.0f);
    LocalPose out;
    out.position = from.position + (to.position - from.position) * alpha;
    out.rotation = from.rotation + turn * alpha;
    out.scale = from.scale + (to.scale - from.scale) * alpha;
    return out;
}

void PoseInterpolation::Remember(World& world) {
    KA_ASSERT(m_saved.empty(), "poses remembered while a blend is drawn");
    // Serial 0 means "nothing kept", so skip it when the counter wraps.
    if (++m_serial == 0) m_serial = 1;
    // Only shown objects: one switched on during the frame (a pooled effect placed
    // anew) has nothing to blend from and is drawn where it is.
    for (GameObject* o : world.objects())
        if (o->activeInHierarchy()) o->transform().RememberPose(m_serial);
}

int PoseInterpolation::Blend(World& world, float alpha) {
    KA_ASSERT(m_saved.empty(), "a blend is already drawn");
    if (alpha >= 1.0f) return 0;
    if (alpha < 0.0f) alpha = 0.0f;
    for (GameObject* o : world.objects()) {
        Transform& t = o->transform();
        const LocalPose* before = t.previousPose(m_serial);
        if (!before) continue;
        LocalPose now = t.localPose();
        if (now == *before) continue;
        m_saved.push_back({&t, now});
        t.SetLocalPoseSilently(BlendPose(*before, now, alpha));
    }
    return static_cast<int>(m_saved.size());
}

void PoseInterpolation::Restore() {
    for (const Saved& s : m_saved) s.transform->SetLocalPoseSilently(s.pose);
    m_saved.clear();
}

void PoseInterpolation::Draw(World& world, RenderBackend& backend, float alpha) {
    Blend(world, alpha);
    world.render().Draw(backend);
    Restore();
}

}  // namespace ka
