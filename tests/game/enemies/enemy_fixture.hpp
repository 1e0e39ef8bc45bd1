#pragma once
// A battle of the battle-test room against one encounter of the table, as
// `--room room_battletest --set encounterno=N` starts it, with the helpers
// the regular enemies' tests share: the enemy of a slot, an act performed
// without the menus (for acts whose partner is not in the test party), and
// a hit as the heroes' strikes deal it.
#include <string>

#include "battle/battle_state.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/turn_scripts.hpp"
#include "enemies/regular/obj_regularenemy.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "tests/game/battle/battle_fixture.hpp"

namespace korvanith::enemy_test {

using battle_test::BattleGame;

class EnemyBattle : public BattleGame {
 public:
  explicit EnemyBattle(double encounter, const std::string& room = "room_battletest") : BattleGame(room) {
    global().encounterno = encounter;
    start();
    step(2);
  }
  obj_regularenemy* enemy(std::size_t slot) {
    return dynamic_cast<obj_regularenemy*>(
        game().world().find(static_cast<engine::InstanceId>(battle().monsterinstance[slot])));
  }
  // The act with `acting` value k against the enemy of `slot`, as the menus
  // hand it over, then one frame of the act phase.
  void performAct(std::size_t slot, double k) {
    enemy(slot)->acting = k;
    battle().acting[0] = 1;
    scr_endturn();
    step();
  }
  // An act performed as above, its texts confirmed until the act phase is over.
  void actThrough(std::size_t slot, double k) {
    performAct(slot, k);
    ASSERT_TRUE(confirmTextsUntil([&] { return !engine::req(global().myfight, myfight::kAct); }, 3000));
  }
  // On through the turn (texts confirmed, the soul dodging) to the next menus.
  void toNextTurn() {
    ASSERT_TRUE(confirmTextsUntil([&] { return inMenus(); }, 3000));
  }
  // A hit of `damage` as a hero's strike deals it.
  void hit(std::size_t slot, double damage) {
    obj_regularenemy* e = enemy(slot);
    global().monsterhp[slot] -= damage;
    e->state = 3;
    e->hurttimer = 30;
    e->shakex = 9;
    if (global().monsterhp[slot] <= 0) scr_monsterdefeat(*e);
  }
  // The automatic Zared sits the turns out, so that nothing else hurts the
  // enemies; a party without her (the forest's) has nobody to bench.
  void benchZared() {
    constexpr double kZared = 2;
    for (std::size_t s = 0; s < kPartySlots; ++s)
      if (engine::req(global().char_[s], kZared)) global().charmove[s] = 0;
  }
};

// The ambush scene as the zirers and the small checkers see it, until the
// story builds it: an object of that name with a `con`.
class AmbushSceneStandIn : public engine::Instance {
 public:
  using ParentObject = engine::Instance;
  static constexpr const char* kObjectName = "obj_hethrafightevent";
  engine::ObjectId objectIndex() const override { return engine::objectId<AmbushSceneStandIn>(); }
  void walkFields(engine::GlobalsVisitor& v) override { ENGINE_FIELD(v, con); }
  double con = 0;
};

inline std::string text(const std::string& key) { return langTextOfTable(key); }

}  // namespace korvanith::enemy_test
