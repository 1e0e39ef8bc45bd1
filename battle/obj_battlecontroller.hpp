#pragma once
// The spine of every battle. Created by a battle starter over the field room
// once the encounter record is filled, it resets the battle's globals and
// the enemy record, creates the enemies (each fills its own record), the
// heroes and the tension bar; then every frame it runs the command menus
// while `myfight` is 0, counts the bullet phase down while `mnfight` is 2,
// pays the rewards at victory, slides its bottom panel and ends the battle.
// At most one exists; scenes learn that a battle is over from its absence.
#include <array>

#include "engine/object/instance.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/caches.hpp"

namespace korvanith {

inline constexpr double kControllerAlarmNextTurn = 2;  // its alarm that starts the next turn

// Its item copies (`tempitem` and their names) are the party's BattleItemCopies.
class obj_battlecontroller : public engine::Instance, public BattleItemCopies {
  ENGINE_OBJECT(obj_battlecontroller, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onDraw() override;
  void onEndStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double victory = 0;      // 1 once scr_wincombat has run
  double victoried = 0;    // 0 fighting, 1 victory under way, 2 held by the zirer scene
  double skipvictory = 0;  // 1: no rewards and no victory text
  double victortimer = 0;
  engine::InstanceId lastbattlewriter = engine::kNoone;
  engine::InstanceId battlewriter = engine::kNoone, myface = engine::kNoone;
  double intro = 1;  // the panel: 1 opening, 0 open, 2 closing
  double bp = 0, bpy = 152;
  double xx = 0, yy = 0;
  double noreturn = 0;  // 1: the end of the bullet phase leaves alarm 2 alone
  double reset = 0;     // 1 once the end of this bullet phase is handled
  Reals<kPartySlots> havechar{}, charpos{-1, -1, -1};
  double chartotal = 0;
  Reals<kPartySlots> hpcolor{};
  double bcolor = 0;
  Reals<kPartySlots> mmy{};
  double onebuffer = 0, twobuffer = 0, lbuffer = 0, rbuffer = 0;
  double movenoise = 0, selnoise = 0, grazenoise = 0, damagenoise = 0;
  double s_siner = 0, slmxx = 0, slmyy = 0;
  // What the menus left "in the caller" at a pick: the spell's cost and
  // target kind (scr_spellinfo), the item's use and target kind (scr_iteminfo).
  double cost = 0, spelltarget = 0, usable = 0, itemtarget = 0;

  // The item copies all equal to `item` (cells 0 up to `cells` - 1).
  void copyItemsToAll(std::size_t cells);

 private:
  void resetBattleGlobals();
  void createEnemies();
  void createHeroes();
  void victoryStep();
  void victoryCountdown();
  void playSoundRequests();
  void bulletCountdown();
  void endBulletPhase();
  void watchForStall();
  void drawPanel();

  double tracedMyfight_ = 0, tracedMnfight_ = 0;
  double stallFrames_ = 0;
  std::array<double, 8> lastProgress_{};
  bool stallReported_ = false;
};

// The battle's controller, or null outside a battle.
obj_battlecontroller* battleController();

}  // namespace korvanith
