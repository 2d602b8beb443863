// SPDX-License-Identifier: MIT
#include "platform/app/application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/app/fixed_frame_loop.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/data/resources.h"
#include "platform/device/native_bridge.h"
#include "platform/input/input_state.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/png_reader.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/time/presentation.h"
#include "platform/util/log.h"

namespace ka {

namespace {

Key MapScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_AC_BACK:
            return Key::AndroidBack;
        default:
            return Key::Unknown;
    }
}

GamepadButton MapButton(Uint8 b, bool& ok) {
    ok = true;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            ok = false;
            return GamepadButton::A;
    }
}

// SDL's touch finger ids are large and sparse; the game sees small ones from 1 up
// (0 belongs to the mouse).
struct FingerMap {
    std::unordered_map<SDL_FingerID, int> ids;
    // Returns the finger's existing id, or gives it the lowest one not in use. With 1 and 3 held,
    // a new finger gets 2.
    int Get(SDL_FingerID f) {
        auto it = ids.find(f);
        if (it != ids.end()) return it->second;
        int id = 1;
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (auto& kv : ids)
                if (kv.second == id) taken = true;
            if (!taken) break;
        }
        ids[f] = id;
        return id;
    }
    // Must follow each lifted finger, otherwise its number stays taken and later touches get ever
    // higher ids.
    void Release(SDL_FingerID f) { ids.erase(f); }
};

// A slot is in use while its pointer in pads is set. Unplugging clears the pointer but leaves the
// old value in ids, which is why IndexOf tests both.
struct Pads {
    SDL_GameController* pads[kMaxGamepads] = {};
    SDL_JoystickID ids[kMaxGamepads] = {-1, -1, -1, -1};
    int IndexOf(SDL_JoystickID id) const {
        for (int i = 0; i < kMaxGamepads; ++i)
            if (pads[i] && ids[i] == id) return i;
        return -1;
    }
};

FingerMap g_fingers;
Pads g_pads;

}  // namespace

Application::Application(const AppOptions& options) : m_options(options) {}

Application::~Application() {
    // Sources left in the world fall back to the built-in null mixer before ours goes.
    AudioSystem::SetDefaultBackend(nullptr);
    for (auto*& p : g_pads.pads)
        if (p) {
            SDL_GameControllerClose(p);
            // The table outlives this object, so the slot is marked free instead of keeping a
            // pointer to a closed controller.
            p = nullptr;
        }
}

namespace {
// The icon the desktop shows in the task bar and the window switcher; without it a window
// manager shows a generic one.
void SetWindowIcon(SDL_Window* window) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!LoadPng(AssetsRoot() + "/icons/knockabout.png", rgba, w, h)) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
}
}  // namespace

namespace {
// SDL's own warnings and errors (a renderer that cannot start, a controller mapping
// refused) land in our log with our levels; its debug chatter only with --verbose.
void SdlLogToOurs(void*, int /*category*/, SDL_LogPriority priority, const char* message) {
    LogLevel level = priority <= SDL_LOG_PRIORITY_DEBUG  ? LogLevel::Debug
                     : priority == SDL_LOG_PRIORITY_INFO ? LogLevel::Info
                     : priority == SDL_LOG_PRIORITY_WARN ? LogLevel::Warning
                                                         : LogLevel::Error;
    Log::Write(level, std::string("SDL: ") + (message ? message : ""));
}
}  // namespace

void RouteSdlLog() {
    SDL_LogSetOutputFunction(SdlLogToOurs, nullptr);
    SDL_LogSetAllPriority(Log::EchoLevel() == LogLevel::Debug ? SDL_LOG_PRIORITY_DEBUG : SDL_LOG_PRIORITY_WARN);
}

bool ShowsNothingUnasked(const char* driver, const char* askedFor) {
    if (!driver) return false;
    const bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return invisible && !(askedFor && *askedFor);
}

bool Application::Open() {
    if (m_options.headless) {
        m_renderer = std::make_unique<NullRenderBackend>(m_options.width, m_options.height);
        m_world.input().SetScreenSize({static_cast<float>(m_options.width), static_cast<float>(m_options.height)});
        return true;
    }
    RouteSdlLog();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    WindowOptions wo;
    wo.width = m_options.width;
    wo.height = m_options.height;
    wo.fullscreen = m_options.fullscreen;
    wo.vsync = m_options.vsync;
    m_renderer = SdlRenderBackend::Create(wo);
    if (!m_renderer) {
        Log::Error("could not open a window (set SDL_VIDEODRIVER=offscreen or use --headless without a display)");
        return false;
    }
    if (ShowsNothingUnasked(SDL_GetCurrentVideoDriver(), SDL_getenv("SDL_VIDEODRIVER"))) {
        // With no display SDL quietly falls back to a driver that draws into memory: the
        // game would run for ever with nobody able to see or quit it.
        m_renderer.reset();
        Log::Error(
            "no display found (DISPLAY and WAYLAND_DISPLAY are not set); use --headless, or "
            "SDL_VIDEODRIVER=offscreen to draw into memory");
        return false;
    }
    if (SDL_Window* window = SDL_GetWindowFromID(m_renderer->windowId())) {
        // Below this the set-up screen's buttons and the two life bars no longer fit.
        SDL_SetWindowMinimumSize(window, 640, 360);
        SetWindowIcon(window);
        if (SDL_Renderer* r = SDL_GetRenderer(window)) {
            SDL_RendererInfo info;
            m_vsyncActive = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        }
    }
    if (m_options.vsync && !m_vsyncActive)
        Log::Debug("vsync unavailable with this renderer; frames are paced by the clock");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        Log::Warning(std::string("game controllers unavailable: ") + SDL_GetError());
    m_sdlEvents = true;
    m_audio = std::make_unique<MixerAudioBackend>();
    AudioSystem::SetDefaultBackend(m_audio.get());
    m_world.input().SetScreenSize({static_cast<float>(m_renderer->width()), static_cast<float>(m_renderer->height())});
    return true;
}

void Application::PumpEvents() {
    if (!m_sdlEvents) return;
    InputState& in = m_world.input();
    SDL_Window* window = SDL_GetWindowFromID(m_renderer->windowId());
    int winW = m_renderer->width(), winH = m_renderer->height();
    if (window) SDL_GetWindowSize(window, &winW, &winH);
    float outW = static_cast<float>(m_renderer->width()), outH = static_cast<float>(m_renderer->height());
    // Window coordinates (y down) to output pixels (y up).
    auto toScreen = [&](float x, float y) {
        float sx = winW > 0 ? outW / static_cast<float>(winW) : 1.0f;
        float sy = winH > 0 ? outH / static_cast<float>(winH) : 1.0f;
        return Vec2{x * sx, outH - y * sy};
    };
    if (in.textInputWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (in.textInputWanted())
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                m_quit = true;
                break;
            case SDL_TEXTINPUT:
                in.TextInput(e.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                SDL_Scancode sc = e.key.keysym.scancode;
                if (down && !e.key.repeat &&
                    (sc == SDL_SCANCODE_F11 || (sc == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                    m_renderer->SetFullscreen(!m_renderer->fullscreen());
                    NoteWindowChange();
                    break;
                }
                if (e.key.repeat) break;
                Key k = MapScancode(sc);
                if (k != Key::Unknown) in.KeyEvent(k, down);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                in.MouseMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                in.MouseMove(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                in.MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vec2 p{e.tfinger.x * outW, (1.0f - e.tfinger.y) * outH};
                int id = g_fingers.Get(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN)
                    in.TouchDown(id, p);
                else if (e.type == SDL_FINGERMOTION)
                    in.TouchMove(id, p);
                else {
                    in.TouchUp(id, p);
                    g_fingers.Release(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: {
                SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
                if (!c) break;
                SDL_JoystickID jid = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                if (g_pads.IndexOf(jid) >= 0) {
                    SDL_GameControllerClose(c);
                    break;
                }
                for (int i = 0; i < kMaxGamepads; ++i)
                    if (!g_pads.pads[i]) {
                        g_pads.pads[i] = c;
                        g_pads.ids[i] = jid;
                        in.GamepadConnected(i, true);
                        Log::Info(std::string("game controller ") + std::to_string(i + 1) + ": " +
                                  SDL_GameControllerName(c));
                        c = nullptr;
                        break;
                    }
                if (c) SDL_GameControllerClose(c);
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                int i = g_pads.IndexOf(e.cdevice.which);
                if (i < 0) break;
                SDL_GameControllerClose(g_pads.pads[i]);
                g_pads.pads[i] = nullptr;
                in.GamepadConnected(i, false);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                int i = g_pads.IndexOf(e.caxis.which);
                if (i < 0) break;
                float v = static_cast<float>(e.caxis.value) / 32767.0f;
                switch (e.caxis.axis) {
                    case SDL_CONTROLLER_AXIS_LEFTX:
                        in.GamepadAxis(i, 0, v);
                        break;
                    case SDL_CONTROLLER_AXIS_LEFTY:
                        in.GamepadAxis(i, 1, -v);
                        break;  // SDL's y points down
                    case SDL_CONTROLLER_AXIS_RIGHTX:
                        in.GamepadAxis(i, 2, v);
                        break;
                    case SDL_CONTROLLER_AXIS_RIGHTY:
                        in.GamepadAxis(i, 3, -v);
                        break;
                    default:
                        break;
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                int i = g_pads.IndexOf(e.cbutton.which);
                bool ok = false;
                GamepadButton b = MapButton(e.cbutton.button, ok);
                if (i >= 0 && ok) in.GamepadButtonEvent(i, b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.WindowFocusLost();
                if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
                    m_onPause)
                    m_onPause();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) NoteWindowChange();
                break;
            default:
                break;
        }
    }
}

void Application::NoteWindowChange() {
    if (m_options.onWindowChanged) m_windowChangedAt = m_clock;
}

// A drag sends a stream of sizes: the store gets the last one, once the window has
// been still for a moment (or when the game ends).
void Application::SaveWindowIfDue(bool now) {
    if (m_windowChangedAt < 0.0 || (!now && m_clock - m_windowChangedAt < 0.5)) return;
    m_windowChangedAt = -1.0;
    SDL_Window* window = SDL_GetWindowFromID(m_renderer->windowId());
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    m_options.onWindowChanged(m_renderer->fullscreen(), w, h);
}

double Application::RefreshPeriod() const {
    SDL_Window* window = m_renderer ? SDL_GetWindowFromID(m_renderer->windowId()) : nullptr;
    SDL_DisplayMode mode;
    if (window && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

namespace {
// With --verbose, how evenly frames were shown: the spread is what a player sees as judder.
void LogFramePacing(std::vector<float>& frameSeconds, bool vsync, long long gameFrames, double seconds) {
    if (frameSeconds.size() < 10) return;
    std::sort(frameSeconds.begin(), frameSeconds.end());
    double sum = 0.0, sq = 0.0;
    for (float f : frameSeconds) sum += f;
    const double mean = sum / static_cast<double>(frameSeconds.size());
    for (float f : frameSeconds) sq += (f - mean) * (f - mean);
    auto at = [&](double q) {
        return 1e3 * frameSeconds[static_cast<std::size_t>(q * static_cast<double>(frameSeconds.size() - 1))];
    };
    char line[256];
    std::snprintf(line, sizeof line,
                  "frame pacing (%s): %zu frames shown, %.1f per second, %.1f game frames per second; "
                  "frame ms mean %.2f, sd %.2f, p5 %.2f, median %.2f, p95 %.2f, max %.2f",
                  vsync ? "vsync" : "clock", frameSeconds.size(), static_cast<double>(frameSeconds.size()) / seconds,
                  static_cast<double>(gameFrames) / seconds, 1e3 * mean,
                  1e3 * std::sqrt(sq / static_cast<double>(frameSeconds.size())), at(0.05), at(0.5), at(0.95), at(1.0));
    Log::Debug(line);
}
}  // namespace

int Application::Run() {
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    auto last = begin;
    // Windowed, the game advances in whole physics steps of real time and draws between
    // them; headless runs one step per frame as fast as it can, with nothing to blend.
    FixedFrameLoop loop(m_world, !m_options.headless);
    if (m_options.frames > 0) loop.SetFrameLimit(m_options.frames);
    // Hit-stops, slow motion and the view's shake are for a player watching a window.
    Presentation::SetEnabled(!m_options.headless);
    // A renderer that promises vsync but presents at once (some drivers, virtual
    // displays) would spin a core: watch the first frames and pace by the clock if so.
    bool sleepPaced = !m_vsyncActive;
    int watched = 0;
    double watchedSeconds = 0.0;
    const double refresh = m_options.headless ? 0.0 : RefreshPeriod();
    std::vector<float> shown;  // display frame times, for the pacing line
    long long frame = 0;
    while (!m_quit) {
        auto frameStart = Clock::now();
        m_clock = std::chrono::duration<double>(frameStart - begin).count();
        PumpEvents();
        NativeBridge::DeliverCallbacks();
        if (m_options.headless) {
            m_world.Frame(TimeState::kFixedDeltaTime);
            ++frame;
        } else {
            double dt = frame == 0 ? 0.0 : std::chrono::duration<double>(frameStart - last).count();
            loop.Advance(dt);
            if (frame > 0 && shown.size() < 1'000'000) shown.push_back(static_cast<float>(dt));
            frame = loop.gameFrames();
            if (!sleepPaced && watched < 60) {
                watchedSeconds += dt;
                if (++watched == 60 && watchedSeconds / 59.0 < refresh * 0.25) {
                    sleepPaced = true;
                    Log::Debug("vsync does not pace this display; frames are paced by the clock");
                }
            }
        }
        last = frameStart;
        // A replay runs on to its last recorded frame: the recorded run may have drawn a
        // frame or two more after the game asked to quit than this one would.
        const bool replayGoesOn = m_world.input().playingBack() && m_options.frames > 0 && frame < m_options.frames;
        if (m_world.input().quitRequested() && !replayGoesOn) m_quit = true;
        bool lastFrame = m_options.frames > 0 && frame >= m_options.frames;
        // The last frame shows the step's own poses, so a screenshot does not depend on
        // where between two steps the clock happened to be.
        if (m_options.headless || lastFrame)
            m_world.render().Draw(*m_renderer);
        else
            loop.Draw(*m_renderer);
        m_renderer->EndFrame();
        // Sound is synthesised on a worker once the first frame is up (started earlier,
        // its page faults slow the first frame down); headless runs never build any.
        if (frame >= 1 && !m_options.headless) Clips().BuildInBackground();
        SaveWindowIfDue(false);
        if (lastFrame) {
            if (!m_options.screenshot.empty()) {
                if (m_options.headless) {
                    Log::Error(
                        "--screenshot needs a renderer: run without --headless (SDL_VIDEODRIVER=offscreen works "
                        "without a display)");
                    return 1;
                }
                if (!m_renderer->Screenshot(m_options.screenshot)) return 1;
                Log::Info("screenshot written to " + m_options.screenshot);
            }
            break;
        }
        if (!m_options.headless && sleepPaced) {
            // Without vsync, one frame per refresh of the display: smooth with the blend,
            // and no core spent on frames nobody sees.
            auto budget = std::chrono::duration<double>(refresh);
            auto spent = Clock::now() - frameStart;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    Presentation::SetEnabled(false);
    Presentation::Reset();
    if (!m_options.headless) {
        SaveWindowIfDue(true);
        LogFramePacing(shown, !sleepPaced, loop.gameFrames(),
                       std::chrono::duration<double>(Clock::now() - begin).count());
    }
    return 0;
}

}  // namespace ka
