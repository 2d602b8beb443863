// SPDX-License-Identifier: MIT
#pragma once
// A backend that keeps every draw call of its last frame so the frame can be drawn
// again later through another backend: benchmarks replay a recorded fight frame
// through the real renderer, tests compare two drawing paths on the same calls.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_backend.h"

namespace ka {

/// One recorded draw call.
struct RecordedCall {
    enum class Kind { Polygon, Triangles, Text };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;      // Polygon
    std::vector<Vertex> vertices;  // Triangles
    std::vector<int> indices;      // Triangles
    std::string text;              // Text
    Vec2 anchor;                   // Text
    float pixelHeight = 0.0f;      // Text
    Color color;                   // Polygon, Text
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
};

/// The calls between one BeginFrame and its EndFrame, in order.
struct RecordedFrame {
    Color clear = Color::Black();
    int width = 0, height = 0;
    std::vector<RecordedCall> calls;

    /// Sends BeginFrame, every call and EndFrame to `target`.
    void Replay(RenderBackend& target) const;
    /// Triangles the calls amount to (a polygon of n points counts n - 2).
    long long triangleCount() const;
};

class RecordingRenderBackend final : public RenderBackend {
public:
    /// Reports `width` x `height` (at least 1). Text is measured by `measure` when
    /// given (so layout matches a real font), by EstimateTextSize otherwise.
    explicit RecordingRenderBackend(int width = 1280, int height = 720, RenderBackend* measure = nullptr);

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void FillPolygon(std::span<const Vec2> points, Color color) override;
    void FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawText(std::string_view utf8, Vec2 anchorPixel, float pixelHeight, Color color, TextAlign align,
                  TextVAlign valign) override;
    Vec2 MeasureText(std::string_view utf8, float pixelHeight) override;
    /// Always false: nothing is rasterised here.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) override;
    void SetFullscreen(bool fullscreen) override { m_fullscreen = fullscreen; }
    bool fullscreen() const override { return m_fullscreen; }
    std::uint32_t windowId() const override { return 0; }

    /// The frame in progress, or the last one once it ended.
    const RecordedFrame& frame() const { return m_frame; }

private:
    int m_width, m_height;
    RenderBackend* m_measure;
    bool m_fullscreen = false;
    bool m_inFrame = false;
    RecordedFrame m_frame;
};

}  // namespace ka
