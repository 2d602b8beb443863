// SPDX-License-Identifier: MIT
#pragma once
// A marker some projectiles carry; nothing reads it yet beyond finding it by type.
#include "platform/scene/behaviour.h"

namespace ka {

class DestroyOnHit : public Behaviour {};

}  // namespace ka
