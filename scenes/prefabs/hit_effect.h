// SPDX-License-Identifier: MIT
#pragma once
// The impact spark a weapon restarts where it strikes: a short particle burst that
// switches itself off again.
#include "platform/util/math.h"

namespace ka {

class GameObject;
class World;

/// Builds an inactive hit effect named `name` tinted `tint` (under `parent` when given).
/// Activating it bursts a dozen sparks; it deactivates itself 25 physics steps later.
GameObject* BuildHitEffect(World& world, const char* name, Color tint, GameObject* parent = nullptr);

}  // namespace ka
