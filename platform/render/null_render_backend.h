// SPDX-License-Identifier: MIT
#pragma once
// A backend with no window that only counts what it is asked to draw: the headless
// world of tests and the simulator uses it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/render_backend.h"

namespace ka {

/// Draw calls seen by a NullRenderBackend.
struct RenderStats {
    long long frames = 0;           // EndFrame calls
    long long polygons = 0;         // FillPolygon calls
    long long triangleBatches = 0;  // FillTriangles calls
    long long triangles = 0;        // triangles passed to FillTriangles
    long long texts = 0;            // DrawText calls
};

/// One DrawText call, kept so tests can check what a frame showed.
struct DrawnText {
    std::string text;
    Vec2 anchor;
    float pixelHeight = 0.0f;
    Color color;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
};

class NullRenderBackend final : public RenderBackend {
public:
    /// A logical output of `width` x `height` pixels (clamped to at least 1).
    explicit NullRenderBackend(int width = 1280, int height = 720);

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void FillPolygon(std::span<const Vec2> points, Color color) override;
    void FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawText(std::string_view utf8, Vec2 anchorPixel, float pixelHeight, Color color, TextAlign align,
                  TextVAlign valign) override;
    /// EstimateTextSize: the same answer every run, with no font involved.
    Vec2 MeasureText(std::string_view utf8, float pixelHeight) override;
    /// Always false: nothing is rasterised.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) override;
    void SetFullscreen(bool fullscreen) override { m_fullscreen = fullscreen; }
    bool fullscreen() const override { return m_fullscreen; }
    std::uint32_t windowId() const override { return 0; }

    /// Simulates a window resize; takes effect at once.
    void SetSize(int width, int height);
    /// Counts since construction or the last ResetStats.
    const RenderStats& stats() const { return m_total; }
    /// Counts of the frame in progress, or of the last one once it ended.
    const RenderStats& frameStats() const { return m_frame; }
    /// Texts of the frame in progress, or of the last one once it ended.
    const std::vector<DrawnText>& frameTexts() const { return m_texts; }
    /// The colour the current or last frame was cleared to.
    Color clearColor() const { return m_clear; }
    bool inFrame() const { return m_inFrame; }
    void ResetStats();

private:
    int m_width;
    int m_height;
    bool m_fullscreen = false;
    bool m_inFrame = false;
    Color m_clear = Color::Black();
    RenderStats m_total;
    RenderStats m_frame;
    std::vector<DrawnText> m_texts;
};

}  // namespace ka
