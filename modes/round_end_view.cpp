// SPDX-License-Identifier: MIT
#include "modes/round_end_view.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "modes/message_popup.h"
#include "platform/device/device.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/util/log.h"

namespace ka {

// Shows how a round ended and keeps the fight's start time as text. ShowPicture records its index
// in m_shown, and the rating and network checks read it back through shownPicture, so both pass
// only while the single-win picture is up. OpenRateRequest stops the clock until OnClickRate
// restarts it. NowText writes the same text format that SecondsBetween parses.
void RoundEndView::Awake() {
    if (_timeOpen.empty()) _timeOpen = NowText();
    // A fresh round: the last one's decision no longer holds play.
    if (GameManager* hub = GameManager::instance.get()) hub->_isStop = false;
}

void RoundEndView::ShowPicture(int index) {
    if (_messEndgame) _messEndgame->SetActive(true);
    const bool valid = index >= 0 && index < static_cast<int>(_statusEndgame.size());
    if (!valid) Log::Warning("end message: no picture " + std::to_string(index));
    for (int i = 0; i < static_cast<int>(_statusEndgame.size()); ++i)
        if (_statusEndgame[static_cast<std::size_t>(i)])
            _statusEndgame[static_cast<std::size_t>(i)]->SetActive(i == index);
    // An index outside the list matched nothing in the loop, so the pictures are all hidden;
    // storing -1 keeps the rating and network checks from passing on an earlier win.
    m_shown = valid ? index : -1;
    if (!valid || !_messEndgame) return;
    // The panel takes its picture's own size.
    auto* panel = _messEndgame->GetComponent<RectTransform>();
    auto* picture = _statusEndgame[static_cast<std::size_t>(index)];
    auto* own = picture ? picture->GetComponent<RectTransform>() : nullptr;
    if (panel && own) panel->sizeDelta = own->sizeDelta;
}

int RoundEndView::shownPicture() const {
    // A null panel does not count as hidden: the last index is still reported.
    if (_messEndgame && !_messEndgame->activeSelf()) return -1;
    return m_shown;
}

void RoundEndView::OnClickRate(bool isYes) {
    Time::SetTimeScale(1.0f);
    if (_rate) _rate->SetActive(false);
    if (!isYes) return;
    keys::HasRated.Set(1);
    OpenUrl("market://details?id=" + std::string(kApplicationId));
}

bool RoundEndView::RateRequestDue(int countWin) const {
    return keys::HasRated.Get() == 0 && (countWin == 3 || countWin == 6) && shownPicture() == end_picture::kSingleWin;
}

void RoundEndView::OpenRateRequest() {
    if (GameManager* hub = GameManager::instance.get())
        if (hub->_coinEndGame) hub->_coinEndGame->SetActive(false);
    if (_rate) _rate->SetActive(true);
    if (JoystickToErase) JoystickToErase->SetActive(false);
    if (JoystickDroiteToErase) JoystickDroiteToErase->SetActive(false);
    Time::SetTimeScale(0.0f);
}

void RoundEndView::RemindInternet(int countWin, std::string_view text) const {
    if (shownPicture() != end_picture::kSingleWin) return;
    if (countWin != 5 && countWin != 8) return;
    // The network is queried last, so only a win at one of the two counts reaches it.
    if (IsNetworkReachable()) return;
    Popup().OpenConnectInternet("Oops!", text, 3, 0);
}

std::string RoundEndView::NowText() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &utc);
    return buf;
}

namespace {
bool ParseTime(const std::string& text, std::tm& out) {
    int y, mo, d, h, mi, s;
    char tail = 0;
    // The extra %c catches trailing text: a clean time converts 6 fields, while "2024-03-05
    // 10:20:30x" converts 7 and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
    // Second 60 passes because a tm can hold a leap second.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return false;
    out = {};
    // A tm counts years from 1900 and months from 0, so 2024-03-05 becomes tm_year 124 and tm_mon
    // 2.
    out.tm_year = y - 1900;
    out.tm_mon = mo - 1;
    out.tm_mday = d;
    out.tm_hour = h;
    out.tm_min = mi;
    out.tm_sec = s;
    return true;
}
}  // namespace

long long RoundEndView::SecondsBetween(const std::string& from, const std::string& nowText) {
    std::tm a{}, b{};
    if (!ParseTime(from, a) || !ParseTime(nowText, b)) {
        Log::Warning("round end: unreadable fight start time '" + from + "'");
        return 0;
    }
    // timegm reads both as UTC, so no local clock change skews the result: 23:59:50 to 00:00:10
    // the next day gives 20. An earlier nowText gives a negative number.
    return static_cast<long long>(timegm(&b)) - static_cast<long long>(timegm(&a));
}

}  // namespace ka
