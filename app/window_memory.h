// SPDX-License-Identifier: MIT
#pragma once
// The window comes back as the player left it: fullscreen or not, and its size.
#include "app/cli.h"
#include "platform/app/application.h"

namespace ka {

/// Fills what the command line left unsaid from the settings store (a stored size out of
/// the range the command line accepts is ignored) and makes the application store the
/// window when the player toggles fullscreen or resizes it.
void ApplyRememberedWindow(const CliOptions& cli, AppOptions& app);

}  // namespace ka
