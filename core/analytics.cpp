/*
 * Forwards tracking calls by name to a static native class and keeps the single pointer through
 * which callers reach the current tracker.
 */
#include "core/analytics.h"

#include <string>

#include "platform/device/native_bridge.h"

namespace ka {

namespace {
constexpr std::string_view kSdkClass = "SDKControl";
Analytics g_default;
Analytics* g_current = &g_default;
}  // namespace

void Analytics::logEventFb(std::string_view name, std::string_view key, std::string_view value) {
    NativeBridge::CallStatic(kSdkClass, "logEventFb",
                             {std::string(name), std::string(key), std::string(value)});
}

void Analytics::setUserProperty(std::string_view name, std::string_view value) {
    NativeBridge::CallStatic(kSdkClass, "setUserProperty", {std::string(name), std::string(value)});
}

Analytics& Tracking() { return *g_current; }
// Only the pointer is kept, so an installed tracker must stay alive until it is replaced.
void SetAnalytics(Analytics* analytics) { g_current = analytics ? analytics : &g_default; }

}  // namespace ka
