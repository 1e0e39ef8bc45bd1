// The hammer character's services once his question is answered: the heal
// strikes every occupied slot from the highest down, 36 frames each, and
// restores all three heroes; the two trades take and give their key items;
// the player is held from the answer to the closing text's end.
#include <algorithm>
#include <ostream>

#include "engine/collision/collision.hpp"
#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/oneoff/obj_npc_hammerguy.hpp"
#include "tests/game/messages/message_dialogue.hpp"
#include "tests/game/messages/message_fixture.hpp"

namespace korvanith::oneoff_test {
namespace {

using message_test::MessageGame;

// Starts the hammer character's services by writing his con directly, which skips the talk, and
// then follows con until the service is over. A heal begins at 10, strikes from 13 until it
// reaches 16, waits at 18 with its closing text and returns to 0; a trade begins at 30 or 50 and
// is done 8 higher. Party, hit points, key items and the player's hold all live in the shared
// GameState, where interact is set to 1 by hand because no talk has taken the player. The last
// suite goes the whole way instead, from entering the room to choosing the heal.
bool holds(const GameState& g, double id) {
  return std::find(g.keyitem.begin(), g.keyitem.end(), id) != g.keyitem.end();
}

struct HealCase {
  const char* name;
  // Copied to char_ with slot 0 first; 0 marks an empty slot.
  std::array<double, 3> party;
  // Counts turns of 36 frames from the highest occupied slot down to slot 0, with an empty slot in
  // between taking its turn too: {1, 2, 0} gives 2, {1, 0, 3} gives 3.
  int blows;    // slots struck
  // Lower than blows when a slot in between is empty: {1, 0, 3} takes three turns but shows two
  // poses.
  int markers;  // struck poses shown
};

void PrintTo(const HealCase& c, std::ostream* out) { *out << c.name; }

class HammerHeal : public ::testing::TestWithParam<HealCase> {};

TEST_P(HammerHeal, StrikesEachSlotFromTheHighestDownAndHealsEveryHero) {
  const HealCase& c = GetParam();
  MessageGame g(true);
  GameState& s = global();
  s.char_ = c.party;
  // Heroes are indexed from 1. All three start at 10 of 100 whatever the party, so the check at
  // the end can tell that those outside it were healed as well.
  for (std::size_t h = 1; h < 4; ++h) {
    s.maxhp[h] = 100;
    s.hp[h] = 10;
  }
  auto* hammer = g.game().world().create<obj_npc_hammerguy>(300, 100);
  s.interact = 1;
  hammer->con = 10;  // the heal's answer, its box gone
  int frames = 0, markers = 0;
  engine::InstanceId shown = engine::kNoone;
  while (hammer->con < 16 && frames < 400) {
    // Read before the step, so the step that brings con to 13 is not counted while the one that
    // takes it to 16 is. Three slots then come to 3 * 36 = 108 frames.
    const bool striking = hammer->con >= 13;
    g.step();
    if (striking) ++frames;
    // A pose stays up for many frames, so it counts only when its id differs from the last one
    // seen; the gaps with no pose are passed over.
    if (hammer->char_ != engine::kNoone && hammer->char_ != shown) {
      shown = hammer->char_;
      ++markers;
    }
  }
  EXPECT_EQ(frames, 36 * c.blows);
  EXPECT_EQ(markers, c.markers);
  g.step(2);
  EXPECT_EQ(hammer->con, 18);
  for (std::size_t h = 1; h < 4; ++h) EXPECT_EQ(s.hp[h], 100) << "hero " << h << ", in the party or not";
  EXPECT_EQ(s.msg[0], scr_zq_get_lang_string("obj_npc_hammerguy_healed_0"));
  // The player stays held while the closing text is open; only after it has been played may
  // interact fall to 0.
  EXPECT_EQ(s.interact, 1);
  message_test::playUntilChoiceOrEnd(g);
  g.step(2);
  EXPECT_EQ(hammer->con, 0);
  EXPECT_EQ(s.interact, 0);
}

INSTANTIATE_TEST_SUITE_P(Parties, HammerHeal,
                         ::testing::Values(HealCase{"leader_alone", {1, 0, 0}, 1, 1},
                                           HealCase{"dava_and_zared", {1, 2, 0}, 2, 2},
                                           HealCase{"the_three", {1, 2, 3}, 3, 3},
                                           HealCase{"slot_one_empty", {1, 0, 3}, 3, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

struct TradeCase {
  const char* name;
  // The value the trade starts from; it is finished at con + 8, which is 38 for the tart and 58
  // for the key pieces.
  double con;
  // Written over the first four key item slots, with 0 for an empty one.
  std::array<double, 4> held;
  // Indexed by id - 3, so {1, 0, 1, 0, 0} means that 3 and 5 are held while 4, 6 and 7 are gone.
  std::array<double, 5> after;  // 1 where key items 3 to 7 are held afterwards
};

void PrintTo(const TradeCase& c, std::ostream* out) { *out << c.name; }

class HammerTrade : public ::testing::TestWithParam<TradeCase> {};

TEST_P(HammerTrade, TakesAndGivesItsKeyItems) {
  const TradeCase& c = GetParam();
  MessageGame g(true);
  GameState& s = global();
  for (std::size_t i = 0; i < c.held.size(); ++i) s.keyitem[i] = c.held[i];
  auto* hammer = g.game().world().create<obj_npc_hammerguy>(300, 100);
  s.interact = 1;
  hammer->con = c.con;
  for (int f = 0; f < 300 && !engine::req(hammer->con, c.con + 8); ++f) g.step();
  ASSERT_EQ(hammer->con, c.con + 8);
  // Compares both ways: an item that should have been taken fails if it is still there, just as
  // one that should have been given fails if it is absent.
  for (int id = 3; id <= 7; ++id) EXPECT_EQ(holds(s, id), engine::req(c.after[id - 3], 1)) << "key item " << id;
  message_test::playUntilChoiceOrEnd(g);
  g.step(2);
  EXPECT_EQ(s.interact, 0);
}

INSTANTIATE_TEST_SUITE_P(Trades, HammerTrade,
                         ::testing::Values(TradeCase{"the_tart", 30, {3, 0, 0, 0}, {0, 0, 0, 0, 0}},
                                           TradeCase{
                                               "the_key_pieces_with_the_tart_kept", 50, {4, 6, 7, 3}, {1, 0, 1, 0, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

// In his nook, as a player meets him: talked to from in front, the heal
// chosen, every hero struck and healed, and the player let go; in both
// languages, so that each of his texts exists in each.
class HammerInHisRoom : public ::testing::TestWithParam<const char*> {};

TEST_P(HammerInHisRoom, IsTalkedToAndHealsTheParty) {
  MessageGame g(true, GetParam());
  GameState& s = global();
  s.char_ = {1, 2, 3};
  ASSERT_TRUE(g.game().gotoRoom("room_field2A"));
  g.step(3);
  auto* hammer = g.game().world().first<obj_npc_hammerguy>();
  ASSERT_NE(hammer, nullptr) << "the nook has no hammer character";
  for (std::size_t h = 1; h < 4; ++h) {
    // A hero whose maximum was 1 would look healed without any heal, as hp is set to 1 just below.
    ASSERT_GT(s.maxhp[h], 1) << "hero " << h;
    s.hp[h] = 1;
  }
  auto* player = g.game().world().first<obj_mainchara>();
  ASSERT_NE(player, nullptr);
  const engine::Rect mask = g.game().collision().bounds(*hammer);
  player->x = (mask.left + mask.right) / 2 - player->spriteWidth() / 2;
  player->y = (mask.top + mask.bottom) / 2 - player->spriteHeight() / 2;
  s.facing = 2;
  g.step(8);
  g.press(gametest::keys::kConfirm);
  g.step();
  ASSERT_NE(g.box(), nullptr) << "confirm in front of him opened no talk";
  ASSERT_TRUE(message_test::playUntilChoiceOrEnd(g).choiceOpen);
  // Counted from 0, so this is the third option.
  constexpr int kHeal = 2;
  message_test::answer(g, kHeal);
  // Plays through whatever box is open on the way and otherwise steps on. It ends at con 18, where
  // the closing text still has to be played before the player is let go.
  for (int f = 0; f < 1500 && !engine::req(hammer->con, 18); ++f) {
    if (g.box()) message_test::playUntilChoiceOrEnd(g, 1);
    g.step();
  }
  ASSERT_EQ(hammer->con, 18) << "the heal never finished";
  for (std::size_t h = 1; h < 4; ++h) EXPECT_EQ(s.hp[h], s.maxhp[h]) << "hero " << h;
  message_test::playUntilChoiceOrEnd(g);
  g.step(3);
  EXPECT_EQ(hammer->con, 0);
  EXPECT_EQ(s.interact, 0) << "the player is still held";
}

INSTANTIATE_TEST_SUITE_P(Languages, HammerInHisRoom, ::testing::Values("en", "ja"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
}  // namespace korvanith::oneoff_test
