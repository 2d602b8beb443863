// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes as the stored championship record. Reading must never
// crash, and a record it accepts must write back to a text it reads the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modes/championship_control.h"
#include "platform/util/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ka::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    auto record = ka::DataChampion::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (record) {
        auto again = ka::DataChampion::FromJson(record->ToJson());
        if (!again || again->ToJson() != record->ToJson()) std::abort();
        if (record->_countRound < -1 || record->_countRound > 4) std::abort();
    }
    ka::Log::ClearCaptured();
    return 0;
}
