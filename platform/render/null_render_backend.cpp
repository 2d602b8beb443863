// SPDX-License-Identifier: MIT
#include "platform/render/null_render_backend.h"

#include <algorithm>

#include "platform/util/assert.h"

namespace ka {

// Stands in for a renderer by counting draw calls and recording texts instead of drawing. Draw
// calls must fall between BeginFrame and EndFrame, which the asserts check through one flag. Each
// call adds to both the frame's counters and the running totals; BeginFrame clears the former and
// the recorded texts, so a frame's results stay readable after EndFrame.
NullRenderBackend::NullRenderBackend(int width, int height)
    : m_width(std::max(1, width)), m_height(std::max(1, height)) {}

void NullRenderBackend::BeginFrame(Color clear) {
    KA_ASSERT(!m_inFrame, "BeginFrame called twice without EndFrame");
    m_inFrame = true;
    m_clear = clear;
    m_frame = RenderStats{};
    m_texts.clear();
}

void NullRenderBackend::EndFrame() {
    KA_ASSERT(m_inFrame, "EndFrame called without BeginFrame");
    m_inFrame = false;
    ++m_frame.frames;
    ++m_total.frames;
}

void NullRenderBackend::FillPolygon(std::span<const Vec2> /*points*/, Color /*color*/) {
    KA_ASSERT(m_inFrame, "FillPolygon called outside BeginFrame/EndFrame");
    ++m_frame.polygons;
    ++m_total.polygons;
}

void NullRenderBackend::FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices) {
    KA_ASSERT(m_inFrame, "FillTriangles called outside BeginFrame/EndFrame");
    // Without indices, every three vertices form a triangle; with them, 4 vertices and 6 indices
    // count as 2. Integer division drops an incomplete triangle.
    const auto count = static_cast<long long>(indices.empty() ? vertices.size() / 3 : indices.size() / 3);
    ++m_frame.triangleBatches;
    ++m_total.triangleBatches;
    m_frame.triangles += count;
    m_total.triangles += count;
}

void NullRenderBackend::DrawText(std::string_view utf8, Vec2 anchorPixel, float pixelHeight, Color color,
                                 TextAlign align, TextVAlign valign) {
    KA_ASSERT(m_inFrame, "DrawText called outside BeginFrame/EndFrame");
    ++m_frame.texts;
    ++m_total.texts;
    // The text is copied into an owned string, since the view's characters may be gone once the
    // call returns.
    m_texts.push_back({std::string(utf8), anchorPixel, pixelHeight, color, align, valign});
}

Vec2 NullRenderBackend::MeasureText(std::string_view utf8, float pixelHeight) {
    return EstimateTextSize(utf8, pixelHeight);
}

bool NullRenderBackend::ReadPixels(std::vector<std::uint8_t>& /*rgba*/, int& /*w*/, int& /*h*/) { return false; }

void NullRenderBackend::SetSize(int width, int height) {
    m_width = std::max(1, width);
    m_height = std::max(1, height);
}

// Recorded texts and the in-frame flag are left as they are.
void NullRenderBackend::ResetStats() {
    m_total = RenderStats{};
    m_frame = RenderStats{};
}

}  // namespace ka
