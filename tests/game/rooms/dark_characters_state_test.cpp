// What the dark world's still characters do with the story state: the
// cages that bring out their prisoners, the kill counters the castle's
// hethra and razara take back, the razara's gift, the top chef's trades and
// the forest's chest keeper; each case a room, a state, a character and
// what its talk shows and leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/interaction.hpp"
#include "party/inventory/dark_lists.hpp"
#include "rooms/characters/room_characters.hpp"
#include "tests/game/messages/message_dialogue.hpp"
#include "tests/game/messages/message_fixture.hpp"

namespace korvanith::dark_state_test {
namespace {

using message_test::MessageGame;

class CharacterGame : public MessageGame {
 public:
  CharacterGame(const std::string& room, const std::function<void(GameState&)>& state) : MessageGame(true, "en") {
    // The state has to be in place before the room is entered, because characters choose their
    // looks, places and even their presence from it as they are made.
    if (state) state(global());
    EXPECT_TRUE(game().gotoRoom(room)) << room;
    step(2);
  }
  // The room's character nearest to (x, y).
  obj_npc_room* at(double x, double y) {
    // There is no limit to the distance, so some character is found whenever the room has one.
    // Tests that depend on a certain character check its x or its sprite as well. The pointer
    // belongs to the world.
    obj_npc_room* best = nullptr;
    double bestDistance = 1e18;
    game().world().with<obj_npc_room>([&](obj_npc_room& c) {
      // Squared distances order the same way as real ones, so no root is needed. On a tie the
      // character visited first is kept.
      const double d = (c.x - x) * (c.x - x) + (c.y - y) * (c.y - y);
      if (d < bestDistance) {
        bestDistance = d;
        best = &c;
      }
    });
    EXPECT_NE(best, nullptr);
    return best;
  }
  // Talks to `who` and pages the talk to its end, a question answered with
  // `option`; the pages of the buffer as the talk filled them.
  std::vector<std::string> talk(obj_npc_room& who, int option = 1) {
    scr_interact(who);
    // The number and the pages are copied before the first frame, since answering a question can
    // fill the buffer with other text.
    asked = global().msc;
    std::vector<std::string> pages(global().msg.begin(), global().msg.begin() + 12);
    step();
    // Each turn plays up to a question or the end of the talk, and each question gets the same
    // option. The limit of 8 keeps a talk that loops from hanging the test.
    for (int turn = 0; turn < 8 && box(); ++turn) {
      const message_test::Seen seen = message_test::playUntilChoiceOrEnd(*this);
      if (seen.choiceOpen) message_test::answer(*this, option);
    }
    step(3);
    // The player must be free again, or the next talk of the same test would start from a held
    // state.
    EXPECT_EQ(global().interact, 0);
    return pages;
  }
  double asked = 0;  // the numbered message the last talk began with
};

std::string text(const char* key) { return scr_zq_get_lang_string(key); }
std::string spriteOf(const engine::Instance& i) { return i.game().sprites().info(i.sprite_index).name; }
std::vector<obj_npc_room*> allOf(CharacterGame& g, const char* sprite) {
  std::vector<obj_npc_room*> out;
  // The left side is a std::string, so this compares the names' text and not two pointers.
  g.game().world().with<obj_npc_room>([&](obj_npc_room& c) {
    if (spriteOf(c) == sprite) out.push_back(&c);
  });
  return out;
}

TEST(DarkCharacterCages, EachGuardBringsOutThePrisonerOfItsCage) {
  CharacterGame g("room_cc_prison2", {});
  EXPECT_EQ(global().flag[296], 1) << "set by entering, before any talk";
  obj_npc_room* kingsGuard = g.at(300, 200);
  ASSERT_EQ(kingsGuard->x, 300);
  const auto kings = allOf(g, "spr_npc_cage_king");
  ASSERT_EQ(kings.size(), 1u);
  EXPECT_EQ(kings[0]->x, 300);
  // A smaller depth is drawn later, which puts the cage over the guard.
  EXPECT_EQ(kings[0]->depth, kingsGuard->depth - 10) << "just in front of its guard";
  obj_npc_room* piecesGuard = g.at(604, 200);
  EXPECT_EQ(piecesGuard->x, 604);
  // The guards number themselves by their place: 1 at 604, 2 at 808 and 3 at 1012. The prisoner
  // and the talk follow from that number.
  EXPECT_EQ(piecesGuard->tempvar, 1);
  const auto pieces = allOf(g, "spr_npc_puzzlepiece_jail");
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0]->x, 660);
  EXPECT_EQ(pieces[0]->y, 130);
  EXPECT_EQ(g.at(808, 200)->tempvar, 2);
  obj_npc_room* animalsGuard = g.at(1012, 200);
  EXPECT_EQ(animalsGuard->x, 1012);
  EXPECT_EQ(animalsGuard->tempvar, 3);
  const auto animals = allOf(g, "spr_npc_cage_animals");
  ASSERT_EQ(animals.size(), 1u);
  EXPECT_EQ(animals[0]->x, 1012);
  EXPECT_EQ(g.talk(*piecesGuard)[0], text("obj_npc_room_prison2_guard_piece_0"));
  EXPECT_EQ(g.talk(*animalsGuard)[0], text("obj_npc_room_prison2_guard_animals_0"));
}

TEST(DarkCharacterCages, TheCastleAfterTheKingIsEmptyBeforeAndFilledFrom240) {
  for (const char* room : {"room_cc_throneroom", "room_cc_preroof", "room_cc_kingbattle"}) {
    // 239 is the last plot value with the room still empty, so the two games pin the change to
    // exactly 240.
    CharacterGame before(room, [](GameState& s) { s.plot = 239; });
    EXPECT_FALSE(before.game().world().exists<obj_npc_room>()) << room;
    CharacterGame after(room, [](GameState& s) { s.plot = 240; });
    EXPECT_TRUE(after.game().world().exists<obj_npc_room>()) << room;
  }
}

TEST(DarkCharacterStands, TheOneAt398IsNotDurerThoughLeftOf440) {
  CharacterGame g("room_cc_kingbattle", [](GameState& s) { s.plot = 240; });
  // 300 and 398 both lie left of 440, yet only the first is Durer, so a test of x against 440
  // alone would pick the wrong character here.
  obj_npc_room* society = g.at(398, 130);
  EXPECT_EQ(spriteOf(*society), "spr_npc_mrsociety");
  const auto pages = g.talk(*society);
  EXPECT_EQ(pages[0], text("obj_npc_room_kingbattle_society_0"));
  EXPECT_EQ(pages[2], text("obj_npc_room_kingbattle_society_2"));
  EXPECT_EQ(spriteOf(*g.at(300, 130)), "spr_durer_idle");
}

struct CounterCase {
  const char* name;
  // The lost hethras go to flag 521 and Zared's share of them to flag 524. With 2 lost and 1 of
  // them Zared's, one comes off each counter: 5 kills become 4 and his 1 becomes 0.
  double hethras, byZared, kills, zaredKills;
  double killsAfter, zaredKillsAfter;
  const char* firstPage;
};
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class DarkCharacterHethra : public ::testing::TestWithParam<CounterCase> {};

TEST_P(DarkCharacterHethra, TakesTheLostHethrasBackOnce) {
  const CounterCase& c = GetParam();
  CharacterGame g("room_cc_zirer", [&](GameState& s) {
    s.flag[521] = c.hethras;
    s.flag[524] = c.byZared;
    s.flag[flags::kKills] = c.kills;
    s.flag[flags::kAutoKills] = c.zaredKills;
  });
  obj_npc_room* hethra = g.at(900, 360);
  EXPECT_EQ(g.talk(*hethra)[0], text(c.firstPage));
  // The counter stops at zero: 1 kill less 2 hethras leaves 0, not -1. With 3 lost nothing is
  // given back and the 3 kills stay.
  EXPECT_EQ(global().flag[flags::kKills], c.killsAfter);
  EXPECT_EQ(global().flag[flags::kAutoKills], c.zaredKillsAfter);
  // The second talk finds the same lost hethras in flag 521, so without a mark of its own the
  // character would take them off again.
  const auto again = g.talk(*hethra);
  EXPECT_EQ(global().flag[flags::kKills], c.killsAfter) << "once only";
  EXPECT_EQ(global().flag[flags::kAutoKills], c.zaredKillsAfter);
  // With more than two lost the character does not settle, so its second talk is not compared.
  if (c.hethras <= 2) {
    EXPECT_EQ(again[0], text("obj_npc_room_zirer_settled_0"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counters, DarkCharacterHethra,
    ::testing::Values(CounterCase{"TwoLostOneByZared", 2, 1, 5, 1, 4, 0, "obj_npc_room_zirer_forgive_0"},
                      CounterCase{"StopsAtZero", 2, 0, 1, 0, 0, 0, "obj_npc_room_zirer_forgive_0"},
                      CounterCase{"NoneLost", 0, 0, 3, 0, 3, 0, "obj_npc_room_zirer_first_0"},
                      CounterCase{"TooManyLost", 3, 0, 3, 0, 3, 0, "obj_npc_room_zirer_too_many_0"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DarkCharacterRazara, GivesItsGiftOnceAndSaysSoWithNoRoom) {
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "room");
    CharacterGame g("room_cc_razara", [&](GameState& s) {
      // Twelve filled slots leave no place for the gift, item 13.
      if (full)
        for (std::size_t i = 0; i < 12; ++i) s.item[i] = 1;
    });
    obj_npc_room* razara = g.at(900, 240);
    const auto pages = g.talk(*razara);
    EXPECT_EQ(pages[0], text("obj_npc_room_razara_gift_0"));
    // The flag ends at 3 in both runs: a full inventory uses up the offer too, and the later talk
    // gives thanks although nothing was handed over.
    EXPECT_EQ(global().flag[flags::kRazaraTalk], 3) << "never offered again";
    PartyCaller asked;
    EXPECT_EQ(scr_itemcheck(13, asked), full ? 0 : 1);
    if (full) {
      // The two endings part late in the talk and at different pages, so each is checked at its
      // own index.
      EXPECT_EQ(pages[8], text("obj_npc_room_razara_gift_noroom_8"));
    } else {
      EXPECT_EQ(pages[7], text("obj_npc_room_razara_gift_7"));
    }
    EXPECT_EQ(g.talk(*razara)[0], text("obj_npc_room_razara_thanked_0"));
  }
}

TEST(DarkCharacterRazara, AsksWhenADiamondWasKilled) {
  CharacterGame g("room_cc_razara", [](GameState& s) { s.flag[flags::kDiamondKills] = 1; });
  g.talk(*g.at(900, 240));
  // A talk that is a numbered message is known by its number, which talk() kept before the answer
  // could change it.
  EXPECT_EQ(g.asked, 425);
}

struct ChefCase {
  const char* name;
  std::function<void(GameState&)> state;
  double message;  // 0: the chef's own pages
};
void PrintTo(const ChefCase& c, std::ostream* os) { *os << c.name; }
class DarkCharacterTopChef : public ::testing::TestWithParam<ChefCase> {};

TEST_P(DarkCharacterTopChef, OffersItsTradeUntilItIsDone) {
  CharacterGame g("room_field_topchef", GetParam().state);
  // The third case carries item 6 as the second does, but the trade flag counts first, so message
  // 470 comes instead of the offer 465.
  obj_npc_room* chef = g.at(460, 240);
  const auto pages = g.talk(*chef, 1);
  // The chef's own pages are not a numbered message, so here the first page is compared and not
  // the number.
  if (GetParam().message == 0) {
    EXPECT_EQ(pages[0], text("obj_npc_room_topchef_0"));
  } else {
    EXPECT_EQ(g.asked, GetParam().message);
  }
  EXPECT_EQ(chef->normalanim, 2) << "the chef keeps spinning";
}

INSTANTIATE_TEST_SUITE_P(Trades, DarkCharacterTopChef,
                         ::testing::Values(ChefCase{"NothingToTrade", {}, 0},
                                           ChefCase{"TheGrandTartCarried", [](GameState& s) { s.item[0] = 6; }, 465},
                                           ChefCase{"AfterTheTradeEvenWithATart",
                                                    [](GameState& s) {
                                                      s.item[0] = 6;
                                                      s.flag[flags::kTopChefTraded] = 1;
                                                    },
                                                    470}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DarkCharacterChestKeeper, RemembersTheChestStillShut) {
  CharacterGame g("room_forest_area2A", {});
  obj_npc_room* keeper = g.at(400, 240);
  EXPECT_EQ(g.talk(*keeper)[0], text("obj_npc_room_area2a_jack_closed_0"));
  // Talking while flag 108 is still 0 makes the keeper note the shut chest in flag 233, which
  // picks its words once the chest is open.
  EXPECT_EQ(global().flag[233], 1);
  // The chest opened later: no 4-page surprise, since the keeper knew.
  global().flag[108] = 1;
  CharacterGame later("room_forest_area2A", [](GameState& s) {
    s.flag[233] = 1;
    s.flag[108] = 1;
    // Weapon 9 in the spare list stands for a scarf still owned. The last game leaves it out, and
    // that alone changes the first page.
    s.weapon[0] = 9;
  });
  EXPECT_EQ(later.talk(*later.at(400, 240))[0], text("obj_npc_room_area2a_jack_0"));
  // And the scarf given away: neither spare nor worn by Ziriru.
  CharacterGame gone("room_forest_area2A", [](GameState& s) {
    s.flag[233] = 1;
    s.flag[108] = 1;
  });
  EXPECT_EQ(gone.talk(*gone.at(400, 240))[0], text("obj_npc_room_area2a_jack_scarf_0"));
}

TEST(DarkCharacterBakeSale, DadodisStandIsClosedFromPlot80) {
  CharacterGame g("room_forest_savepoint2", [](GameState& s) { s.plot = 80; });
  // The character is made by hand at the stand's place and talked to with no frame between, so its
  // sprite and its closed stand must already follow from the room, the position and the plot.
  auto* dadodi = g.game().world().create<obj_npc_room>(1000, 160);
  EXPECT_EQ(spriteOf(*dadodi), "spr_bakesale_dadodi");
  EXPECT_EQ(g.talk(*dadodi)[0], text("obj_npc_room_bakesale_closed_0"));
}

}  // namespace
}  // namespace korvanith::dark_state_test
