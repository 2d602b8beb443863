// SPDX-License-Identifier: MIT
#pragma once
// Marks objects that only matter while carried: the weapon assignment destroys every
// one of them that is still inactive once the round's weapons are live.
#include "platform/scene/behaviour.h"

namespace ka {

class Effacable : public Behaviour {};

}  // namespace ka
