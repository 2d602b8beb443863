// SPDX-License-Identifier: MIT
#pragma once
// For a window that shows a world the game does not steer (a simulator round played
// back): keeps the window answering and tells when the viewer wants it closed.

namespace ka {

/// Takes every pending window event; true when the window was closed or Escape pressed.
/// Call from the main thread while a window is open.
bool WindowCloseAsked();

}  // namespace ka
