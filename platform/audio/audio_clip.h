#pragma once
// A sound held in memory: mono 16-bit samples, shared read-only between sources.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ka {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;             // samples per second
    std::vector<std::int16_t> samples;  // mono

    /// Duration in seconds; 0 for an empty clip or a bad sample rate.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

/// Clips are immutable once built and shared by every source that plays them.
using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ka
