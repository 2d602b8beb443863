// SPDX-License-Identifier: MIT
#include "scenes/menu/menu_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "arenas/arena_loader.h"
#include "core/weapon_choose.h"
#include "platform/render/camera.h"
#include "platform/render/polygon_triangulate.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"
#include "scenes/fight/fight_tuning.h"
#include "scenes/prefabs/fighter.h"
#include "scenes/prefabs/weapons/fighter_weapons.h"

namespace ka {

namespace {

// Keeps every filled triangle of one frame, in pixels.
class RecordingBackend final : public RenderBackend {
public:
    RecordingBackend(int w, int h) : m_w(w), m_h(h) {}
    int width() const override { return m_w; }
    int height() const override { return m_h; }
    void BeginFrame(Color clear) override {
        tris.clear();
        Vec2 a{0, 0}, b{static_cast<float>(m_w), 0}, c{static_cast<float>(m_w), static_cast<float>(m_h)},
            d{0, static_cast<float>(m_h)};
        for (Vec2 p : {a, b, c, a, c, d}) tris.push_back({p, clear});
    }
    void EndFrame() override {}
    void FillPolygon(std::span<const Vec2> points, Color color) override {
        if (points.size() < 3) return;
        for (int i : TriangulatePolygon(points)) tris.push_back({points[static_cast<std::size_t>(i)], color});
    }
    void FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices) override {
        if (indices.empty()) {
            tris.insert(tris.end(), vertices.begin(),
                        vertices.end() - static_cast<std::ptrdiff_t>(vertices.size() % 3));
            return;
        }
        for (int i : indices)
            if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return;
        for (int i : indices) tris.push_back(vertices[static_cast<std::size_t>(i)]);
    }
    void DrawText(std::string_view, Vec2, float, Color, TextAlign, TextVAlign) override {}
    Vec2 MeasureText(std::string_view utf8, float px) override { return EstimateTextSize(utf8, px); }
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    void SetFullscreen(bool) override {}
    bool fullscreen() const override { return false; }
    std::uint32_t windowId() const override { return 0; }

    std::vector<Vertex> tris;

private:
    int m_w, m_h;
};

// A polygon of at most seven corners: a triangle cut by the four edges of the unit square.
struct SmallPoly {
    std::array<Vertex, 8> v;
    std::size_t n = 0;
};

// Keeps the part of a polygon on the inner side of one edge of the unit square.
SmallPoly ClipEdge(const SmallPoly& in, int axis, bool keepBelow, float at) {
    SmallPoly out;
    auto inside = [&](const Vertex& v) {
        float c = axis == 0 ? v.position.x : v.position.y;
        return keepBelow ? c <= at : c >= at;
    };
    for (std::size_t i = 0; i < in.n; ++i) {
        const Vertex& a = in.v[i];
        const Vertex& b = in.v[(i + 1) % in.n];
        bool ia = inside(a), ib = inside(b);
        if (ia) out.v[out.n++] = a;
        if (ia != ib) {
            float ca = axis == 0 ? a.position.x : a.position.y, cb = axis == 0 ? b.position.x : b.position.y;
            float t = (at - ca) / (cb - ca);
            out.v[out.n++] = {a.position + (b.position - a.position) * t, Color::Lerp(a.color, b.color, t)};
        }
    }
    return out;
}

bool InUnitSquare(Vec2 p) { return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f; }

// Pixels (y down) to unit coordinates (y up), cut to the picture: scenery reaches far
// beyond the camera's view. Runs over every triangle of every menu picture, so it works
// without allocating per triangle, and passes a triangle wholly inside as it is.
std::vector<Vertex> ToUnit(const std::vector<Vertex>& v, float w, float h) {
    std::vector<Vertex> out;
    out.reserve(v.size());
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        SmallPoly poly;
        poly.n = 3;
        for (std::size_t k = 0; k < 3; ++k)
            poly.v[k] = {{v[i + k].position.x / w, 1.0f - v[i + k].position.y / h}, v[i + k].color};
        if (InUnitSquare(poly.v[0].position) && InUnitSquare(poly.v[1].position) && InUnitSquare(poly.v[2].position)) {
            out.insert(out.end(), poly.v.begin(), poly.v.begin() + 3);
            continue;
        }
        poly = ClipEdge(poly, 0, false, 0.0f);
        poly = ClipEdge(poly, 0, true, 1.0f);
        poly = ClipEdge(poly, 1, false, 0.0f);
        poly = ClipEdge(poly, 1, true, 1.0f);
        for (std::size_t k = 1; k + 1 < poly.n; ++k) {
            out.push_back(poly.v[0]);
            out.push_back(poly.v[k]);
            out.push_back(poly.v[k + 1]);
        }
    }
    return out;
}

// Work in a scratch world must leave the game's random sequence where it was, or the
// first menu of a run would play different fights than the later ones.
struct KeepRandom {
    Random::State saved = Random::Save();
    ~KeepRandom() { Random::Restore(saved); }
};

GameObject* AddCamera(World& w, Vec2 at, float size, Color background) {
    GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = size;
    camera->backgroundColor = background;
    cam->transform().SetPosition(at);
    return cam;
}

constexpr int kFighterPx = 360;
constexpr float kFighterView = 2.3f;  // half height in world units of the fighter's frame

// The fighter of one side in a scratch world of its own, every weapon attached and put
// away, seen by a square camera.
struct FighterStage {
    KeepRandom keep;
    World w;
    FighterParts f;
    weaponChoose* chooser = nullptr;
    explicit FighterStage(bool red) {
        w.input().SetScreenSize({kFighterPx, kFighterPx});
        Vec2 feet = red ? fight_tuning::kRedSpawn : fight_tuning::kBlueSpawn;
        f = BuildFighter(w, red, feet, nullptr, nullptr);
        AttachWeapons(w, f);
        chooser = w.CreateObject("weaponChoose")->AddComponent<weaponChoose>();
        WireWeaponChoose(w, *chooser);
        // The square's transparent background: the preview panel shows through.
        AddCamera(w, feet + Vec2{0, 1.8f}, kFighterView, Color(0, 0, 0, 0));
    }
};

// One picture per weapon and side, drawn in a fresh stage when it is first asked for:
// drawing all of them when the menu opened cost more than the rest of the menu's start.
int g_fighterPictures = 0;

std::vector<Vertex> DrawFighter(bool red, int id) {
    ++g_fighterPictures;
    FighterStage stage(red);
    for (GameObject* o : id > 0 ? stage.chooser->ObjectsOf(id, red) : std::vector<GameObject*>{})
        if (o) o->SetActive(true);
    RecordingBackend rec(kFighterPx, kFighterPx);
    stage.w.render().Draw(rec);
    return ToUnit(rec.tris, kFighterPx, kFighterPx);
}

constexpr int kArenaW = 320, kArenaH = 180;

std::vector<Vertex> DrawArena(int index) {
    KeepRandom keep;
    World w;
    w.input().SetScreenSize({kArenaW, kArenaH});
    ArenaLoadResult arena = LoadArena(w, index);
    AddCamera(w, fight_tuning::kCameraStart, fight_tuning::kCameraSize, arena.background);
    RecordingBackend rec(kArenaW, kArenaH);
    w.render().Draw(rec);
    return ToUnit(rec.tris, kArenaW, kArenaH);
}

}  // namespace

const std::vector<Vertex>& ArenaPicture(int index) {
    static std::array<std::optional<std::vector<Vertex>>, kArenaCount> cache;
    index = std::clamp(index, 0, kArenaCount - 1);
    auto& slot = cache[static_cast<std::size_t>(index)];
    if (!slot) slot = DrawArena(index);
    return *slot;
}

const std::vector<Vertex>& FighterPicture(bool red, int id) {
    static std::array<std::array<std::optional<std::vector<Vertex>>, kWeaponCount + 1>, 2> cache;
    id = std::clamp(id, 0, kWeaponCount);
    auto& slot = cache[red ? 1 : 0][static_cast<std::size_t>(id)];
    if (!slot) slot = DrawFighter(red, id);
    return *slot;
}

int FighterPicturesDrawn() { return g_fighterPictures; }

std::vector<Vertex> CropPicture(const std::vector<Vertex>& picture, Vec2 min, Vec2 max) {
    Vec2 size = max - min;
    if (size.x <= 0 || size.y <= 0) return {};
    // Into pixels of a picture whose unit square is the crop, then cut as any capture.
    std::vector<Vertex> px(picture);
    for (Vertex& v : px) v.position = {(v.position.x - min.x) / size.x, 1.0f - (v.position.y - min.y) / size.y};
    return ToUnit(px, 1.0f, 1.0f);
}

}  // namespace ka
