// SPDX-License-Identifier: MIT
#include "platform/render/recording_render_backend.h"

#include <algorithm>

#include "platform/util/assert.h"

namespace ka {

// Stores a frame's draw calls as data and plays them back. Between BeginFrame and EndFrame each
// draw method appends a RecordedCall to m_frame, and Replay sends them on in that order, so later
// shapes still cover earlier ones. The recorded width and height are not passed to the target, so
// pixel coordinates arrive unscaled.
void RecordedFrame::Replay(RenderBackend& target) const {
    target.BeginFrame(clear);
    for (const RecordedCall& call : calls) {
        switch (call.kind) {
            case RecordedCall::Kind::Polygon:
                target.FillPolygon(call.points, call.color);
                break;
            case RecordedCall::Kind::Triangles:
                target.FillTriangles(call.vertices, call.indices);
                break;
            case RecordedCall::Kind::Text:
                target.DrawText(call.text, call.anchor, call.pixelHeight, call.color, call.align, call.valign);
                break;
        }
    }
    target.EndFrame();
}

long long RecordedFrame::triangleCount() const {
    long long n = 0;
    for (const RecordedCall& call : calls) {
        // The size check keeps a 1-point outline from counting as -1; 5 points count as 3
        // triangles.
        if (call.kind == RecordedCall::Kind::Polygon && call.points.size() >= 3)
            n += static_cast<long long>(call.points.size()) - 2;
        // Without indices the vertices are consecutive triples: 6 vertices make 2 triangles, as do
        // 6 indices over 4 shared vertices.
        if (call.kind == RecordedCall::Kind::Triangles)
            n += static_cast<long long>(call.indices.empty() ? call.vertices.size() / 3 : call.indices.size() / 3);
    }
    return n;
}

// `measure` is kept as a plain pointer and not owned, so it must outlive every MeasureText call
// made here.
RecordingRenderBackend::RecordingRenderBackend(int width, int height, RenderBackend* measure)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_measure(measure) {}

void RecordingRenderBackend::BeginFrame(Color clear) {
    KA_ASSERT(!m_inFrame, "BeginFrame called twice without EndFrame");
    m_inFrame = true;
    // Discards the previous recording; a reference obtained from frame() sees the new one, so copy
    // the frame to keep it.
    m_frame = RecordedFrame{};
    m_frame.clear = clear;
    m_frame.width = m_width;
    m_frame.height = m_height;
}

void RecordingRenderBackend::EndFrame() {
    KA_ASSERT(m_inFrame, "EndFrame called without BeginFrame");
    m_inFrame = false;
}

void RecordingRenderBackend::FillPolygon(std::span<const Vec2> points, Color color) {
    KA_ASSERT(m_inFrame, "FillPolygon called outside BeginFrame/EndFrame");
    RecordedCall call;
    call.kind = RecordedCall::Kind::Polygon;
    // A span owns nothing, so the points are copied to let the frame outlive the caller's buffer.
    call.points.assign(points.begin(), points.end());
    call.color = color;
    m_frame.calls.push_back(std::move(call));
}

void RecordingRenderBackend::FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices) {
    KA_ASSERT(m_inFrame, "FillTriangles called outside BeginFrame/EndFrame");
    RecordedCall call;
    call.kind = RecordedCall::Kind::Triangles;
    call.vertices.assign(vertices.begin(), vertices.end());
    // Stored without a range check; an empty list stays empty and keeps its meaning on replay.
    call.indices.assign(indices.begin(), indices.end());
    m_frame.calls.push_back(std::move(call));
}

void RecordingRenderBackend::DrawText(std::string_view utf8, Vec2 anchorPixel, float pixelHeight, Color color,
                                      TextAlign align, TextVAlign valign) {
    KA_ASSERT(m_inFrame, "DrawText called outside BeginFrame/EndFrame");
    RecordedCall call;
    call.kind = RecordedCall::Kind::Text;
    call.text = std::string(utf8);
    call.anchor = anchorPixel;
    call.pixelHeight = pixelHeight;
    call.color = color;
    call.align = align;
    call.valign = valign;
    m_frame.calls.push_back(std::move(call));
}

// Has no frame assertion, since layout may measure text before BeginFrame.
Vec2 RecordingRenderBackend::MeasureText(std::string_view utf8, float pixelHeight) {
    return m_measure ? m_measure->MeasureText(utf8, pixelHeight) : EstimateTextSize(utf8, pixelHeight);
}

// Leaves the outputs untouched, and makes Screenshot on this backend log an error and return
// false.
bool RecordingRenderBackend::ReadPixels(std::vector<std::uint8_t>&, int&, int&) { return false; }

}  // namespace ka
