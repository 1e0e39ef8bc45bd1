#pragma once
// Healing, shared by the battle and the dark-world field menu: the heal
// rule itself, the hero boxes' places along the bottom panel, and the field
// menu's heal numbers and remarks shown at those boxes.
#include <optional>
#include <string>

#include "engine/object/instance.hpp"

namespace korvanith {

// The dark-world field menu draws at this depth, in front of the field and
// its fades and behind the dialogue box; its heal numbers and remarks stand
// just in front of it.
inline constexpr double kDarkMenuDepth = -150000;
inline constexpr double kDarkMenuWritersDepth = kDarkMenuDepth - 10;

// Heals the hero in party slot `slot` and gives the HP gained. A hero above
// its maxhp is left alone; otherwise HP rises by the amount up to maxhp. A
// hero who was down (HP 0 or below) and is now at 0 or more gets at least
// ceil(maxhp / 6) and is revived. The heal sound restarts in every case.
// An empty or bad slot heals nobody (one log line) and gives 0.
double scr_heal(double slot, double amount);
// scr_heal for every occupied party slot.
void scr_healall(double amount);
// The slot may act and be aimed at again: `charmove`, `charcantarget` 1,
// `chardead` 0.
void scr_revive(double slot);

// The x offset from the view's left edge of the box of party slot `slot`,
// for a party of `chartotal`: 0, 212, 424 for three; 106, 326 for two; 212
// for one; nothing for any other combination.
std::optional<double> scr_charbox_x(double slot, double chartotal);

// The field menu's heals: scr_heal (or scr_healall) and a heal number
// showing the amount asked for, on the slot's box (or on each box).
void scr_healitem(double slot, double amount);
void scr_healitem_all(double amount);
// A hero's remark below its box (`who` = the slot); nothing shows while
// flag 32 is 1.
void scr_itemcomment(double slot, const std::string& text);
// Closes the dark-world menu: `menuno` -1 and the panel sent away
// (`charcon` 0); `interact` is the caller's.
void scr_closemenu();

// "+amount" in green, rising and fading out over 16 frames.
class obj_healwriter : public engine::Instance {
  ENGINE_OBJECT(obj_healwriter, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  double healamt = 0;
};

// A remark at a hero box: fully shown for 50 frames, faded over 10, gone at
// once when the menu is no longer open (`interact` not 5). Newer remarks
// replace the ones already showing; of two for one slot made in the same
// frame the later stays.
class obj_menuwriter : public engine::Instance {
  ENGINE_OBJECT(obj_menuwriter, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  std::string msg;
  double who = 0;
  double born = 0;  // the frame it was made in
};

}  // namespace korvanith
