/*
 * Checks the rows of a field table as they load, and later merges those that hold at a place into
 * one set of values. registerAs hands a clear and a load to the data table loader; load keeps the
 * rows that pass, with their conditions parsed, and at replays them in file order. Values stay
 * text until FieldValues::number parses them.
 */
#include "frame/tables/field_rows.hpp"

#include "frame/tables/data_tables.hpp"

namespace korvanith {

std::optional<double> FieldValues::number(std::string_view field) const {
  const auto found = values_.find(std::string(field));
  if (found == values_.end()) return std::nullopt;
  return engine::tableNumber(found->second);
}

std::optional<std::string> FieldValues::text(std::string_view field) const {
  const auto found = values_.find(std::string(field));
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void FieldRows::load(const engine::TableFile& file, std::vector<std::string>& problems) {
  for (const engine::TableRow& tableRow : file.rows) {
    std::vector<std::string> f = tableRow.fields;
    Row row;
    std::string problem;
    // Cuts the "if" clause off f, leaving the assignments. A row of conditions alone is then empty
    // and is refused below.
    if (!takeRowConditions(f, row.when, problem)) {
      problems.push_back(file.problem(tableRow, problem));
      continue;
    }
    if (f.empty()) problem = "a row sets no field: FIELD=VALUE ... [if CONDITION ...]";
    for (const std::string& assignment : f) {
      if (!problem.empty()) break;
      // Splits at the first "=", so a value may hold another one. Without any, name is the whole
      // text, and the test for npos reports it before kind is looked at.
      const auto equals = assignment.find('=');
      const std::string name = assignment.substr(0, equals);
      const auto kind = fields_.find(name);
      if (equals == std::string::npos || equals + 1 == assignment.size()) {
        problem = "\"" + assignment + "\" is not FIELD=VALUE";
      } else if (kind == fields_.end()) {
        std::string known;
        for (const auto& [field, _] : fields_) known += (known.empty() ? "" : ", ") + field;
        problem = "\"" + name + "\" is not a field of this table (" + known + ")";
      } else {
        const std::string value = assignment.substr(equals + 1);
        const FieldKind& k = kind->second;
        if (k.kind == FieldKind::kNumber && !engine::tableNumber(value))
          problem = "\"" + value + "\" is not a number (" + name + ")";
        else if (k.kind == FieldKind::kSprite && value.rfind("spr_", 0) != 0)
          problem = "\"" + value + "\" is not a sprite name (" + name + ")";
        else if (k.kind == FieldKind::kWord && !k.words.count(value))
          problem = "\"" + value + "\" is not a value of " + name;
        else
          row.sets.emplace_back(name, value);
      }
    }
    if (!problem.empty()) {
      problems.push_back(file.problem(tableRow, problem));
      continue;
    }
    rows_.push_back(std::move(row));
  }
}

bool FieldRows::registerAs(std::string file) {
  // The callbacks hold this, so the object must stay at its address for as long as tables can be
  // loaded. load appends, and relies on clear having run first.
  return registerDataTable(
      {std::move(file), [this] { clear(); },
       [this](const engine::TableFile& f, std::vector<std::string>& problems) { load(f, problems); }});
}

FieldValues FieldRows::at(const RowPlace& place, const GameState& g) const {
  FieldValues values;
  // With "hp=10" and then "hp=20 if plot>=5", plot 7 gives 20 and plot 3 gives 10.
  for (const Row& row : rows_) {
    if (!row.when.holds(place, g)) continue;
    for (const auto& [field, value] : row.sets) values.set(field, value);
  }
  return values;
}

}  // namespace korvanith
