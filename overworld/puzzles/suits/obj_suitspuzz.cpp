/*
 * Keeps a short row of suit numbers, edits it through numbered events and marks the lock won when
 * the row equals its answer. A button turns its place in the creation order into an event number
 * and sends it to the locks; a lock first repairs fields that are out of range and then edits its
 * row. The answer is compared in the end step and not on the press, so a row written directly by a
 * scene is judged too.
 */
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/puzzles/puzzle_common.hpp"

namespace korvanith {
namespace {

constexpr double kSlotSpacing = 40;  // between slots, in room pixels
constexpr double kEntryRow = 40;     // the entries stand this far below the answer
constexpr double kEmptyFrame = 4;    // of spr_suitsicon
constexpr int kPressedAlarm = 0;
constexpr double kPressedFrames = 2;
constexpr double kPressLockout = 3;

// Whole numbers from 1 to 4 only, so that `onDraw` can use the suit minus 1 as a picture index
// from 0 to 3. The never-matching 5 fails here and therefore draws no clue.
bool isSuit(double s) {
  return engine::rge(s, suits::kSpade) && engine::rle(s, suits::kHeart) && engine::req(s, std::round(s));
}

double swapped(double s) {
  if (engine::req(s, suits::kSpade)) return suits::kClub;
  if (engine::req(s, suits::kClub)) return suits::kSpade;
  if (engine::req(s, suits::kDiamond)) return suits::kHeart;
  if (engine::req(s, suits::kHeart)) return suits::kDiamond;
  return s;
}

}  // namespace

std::size_t SuitRow::slots() const {
  return static_cast<std::size_t>(std::clamp(std::round(max_suit), 0.0, static_cast<double>(suits::kMaxSlots)));
}

void SuitRow::enter(double s) {
  const auto next = static_cast<std::size_t>(std::max(0.0, std::round(cur_s)));
  // In a full row the new suit is dropped, not carried into the emptied row: with three slots, the
  // fourth entry only clears.
  if (next >= slots()) {
    clear();
    return;
  }
  suit[next] = s;
  cur_s = static_cast<double>(next + 1);
}

void SuitRow::swapSuits() {
  // The next free slot does not move, so swaps and entries can be mixed: spade, swap, spade leaves
  // 3 and 1. A second swap in a row undoes the first, and empty slots stay empty.
  for (double& s : suit) s = swapped(s);
  swap += 1;
}

void SuitRow::clear() {
  for (std::size_t i = 0; i < slots(); ++i) suit[i] = suits::kEmpty;
  cur_s = 0;
  reset += 1;
}

bool SuitRow::solved() const {
  // Without this the loop would compare nothing and an empty row would pass as solved.
  if (slots() == 0) return false;
  for (std::size_t i = 0; i < slots(); ++i)
    if (!engine::req(suit[i], sol[i])) return false;
  return true;
}

void SuitRow::settle(const std::string& who) {
  const auto complain = [&](const std::string& what, double was, double now) {
    engine::logLine(who + ": " + what + " " + std::to_string(was) + " is out of range; it becomes " +
                    std::to_string(now));
  };
  // The slot count is repaired first because the limit for `cur_s` below is taken from it. A count
  // of 7 becomes 4, 2.6 becomes 3, and one that is not finite becomes 4. Repaired values pass the
  // next check, so a bad write is logged once.
  if (!std::isfinite(max_suit) || max_suit < 1 || max_suit > static_cast<double>(suits::kMaxSlots) ||
      !engine::req(max_suit, std::round(max_suit))) {
    const double now = std::isfinite(max_suit) ? std::clamp(std::round(max_suit), 1.0, 4.0) : 4.0;
    complain("max_suit", max_suit, now);
    max_suit = now;
  }
  for (std::size_t i = 0; i < suit.size(); ++i) {
    if (engine::req(suit[i], suits::kEmpty) || isSuit(suit[i])) continue;
    complain("suit[" + std::to_string(i) + "]", suit[i], suits::kEmpty);
    suit[i] = suits::kEmpty;
  }
  const double top = static_cast<double>(slots());
  // A value equal to `top` is valid: it means the row is full and the next entry clears it.
  if (!std::isfinite(cur_s) || cur_s < 0 || cur_s > top || !engine::req(cur_s, std::round(cur_s))) {
    const double now = std::isfinite(cur_s) ? std::clamp(std::round(cur_s), 0.0, top) : 0.0;
    complain("cur_s", cur_s, now);
    cur_s = now;
  }
}

void obj_suitspuzz::onCreate() {
  sprite_index = game().sprites().get("spr_suitsicon");
  image_speed = 0;
}

void obj_suitspuzz::onUser(int index) {
  settle(objectName());
  switch (index) {
    case suits::kClear:
      clear();
      break;
    case suits::kEnterSpade:
      enter(suits::kSpade);
      break;
    case suits::kEnterDiamond:
      enter(suits::kDiamond);
      break;
    case suits::kSwap:
      swapSuits();
      break;
    default:
      break;
  }
}

void obj_suitspuzz::onEndStep() {
  settle(objectName());
  // Set here and never taken back, so later changes to the row do not close the lock.
  if (solved()) won = 1;
}

void obj_suitspuzz::onDraw() {
  engine::Game& g = game();
  const engine::SpriteIndex clue = g.sprites().get("spr_suitsicon_fade");
  for (std::size_t i = 0; i < slots(); ++i) {
    const double sx = x + kSlotSpacing * static_cast<double>(i);
    if (engine::req(drawclue, 1) && isSuit(sol[i]))
      g.drawSpriteExt(clue, sol[i] - 1, sx, y, 2, 2, 0, image_blend, image_alpha);
    // The empty picture is drawn first and the suit over it. Slot 2 stands 80 pixels right of `x`.
    g.drawSpriteExt(sprite_index, kEmptyFrame, sx, y + kEntryRow, 2, 2, 0, image_blend, image_alpha);
    if (isSuit(suit[i]))
      g.drawSpriteExt(sprite_index, suit[i] - 1, sx, y + kEntryRow, 2, 2, 0, image_blend, image_alpha);
  }
}

void obj_suitspuzz::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, max_suit);
  ENGINE_FIELD(v, sol);
  ENGINE_FIELD(v, suit);
  ENGINE_FIELD(v, cur_s);
  ENGINE_FIELD(v, drawclue);
  ENGINE_FIELD(v, won);
  ENGINE_FIELD(v, reset);
  ENGINE_FIELD(v, swap);
}

void obj_suitspuzz_button::onCreate() {
  obj_interactablesolid::onCreate();
  sprite_index = game().sprites().get("spr_suitsbutton");
  image_xscale = kDarkWorldScale;
  image_yscale = kDarkWorldScale;
  const auto buttons = game().world().instancesOf(engine::objectId<obj_suitspuzz_button>());
  // The button finds itself in the list of those made so far: the second one gets 1. Creation
  // order in the room therefore decides what each button does.
  role = static_cast<double>(std::find(buttons.begin(), buttons.end(), this) - buttons.begin());
  if (role > 2) {
    engine::logLine(game().roomName() + ": a fourth suit button has no suit; it swaps");
    role = 2;
  }
  // Each role owns two pictures in a row: 0, 2 and 4 at rest, 1, 3 and 5 pressed.
  image_index = 2 * role;
}

void obj_suitspuzz_button::onUser(int index) {
  if (index != 0) return;
  myinteract = 0;
  // Relies on the events for spade, diamond and swap being numbered 2, 3 and 4 in the order of the
  // roles; renumbering them would break the buttons.
  const int operation = suits::kEnterSpade + static_cast<int>(role);
  game().world().with<obj_suitspuzz>([operation](obj_suitspuzz& lock) {
    // The lock's own events do not look at `won`, so this test is what leaves the row of an opened
    // lock as it is.
    if (engine::req(lock.won, 0)) lock.eventUser(operation);
  });
  puzzleClick();
  lockPlayerConfirm(kPressLockout);
  image_index = 2 * role + 1;
  alarm[kPressedAlarm] = kPressedFrames;
}

void obj_suitspuzz_button::onAlarm(int index) {
  if (index == kPressedAlarm) image_index = 2 * role;
}

void obj_suitspuzz_button::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, role);
}

ENGINE_REGISTER_OBJECT(obj_suitspuzz);
ENGINE_REGISTER_OBJECT(obj_suitspuzz_button);

}  // namespace korvanith
