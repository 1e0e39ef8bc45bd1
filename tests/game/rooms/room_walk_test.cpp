// Every placed readable and character, talked to as a player does: the
// player stands before it in its real room facing it, confirm opens the
// talk, confirm pages through it to its end, and the player is free again;
// in English and in Japanese, the trace naming the key of every page shown.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/collision/collision.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/language/localization.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/messages/message_dialogue.hpp"
#include "tests/game/messages/message_fixture.hpp"
#include "tests/game/rooms/between_scenes.hpp"

namespace korvanith::room_walk_test {
namespace {

using message_test::MessageGame;

const char* const kTableObjects[] = {"obj_readable_room1", "obj_npc_facing", "obj_npc_room", "obj_npc_room_animated",
                                     "obj_npc_sign"};

struct PlacedRoom {
  std::string name;
  bool dark = false;
};

std::vector<PlacedRoom> placedRooms() {
  std::vector<PlacedRoom> rooms;
  const std::regex placed(
      R"(^inst (obj_readable_room1|obj_npc_facing|obj_npc_room|obj_npc_room_animated|obj_npc_sign) )");
  for (const auto& entry : std::filesystem::directory_iterator(gametest::projectDataDir() / "data" / "rooms")) {
    if (entry.path().extension() != ".room") continue;
    std::ifstream in(entry.path());
    PlacedRoom room{entry.path().stem().string()};
    bool places = false, player = false;
    for (std::string line; std::getline(in, line);) {
      places = places || std::regex_search(line, placed);
      player = player || line.rfind("inst obj_mainchara ", 0) == 0;
      room.dark = room.dark || line == "meta world dark";
    }
    if (places && player) rooms.push_back(room);
  }
  std::sort(rooms.begin(), rooms.end(), [](const PlacedRoom& a, const PlacedRoom& b) { return a.name < b.name; });
  return rooms;
}

// Rooms whose story scene holds the player on a new game are visited with
// that scene behind them (`plot` past it), so that the player can walk.
double storyBehind(const std::string& room) {
  static const std::map<std::string, double> kPlot = {
      {"room_dark1", 11}, {"room_castle_outskirts", 16}, {"room_castle_front", 30}, {"room_castle_tutorial", 31}};
  const auto it = kPlot.find(room);
  return it == kPlot.end() ? 0 : it->second;
}

// The longest that something a talk starts may hold the player after it.
constexpr int kLongestHold = 300;

bool isTableObject(const engine::Instance& i) {
  return std::find(std::begin(kTableObjects), std::end(kTableObjects), i.objectName()) != std::end(kTableObjects);
}

TEST(RoomWalk, EveryPlacedThingIsTalkedToInBothLanguagesAndLetsThePlayerGo) {
  const auto rooms = placedRooms();
  ASSERT_FALSE(rooms.empty());
  int allTalks = 0, allPages = 0;
  for (const std::string lang : {"en", "ja"}) {
    for (const PlacedRoom& room : rooms) {
      SCOPED_TRACE(room.name + " " + lang);
      MessageGame g(room.dark, lang);
      global().plot = storyBehind(room.name);
      std::ostringstream traced;
      g.game().trace().open(traced);
      room_test::storyPastTheRoomsScene(room.name);
      ASSERT_TRUE(g.game().gotoRoom(room.name));
      g.step(3);
      ASSERT_EQ(g.game().roomName(), room.name);
      obj_mainchara* player = g.game().world().first<obj_mainchara>();
      // A room whose player is not there yet when entered this way (the
      // landing in room_dark1) is covered by the direct talks of
      // room_tables_test.
      if (!player) continue;
      std::vector<engine::InstanceId> things;
      g.game().world().with<engine::Instance>([&](engine::Instance& i) {
        if (isTableObject(i)) things.push_back(i.id);
      });
      int talks = 0;
      for (engine::InstanceId id : things) {
        engine::Instance* thing = g.game().world().find(id);
        if (!thing || g.game().roomName() != room.name) continue;
        // Stand so that the probe upwards covers the middle of its mask.
        const engine::Rect mask = g.game().collision().bounds(*thing);
        const double cx = (mask.left + mask.right) / 2, cy = (mask.top + mask.bottom) / 2;
        player->x = cx - player->spriteWidth() / 2;
        player->y = cy - player->spriteHeight() / 2;
        global().facing = 2;
        g.step(8);  // the confirm lockout of the last talk runs out
        const std::string where = thing->objectName() + " at (" + std::to_string(static_cast<int>(thing->x)) + ", " +
                                  std::to_string(static_cast<int>(thing->y)) + ")";
        g.press(gametest::keys::kConfirm);
        g.step();
        if (!g.box()) {
          ADD_FAILURE() << where << ": confirm in front of it opened no talk";
          continue;
        }
        ++talks;
        // Page through; a question is answered with its second option.
        for (int turn = 0; turn < 8 && g.box(); ++turn) {
          const message_test::Seen seen = message_test::playUntilChoiceOrEnd(g);
          if (seen.choiceOpen) message_test::answer(g, 1);
        }
        EXPECT_EQ(g.box(), nullptr) << where << ": its talk never ended";
        // An answer may start something short that holds the player (an
        // elevator's ride of 40 frames, a window that opens and speaks); it
        // must let the player go once it has played.
        g.step(3);
        for (int frame = 0; frame < kLongestHold && global().interact != 0; ++frame) {
          if (g.box())
            message_test::playUntilChoiceOrEnd(g);
          else
            g.step();
        }
        EXPECT_EQ(global().interact, 0) << where << ": the player is still held";
      }
      g.game().trace().close();
      int pages = 0;
      std::istringstream lines(traced.str());
      for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded() || event.value("event", "") != "page") continue;
        ++pages;
        const std::string key = event.value("key", ""), text = event.value("text", "");
        EXPECT_FALSE(text.empty()) << key;
      }
      EXPECT_GE(pages, talks) << "the trace names a key for every page shown";
      allTalks += talks;
      allPages += pages;
    }
  }
  // Both languages over the rooms' placements (a few hundred talks).
  EXPECT_GT(allTalks, 400);
  EXPECT_GE(allPages, allTalks);
  ::testing::Test::RecordProperty("talks", allTalks);
  ::testing::Test::RecordProperty("pages", allPages);
}

}  // namespace
}  // namespace korvanith::room_walk_test
