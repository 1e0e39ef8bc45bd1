#pragma once
// The text style table: the look and voice of every typed text, chosen by
// number through `typer`, and the style letters of the "\T" code. The rows
// are the data table data/text_styles.txt (its format is written at its
// top), loaded at the boot.
#include <optional>
#include <string>
#include <vector>

#include "engine/files/table_file.hpp"

namespace korvanith {

enum class LetterLook { Plain = 0, Shadowed = 1, Glowing = 2, Ghost = 3 };

struct TextStyle {
  int number = 0;
  std::string font = "main";  // font key of the localization layer
  double colour = 16777215;
  double rate = 1;            // frames per typing step
  double rateJa = 1;          // the same in Japanese
  std::string sound;          // letter sound; empty: the silent placeholder
  double hspace = 8, vspace = 18;
  LetterLook look = LetterLook::Plain;
  double yoffset = 0;         // from the writer's y
};

// The row of a style number; nothing for 0, 16 and numbers not in the table.
const TextStyle* findTextStyle(double number);
// Every row, in the table's order (45).
const TextStyle* textStyles(int& count);
// The rows of data/text_styles.txt; problems name the file and the line, and
// a bad row is left out.
void loadTextStyles(const engine::TableFile& file, std::vector<std::string>& problems);

// The style that a "\T" letter selects in the present world, battle, plot
// and `flag[30]`; nothing for a letter that selects none.
std::optional<double> styleOfLetter(char32_t letter);

// The standard letter sound, which a writer has before any style applies.
inline constexpr const char* kStandardLetterSound = "snd_text";

}  // namespace korvanith
