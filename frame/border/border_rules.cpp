/*
 * Picks the border sprite from a BorderFacts snapshot and steers the fade state. A rule either
 * sets border_alpha at once or raises a fade request, and stepBorderFade carries the request out
 * one step per call. The caller must keep the BorderFade between frames, because a fade runs over
 * many calls.
 */
#include "frame/border/border_rules.hpp"

#include <algorithm>
#include <initializer_list>

#include "engine/core/real.hpp"

namespace korvanith {
namespace {

// Room indices of the chapter's room order.
bool roomIn(double room, std::initializer_list<double> rooms) {
  return std::find(rooms.begin(), rooms.end(), room) != rooms.end();
}
// The first-run notice, the scenes that hide the frame, the room of a bad
// saved room and the file-select menu.
constexpr std::initializer_list<double> kHiddenRooms = {1, 35, 40, 131, 135, 139, 145, 317};
constexpr std::initializer_list<double> kFadeOutRooms = {32, 130};
constexpr std::initializer_list<double> kFadeInRooms = {7, 14, 45};
// The logo, the file-select menu and two rooms that always show the dark world.
constexpr std::initializer_list<double> kDarkPictureRooms = {132, 139, 137, 321};
constexpr std::initializer_list<double> kCompletionRooms = {132, 139, 321};
constexpr double kClassRoom = 33, kDavaRoom = 2, kFailureRoom = 138, kCreditsRoom = 140;
constexpr double kNightEndingStep = 50;
constexpr double kFailureHideStep = 27;
constexpr double kCreditsFadeFrame = 1560;
constexpr double kDynamicFade = 0.025, kCreditsFade = 0.01;

// Compared with the tolerance of the game's reals, so that forty steps of
// 0.025 finish a fade in forty frames.
void fadeOut(BorderFade& f) { f.border_fade_out = engine::rgt(f.border_alpha, 0); }
// Asking again at full alpha lowers the flag, which is how a finished fade-in ends.
void fadeIn(BorderFade& f) { f.border_fade_in = engine::rlt(f.border_alpha, 1); }
bool notFull(const BorderFade& f) { return engine::rne(f.border_alpha, 1); }

}  // namespace

BorderKind borderKind(const std::string& id) {
  if (id == "Dynamic" || id == "ダイナミック") return BorderKind::Dynamic;
  if (id == "Simple" || id == "シンプル") return BorderKind::Simple;
  return BorderKind::None;
}

// The order of the rules is their priority: room lists first, then the scene fields, then the
// completion save, each able to overwrite the alpha set before it.
BorderChoice dynamicBorder(const BorderFacts& facts, BorderFade& f) {
  // The first call starts from a hidden border whatever alpha was stored; the rules below may
  // still show it in the same call.
  if (!f.loaded) {
    f.border_alpha = 0;
    f.loaded = true;
  }
  f.border_fade_value = kDynamicFade;
  BorderChoice out;
  out.sprite = engine::req(facts.darkzone, 1) ? kBorderDarkSprite : kBorderLightSprite;
  if (roomIn(facts.room, kDarkPictureRooms)) out.sprite = kBorderDarkSprite;

  if (roomIn(facts.room, kHiddenRooms)) f.border_alpha = 0;
  else if (roomIn(facts.room, kFadeOutRooms)) fadeOut(f);
  else if (roomIn(facts.room, kFadeInRooms)) fadeIn(f);
  else if (facts.savepoint) f.border_alpha = 1;

  // A lightsoff of exactly 0 fades the border in; other values hide it at once.
  if (facts.room == kClassRoom && facts.classevent_lightsoff) {
    if (*facts.classevent_lightsoff == 0) fadeIn(f);
    else f.border_alpha = 0;
  }
  // With con at 49, plot 10 hides the border and plot 11 shows it in full; from con 50 on it fades
  // out instead.
  if (facts.room == kDavaRoom && facts.davaroom_con) {
    if (engine::rge(*facts.davaroom_con, kNightEndingStep)) fadeOut(f);
    else f.border_alpha = engine::rle(facts.plot, 10) ? 0 : 1;
  }
  // A writer on screen holds the hiding back, even when the event has reached 27.
  if (facts.room == kFailureRoom && facts.failure_event && engine::rge(*facts.failure_event, kFailureHideStep) && !facts.writer)
    f.border_alpha = 0;

  // Has to come last: room 139 is also a hidden room, so its alpha was set to 0 above and is
  // raised to 1 here.
  if (facts.completion_save && roomIn(facts.room, kCompletionRooms)) {
    out.sprite = kBorderDarkSprite;
    f.border_alpha = 1;
  }
  // Read after all the rules, so it reports the alpha they settled on.
  out.disable_border = notFull(f);
  return out;
}

BorderChoice simpleBorder(const BorderFacts& facts, BorderFade& f) {
  if (facts.savepoint) f.border_alpha = 1;
  // The slower step of 0.01 takes about 100 steps from full alpha to none, against 40 at the
  // dynamic rate.
  if (facts.room == kCreditsRoom && facts.credits_timer && engine::rge(*facts.credits_timer, kCreditsFadeFrame)) {
    f.border_fade_value = kCreditsFade;
    fadeOut(f);
  }
  return {kBorderSimpleSprite, notFull(f)};
}

// For None the fade is left untouched, and the result has an empty sprite and no disable_border.
BorderChoice chooseBorder(BorderKind kind, const BorderFacts& facts, BorderFade& fade) {
  switch (kind) {
    case BorderKind::Dynamic:
      return dynamicBorder(facts, fade);
    case BorderKind::Simple:
      return simpleBorder(facts, fade);
    case BorderKind::None:
      break;
  }
  return {};
}

// The clamps keep alpha within 0 to 1: 0.01 less 0.025 gives 0, not -0.015. The flags are not
// lowered here; that happens when a rule asks for the fade again.
void stepBorderFade(BorderFade& f) {
  if (f.border_fade_out) f.border_alpha = std::max(0.0, f.border_alpha - f.border_fade_value);
  else if (f.border_fade_in) f.border_alpha = std::min(1.0, f.border_alpha + f.border_fade_value);
}

bool disableBorderWithoutBorder(const BorderFacts& facts, bool current) {
  bool out = current;
  if (facts.savepoint) out = false;
  if (facts.room == 0 || roomIn(facts.room, kHiddenRooms)) out = true;
  return out;
}

}  // namespace korvanith
