// The room events, entered as `--room` enters their rooms with the story
// state a case sets first: each fires under its condition and not without
// it, as the trace tells (its "event_fired" lines); the revive after the
// lost forest fight plays once; and a room without what its event reads
// is logged, never a crash.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/damage/game_over.hpp"
#include "engine/game.hpp"
#include "engine/object/object_registry.hpp"
#include "engine/trace/trace.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "rooms/characters/room_characters.hpp"
#include "rooms/events/obj_event_room.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"

namespace korvanith::room_events_test {
namespace {

using puzzle_test::PuzzleGame;

// The game in `room` with the trace open from the start.
class EventGame : public PuzzleGame {
 public:
  // The case's state is set before the trace opens, both inside the callback given to start. An
  // empty function is accepted for state and leaves the game state as start made it; the tests
  // that pass {} rely on this.
  void begin(const std::string& room, const std::function<void(GameState&)>& state) {
    start(room, [&](GameState& s) {
      if (state) state(s);
      game().trace().open(traced_);
    });
  }
  // What the room's events did, in order.
  std::vector<std::string> fired() const {
    // The whole trace is parsed again on each call, so the list covers the run from begin up to
    // now, across room changes. Parsing is told not to throw: a line that is not JSON comes back
    // discarded and is skipped.
    std::vector<std::string> out;
    std::istringstream lines(traced_.str());
    for (std::string line; std::getline(lines, line);) {
      const auto e = nlohmann::json::parse(line, nullptr, false);
      if (!e.is_discarded() && e.value("event", "") == "event_fired") out.push_back(e.value("what", ""));
    }
    return out;
  }
  // Names are compared whole, so asking for "revive" is not answered by "revive_done".
  bool firedAny(const std::string& what) const {
    for (const std::string& w : fired())
      if (w == what) return true;
    return false;
  }
  // Null once the room's event object has removed itself, which several cases use as the proof
  // that an event is over. A check that reads a field through it needs a case where the object
  // stays.
  obj_event_room* events() { return game().world().first<obj_event_room>(); }

 private:
  std::ostringstream traced_;
};

using State = std::function<void(GameState&)>;
using Then = std::function<void(EventGame&)>;

// The test runs play, then looks at fires and not_fired, then calls check. So check sees the state
// after the last frame of play, and events that check itself causes are not held against
// not_fired.
struct EventCase {
  const char* name;
  const char* room;
  State state;
  Then play;                           // what the player does in the room; null: a few frames
  const char* fires;                   // the event expected in the trace, null: none
  std::vector<const char*> not_fired;  // events that must not show
  Then check;                          // further checks, null: none
};
// GoogleTest prints a parameter through this when a case fails; the name tells more than the raw
// bytes of the struct.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

void none(GameState&) {}
// The player is put at the spot directly, with no walking in between, so walls and lines on the
// way play no part. The lambda copies x, y and frames because it is stored in the case table and
// runs long after this call has returned.
Then walkTo(double x, double y, int frames = 4) {
  return [=](EventGame& g) {
    g.player().x = x;
    g.player().y = y;
    g.step(frames);
  };
}
Then settle(int frames) {
  return [=](EventGame& g) { g.step(frames); };
}
// Jumps the event object to a given step of its sequence, as if the talk leading there had been
// held. The frames run twice, before and after the boxes are closed, so setCon(5, 150) plays 300
// frames in all. The event object must exist when this runs.
Then setCon(double con, int frames) {
  return [=](EventGame& g) {
    g.events()->con = con;
    g.step(frames);
    g.closeBoxes();
    g.step(frames);
  };
}

// Names must be unique and made of letters, digits or underscores, since they become the test
// names. Cases mostly come in pairs around one condition, such as x 820 and x 700 for the meadow
// line or plot 239 and 240 for the throne room, so a changed threshold shows up on one side.
const EventCase kCases[] = {
    // Dadodi across the meadow path, once, before plot 34.
    {"MeadowTalkAsThePlayerPasses",
     "room_field2",
     none,
     walkTo(820, 360),
     "meadow_talk",
     {},
     [](EventGame& g) {
       // These hold while the box is still open: the plot moves when the talk starts, not when it
       // ends. That is what keeps the talk from being given again.
       EXPECT_EQ(global().plot, 34);
       // Flag 210 starts at 0 here and the talk sets it to 2 with the "other" text; the next case
       // starts it at 1, and there it stays 1 and selects the first form.
       EXPECT_EQ(global().flag[210], 2);
       EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_event_room_meadow_other_0"));
       g.closeBoxes();
       g.step(2);
       EXPECT_EQ(global().interact, 0);
       EXPECT_EQ(g.events(), nullptr) << "the talk is once";
     }},
    {"MeadowTalkItsFirstForm",
     "room_field2",
     [](GameState& s) { s.flag[210] = 1; },
     walkTo(820, 360),
     "meadow_talk",
     {},
     [](EventGame&) {
       EXPECT_EQ(global().flag[210], 1);
       EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_event_room_meadow_0"));
     }},
    {"MeadowNoTalkBeforeTheLine",
     "room_field2",
     none,
     walkTo(700, 360),
     nullptr,
     {"meadow_talk"},
     [](EventGame&) { EXPECT_EQ(global().interact, 0); }},
    {"MeadowNoTalkFromPlot34",
     "room_field2",
     [](GameState& s) { s.plot = 34; },
     walkTo(820, 360),
     nullptr,
     {"meadow_talk"},
     [](EventGame& g) { EXPECT_EQ(g.events(), nullptr); }},
    // The candy counters over the trees.
    {"CandyCounterShowsOneTaken",
     "room_field2A",
     [](GameState& s) { s.flag[101] = 1; },
     settle(3),
     "candy_counter",
     {},
     [](EventGame& g) {
       // The overlay is found through the id the event object keeps, and its frame number is the
       // count taken, here 1.
       engine::Instance* overlay = g.game().world().find(g.events()->candytree);
       ASSERT_NE(overlay, nullptr);
       EXPECT_EQ(overlay->image_index, 1);
       // Taking the second candy while the room is open must be noticed by the running event, not
       // only at the next entry: the counter reports the bare tree and removes itself.
       global().flag[101] = 2;
       g.step(2);
       EXPECT_TRUE(g.firedAny("candy_tree_bare"));
       EXPECT_EQ(g.events(), nullptr);
     }},
    {"CandyCounterGoneWhenTheTreeIsBare",
     "room_field2A",
     [](GameState& s) { s.flag[101] = 2; },
     settle(3),
     nullptr,
     {"candy_counter"},
     nullptr},
    {"CandyCounterOfTheSecondTree", "room_field_puzzle1", none, settle(3), "candy_counter", {}, nullptr},
    // Dava's house at the chapter's end.
    {"HomeFirstVisitByTheFrontDoor",
     "room_dorhouse",
     [](GameState& s) {
       // Both values are needed for the talk: the case before the end has the same entrance 24
       // without the plot, and the case by the stairs has the same plot with entrance 1.
       s.plot = 250;
       s.entrance = 24;
     },
     settle(8),
     "home_talk",
     {},
     [](EventGame&) {
       // Flag 277 counts visits by the front door: 0 becomes 1 here, 3 becomes 4 without a talk,
       // and 7 becomes 8 with one.
       EXPECT_EQ(global().flag[277], 1);
       EXPECT_EQ(global().facing, 3);
       EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_event_room_home_first_0"));
     }},
    {"HomeByTheStairsSetsTheEveningWithoutATalk",
     "room_dorhouse",
     [](GameState& s) {
       s.plot = 250;
       s.entrance = 1;
       // The evening setup moves the flower story from 3 to 4 even though no talk is held, so the
       // two must not be tied together.
       s.flag[flags::kFlowerStory] = 3;
     },
     settle(8),
     "home_evening",
     {"home_talk"},
     [](EventGame& g) {
       EXPECT_EQ(global().flag[flags::kFlowerStory], 4);
       EXPECT_EQ(g.events(), nullptr);
     }},
    {"HomeNothingBeforeTheEnd",
     "room_dorhouse",
     [](GameState& s) { s.entrance = 24; },
     settle(8),
     nullptr,
     {"home_evening", "home_talk"},
     nullptr},
    {"HomeThirdToSeventhVisitsAreQuiet",
     "room_dorhouse",
     [](GameState& s) {
       s.plot = 250;
       s.entrance = 24;
       // The count must rise on a quiet visit as well, or the eighth visit would never be reached.
       s.flag[277] = 3;
     },
     settle(8),
     nullptr,
     {"home_talk"},
     [](EventGame&) { EXPECT_EQ(global().flag[277], 4); }},
    {"HomeEighthVisitTalks",
     "room_dorhouse",
     [](GameState& s) {
       s.plot = 250;
       s.entrance = 24;
       // The talk is chosen by the count after this visit is added: 7 is stored, 8 is reached, and
       // 8 talks.
       s.flag[277] = 7;
     },
     settle(8),
     "home_talk",
     {},
     [](EventGame&) { EXPECT_EQ(global().flag[277], 8); }},
    {"YardArrivalFacesDown",
     "room_town_davayard",
     [](GameState& s) {
       s.plot = 250;
       s.entrance = 24;
       // Starts the party facing another way, so that the 0 checked below can come only from the
       // arrival event.
       s.facing = 2;
     },
     settle(3),
     "arrival_facing",
     {},
     [](EventGame&) { EXPECT_EQ(global().facing, 0); }},
    {"YardNothingBeforeTheEnd",
     "room_town_davayard",
     [](GameState& s) { s.entrance = 24; },
     settle(3),
     nullptr,
     {"arrival_facing"},
     nullptr},
    {"HallwayArrivalFacesDown",
     "room_davahallway",
     none,
     settle(3),
     "arrival_facing",
     {},
     [](EventGame&) { EXPECT_EQ(global().facing, 0); }},
    // The prison door.
    {"PrisonDoorShut",
     "room_cc_prison_previrer",
     none,
     settle(3),
     nullptr,
     {"prison_door_open", "prison_door_gone"},
     [](EventGame& g) {
       // With the optional boss flag untouched the solid in the doorway is present; at 5 it is
       // gone, and at 6 a different solid, finalsolid, is expected.
       EXPECT_NE(g.game().world().find(g.events()->doorsolid), nullptr);
       EXPECT_EQ(global().flag[flags::kFootstepsMuted], 0);
     }},
    {"PrisonDoorOpenedBefore",
     "room_cc_prison_previrer",
     [](GameState& s) { s.flag[flags::kOptionalBoss] = 5; },
     settle(3),
     "prison_door_open",
     {"prison_door_glow"},
     [](EventGame& g) { EXPECT_EQ(g.game().world().find(g.events()->doorsolid), nullptr); }},
    {"PrisonAfterTheBoss",
     "room_cc_prison_previrer",
     [](GameState& s) { s.flag[flags::kOptionalBoss] = 6; },
     settle(3),
     "prison_door_gone",
     {},
     [](EventGame& g) { EXPECT_NE(g.game().world().find(g.events()->finalsolid), nullptr); }},
    {"PrisonDoorOpensOnTheKeysAnswer",
     "room_cc_prison_previrer",
     none,
     setCon(5, 150),
     "prison_doorway",
     {"prison_door_cue"},
     [](EventGame& g) {
       // The case names one event in fires, so the earlier stages of the opening, the glow and the
       // door moving, are checked here. All three come from the single jump to con 5.
       EXPECT_TRUE(g.firedAny("prison_door_glow"));
       EXPECT_TRUE(g.firedAny("prison_door_opens"));
       // The opening holds the player for its length; a sequence that stopped halfway would leave
       // this at 1.
       EXPECT_EQ(global().interact, 0);
       EXPECT_NE(g.game().world().find(g.events()->door_door), nullptr);
     }},
    {"PrisonDoorCueOnTheFirstAnswer",
     "room_cc_prison_previrer",
     none,
     setCon(20, 3),
     "prison_door_cue",
     {"prison_door_glow"},
     nullptr},
    // The throne room after the king.
    {"ThroneRoomEmptiedAfterTheKing",
     "room_cc_throneroom",
     [](GameState& s) { s.plot = 240; },
     settle(2),
     "throne_room_emptied",
     {},
     [](EventGame& g) {
       // The signs must be gone and the object kept in th must be in the world, so the event both
       // removes and adds. The event object stays, since th is read from it.
       EXPECT_FALSE(g.game().world().exists<obj_npc_sign>());
       EXPECT_NE(g.game().world().find(g.events()->th), nullptr);
     }},
    {"ThroneRoomUntouchedBefore",
     "room_cc_throneroom",
     [](GameState& s) { s.plot = 239; },
     settle(2),
     nullptr,
     {"throne_room_emptied"},
     [](EventGame& g) { EXPECT_TRUE(g.game().world().exists<obj_npc_sign>()); }},
    // The revive after the lost forest fight.
    {"ReviveAfterTheLostFight",
     "room_forest_savepoint3",
     [](GameState& s) {
       // This flag is what tells a visit after the defeat from an ordinary one: the case below
       // enters the same room without it and must see no revive.
       s.tempflag[tempflags::kLostTheForestDuo] = 1;
       s.hp[1] = 0;
     },
     settle(100),
     "revive_done",
     {},
     [](EventGame& g) {
       EXPECT_TRUE(g.firedAny("revive"));
       // The fallen member starts at 0 and is brought up to 10 by the sequence.
       EXPECT_EQ(global().hp[1], 10);
       EXPECT_EQ(global().interact, 0);
       EXPECT_EQ(global().tempflag[tempflags::kLostTheForestDuo], 0) << "played once";
     }},
    {"NoReviveOnAnOrdinaryVisit", "room_forest_savepoint3", none, settle(40), nullptr, {"revive"}, nullptr},
    // The rest room before the maze.
    {"RestRoomTalkAtTheTop",
     "room_forest_savepoint_relax",
     [](GameState& s) { s.plot = 84; },
     walkTo(880, 30),
     "rest_room_talk",
     {},
     [](EventGame& g) {
       // The plot is checked after the box has gone and two more frames have run, which covers the
       // end of the talk as well as its start.
       g.closeBoxes();
       g.step(2);
       EXPECT_EQ(global().plot, 85);
       EXPECT_EQ(global().interact, 0);
     }},
    {"RestRoomNoTalkBelowTheTop",
     "room_forest_savepoint_relax",
     [](GameState& s) { s.plot = 84; },
     walkTo(880, 200),
     nullptr,
     {"rest_room_talk"},
     nullptr},
    {"RestRoomNoTalkFromPlot85",
     "room_forest_savepoint_relax",
     [](GameState& s) { s.plot = 85; },
     walkTo(880, 30),
     nullptr,
     {"rest_room_talk"},
     nullptr},
    // Zared before the fountain.
    {"FountainFirstTalkAtTheLeftEdge",
     "room_cc_prefountain",
     [](GameState& s) { s.plot = 240; },
     walkTo(20, 640),
     "fountain_talk",
     {},
     [](EventGame&) {
       EXPECT_EQ(global().plot, 241);
       EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_event_room_fountain_first_0"));
     }},
    {"FountainTopAsksBeforeTheFirstTalk",
     "room_cc_prefountain",
     [](GameState& s) { s.plot = 240; },
     walkTo(600, 270),
     "fountain_talk",
     {},
     [](EventGame& g) {
       // Asking at the top without the first talk loads the numbered message 445 and still moves
       // the plot from 240 to 241. The player, placed at y 270, is pushed back down to 282, off
       // the line that sets off the talk.
       EXPECT_EQ(global().msc, 445);
       EXPECT_EQ(global().plot, 241);
       EXPECT_EQ(g.player().y, 282);
     }},
    {"FountainTopRefusedUntilTheGoodbyes",
     "room_cc_prefountain",
     [](GameState& s) { s.plot = 242; },
     walkTo(600, 270),
     "fountain_talk",
     {},
     [](EventGame& g) {
       // At plot 242 the first talk is done but the goodbyes are not: the same spot gives a
       // refusal, and the player again ends at y 282.
       EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_event_room_fountain_not_yet"));
       EXPECT_EQ(g.player().y, 282);
     }},
    {"FountainLeftEdgeOpenAfterTheFirstTalk",
     "room_cc_prefountain",
     [](GameState& s) { s.plot = 242; },
     walkTo(20, 640),
     nullptr,
     {"fountain_talk"},
     nullptr},
    {"FountainLeftEdgeRefusedAfterTheGoodbyes",
     "room_cc_prefountain",
     [](GameState& s) { s.plot = 244; },
     walkTo(20, 640),
     "fountain_talk",
     {},
     [](EventGame& g) { EXPECT_EQ(g.player().x, 32); }},
    {"FountainTopOpenAfterTheGoodbyes",
     "room_cc_prefountain",
     [](GameState& s) { s.plot = 244; },
     walkTo(600, 270),
     nullptr,
     {"fountain_talk"},
     nullptr},
    {"FountainLeftEdgeRefusedOnceRefused",
     "room_cc_prefountain",
     [](GameState& s) {
       s.plot = 244;
       // With this flag set the left edge answers with the refused text at plot 244. The case
       // without it checks the push back to x 32 instead.
       s.flag[248] = 1;
     },
     walkTo(20, 640),
     "fountain_talk",
     {},
     [](EventGame&) { EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_event_room_fountain_refused_0")); }},
};

class RoomEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(RoomEvents, FireUnderTheirConditionOnly) {
  // The order matters: the state is set before the room is entered, the player acts, the trace is
  // read, and check runs last because it may close boxes and step further.
  const EventCase& c = GetParam();
  EventGame g;
  g.begin(c.room, c.state);
  // Stops before play if another room was entered, since play may reach for an event object that
  // belongs to this one.
  ASSERT_EQ(g.game().roomName(), c.room);
  if (c.play) c.play(g);
  if (c.fires) {
    EXPECT_TRUE(g.firedAny(c.fires)) << c.fires << " did not fire";
  }
  // Guards the table itself: a row with neither an expected nor a forbidden event would pass
  // whatever the room did.
  if (!c.fires && c.not_fired.empty()) ADD_FAILURE() << "a case must say what fires or what does not";
  for (const char* never : c.not_fired) EXPECT_FALSE(g.firedAny(never)) << never << " fired";
  if (c.check) c.check(g);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoomEvents, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The defeat's sequence plays at the entry that follows the defeat, and a
// later entry in the same run finds the room as it is: no black screen, no
// silenced song, no laughter. A second defeat plays it again.
TEST(RoomEventRevive, PlaysOnceWhenTheRoomIsEnteredTwice) {
  EventGame g;
  g.begin("room_forest_fightzared", {});
  // Counts over the whole trace, so the result is a running total: 1 after the first defeat, still
  // 1 after the second visit, 2 after the second defeat.
  const auto revives = [&] {
    int n = 0;
    for (const std::string& w : g.fired()) n += w == "revive" ? 1 : 0;
    return n;
  };
  // The defeat is raised directly rather than by losing a battle; the 100 frames cover both the
  // move to the save point and the full sequence there.
  scr_gameover();
  g.step(100);
  ASSERT_EQ(g.game().roomName(), "room_forest_savepoint3");
  ASSERT_TRUE(g.firedAny("revive_done"));
  EXPECT_EQ(global().interact, 0);
  // The save point has to be left and entered anew, because the entry is the moment the event
  // decides whether to play.
  ASSERT_TRUE(g.game().gotoRoom("room_forest_savepoint_relax"));
  g.step(3);
  ASSERT_TRUE(g.game().gotoRoom("room_forest_savepoint3"));
  // Forty frames give an unwanted revive time to start and be traced, the same wait as in the
  // ordinary visit case.
  g.step(40);
  EXPECT_EQ(revives(), 1);
  EXPECT_EQ(global().interact, 0);
  EXPECT_FALSE(g.game().world().exists<obj_event_room>());
  ASSERT_TRUE(g.game().gotoRoom("room_forest_fightzared"));
  g.step(3);
  scr_gameover();
  g.step(100);
  EXPECT_EQ(revives(), 2);
}

// A room that lacks what its event reads: one line, no crash, no event.
TEST(RoomEventBadInput, ACandyCounterWithoutItsTreeLogsAndGoes) {
  EventGame g;
  g.begin("room_field2A", [&](GameState&) {});
  // The tree goes first, then the event object made at entry, and one frame passes. The new event
  // object created after that starts in a room with no tree, which is the situation under test.
  g.game().world().with<obj_npc_room>([](obj_npc_room& t) { t.destroy(); });
  g.game().world().with<obj_event_room>([](obj_event_room& e) { e.destroy(); });
  g.step();
  g.game().world().create<obj_event_room>(460, 260);
  g.step(3);
  // Exactly one over three frames: the object reports once and removes itself rather than logging
  // on every frame.
  EXPECT_EQ(g.logged("has no candy tree"), 1);
  EXPECT_EQ(g.events(), nullptr);
}

TEST(RoomEventBadInput, AThroneRoomWithoutSignsLogsAndStillEmpties) {
  EventGame g;
  g.begin("room_cc_throneroom", [](GameState& s) { s.plot = 240; });
  // Nothing here destroys the signs by hand. Entering at plot 240 is what leaves the room without
  // them, so a second event object finds none to work on.
  g.game().world().with<obj_event_room>([](obj_event_room& e) { e.destroy(); });
  g.step();
  g.game().world().create<obj_event_room>(0, 0);
  g.step(2);
  EXPECT_EQ(g.logged("has no sign"), 1);
  EXPECT_TRUE(g.firedAny("throne_room_emptied"));
}

TEST(RoomEventBadInput, AMeadowWithoutThePlayerLogsOnceAndWaits) {
  EventGame g;
  g.begin("room_field2", {});
  // The event object stays while the player it watches is gone. Five frames must give one log line
  // in total, not one a frame, and no talk.
  g.game().world().with<obj_mainchara>([](obj_mainchara& p) { p.destroy(); });
  g.step(5);
  EXPECT_EQ(g.logged("has no player"), 1);
  EXPECT_FALSE(g.firedAny("meadow_talk"));
}

}  // namespace
}  // namespace korvanith::room_events_test
