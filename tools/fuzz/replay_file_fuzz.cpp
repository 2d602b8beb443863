// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes as a replay file. Reading must never crash; a file that reads
// must write back to text that reads again to the same text, and its input, fed to the
// game's input frame by frame, must never reach past an array.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/replay.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ka::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    ka::Replay replay;
    const std::string error = ka::ParseReplay(std::string_view(reinterpret_cast<const char*>(data), size), replay);
    if (error.empty()) {
        const std::string text = ka::FormatReplay(replay);
        ka::Replay again;
        if (!ka::ParseReplay(text, again).empty() || ka::FormatReplay(again) != text) std::abort();
        static ka::World world;
        ka::InputState& in = world.input();
        const ka::InputFrame* next = nullptr;
        in.SetPlayback([&next](long long, ka::InputFrame& out) {
            if (!next) return false;
            out = *next;
            return true;
        });
        in.SetTextInputWanted(true);
        for (const ka::InputFrame& f : replay.frames) {
            next = &f;
            in.NewFrame();
        }
        next = nullptr;
        in.NewFrame();
        in.ReleaseAll();
    }
    ka::Log::ClearCaptured();
    return 0;
}
