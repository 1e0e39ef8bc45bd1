// The battle display's own rules: the tension bar's chase and percentage,
// the damage numbers' life, and the kinds of speech bubbles.
#include "battle/display/battle_text.hpp"
#include "battle/display/obj_dmgwriter.hpp"
#include "battle/display/obj_tensionbar.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "tests/game/battle/battle_fixture.hpp"

namespace korvanith::battle_test {
namespace {

// Checks the battle display at two levels. The tension bar's arithmetic is called as bare
// functions on plain numbers, while damage numbers and bubbles are made in the world of a started
// game, stepped two frames beforehand. They are then read back by pointer or by id.
TEST(TensionBar, ShowsThePercentageAndChasesTheTension) {
  EXPECT_EQ(tensionPercent(249, 250), 99);
  EXPECT_EQ(tensionPercent(250, 250), 100);
  EXPECT_EQ(tensionPercent(10, 0), 0) << "no maximum shows nothing";
  EXPECT_EQ(tensionApparentStep(0, 100), 20);
  // A step is 20 at most: the gap from 85 is only 15, so the value lands on 100 and does not
  // overshoot to 105.
  EXPECT_EQ(tensionApparentStep(85, 100), 100);
  EXPECT_EQ(tensionApparentStep(100, 40), 80);
  // A gain of 100 at once: the fill follows in accelerating steps.
  EXPECT_EQ(tensionFillStep(0, 100), 11);
  EXPECT_EQ(tensionFillStep(0, 20), 4);
  EXPECT_EQ(tensionFillStep(18, 20), 20) << "within 3 it takes the value";
  // Falling mirrors rising: a gap of 100 moves the fill by 11 either way, here from 100 to 89.
  EXPECT_EQ(tensionFillStep(100, 0), 89);
}

TEST(DamageNumbers, LeaveTogetherAboutThirtySixFramesAfterTheLast) {
  BattleGame b;
  b.start();
  b.step(2);
  auto* first = b.game().world().create<obj_dmgwriter>(300, 100);
  first->damage = 12;
  b.step(20);
  auto* second = b.game().world().create<obj_dmgwriter>(300, 80);
  second->damage = 0;
  EXPECT_EQ(first->killtimer, 0) << "a new number restarts the others' count";
  EXPECT_EQ(second->wordFrame(), 0) << "0 shows the miss word";
  // The ids are kept because the loop runs until the first number is gone, and its pointer must
  // not be used after that.
  const engine::InstanceId a = first->id, c = second->id;
  int frames = 0;
  // The cap of 200 turns a number that never leaves into a failed count instead of an endless
  // loop.
  while (b.game().world().find(a) && frames < 200) {
    b.step();
    ++frames;
  }
  EXPECT_EQ(frames, 50) << "gone 36 frames after the second shows, plus 13 leaving";
  EXPECT_EQ(b.game().world().find(c), nullptr) << "both leave together";
  auto* down = b.game().world().create<obj_dmgwriter>(0, 0);
  down->type = numbertype::kDown;
  EXPECT_EQ(down->wordFrame(), 1) << "the down word wins over a zero";
  down->type = numbertype::kHeal;
  down->damage = 40;
  down->specialmessage = numberword::kFull;
  EXPECT_EQ(down->wordFrame(), 2);
  EXPECT_EQ(down->colour(), 65280);
}

TEST(SpeechBubbles, TakeTheLookOfTheirKind) {
  BattleGame b;
  b.start();
  b.step(2);
  EXPECT_NE(dynamic_cast<obj_writer*>(scr_enemyblcon(10, 10, 0)), nullptr) << "kind 0: a bare writer";
  // The same call gives a writer or a bubble depending on the kind, hence the cast; a wrong type
  // and a null both end at the assert.
  auto* clubs = dynamic_cast<obj_battleblcon*>(scr_enemyblcon(10, 10, 5));
  ASSERT_NE(clubs, nullptr);
  EXPECT_EQ(clubs->sprite_index, b.game().sprites().find("spr_battleblcon_clubs"));
  EXPECT_EQ(clubs->image_index, 1);
  EXPECT_EQ(scr_enemyblcon(10, 10, 9), nullptr) << "kind 9 makes nothing";
}

// The clubs enemy's third head speaks 125 pixels right of it, at view x 525:
// its bubble, 120 wide, would end past the screen's edge.
TEST(SpeechBubbles, StayOnTheScreenWithTheirWriter) {
  BattleGame b;
  b.start();
  b.step(2);
  const double vx = b.game().room().view.x, right = vx + b.game().room().view.w;
  auto* bubble = dynamic_cast<obj_battleblcon*>(scr_enemyblcon(vx + 525, 100, 6));
  ASSERT_NE(bubble, nullptr);
  const engine::SpriteInfo& art = b.game().sprites().info(bubble->sprite_index);
  // Unmoved, the bubble would end at 525 + 120 = 645 from the view's left, so it is shifted left
  // until its scaled width ends on the edge.
  EXPECT_DOUBLE_EQ(bubble->x + art.width * bubble->image_xscale, right);
  auto* writer = b.game().world().find<obj_writer>(bubble->mywriter);
  ASSERT_NE(writer, nullptr);
  // The writer and its writingx must shift with the bubble, or the text would be written where the
  // bubble no longer is.
  EXPECT_DOUBLE_EQ(writer->x, bubble->x + 5);
  EXPECT_DOUBLE_EQ(writer->writingx, writer->x);
  const BubbleTextArea area = bubbleTextArea(*bubble);
  EXPECT_LT(area.right, right);
  EXPECT_LT(area.bottom, bubble->y + art.height * bubble->image_yscale) << "the tail is no room for text";
  auto* leftmost = dynamic_cast<obj_battleblcon*>(scr_enemyblcon(vx - 40, 100, 3));
  ASSERT_NE(leftmost, nullptr);
  EXPECT_DOUBLE_EQ(leftmost->x, vx);
}

}  // namespace
}  // namespace korvanith::battle_test
