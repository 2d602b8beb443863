// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes as the plug-in's more-games text. The list must never crash,
// and every entry it keeps must read back as plain strings.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/util/log.h"
#include "services/ads_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ka::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const ka::ListMoregame list = ka::ListMoregame::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    std::size_t total = 0;
    for (const ka::OneMoregame& app : list.apps) total += app.pkm.size() + app.title.size() + app.cover.size();
    (void)total;
    ka::Log::ClearCaptured();
    return 0;
}
