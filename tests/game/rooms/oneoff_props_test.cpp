// The dark world's one-off props and characters in their rooms: each is
// reached as a player reaches it (talked to where it talks, walked up to
// where it opens), in English and in Japanese; the shortcut door's travel,
// its dormant plots and its own room; the trefoil hole opening, falling
// back and closing by the player's distance; Zared's wall in the castle town.
#include <ostream>
#include <string>

#include "dialogue/box/obj_dialoguer.hpp"
#include "engine/collision/collision.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/markers.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/oneoff/obj_npc_puzzlemaster2.hpp"
#include "rooms/oneoff/obj_npc_zareddark.hpp"
#include "rooms/oneoff/obj_shortcut_door.hpp"
#include "rooms/oneoff/obj_trefoilhole.hpp"
#include "tests/game/messages/message_dialogue.hpp"
#include "tests/game/messages/message_fixture.hpp"

namespace korvanith::oneoff_test {
namespace {

using message_test::MessageGame;

// Exercises the shortcut door, the trefoil holes, the puzzle pieces and Zared in their real rooms,
// with a new MessageGame for each run. Where a test depends on the plot, it is set before
// gotoRoom, because what stands in the room and how it behaves goes by it. Talks start in talkTo
// and are carried on by playUntilChoiceOrEnd and answer; afterwards the tests read the room name,
// the instance's own fields and interact in the shared GameState. Instance pointers are used only
// in the room where they were found, so after the door's travel the player is looked up again.
constexpr double kUp = 2;

// Puts the player over the thing, facing up, as the room walk does, and
// confirms; true when a box opened.
bool talkTo(MessageGame& g, engine::Instance& thing) {
  obj_mainchara* player = g.game().world().first<obj_mainchara>();
  // A room without a player gives the same false as a talk that did not open, so the caller's
  // ASSERT covers both.
  if (!player) return false;
  const engine::Rect mask = g.game().collision().bounds(thing);
  player->x = (mask.left + mask.right) / 2 - player->spriteWidth() / 2;
  player->y = (mask.top + mask.bottom) / 2 - player->spriteHeight() / 2;
  global().facing = kUp;
  // The game runs with the new place and facing before confirm is pressed, so the press acts on
  // where the player then stands.
  g.step(8);
  g.press(gametest::keys::kConfirm);
  g.step();
  return g.box() != nullptr;
}

// Gives null when the room holds no T. The Zared test relies on that to tell that he is gone; the
// other callers check it before use.
template <typename T>
T* firstIn(MessageGame& g) {
  return g.game().world().first<T>();
}

struct WalkCase {
  const char* name;
  const char* room;
  double plot;
  // Counted from 0 and given to each choice the talk opens; a talk without a choice never uses it.
  int answer;         // the option taken at a choice
  // The same as room where no travel is expected, as with the dormant doors and the door that is
  // told to go to its own room.
  const char* after;  // the room the player is in once it is over
  // A negative value takes the first match found. The three pieces share one room, so their rows
  // use 120, 200 and 300 to pick one.
  double x = -1;      // which of several: the one standing at this x
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

using WalkParam = std::tuple<WalkCase, std::string>;
// Combine pairs the eleven rows with the two languages, which makes 22 tests.
class OneOffTalks : public ::testing::TestWithParam<WalkParam> {};

TEST_P(OneOffTalks, AreReachedTalkedToAndLetThePlayerGo) {
  const auto& [c, lang] = GetParam();
  MessageGame g(true, lang);
  global().plot = c.plot;
  ASSERT_TRUE(g.game().gotoRoom(c.room));
  g.step(3);
  engine::Instance* thing = nullptr;
  // Visits each instance in the room and keeps the first that is one of the three types, so a row
  // need not say which type it means.
  g.game().world().with<engine::Instance>([&](engine::Instance& i) {
    const bool oneOff = dynamic_cast<obj_shortcut_door*>(&i) || dynamic_cast<obj_npc_zareddark*>(&i) ||
                        dynamic_cast<obj_npc_puzzlemaster2*>(&i);
    if (!thing && oneOff && (c.x < 0 || engine::req(i.x, c.x))) thing = &i;
  });
  ASSERT_NE(thing, nullptr) << "nothing placed in " << c.room;
  ASSERT_TRUE(talkTo(g, *thing)) << "confirm in front of it opened no talk";
  // Four rounds are enough for a talk that asks once: one up to the question, one to the end after
  // the answer. A talk still open after them fails the check below.
  for (int turn = 0; turn < 4 && g.box(); ++turn) {
    const message_test::Seen seen = message_test::playUntilChoiceOrEnd(g);
    for (const std::string& page : seen.pages) EXPECT_FALSE(page.empty());
    if (seen.choiceOpen) message_test::answer(g, c.answer);
  }
  EXPECT_EQ(g.box(), nullptr) << "its talk never ended";
  // Waits until the room is right and the player is free at the same moment. Where no travel is
  // expected the room matches from the start, so only the release is waited for.
  for (int f = 0; f < 200 && (g.game().roomName() != c.after || !engine::req(global().interact, 0)); ++f) g.step();
  EXPECT_EQ(g.game().roomName(), c.after);
  EXPECT_EQ(global().interact, 0) << "the player is still held";
}

INSTANTIATE_TEST_SUITE_P(
    Placed, OneOffTalks,
    ::testing::Combine(
        ::testing::Values(
            WalkCase{"zared_in_the_castle_town", "room_castle_town", 20, 0, "room_castle_town"},
            WalkCase{"purple_piece", "room_field_puzzletutorial", 41, 1, "room_field_puzzletutorial", 120},
            WalkCase{"yellow_piece", "room_field_puzzletutorial", 41, 2, "room_field_puzzletutorial", 200},
            WalkCase{"orange_piece", "room_field_puzzletutorial", 41, 3, "room_field_puzzletutorial", 300},
            WalkCase{"door_of_the_field_to_itself", "room_field4", 160, 0, "room_field4"},
            WalkCase{"door_of_the_field_dormant", "room_field4", 45, 0, "room_field4"},
            WalkCase{"door_of_the_first_save_room_to_the_field", "room_forest_savepoint1", 80, 0, "room_field4"},
            WalkCase{"door_of_the_second_save_room_to_the_first", "room_forest_savepoint2", 80, 1,
                     "room_forest_savepoint1"},
            WalkCase{"door_after_the_maze_to_the_second_save_room", "room_forest_savepoint3", 80, 2,
                     "room_forest_savepoint2"},
            WalkCase{"door_by_zareds_fight_to_the_field", "room_forest_fightzared", 160, 0, "room_field4"},
            WalkCase{"door_by_zareds_fight_dormant_before_154", "room_forest_fightzared", 150, 0,
                     "room_forest_fightzared"}),
        ::testing::Values(std::string("en"), std::string("ja"))),
    [](const auto& p) {
      // Gtest allows only letters, digits and underscores in a case name, hence "_Japanese" and
      // not a bracketed suffix.
      return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) == "ja" ? "_Japanese" : "_English");
    });

TEST(ShortcutDoor, ItsTravelLandsThePartyOnTheWMarkerFacingDown) {
  MessageGame g(true);
  global().plot = 160;
  ASSERT_TRUE(g.game().gotoRoom("room_forest_fightzared"));
  g.step(3);
  obj_shortcut_door* door = firstIn<obj_shortcut_door>(g);
  ASSERT_NE(door, nullptr);
  // The same door is expected to lead nowhere at plot 150, as its dormant row in the table above
  // shows.
  EXPECT_EQ(door->on, 1);
  ASSERT_TRUE(talkTo(g, *door));
  message_test::playUntilChoiceOrEnd(g);
  message_test::answer(g, 3);  // room_forest_fightzared itself: the fourth door
  message_test::playUntilChoiceOrEnd(g);
  g.step(3);
  // Back at 0 the door can be talked to a second time, which the next line needs for the real
  // journey.
  EXPECT_EQ(door->con, 0) << "its own room travels nowhere";
  ASSERT_TRUE(talkTo(g, *door));
  message_test::playUntilChoiceOrEnd(g);
  message_test::answer(g, 1);  // the forest's first save room
  // The travel is already set going by the answer, while text is still to be played; the room
  // changes only after that.
  EXPECT_EQ(door->con, 51);
  message_test::playUntilChoiceOrEnd(g);
  for (int f = 0; f < 100 && g.game().roomName() != "room_forest_savepoint1"; ++f) g.step();
  ASSERT_EQ(g.game().roomName(), "room_forest_savepoint1");
  g.step(2);
  // Searched for after the room change, so this is the marker of the room arrived in, and the
  // player must stand exactly on it.
  const obj_markerw* landing = firstIn<obj_markerw>(g);
  const obj_mainchara* player = firstIn<obj_mainchara>(g);
  ASSERT_NE(landing, nullptr);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->x, landing->x);
  EXPECT_EQ(player->y, landing->y);
  EXPECT_EQ(global().facing, 0);
}

struct HoleCase {
  const char* name;
  // The horizontal gap from the hole's right edge to the player's left edge; 0 puts the two boxes
  // edge to edge.
  double distance;  // where the player stands from the hole's box
  // 2 is open, 1 is held part way on the last opening frame, and 0 is closed.
  double holecon;   // after 40 steps there
  bool face;        // showing its face
};

void PrintTo(const HoleCase& c, std::ostream* out) { *out << c.name; }

class TrefoilHole : public ::testing::TestWithParam<HoleCase> {};

TEST_P(TrefoilHole, OpensFallsBackAndClosesByThePlayersDistance) {
  const HoleCase& c = GetParam();
  MessageGame g(true);
  // The last whole plot value at which the holes still work; from 75 they start sealed, with
  // holecon at 999.
  global().plot = 74;
  ASSERT_TRUE(g.game().gotoRoom("room_forest_area3"));
  g.step(3);
  obj_trefoilhole* hole = nullptr;
  g.game().world().with<obj_trefoilhole>([&](obj_trefoilhole& h) {
    // The room has several holes, and this takes the one at x 400, whose type is 0 because it lies
    // left of 600.
    if (!hole && h.x == 400) hole = &h;
  });
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->type, 0);
  obj_mainchara* player = firstIn<obj_mainchara>(g);
  // Moves the player by the difference between the two boxes, so the offset of its mask inside its
  // sprite does not matter. With the hole's right edge at 440, a gap of 95 and the player's box
  // starting at 500, x grows by 35 and the box starts at 535. The tops are lined up, which leaves
  // only the horizontal gap.
  auto standAt = [&](double gap) {
    const engine::Rect box = g.game().collision().bounds(*hole);
    const engine::Rect me = g.game().collision().bounds(*player);
    player->x += box.right + gap - me.left;
    player->y += box.top - me.top;
  };
  // Each case starts from a fully open hole, since falling back and closing can only be seen from
  // there.
  standAt(0);  // open it first
  g.step(40);
  ASSERT_EQ(hole->holecon, 2);
  standAt(c.distance);
  // The place is set again before each step, so any movement during a step cannot add up and
  // change the distance under test.
  for (int i = 0; i < 40; ++i) {
    standAt(c.distance);  // the player holds still where it is put
    g.step();
  }
  EXPECT_EQ(hole->holecon, c.holecon);
  // Any sprite other than spr_trefoilhole counts as the face; only the hole that stays open may
  // show one.
  EXPECT_EQ(hole->sprite_index != g.game().sprites().find("spr_trefoilhole"), c.face);
  if (engine::req(c.holecon, 1)) {
    EXPECT_EQ(hole->image_index, 10) << "held on the last frame of the opening";
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, TrefoilHole,
                         ::testing::Values(HoleCase{"near_stays_open", 50, 2, true},
                                           HoleCase{"between_90_and_100_holds_on_frame_10", 95, 1, false},
                                           HoleCase{"beyond_100_closes", 150, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TrefoilHoles, TheirFacesGoByPlaceAndFromPlot75TheyStaySealed) {
  // The two values lie on either side of the point where the holes become sealed, so a limit moved
  // by one fails.
  for (const double plot : {74.0, 75.0}) {
    MessageGame g(true);
    global().plot = plot;
    ASSERT_TRUE(g.game().gotoRoom("room_forest_area3"));
    g.step(2);
    g.game().world().with<obj_trefoilhole>([&](obj_trefoilhole& h) {
      // The limits belong to the higher type: 400 gives 0, 600 gives 1 and 1000 gives 2.
      EXPECT_EQ(h.type, h.x < 600 ? 0 : h.x < 1000 ? 1 : 2);
      EXPECT_EQ(h.holecon, plot >= 75 ? 999 : 0);
    });
  }
}

TEST(PuzzlePieces, TakeTheirKindAndQuestionFromWhereTheyStand) {
  MessageGame g(true);
  ASSERT_TRUE(g.game().gotoRoom("room_field_puzzletutorial"));
  g.step(2);
  int pieces = 0;
  g.game().world().with<obj_npc_puzzlemaster2>([&](obj_npc_puzzlemaster2& p) {
    ++pieces;
    // The pieces stand at 120, 200 and 300, which gives 3 for the purple one, 2 for the yellow and
    // 1 for the orange.
    const double want = p.x < 150 ? 3 : p.x < 250 ? 2 : 1;
    EXPECT_EQ(p.type, want) << p.x;
    EXPECT_EQ(p.beanie[0] + p.beanie[1] + p.beanie[2], want) << "one beanie more for each kind";
    // Checks both ways: kind 3 must have a living hole instance, and for kinds 1 and 2 the lookup
    // must find nothing.
    EXPECT_EQ(g.game().world().find(p.hole) != nullptr, engine::req(want, 3)) << "the purple one's hole";
  });
  EXPECT_EQ(pieces, 3);
  EXPECT_EQ(puzzlePieceColour(1), engine::colourOf(255, 160, 64));
  EXPECT_EQ(puzzlePieceColour(3), engine::colourOf(128, 0, 128));
}

TEST(ZaredInTheCastleTown, WallsOffTheStreetBeforePlot30AndIsGoneAfter) {
  for (const double plot : {20.0, 30.0}) {
    MessageGame g(true);
    global().plot = plot;
    ASSERT_TRUE(g.game().gotoRoom("room_castle_town"));
    g.step(2);
    obj_npc_zareddark* zared = firstIn<obj_npc_zareddark>(g);
    EXPECT_EQ(zared != nullptr, plot < 30);
    // At plot 30 his absence is the expected result, and the checks below need him there.
    if (!zared) continue;
    engine::Instance* wall = g.game().world().find(zared->s);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->x, 450);
    EXPECT_EQ(wall->y, 950);
    // Eight times the height of its sprite, which is how one instance closes off the street.
    EXPECT_EQ(wall->image_yscale, 8);
    EXPECT_EQ(zared->sprite_index, g.game().sprites().find("spr_zaredu_dark"));
  }
}

}  // namespace
}  // namespace korvanith::oneoff_test
