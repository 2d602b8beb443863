// SPDX-License-Identifier: MIT
#include "scenes/launch.h"

namespace ka {
FightLaunch& PendingLaunch() {
    static FightLaunch launch;
    return launch;
}
}  // namespace ka
