// SPDX-License-Identifier: MIT
#pragma once
// The player's renderer: an SDL window drawn with SDL_Renderer (accelerated when the
// machine offers it, software otherwise) and text from SDL_ttf. SDL stays out of this
// header so the game wiring can hold the backend without seeing SDL.
#include <memory>
#include <string>

#include "platform/render/render_backend.h"

namespace ka {

struct WindowOptions {
    std::string title = "Knockabout";
    int width = 1280;  // window size in screen coordinates when not fullscreen
    int height = 720;
    bool fullscreen = false;
    bool vsync = false;  // only accelerated renderers honour it; the game asks for it
};

class SdlRenderBackend final : public RenderBackend {
public:
    /// Opens a resizable window and its renderer; starts SDL video and SDL_ttf (they
    /// count references, so an earlier start elsewhere is fine) and stops them again
    /// in the destructor. Under SDL_VIDEODRIVER=offscreen it draws with the software
    /// renderer. Returns null with a log line when no window or renderer can be made.
    /// A missing font only disables text (one log line).
    static std::unique_ptr<SdlRenderBackend> Create(const WindowOptions& options = {});
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    int width() const override;
    int height() const override;
    /// Draw calls are recorded and sent to SDL in EndFrame, in call order.
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void FillPolygon(std::span<const Vec2> points, Color color) override;
    void FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawText(std::string_view utf8, Vec2 anchorPixel, float pixelHeight, Color color, TextAlign align,
                  TextVAlign valign) override;
    /// Exact box of the rendered text; EstimateTextSize when there is no font.
    Vec2 MeasureText(std::string_view utf8, float pixelHeight) override;
    /// Redraws the last finished frame where nothing shows it (the software renderer's
    /// back buffer while the window keeps the frame's size, else a render target) and
    /// reads it back, so it works after present, after a resize, and with every
    /// renderer and video driver.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) override;
    void SetFullscreen(bool fullscreen) override;
    bool fullscreen() const override;
    std::uint32_t windowId() const override;

    /// The SDL renderer in use, e.g. "opengl" or "software".
    std::string rendererName() const;
    bool isSoftware() const;
    /// Switches text to another TTF file (e.g. a bold face). On failure logs one line,
    /// returns false and text draws nothing until a font loads.
    bool LoadFont(const std::string& path);
    /// On the software renderer, fills triangles span by span and boxes as rects, with
    /// the same pixels as sending every triangle to SDL blended (which is what switching
    /// this off does: the plain path tests and benchmarks compare against). On by
    /// default; other renderers always take the plain path.
    void SetFastFills(bool enabled);
    bool fastFills() const;
    /// Smooth edges for filled shapes, on by default. Where the driver multisamples
    /// (see multisampled) it does the smoothing; elsewhere, the software renderer
    /// included, every slanted outer edge of a FillPolygon or FillTriangles call gets a
    /// rim about a pixel wide fading from the edge's colour to transparent, outside
    /// the shape, so inside pixels keep exactly their colour. Edges that cross fewer
    /// than two pixel rows or columns get none: boxes keep their exact pixels. Applies
    /// to draw calls made after.
    void SetAntialiasing(bool enabled);
    bool antialiasing() const;
    /// Whether the window got a multisampled framebuffer: asked of accelerated GL
    /// renderers, and given up on GL drivers that rasterise on the CPU.
    bool multisampled() const;
    /// Number of rendered texts held in the cache (at most 256).
    int cachedTextCount() const;

private:
    SdlRenderBackend();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace ka
