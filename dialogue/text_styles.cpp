/*
 * Holds the text style table in memory and answers two questions: which row belongs to a style
 * number, and which number a style letter stands for at the moment. Table rows pass through
 * readStyle and a duplicate check before they are kept, so lookups can rely on unique numbers. The
 * letter lookup reads the global game state and does not check that its number has a row.
 */
#include "dialogue/text_styles.hpp"

#include <limits>

#include "engine/core/real.hpp"
#include "engine/files/table_file.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/tables/data_tables.hpp"

namespace korvanith {
namespace {

std::vector<TextStyle>& styles() {
  static std::vector<TextStyle> rows;
  return rows;
}

std::optional<LetterLook> lookNamed(const std::string& name) {
  if (name == "plain") return LetterLook::Plain;
  if (name == "shadowed") return LetterLook::Shadowed;
  if (name == "glowing") return LetterLook::Glowing;
  if (name == "ghost") return LetterLook::Ghost;
  return std::nullopt;
}

// NUMBER FONT COLOUR RATE RATE_JA SOUND HSPACE VSPACE LOOK YOFFSET
bool readStyle(const std::vector<std::string>& f, TextStyle& style, std::string& problem) {
  if (f.size() != 10) {
    problem = "a style has 10 fields (NUMBER FONT COLOUR RATE RATE_JA SOUND HSPACE VSPACE LOOK YOFFSET), this row " +
              std::to_string(f.size());
    return false;
  }
  const auto number = engine::tableNumber(f[0]);
  // The upper limit lets the number be cast to int below.
  if (!number || !engine::isWholeNumberIn(*number, 1, std::numeric_limits<int>::max()) || engine::req(*number, 16)) {
    problem = "\"" + f[0] + "\" is not a style number (a whole number above 0, not 16)";
    return false;
  }
  const char* names[] = {"COLOUR", "RATE", "RATE_JA", "HSPACE", "VSPACE", "YOFFSET"};
  // Columns of the numeric fields, in step with the names above: entry 3 is HSPACE, read from
  // column 6. Columns 1, 5 and 8 are text and are handled apart.
  const std::size_t at[] = {2, 3, 4, 6, 7, 9};
  double values[6];
  for (int i = 0; i < 6; ++i) {
    const auto v = engine::tableNumber(f[at[i]]);
    if (!v) {
      problem = std::string(names[i]) + " \"" + f[at[i]] + "\" is not a number";
      return false;
    }
    values[i] = *v;
  }
  const auto look = lookNamed(f[8]);
  if (!look) {
    problem = "LOOK \"" + f[8] + "\" is none of plain, shadowed, glowing, ghost";
    return false;
  }
  // Filled by position, so this order must follow the members of TextStyle. A dash in the SOUND
  // column becomes an empty name.
  style = TextStyle{static_cast<int>(*number), f[1],      values[0], values[1], values[2],
                    f[5] == "-" ? "" : f[5],   values[3], values[4], *look,     values[5]};
  return true;
}

// The clearing step matters because loadTextStyles only appends: loading again over old rows would
// report their numbers as duplicates.
const bool registered = registerDataTable({"data/text_styles.txt", [] { styles().clear(); }, loadTextStyles});

}  // namespace

// The pointer leads into the vector, so it holds only until the table is cleared or loaded again.
const TextStyle* findTextStyle(double number) {
  for (const TextStyle& s : styles())
    if (engine::req(number, s.number)) return &s;
  return nullptr;
}

const TextStyle* textStyles(int& count) {
  count = static_cast<int>(styles().size());
  return styles().data();
}

void loadTextStyles(const engine::TableFile& file, std::vector<std::string>& problems) {
  for (const engine::TableRow& row : file.rows) {
    TextStyle style;
    std::string problem;
    // A bad row is reported and skipped, and the loop goes on, so one load can list several
    // problems. For a repeated number the earlier row stays.
    if (!readStyle(row.fields, style, problem)) {
      problems.push_back(file.problem(row, problem));
    } else if (findTextStyle(style.number)) {
      problems.push_back(file.problem(row, "style " + std::to_string(style.number) + " has a row already"));
    } else {
      styles().push_back(std::move(style));
    }
  }
}

// Letters are case-sensitive: A gives 18, a gives 20. Some depend on the state: 0 gives 5 outside
// the dark world, and inside it 4 in battle or 6 otherwise.
std::optional<double> styleOfLetter(char32_t letter) {
  const GameState& g = global();
  const bool dark = engine::truthy(g.darkzone);
  const bool battle = engine::req(g.fighting, 1);
  switch (letter) {
    case U'0':
      return dark ? (battle ? 4.0 : 6.0) : 5.0;
    case U'1':
      return 2.0;
    case U'A':
      return 18.0;
    case U'a':
      return 20.0;
    case U'N':
      return 12.0;
    case U'n':
      return 23.0;
    case U'B':
      return 13.0;
    case U'S':
      return dark ? (battle ? 47.0 : 30.0) : 10.0;
    case U'R':
      // This flag outranks battle: when it is 1 the answer is 6 in both cases.
      if (engine::req(g.flag[flags::kPortraitSet2], 1)) return 6.0;
      return battle ? 45.0 : 31.0;
    case U'L':
      return battle ? 46.0 : 32.0;
    case U'X':
      return 40.0;
    case U'r':
      return 55.0;
    case U'T':
      return 7.0;
    case U'J':
      return 35.0;
    case U'K':
      // Battle is tested first, so plot matters only outside it: 33 from plot 235 on, 36 before.
      if (battle) return 48.0;
      return engine::rge(g.plot, 235) ? 33.0 : 36.0;
    default:
      return std::nullopt;
  }
}

}  // namespace korvanith
