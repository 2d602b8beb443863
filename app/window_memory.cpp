// SPDX-License-Identifier: MIT
#include "app/window_memory.h"

#include "core/stored_keys.h"

namespace ka {

void ApplyRememberedWindow(const CliOptions& cli, AppOptions& app) {
    app.fullscreen = cli.fullscreenGiven ? cli.fullscreen : keys::WindowFullscreen.Get() != 0;
    constexpr auto sane = [](int n) { return n >= 160 && n <= 16384; };
    const int w = keys::WindowWidth.Get(), h = keys::WindowHeight.Get();
    app.width = cli.widthGiven || !sane(w) ? cli.width : w;
    app.height = cli.heightGiven || !sane(h) ? cli.height : h;
    app.onWindowChanged = [sane](bool fullscreen, int width, int height) {
        keys::WindowFullscreen.Set(fullscreen ? 1 : 0);
        // A fullscreen window is the screen's size; the windowed size stays as it was.
        if (fullscreen || !sane(width) || !sane(height)) return;
        keys::WindowWidth.Set(width);
        keys::WindowHeight.Set(height);
    };
}

}  // namespace ka
