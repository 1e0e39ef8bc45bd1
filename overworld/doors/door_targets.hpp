#pragma once
// Where each door leads. Doors A to F count along the room order; X and W
// doors look their row up by the room they stand in, and a row may test the
// story, a flag or the door's own place, write flags before the room changes,
// or hand the choice to the forest maze's controller. The rows are the data
// table data/doors.txt (its format is written at its top), loaded at the
// boot. The room files' validator reads the same tables, so a door placed in
// a room always has a way out that the game knows.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files/table_file.hpp"
#include "frame/tables/row_conditions.hpp"

namespace korvanith {

struct GameState;

// What a row's condition may read: the door's place and the room it stands in.
struct DoorPlace {
  std::string room;
  int roomIndex = -1;
  double x = 0, y = 0;
  double roomWidth = 0, roomHeight = 0;
};

// One way a row can go. The first branch whose condition holds is taken.
struct DoorBranch {
  RowConditions when;  // none: always
  // A room by name; "+1" or "-1" for the next or previous room in the
  // order; empty for the forest maze controller's choice.
  std::string room;
  std::vector<std::pair<int, double>> flags;  // written before the room changes
  // The hidden room's door: after `when`, a whole number from 1 to 50 must
  // come out 50.
  bool oneInFifty = false;
  // The elevator door of the first floor chimes when it stands left of x 1300.
  bool chimeLeftOf1300 = false;
};

using DoorTable = std::map<std::string, std::vector<DoorBranch>, std::less<>>;

// One door object: the entrance code it sets, how far it moves along the
// room order (A to F) or the table it reads (X and W), and whether it fades
// the area song out on the way.
struct DoorKind {
  std::string_view object;
  double entrance = 0;
  int step = 0;                     // along the room order; 0 for table doors
  const DoorTable* table = nullptr;  // X and W doors
  bool musfade = false;
  bool bulletsOffEveryTouch = false;  // door A: field bullets stop at every touch
  bool bulletsOffLeaving = false;     // door B: field bullets stop when it leaves
};

// Every door object of the game.
const std::vector<DoorKind>& doorKinds();
// The door of that object name, or null.
const DoorKind* doorKind(std::string_view object);

// The door rows: what data/doors.txt says for each table door, in its order.
// Problems name the file and the line; a bad row is left out.
void loadDoorTables(const engine::TableFile& file, std::vector<std::string>& problems);

// Where a door goes this time: a room index, or the maze controller.
struct DoorDestination {
  enum class Kind { None, Room, MazeController };
  Kind kind = Kind::None;
  int roomIndex = -1;
  std::vector<std::pair<int, double>> flags;
  bool chime = false;
  std::string problem;  // why there is no way, for the log (kind None)
};

// Chooses the way. `roll` draws a whole number from 1 to 50 for the hidden
// room's one-in-fifty chance; it is called only when the row asks for it.
// `roomCount` is the length of the room order, `indexOf` finds a room by name
// (-1 when unknown).
DoorDestination chooseDoorDestination(const DoorKind& kind, const DoorPlace& place, const GameState& g,
                                      int roomCount, const std::function<int(const std::string&)>& indexOf,
                                      const std::function<double()>& roll);

}  // namespace korvanith
