// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes as the adventure level file. Reading must never crash, and a
// fault must leave only whole levels behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "arenas/load_xml_data.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ka::World* world = [] {
        ka::Log::SetEcho(false);
        return new ka::World();
    }();
    static ka::LoadXmlData* reader = world->CreateObject("Levels")->AddComponent<ka::LoadXmlData>();
    reader->levels.clear();
    reader->Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reader->obj.empty()) std::abort();  // a level in progress never stays behind
    ka::Log::ClearCaptured();
    return 0;
}
