// The room files: one per room of the order, each parsing cleanly, naming
// only objects and sprites that exist, with doors that lead to a room that
// holds the door's arrival marker, and every room of the story laid out and
// reachable from the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <queue>
#include <regex>
#include <set>

#include "engine/object/object_registry.hpp"
#include "engine/room/room_data.hpp"
#include "frame/tables/data_tables.hpp"
#include "overworld/doors/door_targets.hpp"
#include "overworld/player/player_arrival.hpp"
#include "tests/game/content/content_files.hpp"

namespace korvanith {
namespace {

using namespace content_test;

struct Rect {
  double l, t, r, b;
  bool overlaps(const Rect& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

// The doors' own tables: how far the order doors go, the rooms each table
// door leads to from each room ("+1" and "-1" are the next and the previous
// room in the order; a way that the forest maze's controller chooses is left
// out), and the marker each lands on.
struct OrderDoor {
  int step;
  std::string marker;
};
struct TableDoor {
  std::string marker;
  std::map<std::string, std::vector<std::string>> rows;
};

std::string markerOf(const DoorKind& door) {
  return engine::ObjectRegistry::get().info(arrivalMarker(door.entrance)).name;
}

const std::map<std::string, OrderDoor>& orderDoors() {
  static const auto doors = [] {
    std::map<std::string, OrderDoor> out;
    for (const DoorKind& d : doorKinds())
      if (!d.table) out[std::string(d.object)] = {d.step, markerOf(d)};
    return out;
  }();
  return doors;
}

const std::map<std::string, TableDoor>& tableDoors() {
  static const auto doors = [] {
    std::map<std::string, TableDoor> out;
    for (const DoorKind& d : doorKinds()) {
      if (!d.table) continue;
      TableDoor& t = out[std::string(d.object)];
      t.marker = markerOf(d);
      for (const auto& [room, branches] : *d.table) {
        auto& targets = t.rows[room];
        for (const DoorBranch& b : branches)
          if (!b.room.empty()) targets.push_back(b.room);
      }
    }
    return out;
  }();
  return doors;
}

// The first room of a new story, which the intro hands over to.
constexpr const char* kFirstStoryRoom = "room_davaroom";

// The ways that no door takes: a scene, or an object of the room, changes
// room itself. The reachability check walks them as it walks the doors.
struct SceneWay {
  const char* from;
  const char* to;
  const char* by;
};
constexpr SceneWay kSceneWays[] = {
    {"room_davaroom", "room_myroom_dark", "the night ending at the bed"},
    {"room_rezoreclass", "room_schoollobby", "the door B that the class scene places once the lesson is over"},
    {"room_schooldoor", "room_insidecloset", "the closet door's scene"},
    {"room_insidecloset", "room_dark1", "the fall into the dark world"},
    {"room_forest_castlefront", "room_cc_prison_cells", "the capture before the castle"},
    {"room_cc_prison_previrer", "room_cc_virer", "the locked door, which its room event opens with a door A"},
    {"room_field_getzared", "room_field3", "the north door, which Zared's scene places once the doorway opens"},
    {"room_cc_fountain", "room_school_unusedroom", "the sealing of the fountain"},
};

// The forest maze's controller takes a north exit of its room to one of
// these, by the pass (the maze rooms' fixed places in the order).
const std::map<std::string, std::vector<std::string>>& mazeExits() {
  static const std::map<std::string, std::vector<std::string>> exits = {
      {"room_forest_maze1",
       {"room_forest_maze1", "room_forest_maze_deadend", "room_forest_maze_zared", "room_forest_maze2"}},
      {"room_forest_maze2", {"room_forest_maze2", "room_forest_maze_deadend2", "room_forest_savepoint3"}},
  };
  return exits;
}

struct LoadedRoom {
  std::string file;
  engine::RoomData data;
};

std::string where(const LoadedRoom& room, int line) { return room.file + ":" + std::to_string(line) + ": "; }

// Reads every room of the order; what cannot be read is reported and left out.
std::map<std::string, LoadedRoom> loadRooms(const engine::RoomOrder& order, std::vector<std::string>& errors) {
  std::map<std::string, LoadedRoom> rooms;
  for (int i = 0; i < order.count(); ++i) {
    const std::string& name = order.entry(i).name;
    const auto path = roomsDir() / (name + ".room");
    std::string text;
    if (!engine::readWholeFile(path, text)) {
      errors.push_back(path.string() + ": missing (room " + std::to_string(i) + " of the order)");
      continue;
    }
    LoadedRoom room{path.string(), engine::parseRoom(text, path.string(), errors)};
    rooms.emplace(name, std::move(room));
  }
  return rooms;
}

class RoomFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& problem : reloadDataTables(dataRoot().string())) ADD_FAILURE() << problem;
    std::vector<std::string> orderErrors;
    order_ = loadOrder(orderErrors);
    for (const auto& e : orderErrors) ADD_FAILURE() << e;
    ASSERT_GT(order_.count(), 0);
    rooms_ = loadRooms(order_, loadErrors_);
    std::string manifestError;
    sprites_ = loadManifest(manifestError);
    if (!manifestError.empty()) ADD_FAILURE() << manifestError;
  }

  // The box of a placed instance whose sprite is `sprite` (origin included).
  std::optional<Rect> boxOf(const engine::RoomInstanceSpec& inst, const std::string& sprite) const {
    if (!sprites_.contains(sprite)) return std::nullopt;
    const auto& s = sprites_[sprite];
    const auto size = s.value("size", nlohmann::json::array({16, 16}));
    const auto origin = s.value("origin", nlohmann::json::array({0, 0}));
    const double w = size[0].get<double>() * inst.xscale, h = size[1].get<double>() * inst.yscale;
    const double l = inst.x - origin[0].get<double>() * inst.xscale;
    const double t = inst.y - origin[1].get<double>() * inst.yscale;
    return Rect{std::min(l, l + w), std::min(t, t + h), std::max(l, l + w), std::max(t, t + h)};
  }

  bool holds(const std::string& room, const std::string& object) const {
    auto it = rooms_.find(room);
    if (it == rooms_.end()) return false;
    for (const auto& inst : it->second.data.instances)
      if (inst.object == object) return true;
    return false;
  }

  engine::RoomOrder order_;
  std::map<std::string, LoadedRoom> rooms_;
  std::vector<std::string> loadErrors_;
  nlohmann::json sprites_;
};

TEST_F(RoomFiles, EveryRoomHasAFileThatParses) {
  for (const auto& e : loadErrors_) ADD_FAILURE() << e;
  for (const auto& entry : std::filesystem::directory_iterator(roomsDir())) {
    const auto file = entry.path().filename().string();
    if (file == "order.txt") continue;
    if (entry.path().extension() != ".room") {
      ADD_FAILURE() << entry.path().string() << ": not a room file";
      continue;
    }
    EXPECT_GE(order_.find(entry.path().stem().string()), 0) << entry.path().string() << ": room is not in order.txt";
  }
}

TEST_F(RoomFiles, HeadersMatchTheOrderAndTheWorld) {
  for (int i = 0; i < order_.count(); ++i) {
    const auto& entry = order_.entry(i);
    auto it = rooms_.find(entry.name);
    if (it == rooms_.end()) continue;  // reported by the test above
    const auto& room = it->second;
    const auto& d = room.data;
    const std::string at = room.file + ": ";
    EXPECT_EQ(d.name, entry.name) << at << "names itself " << d.name;
    const std::string world = entry.columns.size() > 0 ? entry.columns[0] : "";
    const std::string area = entry.columns.size() > 1 ? entry.columns[1] : "";
    EXPECT_EQ(d.meta.count("world") ? d.meta.at("world") : "", world) << at << "meta world differs from order.txt";
    EXPECT_EQ(d.meta.count("area") ? d.meta.at("area") : "", area) << at << "meta area differs from order.txt";
    EXPECT_EQ(d.speed, 30) << at << "speed";
    if (world == "light") {
      // Light-world rooms show 320 x 240 at double size.
      EXPECT_TRUE(d.view.enabled && d.view.w == 320 && d.view.h == 240 && d.view.portW == 640 && d.view.portH == 480)
          << at << "a light-world room needs view 0 0 320 240 port 0 0 640 480";
      EXPECT_TRUE(d.width >= 320 && d.height >= 240) << at << "smaller than its view";
    } else if (world == "dark") {
      EXPECT_TRUE(d.view.enabled && d.view.w == 640 && d.view.h == 480 && d.view.portW == 640 && d.view.portH == 480)
          << at << "a dark-world room needs view X Y 640 480 port 0 0 640 480";
      EXPECT_TRUE(d.width >= 640 && d.height >= 480) << at << "smaller than its view";
    } else {
      EXPECT_FALSE(d.view.enabled) << at << "system rooms have no view";
      EXPECT_TRUE(d.width == 640 && d.height == 480) << at << "system rooms are 640 x 480";
    }
    if (d.view.enabled) {
      EXPECT_TRUE(d.view.x >= 0 && d.view.y >= 0 && d.view.x + d.view.w <= d.width && d.view.y + d.view.h <= d.height)
          << at << "the view starts outside the room";
    }
  }
}

// Each world's rooms hold its field controller once, the dark one after
// the player, whose place it reads when it makes the followers.
TEST_F(RoomFiles, EveryRoomHoldsTheControllerOfItsWorld) {
  for (int i = 0; i < order_.count(); ++i) {
    const auto& entry = order_.entry(i);
    auto it = rooms_.find(entry.name);
    if (it == rooms_.end()) continue;
    const std::string world = entry.columns.empty() ? "" : entry.columns[0];
    int dark = 0, light = 0, darkAt = -1, playerAt = -1;
    const auto& instances = it->second.data.instances;
    for (std::size_t k = 0; k < instances.size(); ++k) {
      const std::string& object = instances[k].object;
      if (object == "obj_darkcontroller") ++dark, darkAt = static_cast<int>(k);
      if (object == "obj_overworldc") ++light;
      if (object == "obj_mainchara") playerAt = static_cast<int>(k);
    }
    const std::string at = it->second.file + ": ";
    EXPECT_EQ(dark, world == "dark" ? 1 : 0) << at << "obj_darkcontroller";
    EXPECT_EQ(light, world == "light" ? 1 : 0) << at << "obj_overworldc";
    if (world == "dark") {
      EXPECT_GT(darkAt, playerAt) << at << "obj_darkcontroller comes after the player";
    }
  }
}

// The objects of the story's scenes: those registered by the sources under
// story/.
std::set<std::string> sceneObjects() {
  std::set<std::string> out;
  const std::regex registers("ENGINE_REGISTER_OBJECT\\((\\w+)\\)");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataRoot() / "story")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    std::string text;
    if (!engine::readWholeFile(entry.path(), text)) continue;
    for (std::sregex_iterator m(text.begin(), text.end(), registers), end; m != end; ++m) out.insert((*m)[1].str());
  }
  return out;
}

// A scene acts on the room as it is made: it removes signs and characters,
// holds the player, reads its place, swaps the followers for markers. So it
// is placed after everything else of its room; only another scene's objects
// and the musicers (whose song and a scene's are each room's own choice) may
// follow it. And no room still lists something to place.
TEST_F(RoomFiles, ScenesComeAfterWhatTheyActOn) {
  const std::set<std::string> scenes = sceneObjects();
  ASSERT_TRUE(scenes.contains("obj_carcutscene") && scenes.contains("obj_cc_event")) << "the scenes are found";
  const auto free = [&](const std::string& object) {
    return scenes.contains(object) || object.rfind("obj_musicer", 0) == 0;
  };
  for (const auto& [name, room] : rooms_) {
    const auto& instances = room.data.instances;
    const engine::RoomInstanceSpec* scene = nullptr;
    for (const auto& inst : instances) {
      if (scenes.contains(inst.object) && !scene) scene = &inst;
      if (scene && !free(inst.object))
        ADD_FAILURE() << where(room, inst.line) << inst.object << " comes after the scene " << scene->object
                      << " (line " << scene->line << ")";
    }
    std::string text;
    ASSERT_TRUE(engine::readWholeFile(room.file, text));
    EXPECT_EQ(text.find("to place"), std::string::npos) << room.file << ": still lists something to place";
  }
}

TEST_F(RoomFiles, NamesOnlyRegisteredObjectsAndKnownSprites) {
  const auto& registry = engine::ObjectRegistry::get();
  for (const auto& [name, room] : rooms_) {
    for (const auto& inst : room.data.instances)
      EXPECT_NE(registry.find(inst.object), engine::kNoObject) << where(room, inst.line) << "unknown object " << inst.object;
    for (const auto& bg : room.data.backgrounds)
      EXPECT_TRUE(sprites_.contains(bg.sprite)) << room.file << ": background sprite " << bg.sprite << " is not in data/sprites.json";
    for (const auto& layer : room.data.tileLayers)
      for (const auto& tile : layer.tiles)
        EXPECT_TRUE(sprites_.contains(tile.sprite)) << room.file << ": tile sprite " << tile.sprite << " is not in data/sprites.json";
  }
}

TEST_F(RoomFiles, DoorsLeadToARoomWithTheirMarker) {
  const auto& byOrder = orderDoors();
  const auto& byTable = tableDoors();
  for (int i = 0; i < order_.count(); ++i) {
    const std::string& name = order_.entry(i).name;
    auto it = rooms_.find(name);
    if (it == rooms_.end()) continue;
    const auto& room = it->second;
    for (const auto& inst : room.data.instances) {
      const std::string at = where(room, inst.line);
      if (auto od = byOrder.find(inst.object); od != byOrder.end()) {
        const int target = i + od->second.step;
        if (!order_.valid(target)) {
          ADD_FAILURE() << at << inst.object << " leads past the end of the room order (index " << target << ")";
          continue;
        }
        const std::string& targetName = order_.entry(target).name;
        EXPECT_TRUE(holds(targetName, od->second.marker))
            << at << inst.object << " leads to " << targetName << ", which has no " << od->second.marker;
      } else if (auto td = byTable.find(inst.object); td != byTable.end()) {
        auto row = td->second.rows.find(name);
        if (row == td->second.rows.end()) {
          ADD_FAILURE() << at << inst.object << " stands in a room that its table does not list";
          continue;
        }
        for (const auto& t : row->second) {
          const int index = t == "+1" ? i + 1 : t == "-1" ? i - 1 : order_.find(t);
          if (!order_.valid(index)) {
            ADD_FAILURE() << at << inst.object << " leads to " << t << ", which is not in the order";
            continue;
          }
          const std::string& targetName = order_.entry(index).name;
          EXPECT_TRUE(holds(targetName, td->second.marker))
              << at << inst.object << " leads to " << targetName << ", which has no " << td->second.marker;
        }
      }
    }
  }
}

// An arrival must leave the player free to walk and clear of every door, or
// it would be stuck in a wall or sent straight back.
TEST_F(RoomFiles, ArrivalsStandClearOfWallsAndDoors) {
  const auto& registry = engine::ObjectRegistry::get();
  const engine::ObjectId wall = registry.find("obj_solidblock");
  const engine::ObjectId door = registry.find("obj_doorparent");
  ASSERT_NE(wall, engine::kNoObject);
  ASSERT_NE(door, engine::kNoObject);
  std::set<std::string> markers;
  for (const auto& [object, d] : orderDoors()) markers.insert(d.marker);
  for (const auto& [object, d] : tableDoors()) markers.insert(d.marker);

  for (const auto& [name, room] : rooms_) {
    const auto& d = room.data;
    // The player's box: 20 x 40 in the light world, doubled in the dark world.
    const double scale = d.meta.count("world") && d.meta.at("world") == "dark" ? 2 : 1;
    std::vector<std::pair<Rect, const engine::RoomInstanceSpec*>> walls, doors;
    for (const auto& inst : d.instances) {
      const engine::ObjectId id = registry.find(inst.object);
      if (id == engine::kNoObject) continue;
      const bool isWall = registry.isA(id, wall), isDoor = registry.isA(id, door);
      if (!isWall && !isDoor) continue;
      auto box = boxOf(inst, isWall ? "spr_solidblock" : "spr_door");
      ASSERT_TRUE(box) << "the wall and door sprites must be in data/sprites.json";
      EXPECT_TRUE(box->l >= 0 && box->t >= 0 && box->r <= d.width && box->b <= d.height)
          << where(room, inst.line) << inst.object << " reaches outside the room";
      (isWall ? walls : doors).push_back({*box, &inst});
    }
    for (const auto& inst : d.instances) {
      if (!markers.count(inst.object)) continue;
      const Rect player{inst.x, inst.y, inst.x + 20 * scale, inst.y + 40 * scale};
      EXPECT_TRUE(player.l >= 0 && player.t >= 0 && player.r <= d.width && player.b <= d.height)
          << where(room, inst.line) << inst.object << " puts the player outside the room";
      for (const auto& [box, w] : walls)
        EXPECT_FALSE(player.overlaps(box)) << where(room, inst.line) << inst.object << " puts the player into the wall of line " << w->line;
      for (const auto& [box, dr] : doors)
        EXPECT_FALSE(player.overlaps(box)) << where(room, inst.line) << inst.object << " puts the player onto the door of line " << dr->line;
    }
  }
}

// Every room of the story (light or dark world) has walls and a player, and
// can be reached from the first story room through doors (the order doors,
// the X and W tables with every branch of their rows, which covers the
// elevators), the maze controller's exits and the scenes' ways above.
TEST_F(RoomFiles, EveryStoryRoomIsLaidOutAndReachable) {
  const auto& registry = engine::ObjectRegistry::get();
  const engine::ObjectId wall = registry.find("obj_solidblock");
  const auto& byOrder = orderDoors();
  const auto& byTable = tableDoors();
  std::map<std::string, std::set<std::string>> ways;
  for (int i = 0; i < order_.count(); ++i) {
    const std::string& name = order_.entry(i).name;
    auto it = rooms_.find(name);
    if (it == rooms_.end()) continue;
    for (const auto& inst : it->second.data.instances) {
      if (auto od = byOrder.find(inst.object); od != byOrder.end()) {
        if (order_.valid(i + od->second.step)) ways[name].insert(order_.entry(i + od->second.step).name);
      } else if (auto td = byTable.find(inst.object); td != byTable.end()) {
        if (auto row = td->second.rows.find(name); row != td->second.rows.end())
          for (const auto& t : row->second) {
            const int index = t == "+1" ? i + 1 : t == "-1" ? i - 1 : order_.find(t);
            if (order_.valid(index)) ways[name].insert(order_.entry(index).name);
          }
      } else if (inst.object == "obj_forestmaze_controller") {
        auto exits = mazeExits().find(name);
        ASSERT_NE(exits, mazeExits().end()) << where(it->second, inst.line) << "a maze controller outside the maze rooms";
        ways[name].insert(exits->second.begin(), exits->second.end());
      }
    }
  }
  for (const SceneWay& w : kSceneWays) {
    EXPECT_GE(order_.find(w.from), 0) << w.from << " (" << w.by << ") is not in the order";
    EXPECT_GE(order_.find(w.to), 0) << w.to << " (" << w.by << ") is not in the order";
    ways[w.from].insert(w.to);
  }

  std::set<std::string> reached{kFirstStoryRoom};
  std::queue<std::string> next;
  next.push(kFirstStoryRoom);
  while (!next.empty()) {
    const std::string room = next.front();
    next.pop();
    for (const auto& to : ways[room])
      if (reached.insert(to).second) next.push(to);
  }

  for (int i = 0; i < order_.count(); ++i) {
    const auto& entry = order_.entry(i);
    const std::string world = entry.columns.empty() ? "" : entry.columns[0];
    if (world != "light" && world != "dark") continue;
    auto it = rooms_.find(entry.name);
    if (it == rooms_.end()) continue;  // reported by the first test
    const auto& instances = it->second.data.instances;
    const bool walls = std::any_of(instances.begin(), instances.end(), [&](const auto& inst) {
      const engine::ObjectId id = registry.find(inst.object);
      return id != engine::kNoObject && registry.isA(id, wall);
    });
    const bool player = std::any_of(instances.begin(), instances.end(),
                                    [](const auto& inst) { return inst.object == "obj_mainchara"; });
    const bool shop = entry.columns.size() > 1 && entry.columns[1] == "shop";  // a screen of its own, no player
    EXPECT_TRUE(walls) << it->second.file << ": " << entry.name << " has no walls: it is not laid out";
    EXPECT_TRUE(player || shop) << it->second.file << ": " << entry.name << " places no player";
    EXPECT_TRUE(reached.count(entry.name))
        << it->second.file << ": " << entry.name << " cannot be reached from " << kFirstStoryRoom;
  }
}

}  // namespace
}  // namespace korvanith
