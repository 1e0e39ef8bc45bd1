// Loading a slot into the running game: the saved room with its old-format
// conversions and moves, the values that a load always sets, the temporary
// save it takes, and a slot whose file has gone.
#include <string>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/room_ids.hpp"
#include "engine/audio/audio.hpp"
#include "save/save_file/save_file.hpp"
#include "save/save_file/save_layout.hpp"
#include "tests/game/save/save_game_fixture.hpp"

namespace korvanith::save_test {
namespace {

struct RoomCase {
  const char* name;
  double stored;       // `currentroom` in the file
  double plot;
  double converted;    // flag 279 in the file
  double slot;
  int room;            // the room index entered
  double currentroom;  // after the load
};
void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class LoadRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(LoadRoom, EntersTheSavedRoomWithOldValuesConverted) {
  const RoomCase& c = GetParam();
  SaveGame s;
  s.make("room_castle_town");
  GameState& g = global();
  g.currentroom = c.stored;
  g.plot = c.plot;
  g.flag[flags::kRoomIdsConverted] = c.converted;
  g.gold = 77;
  scr_saveprocess(c.slot);
  g.filechoice = c.slot;
  scr_load();
  EXPECT_EQ(global().currentroom, c.currentroom);
  s.step();
  EXPECT_EQ(s.game().roomIndex(), c.room);
  EXPECT_EQ(global().gold, 77);
  EXPECT_EQ(global().filechoice, c.slot);
  // Only an old-format value marks the save as converted.
  EXPECT_EQ(global().flag[flags::kRoomIdsConverted], c.stored < 10000 ? 1 : c.converted);
  // The temporary save holds the state just loaded, converted room and all.
  const std::vector<std::string> temp = crlfLines(s.readFile("filech1_9"));
  ASSERT_EQ(temp.size(), kDesktopSaveLines);
  EXPECT_EQ(temp[temp.size() - 2], std::to_string(static_cast<long long>(c.currentroom)));
}

INSTANTIATE_TEST_SUITE_P(Rooms, LoadRoom,
                         ::testing::Values(RoomCase{"StableIdAsItIs", 10326, 40, 0, 0, 45, 10326},
                                           RoomCase{"OldCastleTownMovesOnAfterPlot33", 45, 33, 0, 0, 49, 10330},
                                           RoomCase{"OldCastleTownStaysBeforePlot33", 45, 32, 0, 0, 45, 10326},
                                           RoomCase{"OldForestSaveMovesOnAfterPlot130", 96, 130, 0, 1, 97, 10378},
                                           RoomCase{"OldRoomJustBeforeASaveRoom", 44, 0, 0, 2, 45, 10326},
                                           RoomCase{"OldRoomNeitherSaveRoomNorBefore", 46, 0, 0, 0, 46, 10327},
                                           RoomCase{"OldValueAlreadyOffset", 326, 0, 1, 0, 45, 10326},
                                           RoomCase{"OldOffsetValueTheFirstTime", 326, 0, 0, 0, 45, 10326},
                                           RoomCase{"TempSlotConvertsButKeepsItsRoom", 44, 40, 0, 9, 44, 10325},
                                           RoomCase{"TempSlotMakesNoMoves", 45, 40, 0, 9, 45, 10326}),
                         [](const auto& param) { return std::string(param.param.name); });

// A save of a room without an id, or of an id no room has, names nowhere to
// go on from: it is not loaded, the new game goes to the room of unknown
// saves, and the temporary save keeps the last real one.
TEST(LoadSlot, ASaveThatNamesNoRoomIsNotLoaded) {
  for (double stored : {0.0, 10421.0}) {
    SCOPED_TRACE(stored);
    SaveGame s;
    s.make("room_castle_town");
    scr_tempsave();
    const std::string temp = s.readFile("filech1_9");
    GameState& g = global();
    g.currentroom = stored;
    g.gold = 77;
    scr_saveprocess(0);
    g.filechoice = 0;
    scr_load();
    s.step();
    EXPECT_EQ(s.game().roomIndex(), kRoomForUnknownSave);
    EXPECT_EQ(global().gold, 0);
    EXPECT_EQ(s.readFile("filech1_9"), temp);
  }
}

TEST(LoadSlot, SetsTheValuesEveryLoadSets) {
  SaveGame s;
  s.make("room_castle_town");
  for (double plot : {155.0, 156.0}) {
    SCOPED_TRACE(plot);
    GameState& g = global();
    g.plot = plot;
    g.invc = 4;
    g.charauto = {1, 1, 1, 1};
    g.flag[flags::kMasterVolume] = 0.3;
    g.currentroom = 10326;
    g.filechoice = 1;
    scr_saveprocess(1);
    scr_load();
    EXPECT_EQ(global().invc, 1);
    EXPECT_EQ(global().charauto[2], plot >= 156 ? 0 : 1);
    EXPECT_DOUBLE_EQ(s.game().audio()->masterGain(), 0.3);
    s.step();
  }
}

TEST(LoadSlot, AVanishedSlotStartsANewGameInTheDogRoomAndKeepsTheTemporarySave) {
  SaveGame s;
  s.make("room_castle_town");
  global().gold = 5;
  scr_tempsave();
  const std::string temp = s.readFile("filech1_9");
  ASSERT_FALSE(temp.empty());
  global().filechoice = 2;
  scr_load();
  s.step();
  EXPECT_EQ(s.game().roomIndex(), kRoomForUnknownSave);
  EXPECT_EQ(global().filechoice, 2);
  EXPECT_EQ(global().gold, 0);  // a new game
  EXPECT_EQ(s.readFile("filech1_9"), temp);
  EXPECT_EQ(s.linesMentioning("filech1_2 is missing"), 1);
  EXPECT_EQ(s.linesMentioning("temporary save is left as it was"), 1);
}

TEST(LoadSlot, TheTemporaryLoadKeepsTheChosenSlot) {
  SaveGame s;
  s.make("room_castle_town");
  global().filechoice = 1;
  global().currentroom = scr_get_id_by_room_index(73);
  global().gold = 12;
  scr_tempsave();
  EXPECT_EQ(global().filechoice, 1);
  global().gold = 0;
  scr_tempload();
  s.step();
  EXPECT_EQ(global().filechoice, 1);
  EXPECT_EQ(global().gold, 12);
  EXPECT_EQ(s.game().roomIndex(), 73);
}

}  // namespace
}  // namespace korvanith::save_test
