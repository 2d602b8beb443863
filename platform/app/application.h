// SPDX-License-Identifier: MIT
#pragma once
// Runs a World: the window, sound and input backends, the paced frame loop, the
// fullscreen toggle and the final screenshot.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/world.h"

namespace ka {

class RenderBackend;
class AudioBackend;

struct AppOptions {
    bool headless = false;  // null renderer and mixer, frames as fast as possible
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    long long frames = -1;   // quit after this many frames; -1 runs until quit
    std::string screenshot;  // PNG path written from the last frame
    bool vsync = true;       // present on the display's refresh; a sleep paces when it cannot
    // Called (debounced) when the player toggles fullscreen or resizes the window, with
    // the window size in screen coordinates while windowed; the game remembers them.
    std::function<void(bool fullscreen, int width, int height)> onWindowChanged;
};

/// True when SDL picked a video driver that shows nothing (offscreen, dummy) although
/// nobody asked for one through SDL_VIDEODRIVER (`askedFor`, may be null).
bool ShowsNothingUnasked(const char* driver, const char* askedFor);

/// Sends SDL's log through ours: warnings and errors always, debug lines when ours
/// shows debug lines.
void RouteSdlLog();

class Application {
public:
    explicit Application(const AppOptions& options);
    ~Application();

    /// Opens the window and sound (or the null ones); false with a log line on failure.
    bool Open();
    World& world() { return m_world; }
    RenderBackend& renderer() { return *m_renderer; }
    /// Runs frames until the player quits or the frame budget ends; returns the exit code.
    int Run();
    void RequestQuit() { m_quit = true; }
    /// Called when the window is minimised or loses focus, and once when the game quits:
    /// the moments a phone would pause the game.
    void SetPauseListener(std::function<void()> listener) { m_onPause = std::move(listener); }

private:
    void PumpEvents();
    void NoteWindowChange();
    void SaveWindowIfDue(bool now);
    /// Seconds one refresh of the window's display lasts (1/60 when it does not say).
    double RefreshPeriod() const;
    AppOptions m_options;
    World m_world;
    std::unique_ptr<RenderBackend> m_renderer;
    std::unique_ptr<AudioBackend> m_audio;
    bool m_quit = false;
    bool m_sdlEvents = false;
    std::function<void()> m_onPause;
    bool m_vsyncActive = false;       // the renderer presents on vsync
    double m_windowChangedAt = -1.0;  // seconds on the frame clock of an unsaved change
    double m_clock = 0.0;
};

}  // namespace ka
