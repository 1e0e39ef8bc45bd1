/*
 * Reads the enemies' rows and their lines from two data files into one table, looked up by object
 * name. readEnemyProfiles() fills a map of its own; readProfiles() must go first, since
 * readLines() can only add lines to an enemy that has a row. The map replaces the shared one in
 * profiles() only when neither reader added an error, so a single bad row keeps the whole set out.
 * The registration near the end hands the reader to the data tables.
 */
#include "enemies/regular/enemy_profiles.hpp"

#include <cmath>
#include <utility>

#include "engine/core/log.hpp"
#include "frame/state/game_state.hpp"
#include "frame/tables/column_table.hpp"
#include "frame/tables/data_tables.hpp"

namespace korvanith {
namespace {

using tables::Fields;
using tables::Row;

constexpr const char* kProfilesFile = "data/enemies/regular_enemies.txt";
constexpr const char* kLinesFile = "data/enemies/enemy_lines.txt";
constexpr std::size_t kLastProfile = 99;
constexpr std::size_t kLastLine = 9999;
constexpr double kLastActing = 6;  // `acting` is act slot + 1, slots 0 to 5

// A static inside a function is built at the first call, so the table exists however early
// start-up code asks for it.
std::map<std::string, EnemyProfile>& profiles() {
  static std::map<std::string, EnemyProfile> table;
  return table;
}

// An empty cell passes. A given one must be a whole index below kFlagCount, so -1 and 12.5 are
// refused.
bool validFlag(const std::optional<double>& cell) {
  return !cell || (*cell >= 0 && *cell < static_cast<double>(kFlagCount) && *cell == std::floor(*cell));
}

// Returns false only when the table itself could not be read. A bad row adds one error, the first
// that applies, and the loop goes on, so one load reports every bad row.
bool readProfiles(const DataFolder& folder, std::map<std::string, EnemyProfile>& into,
                  std::vector<std::string>& errors) {
  const std::vector<tables::Column> columns = {tables::number("id"),
                                               tables::name("obj"),
                                               tables::name("idle"),
                                               tables::name("hurt"),
                                               tables::name("spared"),
                                               tables::number("pattern0"),
                                               tables::optionalNumber("pattern1"),
                                               tables::number("length"),
                                               tables::optionalNumber("killflag"),
                                               tables::optionalNumber("autokillflag")};
  const auto table = tables::readColumnTable(folder, kProfilesFile, columns, kLastProfile, errors);
  if (!table) return false;
  for (const Row& r : table->rows) {
    const Fields f(columns, r);
    EnemyProfile p;
    p.line = r.line;
    p.object = f.text("obj");
    p.idle = f.text("idle");
    p.hurt = f.text("hurt");
    p.spared = f.text("spared");
    p.patterns.push_back(f.num("pattern0"));
    if (const auto second = f.optional("pattern1")) p.patterns.push_back(*second);
    p.length = f.num("length");
    const auto kill = f.optional("killflag"), autoKill = f.optional("autokillflag");
    if (p.object.empty() || p.idle.empty() || p.hurt.empty() || p.spared.empty()) {
      errors.push_back(table->problem(r, "an enemy needs its object and its three looks"));
    } else if (p.length <= 0) {
      errors.push_back(table->problem(r, "length must be above 0"));
    } else if (!validFlag(kill) || !validFlag(autoKill)) {
      errors.push_back(table->problem(r, "killflag and autokillflag must be cells of flag"));
    } else if (into.contains(p.object)) {
      errors.push_back(table->problem(r, p.object + " has a row already"));
    } else {
      p.killflag = kill.value_or(-1);
      p.autokillflag = autoKill.value_or(-1);
      // The key is copied from p.object before p is moved from, because a pair builds its first
      // member before its second.
      into.emplace(p.object, std::move(p));
    }
  }
  return true;
}

// A line of one of the single roles, given once.
bool setOnce(std::string& slot, const std::string& key) {
  // An empty string means not given yet. This works because readLines() refuses empty keys before
  // it comes here.
  if (!slot.empty()) return false;
  slot = key;
  return true;
}

void readLines(const DataFolder& folder, std::map<std::string, EnemyProfile>& into, std::vector<std::string>& errors) {
  const std::vector<tables::Column> columns = {
      tables::number("id"), tables::name("obj"),
      tables::word("role", {"talk", "flavour", "tired", "lowhp", "spareable", "remark", "farewell", "check", "answer"}),
      tables::optionalNumber("act"), tables::key("key")};
  const auto table = tables::readColumnTable(folder, kLinesFile, columns, kLastLine, errors);
  if (!table) return;
  for (const Row& r : table->rows) {
    const Fields f(columns, r);
    const std::string& object = f.text("obj");
    const std::string& role = f.text("role");
    const std::string& key = f.text("key");
    const auto act = f.optional("act");
    auto it = into.find(object);
    if (it == into.end()) {
      errors.push_back(table->problem(r, object + " is not in " + kProfilesFile));
      continue;
    }
    if (key.empty()) {
      errors.push_back(table->problem(r, "a line needs its key"));
      continue;
    }
    // Catches both mismatches: an answer without act, and another role with one. Past this point
    // an answer has its act, so *act can be read below.
    if ((role == "answer") != act.has_value()) {
      errors.push_back(table->problem(r, "act is given for an answer, and only for one"));
      continue;
    }
    EnemyLines& lines = it->second.lines;
    bool fresh = true;
    if (role == "talk") {
      lines.talk.push_back(key);
    } else if (role == "flavour") {
      lines.flavour.push_back(key);
    } else if (role == "answer") {
      // Checked before the cast to int, which would turn 2.5 into 2.
      if (*act < 1 || *act > kLastActing || *act != std::floor(*act)) {
        errors.push_back(table->problem(r, "act of an answer is the `acting` value, 1 to 6"));
        continue;
      }
      // emplace keeps the first line of an act and gives false for a second, which is then
      // reported below like a single role given twice.
      fresh = lines.answers.emplace(static_cast<int>(*act), key).second;
    } else {
      // check is what remains once the other roles are ruled out, so a role added to the column's
      // list but not here would land in it.
      std::string& single = role == "tired"       ? lines.tired
                            : role == "lowhp"     ? lines.lowhp
                            : role == "spareable" ? lines.spareable
                            : role == "remark"    ? lines.remark
                            : role == "farewell"  ? lines.farewell
                                                  : lines.check;
      fresh = setOnce(single, key);
    }
    if (!fresh) errors.push_back(table->problem(r, object + " has its " + role + " line already"));
  }
  // Talk lines may be missing: a foe that says nothing in its talk has none.
  for (const auto& [object, p] : into)
    if (p.lines.flavour.empty() || p.lines.check.empty())
      errors.push_back(engine::tableProblem(kLinesFile, object + " needs flavour and check lines"));
}

void readEnemyProfiles(const DataFolder& folder, std::vector<std::string>& errors) {
  std::map<std::string, EnemyProfile> read;
  // errors may already hold the problems of other tables, so only its growth during this read
  // counts.
  const std::size_t before = errors.size();
  if (!readProfiles(folder, read, errors)) return;
  readLines(folder, read, errors);
  if (errors.size() != before) {
    engine::logLine("enemy profiles: not used; the regular enemies will stand silent");
    return;
  }
  profiles() = std::move(read);
}

const bool registered = registerDataTableSet({kLoadFirst, [] { profiles().clear(); }, readEnemyProfiles});

}  // namespace

// The pointer leads into the shared table and holds only until that table is cleared or replaced
// by a new load, so it should not be kept across one.
const EnemyProfile* enemyProfile(const std::string& object) {
  const auto it = profiles().find(object);
  return it == profiles().end() ? nullptr : &it->second;
}

std::vector<std::string> enemyProfileTextKeys() {
  std::vector<std::string> keys;
  for (const auto& [object, p] : profiles()) {
    const EnemyLines& l = p.lines;
    keys.insert(keys.end(), l.talk.begin(), l.talk.end());
    keys.insert(keys.end(), l.flavour.begin(), l.flavour.end());
    // These roles are optional, and the empty ones are left out. A key that two enemies share
    // comes twice in the result.
    for (const std::string* k : {&l.tired, &l.lowhp, &l.spareable, &l.remark, &l.farewell, &l.check})
      if (!k->empty()) keys.push_back(*k);
    for (const auto& [acting, k] : l.answers) keys.push_back(k);
  }
  return keys;
}

}  // namespace korvanith
