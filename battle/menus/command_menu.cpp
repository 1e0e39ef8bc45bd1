/*
 * Runs the command menus for the party member whose turn it is. scr_battlemenus calls the handler
 * of the open menu: the five buttons, the spell, item or act list, or the shared target list. A
 * handler moves its remembered cursor, then opens another menu or stores the member's command and
 * passes the turn on. The menu number, the cursors and the tension are shared game state, while
 * the controller holds the picked spell's or item's details and the input buffers. A buffer must
 * fall below zero before the press it guards counts again, which keeps one press from acting in
 * two menus.
 */
#include "battle/menus/command_menu.hpp"

#include <optional>

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/battle_trace.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/heroes/spell_choice.hpp"
#include "battle/menus/list_cursors.hpp"
#include "battle/menus/turn_order.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "dialogue/box/obj_face.hpp"
#include "dialogue/box/obj_smallface.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/game_state.hpp"
#include "party/party_state.hpp"
#include "party/tables/records.hpp"

namespace korvanith {
namespace {

constexpr double kDefendTension = 40;
constexpr double kListConfirmGuard = 2;
constexpr int kItemCells = 12, kActs = 6;
constexpr double kTextInFront = 3, kTextBehind = 10;
constexpr double kHeroDava = 1, kHeroZared = 2, kHeroZiriru = 3;

// The cursor row of `menu` for the member in `s`.
double& cursor(double menu, std::size_t s) { return global().bmenucoord[static_cast<std::size_t>(menu)][s]; }

void open(double menu) {
  global().bmenuno = menu;
  traceMenu(menu);
}

// Each pressed key feeds its result to the next test, so two keys pressed in one frame both apply,
// in the order right, left, down, up.
void moves(double& n, double (*rule)(double, MenuMove, const EntryExists&), const EntryExists& exists) {
  if (engine::truthy(right_p())) n = rule(n, MenuMove::Right, exists);
  if (engine::truthy(left_p())) n = rule(n, MenuMove::Left, exists);
  if (engine::truthy(down_p())) n = rule(n, MenuMove::Down, exists);
  if (engine::truthy(up_p())) n = rule(n, MenuMove::Up, exists);
}

// Sets twobuffer, which the main buttons check before they accept a confirm.
void cancelTo(obj_battlecontroller& c, double menu) {
  c.twobuffer = 1;
  c.movenoise = 1;
  open(menu);
}

// The member's command, told to the trace, then the next member's turn.
void given(std::size_t s) {
  traceCommand(static_cast<double>(s));
  scr_nexthero();
}

void giveFight(std::size_t s, double target) {
  GameState& g = global();
  g.charaction[s] = command::kFight;
  g.faceaction[s] = face::kFight;
  battle().chartarget[s] = target;
  given(s);
}

// SPARE has no command of its own: it is stored as a spell with a special id, and scr_spell
// recognises that id in the spell phase. Only the face tells the two apart on the panel.
void giveSpare(std::size_t s, double target) {
  GameState& g = global();
  g.charaction[s] = command::kSpell;
  battle().charspecial[s] = command::kSpare;
  g.faceaction[s] = face::kSpare;
  battle().chartarget[s] = target;
  given(s);
}

void giveDefend(std::size_t s) {
  GameState& g = global();
  g.charaction[s] = command::kDefend;
  g.faceaction[s] = face::kDefend;
  // Paid at once, at the choice, and capped: with 230 of a maximum 250 the member gains 20, not
  // 40.
  scr_tensionheal(kDefendTension);
  given(s);
}

// Charges the act and marks everyone who takes part. The caller has already checked the cost, the
// partners and that the act is offered, so nothing is tested again here.
void giveAct(std::size_t s, double enemy, double act) {
  GameState& g = global();
  BattleState& b = battle();
  const auto e = static_cast<std::size_t>(enemy);
  const auto k = static_cast<std::size_t>(act);
  const double actor = b.actactor[e][k];
  g.tension -= b.actcost[e][k];
  b.tensionselect = 0;
  // Stored one higher than the list index, so the first act reads as 1.
  if (obj_monsterparent* m = enemyInSlot(enemy)) m->acting = act + 1;
  // Slot 0 always takes part, since the act menu is opened by Dava, who is expected there.
  b.acting[0] = 1;
  const bool zared = engine::req(actor, 2), ziriru = engine::req(actor, 3), both = engine::req(actor, 4);
  if (zared && slotOfHero(kHeroZared) >= 0) b.acting[static_cast<std::size_t>(slotOfHero(kHeroZared))] = 1;
  if (ziriru && slotOfHero(kHeroZiriru) >= 0) b.acting[static_cast<std::size_t>(slotOfHero(kHeroZiriru))] = 1;
  // actPartnersReady has made sure that both partners are in the party, so with Dava in slot 0
  // they fill slots 1 and 2 in one order or the other, and no lookup is needed.
  if (both) b.acting[1] = b.acting[2] = 1;
  // Partners get the ACT command and face as well as the member who chose, so a joint act also
  // fills the turns of the others.
  for (std::size_t i = 0; i < kPartySlots; ++i) {
    if (!engine::req(b.acting[i], 1)) continue;
    g.faceaction[i] = face::kAct;
    g.charaction[i] = command::kAct;
  }
  given(s);
}

void mainButtons(obj_battlecontroller& c, std::size_t s) {
  GameState& g = global();
  BattleState& b = battle();
  // Writes the battle message again whenever its writer is gone, for instance after another text
  // has taken its place.
  if (!c.game().world().find(c.battlewriter)) {
    g.msg[0] = b.battlemsg[0];
    g.typer = b.battletyper;
    scr_battletext();
  }
  double& n = cursor(bmenu::kButtons, s);
  if (engine::truthy(left_p()) && c.lbuffer < 0) {
    n = n <= 0 ? button::kCount - 1 : n - 1;
    // Blocks the opposite direction for a moment, so left and right pressed in the same frame move
    // the cursor left only.
    c.rbuffer = 1;
    c.movenoise = 1;
  }
  if (engine::truthy(right_p()) && c.rbuffer < 0) {
    n = n >= button::kCount - 1 ? 0 : n + 1;
    c.lbuffer = 1;
    c.movenoise = 1;
  }
  if (button1_p() && c.twobuffer < 0) {
    c.onebuffer = 1;
    c.selnoise = 1;
    if (engine::req(n, button::kFight)) {
      open(bmenu::kFightEnemy);
    } else if (engine::req(n, button::kActOrMagic)) {
      // The second button depends on the hero: Dava goes to the enemy list for an ACT, the others
      // to their spells.
      open(engine::req(g.char_[s], kHeroDava) ? bmenu::kActEnemy : bmenu::kSpells);
    } else if (engine::req(n, button::kItem)) {
      // The first cell stands for the whole list: if it is empty, the menu stays on the buttons.
      if (!engine::req(c.tempitem[0][s], 0)) {
        scr_iteminfo_temp(static_cast<double>(s), c);
        // The remembered cursor may point past the end, because items chosen earlier have left the
        // list; it is brought back to a filled cell before the menu opens.
        cursor(bmenu::kItems, s) = cursorBackToEntry(cursor(bmenu::kItems, s), kItemCells, [&](double k) {
          return !engine::req(c.tempitem[static_cast<std::size_t>(k)][s], 0);
        });
        open(bmenu::kItems);
      }
    } else if (engine::req(n, button::kSpare)) {
      open(bmenu::kSpareEnemy);
    } else if (engine::req(n, button::kDefend)) {
      giveDefend(s);
      return;
    }
  }
  // The member in slot 0 has nobody before them to return to.
  if (button2_p() && c.onebuffer < 0 && b.charturn > 0) {
    c.twobuffer = 1;
    scr_prevhero();
  }
}

void magicList(obj_battlecontroller& c, std::size_t s) {
  GameState& g = global();
  BattleState& b = battle();
  const std::size_t hero = heroOfSlot(static_cast<double>(s));
  auto exists = [&](double k) {
    return k >= 0 && k < kSpellCells && !engine::req(g.spell[hero][static_cast<std::size_t>(k)], 0);
  };
  double& n = cursor(bmenu::kSpells, s);
  moves(n, listCursorMove, exists);
  // Clamped apart from the cursor itself, so the cost lookup stays in the table while exists still
  // judges the real cursor.
  const auto k = static_cast<std::size_t>(engine::clamp(n, 0, kSpellCells - 1));
  const double cost = partyState().spellcost[hero][k];
  // Written every frame for the tension bar's preview; it stays set while a target is picked and
  // is cleared on cancel or when the spell is paid for.
  b.tensionselect = cost;
  // This test uses the party's stored cost, while scr_spellconsumeb charges the cost from the
  // spell's record, so the two must agree. Tension is taken only at the final confirm, so backing
  // out of the target list needs no refund.
  if (button1_p() && c.onebuffer < 0 && exists(n) && cost <= g.tension) {
    const SpellRecord spell = scr_spellinfo(g.spell[hero][k]);
    c.cost = spell.cost;
    c.spelltarget = spell.spelltarget;
    // The target list may run later in this same frame with the confirm still pressed; the buffer
    // stops it from taking a target at once.
    c.onebuffer = kListConfirmGuard;
    c.selnoise = 1;
    if (engine::req(spell.spelltarget, 1))
      open(bmenu::kSpellAlly);
    else if (engine::req(spell.spelltarget, 2))
      open(bmenu::kSpellEnemy);
    else
      scr_spellconsumeb(c);
    return;
  }
  if (button2_p() && c.onebuffer < 0) {
    b.tensionselect = 0;
    cancelTo(c, bmenu::kButtons);
  }
}

void itemList(obj_battlecontroller& c, std::size_t s) {
  auto exists = [&](double k) {
    return k >= 0 && k < kItemCells && !engine::req(c.tempitem[static_cast<std::size_t>(k)][s], 0);
  };
  double& n = cursor(bmenu::kItems, s);
  n = cursorBackToEntry(n, 1, exists);
  moves(n, listCursorMove, exists);
  // Repeated after the move, so that the confirm below sees a filled cell if there is one to step
  // back to.
  n = cursorBackToEntry(n, 1, exists);
  if (button1_p() && c.onebuffer < 0 && exists(n)) {
    const ItemRecord item = scr_iteminfo(c.tempitem[static_cast<std::size_t>(n)][s]);
    // Kept on the controller because the target list may confirm the item frames later, and
    // scr_itemconsumeb then needs to know whether to remove it.
    c.usable = item.usable;
    c.itemtarget = item.itemtarget;
    c.onebuffer = kListConfirmGuard;
    c.selnoise = 1;
    if (engine::req(item.itemtarget, 1))
      open(bmenu::kItemAlly);
    else
      scr_itemconsumeb(c);
    return;
  }
  if (button2_p() && c.onebuffer < 0) cancelTo(c, bmenu::kButtons);
}

void actList(obj_battlecontroller& c, std::size_t s) {
  GameState& g = global();
  BattleState& b = battle();
  const double enemy = cursor(bmenu::kActEnemy, s);
  // The enemy picked in the list before this one decides which acts, costs and actors are read.
  const auto e = static_cast<std::size_t>(engine::clamp(enemy, 0, kPartySlots - 1));
  auto exists = [&](double k) {
    return k >= 0 && k < kActs && engine::req(b.canact[e][static_cast<std::size_t>(k)], 1);
  };
  double& n = cursor(bmenu::kActs, s);
  moves(n, actCursorMove, exists);
  const auto k = static_cast<std::size_t>(engine::clamp(n, 0, kActs - 1));
  b.tensionselect = b.actcost[e][k];
  // An act needs its partners standing, an entry under the cursor and enough tension; if one of
  // these fails, the press does nothing.
  if (button1_p() && c.onebuffer < 0 && actPartnersReady(b.actactor[e][k]) && exists(n) &&
      g.tension >= b.actcost[e][k]) {
    c.onebuffer = kListConfirmGuard;
    c.selnoise = 1;
    giveAct(s, static_cast<double>(e), static_cast<double>(k));
    return;
  }
  if (button2_p() && c.onebuffer < 0) {
    b.tensionselect = 0;
    cancelTo(c, bmenu::kActEnemy);
  }
}

bool enemyList(double menu) {
  return engine::req(menu, bmenu::kFightEnemy) || engine::req(menu, bmenu::kSpellEnemy) ||
         engine::req(menu, bmenu::kActEnemy) || engine::req(menu, bmenu::kSpareEnemy);
}

bool allyList(double menu) { return engine::req(menu, bmenu::kItemAlly) || engine::req(menu, bmenu::kSpellAlly); }

// Serves all six target menus: four list enemies and two list party slots. The menu number selects
// the cursor, the test for a valid target, the command on confirm and the menu to return to.
void targetList(obj_battlecontroller& c, std::size_t s) {
  BattleState& b = battle();
  const double menu = global().bmenuno;
  const bool enemies = enemyList(menu);
  // A party slot qualifies by being occupied; HP is not looked at, so a downed hero can be picked.
  auto offered = [&](double i) { return enemies ? enemyPresent(i) : heroOfSlot(i) != 0; };
  double& n = cursor(menu, s);
  // The cursor is remembered between turns, so its enemy may have gone since it was last used.
  n = targetCursorFix(n, offered);
  for (MenuMove m : {MenuMove::Down, MenuMove::Up}) {
    if (!engine::truthy(m == MenuMove::Down ? down_p() : up_p())) continue;
    n = targetCursorMove(n, m, offered);
    c.movenoise = 1;
  }
  if (button1_p() && c.onebuffer < 0 && offered(n)) {
    c.onebuffer = 1;
    c.selnoise = 1;
    if (engine::req(menu, bmenu::kFightEnemy)) {
      giveFight(s, n);
    } else if (engine::req(menu, bmenu::kItemAlly)) {
      // The target is stored before the call, because scr_itemconsumeb ends by moving the turn on.
      b.chartarget[s] = n;
      scr_itemconsumeb(c);
    } else if (engine::req(menu, bmenu::kSpellAlly) || engine::req(menu, bmenu::kSpellEnemy)) {
      b.chartarget[s] = n;
      scr_spellconsumeb(c);
    } else if (engine::req(menu, bmenu::kActEnemy)) {
      const auto e = static_cast<std::size_t>(n);
      // Each enemy offers its own acts, so a cursor left from another enemy is brought back to one
      // this enemy has.
      cursor(bmenu::kActs, s) = cursorBackToEntry(cursor(bmenu::kActs, s), kActs, [&](double k) {
        return engine::req(b.canact[e][static_cast<std::size_t>(engine::clamp(k, 0, kActs - 1))], 1);
      });
      open(bmenu::kActs);
    } else if (engine::req(menu, bmenu::kSpareEnemy)) {
      giveSpare(s, n);
    }
    return;
  }
  if (button2_p() && c.onebuffer < 0) {
    if (engine::req(menu, bmenu::kItemAlly))
      cancelTo(c, bmenu::kItems);
    else if (engine::req(menu, bmenu::kSpellAlly) || engine::req(menu, bmenu::kSpellEnemy))
      cancelTo(c, bmenu::kSpells);
    else
      cancelTo(c, bmenu::kButtons);
  }
}

// The panel's text lies in front of the panel over the main buttons, and
// behind it, completed at once, while a list covers it.
void placePanelText(bool inFront) {
  engine::World& world = engine::Game::current().world();
  const double depthOf = inFront ? kTextInFront : kTextBehind;
  // The controller or the writer may be absent; the faces are moved in either case.
  if (obj_battlecontroller* c = battleController())
    if (auto* w = world.find<obj_writer>(c->battlewriter)) {
      w->depth = depthOf;
      if (!inFront) w->skipme = 1;
    }
  world.with<obj_face_parent>([depthOf](obj_face_parent& f) { f.depth = depthOf; });
  world.with<obj_smallface>([depthOf](obj_smallface& f) { f.depth = depthOf; });
}

// Whether the turn still sits with a member in the menus.
std::optional<std::size_t> memberInMenus() {
  if (!engine::req(global().myfight, myfight::kMenus)) return std::nullopt;
  return slotIndex(battle().charturn);
}

}  // namespace

bool heroStanding(double hero) {
  // A negative slot means the hero is not in the party. HP is indexed by hero number, not by slot.
  const double s = slotOfHero(hero);
  return s >= 0 && global().hp[static_cast<std::size_t>(engine::clamp(hero, 0, kHeroCount - 1))] > 0;
}

bool actPartnersReady(double actor) {
  const bool zared = engine::req(actor, 2) || engine::req(actor, 4);
  const bool ziriru = engine::req(actor, 3) || engine::req(actor, 4);
  // Actor 4 with Ziriru at 0 HP fails even if Zared stands. An act with another actor number than
  // 2, 3 or 4 needs no partner and passes.
  return (!zared || heroStanding(kHeroZared)) && (!ziriru || heroStanding(kHeroZiriru));
}

void scr_battlemenus(obj_battlecontroller& c) {
  const GameState& g = global();
  // The member and the menu are read afresh for each handler, because the one before may have
  // opened another menu, passed the turn on or ended the menu phase.
  if (auto s = memberInMenus(); s && engine::req(g.bmenuno, bmenu::kButtons)) mainButtons(c, *s);
  if (auto s = memberInMenus(); s && engine::req(g.bmenuno, bmenu::kSpells)) magicList(c, *s);
  if (auto s = memberInMenus(); s && engine::req(g.bmenuno, bmenu::kItems)) itemList(c, *s);
  if (auto s = memberInMenus(); s && engine::req(g.bmenuno, bmenu::kActs)) actList(c, *s);
  if (auto s = memberInMenus(); s && (enemyList(g.bmenuno) || allyList(g.bmenuno))) targetList(c, *s);
  // Placed after the handlers, so the text's depth already matches a menu opened in this frame.
  if (memberInMenus()) placePanelText(engine::req(g.bmenuno, bmenu::kButtons));
}

}  // namespace korvanith
