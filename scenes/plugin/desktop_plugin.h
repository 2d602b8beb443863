// SPDX-License-Identifier: MIT
#pragma once
// The plug-in on the desktop, in-process: it answers the native classes and methods the
// game calls on a phone, so every flow that waits for the plug-in works at a computer.
// Rewarded videos are a short sponsor break the game draws; interstitials a house card;
// analytics lines go to a file in the player's data folder and never leave the machine.
#include <string>
#include <vector>

#include "platform/device/native_bridge.h"
#include "platform/scene/object.h"

namespace ka {

class World;
class GameObject;

enum class AdsMode {
    Rewarded,  // sponsor breaks for rewarded videos, no interstitials (the desktop default)
    Full,      // breaks and house cards
    Off,       // no fill: every load answers an error
};

/// Parses "rewarded", "full" or "off".
bool ParseAdsMode(std::string_view text, AdsMode& mode);

class DesktopPlugin final : public BridgeBackend {
public:
    /// `dataDir` holds analytics.jsonl ("" keeps no file). The world draws the breaks.
    DesktopPlugin(World& world, AdsMode mode, std::string dataDir);

    void CallStatic(std::string_view className, std::string_view method, const std::vector<std::string>& args) override;
    std::string CallStaticString(std::string_view className, std::string_view method,
                                 const std::vector<std::string>& args) override;
    int CallStaticInt(std::string_view, std::string_view, const std::vector<std::string>&) override { return 0; }
    bool CallStaticBool(std::string_view, std::string_view, const std::vector<std::string>&) override { return false; }

    /// Seconds a sponsor break lasts before it pays.
    static constexpr float kBreakSeconds = 5.0f;
    /// Seconds before a house card may be skipped.
    static constexpr float kCardSkipSeconds = 1.0f;
    /// Seconds a load takes to answer.
    static constexpr float kLoadSeconds = 0.4f;

    /// Lets `seconds` of real time pass: answers loads that are due, counts the break down.
    /// Called by the overlay every frame.
    void Tick(float seconds);
    /// Closes the break or the card as the player's close button does.
    void CloseBreak();
    bool breakShowing() const;
    float breakRemaining() const { return m_breakLeft; }
    /// A reminder that had come due before this start, shown once in the menu.
    const std::vector<std::pair<std::string, std::string>>& dueReminders() const { return m_due; }
    std::string analyticsPath() const;

private:
    struct Pending {
        float left;
        std::string iface, method;
        std::vector<std::string> args;
    };
    void Answer(float delay, std::string_view iface, std::string_view method, std::vector<std::string> args);
    void Analytics(const std::vector<std::pair<std::string, std::string>>& fields);
    void ShowBreak(const std::string& id);
    void ShowCard(const std::string& placement);
    void EnsureOverlay();
    void ReadDueReminders();
    void Remind(int id, const std::string& title, const std::string& content, long long delaySeconds);
    void Forget(int id);

    World& m_world;
    AdsMode m_mode;
    std::string m_dataDir;
    std::vector<Pending> m_pending;
    std::vector<std::string> m_loadedCards;
    bool m_videoLoaded = false;
    // The break or card on screen.
    Ref<GameObject> m_overlay;
    Ref<GameObject> m_panel;
    std::string m_showing;  // the id or placement on screen, "" for none
    bool m_isCard = false;
    float m_breakLeft = 0.0f;
    float m_shownFor = 0.0f;
    float m_timeScaleBefore = 1.0f;
    std::vector<std::pair<std::string, std::string>> m_due;

    friend class SponsorOverlay;
};

}  // namespace ka
