#pragma once
// Tables whose rows set an object's fields as it is made (the chests'
// contents, the chase enemies' looks and habits). One row a line:
//
//   FIELD=VALUE ... [if CONDITION ...]
//
// Every row whose conditions hold at the object's place is taken, in the
// file's order, so a later row overwrites what an earlier one set; the
// object's own defaults stand for every field that no row sets. The fields
// a table may set, and the kind of value each takes, are the object's.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/table_file.hpp"
#include "frame/tables/row_conditions.hpp"

namespace korvanith {

struct GameState;

// What a field takes: a number, a sprite's name ("spr_..."), or one word of
// a fixed set.
struct FieldKind {
  enum Kind { kNumber, kSprite, kWord } kind = kNumber;
  std::set<std::string> words;  // kWord: the words it takes

  static FieldKind number() { return {}; }
  static FieldKind sprite() { return {kSprite, {}}; }
  static FieldKind word(std::set<std::string> words) { return {kWord, std::move(words)}; }
};

// The fields the rows holding at one place set, by name, as written.
class FieldValues {
 public:
  void set(const std::string& field, const std::string& value) { values_[field] = value; }
  bool has(std::string_view field) const { return values_.count(std::string(field)) > 0; }
  // The value of a number field; nothing when no row set it.
  std::optional<double> number(std::string_view field) const;
  // The value of a name field; nothing when no row set it.
  std::optional<std::string> text(std::string_view field) const;

 private:
  std::map<std::string, std::string> values_;
};

class FieldRows {
 public:
  explicit FieldRows(std::map<std::string, FieldKind> fields) : fields_(std::move(fields)) {}

  void clear() { rows_.clear(); }
  // Takes the file's rows in; a row with an unknown field, a value of the
  // wrong kind or a bad condition adds a problem naming file and line, and
  // is left out whole.
  void load(const engine::TableFile& file, std::vector<std::string>& problems);
  FieldValues at(const RowPlace& place, const GameState& g) const;
  std::size_t size() const { return rows_.size(); }

  // Registers these rows as the data table `file` (from a static
  // initialiser, as registerDataTable).
  bool registerAs(std::string file);

 private:
  struct Row {
    std::vector<std::pair<std::string, std::string>> sets;
    RowConditions when;
  };
  std::map<std::string, FieldKind> fields_;
  std::vector<Row> rows_;
};

}  // namespace korvanith
