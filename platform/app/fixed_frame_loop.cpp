// SPDX-License-Identifier: MIT
#include "platform/app/fixed_frame_loop.h"

#include <algorithm>

#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/time/presentation.h"

namespace ka {

namespace {
// Turns uneven display time into whole game steps: Advance banks real time in an accumulator and
// spends it one kStep at a time, and Draw blends by what is left over. The accumulator starts at
// one full step, so the first Advance has a frame due before any time passes.
constexpr double kStep = TimeState::kFixedDeltaTime;
}

FixedFrameLoop::FixedFrameLoop(World& world, bool interpolate)
    : m_world(world), m_interpolate(interpolate), m_accumulator(kStep) {}

int FixedFrameLoop::Advance(double realSeconds, const std::function<void()>& beforeEachFrame) {
    // A hit-stop or a slow motion only changes how much real time a game frame takes;
    // the frames themselves stay the same.
    m_accumulator +=
        Presentation::GameSeconds(std::clamp(realSeconds, 0.0, static_cast<double>(TimeState::kMaxFrameTime)));
    int ran = 0;
    // The tiny tolerance lets a sum that rounding left just under 0.02 still count as a step.
    while (m_accumulator + 1e-9 >= kStep && (m_limit < 0 || m_frames < m_limit)) {
        m_accumulator -= kStep;
        if (beforeEachFrame) beforeEachFrame();
        // Taken before Frame moves the world, so Draw has older poses to blend from.
        if (m_interpolate) m_poses.Remember(m_world);
        m_world.Frame(TimeState::kFixedDeltaTime);
        ++m_frames;
        ++ran;
    }
    // The tolerance can leave a hair below zero.
    m_accumulator = std::max(m_accumulator, 0.0);
    return ran;
}

float FixedFrameLoop::alpha() const { return static_cast<float>(std::clamp(m_accumulator / kStep, 0.0, 1.0)); }

void FixedFrameLoop::Draw(RenderBackend& backend) {
    if (m_interpolate)
        m_poses.Draw(m_world, backend, alpha());
    else
        m_world.render().Draw(backend);
}

}  // namespace ka
