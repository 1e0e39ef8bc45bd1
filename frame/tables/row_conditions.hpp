#pragma once
// The conditions that a table row may put on itself, written after "if" in
// the data tables, all of which must hold:
//   plot<N  plot>=N        the story's progress
//   flag[I]=V              a cell of `flag` equal to V
//   flag[I]>V              a cell of `flag` above V
//   room=NAME              the room the row is read in
//   x<width/2  y>height/2  the place's x or y against half the room's width
//                          or height, with <, <=, > or >= (the forest maze
//                          rooms were laid out by y>=width/2)
// and, more generally, NAME OP VALUE with OP one of <, <=, >, >=, =, != and
// NAME one of:
//   x y                    the place, against a number, width/2 or height/2
//   plot gold filechoice darkzone time flag[I] tempflag[I]   the game state
//                          (time: the frames played)
//   room=NAME,NAME...      the room, one of the names (= and != only)
// and the things that only the reading object knows (RowSubject):
//   read talked tempvar type num    its own counters and fields
//   becamebattle                    the player's field battle mode here
//   party[H] keyitem[ID] item[ID]   1 when hero H is in the party, or key
//                                   item ID or item ID is held, else 0
//   armor[H]=A  armor[H]!=A         hero H wears armour A in either slot, or
//                                   in neither (an answer of the game state)
//   sprite dtsprite rtsprite utsprite ltsprite   the sprite it shows, or of
//                                   its facing set, against a "spr_" name
//                                   (= and != only)
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvanith {

struct GameState;

// What the thing that reads a row knows of itself, for the conditions the
// game state cannot answer (its own counters, its sprites, the party). The
// names are those of the list above; a thing that has no such value answers
// nothing, and the condition does not hold.
struct RowSubject {
  virtual ~RowSubject() = default;
  virtual std::optional<double> rowNumber(std::string_view name) const = 0;
  virtual std::optional<std::string> rowSprite(std::string_view name) const = 0;
};

// Where a row is read: the room, and the place of the thing that reads it.
struct RowPlace {
  std::string_view room;
  double x = 0, y = 0;
  double roomWidth = 0, roomHeight = 0;
  const RowSubject* subject = nullptr;  // none: its conditions never hold
};

using RowCondition = std::function<bool(const RowPlace&, const GameState&)>;

// "flag[I]=V": a cell of `flag` (0 to 9998) and a value; nothing when the
// text is not one.
struct FlagCell {
  std::size_t index = 0;
  double value = 0;
};
std::optional<FlagCell> parseFlagCell(std::string_view text);
// The message for a field that should have been "flag[I]=V".
std::string notAFlagCell(std::string_view text);

// One condition; nothing (and `problem`) when the text is none of the above.
std::optional<RowCondition> parseRowCondition(std::string_view text, std::string& problem);

// The conditions of a row; none always hold.
struct RowConditions {
  std::vector<RowCondition> all;
  bool holds(const RowPlace& place, const GameState& g) const;
};

// A row's "if" clause, which is always its last: the fields from the field
// "if" to the end. `fields` keeps what stands before it. False (and
// `problem`) when a condition is not one or "if" has none after it.
bool takeRowConditions(std::vector<std::string>& fields, RowConditions& out, std::string& problem);

}  // namespace korvanith
