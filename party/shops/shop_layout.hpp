#pragma once
// Where the shops' screens put things, in picture pixels (the shop rooms'
// view is the whole 640 x 480 picture), and the timings of leaving.
#include "dialogue/dialogue_common.hpp"

namespace korvanith::shop_layout {

// ---- the lower half: a left and a right box that overlap by 15 pixels,
// or one wide box in the text state
inline constexpr double kLowerTop = 240;
inline constexpr double kScreenRight = 640, kScreenBottom = 480;
inline constexpr double kLeftBoxRight = 415, kRightBoxLeft = 400;

// ---- rows of the lists and menus, 40 pixels apart
inline constexpr double kFirstRowY = 260, kRowGap = 40;
inline constexpr double kHeartDrop = 8;  // the heart's top below its row's top
inline double rowY(double row) { return kFirstRowY + kRowGap * row; }
inline constexpr double kListTextX = 60, kListPriceX = 300, kListHeartX = 30;  // left box
inline constexpr double kMenuTextX = 480, kMenuHeartX = 450;                   // right box

// ---- the keeper's lines
inline constexpr double kLineY = 260;
inline constexpr double kLeftTextX = 30, kRightTextX = 430;

// ---- money and the room counter, near the right box's bottom
inline constexpr double kMoneyX = 440, kMoneyY = 420;
inline constexpr double kRoomX = 540, kRoomY = 430;

// ---- the confirmations, in the right box
inline constexpr double kConfirmTextX = 430, kConfirmFirstY = 260, kConfirmSecondY = 300;
inline constexpr double kChoiceTextX = 480, kChoiceHeartX = 450, kYesY = 340, kNoY = 380;

// ---- the buy preview box: it rises from 220 to 20 while a stock row is
// chosen; the exit row sends it down to 200
inline constexpr double kPreviewLeft = 400, kPreviewBottom = 255;
inline constexpr double kPreviewStart = 220, kPreviewTop = 20, kPreviewLow = 200;
inline constexpr double kPreviewTextX = 430, kPreviewTextDrop = 28;
inline constexpr double kPanelX = 430, kPanelDrop = 120, kPanelSlotRight = 100, kPanelSlotDown = 45;

// ---- the sell lists: five rows shown, arrows above and below, scroll
// marks at the right edge
inline constexpr double kShownRows = 5;
inline constexpr double kArrowX = 200, kUpArrowY = 246, kDownArrowY = 462;
inline constexpr double kMarksX = 380, kMarksTop = 295, kMarksSpan = 130, kMarkHalf = 2;

// ---- leaving
inline constexpr double kLeaveFadeFrames = 30;
inline constexpr int kFreeMusicAlarm = 5, kLeaveAlarm = 3;
inline constexpr double kFreeMusicFrames = 38, kLeaveFrames = 40;
inline constexpr double kLeaveEntrance = 24;  // the exit room's X marker
// The leaving fades lie over the keeper's text too.
inline constexpr double kFadeOverWriters = kDepthWriter - 100;

}  // namespace korvanith::shop_layout
