// SPDX-License-Identifier: MIT
#pragma once
// The first screen: starts the native plug-in, waits for it, shows the first interstitial
// and the banner, reads the update notice, then hands over to the main menu. Two waits of
// 6 s keep a slow network or plug-in from holding the game on this screen.
#include <memory>
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/time/routine.h"
#include "services/sdk_events.h"

namespace ka {

class GameObject;
class InterstitialAdControl;
class UIText;

class splPageControl : public Behaviour {
public:
    std::shared_ptr<InterstitialAdControl> interAdControl;
    GameObject* popupNetwork = nullptr;
    GameObject* _loading = nullptr;
    GameObject* _popupUpdate = nullptr;
    GameObject* _btUpdate = nullptr;
    GameObject* _btClose = nullptr;
    UIText* _desUpdate = nullptr;
    int _versionGame = 0;
    bool _checkFirstAds = false;

    void Start() override;

    void HandleOnFinish(const SDKInitListenerEventArgs& e);
    void onAdLoaded(const AdListenerEventAgr& e);
    void onAdError(const AdListenerEventAgr& e);
    void onAdDimissed(const AdListenerEventAgr& e);
    /// The update notice: `title` is the announced version code, `cover` "0" may wait,
    /// "1" is required.
    void CheckUpdate(const std::string& title, const std::string& des, const std::string& cover);
    /// The hand-over to the main menu; runs once.
    void StartGame();
    Routine CheckNetWorkError1();
    Routine CheckNetWorkError2();

    /// The analytics key handed to the plug-in: the KNOCKABOUT_ANALYTICS_KEY setting when it
    /// is 20 capital letters and digits, else none ("").
    static std::string AnalyticsKey();

private:
    Routine WaitThenGoOn();
    bool UpdateHolds() const;
    RoutineId m_check1 = 0, m_check2 = 0;
    bool m_handedOver = false;
};

}  // namespace ka
