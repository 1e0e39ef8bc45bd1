/*
 * Turns the text rows of the room tables into lists of actions and conditions, checking the names
 * they use against the data folder first. Constructing a registered table puts it on two shared
 * lists, and the first one also registers a single pair of clear and load callbacks that serves
 * them all. A load gathers the known rooms, sprites and text keys once, then hands them to each
 * table in turn. Faults in the data are added to a list of problems and cost a page, an action or
 * a row, while the rest of the file is still read. Hooks must be registered before a load, since a
 * row naming an unknown one is dropped.
 */
#include "rooms/table/room_table.hpp"

#include <algorithm>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/files/json_text.hpp"
#include "engine/files/table_file.hpp"
#include "engine/files/whole_file.hpp"
#include "engine/room/rooms.hpp"
#include "frame/language/localization.hpp"
#include "frame/tables/data_tables.hpp"

namespace korvanith {
namespace {

// The map lives inside the function because hooks are registered from static initialisers in other
// sources, whose order is not fixed. It is built at the first call, whichever source makes it.
std::map<std::string, RoomHook, std::less<>>& hooks() {
  static std::map<std::string, RoomHook, std::less<>> all;
  return all;
}

// Holds the same tables as gameTables(), but as const pointers for readers outside. A table built
// with the Unregistered tag is on neither list.
std::vector<const RoomTable*>& tables() {
  static std::vector<const RoomTable*> all;
  return all;
}

// A file that cannot be read, or that yields no keys, gives an empty list, and then every sprite a
// row names is reported as unknown.
std::vector<std::string> spriteNames(const std::string& path) {
  std::string text;
  if (!engine::readWholeFile(path, text)) return {};
  return engine::jsonObjectKeys(text, path, "sprites").value_or(std::vector<std::string>{});
}

// The keys are copied into strings because the views are only good while `file` lives, which ends
// with the if.
std::vector<std::string> keysOfLanguage(const std::string& path) {
  std::vector<std::string> keys;
  if (const auto file = scr_zq_load_map_json(path))
    for (const std::string_view key : file->texts.keys()) keys.emplace_back(key);
  return keys;  // sorted
}

// The names the rows may use, from the folder being loaded; a text key
// must be in both language files.
RoomTableNames namesOf(const DataFolder& folder) {
  RoomTableNames names;
  std::string order;
  // Without this file the room list stays empty, so each row with a room condition is left out.
  if (engine::readWholeFile(folder.dir() + "/data/rooms/order.txt", order)) {
    engine::RoomOrder rooms;
    std::vector<std::string> ignored;
    // Problems of the order file itself go into `ignored` and are not added to those of the room
    // tables.
    rooms.load(order, "data/rooms/order.txt", ignored);
    std::istringstream lines(order);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string index, name;
      // Takes the second field of a line as the room's name, but only if RoomOrder accepted it
      // too. A blank line fails the first read, so index[0] is looked at only when there is a
      // character.
      if (fields >> index >> name && index[0] != '#' && rooms.find(name) >= 0) names.rooms.push_back(name);
    }
    // The file is in room order, while hasRoom searches by halves and needs sorted names.
    std::sort(names.rooms.begin(), names.rooms.end());
  }
  names.sprites = spriteNames(folder.dir() + "/data/sprites.json");
  const std::vector<std::string> en = keysOfLanguage(folder.dir() + "/lang/lang_en.json");
  const std::vector<std::string> ja = keysOfLanguage(folder.dir() + "/lang/lang_ja.json");
  // Needs both lists sorted, and its result is sorted again, as hasKey requires.
  std::set_intersection(en.begin(), en.end(), ja.begin(), ja.end(), std::back_inserter(names.keys));
  return names;
}

// The game's tables, loaded together: the names their rows may use are read
// from the folder once for all of them. Every one is a static of its
// object's source, so all exist before the first load.
std::vector<RoomTable*>& gameTables() {
  static std::vector<RoomTable*> all;
  return all;
}

// A table whose file yields nothing is skipped and gets no rows from this load.
void loadGameTables(const DataFolder& folder, std::vector<std::string>& problems) {
  const RoomTableNames names = namesOf(folder);
  for (RoomTable* table : gameTables())
    if (const auto read = folder.read(table->file())) table->load(*read, names, problems);
}

// Only right on a list in ascending order. std::less<> lets a string_view be compared without
// building a string from it.
bool has(const std::vector<std::string>& sorted, std::string_view n) {
  return std::binary_search(sorted.begin(), sorted.end(), n, std::less<>());
}

// Reads the number behind a prefix: "page12" with "page" gives 12, while "page", "page100" and
// "page1.5" give nothing. The range is tested before the cast, because casting a double that does
// not fit an int is undefined.
std::optional<int> pageIndex(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return std::nullopt;
  const auto n = engine::tableNumber(name.substr(prefix.size()));
  if (!n || *n < 0 || *n >= 100 || *n != static_cast<int>(*n)) return std::nullopt;
  return static_cast<int>(*n);
}

// Empty parts are kept, so "a:" gives "a" and "". The result has at least one part even for empty
// text, which lets callers read parts[0] without a check.
std::vector<std::string> splitAt(std::string_view text, char at) {
  std::vector<std::string> parts;
  for (;;) {
    const auto cut = text.find(at);
    parts.emplace_back(text.substr(0, cut));
    if (cut == std::string_view::npos) return parts;
    text = text.substr(cut + 1);
  }
}

// The same names are spelled out in the message for a bad face in RoomTable::load, so the two
// lists must change together.
bool knownPortrait(std::string_view who) {
  for (std::string_view w : {"zared", "ziriru", "dadodi", "zovi", "zozuza", "durer"})
    if (who == w) return true;
  return false;
}

// The rooms and sprites named by a row's conditions, checked before they
// are parsed into tests.
std::string checkConditionNames(const std::vector<std::string>& fields, const RoomTableNames& names) {
  // Fields before the "if" are actions, whose names load() checks more mildly, so they are passed
  // over here.
  bool after = false;
  for (const std::string& f : fields) {
    if (f == "if") after = true;
    if (!after) continue;
    const auto eq = f.find('=');
    if (eq == std::string::npos) continue;
    // For "room!=a,b" the '=' is at 5 with '!' before it, so the name is "room" and the value
    // "a,b", and both rooms are then looked up. The negated form is checked just like the plain
    // one.
    const std::string name = f.substr(0, f[eq - 1] == '!' ? eq - 1 : eq), value = f.substr(eq + 1);
    if (name == "room")
      for (const std::string& r : splitAt(value, ','))
        if (!names.hasRoom(r)) return "\"" + r + "\" is not a room of data/rooms/order.txt";
    // A condition on an unknown sprite has no useful fallback, so the whole row goes, unlike an
    // action that names one.
    if (value.rfind("spr_", 0) == 0 && !names.hasSprite(value))
      return "\"" + value + "\" is not a sprite of data/sprites.json";
  }
  return {};
}

}  // namespace

bool RoomTableNames::hasRoom(std::string_view n) const { return has(rooms, n); }
bool RoomTableNames::hasSprite(std::string_view n) const { return has(sprites, n); }
bool RoomTableNames::hasKey(std::string_view n) const { return has(keys, n); }

// The result is true even for a duplicate; it exists so that ROOM_HOOK can initialise a static
// bool and so run this call before main. Which of two equal names comes first depends on the order
// of static initialisation when they are in different sources.
bool registerRoomHook(const std::string& name, RoomHook hook) {
  if (!hooks().emplace(name, hook).second)
    engine::logLine("room hook " + name + " is defined twice; the first is kept");
  return true;
}

// Null for an unknown name, which load() uses as its test of a hook= action.
RoomHook roomHook(std::string_view name) {
  const auto found = hooks().find(name);
  return found == hooks().end() ? nullptr : found->second;
}

const std::vector<const RoomTable*>& roomTables() { return tables(); }

// The lists keep the address of this object, so a registered table must stay in place for as long
// as loads can happen.
RoomTable::RoomTable(std::string file) : file_(std::move(file)) {
  tables().push_back(this);
  // The test must come before the push_back below, or no table would ever be seen as the first.
  // The callbacks read gameTables() when they are called, so tables constructed later are covered
  // as well.
  if (gameTables().empty())
    registerDataTableSet({kLoadFirst,
                          [] {
                            for (RoomTable* table : gameTables()) table->clear();
                          },
                          loadGameTables});
  gameTables().push_back(this);
}

// load() only adds rows, so loading again without this would leave each row in twice. The file
// name stays, as the next load needs it.
void RoomTable::clear() {
  create_.clear();
  talk_.clear();
  sets_.clear();
  keys_.clear();
  sprites_.clear();
}

// The pointer leads into the map and holds until the next clear(). Null when no set has that name.
const FacingSet* RoomTable::facingSet(std::string_view name) const {
  const auto found = sets_.find(name);
  return found == sets_.end() ? nullptr : &found->second;
}

// Each row is built on its own and stored only once it has been read to its end, so a bad row
// never leaves half its actions behind. Rows are taken in file order, which is why a set must
// stand above the rows that use it.
void RoomTable::load(const engine::TableFile& file, const RoomTableNames& names, std::vector<std::string>& problems) {
  const auto complain = [&](const engine::TableRow& row, const std::string& what) {
    problems.push_back(file.problem(row, what));
  };
  for (const engine::TableRow& tableRow : file.rows) {
    if (tableRow.section == "sets") {
      const auto& f = tableRow.fields;
      if (f.size() != 5) {
        complain(tableRow, "a facing set is NAME DOWN RIGHT UP LEFT");
        continue;
      }
      FacingSet set{f[1], f[2], f[3], f[4]};
      // Records the names as written, before an unknown one is replaced below. emplace keeps the
      // first place a sprite was named.
      for (std::size_t i = 1; i < f.size(); ++i)
        sprites_.emplace(f[i], file.name + ":" + std::to_string(tableRow.line));
      // The pointers let the fallback be written straight into `set`, so one unknown sprite costs
      // one direction and not the set.
      for (std::string* s : {&set.down, &set.right, &set.up, &set.left})
        if (!names.hasSprite(*s)) {
          complain(tableRow, "\"" + *s + "\" is not a sprite of data/sprites.json; the set keeps spr_normalnpc");
          *s = "spr_normalnpc";
        }
      // A second set of the same name replaces the first.
      sets_[f[0]] = set;
      continue;
    }
    if (tableRow.section != "create" && tableRow.section != "talk") {
      complain(tableRow, "a row outside [sets], [create] and [talk]");
      continue;
    }
    // A copy, because takeRowConditions removes the conditions from the list it is given.
    std::vector<std::string> fields = tableRow.fields;
    RoomRow row;
    row.line = tableRow.line;
    // Has to run while the conditions are still among the fields.
    std::string problem = checkConditionNames(fields, names);
    if (!problem.empty()) {
      complain(tableRow, problem + "; the row is left out");
      continue;
    }
    // Also before the conditions are taken out, so that sprites named there are recorded too.
    // Unknown ones are not recorded here, unlike those of the sets.
    for (const std::string& f : fields) {
      const auto eq = f.find("=spr_");
      if (eq != std::string::npos && names.hasSprite(f.substr(eq + 1)))
        sprites_.emplace(f.substr(eq + 1), file.name + ":" + std::to_string(tableRow.line));
    }
    if (!takeRowConditions(fields, row.when, problem)) {
      complain(tableRow, problem + "; the row is left out");
      continue;
    }
    const std::string place = file.name + ":" + std::to_string(tableRow.line);
    bool whole = true;
    // From here on the fields are actions only.
    for (const std::string& assignment : fields) {
      const auto eq = assignment.find('=');
      // Refusing an empty name also makes the look at the character before '=' below valid.
      if (eq == std::string::npos || eq == 0 || eq + 1 == assignment.size()) {
        complain(tableRow, "\"" + assignment + "\" is not ACTION=VALUE; the row is left out");
        whole = false;
        break;
      }
      // For "gold+=5" the '=' is at 5 with '+' before it, so the name is "gold", the value "5" and
      // `add` is true.
      const bool add = assignment[eq - 1] == '+';
      const std::string name = assignment.substr(0, add ? eq - 1 : eq), value = assignment.substr(eq + 1);
      // Parsed once for all branches. A branch that needs a number and finds none passes the
      // action on, so "msc=abc" ends in the last else as no action.
      const auto number = engine::tableNumber(value);
      RoomAction a;
      a.add = add;
      // An unknown key does not cost the row: the page stays, pointing at the fallback text, and
      // the key is not recorded.
      const auto key = [&](const std::string& k) {
        if (names.hasKey(k)) {
          keys_.emplace(k, place);
          return k;
        }
        complain(tableRow, "\"" + k + "\" is not a text of both language files; the page shows \"...\"");
        return std::string(kUnreadablePageKey);
      };
      const auto sprite = [&](const std::string& s) {
        if (names.hasSprite(s)) return true;
        complain(tableRow, "\"" + s + "\" is not a sprite of data/sprites.json; the instance keeps its own");
        return false;
      };
      std::string bad;
      if (auto i = pageIndex(name, "page")) {
        a.kind = RoomAction::Kind::kPage, a.index = *i, a.text = key(value);
      } else if (auto fi = pageIndex(name, "face")) {
        a.index = *fi;
        const auto parts = splitAt(value, ':');
        if (value == "none") {
          a.kind = RoomAction::Kind::kNoFace;
        } else if (parts.size() == 2 && knownPortrait(parts[0]) && engine::tableNumber(parts[1])) {
          // "ziriru:3" becomes text "ziriru" and value 3.
          a.kind = RoomAction::Kind::kFace, a.text = parts[0], a.value = *engine::tableNumber(parts[1]);
        } else {
          bad = "\"" + value + "\" is not none or WHO:EXPRESSION (zared, ziriru, dadodi, zovi, zozuza, durer)";
        }
      } else if (auto ci = pageIndex(name, "control")) {
        const auto parts = splitAt(value, ':');
        if (parts.size() == 2 && engine::tableNumber(parts[1])) {
          a.kind = RoomAction::Kind::kControl, a.index = *ci, a.text = key(parts[0]);
          a.value = *engine::tableNumber(parts[1]);
        } else {
          bad = "\"" + value + "\" is not KEY:BUTTON";
        }
      } else if (auto ji = pageIndex(name, "join")) {
        const auto parts = splitAt(value, ':');
        if (parts.size() == 3 && engine::tableNumber(parts[1])) {
          a.kind = RoomAction::Kind::kJoin, a.index = *ji, a.text = key(parts[0]), a.text2 = key(parts[2]);
          a.value = *engine::tableNumber(parts[1]);
        } else {
          bad = "\"" + value + "\" is not KEY:BUTTON:KEY";
        }
      } else if (auto oi = pageIndex(name, "colour")) {
        a.kind = RoomAction::Kind::kColour, a.index = *oi, a.text = key(value);
      } else if (name == "colourtext") {
        // "colourtext" starts with "colour" as well, but "text" is no number, so the pageIndex
        // test above let it through to here.
        a.kind = RoomAction::Kind::kColourText, a.text = key(value);
      } else if (name == "msc" && number) {
        a.kind = RoomAction::Kind::kMessage, a.value = *number;
      } else if ((name == "typer" || name == "fc" || name == "fe") && number && !add) {
        // With += these three names are not taken here and fall through to the plain number
        // branch.
        a.kind = RoomAction::Kind::kGlobal, a.text = name, a.value = *number;
      } else if (name == "plotraise" && number) {
        a.kind = RoomAction::Kind::kPlotRaise, a.value = *number;
      } else if (name == "trophy") {
        const auto parts = splitAt(value, ':');
        const auto n = engine::tableNumber(parts[0]);
        if (n && (parts.size() == 1 || (parts.size() == 2 && engine::tableNumber(parts[1])))) {
          a.kind = RoomAction::Kind::kTrophy, a.value = *n;
          // The flag stays as text, so an empty text means none was given: "7:12" gives value 7
          // and text "12", "7" gives value 7 alone.
          if (parts.size() == 2) a.text = parts[1];
        } else {
          bad = "\"" + value + "\" is not TROPHY or TROPHY:FLAG";
        }
      } else if (name == "poke") {
        const auto colon = value.find(':'), dot = value.find('.');
        // The dot must come before the colon, which refuses "obj_a:0.5", where the only dot
        // belongs to the number. In "obj_a.hp:3" the dot is at 5 and the colon at 8, so the field
        // is the two characters from 6, "hp".
        if (dot != std::string::npos && colon != std::string::npos && dot < colon &&
            engine::tableNumber(value.substr(colon + 1))) {
          a.kind = RoomAction::Kind::kPoke, a.text = value.substr(0, dot),
          a.text2 = value.substr(dot + 1, colon - dot - 1);
          a.value = *engine::tableNumber(value.substr(colon + 1));
        } else {
          bad = "\"" + value + "\" is not OBJECT.FIELD:VALUE";
        }
      } else if (name == "hook") {
        if (roomHook(value)) {
          a.kind = RoomAction::Kind::kHook, a.text = value;
        } else {
          bad = "\"" + value + "\" is not a room hook of this build";
        }
      } else if (name == "remove" && number) {
        a.kind = RoomAction::Kind::kRemove;
      } else if (name == "sprite" || name == "movedown") {
        // This continue moves on to the next action, so the rest of the row is kept.
        if (!sprite(value)) continue;
        a.kind = name == "sprite" ? RoomAction::Kind::kSprite : RoomAction::Kind::kMoveDown, a.text = value;
      } else if (name == "set") {
        // Looks only at sets read so far, so a [sets] section below the row does not count.
        if (!sets_.count(value)) {
          complain(tableRow, "\"" + value + "\" is not a facing set of [sets] above; the instance keeps its own");
          continue;
        }
        a.kind = RoomAction::Kind::kSet, a.text = value;
      } else if (name == "facing" && number) {
        a.kind = RoomAction::Kind::kFacing, a.value = *number;
      } else if (name == "depth" && number) {
        a.kind = RoomAction::Kind::kDepth, a.value = *number;
      } else if (name == "frame" && number) {
        a.kind = RoomAction::Kind::kFrame, a.value = *number;
      } else if (name == "speed" && number) {
        a.kind = RoomAction::Kind::kSpeed, a.value = *number;
      } else if (number) {
        // flag[I], plot, gold, an own field, or all.FIELD
        a.kind = RoomAction::Kind::kNumber, a.text = name, a.value = *number;
        // The condition parser is borrowed to check the cell: "flag[20]+=1" is tried as
        // "flag[20]=0", where the 0 is only filler. Names that do not begin with "flag[" are
        // accepted here unchecked, so a misspelt field is not reported by the load.
        std::string unused;
        if (name.rfind("flag[", 0) == 0 && !parseRowCondition(name + "=0", unused))
          bad = notAFlagCell(name + "=" + value);
      } else {
        bad = "\"" + assignment + "\" is not an action of the room tables";
      }
      if (!bad.empty()) {
        // The first bad action ends the row, so later ones in it are not reported until it is
        // mended.
        complain(tableRow, bad + "; the row is left out");
        whole = false;
        break;
      }
      // Kept in written order, which the running of a row depends on.
      row.actions.push_back(std::move(a));
    }
    // The text keys and sprites the dropped row named before its fault stay recorded.
    if (!whole) continue;
    (tableRow.section == "create" ? create_ : talk_).push_back(std::move(row));
  }
}

}  // namespace korvanith
