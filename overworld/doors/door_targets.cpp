#include "overworld/doors/door_targets.hpp"
#include "frame/state/flags.hpp"

#include <algorithm>

#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

using Cond = std::function<bool(const DoorPlace&, const GameState&)>;

Cond plotBelow(double n) {
  return [n](const DoorPlace&, const GameState& g) { return engine::rlt(g.plot, n); };
}
Cond flagIs(int index, double value) {
  return [index, value](const DoorPlace&, const GameState& g) {
    return engine::req(g.flag[static_cast<size_t>(index)], value);
  };
}
// Zared's room splits at half its height; the two maze rooms compare the
// door's y with half their width, as the maze was laid out.
Cond lowerHalfOfHeight() {
  return [](const DoorPlace& p, const GameState&) { return engine::rge(p.y, p.roomHeight / 2); };
}
Cond yPastHalfWidth() {
  return [](const DoorPlace& p, const GameState&) { return engine::rge(p.y, p.roomWidth / 2); };
}

DoorBranch to(std::string room) { return DoorBranch{{}, std::move(room), {}, false, false}; }
DoorBranch when(Cond c, std::string room, std::vector<std::pair<int, double>> flags = {}) {
  return DoorBranch{std::move(c), std::move(room), std::move(flags), false, false};
}
DoorBranch withFlags(std::string room, std::vector<std::pair<int, double>> flags) {
  return DoorBranch{{}, std::move(room), std::move(flags), false, false};
}
const std::string kMaze;  // the maze controller chooses

const DoorTable kX = {
    {"room_castle_town", {to("room_castle_tutorial")}},
    {"room_castle_tutorial", {to("room_castle_town")}},
    {"room_town_south", {to("room_library")}},
    {"room_library", {to("room_town_south")}},
    {"room_town_church", {to("room_townhall")}},
    {"room_townhall", {to("room_town_church")}},
    {"room_schoollobby", {to("room_town_school")}},
    {"room_town_school", {to("room_schoollobby")}},
    {"room_town_mid", {to("room_diner")}},
    {"room_diner", {to("room_town_mid")}},
    {"room_town_north", {to("room_flowershop_1f")}},
    {"room_flowershop_1f", {to("room_town_north")}},
    {"room_cc_prisondadodi", {to("room_cc_prison_cells")}},
    {"room_cc_prison_cells", {to("room_cc_prisondadodi")}},
    {"room_forest_secret1", {to("room_forest_dancers1")}},
    {"room_forest_dancers1", {to("room_forest_secret1")}},
    {"room_forest_savepoint3", {to("room_forest_savepoint_relax")}},
    {"room_forest_savepoint_relax", {when(plotBelow(120), "room_forest_maze1"), to("room_forest_savepoint3")}},
    {"room_forest_maze_zared",
     {when(lowerHalfOfHeight(), "room_forest_savepoint_relax", {{292, 0}, {291, 0}}), to("room_forest_maze2")}},
    {"room_forest_castlefront", {when(plotBelow(150), "-1"), to("room_forest_fightzared")}},
    {"room_forest_fightzared", {when(plotBelow(150), "+1"), to("room_forest_castlefront")}},
    {"room_forest_maze1", {when(yPastHalfWidth(), "room_forest_savepoint_relax", {{292, 0}, {291, 0}}), to(kMaze)}},
    {"room_forest_maze2", {when(yPastHalfWidth(), "room_forest_maze_zared", {{292, 0}, {291, 5}}), to(kMaze)}},
};

DoorBranch hiddenRoom() {
  DoorBranch b = when(flagIs(910, 0), "room_man");
  b.oneInFifty = true;
  return b;
}
DoorBranch firstFloorElevator() {
  DoorBranch b = withFlags("room_cc_prisonelevator", {{239, 1}});
  b.chimeLeftOf1300 = true;
  return b;
}

const DoorTable kXMusic = {
    {"room_castle_town", {to("room_castle_tutorial")}},
    {"room_castle_tutorial", {to("room_castle_town")}},
    {"room_field_shop1", {to("room_shop1")}},
    {"room_man", {to("room_forest_savepoint2")}},
    {"room_forest_area5", {hiddenRoom(), to("room_forest_moonstrider")}},
    {"room_town_davayard", {to("room_dorhouse")}},
    {"room_dorhouse", {to("room_town_davayard")}},
    {"room_town_school", {to("room_schoollobby")}},
    {"room_schoollobby", {to("room_town_school")}},
    {"room_cc_1f", {firstFloorElevator()}},
    {"room_cc_5f", {to("room_shop2")}},
    {"room_cc_prisonelevator",
     {when(flagIs(239, 0), "room_cc_prison_to_elevator"), when(flagIs(239, 1), "room_cc_1f"),
      when(flagIs(239, 2), "room_cc_5f"), when(flagIs(239, 3), "room_cc_prison_prejoker")}},
    {"room_cc_prison_to_elevator", {withFlags("room_cc_prisonelevator", {{239, 0}})}},
    {"room_cc_prison_prejoker", {withFlags("room_cc_prisonelevator", {{239, 3}})}},
    {"room_cc_entrance", {to("room_forest_castlefront")}},
};

const DoorTable kWMusic = {
    {"room_cc_1f", {withFlags("room_cc_elevator", {{239, 1}})}},
    {"room_cc_5f", {withFlags("room_cc_elevator", {{239, 2}})}},
    {"room_cc_elevator", {when(flagIs(239, 1), "room_cc_1f"), when(flagIs(239, 2), "room_cc_5f")}},
    {"room_forest_castlefront", {to("room_cc_entrance")}},
    {"room_cc_entrance", {to("room_forest_castlefront")}},
};

const DoorTable kW = {
    {"room_town_south", {to("room_hospital_lobby")}},
    {"room_hospital_lobby", {to("room_town_south")}},
    {"room_town_mid", {to("room_rezorealley")}},
    {"room_rezorealley", {to("room_town_mid")}},
    {"room_town_north", {to("room_beach")}},
    {"room_beach", {to("room_town_north")}},
};

DoorKind orderDoor(std::string_view object, double entrance, int step, bool musfade) {
  DoorKind k;
  k.object = object;
  k.entrance = entrance;
  k.step = step;
  k.musfade = musfade;
  return k;
}
DoorKind tableDoor(std::string_view object, double entrance, const DoorTable& table, bool musfade) {
  DoorKind k;
  k.object = object;
  k.entrance = entrance;
  k.table = &table;
  k.musfade = musfade;
  return k;
}

std::vector<DoorKind> makeKinds() {
  std::vector<DoorKind> kinds = {
      orderDoor("obj_doorA", 1, 1, false),          orderDoor("obj_doorA_musfade", 1, 1, true),
      orderDoor("obj_doorB", 2, -1, false),         orderDoor("obj_doorB_musfade", 2, -1, true),
      orderDoor("obj_doorC", 4, 2, false),          orderDoor("obj_doorC_musfade", 4, 2, true),
      orderDoor("obj_doorD", 5, -2, false),         orderDoor("obj_doorD_musfade", 5, -2, true),
      orderDoor("obj_doorE", 6, 3, false),          orderDoor("obj_doorF", 7, -3, false),
      tableDoor("obj_doorX", 24, kX, false),        tableDoor("obj_doorX_musfade", 24, kXMusic, true),
      tableDoor("obj_doorW", 23, kW, false),        tableDoor("obj_doorw_musfade", 23, kWMusic, true),
  };
  kinds[0].bulletsOffEveryTouch = true;
  kinds[2].bulletsOffLeaving = true;
  return kinds;
}

std::string fmt(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

const std::vector<DoorKind>& doorKinds() {
  static const std::vector<DoorKind> kinds = makeKinds();
  return kinds;
}

const DoorKind* doorKind(std::string_view object) {
  for (const DoorKind& k : doorKinds())
    if (k.object == object) return &k;
  return nullptr;
}

DoorDestination chooseDoorDestination(const DoorKind& kind, const DoorPlace& place, const GameState& g,
                                      int roomCount, const std::function<int(const std::string&)>& indexOf,
                                      const std::function<double()>& roll) {
  DoorDestination out;
  auto byOffset = [&](int offset) {
    const int target = place.roomIndex + offset;
    if (target < 0 || target >= roomCount) {
      out.problem = "it leads " + std::to_string(offset) + " rooms along the order from " + place.room +
                    ", past the " + (target < 0 ? "first" : "last") + " room";
      return;
    }
    out.kind = DoorDestination::Kind::Room;
    out.roomIndex = target;
  };
  if (!kind.table) {
    byOffset(kind.step);
    return out;
  }
  const auto row = kind.table->find(place.room);
  if (row == kind.table->end()) {
    out.problem = "its table has no row for " + place.room;
    return out;
  }
  for (const DoorBranch& b : row->second) {
    if (b.when && !b.when(place, g)) continue;
    if (b.oneInFifty && !engine::req(roll(), 50)) continue;
    out.flags = b.flags;
    out.chime = b.chimeLeftOf1300 && engine::rlt(place.x, 1300);
    if (b.room.empty()) {
      out.kind = DoorDestination::Kind::MazeController;
    } else if (b.room == "+1" || b.room == "-1") {
      byOffset(b.room == "+1" ? 1 : -1);
    } else if (const int index = indexOf(b.room); index >= 0) {
      out.kind = DoorDestination::Kind::Room;
      out.roomIndex = index;
    } else {
      out.problem = "it leads to " + b.room + ", which is not in the room order";
    }
    if (out.kind == DoorDestination::Kind::None) out.flags.clear();
    return out;
  }
  out.problem = "no way of its row in " + place.room + " fits (flag[flags::kElevatorStop] " + fmt(g.flag[flags::kElevatorStop]) + ")";
  return out;
}

}  // namespace korvanith
