// SPDX-License-Identifier: MIT
#pragma once
// Builds a duel arena as scene objects from its data file (assets/arenas/arena_NN.json):
// the ground, walls and bouncing surfaces on the scenery layer, the lethal zones as
// triggers, the boundary pieces, the clouds and the sun, and the background picture.
// A file that cannot be used gives a plain flat arena instead, never a crash.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json.h"
#include "platform/util/math.h"

namespace ka {

class World;
class GameObject;

/// Number of arena templates (indices 0 to 31).
inline constexpr int kArenaCount = 32;
/// Layer of every arena object.
inline constexpr int kArenaLayer = 10;
/// Tag of the lethal zones; the round-end behaviour reacts to objects carrying it.
inline constexpr const char* kLethalTag = "endgame";
/// x of the two spawn points; the ground top there is y = 0 in every arena.
inline constexpr float kArenaSpawnX = 6.0f;

struct ArenaLoadResult;

struct ArenaLoadOptions {
    /// Parent of the arena's root object; null makes it a root object.
    GameObject* parent = nullptr;
    /// Called once for every lethal zone (file zones and world edges) after the whole
    /// arena is built, inside the same build scope, so a behaviour added here wakes with
    /// the arena complete. Typically attaches the round-end behaviour.
    std::function<void(GameObject* zone)> onLethalZone;
    /// Called for every entry of the file's "hazards" list with the entry and the arena
    /// built so far (look targets up in `named`), before `onLethalZone` runs, so zones a
    /// builder adds to `lethalZones` are seen too. Without it hazards are logged at info
    /// level and skipped (the fight scene passes the builder of scenes/prefabs/hazards.h).
    std::function<void(const Json& hazard, ArenaLoadResult& arena)> onHazard;
};

struct ArenaLoadResult {
    /// "Arena NN"; owns every object below. Null only if the World refused to build.
    GameObject* root = nullptr;
    /// The arena index asked for (-1 when built from text without one).
    int index = -1;
    /// True when the built-in flat arena replaced an unusable file.
    bool fallback = false;
    /// Display name from the file ("Fallback" for the built-in arena).
    std::string title;
    /// Colour the caller gives the camera's background.
    Color background;
    /// Every trigger tagged "endgame": the file's pits, spikes, water and lava, then the
    /// world's edges ("Edge Bottom", "Edge Left", "Edge Right", "Edge Top").
    std::vector<GameObject*> lethalZones;
    /// The boundary pieces in file order ("Limit 0", "Limit 1", ...), which the match
    /// set-up moves or removes per arena.
    std::vector<GameObject*> boundaries;
    /// The clouds group and the sun; both built inactive, the caller shows them.
    GameObject* clouds = nullptr;
    GameObject* sun = nullptr;
    /// Every named object of the arena, boundaries, "Clouds", "Sun" and edges included.
    /// A name used twice keeps its first object.
    std::map<std::string, GameObject*> named;
    /// Elements left out because they were invalid (each was logged).
    int skippedElements = 0;
    /// The file's palette, for hazard builders that take colours by name.
    std::map<std::string, Color> palette;
    /// Resource path or file name the arena came from, for log lines.
    std::string file;
};

/// Reads a colour the way arena files give them: "#rrggbb", "#rrggbbaa" or the name of an
/// entry of `palette`. On failure `why` says what is wrong and `out` is unchanged.
bool ReadArenaColor(const Json& value, const std::map<std::string, Color>& palette, Color& out, std::string& why);

/// The number of arena templates (32).
int ArenaCount();

/// Resource path of an arena's file, e.g. "arenas/arena_05" for index 5.
std::string ArenaResourcePath(int index);

/// Reads arena `index` (0..31) from its resource and builds it under `options.parent`.
/// An index out of range, a missing or malformed file, or one without ground under the
/// spawn points gives one log line and the built-in flat arena (`fallback` set).
/// Invalid elements are logged and skipped. Main thread, outside the physics step.
ArenaLoadResult LoadArena(World& world, int index, const ArenaLoadOptions& options = {});

/// As LoadArena, from the text of an arena file; `nameForLogs` names it in log lines.
/// `index` only names the root object ("Arena NN"; "Arena" when negative).
ArenaLoadResult LoadArenaFromText(World& world, std::string_view json, std::string_view nameForLogs,
                                  const ArenaLoadOptions& options = {}, int index = -1);

/// Builds the built-in flat arena: ground from x -18 to 18 with its top at y = 0, the
/// boundary pieces, clouds, sun and world edges. Main thread, outside the physics step.
ArenaLoadResult BuildFallbackArena(World& world, const ArenaLoadOptions& options = {}, int index = -1);

}  // namespace ka
