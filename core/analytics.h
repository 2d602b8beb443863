// SPDX-License-Identifier: MIT
#pragma once
// What the game reports to analytics. Calls are one-way: the game never reads a result.
// The default sends each call through the plug-in's facade to its analytics class.
#include <string_view>

namespace ka {

class Analytics {
public:
    virtual ~Analytics() = default;
    /// One event of the catalogue: name, parameter key, parameter value.
    virtual void logEventFb(std::string_view name, std::string_view key, std::string_view value);
    /// A user property, sent as text.
    virtual void setUserProperty(std::string_view name, std::string_view value);
    /// The ad policy's end-of-game counter, reported with the "level" property. The ad
    /// policy keeps it; until it exposes it, this reads 0.
    virtual int EndGameCounter() const { return 0; }
};

/// The tracker in force; the plug-in-forwarding default until SetAnalytics is called.
Analytics& Tracking();
/// Installs `analytics` (not owned; null puts the default back). Main thread only.
void SetAnalytics(Analytics* analytics);

}  // namespace ka
