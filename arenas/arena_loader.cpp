// SPDX-License-Identifier: MIT
#include "arenas/arena_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>

#include "arenas/arena_geometry.h"
#include "platform/data/resources.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {

namespace {

// ---------------------------------------------------------------- limits and defaults

// Anything farther out is a typo; it also keeps Box2D's broad phase sane.
constexpr float kMaxCoordinate = 10000.0f;
// Lower bound for box sides, radii and line widths, and the shortest straight part for which a
// capsule still gets a box collider.
constexpr float kMinSize = 0.01f;
// Top-level elements are at depth 0, so the deepest accepted element is at depth 15.
constexpr int kMaxDepth = 16;        // nesting of "children"
// Shared by boundaries, sun, clouds and scenery together, children and rejected elements included.
constexpr int kMaxElements = 20000;  // per file
constexpr int kMaxLinePoints = 256;

// Draw order of the parts the loader makes itself; files pick their own for the rest.
constexpr int kSkyOrder = -1000;
constexpr int kSunOrder = -900;
constexpr int kCloudOrder = -800;
constexpr int kDecorOrder = -10;
constexpr int kSolidOrder = 0;
constexpr int kLethalOrder = 5;

// The world's edges, the same in every arena: lethal bands all round and, outside them,
// an invisible solid frame so nothing flung off can travel on for ever.
constexpr float kEdgeHalfWidth = 58.0f;  // outer x of the side bands
constexpr float kEdgeInnerX = 44.0f;     // inner x of the side bands
constexpr float kEdgeFloor = -28.0f;     // bottom of every band
constexpr float kEdgeCeiling = 36.0f;    // top of the side bands and of the top band
constexpr float kEdgeTopInner = 31.0f;   // bottom of the top band
// Used when a file gives no usable "edges.bottom".
constexpr float kDefaultBottomTop = -8.0f;
constexpr float kFrameThickness = 2.0f;

// Given to "bounce" elements before the file's own "bounce" value is read, so it holds only when
// that key is missing.
constexpr float kDefaultBounce = 0.85f;
constexpr float kSkyWidth = 200.0f;  // wide enough for the camera at any zoom we use
constexpr float kSkyBandHeight = 1.0f;

enum class Role { Decor, Ground, Wall, Bounce, Lethal };
enum class Shape { Group, Box, Rounded, Circle, Capsule, Polygon, Line };

// A 2D pose: rotation then translation.
struct Pose {
    // Applied after the rotation. With position (5, 0) and rotation 180, the local point (1, 0)
    // turns to (-1, 0) and lands on (4, 0); Inverse undoes the two steps in the opposite order.
    Vec2 position;
    float rotation = 0.0f;  // degrees
    Vec2 Apply(Vec2 local) const { return position + Vec2::Rotate(local, rotation); }
    Vec2 Inverse(Vec2 world) const { return Vec2::Rotate(world - position, -rotation); }
    // The pose of a child given relative to this one: its position is turned with the parent, its
    // angle is simply added. There is no scale, so lengths stay the same at any depth.
    Pose Then(Vec2 localPosition, float localRotation) const {
        return {Apply(localPosition), rotation + localRotation};
    }
};

// One entry of the file with its children. The initial values are what a missing key leaves
// behind, so changing one changes existing arenas. `at` and `rot` are relative to the parent and
// are what the builder uses; `world` serves the spawn ground check.
struct Element {
    std::string name;  // empty: not exposed by name
    Role role = Role::Decor;
    Shape shape = Shape::Group;
    Vec2 at;
    float rot = 0.0f;
    Vec2 size{1, 1};
    float radius = 0.5f;
    float corner = 0.2f;
    std::vector<Vec2> points;
    float width = 0.1f;
    bool hasColor = false;
    Color color = Color::White();
    // Colour of a line's far end; the sprite shapes do not use it.
    Color color2 = Color::White();
    bool hasColor2 = false;
    Color outline = Color::Clear();
    float outlineWidth = 0.0f;
    int order = kDecorOrder;
    float friction = 0.4f;
    float bounce = 0.0f;
    std::string tag = "Untagged";
    int layer = kArenaLayer;
    bool active = true;
    Pose world;  // pose in the arena root's frame
    std::vector<Element> children;

    // Lethal elements have a collider too but are triggers, so they do not count as solid and can
    // neither carry nor block a fighter in the spawn check.
    bool solid() const { return role == Role::Ground || role == Role::Wall || role == Role::Bounce; }
    bool hasCollider() const { return role != Role::Decor; }
};

struct SkyStop {
    float y = 0.0f;
    Color color;
};

// What the parser hands to BuildDesc. It holds no world objects, so one description can be kept
// and built many times.
struct ArenaDesc {
    std::string title;
    // Stays in force when "background" is missing or unreadable, since ReadColor writes its output
    // only on success.
    Color background = Color::Bytes(40, 44, 52);
    std::vector<SkyStop> sky;
    float bottomTop = kDefaultBottomTop;
    std::vector<Element> boundaries;
    std::optional<Element> sun;
    std::vector<Element> clouds;
    // Tells "no clouds key", which brings the default clouds, from an empty list, which means a
    // sky without clouds.
    bool hasClouds = false;
    std::vector<Element> scenery;
    // Kept as raw JSON; only the presence of a "kind" string has been checked, the rest is for the
    // hazard callback to read.
    std::vector<Json> hazards;
    std::map<std::string, Color> palette;
};

const char* RoleName(Role r) {
    switch (r) {
        case Role::Decor:
            return "decor";
        case Role::Ground:
            return "ground";
        case Role::Wall:
            return "wall";
        case Role::Bounce:
            return "bounce";
        case Role::Lethal:
            return "lethal";
    }
    return "decor";
}

// Pads to at least two digits: 7 becomes "07", while 123 stays "123". Both the root object's name
// and the resource path depend on it.
std::string TwoDigits(int index) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", index);
    return buf;
}

// A negative index means the arena has no number, and its root is plainly "Arena".
std::string RootName(int index) { return index >= 0 ? "Arena " + TwoDigits(index) : "Arena"; }

// ---------------------------------------------------------------- the parser

// Reads one file into an ArenaDesc. Every problem is one warning naming the file and
// the element; the element is left out and the rest goes on.
class Parser {
public:
    explicit Parser(std::string file) : m_file(std::move(file)) {}

    // Entries left out so far: elements, sky stops and hazards, but not bad palette colours. A
    // rejected parent counts once, as its children are not looked at by then.
    int skipped = 0;

    // False when the text cannot describe an arena at all (not an object).
    bool Parse(const Json& root, ArenaDesc& out) {
        if (!root.is_object()) {
            Log::Error(m_file + ": an arena file must hold a JSON object; using the fallback arena");
            return false;
        }
        // An unknown key only earns a warning, so a misspelt one shows in the log without costing
        // the arena. A new top-level key has to be added here as well as read below.
        static const std::set<std::string> kKnown = {"name",       "background", "palette", "sky",     "edges",
                                                     "boundaries", "sun",        "clouds",  "scenery", "hazards"};
        for (auto it = root.begin(); it != root.end(); ++it)
            if (!kKnown.count(it.key())) Log::Warning(m_file + ": unknown key '" + it.key() + "' ignored");

        if (auto* v = Find(root, "name")) {
            if (v->is_string())
                out.title = v->get<std::string>();
            else
                Log::Warning(m_file + ": 'name' must be a string; ignored");
        }
        // Must come before the background, sky and elements, because their colours may name
        // palette entries and are looked up at once.
        if (auto* v = Find(root, "palette")) ParsePalette(*v);
        if (auto* v = Find(root, "background")) {
            std::string why;
            if (!ReadColor(*v, out.background, why))
                Log::Warning(m_file + ": 'background' " + why + "; the default is used");
        }
        if (auto* v = Find(root, "sky")) ParseSky(*v, out.sky);
        if (auto* v = Find(root, "edges")) ParseEdges(*v, out);

        ParseList(root, "boundaries", out.boundaries, true);
        if (auto* v = Find(root, "sun")) {
            Element e;
            // When the sun is rejected, out.sun stays empty and BuildDesc puts the default sun
            // there instead.
            if (ParseElement(*v, "sun", Pose{}, 0, e)) out.sun = std::move(e);
        }
        if (Find(root, "clouds")) {
            // Set before the list is read, so a malformed or fully rejected "clouds" also turns
            // the default clouds off.
            out.hasClouds = true;
            ParseList(root, "clouds", out.clouds, false);
        }
        ParseList(root, "scenery", out.scenery, false);

        if (auto* v = Find(root, "hazards")) {
            if (!v->is_array()) {
                Log::Warning(m_file + ": 'hazards' must be a list; ignored");
            } else {
                for (std::size_t i = 0; i < v->size(); ++i) {
                    const Json& h = (*v)[i];
                    // The order of the tests matters: "kind" is looked up only once the entry is
                    // known to be an object that has it. BuildDesc relies on this when it reads
                    // the kind without checking again.
                    if (!h.is_object() || !h.contains("kind") || !h["kind"].is_string()) {
                        Log::Warning(m_file + ": hazards[" + std::to_string(i) + "] needs a \"kind\" string; skipped");
                        ++skipped;
                        continue;
                    }
                    out.hazards.push_back(h);
                }
            }
        }
        out.palette = m_palette;
        return true;
    }

    // For hazard entries, whose colours the hazard builder reads after the build.
    static bool ReadColorWith(const std::map<std::string, Color>& palette, const Json& v, Color& out,
                              std::string& why) {
        // A throwaway parser holding nothing but the palette, so hazard colours obey exactly the
        // same rules as those of the elements.
        Parser p("");
        p.m_palette = palette;
        return p.ReadColor(v, out, why);
    }

private:
    // The result points into `o` and lasts only as long as that JSON does. A key whose value is
    // null is still found; it then fails the caller's type check rather than counting as missing.
    static const Json* Find(const Json& o, const char* key) {
        auto it = o.find(key);
        return it == o.end() ? nullptr : &*it;
    }

    // Logs why the element at `where` is left out; returns false for the caller to pass on.
    bool Skip(const std::string& where, const std::string& why) {
        Log::Warning(m_file + ": " + where + ": " + why + "; skipped");
        ++skipped;
        return false;
    }

    static bool ReadNumber(const Json& v, float& out) {
        if (!v.is_number()) return false;
        // Checked as a double before narrowing, so a huge value is refused instead of turning into
        // an infinite float. `out` is untouched on failure.
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(kMaxCoordinate)) return false;
        out = static_cast<float>(d);
        return true;
    }

    static bool ReadVec2(const Json& v, Vec2& out) {
        if (!v.is_array() || v.size() != 2) return false;
        // If the second number is bad, out.x has already been overwritten; that does no harm here
        // because callers drop the whole element on failure.
        return ReadNumber(v[0], out.x) && ReadNumber(v[1], out.y);
    }

    static bool ParseHex(const std::string& s, Color& out) {
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        int bytes[4] = {0, 0, 0, 255};
        // Each step reads the two digits after position i: in "#ff8000", i = 0, 2 and 4 give 255,
        // 128 and 0, and the loop ends at 6. Without a fourth pair the alpha keeps its 255.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            int v = 0;
            for (std::size_t k = 1; k <= 2; ++k) {
                char c = s[i + k];
                int d = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
                if (d < 0) return false;
                v = v * 16 + d;
            }
            bytes[i / 2] = v;
        }
        out = Color::Bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }

    // "#rrggbb", "#rrggbbaa" or the name of a palette entry.
    bool ReadColor(const Json& v, Color& out, std::string& why) const {
        if (!v.is_string()) {
            why = "must be a colour string";
            return false;
        }
        const std::string s = v.get<std::string>();
        // A leading '#' always means a hex colour, so a palette entry whose own name starts with
        // '#' cannot be reached.
        if (!s.empty() && s[0] == '#') {
            if (ParseHex(s, out)) return true;
            why = "is not a colour (\"" + s + "\"; use #rrggbb or #rrggbbaa)";
            return false;
        }
        auto it = m_palette.find(s);
        if (it == m_palette.end()) {
            why = "names no palette colour (\"" + s + "\")";
            return false;
        }
        out = it->second;
        return true;
    }

    void ParsePalette(const Json& v) {
        if (!v.is_object()) {
            Log::Warning(m_file + ": 'palette' must be an object; ignored");
            return;
        }
        for (auto it = v.begin(); it != v.end(); ++it) {
            Color c;
            // Palette values must be hex; one entry cannot name another. A bad entry is dropped
            // here, and elements that use its name are then skipped with a warning of their own.
            if (!it.value().is_string() || !ParseHex(it.value().get<std::string>(), c)) {
                Log::Warning(m_file + ": palette colour '" + it.key() + "' is not #rrggbb or #rrggbbaa; ignored");
                continue;
            }
            m_palette[it.key()] = c;
        }
    }

    void ParseSky(const Json& v, std::vector<SkyStop>& out) {
        if (!v.is_array()) {
            Log::Warning(m_file + ": 'sky' must be a list of {\"y\", \"color\"} stops; ignored");
            return;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Json& s = v[i];
            SkyStop stop;
            // The reason for a missing or malformed "y" or "color"; ReadColor replaces it when it
            // is the colour itself that fails.
            std::string why = "needs a number \"y\" and a \"color\"";
            if (s.is_object() && s.contains("y") && ReadNumber(s["y"], stop.y) && s.contains("color") &&
                ReadColor(s["color"], stop.color, why)) {
                out.push_back(stop);
            } else {
                Skip("sky[" + std::to_string(i) + "]", why);
            }
        }
        // BuildSky depends on ascending heights: it takes the first stop as the bottom, the last
        // as the top, and walks forward between them. The order of two stops at the same height is
        // not defined.
        std::sort(out.begin(), out.end(), [](const SkyStop& a, const SkyStop& b) { return a.y < b.y; });
    }

    void ParseEdges(const Json& v, ArenaDesc& out) {
        if (!v.is_object()) {
            Log::Warning(m_file + ": 'edges' must be an object; ignored");
            return;
        }
        if (auto* b = Find(v, "bottom")) {
            // kEdgeFloor + 2 comes to -26, which the warning below spells out by hand, as it does
            // -2 and the default -8; change them together.
            float y = 0.0f;
            // The bottom band must stay below the spawn ground and above the frame.
            if (ReadNumber(*b, y) && y <= -2.0f && y >= kEdgeFloor + 2.0f)
                out.bottomTop = y;
            else
                Log::Warning(m_file + ": 'edges.bottom' must be a number from -26 to -2; -8 is used");
        }
    }

    void ParseList(const Json& root, const char* key, std::vector<Element>& out, bool boundaries) {
        const Json* v = Find(root, key);
        if (!v) return;
        if (!v->is_array()) {
            Log::Warning(m_file + ": '" + key + "' must be a list; ignored");
            return;
        }
        for (std::size_t i = 0; i < v->size(); ++i) {
            Element e;
            std::string where = std::string(key) + "[" + std::to_string(i) + "]";
            // Top-level elements start from the identity pose. That matches the built scene, where
            // the containers they hang under are never moved, so `world` is right in the arena
            // root's frame.
            if (!ParseElement((*v)[i], where, Pose{}, 0, e)) continue;
            // Numbered by the entries kept so far, not by position in the file: if entry 1 of
            // three unnamed ones is rejected, entry 2 becomes "Limit 1". Naming it here also makes
            // the builder list it among the named objects.
            if (boundaries && e.name.empty()) e.name = "Limit " + std::to_string(out.size());
            out.push_back(std::move(e));
        }
    }

    bool ParseRole(const std::string& s, Role& r) {
        static const std::pair<const char*, Role> kRoles[] = {{"decor", Role::Decor},
                                                              {"ground", Role::Ground},
                                                              {"wall", Role::Wall},
                                                              {"bounce", Role::Bounce},
                                                              {"lethal", Role::Lethal}};
        // Names match exactly, upper and lower case included; `r` keeps its value when none fits.
        for (auto& [n, v] : kRoles)
            if (s == n) {
                r = v;
                return true;
            }
        return false;
    }

    bool ParseShape(const std::string& s, Shape& sh) {
        static const std::pair<const char*, Shape> kShapes[] = {
            {"group", Shape::Group},   {"box", Shape::Box},         {"rounded", Shape::Rounded},
            {"circle", Shape::Circle}, {"capsule", Shape::Capsule}, {"polygon", Shape::Polygon},
            {"line", Shape::Line}};
        for (auto& [n, v] : kShapes)
            if (s == n) {
                sh = v;
                return true;
            }
        return false;
    }

    // Fills `e` from `j`; false (after one warning) when the element must be left out.
    bool ParseElement(const Json& j, std::string where, const Pose& parent, int depth, Element& e) {
        if (!j.is_object()) {
            return Skip(where, "an element must be a JSON object");
        }
        // Counted before any other check and never reset, so rejected elements use up the
        // allowance too. The warning is given only for the first one over the limit, to keep a
        // huge file from flooding the log.
        if (++m_elementCount > kMaxElements) {
            if (m_elementCount == kMaxElements + 1)
                Log::Warning(m_file + ": more than " + std::to_string(kMaxElements) +
                             " elements; the rest are skipped");
            ++skipped;
            return false;
        }
        // Read first so that the later warnings can show the name next to the position in the
        // file.
        if (auto* n = Find(j, "name")) {
            if (!n->is_string()) {
                return Skip(where, "'name' must be a string");
            }
            e.name = n->get<std::string>();
            where += " \"" + e.name + "\"";
        }
        static const std::set<std::string> kKnown = {
            "name",   "role",     "shape",  "at",    "rot",    "size",    "radius",
            "corner", "points",   "width",  "color", "color2", "outline", "outlineWidth",
            "order",  "friction", "bounce", "tag",   "layer",  "active",  "children"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!kKnown.count(it.key()))
                Log::Warning(m_file + ": " + where + ": unknown key '" + it.key() + "' ignored");

        std::string why;
        // A missing key counts as success and leaves the default in place; both limits are allowed
        // values. On failure `why` holds the text for Skip and `out` is unchanged.
        auto number = [&](const char* key, float& out, float lo, float hi) {
            const Json* v = Find(j, key);
            if (!v) return true;
            float f = 0.0f;
            if (!ReadNumber(*v, f) || f < lo || f > hi) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "'%s' must be a number from %g to %g", key, static_cast<double>(lo),
                              static_cast<double>(hi));
                why = buf;
                return false;
            }
            out = f;
            return true;
        };
        // Works like `number`. `has` is set only when the key is present and readable, which is
        // how a given colour is told from the default white.
        auto color = [&](const char* key, Color& out, bool* has) {
            const Json* v = Find(j, key);
            if (!v) return true;
            std::string w;
            if (!ReadColor(*v, out, w)) {
                why = std::string("'") + key + "' " + w;
                return false;
            }
            if (has) *has = true;
            return true;
        };

        // The role comes before the shape because it decides the default shape: a bare decor
        // element is a group, anything else a box.
        if (auto* v = Find(j, "role")) {
            if (!v->is_string() || !ParseRole(v->get<std::string>(), e.role)) {
                return Skip(where, "'role' must be one of decor, ground, wall, bounce, lethal");
            }
        }
        if (auto* v = Find(j, "shape")) {
            if (!v->is_string() || !ParseShape(v->get<std::string>(), e.shape)) {
                return Skip(where, "'shape' must be one of group, box, rounded, circle, capsule, polygon, line");
            }
        } else if (e.role != Role::Decor) {
            e.shape = Shape::Box;
        }
        // A group has no outline of its own and a line encloses no area, so neither could be given
        // a collider.
        if (e.hasCollider() && (e.shape == Shape::Group || e.shape == Shape::Line)) {
            return Skip(where, std::string("a ") + RoleName(e.role) +
                                   " element needs a box, rounded, circle, capsule or polygon shape");
        }

        // Role defaults go in before "order", "bounce" and "tag" are read further down, so that
        // the file's values win. Moving this switch below those keys would overwrite them.
        switch (e.role) {
            case Role::Ground:
                e.tag = "sol";
                e.order = kSolidOrder;
                break;
            case Role::Wall:
                e.tag = "mur";
                e.order = kSolidOrder;
                break;
            case Role::Bounce:
                e.tag = "rebond";
                e.order = kSolidOrder;
                e.bounce = kDefaultBounce;
                break;
            case Role::Lethal:
                e.tag = kLethalTag;
                e.order = kLethalOrder;
                break;
            case Role::Decor:
                break;
        }

        if (auto* v = Find(j, "at"); v && !ReadVec2(*v, e.at)) {
            return Skip(where, "'at' must be [x, y] with finite numbers");
        }
        if (!number("rot", e.rot, -3600.0f, 3600.0f)) return Skip(where, why);

        // These three shapes have no usable default size, so a missing "size" drops the element
        // instead of building a 1 by 1 piece nobody asked for.
        if (e.shape == Shape::Box || e.shape == Shape::Rounded || e.shape == Shape::Capsule) {
            if (auto* v = Find(j, "size")) {
                if (!ReadVec2(*v, e.size) || e.size.x < kMinSize || e.size.y < kMinSize) {
                    return Skip(where, "'size' must be [w, h], both at least 0.01");
                }
            } else {
                return Skip(where, "a box, rounded or capsule element needs 'size'");
            }
        }
        if (e.shape == Shape::Rounded && !number("corner", e.corner, 0.0f, kMaxCoordinate)) return Skip(where, why);
        if (e.shape == Shape::Circle) {
            if (!Find(j, "radius")) return Skip(where, "a circle needs 'radius'");
            if (!number("radius", e.radius, kMinSize, kMaxCoordinate)) return Skip(where, why);
        }
        if (e.shape == Shape::Polygon || e.shape == Shape::Line) {
            const Json* v = Find(j, "points");
            if (!v || !v->is_array()) {
                return Skip(where, "a polygon or line needs 'points', a list of [x, y]");
            }
            for (const Json& p : *v) {
                Vec2 q;
                if (!ReadVec2(p, q)) {
                    return Skip(where, "every point must be [x, y] with finite numbers");
                }
                e.points.push_back(q);
            }
            if (e.shape == Shape::Polygon) {
                // Checked in the element's own coordinates. That is enough, since a pose only
                // turns and moves the corners and so keeps gaps, area and convexity. Decor
                // polygons go by the looser rules, as they get no collider.
                std::string problem = PolygonProblem(e.points, e.hasCollider());
                if (!problem.empty()) {
                    return Skip(where, problem);
                }
            } else if (e.points.size() < 2 || e.points.size() > static_cast<std::size_t>(kMaxLinePoints)) {
                return Skip(where, "a line needs 2 to 256 points");
            }
        }
        if (e.shape == Shape::Line) {
            if (!number("width", e.width, kMinSize, kMaxCoordinate)) return Skip(where, why);
            if (!Find(j, "color")) return Skip(where, "a line needs 'color'");
        }

        if (!color("color", e.color, &e.hasColor)) return Skip(where, why);
        // Has to follow the reading of "color": a line with no "color2" then has one colour from
        // end to end.
        e.color2 = e.color;
        if (!color("color2", e.color2, &e.hasColor2)) return Skip(where, why);
        if (!color("outline", e.outline, nullptr)) return Skip(where, why);
        if (!number("outlineWidth", e.outlineWidth, 0.0f, 100.0f)) return Skip(where, why);
        // An outline colour alone would have no effect with the default width of 0. An explicit
        // "outlineWidth": 0 is respected.
        if (Find(j, "outline") && !Find(j, "outlineWidth")) e.outlineWidth = 0.08f;

        if (auto* v = Find(j, "order")) {
            // The range is tested on the 64-bit value, so the cast to int below cannot cut
            // anything off.
            if (!v->is_number_integer() || v->get<long long>() < -100000 || v->get<long long>() > 100000) {
                return Skip(where, "'order' must be a whole number");
            }
            e.order = static_cast<int>(v->get<long long>());
        }
        if (!number("friction", e.friction, 0.0f, 10.0f)) return Skip(where, why);
        if (!number("bounce", e.bounce, 0.0f, 1.0f)) return Skip(where, why);
        // The tag matters beyond lookup: the spawn check wants solid elements tagged "sol". A wall
        // given that tag can hold a fighter up, and ground given another one no longer counts.
        if (auto* v = Find(j, "tag")) {
            if (!v->is_string() || v->get<std::string>().empty()) {
                return Skip(where, "'tag' must be a non-empty string");
            }
            e.tag = v->get<std::string>();
        }
        if (auto* v = Find(j, "layer")) {
            if (!v->is_number_integer() || v->get<long long>() < 0 || v->get<long long>() > 31) {
                return Skip(where, "'layer' must be a whole number from 0 to 31");
            }
            e.layer = static_cast<int>(v->get<long long>());
        }
        if (auto* v = Find(j, "active")) {
            if (!v->is_boolean()) {
                return Skip(where, "'active' must be true or false");
            }
            e.active = v->get<bool>();
        }

        // Needs `at` and `rot` read already, and must be set before the children are parsed, since
        // they take it as their parent pose.
        e.world = parent.Then(e.at, e.rot);
        if (auto* v = Find(j, "children")) {
            if (!v->is_array()) {
                return Skip(where, "'children' must be a list");
            }
            // Drops this whole element, not just its children. At depth 15 even an empty
            // "children" list is too much.
            if (depth + 1 >= kMaxDepth) {
                return Skip(where, "children nest deeper than " + std::to_string(kMaxDepth) + " levels");
            }
            // A bad child is left out alone; its parent and siblings stay.
            for (std::size_t i = 0; i < v->size(); ++i) {
                Element child;
                if (ParseElement((*v)[i], where + ".children[" + std::to_string(i) + "]", e.world, depth + 1, child))
                    e.children.push_back(std::move(child));
            }
        }
        return true;
    }

    std::string m_file;
    // Filled by ParsePalette, then only read; copied into the description at the end so hazards
    // can use the same names.
    std::map<std::string, Color> m_palette;
    int m_elementCount = 0;
};

// ---------------------------------------------------------------- spawn ground check

// Whether the element's shape, in the arena frame, contains `p`.
bool ShapeContains(const Element& e, Vec2 p) {
    // Moving the point into the element's frame lets every shape be tested unrotated and centred
    // on the origin.
    Vec2 q = e.world.Inverse(p);
    Vec2 half = e.size * 0.5f;
    switch (e.shape) {
        case Shape::Box:
        case Shape::Rounded:
            // Rounded corners are ignored, just as the collider ignores them, so the check agrees
            // with what a fighter will really stand on.
            return std::abs(q.x) <= half.x && std::abs(q.y) <= half.y;
        case Shape::Circle:
            return q.sqrMagnitude() <= e.radius * e.radius;
        case Shape::Capsule: {
            float r = std::min(half.x, half.y);
            // One end of the capsule's core segment; the other is its mirror image, so `ab` is
            // -2a. A size of (4, 1) gives r = 0.5, a = (1.5, 0) and ab = (-3, 0).
            Vec2 a = half.x >= half.y ? Vec2{half.x - r, 0} : Vec2{0, half.y - r};
            Vec2 ab = a * -2.0f;
            // Nearest point of the core, held to its ends. For the capsule above and q = (1.8, 0),
            // -0.9 / 9 is clamped to 0, the distance is 0.3 and the point is inside. The max
            // avoids dividing by zero when both sides are equal and the core shrinks to a point.
            float t = Clamp01(Vec2::Dot(q - a, ab) / std::max(ab.sqrMagnitude(), 1e-12f));
            return (q - (a + ab * t)).sqrMagnitude() <= r * r;
        }
        case Shape::Polygon:
            return PolygonContains(e.points, q);
        case Shape::Group:
        case Shape::Line:
            return false;
    }
    return false;
}

template <class Fn>
void ForEachElement(const std::vector<Element>& list, const Fn& fn) {
    for (const Element& e : list) {
        // Skips the children as well, because an inactive parent takes its whole subtree with it.
        if (!e.active) continue;  // an inactive element holds no-one up
        fn(e);
        ForEachElement(e.children, fn);
    }
}

// A fighter can stand at `x` when ground tagged "sol" has its top surface at y = 0 there.
bool GroundTopAtZero(const ArenaDesc& d, float x) {
    // Probes just below and just above y = 0. Ground with its top at 0.02 passes, as it holds
    // -0.05 but not 0.05; a top at 0.1 fails because the upper probe is buried, and one at -0.1
    // because the lower probe is in the air.
    constexpr float kTolerance = 0.05f;
    bool under = false, over = false;
    // Only scenery is searched, so a boundary cannot serve as spawn ground.
    ForEachElement(d.scenery, [&](const Element& e) {
        if (!e.solid()) return;
        if (e.tag == "sol" && ShapeContains(e, {x, -kTolerance})) under = true;
        // Here the tag does not matter: any solid element over the spot would have the fighter
        // start inside it.
        if (ShapeContains(e, {x, kTolerance})) over = true;
    });
    return under && !over;
}

// ---------------------------------------------------------------- the builder

class Builder {
public:
    // Keeps references only; the world and the result must outlive the builder, which BuildDesc
    // sees to by holding it in an inner block.
    Builder(World& world, ArenaLoadResult& result) : m_world(world), m_result(result) {}

    // Makes the object for `e` under `parent`, then its children recursively. `fallbackName` names
    // the object in the scene when the file gave no name.
    GameObject* Build(const Element& e, GameObject* parent, const std::string& fallbackName) {
        std::string name = !e.name.empty() ? e.name : fallbackName;
        GameObject* o = m_world.CreateObject(name, parent);
        o->tag = e.tag;
        o->SetLayer(e.layer);
        // The local pose, not e.world: the parent's transform already adds what lies above, and
        // using the arena pose would apply it twice.
        o->transform().SetLocalPosition(e.at);
        o->transform().SetLocalRotation(e.rot);
        AddRenderer(e, o);
        AddCollider(e, o);
        // Only names from the description are listed; a fallback name such as "Decor" is not,
        // since many objects share it.
        if (!e.name.empty()) m_result.named.emplace(e.name, o);
        // Inactive lethal elements are listed too, and a parent comes before its children.
        if (e.role == Role::Lethal) m_result.lethalZones.push_back(o);
        for (const Element& c : e.children) Build(c, o, DefaultName(c));
        // Done last, once the components and children are in place, so the whole subtree is
        // switched off together.
        if (!e.active) o->SetActive(false);
        return o;
    }

    static std::string DefaultName(const Element& e) {
        switch (e.role) {
            case Role::Ground:
                return "Ground";
            case Role::Wall:
                return "Wall";
            case Role::Bounce:
                return "Bouncer";
            case Role::Lethal:
                return "Lethal Zone";
            case Role::Decor:
                break;
        }
        return "Decor";
    }

private:
    void AddRenderer(const Element& e, GameObject* o) {
        if (e.shape == Shape::Line) {
            auto* line = o->AddComponent<LineRenderer>();
            line->points = e.points;
            // The points are relative to the element, so the line follows its position and
            // rotation like the other shapes.
            line->useWorldSpace = false;
            line->startWidth = line->endWidth = e.width;
            line->startColor = e.color;
            line->endColor = e.hasColor2 ? e.color2 : e.color;
            line->sortingOrder = e.order;
            return;
        }
        // An element without a colour gets no sprite but keeps its collider; this is how the
        // default walls and the edge bands stay invisible.
        if (e.shape == Shape::Group || !e.hasColor) return;
        auto* s = o->AddComponent<SpriteRenderer>();
        s->color = e.color;
        s->sortingOrder = e.order;
        s->outlineColor = e.outline;
        s->outlineWidth = e.outlineWidth;
        switch (e.shape) {
            case Shape::Box:
                s->shape = SpriteShape::Rect;
                s->size = e.size;
                break;
            case Shape::Rounded:
                s->shape = SpriteShape::RoundedRect;
                s->size = e.size;
                s->cornerRadius = e.corner;
                break;
            case Shape::Circle:
                s->shape = SpriteShape::Circle;
                // Sprites take a full size, so the radius is doubled: 0.5 draws a circle 1 by 1.
                s->size = {e.radius * 2, e.radius * 2};
                break;
            case Shape::Capsule:
                s->shape = SpriteShape::Capsule;
                s->size = e.size;
                break;
            case Shape::Polygon:
                s->shape = SpriteShape::Polygon;
                s->points = e.points;
                break;
            case Shape::Group:
            case Shape::Line:
                break;
        }
    }

    // Sets what all collider types share and returns the collider, so the caller can go on to the
    // call that differs by type. Lethal elements are triggers: they report a touch without
    // stopping anyone.
    template <class C>
    C* Configure(C* c, const Element& e) {
        c->SetIsTrigger(e.role == Role::Lethal);
        c->SetFriction(e.friction);
        c->SetBounciness(e.bounce);
        return c;
    }

    void AddCollider(const Element& e, GameObject* o) {
        if (!e.hasCollider()) return;
        switch (e.shape) {
            // A rounded box collides as the full rectangle; its corner radius affects only the
            // drawing.
            case Shape::Box:
            case Shape::Rounded:
                Configure(o->AddComponent<BoxCollider>(), e)->SetSize(e.size);
                break;
            case Shape::Circle:
                Configure(o->AddComponent<CircleCollider>(), e)->SetRadius(e.radius);
                break;
            case Shape::Capsule: {
                // The straight part as a box, the round ends as circles.
                float r = std::min(e.size.x, e.size.y) * 0.5f;
                bool across = e.size.x >= e.size.y;
                // The longer side without its two round ends. A size of (4, 1) gives r = 0.5 and a
                // core of 3: a 3 by 1 box with circles at x = -1.5 and 1.5.
                float core = (across ? e.size.x : e.size.y) - 2 * r;
                Vec2 end = across ? Vec2{core * 0.5f, 0} : Vec2{0, core * 0.5f};
                // A capsule about as wide as it is high has next to no straight part, and its two
                // circles cover it by themselves.
                if (core >= kMinSize)
                    Configure(o->AddComponent<BoxCollider>(), e)
                        ->SetSize(across ? Vec2{core, 2 * r} : Vec2{2 * r, core});
                for (float side : {-1.0f, 1.0f}) {
                    auto* c = Configure(o->AddComponent<CircleCollider>(), e);
                    c->SetRadius(r);
                    c->SetOffset(end * side);
                }
                break;
            }
            case Shape::Polygon:
                // The corners have passed PolygonProblem with the collider rules, which the
                // physics engine needs: it aborts on bad polygons.
                Configure(o->AddComponent<PolygonCollider>(), e)->SetPoints(e.points);
                break;
            case Shape::Group:
            case Shape::Line:
                break;
        }
    }

    World& m_world;
    ArenaLoadResult& m_result;
};

// ---------------------------------------------------------------- built-in parts

Element Box(std::string name, Role role, Vec2 center, Vec2 size) {
    // Built-in elements do not go through ParseElement, so the role's tag and order and the arena
    // pose must be filled in by hand here. No colour is set, which leaves the box invisible unless
    // the caller adds one.
    Element e;
    e.name = std::move(name);
    e.role = role;
    e.shape = Shape::Box;
    e.at = center;
    e.size = size;
    e.world = {center, 0.0f};
    e.tag = role == Role::Wall ? "mur" : role == Role::Ground ? "sol" : role == Role::Lethal ? kLethalTag : "Untagged";
    e.order = role == Role::Lethal ? kLethalOrder : kSolidOrder;
    return e;
}

Element BoxSpan(std::string name, Role role, float x0, float x1, float y0, float y1) {
    // Turns edges into centre and size: x from -27 to -25 and y from -8 to 30 give centre (-26,
    // 11) and size (2, 38). The lower edge must come first, or the size turns negative.
    return Box(std::move(name), role, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {x1 - x0, y1 - y0});
}

// Invisible walls just outside the usual view and a ceiling above it.
std::vector<Element> DefaultBoundaries() {
    // The inner faces are at x = -25 and 25 and at y = 24. The ceiling reaches over both walls, so
    // the upper corners have no gap.
    return {BoxSpan("Limit 0", Role::Wall, -27.0f, -25.0f, -8.0f, 30.0f),
            BoxSpan("Limit 1", Role::Wall, 25.0f, 27.0f, -8.0f, 30.0f),
            BoxSpan("Limit 2", Role::Wall, -27.0f, 27.0f, 24.0f, 26.0f)};
}

Element Disc(Vec2 at, float radius, Color color, int order) {
    Element e;
    // The role stays Decor, so a disc is drawn but has no collider.
    e.shape = Shape::Circle;
    e.at = at;
    e.radius = radius;
    e.hasColor = true;
    e.color = color;
    e.order = order;
    return e;
}

Element DefaultSun() {
    Element sun;
    sun.name = "Sun";
    sun.at = {11.0f, 14.0f};
    sun.world = {sun.at, 0.0f};
    // Both discs sit at the sun's own position: a wide, translucent halo and a smaller core.
    sun.children.push_back(Disc({}, 2.4f, Color::Bytes(255, 236, 150, 90), kSunOrder));
    sun.children.push_back(Disc({}, 1.6f, Color::Bytes(255, 214, 90), kSunOrder));
    return sun;
}

std::vector<Element> DefaultClouds() {
    std::vector<Element> clouds;
    const Vec2 spots[] = {{-14.0f, 15.0f}, {-2.0f, 18.0f}, {16.0f, 16.5f}};
    for (Vec2 at : spots) {
        Element c;
        c.name = "";
        // Only the cloud itself is placed in the sky; its three puffs are offsets from it, so
        // moving the cloud object moves them along.
        c.at = at;
        for (Vec2 puff : {Vec2{-1.4f, 0}, Vec2{0, 0.6f}, Vec2{1.4f, 0.1f}})
            c.children.push_back(Disc(puff, 1.2f, Color::Bytes(255, 255, 255, 220), kCloudOrder));
        clouds.push_back(std::move(c));
    }
    return clouds;
}

ArenaDesc FallbackDesc() {
    ArenaDesc d;
    d.title = "Fallback";
    d.background = Color::Bytes(100, 135, 175);  // the sky's top colour, shown above it
    d.sky = {{-4.0f, Color::Bytes(190, 205, 215)}, {14.0f, Color::Bytes(100, 135, 175)}};
    // The top must stay at y = 0, the height the spawn check asks of files. The fallback never
    // goes through that check, so nothing would report a change that breaks it.
    Element ground = BoxSpan("Ground", Role::Ground, -18.0f, 18.0f, -3.0f, 0.0f);
    ground.hasColor = true;
    ground.color = Color::Bytes(96, 110, 96);
    ground.outline = Color::Bytes(48, 56, 48);
    ground.outlineWidth = 0.08f;
    d.scenery.push_back(std::move(ground));
    d.boundaries = DefaultBoundaries();
    return d;
}

// The sky is drawn as bands a unit tall, each ramping between the colours the stops
// give its bottom and top edges, so neighbours meet without a step. A ramp across rows
// only fills as fast as a flat colour, and the bands keep every fill small.
void BuildSky(World& world, GameObject* root, const std::vector<SkyStop>& stops) {
    // No stops means no "Sky" object at all, only the background colour.
    if (stops.empty()) return;
    GameObject* sky = world.CreateObject("Sky", root);
    sky->SetLayer(kArenaLayer);
    // Makes one band as a child of "Sky", centred between its two heights, with `low` at the
    // bottom edge and `high` at the top.
    auto band = [&](float y0, float y1, Color low, Color high) {
        GameObject* o = world.CreateObject("Sky Band", sky);
        o->SetLayer(kArenaLayer);
        o->transform().SetLocalPosition({0.0f, (y0 + y1) * 0.5f});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->shape = SpriteShape::Rect;
        // A hair taller than the step so neighbouring bands never leave a seam.
        s->size = {kSkyWidth, y1 - y0 + 0.02f};
        s->color = low;
        s->verticalGradient = true;
        s->topColor = high;
        s->sortingOrder = kSkyOrder;
    };
    // The sky's colour at height y, stepping through the stops in order.
    std::size_t k = 0;
    // `k` only moves forward, so calls must come with rising y; a lower height after a higher one
    // would use the wrong pair of stops.
    auto colorAt = [&](float y) {
        while (k + 2 < stops.size() && stops[k + 1].y < y) ++k;
        const SkyStop& a = stops[k];
        // With a single stop, a and b are the same one, and the zero height difference below makes
        // t = 0.
        const SkyStop& b = stops[std::min(k + 1, stops.size() - 1)];
        // Between the fallback's stops at -4 and 14, y = 5 gives 9 / 18 = 0.5, halfway between the
        // colours. Stops at practically the same height use the lower one's colour instead of
        // dividing by zero.
        float t = b.y - a.y > 1e-4f ? Clamp01((y - a.y) / (b.y - a.y)) : 0.0f;
        return Color::Lerp(a.color, b.color, t);
    };
    // Nothing is drawn outside the stops: the camera's background colour shows there (files
    // give it the top stop's colour) and scenery covers what lies below the horizon, so
    // painting either would only cost fill time.
    const float bottom = stops.front().y, top = stops.back().y;
    // The fallback's 18 units give 18 bands. Above 400 units the count stops growing and the bands
    // get taller instead; stops all at one height give no band.
    const int steps = std::clamp(static_cast<int>(std::ceil((top - bottom) / kSkyBandHeight)), 0, 400);
    Color low = colorAt(bottom);
    for (int i = 0; i < steps; ++i) {
        // Worked out afresh from i each time, so rounding errors do not add up over hundreds of
        // bands.
        float y0 = bottom + (top - bottom) * static_cast<float>(i) / static_cast<float>(steps);
        float y1 = bottom + (top - bottom) * static_cast<float>(i + 1) / static_cast<float>(steps);
        const Color high = colorAt(y1);
        band(y0, y1, low, high);
        // The next band starts with this very colour, so the shared edge matches exactly and each
        // height is looked up once.
        low = high;
    }
}

// Builds the four lethal bands, then the solid frame round them. Only the upper edge of the bottom
// band varies between arenas.
void BuildEdges(World& world, GameObject* root, float bottomTop, Builder& b) {
    GameObject* edges = world.CreateObject("World Edges", root);
    edges->SetLayer(kArenaLayer);
    // The top band fills just the span between the side bands, which reach up to the same height.
    // The bottom band runs the full width and overlaps the side bands in the corners.
    const Element zones[] = {
        BoxSpan("Edge Bottom", Role::Lethal, -kEdgeHalfWidth, kEdgeHalfWidth, kEdgeFloor, bottomTop),
        BoxSpan("Edge Left", Role::Lethal, -kEdgeHalfWidth, -kEdgeInnerX, kEdgeFloor, kEdgeCeiling),
        BoxSpan("Edge Right", Role::Lethal, kEdgeInnerX, kEdgeHalfWidth, kEdgeFloor, kEdgeCeiling),
        BoxSpan("Edge Top", Role::Lethal, -kEdgeInnerX, kEdgeInnerX, kEdgeTopInner, kEdgeCeiling),
    };
    for (const Element& z : zones) b.Build(z, edges, z.name);
    // The frame is no fighter's business: it only stops strays and sits inside the bands.
    const float t = kFrameThickness;
    const Element frame[] = {
        BoxSpan("World Frame", Role::Wall, -kEdgeHalfWidth - t, kEdgeHalfWidth + t, kEdgeFloor - t, kEdgeFloor),
        BoxSpan("World Frame", Role::Wall, -kEdgeHalfWidth - t, kEdgeHalfWidth + t, kEdgeCeiling, kEdgeCeiling + t),
        BoxSpan("World Frame", Role::Wall, -kEdgeHalfWidth - t, -kEdgeHalfWidth, kEdgeFloor, kEdgeCeiling),
        BoxSpan("World Frame", Role::Wall, kEdgeHalfWidth, kEdgeHalfWidth + t, kEdgeFloor, kEdgeCeiling),
    };
    // Taken by copy so that the name can be cleared: the objects are still called "World Frame"
    // through the fallback name, but stay out of the result's named objects.
    for (Element f : frame) {
        f.name.clear();
        b.Build(f, edges, "World Frame");
    }
}

ArenaLoadResult BuildDesc(World& world, const ArenaDesc& d, const ArenaLoadOptions& options, int index, bool fallback,
                          int skipped, const std::string& file) {
    // The result is filled in step by step while building, so a hazard callback sees the scenery,
    // boundaries and edges made before it runs.
    ArenaLoadResult r;
    r.index = index;
    r.fallback = fallback;
    r.title = d.title;
    r.background = d.background;
    r.skippedElements = skipped;
    r.palette = d.palette;
    r.file = file;
    {
        // All objects are created and both callbacks run inside this scope; it closes before the
        // result is returned.
        World::BuildScope scope(world);
        Builder b(world, r);
        r.root = world.CreateObject(RootName(index), options.parent);
        r.root->SetLayer(kArenaLayer);
        BuildSky(world, r.root, d.sky);

        // Copied so the name can be forced to "Sun", whatever the file calls it. The object is
        // built but switched off; callers reach it through r.sun.
        Element sun = d.sun ? *d.sun : DefaultSun();
        sun.name = "Sun";
        r.sun = b.Build(sun, r.root, "Sun");
        r.sun->SetActive(false);

        // The list is wrapped in a group so that one object, r.clouds, switches all the clouds
        // together. Like the sun it starts inactive.
        Element clouds;
        clouds.name = "Clouds";
        clouds.children = d.hasClouds ? d.clouds : DefaultClouds();
        r.clouds = b.Build(clouds, r.root, "Clouds");
        r.clouds->SetActive(false);

        GameObject* scenery = world.CreateObject("Scenery", r.root);
        scenery->SetLayer(kArenaLayer);
        for (const Element& e : d.scenery) b.Build(e, scenery, Builder::DefaultName(e));

        GameObject* limits = world.CreateObject("Boundaries", r.root);
        limits->SetLayer(kArenaLayer);
        // The name is never empty here: ParseList and DefaultBoundaries both fill it in.
        // r.boundaries keeps the order of the description.
        for (const Element& e : d.boundaries) r.boundaries.push_back(b.Build(e, limits, e.name));

        BuildEdges(world, r.root, d.bottomTop, b);

        // Hazards come last among the things built, so they can refer to named scenery. Without a
        // callback they are left out with a debug message, and the arena still loads.
        for (const Json& h : d.hazards) {
            if (options.onHazard) {
                options.onHazard(h, r);
            } else {
                Log::Debug(file + ": hazard '" + h["kind"].get<std::string>() + "' left out: no hazard builder given");
            }
        }
        // After everything else, so that the edge bands are reported along with the arena's own
        // lethal elements.
        if (options.onLethalZone)
            for (GameObject* z : r.lethalZones) options.onLethalZone(z);
    }
    return r;
}

}  // namespace

int ArenaCount() { return kArenaCount; }

bool ReadArenaColor(const Json& value, const std::map<std::string, Color>& palette, Color& out, std::string& why) {
    return Parser::ReadColorWith(palette, value, out, why);
}

// A resource name without an extension: index 3 gives "arenas/arena_03".
std::string ArenaResourcePath(int index) { return "arenas/arena_" + TwoDigits(index); }

ArenaLoadResult BuildFallbackArena(World& world, const ArenaLoadOptions& options, int index) {
    // The requested index is kept, so the root is still named after the arena that was asked for;
    // only the fallback flag tells them apart.
    return BuildDesc(world, FallbackDesc(), options, index, true, 0, "fallback arena");
}

namespace {
// An arena file parsed and checked; `ok` false when it falls back.
struct ParsedArena {
    // While this is false `desc` may be half filled and must not be built; BuildParsed takes the
    // fallback instead.
    bool ok = false;
    ArenaDesc desc;
    int skipped = 0;
};

ParsedArena ParseArenaText(std::string_view json, const std::string& file) {
    ParsedArena out;
    std::optional<Json> parsed = ParseJson(json);
    if (!parsed) {
        Log::Error(file + ": not valid JSON; using the fallback arena");
        return out;
    }
    Parser parser(file);
    if (!parser.Parse(*parsed, out.desc)) return out;
    // Both spawn points must have ground. One failure gives up the whole file, since a fighter
    // starting there would have nothing to stand on.
    for (float x : {-kArenaSpawnX, kArenaSpawnX}) {
        if (!GroundTopAtZero(out.desc, x)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(x));
            Log::Error(file + ": no ground with its top at y = 0 under the spawn point x = " + buf +
                       "; using the fallback arena");
            // Passed on although the file is not used, so the caller can still see how many
            // entries were left out.
            out.skipped = parser.skipped;
            return out;
        }
    }
    // Also true for an empty list or one whose entries were all rejected, so unlike clouds,
    // boundaries cannot be turned off by a file.
    if (out.desc.boundaries.empty()) {
        Log::Info(file + ": no boundaries given; the default walls and ceiling are used");
        out.desc.boundaries = DefaultBoundaries();
    }
    out.ok = true;
    out.skipped = parser.skipped;
    return out;
}

ArenaLoadResult BuildParsed(World& world, const ParsedArena& p, const std::string& file,
                            const ArenaLoadOptions& options, int index) {
    if (p.ok) return BuildDesc(world, p.desc, options, index, false, p.skipped, file);
    ArenaLoadResult r = BuildFallbackArena(world, options, index);
    // BuildFallbackArena reports 0 skipped elements; the count from the file that failed is put
    // back here.
    r.skippedElements = p.skipped;
    return r;
}
}  // namespace

ArenaLoadResult LoadArenaFromText(World& world, std::string_view json, std::string_view nameForLogs,
                                  const ArenaLoadOptions& options, int index) {
    const std::string file(nameForLogs);
    // Parsed anew on each call, without the cache LoadArena uses. `index` only labels the result
    // and names the root.
    return BuildParsed(world, ParseArenaText(json, file), file, options, index);
}

ArenaLoadResult LoadArena(World& world, int index, const ArenaLoadOptions& options) {
    // Besides giving a clear message, this keeps the index valid for the cache slot below.
    if (index < 0 || index >= kArenaCount) {
        Log::Error("arenas: no arena " + std::to_string(index) + " (0 to " + std::to_string(kArenaCount - 1) +
                   "); using the fallback arena");
        return BuildFallbackArena(world, options, index);
    }
    const std::string path = ArenaResourcePath(index);
    // Read on every load, even when the parsed arena is cached, because the text is what shows
    // whether the file has changed.
    std::optional<std::string> text = LoadTextResource(path);
    if (!text) {
        Log::Error(path + ": cannot be read; using the fallback arena");
        return BuildFallbackArena(world, options, index);
    }
    // Parsed once per file and reused: every round reload builds its arena again. Keyed
    // by the text too, so a changed file is parsed anew.
    struct Cached {
        std::string text;
        ParsedArena parsed;
    };
    // One cache per thread, so no lock is needed; each thread parses a file for itself the first
    // time.
    thread_local std::vector<std::optional<Cached>> cache(static_cast<std::size_t>(kArenaCount));
    std::optional<Cached>& slot = cache[static_cast<std::size_t>(index)];
    // Failed parses are kept too, so a broken file goes straight to the fallback on the next load.
    // The parser's messages are therefore logged once per text and thread, not on every round.
    if (!slot || slot->text != *text) slot = Cached{*text, ParseArenaText(*text, path)};
    return BuildParsed(world, slot->parsed, path, options, index);
}

}  // namespace ka
