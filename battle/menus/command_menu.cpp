#include "battle/menus/command_menu.hpp"

#include <algorithm>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/turn_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

constexpr double kDefendTension = 40;
constexpr double kGuard = 2;
constexpr double kZared = 2, kZiriru = 3;

bool present(double slot) {
  return slot >= 0 && slot < 3 && engine::req(global().monster[static_cast<std::size_t>(slot)], 1);
}

// The party slot of a hero who stands (HP above 0), or -1.
double standingSlotOf(double hero) {
  const GameState& g = global();
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (engine::req(g.char_[s], hero) && g.hp[static_cast<std::size_t>(hero)] > 0) return static_cast<double>(s);
  return -1;
}

// The partners an act needs, or nothing when one is missing or down.
bool actPartners(double actor, std::vector<double>& partners) {
  partners.clear();
  const bool zared = engine::req(actor, 2) || engine::req(actor, 4);
  const bool ziriru = engine::req(actor, 3) || engine::req(actor, 4);
  if (zared) partners.push_back(standingSlotOf(kZared));
  if (ziriru) partners.push_back(standingSlotOf(kZiriru));
  return std::none_of(partners.begin(), partners.end(), [](double s) { return s < 0; });
}

bool offered(double command, double turn, double target) {
  if (command < standin::kFirstAct || command >= standin::kSpare) return true;
  if (!engine::req(turn, 0) || !present(target)) return false;
  const auto t = static_cast<std::size_t>(target);
  const auto k = static_cast<std::size_t>(command - standin::kFirstAct);
  const BattleState& b = battle();
  std::vector<double> partners;
  return engine::req(b.canact[t][k], 1) && b.actcost[t][k] <= global().tension &&
         actPartners(b.actactor[t][k], partners);
}

double stepTarget(double from, double by) {
  for (int tries = 1; tries <= 3; ++tries) {
    const double slot = std::fmod(from + by * tries + 6, 3);
    if (present(slot)) return slot;
  }
  return from;
}

obj_monsterparent* enemyIn(double slot) {
  if (!present(slot)) return nullptr;
  return engine::Game::current().world().find<obj_monsterparent>(
      static_cast<engine::InstanceId>(battle().monsterinstance[static_cast<std::size_t>(slot)]));
}

void give(double turn, double command, double target) {
  GameState& g = global();
  BattleState& b = battle();
  const auto s = static_cast<std::size_t>(turn);
  b.chartarget[s] = target;
  if (engine::req(command, standin::kFight)) {
    g.charaction[s] = command::kFight;
    g.faceaction[s] = face::kFight;
  } else if (engine::req(command, standin::kSpare)) {
    g.charaction[s] = command::kSpell;
    b.charspecial[s] = command::kSpare;
    g.faceaction[s] = face::kSpare;
  } else if (engine::req(command, standin::kDefend)) {
    g.charaction[s] = command::kDefend;
    g.faceaction[s] = face::kDefend;
    g.tension = std::min(g.maxtension, g.tension + kDefendTension);
  } else {
    const auto t = static_cast<std::size_t>(target);
    const auto k = static_cast<std::size_t>(command - standin::kFirstAct);
    std::vector<double> partners;
    actPartners(b.actactor[t][k], partners);
    g.tension -= b.actcost[t][k];
    if (obj_monsterparent* enemy = enemyIn(target)) enemy->acting = static_cast<double>(k) + 1;
    b.acting[0] = 1;
    g.charaction[0] = command::kAct;
    g.faceaction[0] = face::kAct;
    for (double p : partners) {
      const auto ps = static_cast<std::size_t>(p);
      b.acting[ps] = 1;
      g.charaction[ps] = command::kAct;
      g.faceaction[ps] = face::kAct;
    }
  }
}

// The next member who may choose, or the end of the command phase.
void nextMember() {
  GameState& g = global();
  BattleState& b = battle();
  for (double s = b.charturn + 1; s < 3; ++s) {
    const auto i = static_cast<std::size_t>(s);
    const auto h = static_cast<std::size_t>(g.char_[i]);
    if (engine::req(g.charmove[i], 1) && !engine::req(g.charauto[h], 1) && engine::req(b.acting[i], 0)) {
      b.charturn = s;
      return;
    }
  }
  scr_endturn();
}

}  // namespace

void scr_battlemenus(obj_battlecontroller& c) {
  GameState& g = global();
  BattleState& b = battle();
  if (b.charturn < 0 || b.charturn > 2) return;
  if (!anyWriter()) {
    g.msg[0] = b.battlemsg[0];
    scr_battletext_default();
  }
  auto& cursor = g.bmenucoord[static_cast<std::size_t>(b.charturn)];
  if (!present(cursor[1])) cursor[1] = stepTarget(cursor[1], 1);
  if ((engine::truthy(right_p()) || engine::truthy(left_p()))) {
    const double by = engine::truthy(right_p()) ? 1 : -1;
    for (int tries = 0; tries < standin::kCount; ++tries) {
      cursor[0] = std::fmod(cursor[0] + by + standin::kCount, standin::kCount);
      if (offered(cursor[0], b.charturn, cursor[1])) break;
    }
    c.movenoise = 1;
  }
  if ((engine::truthy(up_p()) || engine::truthy(down_p()))) {
    cursor[1] = stepTarget(cursor[1], engine::truthy(down_p()) ? 1 : -1);
    c.movenoise = 1;
  }
  if (c.onebuffer < 0 && button1_p() && offered(cursor[0], b.charturn, cursor[1])) {
    c.selnoise = 1;
    c.onebuffer = kGuard;
    give(b.charturn, cursor[0], cursor[1]);
    nextMember();
  }
}

}  // namespace korvanith
