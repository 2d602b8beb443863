// SPDX-License-Identifier: MIT
#pragma once
// A sound held in memory: mono 16-bit samples, shared read-only between sources.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ka {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;             // samples per second
    std::vector<std::int16_t> samples;  // mono; of a clip made on first use, read pcm()
    /// Set for a clip synthesised on first use: builds its samples. pcm() and length()
    /// run it once (thread-safe), so a clip nobody plays is never built.
    std::function<std::vector<std::int16_t>()> make;

    /// The samples, built now if this clip is made on first use.
    const std::vector<std::int16_t>& pcm() const {
        if (make)
            std::call_once(m_built, [this] {
                const_cast<AudioClip*>(this)->samples = make();
                m_ready.store(true, std::memory_order_release);
            });
        return samples;
    }
    /// True once the samples exist (always for a clip built at once).
    bool ready() const { return !make || m_ready.load(std::memory_order_acquire); }
    /// Duration in seconds (builds a clip made on first use); 0 for an empty clip or a
    /// bad sample rate.
    float length() const {
        const auto& s = pcm();
        return sampleRate > 0 ? static_cast<float>(s.size()) / static_cast<float>(sampleRate) : 0.0f;
    }

private:
    mutable std::once_flag m_built;
    mutable std::atomic<bool> m_ready{false};
};

/// Clips are immutable once built and shared by every source that plays them.
using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ka
