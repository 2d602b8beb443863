// SPDX-License-Identifier: MIT
#include "platform/audio/audio_system.h"

namespace ka {

namespace {
// Holds the process-wide backend pointer; worlds without a backend of their own reach it through
// DefaultBackend, which falls back to a null backend built on first use.
AudioBackend* g_defaultBackend = nullptr;
}  // namespace

void AudioSystem::SetDefaultBackend(AudioBackend* backend) { g_defaultBackend = backend; }

AudioBackend& AudioSystem::DefaultBackend() { return g_defaultBackend ? *g_defaultBackend : BuiltInNullBackend(); }

NullAudioBackend& AudioSystem::BuiltInNullBackend() {
    static NullAudioBackend s_null;
    return s_null;
}

}  // namespace ka
