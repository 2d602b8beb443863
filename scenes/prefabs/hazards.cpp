// SPDX-License-Identifier: MIT
#include "scenes/prefabs/hazards.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "arenas/hazards/block_des.h"
#include "arenas/hazards/blockrepul.h"
#include "arenas/hazards/chutebloc.h"
#include "arenas/hazards/gare_manager.h"
#include "arenas/hazards/montagne.h"
#include "arenas/hazards/montagne_app.h"
#include "arenas/hazards/movible_object.h"
#include "arenas/hazards/parralax.h"
#include "arenas/hazards/trap.h"
#include "core/endgame.h"
#include "platform/audio/synth.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "scenes/prefabs/effects.h"

namespace ka {

namespace {

// The trap's blast: wider and harder than a weapon's, and lethal to whoever it reaches.
ExplosionTuning TrapBlast(Color tint) {
    ExplosionTuning t;
    t.tint = tint;
    t.startScale = 10.0f;  // radius 0.6 at once, about 1.8 when it ends
    t.lifeSteps = 20;
    t.knockbackForce = 320.0f;
    // The push lasts the first 8 of the blast's 20 steps.
    t.knockbackSteps = 8;
    return t;
}
// Used when an entry leaves out its colour keys.
constexpr Color kArmedDefault = Color::Bytes(255, 70, 40);
constexpr Color kBlastDefault = Color::Bytes(255, 170, 50, 215);
constexpr float kStoneMass = 3.0f;

// Reads one entry's fields; the first problem is kept and the entry is then left out.
class EntryReader {
public:
    // Keeps references to the entry and the arena, so a reader must not outlive either. "kind" is
    // added to the known keys because the caller reads it, and it would otherwise be reported as
    // unknown.
    EntryReader(const Json& entry, ArenaLoadResult& arena, std::set<std::string> known)
        : m_entry(entry), m_arena(arena), m_known(std::move(known)) {
        m_known.insert("kind");
    }

    // Readers do not throw: after a failure they return a stand-by value or null so that the
    // remaining fields can still be read. Nothing may be built from those values until this
    // returns true.
    bool ok() const { return m_problem.empty(); }
    const std::string& problem() const { return m_problem; }

    // Only warns, so a misspelt optional key leaves the hazard running with its default.
    void ReportUnknownKeys(const std::string& where) const {
        for (auto it = m_entry.begin(); it != m_entry.end(); ++it)
            if (!m_known.count(it.key())) Log::Warning(where + ": unknown key '" + it.key() + "' ignored");
    }

    // A named object of the arena.
    GameObject* Object(const char* key, bool required = true) {
        // An absent optional key gives null without a problem, but a key that is present must name
        // a real object even when it is optional.
        const Json* v = Find(key);
        if (!v) {
            if (required) Fail(std::string("needs '") + key + "', the name of an arena object");
            return nullptr;
        }
        // The comma runs Fail, which returns nothing, and then yields null as the result.
        if (!v->is_string()) return Fail(std::string("'") + key + "' must be a name"), nullptr;
        auto it = m_arena.named.find(v->get<std::string>());
        if (it == m_arena.named.end())
            return Fail(std::string("'") + key + "' names no object of the arena (\"" + v->get<std::string>() + "\")"),
                   nullptr;
        return it->second;
    }

    float Number(const char* key, float lo, float hi, std::optional<float> fallback) {
        const Json* v = Find(key);
        if (!v) {
            if (!fallback) Fail(std::string("needs the number '") + key + "'");
            // After a failure the lower limit merely fills the slot; the entry is dropped anyway.
            return fallback.value_or(lo);
        }
        // Turning a non-number into NAN lets the finite check below catch wrong types and bad
        // values in one branch.
        double d = v->is_number() ? v->get<double>() : NAN;
        if (!std::isfinite(d) || d < lo || d > hi) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "'%s' must be a number from %g to %g", key, static_cast<double>(lo),
                          static_cast<double>(hi));
            Fail(buf);
            return fallback.value_or(lo);
        }
        return static_cast<float>(d);
    }

    int Steps(const char* key, int lo, std::optional<int> fallback) {
        constexpr int kMaxSteps = 1000000;
        const Json* v = Find(key);
        if (!v) {
            if (!fallback) Fail(std::string("needs the whole number '") + key + "'");
            return fallback.value_or(lo);
        }
        // A value such as 2.0 is refused because it is stored as a float. The comparison is made
        // in long long, before narrowing, so a huge number is rejected and not wrapped into a
        // valid int.
        if (!v->is_number_integer() || v->get<long long>() < lo || v->get<long long>() > kMaxSteps) {
            Fail(std::string("'") + key + "' must be a whole number of steps from " + std::to_string(lo) + " to " +
                 std::to_string(kMaxSteps));
            return fallback.value_or(lo);
        }
        return static_cast<int>(v->get<long long>());
    }

    // Only real booleans pass; 1 or "true" makes the entry fail.
    bool Flag(const char* key, bool fallback) {
        const Json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) return Fail(std::string("'") + key + "' must be true or false"), fallback;
        return v->get<bool>();
    }

    Vec2 Vector(const char* key, std::optional<Vec2> fallback) {
        constexpr double kMax = 10000.0;
        const Json* v = Find(key);
        if (!v) {
            if (!fallback) Fail(std::string("needs '") + key + "', [x, y]");
            return fallback.value_or(Vec2{});
        }
        // The order matters: array, length and number type are checked before any element is read
        // as a double. The finite test is needed as well as the limit, since NaN compares false
        // against every bound.
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
            !std::isfinite((*v)[0].get<double>()) || !std::isfinite((*v)[1].get<double>()) ||
            std::fabs((*v)[0].get<double>()) > kMax || std::fabs((*v)[1].get<double>()) > kMax) {
            Fail(std::string("'") + key + "' must be [x, y] with finite numbers");
            return fallback.value_or(Vec2{});
        }
        return {static_cast<float>((*v)[0].get<double>()), static_cast<float>((*v)[1].get<double>())};
    }

    Color Colour(const char* key, Color fallback) {
        const Json* v = Find(key);
        if (!v) return fallback;
        // Starts from the fallback so the caller gets a defined colour even when reading fails.
        Color c = fallback;
        std::string why;
        if (!ReadArenaColor(*v, m_arena.palette, c, why)) Fail(std::string("'") + key + "' " + why);
        return c;
    }

    // The target must collide for contact-driven behaviours.
    void NeedsCollider(GameObject* o, const char* key) {
        // A null object is passed over, because Object has already recorded why it is missing.
        // Only the object itself is searched, so a collider on a child does not count.
        if (o && !o->GetComponent<Collider>())
            Fail(std::string("'") + key + "' (\"" + o->name + "\") has no collider to be touched");
    }

    void Fail(const std::string& why) {
        // Later failures are often consequences of the first, so only the first one is kept for
        // the log.
        if (m_problem.empty()) m_problem = why;
    }

private:
    const Json* Find(const char* key) const {
        auto it = m_entry.find(key);
        // A key written with a JSON null still counts as present, so "flash": null fails as a
        // wrong type and does not take the default.
        return it == m_entry.end() ? nullptr : &*it;
    }

    const Json& m_entry;
    ArenaLoadResult& m_arena;
    std::set<std::string> m_known;
    std::string m_problem;
};

// Made on first use and shared by later hazards of the same arena. Needs a non-null arena root,
// which BuildArenaHazard checks.
GameObject* HazardGroup(ArenaLoadResult& arena) {
    if (GameObject* g = arena.root->FindChild("Hazards")) return g;
    GameObject* g = arena.root->world().CreateObject("Hazards", arena.root);
    g->SetLayer(kArenaLayer);
    return g;
}

SpriteRenderer* OwnSprite(GameObject* o) {
    // The object's own sprite wins over a child's. The result is null when there is none at all,
    // and the kinds using it accept that without failing.
    if (auto* s = o->GetComponent<SpriteRenderer>()) return s;
    return o->GetComponentInChildren<SpriteRenderer>(true);
}

RigidBody* BodyOf(GameObject* o, BodyType type) {
    auto* body = o->GetComponent<RigidBody>();
    if (!body) body = o->AddComponent<RigidBody>();
    // An existing body is reused and its type overwritten, so when two entries claim one object,
    // the later one decides how it moves.
    body->SetBodyType(type);
    return body;
}

// Each kind reads its entry and hands back the build, run only when the whole entry is good.

struct Kind {
    // The field names this kind understands, without "kind" itself; they serve only the
    // unknown-key warning.
    std::set<std::string> keys;
    // Reading must not change the arena, as the entry may still be refused; all creation belongs
    // in the returned function, which may rely on required objects being non-null.
    std::function<std::function<void()>(EntryReader&, ArenaLoadResult&)> read;
};

const std::map<std::string, Kind, std::less<>>& Kinds() {
    // Built once on first use and never changed, so references and views into it stay valid. A new
    // kind needs only an entry here to be both accepted and listed.
    static const std::map<std::string, Kind, std::less<>> kinds = {
        {"Trap",
         {{"target", "armedColor", "blastColor"},
          [](EntryReader& in, ArenaLoadResult& arena) -> std::function<void()> {
              GameObject* target = in.Object("target");
              in.NeedsCollider(target, "target");
              Color armed = in.Colour("armedColor", kArmedDefault);
              Color blastColor = in.Colour("blastColor", kBlastDefault);
              // The arena is captured by reference, which holds because BuildArenaHazard runs the
              // function right away; it must not be stored for later.
              return [=, &arena] {
                  World& w = target->world();
                  GameObject* blast =
                      BuildExplosion(w, (target->name + " Blast").c_str(), TrapBlast(blastColor), HazardGroup(arena));
                  // Replaces the "efface" tag BuildExplosion gave the blast; its KnockBack child
                  // keeps the old one, so the push alone does not carry the lethal tag.
                  blast->tag = kLethalTag;
                  blast->SetLayer(kArenaLayer);
                  blast->AddComponent<endgame>();
                  auto* trap = target->AddComponent<Trap>();
                  trap->piege = OwnSprite(target);
                  trap->Explose = blast;
                  trap->ColorGrenade = armed;
                  trap->PowerAbility = Clips().Get("countdown");
              };
          }}},
        {"chutebloc",
         {{"target"},
          [](EntryReader& in, ArenaLoadResult&) -> std::function<void()> {
              GameObject* target = in.Object("target");
              in.NeedsCollider(target, "target");
              return [=] { target->AddComponent<chutebloc>(); };
          }}},
        {"BlockDes",
         {{"target", "sounds"},
          [](EntryReader& in, ArenaLoadResult&) -> std::function<void()> {
              GameObject* target = in.Object("target");
              in.NeedsCollider(target, "target");
              bool sounds = in.Flag("sounds", true);
              return [=] {
                  auto* block = target->AddComponent<BlockDes>();
                  block->AppBlock = OwnSprite(target);
                  // Carries the "sounds" flag; the clips are assigned either way.
                  block->Block = sounds;
                  block->CoupArme1 = Clips().Get("hit");
                  block->CoupArme2 = Clips().Get("clash");
                  block->CoupArme3 = Clips().Get("hit_head");
              };
          }}},
        {"blockrepul",
         {{"target", "flash"},
          [](EntryReader& in, ArenaLoadResult&) -> std::function<void()> {
              GameObject* target = in.Object("target");
              in.NeedsCollider(target, "target");
              bool flash = in.Flag("flash", true);
              return [=] {
                  auto* block = target->AddComponent<blockrepul>();
                  // With "flash" off the sprite pointer is left as the component had it.
                  if (flash) block->Bloc = OwnSprite(target);
              };
          }}},
        {"MovibleObject",
         {{"target", "move1", "move2", "steps1", "steps2", "pauseSteps"},
          [](EntryReader& in, ArenaLoadResult&) -> std::function<void()> {
              GameObject* target = in.Object("target");
              Vec2 move1 = in.Vector("move1", std::nullopt);
              // Defaults to the reverse of the first move, and steps2 below to steps1, so [2, 0]
              // is followed by [-2, 0] for equally long and the object returns to its start.
              Vec2 move2 = in.Vector("move2", move1 * -1.0f);
              int steps1 = in.Steps("steps1", 1, std::nullopt);
              int steps2 = in.Steps("steps2", 1, steps1);
              int pause = in.Steps("pauseSteps", 0, 0);
              return [=] {
                  // Kinematic, so riders are carried and nothing pushes it off its course.
                  if (target->GetComponentInChildren<Collider>(true)) BodyOf(target, BodyType::Kinematic);
                  auto* mover = target->AddComponent<MovibleObject>();
                  mover->Moove1 = move1;
                  mover->Moove2 = move2;
                  mover->time1Max = steps1;
                  mover->time2Max = steps2;
                  mover->timePauseMax = pause;
              };
          }}},
        {"Parralax",
         {{"target", "speed", "adaptColor", "background"},
          [](EntryReader& in, ArenaLoadResult&) -> std::function<void()> {
              GameObject* target = in.Object("target");
              float speed = in.Number("speed", -50.0f, 50.0f, std::nullopt);
              bool adapt = in.Flag("adaptColor", false);
              // Required only when the layer is to adapt its colour; without it the line pointer
              // stays null.
              GameObject* background = in.Object("background", adapt);
              LineRenderer* line = background ? background->GetComponent<LineRenderer>() : nullptr;
              if (background && !line) in.Fail("'background' (\"" + background->name + "\") is not a line");
              // Children and inactive objects are searched too. The build gives the layer no body,
              // unlike MovibleObject, so a collider here would slide without one.
              if (target && target->GetComponentInChildren<Collider>(true))
                  in.Fail("'target' (\"" + target->name + "\") has colliders; only scenery without them may slide");
              return [=] {
                  auto* layer = target->AddComponent<Parralax>();
                  layer->Speed = speed;
                  layer->AdaptColor = adapt;
                  layer->Background = line;
              };
          }}},
        {"GareManager",
         {{"train1", "train2", "lightHigh", "lightLow"},
          [](EntryReader& in, ArenaLoadResult& arena) -> std::function<void()> {
              GameObject* train1 = in.Object("train1");
              GameObject* train2 = in.Object("train2");
              GameObject* high = in.Object("lightHigh");
              GameObject* low = in.Object("lightLow");
              // Checked here because the build step uses both sprites without testing them;
              // missing lights were already reported by Object.
              for (GameObject* light : {high, low})
                  if (light && !light->GetComponent<SpriteRenderer>())
                      in.Fail("warning light \"" + light->name + "\" has no sprite");
              return [=, &arena] {
                  // This kind has no single target, so its behaviour gets an object of its own in
                  // the hazard group.
                  GameObject* o = arena.root->world().CreateObject("Station Lights", HazardGroup(arena));
                  o->SetLayer(kArenaLayer);
                  auto* station = o->AddComponent<GareManager>();
                  station->Train1 = train1;
                  station->Train2 = train2;
                  station->AlarmeHaut = high->GetComponent<SpriteRenderer>();
                  station->AlarmeBas = low->GetComponent<SpriteRenderer>();
                  // Both lamps start dark, whatever colour the arena file gave them.
                  station->AlarmeHaut->color = station->AlarmeBas->color = GareManager::kDark;
              };
          }}},
        {"Montagne",
         {{"target", "grow", "widthDivisor", "damping", "sound"},
          [](EntryReader& in, ArenaLoadResult&) -> std::function<void()> {
              GameObject* target = in.Object("target");
              // The lower limits of these three numbers keep zero and negative values out of the
              // growth settings; only the width has a default.
              float grow = in.Number("grow", 0.001f, 100.0f, std::nullopt);
              float width = in.Number("widthDivisor", 0.01f, 100.0f, 1.0f);
              float damping = in.Number("damping", 1.0f, 1000.0f, std::nullopt);
              bool sound = in.Flag("sound", false);
              return [=] {
                  auto* m = target->AddComponent<Montagne>();
                  m->Maxtaille = grow;
                  m->rationTaille = width;
                  m->rationGrossi = damping;
                  m->HasSound = sound;
                  m->PowerAbility = Clips().Get("land");
              };
          }}},
        {"MontagneApp",
         {{"target", "mountain", "collision", "falls"},
          [](EntryReader& in, ArenaLoadResult&) -> std::function<void()> {
              GameObject* target = in.Object("target");
              in.NeedsCollider(target, "target");
              GameObject* mountain = in.Object("mountain");
              GameObject* collision = in.Object("collision", false);
              bool falls = in.Flag("falls", false);
              // Testing the target first keeps two failed lookups, both null, from being taken for
              // the same object.
              if (target && (target == mountain || target == collision))
                  in.Fail("the stone cannot be its own mountain");
              return [=] {
                  // Without "falls" the stone keeps whatever body it has, or none.
                  if (falls) BodyOf(target, BodyType::Dynamic)->SetMass(kStoneMass);
                  auto* app = target->AddComponent<MontagneApp>();
                  app->Montagne = mountain;
                  app->MontagneCollision = collision;
              };
          }}},
    };
    return kinds;
}

}  // namespace

const std::vector<std::string_view>& HazardKinds() {
    // The views point at the keys of the static map in Kinds, so no text is copied; the names come
    // out in the map's sorted order.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (auto& [name, kind] : Kinds()) out.push_back(name);
        return out;
    }();
    return names;
}

// Works in two phases: the kind's reader checks every field and returns a build function, which
// runs only if no problem was recorded. A bad entry therefore leaves the arena untouched, logs one
// warning and returns false.
bool BuildArenaHazard(const Json& entry, ArenaLoadResult& arena) {
    const std::string file = arena.file.empty() ? std::string("arena") : arena.file;
    // The object test comes first, so an entry that is a list or a plain value ends up with an
    // empty name and is refused below.
    const std::string kindName = entry.is_object() && entry.contains("kind") && entry["kind"].is_string()
                                     ? entry["kind"].get<std::string>()
                                     : std::string();
    std::string where = file + ": hazard '" + kindName + "'";
    if (entry.is_object() && entry.contains("target") && entry["target"].is_string())
        where += " on \"" + entry["target"].get<std::string>() + "\"";
    auto kind = Kinds().find(kindName);
    // A null root is refused here as well, because the hazard group is looked up and created under
    // it.
    if (kind == Kinds().end() || !arena.root) {
        std::string known;
        for (std::string_view k : HazardKinds()) known += (known.empty() ? "" : ", ") + std::string(k);
        Log::Warning(where + ": unknown kind (one of " + known + "); skipped");
        return false;
    }
    // The key set is copied into the reader, which adds to its copy; the shared table stays as it
    // is.
    EntryReader in(entry, arena, kind->second.keys);
    std::function<void()> build = kind->second.read(in, arena);
    if (!in.ok()) {
        Log::Warning(where + ": " + in.problem() + "; skipped");
        return false;
    }
    // Placed after the check so that a skipped entry logs its one reason without extra key
    // warnings.
    in.ReportUnknownKeys(where);
    build();
    return true;
}

ArenaLoadOptions WithArenaHazards(ArenaLoadOptions options) {
    // Replaces any hazard hook already in the options. The result is dropped, so a refused entry
    // shows up only in the log.
    options.onHazard = [](const Json& entry, ArenaLoadResult& arena) { BuildArenaHazard(entry, arena); };
    return options;
}

}  // namespace ka
