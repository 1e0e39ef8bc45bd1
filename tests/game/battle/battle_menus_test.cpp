// The command menus in the battle-test room, driven by the keys: every
// command and every target list in one battle, then the menus' particular
// rules (the item copies, going back, what cannot be chosen, the lockouts
// and the cursor memory).
#include <sstream>

#include "battle/menus/turn_order.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "party/inventory/caches.hpp"
#include "tests/game/battle/battle_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::battle_test {
namespace {

// Key presses drive the command menus through whole turns, and after each choice the tests compare
// the open menu, the stored commands, the tension and the items. The fixture starts a battle in
// which both heroes choose for themselves, so a turn's commands are Dava's and then Zared's, and
// the last one ends the command phase. Commands are stored by party slot, and going back to the
// hero before undoes the one stored there. Two tests set up a state by hand and call the script
// directly, where keys would not lead to it easily.
constexpr int kCancel = 'X';
constexpr double kRoughBlast = 4, kHealOne = 2;

// The test room's battle with Zared choosing for herself and tension to
// spend, against enemies that no blast brings down, so that the menus come
// back turn after turn.
class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    b.start();
    b.step(2);
    GameState& g = global();
    // `charauto` goes by character number and `charmove` by party slot, so both lines are about
    // Zared. Without them she would not get a command turn of her own.
    g.charauto[2] = 0;
    g.charmove[1] = 1;
    g.tension = 500;
    // The saved tension gets the same 500, so that it agrees with the current one when a test goes
    // back and expects 500 again.
    battle().temptension.fill(500);
    g.monsterhp.fill(kSturdy);
    g.monstermaxhp.fill(kSturdy);
  }
  static constexpr double kSturdy = 99999;
  obj_battlecontroller& c() { return *b.controller(); }
  double menu() const { return global().bmenuno; }
  BattleGame b;
};

// The turns build on each other: the tension spent in turn 1 and the item used in turn 2 stay
// spent, and the trace at the end covers all four turns.
TEST_F(Menus, EveryCommandAndTargetListInOneBattle) {
  GameState& g = global();
  BattleState& bs = battle();
  // Rough Blast stays Zared's first entry and the heal becomes her second, so that she has one
  // spell for an enemy and one for an ally. The spell information is refreshed after the change.
  g.spell[2][1] = kHealOne;
  scr_spellinfo_all();
  std::ostringstream out;
  b.game().trace().open(out);

  // Turn 1. Dava opens ACT's enemy list and backs out, then FIGHTs enemy 1.
  b.pressButton(button::kActOrMagic);
  EXPECT_EQ(menu(), bmenu::kActEnemy);
  b.tap(kCancel);
  EXPECT_EQ(menu(), bmenu::kButtons);
  b.step(2);
  b.fight(1);
  EXPECT_EQ(g.charaction[0], command::kFight);
  EXPECT_EQ(bs.chartarget[0], 1);
  EXPECT_EQ(bs.charturn, 1) << "Zared's turn";
  // Zared opens MAGIC, backs out, goes back to Dava (undoing his FIGHT) and
  // returns; then casts Rough Blast on enemy 0.
  b.pressButton(button::kActOrMagic);
  EXPECT_EQ(menu(), bmenu::kSpells);
  EXPECT_EQ(bs.tensionselect, 125) << "the cost is previewed";
  b.tap(kCancel);
  EXPECT_EQ(bs.tensionselect, 0);
  b.step(2);
  b.tap(kCancel);
  EXPECT_EQ(bs.charturn, 0) << "cancel in the main buttons goes back";
  EXPECT_EQ(g.charaction[0], command::kNone) << "and undoes the command";
  b.step(2);
  b.fight(1);
  b.pressButton(button::kActOrMagic);
  b.pickEntry(0);
  EXPECT_EQ(menu(), bmenu::kSpellEnemy);
  b.pickTarget(0);
  EXPECT_EQ(g.charaction[1], command::kSpell);
  EXPECT_EQ(bs.charspecial[1], kRoughBlast);
  EXPECT_EQ(bs.chartarget[1], 0);
  // The cost is taken when the target is chosen, before the spell is cast: 500 - 125 = 375.
  EXPECT_EQ(g.tension, 375);
  EXPECT_EQ(g.myfight, myfight::kSpells) << "the last command ends the command phase";

  // Turn 2. Dava gives Zared an item; Zared heals Dava.
  b.pressButton(button::kItem);
  EXPECT_EQ(menu(), bmenu::kItems);
  b.pickEntry(0);
  EXPECT_EQ(menu(), bmenu::kItemAlly);
  b.pickTarget(1);
  EXPECT_EQ(g.charaction[0], command::kItem);
  EXPECT_EQ(bs.charspecial[0], command::kItemBase + 1);
  EXPECT_EQ(bs.chartarget[0], 1);
  // The copies are indexed by cell and then by party slot. Using entry 0 moves the later items up
  // one cell, so the loss shows in the last cell, 11, and not in cell 0.
  EXPECT_EQ(c().tempitem[11][1], 0) << "the item left Zared's copy";
  EXPECT_EQ(g.item[11], 1) << "but not the inventory yet";
  b.pressButton(button::kActOrMagic);
  b.pickEntry(1);
  EXPECT_EQ(menu(), bmenu::kSpellAlly);
  b.pickTarget(0);
  EXPECT_EQ(bs.charspecial[1], kHealOne);
  EXPECT_EQ(bs.chartarget[1], 0);
  EXPECT_EQ(g.item[11], 0) << "the command phase's end commits the items";

  // Turn 3. Dava praises enemy 0; Zared spares enemy 1.
  b.act(0, kActPraise);
  EXPECT_EQ(bs.acting[0], 1);
  EXPECT_EQ(g.charaction[0], command::kAct);
  b.spare(1);
  // SPARE is stored as a spell command, and only `charspecial` tells it from a real spell.
  EXPECT_EQ(g.charaction[1], command::kSpell);
  EXPECT_EQ(bs.charspecial[1], command::kSpare);
  EXPECT_EQ(bs.chartarget[1], 1);

  // Turn 4. Both defend.
  b.defend();
  b.defend();
  EXPECT_EQ(g.charaction[1], command::kDefend);
  b.toMenus();
  b.game().trace().close();

  const auto commands = trace_test::traced(out.str(), "battle_command");
  std::vector<double> actions;
  for (const auto& j : commands) actions.push_back(j["charaction"].get<double>());
  // Dava's undone FIGHT stays in the trace, so 1 stands there twice before Zared's spell (2). Then
  // come item and spell (4, 2), ACT and SPARE (9, 2) and two DEFENDs (10, 10). Backing out of a
  // list is no undo, so just one is traced.
  EXPECT_EQ(actions, (std::vector<double>{1, 1, 2, 4, 2, 9, 2, 10, 10})) << out.str();
  EXPECT_EQ(trace_test::traced(out.str(), "battle_undo").size(), 1u);
  EXPECT_FALSE(trace_test::traced(out.str(), "battle_menu").empty());
}

TEST_F(Menus, ItemWithNothingLeftSelectsButStays) {
  // Only the controller's copies are emptied; the menu goes by them and not by the inventory.
  for (std::size_t cell = 0; cell < kInventoryCells; ++cell) c().tempitem[cell].fill(0);
  b.pressButton(button::kItem);
  EXPECT_EQ(menu(), bmenu::kButtons);
  EXPECT_TRUE(snd_is_playing("snd_select"));
}

TEST_F(Menus, ALaterMemberSeesTheItemsLeftByEarlierOnes) {
  GameState& g = global();
  for (std::size_t cell = 0; cell < kInventoryCells; ++cell) g.item[cell] = cell < 7 ? 1 : 0;
  // The copies do not follow a direct change of the inventory, so they are made again before the
  // menu opens.
  c().copyItemsToAll(kInventoryCells);
  b.pressButton(button::kItem);
  b.pickEntry(0);
  b.pickTarget(0);
  ASSERT_EQ(battle().charturn, 1);
  EXPECT_NE(c().tempitem[5][1], 0);
  EXPECT_EQ(c().tempitem[6][1], 0) << "six left for Zared";
  EXPECT_NE(g.item[6], 0) << "the inventory keeps its seventh until the phase ends (the arrow still shows)";
  b.pressButton(button::kItem);
  b.pickEntry(4);
  EXPECT_EQ(b.cursor(bmenu::kItems), 4);
  // Down from 4 would lead to entry 6, the first of page two. With six items left, Zared's entries
  // end at 5.
  b.tap(kDown);
  EXPECT_EQ(b.cursor(bmenu::kItems), 4) << "no second page";
}

TEST_F(Menus, AnActWithAPartnerTakesThePartnersTurnToo) {
  // The first index is the enemy and the second the act.
  battle().actactor[0][0] = 2;  // with Zared
  b.act(0, 0);
  EXPECT_EQ(battle().acting[1], 1);
  EXPECT_EQ(global().charaction[1], command::kAct);
  EXPECT_EQ(global().faceaction[1], face::kAct);
  EXPECT_EQ(global().myfight, myfight::kAct) << "nobody is left to choose";
}

TEST_F(Menus, AnActWhosePartnerIsDownOrTooDearCannotBeChosen) {
  BattleState& bs = battle();
  bs.actactor[0][0] = 2;
  global().hp[2] = 0;
  b.act(0, 0);
  EXPECT_EQ(menu(), bmenu::kActs) << "the partner is down";
  EXPECT_EQ(bs.acting[0], 0);
  // The partner is brought back before the cost is raised, so that only the price can block the
  // act the second time. The cost of 600 is previewed even though 500 cannot pay it.
  global().hp[2] = 120;
  bs.actcost[0][0] = 600;
  b.step(2);
  b.tap(kConfirm);
  EXPECT_EQ(menu(), bmenu::kActs) << "the tension is below the cost";
  EXPECT_EQ(bs.tensionselect, 600);
  // Tension equal to the cost is enough, and paying leaves 0.
  global().tension = 600;
  b.step(2);
  b.tap(kConfirm);
  EXPECT_EQ(global().tension, 0) << "the act is paid for";
  EXPECT_EQ(bs.tensionselect, 0);
}

TEST_F(Menus, ASpellAboveTheTensionMakesNoSound) {
  b.defend();
  // Set after DEFEND, whose gain would otherwise be added to it; 100 is below the 125 that Rough
  // Blast costs.
  global().tension = 100;
  b.pressButton(button::kActOrMagic);
  b.step(4);
  b.tap(kConfirm);
  EXPECT_EQ(menu(), bmenu::kSpells);
  EXPECT_FALSE(snd_is_playing("snd_select"));
}

TEST_F(Menus, GoingBackToTheLeaderUndoesTheWholeTurn) {
  GameState& g = global();
  b.defend();
  // DEFEND gives 40 tension at once, and going back takes it away together with the command and
  // the face.
  EXPECT_EQ(g.tension, 540);
  b.step(2);
  b.tap(kCancel);
  EXPECT_EQ(battle().charturn, 0);
  EXPECT_EQ(g.tension, 500);
  EXPECT_EQ(g.charaction[0], command::kNone);
  EXPECT_EQ(g.faceaction[0], face::kNone);
  b.step(2);
  b.tap(kCancel);
  EXPECT_EQ(battle().charturn, 0) << "the leader has nobody before him";
}

TEST_F(Menus, FromTheLastSlotWithNobodyToGoBackToTheTurnStays) {
  battle().charturn = 2;
  // With neither earlier slot able to move there is no one to return to. The call still closes the
  // SPARE list and asks for the move sound.
  global().charmove[0] = global().charmove[1] = 0;
  global().bmenuno = bmenu::kSpareEnemy;
  scr_prevhero();
  EXPECT_EQ(battle().charturn, 2);
  EXPECT_EQ(global().bmenuno, bmenu::kButtons);
  EXPECT_EQ(c().movenoise, 1);
}

// Left from the starting button goes round to DEFEND. If the Right on the next frame counted, it
// would move the cursor off DEFEND again.
TEST_F(Menus, LeftThenRightOnTheNextFrameIgnoresTheRight) {
  b.toMenus();
  b.setKey(kLeft, true);
  b.step();
  b.setKey(kLeft, false);
  b.setKey(kRight, true);
  b.step();
  b.setKey(kRight, false);
  b.step();
  EXPECT_EQ(b.cursor(bmenu::kButtons), button::kDefend);
}

TEST_F(Menus, TheCursorsAreKeptBetweenTurnsOnlyWhenTheSettingSaysSo) {
  GameState& g = global();
  g.bmenucoord[bmenu::kButtons][0] = button::kSpare;
  scr_battlecursor_memory_reset();
  EXPECT_EQ(g.bmenucoord[bmenu::kButtons][0], 0);
  g.flag[flags::kKeepBattleCursor] = 1;
  g.bmenucoord[bmenu::kButtons][0] = button::kSpare;
  // A stale value for the ACT cursor, so that finding `kActCalm` later proves it was stored by the
  // choice made below.
  g.bmenucoord[bmenu::kActs][0] = 3;
  scr_battlecursor_memory_reset();
  EXPECT_EQ(g.bmenucoord[bmenu::kButtons][0], button::kSpare);
  // Kept through a whole turn: the leader finds his ACT cursor where he left it.
  b.act(0, kActCalm);
  b.defend();
  b.toMenus();
  EXPECT_EQ(b.cursor(bmenu::kActs), kActCalm);
  EXPECT_EQ(b.cursor(bmenu::kButtons), button::kActOrMagic);
}

}  // namespace
}  // namespace korvanith::battle_test
