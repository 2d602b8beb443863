// SPDX-License-Identifier: MIT
#pragma once
// Audio of one World: which backend its sources play through, and the master mute.
// The backend is process-wide (one sound device); the app installs the mixer one at
// start-up, tests and headless runs leave the built-in null one.
#include "platform/audio/audio_backend.h"

namespace ka {

class World;

class AudioSystem {
public:
    /// Built by the World; plays through the default backend unless SetBackend says otherwise.
    explicit AudioSystem(World& world) : m_world(world) {}

    /// Installs the backend every World uses from now on; null restores the built-in
    /// null backend. Not owned: it must outlive every World that plays through it.
    static void SetDefaultBackend(AudioBackend* backend);
    /// The installed default backend (the built-in null one unless the app set another).
    static AudioBackend& DefaultBackend();
    /// The built-in null backend, for headless runs that inspect what was played.
    static NullAudioBackend& BuiltInNullBackend();

    /// Where this world's sound goes: its own backend if set, else the default.
    AudioBackend& backend() const { return m_backend ? *m_backend : DefaultBackend(); }
    /// Gives this world its own backend (tests); null falls back to the default. Not owned.
    void SetBackend(AudioBackend* backend) { m_backend = backend; }

    /// Master mute of the backend: sources skip their one-shots, music and loops go on
    /// silently so they are still in place when the sound comes back.
    bool muted() const { return backend().muted(); }
    void SetMuted(bool muted) { backend().SetMuted(muted); }

    World& world() const { return m_world; }

private:
    World& m_world;
    AudioBackend* m_backend = nullptr;
};

}  // namespace ka
