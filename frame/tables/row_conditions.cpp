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

}  // namespace

std::optional<FlagCell> parseFlagCell(std::string_view text) {
  if (text.substr(0, 5) != "flag[") return std::nullopt;
  const auto close = text.find("]=");
  if (close == std::string_view::npos) return std::nullopt;
  const auto index = engine::tableNumber(text.substr(5, close - 5));
  const auto value = engine::tableNumber(text.substr(close + 2));
  if (!index || !value || *index < 0 || *index >= static_cast<double>(kFlagCount) || *index != static_cast<int>(*index))
    return std::nullopt;
  return FlagCell{static_cast<std::size_t>(*index), *value};
}

std::string notAFlagCell(std::string_view text) {
  return "\"" + std::string(text) + "\" is not flag[INDEX]=VALUE with an index from 0 to " +
         std::to_string(kFlagCount - 1);
}

std::optional<RowCondition> parseRowCondition(std::string_view text, std::string& problem) {
  if (text == "y>=height/2")
    return RowCondition([](const RowPlace& p, const GameState&) { return engine::rge(p.y, p.roomHeight / 2); });
  if (text == "y>=width/2")
    return RowCondition([](const RowPlace& p, const GameState&) { return engine::rge(p.y, p.roomWidth / 2); });
  if (const auto n = numberAfter(text, "plot>="))
    return RowCondition([n = *n](const RowPlace&, const GameState& g) { return engine::rge(g.plot, n); });
  if (const auto n = numberAfter(text, "plot<"))
    return RowCondition([n = *n](const RowPlace&, const GameState& g) { return engine::rlt(g.plot, n); });
  if (text.substr(0, 5) == "room=" && text.size() > 5) {
    return RowCondition(
        [room = std::string(text.substr(5))](const RowPlace& p, const GameState&) { return p.room == room; });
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
            "\" is not a condition (plot<N, plot>=N, flag[I]=V, room=NAME, y>=height/2, "
            "y>=width/2)";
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
