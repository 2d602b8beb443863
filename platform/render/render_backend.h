// SPDX-License-Identifier: MIT
#pragma once
// The low-level drawing surface under the scene's renderers: filled triangles and
// text in pixel space, origin at the top-left, y down. Callers convert from world
// and screen coordinates (which have y up) before drawing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/png_writer.h"
#include "platform/util/math.h"

namespace ka {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

/// One corner of a filled triangle: pixel position and its own colour (colours are
/// interpolated across the triangle, which gives gradients and colour ramps).
struct Vertex {
    Vec2 position;
    Color color;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// Current output size in pixels (follows window resizes and fullscreen).
    virtual int width() const = 0;
    virtual int height() const = 0;

    /// Starts a frame cleared to `clear` (drawn opaque: a window has no transparency).
    /// Frames do not nest; every draw call goes between BeginFrame and EndFrame.
    virtual void BeginFrame(Color clear) = 0;
    /// Finishes the frame and shows it.
    virtual void EndFrame() = 0;

    /// Fills a simple polygon (convex or concave, either winding) given in pixels.
    /// Degenerate outlines draw nothing. The points are not kept.
    virtual void FillPolygon(std::span<const Vec2> points, Color color) = 0;
    /// Fills triangles given as index triples into `vertices`; an empty `indices`
    /// means the vertices themselves are consecutive triples. Out-of-range indices
    /// drop the whole call (with one log line). Nothing is kept after the call.
    virtual void FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices) = 0;

    /// Draws UTF-8 text (lines split at '\n') placed so that `anchorPixel` sits at the
    /// given side/centre of its box. `pixelHeight` is the font size in pixels (the em
    /// size, as a font size in any UI toolkit); a line box is a little taller.
    virtual void DrawText(std::string_view utf8, Vec2 anchorPixel, float pixelHeight, Color color, TextAlign align,
                          TextVAlign valign) = 0;
    /// Size in pixels of the box DrawText would fill for this text; callable any time.
    virtual Vec2 MeasureText(std::string_view utf8, float pixelHeight) = 0;

    /// Copies the last frame finished by EndFrame as tightly packed RGBA bytes, top row
    /// first, alpha 255. Returns false (leaving the outputs alone) when there is none
    /// or the backend cannot read back.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) = 0;

    /// Switches between a desktop-sized borderless fullscreen window and the windowed size.
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool fullscreen() const = 0;
    /// The SDL window id input events refer to; 0 when there is no window.
    virtual std::uint32_t windowId() const = 0;

    /// Saves the last finished frame as a PNG file; false with a log line on failure.
    bool Screenshot(const std::string& path);
};

/// Rough text box for when no font is at hand (null backend, missing font file):
/// 0.6 em per code point on the longest line, 1.17 em per line.
Vec2 EstimateTextSize(std::string_view utf8, float pixelHeight);

}  // namespace ka
