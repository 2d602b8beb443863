// SPDX-License-Identifier: MIT
#pragma once
// Where the fight's heads-up pieces sit, in canvas units (1280 x 720 reference), measured
// from the top edge. The canvas is never narrower than 1280 units, so everything placed
// from the top corners and the top centre fits side by side on any window shape:
//
//   | pause | blue bar ............ | score | ............ red bar | coins |   row 1
//   |       |      -12  (rising)    |       |    (rising)  -8       |       |   row 2
//
// With life bars the coin counter drops to row 2, under red's bar's outer end; without
// them it keeps row 1. The round's banner and the coin panel sit under both rows, in the
// top third, so the fighters stay in sight when a round is decided.
#include "platform/util/math.h"

namespace ka::hud {

inline constexpr float kMargin = 16.0f;

// The pause button, a circle in the top left corner (anchor top left).
inline constexpr Vec2 kPauseSize{64, 64};
inline constexpr Vec2 kPausePosition{kMargin + 32.0f, -(kMargin + 32.0f)};

// Life bars: blue's starts right of the pause button; red's mirrors it from the right edge.
inline constexpr Vec2 kBarSize{380, 32};
inline constexpr float kBarInset = 96.0f;  // screen side to the bar's outer end
inline constexpr float kBarTop = 20.0f;
inline constexpr float kBarCentreX = kBarInset + kBarSize.x * 0.5f;  // from the bar's own side
inline constexpr float kBarCentreY = -(kBarTop + kBarSize.y * 0.5f);

// The life left, inside the bar at its outer end; the amount lost rises under the bar's
// inner end. Offsets are from the bar's centre, towards the screen's middle for +x.
inline constexpr Vec2 kLifeTextBox{90, 30};
inline constexpr float kLifeTextX = -kBarSize.x * 0.5f + 55.0f;
inline constexpr Vec2 kLossTextBox{110, 38};
inline constexpr float kLossTextX = kBarSize.x * 0.5f - 60.0f;
inline constexpr float kLossTextStartY = -64.0f;  // under the bar, then rising...
inline constexpr float kLossTextRise = 26.0f;     // ...this far, stopping short of the bar
inline constexpr float kLossTextSeconds = 0.8f;

// The score: one digit box each side of the top centre, on one dark backing.
inline constexpr Vec2 kScoreBox{96, 64};
inline constexpr float kScoreX = 56.0f;  // each digit's centre from the top centre
inline constexpr float kScoreY = -(kMargin + 32.0f);
inline constexpr Vec2 kScoreBacking{228, 68};

// The hub's coin counter in a fight (anchor top right; its own size is 190 x 52).
inline constexpr Vec2 kCoinCounterRow1{-(kMargin + 95.0f), -(kMargin + 26.0f)};
inline constexpr Vec2 kCoinCounterRow2{-(kMargin + 95.0f), -(kBarTop + kBarSize.y + 14.0f + 26.0f)};

// Survival: the running score and the best one under it, at the top centre.
inline constexpr Vec2 kSurvivalScoreBox{240, 80};
inline constexpr float kSurvivalScoreY = -(kMargin + 40.0f);
inline constexpr Vec2 kSurvivalBestBox{300, 40};
inline constexpr float kSurvivalBestY = -(kMargin + 80.0f + 4.0f + 20.0f);

// The round's end: the banner under the heads-up rows, inside the top third of a 16:9
// screen, and the coin panel beside it on the same band (under it, it would sit on the
// fighters' heads), both anchored at the top centre.
inline constexpr float kBannerTop = 132.0f;
inline constexpr float kBannerHeight = 104.0f;
inline constexpr float kBannerWidth = 520.0f;   // the single player's win, the one that pays coins
inline constexpr Vec2 kCoinPanelSize{300, 90};  // the hub's own size
inline constexpr float kCoinPanelGap = 16.0f;
inline constexpr Vec2 kCoinPanelPosition{kBannerWidth * 0.5f + kCoinPanelGap + kCoinPanelSize.x * 0.5f,
                                         -(kBannerTop + kBannerHeight * 0.5f)};
// The banner grows in over this many seconds; the coin panel comes in after it.
inline constexpr float kBannerGrow = 0.18f;
inline constexpr float kCoinPanelDelay = 0.3f;
inline constexpr float kCoinPanelGrow = 0.15f;

// The ability bar above a fighter's head, in screen pixels at 720 rows.
inline constexpr Vec2 kAbilityBarPixels{44, 8};

}  // namespace ka::hud
