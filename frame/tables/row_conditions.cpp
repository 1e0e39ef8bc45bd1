/*
 * Turns the text after a row's "if" into callable tests, once at load, so that reading a row later
 * parses nothing. takeRowConditions cuts the clause off the fields and sends each part through
 * parseRowCondition to parseComparison, which splits it at its operator and picks a closure by the
 * name on the left. Each closure carries its own operands and gets the place and the game state
 * when RowConditions::holds runs it. Text that fits no form yields a message instead of a
 * condition, and the caller decides what becomes of the row.
 */
#include "frame/tables/row_conditions.hpp"

#include <algorithm>

#include "engine/core/real.hpp"
#include "engine/files/table_file.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

enum class Op { kLess, kLessEqual, kGreater, kGreaterEqual, kEqual, kNotEqual };

// All comparisons of numbers go through the engine's real helpers, not the bare operators. "!=" is
// the negation of req, so for one pair of numbers exactly one of "=" and "!=" holds.
bool compare(double value, Op op, double against) {
  switch (op) {
    case Op::kLess:
      return engine::rlt(value, against);
    case Op::kLessEqual:
      return engine::rle(value, against);
    case Op::kGreater:
      return engine::rgt(value, against);
    case Op::kGreaterEqual:
      return engine::rge(value, against);
    case Op::kEqual:
      return engine::req(value, against);
    case Op::kNotEqual:
      return !engine::req(value, against);
  }
  return false;
}

// "NAME OP VALUE" split at its operator; nothing when it has none.
struct Comparison {
  std::string_view name, value;
  Op op = Op::kEqual;
};
std::optional<Comparison> splitComparison(std::string_view text) {
  const auto at = text.find_first_of("<>=!");
  // An operator at position 0 has no name before it.
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  // The two-character operators stand first: were "<" tried before "<=", "plot<=5" would split
  // into "plot" and the value "=5".
  static constexpr std::pair<std::string_view, Op> kOps[] = {{"<=", Op::kLessEqual}, {">=", Op::kGreaterEqual},
                                                             {"!=", Op::kNotEqual},  {"<", Op::kLess},
                                                             {">", Op::kGreater},    {"=", Op::kEqual}};
  for (const auto& [symbol, op] : kOps)
    if (text.substr(at, symbol.size()) == symbol) {
      const std::string_view value = text.substr(at + symbol.size());
      if (value.empty()) return std::nullopt;
      return Comparison{text.substr(0, at), value, op};
    }
  return std::nullopt;
}

// "NAME[I]" with I a whole number from 0 below `count`; nothing otherwise.
std::optional<std::size_t> indexOf(std::string_view name, std::string_view array, std::size_t count) {
  // The shortest match is the array's name and three characters, as in "flag[7]". This length also
  // keeps the subscript and the lengths below in range.
  if (name.size() < array.size() + 3 || name.substr(0, array.size()) != array || name[array.size()] != '[' ||
      name.back() != ']')
    return std::nullopt;
  // For "flag[12]" this takes 2 characters from position 5, which is "12".
  const auto n = engine::tableNumber(name.substr(array.size() + 1, name.size() - array.size() - 2));
  // The range is tested before the cast to int, so a huge number is refused first; the cast then
  // refuses fractions such as 1.5.
  if (!n || *n < 0 || *n >= static_cast<double>(count) || *n != static_cast<int>(*n)) return std::nullopt;
  return static_cast<std::size_t>(*n);
}

bool spriteName(std::string_view name) {
  return name == "sprite" || name == "dtsprite" || name == "rtsprite" || name == "utsprite" || name == "ltsprite";
}
bool subjectNumber(std::string_view name) {
  for (std::string_view n : {"read", "talked", "tempvar", "type", "num", "becamebattle"})
    if (name == n) return true;
  // The bounds only limit what parses. The closure passes the whole name, such as "party[2]", to
  // the subject, which finds the value itself.
  return indexOf(name, "party", 100).has_value() || indexOf(name, "keyitem", 1000).has_value() ||
         indexOf(name, "item", 1000).has_value();
}

std::string notACondition(std::string_view text) {
  return "\"" + std::string(text) +
         "\" is not a condition (NAME OP VALUE with OP one of <, <=, >, >=, =, != and NAME x, y, plot, gold, "
         "filechoice, darkzone, time, flag[I], tempflag[I], room, read, talked, tempvar, type, num, becamebattle, "
         "party[H], keyitem[ID], item[ID], armor[H] or a sprite; x and y also against width/2 or height/2)";
}

// The order of the cases matters: room, sprites and the half sizes take values that are not
// numbers, so they come before the value is required to be one. The closures copy the strings they
// need, because text is a view that may be gone when they run.
std::optional<RowCondition> parseComparison(std::string_view text, std::string& problem) {
  const auto c = splitComparison(text);
  if (!c) {
    problem = notACondition(text);
    return std::nullopt;
  }
  const Op op = c->op;
  const bool equality = op == Op::kEqual || op == Op::kNotEqual;
  if (c->name == "room") {
    if (!equality) {
      problem = notACondition(text);
      return std::nullopt;
    }
    std::vector<std::string> rooms;
    // "room=a,b" gives the names "a" and "b". A comma at the very end adds no empty name, since
    // the loop stops once nothing is left.
    for (std::string_view rest = c->value; !rest.empty();) {
      const auto comma = rest.find(',');
      rooms.emplace_back(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    const bool wanted = op == Op::kEqual;
    return RowCondition([rooms, wanted](const RowPlace& p, const GameState&) {
      // With "!=" wanted is false, and the condition holds when the room is none of the names.
      return (std::find(rooms.begin(), rooms.end(), p.room) != rooms.end()) == wanted;
    });
  }
  if (spriteName(c->name)) {
    if (!equality || c->value.substr(0, 4) != "spr_") {
      problem = notACondition(text);
      return std::nullopt;
    }
    const bool wanted = op == Op::kEqual;
    return RowCondition(
        [name = std::string(c->name), sprite = std::string(c->value), wanted](const RowPlace& p, const GameState&) {
          if (!p.subject) return false;
          const auto shown = p.subject->rowSprite(name);
          // A subject that gives no sprite fails the condition for "!=" too; comparing without the
          // has_value test would let "!=" pass.
          return shown.has_value() && (*shown == sprite) == wanted;
        });
  }
  if ((c->name == "x" || c->name == "y") && (c->value == "width/2" || c->value == "height/2")) {
    const bool onX = c->name == "x", ofWidth = c->value == "width/2";
    return RowCondition([onX, ofWidth, op](const RowPlace& p, const GameState&) {
      // The half is worked out at each reading, as the room's size comes with the place: in a room
      // 640 wide, x 300 meets "x<width/2" because 300 is below 320.
      return compare(onX ? p.x : p.y, op, (ofWidth ? p.roomWidth : p.roomHeight) / 2);
    });
  }
  const auto value = engine::tableNumber(c->value);
  // Stands before the general check of the value, so that a bad index or value in a flag gets the
  // message about flag cells.
  if (c->name.substr(0, 5) == "flag[") {
    const auto index = indexOf(c->name, "flag", kFlagCount);
    if (!index || !value) {
      problem = notAFlagCell(text);
      return std::nullopt;
    }
    return RowCondition(
        [i = *index, v = *value, op](const RowPlace&, const GameState& g) { return compare(g.flag[i], op, v); });
  }
  if (!value) {
    problem = notACondition(text);
    return std::nullopt;
  }
  const double v = *value;
  if (c->name == "x") return RowCondition([v, op](const RowPlace& p, const GameState&) { return compare(p.x, op, v); });
  if (c->name == "y") return RowCondition([v, op](const RowPlace& p, const GameState&) { return compare(p.y, op, v); });
  if (c->name == "plot")
    return RowCondition([v, op](const RowPlace&, const GameState& g) { return compare(g.plot, op, v); });
  if (c->name == "gold")
    return RowCondition([v, op](const RowPlace&, const GameState& g) { return compare(g.gold, op, v); });
  if (c->name == "filechoice")
    return RowCondition([v, op](const RowPlace&, const GameState& g) { return compare(g.filechoice, op, v); });
  if (c->name == "time")
    return RowCondition([v, op](const RowPlace&, const GameState& g) { return compare(g.time, op, v); });
  if (c->name == "darkzone")
    return RowCondition([v, op](const RowPlace&, const GameState& g) { return compare(g.darkzone, op, v); });
  if (const auto i = indexOf(c->name, "tempflag", kTempflagCount))
    return RowCondition([i = *i, v, op](const RowPlace&, const GameState& g) { return compare(g.tempflag[i], op, v); });
  // An ordering such as "armor[0]<5" does not enter here, matches no later case and ends as a
  // problem.
  if (const auto hero = indexOf(c->name, "armor", kHeroCount); hero && equality) {
    const bool wanted = op == Op::kEqual;
    return RowCondition([h = *hero, v, wanted](const RowPlace&, const GameState& g) {
      // With 3 and 7 in the two slots, "=7" holds and "!=7" does not: "!=" needs both slots to
      // differ from the value.
      return (engine::req(g.chararmor1[h], v) || engine::req(g.chararmor2[h], v)) == wanted;
    });
  }
  if (subjectNumber(c->name)) {
    return RowCondition([name = std::string(c->name), v, op](const RowPlace& p, const GameState&) {
      if (!p.subject) return false;
      const auto own = p.subject->rowNumber(name);
      // No answer from the subject means false, whatever the operator.
      return own.has_value() && compare(*own, op, v);
    });
  }
  problem = notACondition(text);
  return std::nullopt;
}

}  // namespace

std::optional<FlagCell> parseFlagCell(std::string_view text) {
  if (text.substr(0, 5) != "flag[") return std::nullopt;
  const auto close = text.find("]=");
  // "flag[12]=1" has its "]=" at 7: the index is the 2 characters from 5, the value all from 9.
  // Other operators, as in "flag[3]>1", find no "]=" and give nothing.
  if (close == std::string_view::npos) return std::nullopt;
  const auto index = engine::tableNumber(text.substr(5, close - 5));
  const auto value = engine::tableNumber(text.substr(close + 2));
  if (!index || !value || !engine::isWholeNumberIn(*index, 0, static_cast<double>(kFlagCount) - 1)) return std::nullopt;
  return FlagCell{static_cast<std::size_t>(*index), *value};
}

std::string notAFlagCell(std::string_view text) {
  return "\"" + std::string(text) + "\" is not flag[INDEX]=VALUE with an index from 0 to " +
         std::to_string(kFlagCount - 1);
}

std::optional<RowCondition> parseRowCondition(std::string_view text, std::string& problem) {
  return parseComparison(text, problem);
}

// On failure fields keeps its clause and out may already hold the conditions parsed before the bad
// one, so a caller must drop the row, as FieldRows::load does.
bool takeRowConditions(std::vector<std::string>& fields, RowConditions& out, std::string& problem) {
  std::size_t at = 0;
  while (at < fields.size() && fields[at] != "if") ++at;
  if (at == fields.size()) return true;
  if (at + 1 == fields.size()) {
    problem = "\"if\" without a condition";
    return false;
  }
  // Everything after the first "if" is read as a condition, so a second "if" fails to parse and is
  // a problem.
  for (std::size_t i = at + 1; i < fields.size(); ++i) {
    auto c = parseRowCondition(fields[i], problem);
    if (!c) return false;
    out.all.push_back(std::move(*c));
  }
  // For "hp=5", "if", "plot<3" at is 1, and "hp=5" is what remains.
  fields.resize(at);
  return true;
}

bool RowConditions::holds(const RowPlace& place, const GameState& g) const {
  // Stops at the first condition that fails; an empty list falls through to true.
  for (const RowCondition& c : all)
    if (!c(place, g)) return false;
  return true;
}

}  // namespace korvanith
