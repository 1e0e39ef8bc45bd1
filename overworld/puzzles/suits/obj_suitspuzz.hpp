#pragma once
// The suit-code lock: a row of up to four card suits that the player enters
// one by one (a spade or a diamond into the next free slot) and swaps (every
// spade becomes a club and every diamond a heart, and back). A scene places
// it and sets its answer; the lock opens (`won` 1, for good) once every slot
// in use holds its answer's suit. Its operations are its user events, run by
// its buttons or by the answers of a question:
//   0 clear the row, 2 enter a spade, 3 enter a diamond, 4 swap.
// Suit numbers: 0 empty, 1 spade, 2 diamond, 3 club (a swapped spade),
// 4 heart (a swapped diamond).
#include <array>

#include "engine/object/instance.hpp"
#include "overworld/player/interaction.hpp"

namespace korvanith {

namespace suits {
inline constexpr double kEmpty = 0, kSpade = 1, kDiamond = 2, kClub = 3, kHeart = 4;
inline constexpr double kNeverMatches = 5;  // an answer no slot can hold
inline constexpr std::size_t kMaxSlots = 4;
// The lock's user events.
inline constexpr int kClear = 0, kEnterSpade = 2, kEnterDiamond = 3, kSwap = 4;
}  // namespace suits

// The pure rules of the row, for the lock and its tests.
struct SuitRow {
  double max_suit = suits::kMaxSlots;
  std::array<double, suits::kMaxSlots> sol{suits::kNeverMatches, suits::kNeverMatches, suits::kNeverMatches,
                                           suits::kNeverMatches};
  std::array<double, suits::kMaxSlots> suit{};
  double cur_s = 0;
  double reset = 0;
  double swap = 0;

  std::size_t slots() const;
  // Spade or diamond into the next free slot; a full row is cleared instead.
  void enter(double s);
  void swapSuits();
  void clear();
  // True when every slot in use holds its answer.
  bool solved() const;
  // Brings values a scene (or anything else) wrote out of range back into
  // the lock's states, with a log line naming `who`: the slot count into 1
  // to 4, every entry into 0 to 4, the next slot into the row.
  void settle(const std::string& who);
};

class obj_suitspuzz : public engine::Instance, public SuitRow {
  ENGINE_OBJECT(obj_suitspuzz, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onUser(int index) override;
  void onEndStep() override;
  void onDraw() override;

  double drawclue = 1;  // 1 shows the answer above the entries
  double won = 0;       // 1 once opened; never 0 again
};

// One of the lock's three buttons on the wall: by creation order among the
// buttons the first enters a spade, the second a diamond, the third swaps.
// A press acts on every lock not yet open, clicks, shows the button pressed
// for 2 frames and holds the player's confirm off for 3.
class obj_suitspuzz_button : public obj_interactablesolid {
  ENGINE_OBJECT(obj_suitspuzz_button, obj_interactablesolid)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onUser(int index) override;
  void onAlarm(int index) override;

  double role = 0;  // 0 spade, 1 diamond, 2 swap: its place among the buttons
};

}  // namespace korvanith
