#include "platform/render/font_locator.h"
#include "platform/render/sdl_render_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "platform/render/polygon_triangulate.h"
#include "platform/util/assert.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// Vertices further out than this are pulled in: the software rasteriser works in
// fixed point and overflows on absurd coordinates. 32768 px is dozens of screens away.
constexpr float kCoordLimit = 32768.0f;
constexpr int kMaxFontPixels = 1024;
constexpr int kMaxOpenFonts = 12;
constexpr std::size_t kMaxCachedTexts = 256;
constexpr std::size_t kMaxCachedTextBytes = 32u << 20;
// One text texture may not exceed this many pixels on a side (GL's usual limit).
constexpr int kMaxTextSide = 8192;

Uint8 ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // also catches NaN
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

float ClampCoord(float v) {
    if (!(v > -kCoordLimit)) return -kCoordLimit;
    if (!(v < kCoordLimit)) return kCoordLimit;
    return v;
}

SDL_Vertex ToSdl(Vec2 p, SDL_Color color) {
    return {{ClampCoord(p.x), ClampCoord(p.y)}, color, {0.0f, 0.0f}};
}

// Font size in SDL_ttf points: at its 72 dpi default one point is one pixel of em.
int FontPixels(float pixelHeight) {
    if (!std::isfinite(pixelHeight) || pixelHeight < 0.5f) return 0;
    return std::min(kMaxFontPixels, static_cast<int>(std::lround(pixelHeight)));
}

struct TextCommand {
    std::string key;
    int fontPixels = 0;
    int wrappedAlign = 0;
    SDL_FRect dst{};
    SDL_Color color{};
};

struct Command {
    bool text = false;
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;
    int textIndex = 0;
};

// One frame's draw calls, kept after present so a screenshot can redraw it.
struct FrameRecord {
    SDL_Color clear{0, 0, 0, 255};
    int width = 0, height = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Command> commands;
    std::vector<TextCommand> texts;

    void Reset(SDL_Color c, int w, int h) {
        clear = c;
        width = w;
        height = h;
        vertices.clear();
        indices.clear();
        commands.clear();
        texts.clear();
    }
    // Starts or extends a geometry run; returns the offset to add to the caller's indices.
    int OpenGeometry() {
        const int first = static_cast<int>(vertices.size());
        if (commands.empty() || commands.back().text) {
            Command cmd;
            cmd.firstVertex = first;
            cmd.firstIndex = static_cast<int>(indices.size());
            commands.push_back(cmd);
        }
        return first - commands.back().firstVertex;
    }
    void CloseGeometry() {
        Command& cmd = commands.back();
        cmd.vertexCount = static_cast<int>(vertices.size()) - cmd.firstVertex;
        cmd.indexCount = static_cast<int>(indices.size()) - cmd.firstIndex;
    }
};

struct TextEntry {
    std::string key;
    SDL_Texture* texture = nullptr;  // null for text with no visible pixels
    int w = 0, h = 0;
    std::size_t bytes = 0;
};

struct FontSlot {
    int pixels = 0;
    TTF_Font* font = nullptr;
};

std::string TextKey(std::string_view utf8, int fontPixels, int wrappedAlign) {
    std::string key;
    key.reserve(utf8.size() + 8);
    key += std::to_string(fontPixels);
    key += static_cast<char>('0' + wrappedAlign);
    key += '|';
    key += utf8;
    return key;
}

}  // namespace

struct SdlRenderBackend::Impl {
    bool videoStarted = false;
    bool ttfStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    std::string rendererName;

    std::string fontPath;        // empty while text is disabled
    std::list<FontSlot> fonts;   // most recently used first
    std::list<TextEntry> texts;  // most recently used first
    std::unordered_map<std::string, std::list<TextEntry>::iterator> textIndex;
    std::size_t textBytes = 0;

    FrameRecord recording;
    FrameRecord presented;
    bool inFrame = false;
    bool havePresented = false;

    std::vector<int> scratchIndices;
    bool loggedBadIndices = false;
    bool loggedDrawError = false;
    bool loggedTextError = false;

    ~Impl() {
        ClearTexts();
        CloseFonts();
        if (ttfStarted) TTF_Quit();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void ClearTexts() {
        for (TextEntry& e : texts)
            if (e.texture) SDL_DestroyTexture(e.texture);
        texts.clear();
        textIndex.clear();
        textBytes = 0;
    }

    void CloseFonts() {
        for (FontSlot& f : fonts) TTF_CloseFont(f.font);
        fonts.clear();
    }

    TTF_Font* Font(int pixels) {
        if (fontPath.empty()) return nullptr;
        for (auto it = fonts.begin(); it != fonts.end(); ++it) {
            if (it->pixels != pixels) continue;
            fonts.splice(fonts.begin(), fonts, it);
            return it->font;
        }
        TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pixels);
        if (!font) {
            if (!loggedTextError) {
                Log::Error("Render: cannot open font " + fontPath + " at " +
                           std::to_string(pixels) + " px: " + TTF_GetError());
                loggedTextError = true;
            }
            return nullptr;
        }
        if (static_cast<int>(fonts.size()) >= kMaxOpenFonts) {
            TTF_CloseFont(fonts.back().font);
            fonts.pop_back();
        }
        fonts.push_front({pixels, font});
        return font;
    }

    // The cached texture of this text, rendered on a miss; null when it cannot be drawn.
    const TextEntry* Text(std::string_view utf8, int pixels, int wrappedAlign) {
        std::string key = TextKey(utf8, pixels, wrappedAlign);
        if (auto found = textIndex.find(key); found != textIndex.end()) {
            texts.splice(texts.begin(), texts, found->second);
            return &*found->second;
        }
        TTF_Font* font = Font(pixels);
        if (!font) return nullptr;

        // SDL_ttf needs a terminated string; an embedded NUL ends the text there.
        const std::string text(utf8.substr(0, utf8.find('\0')));
        const bool multiline = text.find('\n') != std::string::npos;
        if (!FitsTexture(font, text)) {
            if (!loggedTextError) {
                Log::Warning("Render: text of " + std::to_string(text.size()) +
                             " bytes too large to draw at " + std::to_string(pixels) + " px");
                loggedTextError = true;
            }
            return nullptr;
        }
        // Rendered white and tinted per draw, so a fading or flashing text reuses one texture.
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = nullptr;
        if (multiline) {
            TTF_SetFontWrappedAlign(font, wrappedAlign);
            surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
        } else if (!text.empty()) {
            surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
        }
        TextEntry entry;
        entry.key = std::move(key);
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
            entry.w = surface->w;
            entry.h = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                entry.bytes = static_cast<std::size_t>(entry.w) * entry.h * 4;
            } else if (!loggedTextError) {
                Log::Error(std::string("Render: cannot make a text texture: ") + SDL_GetError());
                loggedTextError = true;
            }
        } else {
            // Blank text (empty, only spaces or newlines): nothing to draw, but it still
            // takes room; remembered so it is not retried every frame.
            int w = 0;
            if (!text.empty() && !multiline) TTF_SizeUTF8(font, text.c_str(), &w, nullptr);
            entry.w = w;
            entry.h = text.empty() ? 0 : TTF_FontHeight(font);
        }
        textBytes += entry.bytes;
        texts.push_front(std::move(entry));
        textIndex[texts.front().key] = texts.begin();
        Evict();
        return &texts.front();
    }

    bool FitsTexture(TTF_Font* font, const std::string& text) const {
        int widest = 0, lines = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            int w = 0;
            if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, nullptr) != 0) return false;
            widest = std::max(widest, w);
            ++lines;
            start = end + 1;
        }
        const long long tall = static_cast<long long>(lines) * TTF_FontLineSkip(font);
        return widest <= kMaxTextSide && tall <= kMaxTextSide;
    }

    void Evict() {
        // The newest entry always stays: it is about to be drawn.
        while (texts.size() > 1 &&
               (texts.size() > kMaxCachedTexts || textBytes > kMaxCachedTextBytes)) {
            TextEntry& last = texts.back();
            if (last.texture) SDL_DestroyTexture(last.texture);
            textBytes -= last.bytes;
            textIndex.erase(last.key);
            texts.pop_back();
        }
    }

    void OutputSize(int& w, int& h) const {
        w = h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) w = h = 0;
    }

    void Execute(const FrameRecord& frame) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, frame.clear.r, frame.clear.g, frame.clear.b, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const Command& cmd : frame.commands) {
            if (cmd.text) {
                const TextCommand& t = frame.texts[static_cast<std::size_t>(cmd.textIndex)];
                // Looked up again: a frame with very many texts may have pushed it out.
                std::string_view body(t.key);
                body.remove_prefix(body.find('|') + 1);
                const TextEntry* e = Text(body, t.fontPixels, t.wrappedAlign);
                if (!e || !e->texture) continue;
                SDL_SetTextureColorMod(e->texture, t.color.r, t.color.g, t.color.b);
                SDL_SetTextureAlphaMod(e->texture, t.color.a);
                SDL_RenderCopyF(renderer, e->texture, nullptr, &t.dst);
                continue;
            }
            if (cmd.indexCount == 0) continue;
            if (SDL_RenderGeometry(renderer, nullptr, frame.vertices.data() + cmd.firstVertex,
                                   cmd.vertexCount, frame.indices.data() + cmd.firstIndex,
                                   cmd.indexCount) != 0 &&
                !loggedDrawError) {
                Log::Error(std::string("Render: SDL_RenderGeometry failed: ") + SDL_GetError());
                loggedDrawError = true;
            }
        }
    }

    bool ReadBack(const FrameRecord& frame, std::vector<std::uint8_t>& rgba) {
        const int w = frame.width, h = frame.height;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
        SDL_Texture* target = nullptr;
        if (SDL_RenderTargetSupported(renderer))
            target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       w, h);
        bool ok = false;
        if (target && SDL_SetRenderTarget(renderer, target) == 0) {
            Execute(frame);
            ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                      w * 4) == 0;
            SDL_SetRenderTarget(renderer, nullptr);
        } else {
            // No render targets: redraw into the back buffer without presenting. The
            // next BeginFrame clears it again, so nothing of this shows.
            int ow = 0, oh = 0;
            OutputSize(ow, oh);
            if (ow == w && oh == h) {
                Execute(frame);
                ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                          w * 4) == 0;
            } else {
                SDL_SetError("window resized since the frame and no render targets");
            }
        }
        if (target) SDL_DestroyTexture(target);
        if (!ok) {
            Log::Error(std::string("Render: cannot read back the frame: ") + SDL_GetError());
            return false;
        }
        // A screen has no transparency, whatever the blending left in the alpha channel.
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        rgba.swap(pixels);
        return true;
    }

    bool MakeRenderer(const WindowOptions& options) {
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool headless = driver && std::strcmp(driver, "offscreen") == 0;
        const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        const bool forcedAny = forced && *forced;
        const bool forcedSoftware = forcedAny && SDL_strcasecmp(forced, "software") == 0;
        // Headless runs (tests, captures) draw in software unless told otherwise: no GL
        // stack, no driver threads, and the same pixels on every machine.
        const bool wantSoftware = forcedSoftware || (headless && !forcedAny);
        // Without this hint the software renderer presents through a software OpenGL
        // texture, which measured about 2.5x slower and 100 MB heavier here.
        if (headless || wantSoftware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

        if (!OpenWindow(options)) return false;
        if (!wantSoftware) {
            Uint32 flags = SDL_RENDERER_ACCELERATED;
            if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
            renderer = SDL_CreateRenderer(window, -1, flags);
            if (!renderer) {
                Log::Info(std::string("Render: no accelerated renderer (") + SDL_GetError() +
                          "), using software");
                // A fresh window, so its framebuffer is made under the hint below.
                SDL_DestroyWindow(window);
                window = nullptr;
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
                if (!OpenWindow(options)) return false;
            }
        }
        if (!renderer) {
            int index = -1;
            for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
                SDL_RendererInfo info;
                if (SDL_GetRenderDriverInfo(i, &info) == 0 &&
                    std::strcmp(info.name, "software") == 0)
                    index = i;
            }
            renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer) {
            Log::Error(std::string("Render: cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0) {
            rendererName = info.name ? info.name : "";
            software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }

    bool OpenWindow(const WindowOptions& options) {
        // Full-resolution pixels on HiDPI screens; sizes given in screen coordinates.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, options.width), std::max(1, options.height), flags);
        if (!window) {
            Log::Error(std::string("Render: cannot open a window: ") + SDL_GetError());
            return false;
        }
        return true;
    }
};

SdlRenderBackend::SdlRenderBackend() : m_impl(std::make_unique<Impl>()) {}
SdlRenderBackend::~SdlRenderBackend() = default;

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(const WindowOptions& options) {
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
    Impl& impl = *backend->m_impl;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Render: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    impl.videoStarted = true;
    if (!impl.MakeRenderer(options)) return nullptr;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Render: cannot start SDL_ttf, text disabled: ") + TTF_GetError());
    } else {
        impl.ttfStarted = true;
        if (std::optional<std::string> font = GameFontFile()) backend->LoadFont(*font);
    }
    return backend;
}

int SdlRenderBackend::width() const {
    int w, h;
    m_impl->OutputSize(w, h);
    return w;
}

int SdlRenderBackend::height() const {
    int w, h;
    m_impl->OutputSize(w, h);
    return h;
}

void SdlRenderBackend::BeginFrame(Color clear) {
    Impl& impl = *m_impl;
    KA_ASSERT(!impl.inFrame, "BeginFrame called twice without EndFrame");
    impl.inFrame = true;
    int w, h;
    impl.OutputSize(w, h);
    impl.recording.Reset(ToSdl(clear), w, h);
}

void SdlRenderBackend::EndFrame() {
    Impl& impl = *m_impl;
    KA_ASSERT(impl.inFrame, "EndFrame called without BeginFrame");
    impl.inFrame = false;
    impl.Execute(impl.recording);
    SDL_RenderPresent(impl.renderer);
    std::swap(impl.recording, impl.presented);
    impl.havePresented = impl.presented.width > 0 && impl.presented.height > 0;
}

void SdlRenderBackend::FillPolygon(std::span<const Vec2> points, Color color) {
    Impl& impl = *m_impl;
    KA_ASSERT(impl.inFrame, "FillPolygon called outside BeginFrame/EndFrame");
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    TriangulatePolygon(points, impl.scratchIndices);
    if (impl.scratchIndices.empty()) return;
    FrameRecord& frame = impl.recording;
    const int offset = frame.OpenGeometry();
    for (Vec2 p : points) frame.vertices.push_back(ToSdl(p, c));
    for (int i : impl.scratchIndices) frame.indices.push_back(i + offset);
    frame.CloseGeometry();
}

void SdlRenderBackend::FillTriangles(std::span<const Vertex> vertices,
                                     std::span<const int> indices) {
    Impl& impl = *m_impl;
    KA_ASSERT(impl.inFrame, "FillTriangles called outside BeginFrame/EndFrame");
    const int count = static_cast<int>(std::min<std::size_t>(vertices.size(), INT32_MAX / 2));
    for (int i : indices) {
        if (i >= 0 && i < count) continue;
        if (!impl.loggedBadIndices) {
            Log::Error("Render: FillTriangles index " + std::to_string(i) + " outside " +
                       std::to_string(count) + " vertices; call dropped");
            impl.loggedBadIndices = true;
        }
        return;
    }
    const std::size_t indexCount =
        indices.empty() ? static_cast<std::size_t>(count) / 3 * 3 : indices.size() / 3 * 3;
    if (indexCount == 0) return;
    FrameRecord& frame = impl.recording;
    const int offset = frame.OpenGeometry();
    for (const Vertex& v : vertices) frame.vertices.push_back(ToSdl(v.position, ToSdl(v.color)));
    if (indices.empty()) {
        for (std::size_t i = 0; i < indexCount; ++i)
            frame.indices.push_back(static_cast<int>(i) + offset);
    } else {
        for (std::size_t i = 0; i < indexCount; ++i) frame.indices.push_back(indices[i] + offset);
    }
    frame.CloseGeometry();
}

void SdlRenderBackend::DrawText(std::string_view utf8, Vec2 anchorPixel, float pixelHeight,
                                Color color, TextAlign align, TextVAlign valign) {
    Impl& impl = *m_impl;
    KA_ASSERT(impl.inFrame, "DrawText called outside BeginFrame/EndFrame");
    const SDL_Color c = ToSdl(color);
    const int pixels = FontPixels(pixelHeight);
    if (c.a == 0 || pixels == 0 || utf8.empty() || !anchorPixel.isFinite()) return;
    const int wrapped = align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                        : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_LEFT;
    // Single lines render the same whatever the alignment, so they share one entry.
    const int keyAlign = utf8.find('\n') == std::string_view::npos ? 0 : wrapped;
    const TextEntry* e = impl.Text(utf8, pixels, keyAlign);
    if (!e || !e->texture) return;
    const float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
    float x = anchorPixel.x, y = anchorPixel.y;
    if (align == TextAlign::Center) x -= w * 0.5f;
    if (align == TextAlign::Right) x -= w;
    if (valign == TextVAlign::Middle) y -= h * 0.5f;
    if (valign == TextVAlign::Bottom) y -= h;
    // Whole pixels keep the glyphs crisp (no resampling of the texture).
    TextCommand cmd;
    cmd.key = e->key;
    cmd.fontPixels = pixels;
    cmd.wrappedAlign = keyAlign;
    cmd.dst = {ClampCoord(std::round(x)), ClampCoord(std::round(y)), w, h};
    cmd.color = c;
    FrameRecord& frame = impl.recording;
    Command command;
    command.text = true;
    command.textIndex = static_cast<int>(frame.texts.size());
    frame.texts.push_back(std::move(cmd));
    frame.commands.push_back(command);
}

Vec2 SdlRenderBackend::MeasureText(std::string_view utf8, float pixelHeight) {
    Impl& impl = *m_impl;
    const int pixels = FontPixels(pixelHeight);
    if (pixels == 0 || utf8.empty()) return {};
    if (impl.fontPath.empty()) return EstimateTextSize(utf8, pixelHeight);
    const TextEntry* e = impl.Text(utf8, pixels, 0);
    if (!e) return EstimateTextSize(utf8, pixelHeight);
    return {static_cast<float>(e->w), static_cast<float>(e->h)};
}

bool SdlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    Impl& impl = *m_impl;
    if (!impl.havePresented) return false;
    if (!impl.ReadBack(impl.presented, rgba)) return false;
    w = impl.presented.width;
    h = impl.presented.height;
    return true;
}

void SdlRenderBackend::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(m_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0)
        Log::Warning(std::string("Render: cannot change fullscreen: ") + SDL_GetError());
}

bool SdlRenderBackend::fullscreen() const {
    return (SDL_GetWindowFlags(m_impl->window) &
            (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

std::uint32_t SdlRenderBackend::windowId() const { return SDL_GetWindowID(m_impl->window); }

std::string SdlRenderBackend::rendererName() const { return m_impl->rendererName; }

bool SdlRenderBackend::isSoftware() const { return m_impl->software; }

bool SdlRenderBackend::LoadFont(const std::string& path) {
    Impl& impl = *m_impl;
    impl.ClearTexts();
    impl.CloseFonts();
    impl.fontPath.clear();
    impl.loggedTextError = false;
    if (!impl.ttfStarted) {
        Log::Error("Render: SDL_ttf is not running, cannot load font " + path);
        return false;
    }
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
    if (!probe) {
        Log::Error("Render: cannot open font " + path + " (" + TTF_GetError() +
                   "); text will not be drawn");
        return false;
    }
    impl.fonts.push_front({16, probe});
    impl.fontPath = path;
    return true;
}

int SdlRenderBackend::cachedTextCount() const { return static_cast<int>(m_impl->texts.size()); }

}  // namespace ka
