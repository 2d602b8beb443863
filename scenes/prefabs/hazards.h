// SPDX-License-Identifier: MIT
#pragma once
// The arenas' moving and breakable pieces, built from the entries of an arena file's
// "hazards" list (see assets/arenas/README.md). Each entry puts one behaviour of
// arenas/hazards/ on a named object of the arena, or wires the objects it names; the trap
// brings its own blast. An entry that cannot be used is one warning and is left out.
#include <string_view>
#include <vector>

#include "arenas/arena_loader.h"
#include "platform/data/json.h"

namespace ka {

/// The kinds an entry may name, one per behaviour.
const std::vector<std::string_view>& HazardKinds();

/// Builds one "hazards" entry into `arena` (inside the loader's build scope). Returns
/// false, after one warning naming the file, the kind and the reason, when the entry is
/// left out; nothing of it is built then. Main thread.
bool BuildArenaHazard(const Json& entry, ArenaLoadResult& arena);

/// Loader options with BuildArenaHazard as the hazard builder.
ArenaLoadOptions WithArenaHazards(ArenaLoadOptions options = {});

}  // namespace ka
