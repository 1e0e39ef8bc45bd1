#pragma once
// The room table: what one object placed in many rooms does, as rows of
// data (data/room_content/OBJECT.txt, its format written at its top). Each
// instance of such an object has no configuration of its own: it works out
// its look at creation and its words at each talk from the room it stands
// in, its own place, its own counters and the game state, by running the
// rows of its table.
//
//   [sets]     NAME DOWN RIGHT UP LEFT      a facing set of four sprites
//   [create]   ACTION ... [if CONDITION ...]
//   [talk]     ACTION ... [if CONDITION ...]
//
// The rows of a section run one after another in the file's order, every
// row whose conditions hold at the moment it is reached (so an earlier
// row's hook can change what a later one sees), none the alternative of
// another: a later row overwrites only the pages, styles and fields it
// writes itself. The actions of a row run in their order, so lines written
// after a message overwrite what the message wrote. The conditions are the
// tables' shared ones (frame/tables/row_conditions.hpp).
//
// A row naming an unknown room, sprite, text key, facing set or hook is a
// problem "FILE:LINE: what" at the start; such a page shows a one-line
// "..." instead, an unknown sprite keeps the one the instance has, and a
// row whose room does not exist is left out.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/instance.hpp"
#include "frame/tables/row_conditions.hpp"

namespace engine {
struct TableFile;
}

namespace korvanith {

struct RoomAction {
  enum class Kind {
    kPage,        // pageN=KEY: page N is the text
    kFace,        // faceN=WHO:E: page N switches to WHO's portrait (zared, ziriru, dadodi, zovi, zozuza, durer)
    kNoFace,      // faceN=none: page N switches back to no portrait
    kControl,     // controlN=KEY:B: the text with the name of button B for its "~1"
    kJoin,        // joinN=KEY:B:KEY2: the two texts with the name of button B between them
    kColour,      // colourN=KEY: the text with the instance's colour name for its "~1"
    kMessage,     // msc=N: numbered message N fills the buffer
    kGlobal,      // typer=, fc=, fe=: the text style, portrait and expression
    kNumber,      // NAME=V or NAME+=V: flag[I], plot, gold, an own field, or all.FIELD (every instance)
    kPlotRaise,   // plotraise=N: plot becomes N when below
    kTrophy,      // trophy=N or trophy=N:FLAG: asks the trophy manager (with its counter flag)
    kPoke,        // poke=OBJECT.FIELD:V: a field of every instance of another object
    kHook,        // hook=NAME: a side effect written in code (room_hooks)
    kRemove,      // remove=1: the instance is gone (the rest of the event still runs)
    kSprite,      // sprite=spr_NAME
    kSet,         // set=NAME: a facing set
    kFacing,      // facing=D: the rest facing, 0 down, 1 right, 2 up, 3 left
    kDepth,       // depth=D: a fixed depth instead of the depth by place
    kFrame,       // frame=N
    kSpeed,       // speed=S: the animation speed
    kMoveDown,    // movedown=spr_NAME: down by that sprite's height (at the instance's scale)
    kColourText,  // colourtext=KEY: the colour name shown by colourN pages
  };
  Kind kind = Kind::kPage;
  int index = 0;      // the page
  std::string text;   // a key, sprite, set, hook, portrait's owner, field or object
  std::string text2;  // the second key of a join, the field of a poke
  double value = 0;   // a button, expression, number
  bool add = false;   // "+=" rather than "="
};

struct RoomRow {
  int line = 0;
  RowConditions when;
  std::vector<RoomAction> actions;
};

struct FacingSet {
  std::string down, right, up, left;
};

// A side effect written in code, run in the instance whose row names it.
using RoomHook = void (*)(engine::Instance& self);
// Registers a hook by name, from a static initialiser.
bool registerRoomHook(const std::string& name, RoomHook hook);
RoomHook roomHook(std::string_view name);

// Defines and registers a hook:  ROOM_HOOK(fallen_tree) { ... self ... }
#define ROOM_HOOK(NAME)                                          \
  static void roomHook_##NAME(engine::Instance& self);           \
  [[maybe_unused]] static const bool roomHookRegistered_##NAME = \
      ::korvanith::registerRoomHook(#NAME, roomHook_##NAME);     \
  static void roomHook_##NAME([[maybe_unused]] engine::Instance& self)

// What a table's rows may name: read from the data folder at each load.
struct RoomTableNames {
  std::vector<std::string> rooms, sprites, keys;  // sorted
  bool hasRoom(std::string_view n) const;
  bool hasSprite(std::string_view n) const;
  bool hasKey(std::string_view n) const;
};

class RoomTable {
 public:
  // The table of `file` (such as "data/room_content/obj_npc_sign.txt"),
  // registered with the data tables; a static of the object's source.
  explicit RoomTable(std::string file);
  // A table that is not one of the game's (a test's), loaded by hand.
  struct Unregistered {};
  RoomTable(std::string file, Unregistered) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  const std::vector<RoomRow>& createRows() const { return create_; }
  const std::vector<RoomRow>& talkRows() const { return talk_; }
  const FacingSet* facingSet(std::string_view name) const;
  // Every text key the rows name, with "FILE:LINE".
  const std::map<std::string, std::string>& textKeys() const { return keys_; }
  // Every sprite the rows and sets name, with "FILE:LINE".
  const std::map<std::string, std::string>& spriteNames() const { return sprites_; }

  void clear();
  void load(const engine::TableFile& file, const RoomTableNames& names, std::vector<std::string>& problems);

 private:
  std::string file_;
  std::vector<RoomRow> create_, talk_;
  std::map<std::string, FacingSet, std::less<>> sets_;
  std::map<std::string, std::string> keys_, sprites_;
};

// Every room table, for the content tests.
const std::vector<const RoomTable*>& roomTables();
// The text key of a page whose own key is unknown: a one-line "...".
inline constexpr const char* kUnreadablePageKey = "table_page_unreadable";

// Runs `rows` for `self`, each row's conditions tested when it is reached.
void runRoomRows(const RoomTable& table, const std::vector<RoomRow>& rows, engine::Instance& self);

}  // namespace korvanith
