// SPDX-License-Identifier: MIT
#pragma once
// What the native plug-in's callbacks carry, and the event lists the facades raise.
#include <functional>
#include <string>
#include <vector>

namespace ka {

struct AdListenerEventAgr {
    std::string adsType;  // always empty: the plug-in does not say
    std::string param;    // the placement the plug-in reports
    std::string error;    // the error text, empty when none
};

struct SDKInitListenerEventArgs {
    int paramInt = 0;
    std::string paramString;
};

struct BannerGListenerEventArgs {
    std::string paramString;
};

/// A list of handlers for one event. It starts with one empty handler, so raising an event
/// nobody listens to is harmless.
template <typename Args>
class SdkEvent {
public:
    using Handler = std::function<void(const Args&)>;
    SdkEvent() {
        m_handlers.push_back([](const Args&) {});
    }
    void Add(Handler h) { m_handlers.push_back(std::move(h)); }
    /// Calls every handler in the order they were added; a handler added while raising
    /// hears the next raise.
    void Raise(const Args& args) const {
        const std::vector<Handler> copy = m_handlers;
        for (const Handler& h : copy) h(args);
    }
    std::size_t size() const { return m_handlers.size(); }

private:
    std::vector<Handler> m_handlers;
};

}  // namespace ka
