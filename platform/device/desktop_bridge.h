// SPDX-License-Identifier: MIT
#pragma once
// The native bridge on desktop, where there are no plug-ins: each call is logged as
// "bridge: Class.method(args)" and returns the empty value.
#include "platform/device/native_bridge.h"

namespace ka {

class DesktopBridge final : public BridgeBackend {
public:
    /// Logs the call.
    void CallStatic(std::string_view className, std::string_view method, const std::vector<std::string>& args) override;
    /// Logs the call; returns "".
    std::string CallStaticString(std::string_view className, std::string_view method,
                                 const std::vector<std::string>& args) override;
    /// Logs the call; returns 0.
    int CallStaticInt(std::string_view className, std::string_view method,
                      const std::vector<std::string>& args) override;
    /// Logs the call; returns false.
    bool CallStaticBool(std::string_view className, std::string_view method,
                        const std::vector<std::string>& args) override;
};

}  // namespace ka
