// SPDX-License-Identifier: MIT
#pragma once
// Drawing between physics steps. The game advances in whole steps of 0.02 s while the
// screen may refresh at 60, 120 or 144 Hz; drawing each object where the last step left
// it shows the 50 Hz steps as judder. Before every game frame the poses are remembered;
// a draw blends each object's local pose between the remembered and the current one,
// writes the blend silently for the draw, and then puts the exact pose back, so the
// simulation never sees a blended value.
#include <cstdint>
#include <vector>

#include "platform/scene/transform.h"

namespace ka {

class World;
class RenderBackend;

class PoseInterpolation {
public:
    /// Before a game frame: every shown object's current pose becomes its previous one.
    void Remember(World& world);
    /// Writes, silently, every object's pose blended `alpha` (0 previous, 1 current) of
    /// the way; objects made, switched on or moved by a jump since Remember stay where
    /// they are.
    /// Returns the number of poses replaced.
    int Blend(World& world, float alpha);
    /// Puts back, bit for bit, the poses Blend replaced.
    void Restore();
    /// Blend, draw the world, Restore.
    void Draw(World& world, RenderBackend& backend, float alpha);

private:
    struct Saved {
        Transform* transform;
        LocalPose pose;
    };
    std::uint32_t m_serial = 0;
    std::vector<Saved> m_saved;
};

/// `from` to `to` by `alpha`, turning the short way round.
LocalPose BlendPose(const LocalPose& from, const LocalPose& to, float alpha);

}  // namespace ka
