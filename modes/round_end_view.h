// SPDX-License-Identifier: MIT
#pragma once
// The round-end half of the match set-up: the end message with its five pictures, the
// rating request, the joysticks to hide, the fight's start time and the survival
// game-over panel. The lethal zones and the life bars find it in the scene and show
// what a decided round needs. The match set-up derives from it and keeps these fields.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"

namespace ka {

class GameOverClick;

/// Indices of `_statusEndgame`.
namespace end_picture {
inline constexpr int kSingleWin = 0;
inline constexpr int kSingleLoss = 1;
inline constexpr int kBlueWins = 2;
inline constexpr int kRedWins = 3;
inline constexpr int kChampionWin = 4;
}  // namespace end_picture

/// This game's store page (the rating answer opens it).
inline constexpr std::string_view kApplicationId = "com.knockabout.duel";

class RoundEndView : public Behaviour {
public:
    GameObject* _messEndgame = nullptr;       // the end-message panel (a UI image)
    std::vector<GameObject*> _statusEndgame;  // its pictures, one child each, by index
    GameObject* _rate = nullptr;              // rating pop-up
    GameObject* JoystickToErase = nullptr;    // may be absent
    GameObject* JoystickDroiteToErase = nullptr;
    std::string _timeOpen;                      // "YYYY-MM-DD HH:MM:SS" UTC, when the fight began
    GameOverClick* _gameOverRevival = nullptr;  // survival only

    /// Takes the fight's start time when nothing else wrote it and lets play run.
    void Awake() override;

    /// Shows the end message with picture `index` (others hidden) and sizes the panel to
    /// it. An index outside the list is a log line and shows the panel alone.
    void ShowPicture(int index);
    /// The picture shown last, or -1 while the end message is hidden.
    int shownPicture() const;

    /// The rating pop-up's buttons: the clock runs again, the pop-up hides; yes also
    /// stores that the player rated and opens the store page.
    void OnClickRate(bool isYes);

    /// Whether a decided round asks for a rating now: never rated, a single-player win,
    /// and the run's win counter at exactly 3 or 6.
    bool RateRequestDue(int countWin) const;
    /// Hides the coin panel and the joysticks, shows the rating pop-up, stops the clock.
    void OpenRateRequest();
    /// After a single-player win at win count 5 or 8 without a network, asks the player
    /// to connect, with `text` as the message.
    void RemindInternet(int countWin, std::string_view text) const;

    /// Current UTC time in `_timeOpen`'s format.
    static std::string NowText();
    /// Whole seconds from a `_timeOpen` text to `nowText`; a malformed text is a log line
    /// and 0.
    static long long SecondsBetween(const std::string& from, const std::string& nowText);

private:
    int m_shown = -1;
};

}  // namespace ka
