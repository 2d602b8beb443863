// SPDX-License-Identifier: MIT
#include "platform/app/window_events.h"

#include <SDL.h>

namespace ka {

// Drains SDL's whole event queue without stopping at the first close request, so no event is left
// pending.
bool WindowCloseAsked() {
    bool close = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) close = true;
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) close = true;
    }
    return close;
}

}  // namespace ka
