/*
 * Builds the letter grid for a name entry from a few row strings and a list of command cells. The
 * kind picks a plan, a command list and a start cell, which must agree with one another; the
 * set-up writes the letters first, lays the commands over them, then places the cursor and the
 * heart. The small functions at the end read the stored cell text back, so the text of a cell is
 * also what tells its role.
 */
#include "frame/language/name_grids.hpp"

#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/core/utf8.hpp"

namespace korvanith {
namespace {

// The ideographic space, the blank of the Japanese grids.
constexpr std::u32string_view kB = U"\u3000";

// Cell (column, row) is placed at x0 + column * dx, y0 + row * dy; nameY is handed on as
// PLAYERNAMEY.
struct GridPlan {
  double x0, y0, dx, dy, nameY;
  std::vector<std::u32string> rows;
};
struct Command {
  // Each command sits on a blank of its plan's row, between the arrows that lead to it. Changing a
  // row string means moving the columns here too: in "UVWXYZ < <" the blanks are columns 6 and 8.
  std::size_t column, row;
  const char* text;
  double x, y;  // below zero: the cell's own place
};

std::u32string cat(std::initializer_list<std::u32string_view> parts) {
  std::u32string out;
  for (auto p : parts) out += p;
  return out;
}
std::u32string blanks(std::size_t n) {
  std::u32string out;
  for (std::size_t i = 0; i < n; ++i) out += kB;
  return out;
}

const std::vector<std::u32string>& hiraganaRows() {
  static const std::vector<std::u32string> rows = {
      cat({U"あいうえお", kB, U"まみむめも", kB, U"ぁぃぅぇぉ"}),
      cat({U"かきくけこ", kB, U"や", kB, U"ゆ", kB, U"よ", kB, U"がぎぐげご"}),
      cat({U"さしすせそ", kB, U"らりるれろ", kB, U"ざじずぜぞ"}),
      cat({U"たちつてと", kB, U"わをんー", blanks(2), U"だぢづでど"}),
      cat({U"なにぬねの", kB, U"ゃゅょっゎ", kB, U"ばびぶべぼ"}),
      cat({U"はひふへほ", blanks(7), U"ぱぴぷぺぽ"}),
      cat({U">>", kB, U"<<", kB, U">>", kB, U"<<", kB, U">>", kB, U"<<"}),
      cat({U">>>>", kB, U"<<<>>>>", kB, U"<<<<"}),
  };
  return rows;
}

// The katakana grid holds, cell for cell, the katakana of the hiragana grid.
std::vector<std::u32string> katakanaRows() {
  std::vector<std::u32string> rows = hiraganaRows();
  // In Unicode the katakana lie 0x60 above the hiragana: あ, U+3042, becomes ア, U+30A2. The long
  // mark ー, the blanks and the arrows are outside the range and stay as they are.
  for (auto& row : rows)
    for (char32_t& c : row)
      if (c >= 0x3041 && c <= 0x3096) c += 0x60;
  return rows;
}

GridPlan plan(int kind) {
  switch (kind) {
    case 1:
      return {28, 80, 16, 15, 60, hiraganaRows()};
    case 2:
      return {28, 80, 16, 15, 60, katakanaRows()};
    case 3:
      return {28, 80, 32, 15, 60,
              {U"ABCDEFGHI", U"JKLMNOPQR", cat({U"STUVWXYZ", kB}), blanks(9), blanks(9), blanks(9),
               cat({U">", kB, U"<>", kB, U"<>", kB, U"<"}), cat({U">>", kB, U"<>>", kB, U"<<"})}};
    default:
      return {68, 70, 20, 20, 40, {U"ABCDEFGHIJ", U"KLMNOPQRST", U"UVWXYZ < <"}};
  }
}

const std::vector<Command>& commands(int kind) {
  static const std::vector<Command> latin = {{6, 2, "(B)BACK", -1, -1}, {8, 2, "(E)END", -1, -1}};
  static const std::vector<Command> kana = {
      {2, 6, "(1)ひらがな", 40, 178},  {8, 6, "(2)カタカナ", 132, 178}, {14, 6, "(3)アルファベット", 212, 178},
      {4, 7, "(B)さくじょ", 84, 201}, {12, 7, "(E)けってい", 176, 201}};
  static const std::vector<Command> japaneseLatin = {
      {1, 6, "(1)ひらがな", 40, 178},  {4, 6, "(2)カタカナ", 132, 178}, {7, 6, "(3)アルファベット", 212, 178},
      {2, 7, "(B)さくじょ", 84, 201}, {6, 7, "(E)けってい", 176, 201}};
  if (kind == 1 || kind == 2) return kana;
  if (kind == 3) return japaneseLatin;
  return latin;
}

struct Cell {
  std::size_t column, row;
};
// For kinds 1 to 3 this is the cell of the command that switches to that same grid, so the cursor
// begins on the script in use; the plain Latin grid begins on its first letter.
Cell startCell(int kind) {
  switch (kind) {
    case 1:
      return {2, 6};
    case 2:
      return {8, 6};
    case 3:
      return {7, 6};
    default:
      return {0, 0};
  }
}

// Encodes up to three bytes, enough for characters up to U+FFFF, which covers the grids. あ,
// U+3042, gives E3 81 82.
std::string utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

double currentFontWidth(const std::string& text) {
  // With no game or graphics the width counts as 0, so a grid can still be built and the heart
  // lands 10 left of the start cell's x.
  if (!engine::Game::hasCurrent() || !engine::Game::current().graphics()) return 0;
  return engine::Game::current().graphics()->stringWidth(text);
}

}  // namespace

void scr_zq_name_input_setup(NameGrid& g) { scr_zq_name_input_setup(g, currentFontWidth); }

void scr_zq_name_input_setup(NameGrid& g, const std::function<double(const std::string&)>& textWidth) {
  int kind = static_cast<int>(g.LANGSUBTYPE);
  // The last comparison catches fractions: 1.5 is cut to 1, differs from the field and falls back
  // to kind 0.
  if (kind < 0 || kind > 3 || kind != g.LANGSUBTYPE) {
    engine::logOnce("name-grid-kind", "name entry: unknown LANGSUBTYPE " + std::to_string(g.LANGSUBTYPE) +
                                          "; using the Latin grid");
    kind = 0;
  }
  const GridPlan p = plan(kind);
  // YMAX and XMAX are last indices, not counts: eight rows give 7.
  g.YMAX = static_cast<double>(p.rows.size()) - 1;
  for (std::size_t row = 0; row < p.rows.size(); ++row) {
    const std::u32string& text = p.rows[row];
    for (std::size_t col = 0; col < text.size() && col < kNameGridColumns; ++col) {
      g.NAME[col][row] = utf8Of(text[col]);
      g.NAMEX[col][row] = p.x0 + static_cast<double>(col) * p.dx;
      g.NAMEY[col][row] = p.y0 + static_cast<double>(row) * p.dy;
    }
    // Set again on each row, so the last row decides; this works because the rows of a plan are
    // equally long (17, 9 or 10 cells).
    g.XMAX = static_cast<double>(text.size()) - 1;
  }
  for (const Command& c : commands(kind)) {
    g.NAME[c.column][c.row] = c.text;
    // A negative x keeps the position from the loop above: "(B)BACK" at column 6, row 2 stays at
    // 68 + 6 * 20 = 188, 70 + 2 * 20 = 110.
    if (c.x >= 0) {
      g.NAMEX[c.column][c.row] = c.x;
      g.NAMEY[c.column][c.row] = c.y;
    }
  }
  const Cell start = startCell(kind);
  g.CURX = static_cast<double>(start.column);
  g.CURY = static_cast<double>(start.row);
  g.PLAYERNAMEY = p.nameY;
  // Must come after the commands are laid, since the start cell may be one of them. A text 40 wide
  // at x 132 puts the heart at 132 + 20 - 10 = 142.
  g.HEARTX = g.NAMEX[start.column][start.row] + textWidth(g.NAME[start.column][start.row]) / 2 - 10;
  g.HEARTY = g.NAMEY[start.column][start.row];
}

bool nameCellBlank(const std::string& cell) { return cell == " " || cell == "\u3000"; }
bool nameCellArrow(const std::string& cell) { return cell == ">" || cell == "<"; }

std::string nameCellCommand(const std::string& cell) {
  // The size counts bytes, so one kana also passes it; the brackets are what single out a command.
  // "(B)BACK" gives "B", and its label is what follows the third byte, "BACK".
  if (cell.size() < 3 || cell[0] != '(' || cell[2] != ')') return "";
  return cell.substr(1, 1);
}

std::string nameCellLabel(const std::string& cell) {
  if (nameCellArrow(cell)) return "";
  return nameCellCommand(cell).empty() ? cell : cell.substr(3);
}

}  // namespace korvanith
