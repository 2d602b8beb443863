// SPDX-License-Identifier: MIT
#include "core/analytics.h"

#include <string>

#include "services/sdk_control.h"

namespace ka {

namespace {
// Forwards events and user properties to the SDK facade unless another tracker is installed;
// g_current is never null, so Tracking dereferences it unchecked.
Analytics g_default;
Analytics* g_current = &g_default;
}  // namespace

void Analytics::logEventFb(std::string_view name, std::string_view key, std::string_view value) {
    ConstantSdk::Get().logEventFb(std::string(name), std::string(key), std::string(value));
}

void Analytics::setUserProperty(std::string_view name, std::string_view value) {
    ConstantSdk::Get().setUserProperty(std::string(name), std::string(value));
}

Analytics& Tracking() { return *g_current; }
// Only the pointer is kept, so `analytics` must stay alive until it is replaced.
void SetAnalytics(Analytics* analytics) { g_current = analytics ? analytics : &g_default; }

}  // namespace ka
