/*
 * Turns door rows into branches and picks where a door leads. At load time a good row is parsed
 * into a branch and appended to the table of its section, under the name of the room it applies
 * to. When a door leaves, the choice either counts along the room order or walks that room's
 * branches in file order until one fits. The result carries a room index or the maze controller's
 * turn, or a problem text with kind None.
 */
#include "overworld/doors/door_targets.hpp"

#include "engine/core/real.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/tables/data_tables.hpp"

namespace korvanith {
namespace {

// The rows of the four table doors, filled from data/doors.txt. They stay
// where they are between loads, so a door kind can point at its own.
DoorTable kX, kXMusic, kW, kWMusic;

struct NamedTable {
  std::string_view object;
  DoorTable* table;
};
// Names are compared exactly, so the small w of obj_doorw_musfade has to be the same here, in
// makeKinds and in the section heading.
const NamedTable kTables[] = {
    {"obj_doorX", &kX}, {"obj_doorX_musfade", &kXMusic}, {"obj_doorW", &kW}, {"obj_doorw_musfade", &kWMusic}};

DoorTable* tableOf(std::string_view object) {
  for (const NamedTable& t : kTables)
    if (t.object == object) return t.table;
  return nullptr;
}

// One row: ROOM TARGET [set flag[I]=V ...] [one-in-fifty] [chime-left-of-1300] [if ...].
bool readBranch(std::vector<std::string> fields, std::string& room, DoorBranch& branch, std::string& problem) {
  // Takes the conditions out of fields, which is a copy, so the loader's row stays as read and the
  // loop below sees the options alone.
  if (!takeRowConditions(fields, branch.when, problem)) return false;
  if (fields.size() < 2) {
    problem = "a row is ROOM TARGET, then its options";
    return false;
  }
  room = fields[0];
  branch.room = fields[1] == "maze" ? std::string() : fields[1];
  bool setting = false;
  for (std::size_t i = 2; i < fields.size(); ++i) {
    const std::string& f = fields[i];
    // A set opens a run of flag cells, and a chime or one-in-fifty word closes it. So room_a maze
    // set flag[5]=1 one-in-fifty gives an empty target, flag 5 to 1 and the chance, while a cell
    // without set before it is refused.
    if (f == "set") {
      setting = true;
    } else if (f == "one-in-fifty") {
      branch.oneInFifty = true;
      setting = false;
    } else if (f == "chime-left-of-1300") {
      branch.chimeLeftOf1300 = true;
      setting = false;
    } else if (setting && f.substr(0, 5) == "flag[") {
      const auto cell = parseFlagCell(f);
      if (!cell) {
        problem = notAFlagCell(f);
        return false;
      }
      branch.flags.emplace_back(static_cast<int>(cell->index), cell->value);
    } else {
      problem = "\"" + f + "\" is not an option (set flag[I]=V ..., one-in-fifty, chime-left-of-1300, if ...)";
      return false;
    }
  }
  return true;
}

const bool registered = registerDataTable({"data/doors.txt",
                                           [] {
                                             // loadDoorTables appends, so without this a second
                                             // load would double the branches.
                                             for (const NamedTable& t : kTables) t.table->clear();
                                           },
                                           loadDoorTables});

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
  // By position: 0 is obj_doorA and 2 is obj_doorB, so a new entry ahead of them would move these
  // settings to other doors.
  kinds[0].bulletsOffEveryTouch = true;
  kinds[2].bulletsOffLeaving = true;
  return kinds;
}

std::string fmt(double v) {
  // std::to_string writes six decimals: 3 becomes 3.000000, is trimmed to "3." and then loses the
  // point, while 2.5 stays 2.5. The point stops the trimming, so 10 keeps its own zero.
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

void loadDoorTables(const engine::TableFile& file, std::vector<std::string>& problems) {
  for (const engine::TableRow& row : file.rows) {
    DoorTable* table = tableOf(row.section);
    if (!table) {
      problems.push_back(file.problem(row, "the section [" + row.section +
                                               "] names no table door (obj_doorX, "
                                               "obj_doorX_musfade, obj_doorW, obj_doorw_musfade)"));
      continue;
    }
    std::string room, problem;
    DoorBranch branch;
    if (!readBranch(row.fields, room, branch, problem)) {
      problems.push_back(file.problem(row, problem));
      continue;
    }
    (*table)[room].push_back(std::move(branch));
  }
}

DoorDestination chooseDoorDestination(const DoorKind& kind, const DoorPlace& place, const GameState& g,
                                      int roomCount, const std::function<int(const std::string&)>& indexOf,
                                      const std::function<double()>& roll) {
  DoorDestination out;
  auto byOffset = [&](int offset) {
    // With 40 rooms a step of 2 from index 38 gives 40, one past the last index of 39, so it ends
    // as a problem and kind stays None.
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
  const RowPlace at{place.room, place.x, place.y, place.roomWidth, place.roomHeight};
  for (const DoorBranch& b : row->second) {
    if (!b.when.holds(at, g)) continue;
    // Drawn after the condition holds, and a miss moves on to the next branch, so a row can list
    // an ordinary way behind the hidden one.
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
      // The search ends here: a branch that fits but names an unknown room is not passed over for
      // a later one.
      out.problem = "it leads to " + b.room + ", which is not in the room order";
    }
    // Flags belong to a completed way, so a branch without a destination hands back none to write.
    if (out.kind == DoorDestination::Kind::None) out.flags.clear();
    return out;
  }
  out.problem = "no way of its row in " + place.room + " fits (flag[" + fmt(flags::kElevatorStop) + "] " +
                fmt(g.flag[flags::kElevatorStop]) + ")";
  return out;
}

}  // namespace korvanith
