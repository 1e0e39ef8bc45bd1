#include "frame/tables/row_conditions.hpp"

#include "engine/core/real.hpp"
#include "engine/files/table_file.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

std::optional<double> numberAfter(std::string_view text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
  return engine::tableNumber(text.substr(prefix.size()));
}

// "flag[I]>V": a cell of `flag` above a value; nothing when the text is not one.
std::optional<FlagCell> parseFlagAbove(std::string_view text) {
  const auto close = text.find("]>");
  if (text.substr(0, 5) != "flag[" || close == std::string_view::npos) return std::nullopt;
  std::string asEqual(text);
  asEqual[close + 1] = '=';
  return parseFlagCell(asEqual);
}

// "x<width/2", "y>=height/2" ...: the place's x or y against half the
// room's width or height; nothing when the text is not one.
std::optional<RowCondition> parseHalfRoom(std::string_view text) {
  if (text.size() < 4 || (text[0] != 'x' && text[0] != 'y')) return std::nullopt;
  const bool onX = text[0] == 'x';
  std::string_view rest = text.substr(1);
  std::string_view op;
  for (std::string_view o : {"<=", ">=", "<", ">"})
    if (rest.substr(0, o.size()) == o) {
      op = o;
      break;
    }
  if (op.empty()) return std::nullopt;
  rest = rest.substr(op.size());
  if (rest != "width/2" && rest != "height/2") return std::nullopt;
  const bool ofWidth = rest == "width/2";
  return RowCondition([onX, ofWidth, op](const RowPlace& p, const GameState&) {
    const double value = onX ? p.x : p.y;
    const double half = (ofWidth ? p.roomWidth : p.roomHeight) / 2;
    if (op == "<") return engine::rlt(value, half);
    if (op == "<=") return engine::rle(value, half);
    if (op == ">") return engine::rgt(value, half);
    return engine::rge(value, half);
  });
}

}  // namespace

std::optional<FlagCell> parseFlagCell(std::string_view text) {
  if (text.substr(0, 5) != "flag[") return std::nullopt;
  const auto close = text.find("]=");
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
  if (auto half = parseHalfRoom(text)) return half;
  if (const auto n = numberAfter(text, "plot>="))
    return RowCondition([n = *n](const RowPlace&, const GameState& g) { return engine::rge(g.plot, n); });
  if (const auto n = numberAfter(text, "plot<"))
    return RowCondition([n = *n](const RowPlace&, const GameState& g) { return engine::rlt(g.plot, n); });
  if (text.substr(0, 5) == "room=" && text.size() > 5) {
    return RowCondition(
        [room = std::string(text.substr(5))](const RowPlace& p, const GameState&) { return p.room == room; });
  }
  if (const auto above = parseFlagAbove(text)) {
    return RowCondition(
        [c = *above](const RowPlace&, const GameState& g) { return engine::rgt(g.flag[c.index], c.value); });
  }
  if (text.substr(0, 5) == "flag[") {
    const auto cell = parseFlagCell(text);
    if (!cell) {
      problem = notAFlagCell(text);
      return std::nullopt;
    }
    return RowCondition(
        [c = *cell](const RowPlace&, const GameState& g) { return engine::req(g.flag[c.index], c.value); });
  }
  problem = "\"" + std::string(text) +
            "\" is not a condition (plot<N, plot>=N, flag[I]=V, flag[I]>V, room=NAME, or x or y "
            "against width/2 or height/2 with <, <=, > or >=)";
  return std::nullopt;
}

bool takeRowConditions(std::vector<std::string>& fields, RowConditions& out, std::string& problem) {
  std::size_t at = 0;
  while (at < fields.size() && fields[at] != "if") ++at;
  if (at == fields.size()) return true;
  if (at + 1 == fields.size()) {
    problem = "\"if\" without a condition";
    return false;
  }
  for (std::size_t i = at + 1; i < fields.size(); ++i) {
    auto c = parseRowCondition(fields[i], problem);
    if (!c) return false;
    out.all.push_back(std::move(*c));
  }
  fields.resize(at);
  return true;
}

bool RowConditions::holds(const RowPlace& place, const GameState& g) const {
  for (const RowCondition& c : all)
    if (!c(place, g)) return false;
  return true;
}

}  // namespace korvanith
