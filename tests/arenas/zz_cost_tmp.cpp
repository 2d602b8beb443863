// TEMPORARY fill-cost model, deleted before hand-off.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cmath>
#include "arenas/arena_loader.h"
#include "platform/render/camera.h"
#include "platform/render/polygon_triangulate.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
namespace ka {
namespace {
// A render backend that draws nothing and instead sums the screen area of each triangle's bounding
// box, so the fill cost of a scene can be read from area after a draw. Text is measured but adds
// nothing to the sum.
class CostBackend : public RenderBackend {
public:
    double area = 0;
    int W = 1280, H = 720;
    int width() const override { return W; }
    int height() const override { return H; }
    void BeginFrame(Color) override { area = 0; }
    void EndFrame() override {}
    // Clips the bounding box to the screen and adds the area of the box, not of the triangle:
    // corners (0,0), (10,0), (0,10) add 100, not 50. A box wholly off screen has x1 <= x0 or y1 <=
    // y0 and must be skipped, since two negative sides would multiply to a positive area.
    void Tri(Vec2 a, Vec2 b, Vec2 c) {
        float x0 = std::max(0.f, std::min({a.x, b.x, c.x})), x1 = std::min((float)W, std::max({a.x, b.x, c.x}));
        float y0 = std::max(0.f, std::min({a.y, b.y, c.y})), y1 = std::min((float)H, std::max({a.y, b.y, c.y}));
        if (x1 > x0 && y1 > y0) area += (x1 - x0) * (y1 - y0);
    }
    void FillPolygon(std::span<const Vec2> p, Color) override {
        auto idx = TriangulatePolygon(p);
        // Adding 2 to i, rather than subtracting it from size(), keeps an empty index list from
        // wrapping the unsigned size.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) Tri(p[idx[i]], p[idx[i + 1]], p[idx[i + 2]]);
    }
    void FillTriangles(std::span<const Vertex> v, std::span<const int> idx) override {
        for (size_t i = 0; i + 2 < idx.size(); i += 3) Tri(v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position);
    }
    void DrawText(std::string_view, Vec2, float, Color, TextAlign, TextVAlign) override {}
    Vec2 MeasureText(std::string_view t, float h) override { return EstimateTextSize(t, h); }
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    void SetFullscreen(bool) override {}
    bool fullscreen() const override { return false; }
    std::uint32_t windowId() const override { return 0; }
};
TEST(ZZCost, Shapes) {
    CostBackend b;
    for (int n : {6, 8, 10, 12, 16, 24}) {
        std::vector<Vec2> p;
        for (int i = 0; i < n; ++i) p.push_back({640 + 100 * std::cos(i * 6.2831853f / n), 360 + 100 * std::sin(i * 6.2831853f / n)});
        // No BeginFrame runs in this test, so the sum is cleared by hand for each polygon.
        b.area = 0; b.FillPolygon(p, {});
        std::printf("%d-gon: %.2f x its bbox\n", n, b.area / (200.0 * 200.0));
    }
}
TEST(ZZCost, Arenas) {
    CostBackend b;
    const char* detail = std::getenv("COST_DETAIL");
    for (int i = 0; i < kArenaCount; ++i) {
        World world;
        world.input().SetScreenSize({1280, 720});
        GameObject* cam = world.CreateObject("Main Camera");
        cam->transform().SetPosition({0, 4});
        cam->AddComponent<Camera>()->orthographicSize = 11.7f;
        ArenaLoadResult r = LoadArena(world, i);
        r.sun->SetActive(true);
        r.clouds->SetActive(true);
        // BeginFrame zeroes the sum, so each call is a fresh measurement. 1.0 stands for 1280 x
        // 720 = 921600 pixels; overlapping boxes count again, so the result can exceed 1.
        auto cost = [&] { b.BeginFrame({}); world.render().Draw(b); return b.area / (1280.0 * 720.0); };
        double all = cost();
        std::printf("arena %02d: %.2f screens\n", i, all);
        // atoi turns text that is not a number into 0, which selects arena 0.
        if (detail && std::atoi(detail) == i) {
            std::vector<std::pair<double, std::string>> costs;
            for (GameObject* top : r.root->children()) {
                auto kids = top->children();
                for (size_t k = 0; k < kids.size(); ++k) {
                    // A child's cost is the full cost minus the cost without it. It is switched
                    // back on so that the next child is measured against the same scene.
                    kids[k]->SetActive(false);
                    costs.push_back({all - cost(), top->name + "/" + std::to_string(k) + " " + kids[k]->name});
                    kids[k]->SetActive(true);
                }
            }
            std::sort(costs.rbegin(), costs.rend());
            for (int k = 0; k < 15; ++k) std::printf("   %.3f %s\n", costs[k].first, costs[k].second.c_str());
        }
    }
}
}  // namespace
}  // namespace ka
