// SPDX-License-Identifier: MIT
#pragma once
// Runs a World in game frames of exactly one physics step (0.02 s) however fast the
// screen refreshes. Frame hooks, timers and growing colliders then see the same frame
// times at 60, 120 or 144 Hz as in the simulator, so a round's result never depends on
// the display; drawing blends between the last two game frames to stay smooth.
#include <functional>

#include "platform/render/pose_interpolation.h"

namespace ka {

class World;
class RenderBackend;

class FixedFrameLoop {
public:
    /// `interpolate` false draws the poses as the last game frame left them.
    FixedFrameLoop(World& world, bool interpolate);

    /// One display frame of `realSeconds` (clamped to the world's longest frame): runs the
    /// game frames that became due, calling `beforeEachFrame` (may be empty) before each,
    /// and returns how many ran. The first display frame always runs one.
    int Advance(double realSeconds, const std::function<void()>& beforeEachFrame = {});
    /// How far real time has moved into the next game frame, 0 to 1.
    float alpha() const;
    /// Draws the world as it stands between the last two game frames.
    void Draw(RenderBackend& backend);
    long long gameFrames() const { return m_frames; }
    /// Runs no game frame past the `limit`th (a negative limit: no end), so a run asked
    /// for N frames, or a replay, stops on exactly that frame.
    void SetFrameLimit(long long limit) { m_limit = limit; }

private:
    World& m_world;
    bool m_interpolate;
    double m_accumulator;
    long long m_frames = 0;
    long long m_limit = -1;
    PoseInterpolation m_poses;
};

}  // namespace ka
