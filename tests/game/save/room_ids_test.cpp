// Stable room ids, the valid-room rule, the ini sections and the time text.
#include "save/files/room_ids.hpp"
#include "tests/game/save/save_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::gametest {
namespace {

// Checks how room indices map to stable ids and back against the real room order, which the
// fixture loads into the game before each of its tests. The lookups depend on that shared order,
// so the first test swaps it last. Section names and play time need no game and use a plain test.
class RoomIds : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    makeGame(engine::PlatformKind::Desktop);
    std::ifstream in(std::string(KORVANITH_DATA_DIR) + "/data/rooms/order.txt");
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    ASSERT_TRUE(game->roomOrder().load(text.str(), "order.txt", errors));
    // Index 142 is the highest id-bearing room tested, so the order needs at least 143 entries. A
    // fatal failure here in SetUp keeps the test body from running.
    ASSERT_GT(game->roomOrder().count(), 142);
  }
};

TEST_F(RoomIds, IdsOfTheListedRoomsOnly) {
  EXPECT_EQ(scr_get_room_list().size(), 131u);
  struct Case {
    double index, id;
  };
  // An id is the index plus 10281: 45 gives 10326. Unlisted, negative and fractional indices give
  // 0.
  for (const Case c : std::vector<Case>{{2, 10283}, {45, 10326}, {130, 10411}, {141, 10422}, {142, 10423},
                                        {0, 0}, {1, 0}, {131, 0}, {136, 0}, {140, 0}, {143, 0}, {-1, 0}, {2.5, 0}}) {
    EXPECT_EQ(scr_get_id_by_room_index(c.index), c.id) << c.index;
    // 0 means no id, so there is nothing to map back.
    if (c.id != 0) {
      EXPECT_EQ(scr_get_room_by_id(c.id), c.index) << c.id;
    }
  }
  // Old-format values: a raw index, or one already offset by 281.
  EXPECT_EQ(scr_get_room_by_id(45), 45);
  // 326 - 281 = 45.
  EXPECT_EQ(scr_get_room_by_id(326), 45);
  // 10282 and 10412 would be indices 1 and 131, which are not listed.
  for (double unknown : {0.0, 10282.0, 10412.0, 20283.0, 99999.0}) EXPECT_EQ(scr_get_room_by_id(unknown), 0) << unknown;

  // The valid-room rule: a save room, or the one just after it.
  EXPECT_EQ(scr_get_valid_room(1, scr_get_id_by_room_index(44)), 45);
  EXPECT_EQ(scr_get_valid_room(1, scr_get_id_by_room_index(45)), 45);
  EXPECT_EQ(scr_get_valid_room(1, scr_get_id_by_room_index(46)), 46);
  // 55 is a raw index that moves on to 56.
  EXPECT_EQ(scr_get_valid_room(1, 55), 56);
  EXPECT_EQ(scr_get_valid_room(1, 12345), 0);

  // A room the order does not hold has no id.
  game->roomOrder() = engine::RoomOrder{};
  // Indices 0 to 99 exist now, so 10381, which would be index 100, fails in both directions.
  for (int i = 0; i < 100; ++i) game->roomOrder().add("room_" + std::to_string(i));
  EXPECT_EQ(scr_get_id_by_room_index(99), 10380);
  EXPECT_EQ(scr_get_id_by_room_index(100), 0);
  EXPECT_EQ(scr_get_room_by_id(10381), 0);
}

TEST(RoomTexts, IniSectionsAndPlayTime) {
  EXPECT_EQ(scr_ini_chapter(1, 0), "G0");
  EXPECT_EQ(scr_ini_chapter(1, 5), "G5");
  // Chapter 1 sections carry only the slot; here the chapter comes first.
  EXPECT_EQ(scr_ini_chapter(2, 1), "G_2_1");
  struct Case {
    double frames;
    const char* text;
  };
  // Thirty frames make a second and leftovers are dropped: 29 still shows 0:00:00. The last row is
  // the final frame that reaches the cap without exceeding it.
  for (const Case c : std::vector<Case>{{0, "0:00:00"},
                                        {29, "0:00:00"},
                                        {30, "0:00:01"},
                                        {1800, "0:01:00"},
                                        {108000, "1:00:00"},
                                        {(3 * 3600 + 5 * 60 + 9) * 30, "3:05:09"},
                                        {(100 * 3600 + 59 * 60 + 59) * 30 + 29, "100:59:59"},
                                        {-5, "0:00:00"},
                                        // Beyond a sane clock: the longest time shown, never garbage.
                                        {1e308, "999999:59:59"},
                                        {1e20, "999999:59:59"},
                                        {999999.0 * 108000 + 59 * 1800 + 59 * 30 + 29, "999999:59:59"}}) {
    EXPECT_EQ(scr_timedisp(c.frames), c.text) << c.frames;
  }
}

}  // namespace
}  // namespace korvanith::gametest
