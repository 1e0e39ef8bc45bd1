// The game's own trace events: the dialogue pages with their text keys, the
// trophies and activities, the files written; and a room entered with
// --room holding what it holds when the start-up chain walks into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/runner/runner.hpp"
#include "engine/trace/trace.hpp"
#include "frame/language/localization.hpp"
#include "save/files/ossafe.hpp"
#include "tests/game/dialogue/dialogue_fixture.hpp"
#include "tests/game/frame/frame_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"
#include "tests/game/trophies/trophy_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith {
namespace {

using namespace trace_test;

// Collects trace lines in a string stream while a game runs, then picks them out by event name and
// compares them with what was asked of the game. Where the stream is opened matters: opened after
// runToFirstRoom it leaves out the start-up's own events, opened before start it keeps them. The
// page, trophy and file tests check the fields and order of single events. The last test uses the
// trace together with the world's instances and the dumped globals to compare two ways into the
// same room.
class PageTrace : public ::testing::TestWithParam<const char*> {};

TEST_P(PageTrace, EachPageNamesItsKeyAndShowsItsText) {
  dialogue_test::DialogueGame g;
  std::ostringstream out;
  g.game().trace().open(out);
  g.start(false, GetParam());
  // Looked up after the start, so that the text is in the language under test.
  const std::string examine = scr_zq_get_lang_string("obj_interactablesolid_examine");
  g.standalone({examine, "* Made in code./%"});
  g.step(3);
  const std::vector<Json> pages = traced(out.str(), "page");
  ASSERT_EQ(pages.size(), 1u) << out.str();
  EXPECT_EQ(pages[0]["key"], "obj_interactablesolid_examine");
  // The page as shown: the wrap pass may break lines, the letters stay.
  std::string shown = pages[0]["text"].get<std::string>();
  std::string source = examine;
  // Spaces and '&' are taken out of both sides, because a break may replace a space: "* A b" and
  // "*&A b" both become "*Ab".
  for (std::string* s : {&shown, &source}) std::erase_if(*s, [](char c) { return c == '&' || c == ' '; });
  EXPECT_EQ(shown, source);
  // Turns the page directly on the writer, so the test needs neither a key press nor the text
  // typed out to its end.
  g.game().world().first<obj_writer>()->scr_nextmsg();
  g.step(2);
  const std::vector<Json> both = traced(out.str(), "page");
  ASSERT_EQ(both.size(), 2u);
  // This page's text was written in the code, not fetched by key, so the event is still told but
  // with an empty key.
  EXPECT_EQ(both[1]["key"], "");
  EXPECT_EQ(both[1]["text"], "* Made in code./%");
}

INSTANTIATE_TEST_SUITE_P(Languages, PageTrace, ::testing::Values("en", "ja"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST(TrophyTrace, ReportsQueuesUnlocksAndActivities) {
  trophy_test::TrophyGame f("ps5", "PLACE_CONTACT");
  std::ostringstream out;
  f.game().trace().open(out);
  obj_event_manager& m = f.start();
  m.trigger_event(kEventTrophy, 9);
  m.trigger_event(kEventActivity, 0);
  ASSERT_TRUE(f.game().gotoRoom("room_firstrun"));
  f.step();
  std::vector<std::string> told;
  for (Json& j : traceLines(out.str())) {
    if (j["event"] != "trophy" && j["event"] != "activity") continue;
    // The frame is dropped, so the list fixes the order and content of the events but not their
    // timing.
    j.erase("frame");
    // dump() writes an object's keys in alphabetical order, so the expected strings below have
    // theirs in that order too.
    told.push_back(j.dump());
  }
  // The unlock stands after the activity, not right behind its queue line: trophy 9 waits in the
  // queue when its trigger returns.
  EXPECT_EQ(told, (std::vector<std::string>{
                      R"({"action":"report","argument":9,"counter":null,"event":"trophy","kind":0})",
                      R"({"action":"queue","event":"trophy","trophy":9})",
                      R"({"action":"report","argument":0,"counter":null,"event":"trophy","kind":2})",
                      R"({"event":"activity","phase":0,"posted":true})",
                      R"({"action":"unlock","event":"trophy","trophy":9})",
                  }));
}

TEST(FileTrace, DesktopFilesAndConsoleEntriesByName) {
  frame_test::FrameGame desktop;
  desktop.runToFirstRoom();
  std::ostringstream out;
  desktop.game().trace().open(out);
  const double handle = ossafe_file_text_open_write("filech1_0");
  ossafe_file_text_write_string(handle, "Dava");
  ossafe_file_text_close(handle);
  // Compares the whole list, so a second file line or an additional "entry" field would fail. No
  // step runs between the write and this check, so the current frame number is the one in the
  // event.
  EXPECT_EQ(traced(out.str(), "file"), std::vector<Json>{Json::parse(R"({"frame":)" +
                                                                     std::to_string(desktop.game().frame()) +
                                                                     R"(,"event":"file","name":"filech1_0"})")});
}

TEST(FileTrace, ConsoleEntriesThenTheContainer) {
  frame_test::FrameGame console("ps4");
  console.runToFirstRoom();
  std::ostringstream out;
  console.game().trace().open(out);
  const double handle = ossafe_file_text_open_write("filech1_0");
  ossafe_file_text_close(handle);
  ossafe_savedata_save();
  // The container is written while the game steps, not by the time the save call returns, so the
  // test gives it ten frames before reading the trace.
  console.step(10);
  const std::vector<Json> files = traced(out.str(), "file");
  ASSERT_EQ(files.size(), 2u) << out.str();
  EXPECT_EQ(files[0]["name"], "filech1_0");
  // "entry" tells a file inside the save data from the container itself, whose line lacks the
  // field.
  EXPECT_EQ(files[0]["entry"], true);
  EXPECT_EQ(files[1]["name"], "korvanith.sav");
  EXPECT_FALSE(files[1].contains("entry"));
}

// What a room holds, and the game's start-up globals, right as it begins.
struct Arrival {
  std::vector<std::string> objects;  // every instance, in creation order
  std::vector<std::string> made;     // the creations the trace told at the room change
  Json globals;
};

// Call it one step after the room was entered, on both sides of a comparison, as it reads the
// world as it stands now.
Arrival arrival(engine::Game& game, const std::string& trace, const std::string& room) {
  Arrival a;
  // The world's list can still hold instances that have been destroyed, so those are passed over.
  for (engine::Instance* i : game.world().all())
    if (i->alive()) a.objects.push_back(i->objectName());
  bool inRoom = false;
  for (const Json& j : traceLines(trace)) {
    // Each room line sets the flag anew, so creations count from the line that enters this room
    // until one that enters another. Things made in the old room just before the change are left
    // out.
    if (j["event"] == "room") inRoom = j["to"] == room;
    else if (inRoom && j["event"] == "create") a.made.push_back(j["object"]);
  }
  const Json all = Json::parse(game.dumpJson())["globals"];
  // The object is const and indexing it adds nothing, so a name listed here must be present in the
  // dump.
  for (const char* name : {"chapter", "version", "is_console", "launcher", "screen_border_id",
                           "screen_border_active", "darkzone", "currentroom", "plot", "char", "lang"})
    a.globals[name] = all[name];
  return a;
}

TEST(RoomStart, ADirectStartHoldsWhatWalkingInHolds) {
  const std::string room = "room_dorhouse";
  frame_test::FrameGame walked;
  walked.runToFirstRoom();
  std::ostringstream walkedTrace;
  // Opened once the start-up chain is done, so the trace covers just the change into the room
  // under test.
  walked.game().trace().open(walkedTrace);
  ASSERT_TRUE(walked.game().gotoRoom(room));
  walked.step();
  const Arrival byDoor = arrival(walked.game(), walkedTrace.str(), room);

  TestSession session("direct");
  engine::RunOptions options;
  options.headless = true;
  options.dataDir = KORVANITH_DATA_DIR;
  options.saveDir = session.dir().string();
  options.room = room;
  std::unique_ptr<engine::Game> direct = engine::makeGame(options, gameSetup(), false);
  std::ostringstream directTrace;
  direct->trace().open(directTrace);
  // start takes a place in the room order, not a name, and makes this room the first one, with no
  // start-up chain before it.
  direct->start(direct->roomOrder().find(room));
  direct->step();
  const Arrival byRoom = arrival(*direct, directTrace.str(), room);

  EXPECT_EQ(byRoom.objects, byDoor.objects);
  EXPECT_EQ(byRoom.made, byDoor.made);
  EXPECT_EQ(byRoom.globals, byDoor.globals);
  // Equal lists alone would also pass if both ways lacked the event manager, so its presence is
  // checked by itself.
  EXPECT_NE(std::find(byRoom.objects.begin(), byRoom.objects.end(), "obj_event_manager"), byRoom.objects.end());
}

}  // namespace
}  // namespace korvanith
