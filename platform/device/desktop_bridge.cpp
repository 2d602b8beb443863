// SPDX-License-Identifier: MIT
#include "platform/device/desktop_bridge.h"

#include "platform/util/log.h"

namespace ka {
namespace {
// Carries out bridge calls by writing a debug line and doing nothing else. The four overrides
// differ just in the empty value they return, and LogCall borrows NativeBridge::FormatCall so that
// the line matches the entry in the bridge's own call log. Nothing is stored here.
void LogCall(std::string_view className, std::string_view method, const std::vector<std::string>& args) {
    Log::Debug("bridge: " + NativeBridge::FormatCall(className, method, args));
}
}  // namespace

void DesktopBridge::CallStatic(std::string_view className, std::string_view method,
                               const std::vector<std::string>& args) {
    LogCall(className, method, args);
}

std::string DesktopBridge::CallStaticString(std::string_view className, std::string_view method,
                                            const std::vector<std::string>& args) {
    LogCall(className, method, args);
    return {};
}

int DesktopBridge::CallStaticInt(std::string_view className, std::string_view method,
                                 const std::vector<std::string>& args) {
    LogCall(className, method, args);
    return 0;
}

bool DesktopBridge::CallStaticBool(std::string_view className, std::string_view method,
                                   const std::vector<std::string>& args) {
    LogCall(className, method, args);
    // The same answer a plug-in gives for a real no; a caller cannot tell the two apart.
    return false;
}

}  // namespace ka
