// Numbered messages through the real dialogue box and choice boxes: each
// answer arrives as the next message in the same box, the state changes when
// the answer is chosen, and every dialogue closes by itself or on confirm.
#include <gtest/gtest.h>

#include "dialogue/messages/message_patterns.hpp"
#include "frame/state/flags.hpp"
#include "party/party_services.hpp"
#include "tests/game/messages/message_dialogue.hpp"

namespace korvanith::message_test {
namespace {

std::string text(const std::string& key) { return scr_zq_get_lang_string(key); }

// The piece walks off once the box of its talk is gone: the box these
// tests open is that talk's.
void talkingTo(engine::Instance* piece, MessageGame& g) {
  auto* master = dynamic_cast<obj_npc_puzzlemaster1*>(piece);
  ASSERT_NE(master, nullptr);
  ASSERT_NE(g.box(), nullptr);
  master->mydialoguer = g.box()->id;
  master->myinteract = 3;
}

// The haggle over the wall: two refusals lower the price, the last refusal
// lets the party through for nothing; no gold changes hands.
TEST(MessageDialogue, TheWallsPriceFallsTwiceAndTheLastRefusalSendsThePieceAway) {
  MessageGame g(true);
  engine::Instance* piece = g.place<obj_npc_puzzlemaster1>();
  global().gold = 30;
  openMessage(g, 225, 6, 0, 0);
  talkingTo(piece, g);
  Seen seen = playUntilChoiceOrEnd(g);
  ASSERT_TRUE(seen.choiceOpen);
  EXPECT_EQ(seen.pages.front(), text("scr_text_225_0"));
  EXPECT_EQ(global().choicemsg[0], text("scr_text_225_label_0"));

  answer(g, 1);
  EXPECT_EQ(global().msc, 226);
  seen = playUntilChoiceOrEnd(g);
  ASSERT_TRUE(seen.choiceOpen);
  EXPECT_EQ(seen.pages.front(), text("scr_text_226_9"));
  EXPECT_EQ(global().choicemsg[0], text("scr_text_226_label_0"));

  answer(g, 1);
  EXPECT_EQ(global().msc, 227);
  seen = playUntilChoiceOrEnd(g);
  ASSERT_TRUE(seen.choiceOpen);

  answer(g, 1);
  EXPECT_EQ(global().msc, 228);
  EXPECT_EQ(MessageGame::field(piece, "con"), 5);  // written as the answer is chosen
  seen = playUntilChoiceOrEnd(g);
  EXPECT_TRUE(seen.closed);
  // Ziriru's two lines and the piece's two, each after its portrait prefix.
  ASSERT_EQ(seen.pages.size(), 4u);
  EXPECT_EQ(seen.pages[0], text("scr_text_228_9"));
  EXPECT_EQ(seen.pages[3], text("scr_text_228_12"));
  EXPECT_EQ(global().gold, 30);
}

TEST(MessageDialogue, PayingTheFirstPriceTakesTheGoldAndClosesTheBox) {
  MessageGame g(true, "ja");
  engine::Instance* piece = g.place<obj_npc_puzzlemaster1>();
  global().gold = 80;
  openMessage(g, 225, 6, 0, 0);
  talkingTo(piece, g);
  ASSERT_TRUE(playUntilChoiceOrEnd(g).choiceOpen);
  answer(g, 0);
  EXPECT_EQ(global().gold, 30);
  EXPECT_EQ(MessageGame::field(piece, "con"), 5);
  const Seen seen = playUntilChoiceOrEnd(g);
  EXPECT_TRUE(seen.closed);
  ASSERT_EQ(seen.pages.size(), 2u);
  EXPECT_EQ(seen.pages[0], text("scr_text_226_0"));
}

// The bulb: three questions, and refusing a name closes the box at once.
TEST(MessageDialogue, TheBulbAsksThreeTimesAndAFourthAnswerClosesAtOnce) {
  MessageGame g;
  global().flag[flags::kBulbMeeting] = 1;
  openMessage(g, 195, 5, 0, 0);
  ASSERT_TRUE(playUntilChoiceOrEnd(g).choiceOpen);
  answer(g, 0);
  ASSERT_TRUE(playUntilChoiceOrEnd(g).choiceOpen);
  answer(g, 1);  // "stranger"
  EXPECT_EQ(global().flag[flags::kBulbCallsDava], 2);
  Seen seen = playUntilChoiceOrEnd(g);
  ASSERT_TRUE(seen.choiceOpen);
  ASSERT_GE(seen.pages.size(), 5u);
  EXPECT_NE(seen.pages[4].find(text("scr_text_197_name_1")), std::string::npos) << seen.pages[4];
  EXPECT_EQ(global().choicemsg[3], text("scr_text_197_label_3"));
  answer(g, 3);
  EXPECT_EQ(global().flag[flags::kBulbMeeting], 3);
  EXPECT_EQ(global().flag[flags::kBulbName], 4);
  EXPECT_EQ(global().flag[flags::kTextMood], 1);
  g.step(2);
  EXPECT_FALSE(d_ex());
}

// The mood codes of the bulb's pages set the face it shows.
TEST(MessageDialogue, TheBulbsPagesSetItsFace) {
  MessageGame g;
  openMessage(g, 195, 5, 0, 0);
  g.step(10);
  EXPECT_EQ(global().flag[flags::kTextMood], 5);  // asleep on the first page
  playUntilChoiceOrEnd(g);
  EXPECT_EQ(global().flag[flags::kTextMood], 3);  // unsure on the question
}

// The classmate's two-way question: the second option sets the classroom
// scene to its interruption step, and the box closes after two pages.
TEST(MessageDialogue, TheClassmatesSecondOptionStartsTheInterruption) {
  MessageGame g;
  engine::Instance* scene = g.place<obj_classscene>();
  openMessage(g, 100, 12, 3, 0);
  Seen seen = playUntilChoiceOrEnd(g);
  ASSERT_TRUE(seen.choiceOpen);
  EXPECT_EQ(seen.pages.size(), 6u);
  // The requester's portrait and style stand, written after the row.
  EXPECT_EQ(global().fc, 3);
  EXPECT_EQ(global().typer, 12);
  answer(g, 1);
  EXPECT_EQ(global().msc, 101);
  EXPECT_EQ(MessageGame::field(scene, "con"), 20);
  seen = playUntilChoiceOrEnd(g);
  EXPECT_TRUE(seen.closed);
  EXPECT_EQ(seen.pages.size(), 2u);
}

TEST(MessageDialogue, TheClassmatesFirstOptionLeavesTheClassAsItWas) {
  MessageGame g;
  engine::Instance* scene = g.place<obj_classscene>();
  openMessage(g, 102, 12, 3, 0);
  ASSERT_TRUE(playUntilChoiceOrEnd(g).choiceOpen);
  answer(g, 0);
  EXPECT_EQ(MessageGame::field(scene, "con"), 0);
  const Seen seen = playUntilChoiceOrEnd(g);
  EXPECT_TRUE(seen.closed);
  ASSERT_EQ(seen.pages.size(), 1u);
  EXPECT_EQ(seen.pages[0], text("scr_text_103_2"));
}

// Skipping the legend: the scene's step is written while the long talk is
// still to be shown, and every page of it is shown.
TEST(MessageDialogue, SkippingTheLegendWritesTheScenesStepBeforeTheTalk) {
  MessageGame g(true);
  engine::Instance* scene = g.place<obj_darkcastle_event>();
  MessageGame::setField(scene, "con", 20);
  global().flag[flags::kPortraitSet2] = 1;
  openMessage(g, 120, 6, 2, 0);
  ASSERT_TRUE(playUntilChoiceOrEnd(g).choiceOpen);
  answer(g, 1);
  ASSERT_TRUE(playUntilChoiceOrEnd(g).choiceOpen);
  answer(g, 1);
  EXPECT_EQ(MessageGame::field(scene, "con"), 30);
  EXPECT_EQ(global().flag[flags::kLegendSkipped], 1);
  const Seen seen = playUntilChoiceOrEnd(g);
  EXPECT_TRUE(seen.closed);
  EXPECT_EQ(seen.pages.size(), 15u);  // 21 entries, 6 of them portrait prefixes
}

// A page the language file lacks shows its key; the box still closes.
TEST(MessageDialogue, AMissingTextShowsItsKeyAndTheBoxStillCloses) {
  MessageGame g(true);
  localization().lang_map.erase("scr_text_146_2");
  global().choice = 1;
  openMessage(g, 146, 6, 0, 0);
  const Seen seen = playUntilChoiceOrEnd(g, 300);
  EXPECT_TRUE(seen.closed);
  ASSERT_EQ(seen.pages.size(), 1u);
  EXPECT_NE(seen.pages[0].find("[scr_text_146_2]"), std::string::npos) << seen.pages[0];
  EXPECT_EQ(g.logged("scr_text_146_2"), 1);
}

// A requester whose class holds the party's caller fields gets `noroom` in
// them; the dialogue box, which cannot, shares the message layer's.
class PartyAsker : public engine::Instance, public PartyCaller {
  ENGINE_OBJECT(PartyAsker, engine::Instance)
};

TEST(MessageDialogue, AGiftReportsNoRoomInTheAskersOwnFields) {
  MessageGame g(true);
  auto* asker = g.game().world().create<PartyAsker>(0, 0);
  for (std::size_t i = 0; i < kListCells; ++i) global().item[i] = 2;
  global().choice = 0;
  scr_text(146, asker);
  EXPECT_EQ(asker->noroom, 1);
  EXPECT_EQ(global().flag[flags::kCandyTreeField], 0);
  global().item[11] = 0;
  scr_text(146, asker);
  EXPECT_EQ(asker->noroom, 0);
  EXPECT_EQ(global().flag[flags::kCandyTreeField], 1);
}

// A row reads the asker's own field; without an asker, or a field, it
// reads the fallback and says so once.
TEST(MessageDialogue, TheAskersOwnFieldIsReadOrItsFallbackLoggedOnce) {
  MessageGame g;
  engine::Instance* readable = g.place<obj_readable_room1>();
  MessageGame::setField(readable, "read", 3);
  EXPECT_EQ(askerField(readable, "read", 0), 3);
  EXPECT_EQ(askerField(nullptr, "read", 7), 7);
  engine::Instance* plain = g.game().world().create<engine::Instance>(0, 0);
  EXPECT_EQ(askerField(plain, "read", 0), 0);
  EXPECT_EQ(askerField(plain, "read", 0), 0);
  EXPECT_EQ(g.logged("Instance has no field read"), 1);
}

// The glint a readable keeps goes with the answer; one already gone is no fault.
TEST(MessageDialogue, AHeldMarkerIsRemovedOnceAndAMissingOneIsLeftAlone) {
  MessageGame g(true);
  auto* readable = dynamic_cast<obj_readable_room1*>(g.place<obj_readable_room1>());
  ASSERT_NE(readable, nullptr);
  engine::Instance* glint = g.game().world().create<engine::Instance>(10, 6);
  const engine::InstanceId id = glint->id;
  readable->shine = id;
  destroyHeldInstance("obj_readable_room1", "shine");
  EXPECT_EQ(g.game().world().find(id), nullptr);
  destroyHeldInstance("obj_readable_room1", "shine");
  EXPECT_EQ(g.logged("obj_readable_room1"), 0);
}

}  // namespace
}  // namespace korvanith::message_test
