// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes as a string file and as a composite file. The table must
// neither crash nor leak, and fetching every key, with and without arguments, must work.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/util/log.h"
#include "text/string_resource_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ka::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ka::StringResourceManager table;
    table.LoadStringText(text, "fuzz");
    table.LoadCompositeText(text, "fuzz");  // composites over the entries just loaded
    for (const std::string& key : table.GetStringKeys()) {
        (void)table.GetString(key);
        (void)table.GetString(key, "a", 2, 3.5);
    }
    (void)ka::UnescapeText(text);
    (void)ka::StringResourceManager::ConvertPlaceHolders(text);
    const ka::FormatArg args[] = {"x", "y"};
    (void)ka::FormatText(text, args);
    ka::Log::ClearCaptured();  // the captured log would grow over millions of runs
    return 0;
}
