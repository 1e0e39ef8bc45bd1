// The text style table as a writer takes it, in both languages, and the
// style letters of "\T".
#include "dialogue/text_styles.hpp"
#include "frame/audio/sound_ref.hpp"
#include "tests/game/dialogue/dialogue_fixture.hpp"

namespace korvanith::dialogue_test {
namespace {

// Checks how a style number becomes the font, spacing, rate, scale and sound of a writer, and how
// a style letter becomes a number. The number travels through global().typer: a writer reads it
// when it is created and again on scr_texttype. The letters depend on the global state as well, so
// their test sets world, battle, flag 30 and plot before it asks.
struct StyleCase {
  double typer;
  const char* lang;
  const char* font;
  double hspace, vspace, rate, textscale, special;
  const char* sound;  // null: silent
};

TEST(TextStyles, AWriterTakesItsStyleInEitherLanguage) {
  // The language can change more than the spacing. Style 51 goes from rate 10 to 14 in Japanese,
  // and style 14 halves its text scale while its spacing doubles from 8 to 16.
  const StyleCase cases[] = {
      {5, "en", "main", 8, 18, 1, 1, 0, "snd_text"},
      {5, "ja", "main", 14, 18, 1, 1, 0, "snd_text"},
      {6, "ja", "mainbig", 27, 36, 1, 1, 1, "snd_text"},
      {4, "ja", "mainbig", 27, 30, 1, 1, 1, "snd_text"},
      {47, "en", "mainbig", 16, 28, 1, 1, 1, "snd_txt_zared"},
      {14, "en", "comicsans", 8, 18, 1, 1, 0, "snd_txt_comic"},
      {14, "ja", "comicsans", 16, 18, 1, 0.5, 0, "snd_txt_comic"},
      {22, "ja", "tinyriduvo", 10.75, 18, 1, 1, 0, "snd_txt_voice_a"},
      {50, "ja", "dotumche", 15.625, 20, 1, 1, 0, "snd_text"},
      {51, "en", "mainbig", 16, 36, 10, 1, 1, "snd_text"},
      {51, "ja", "mainbig", 27, 36, 14, 1, 1, "snd_text"},
      {52, "ja", "mainbig", 27, 36, 6, 1, 1, "snd_text"},
      {666, "ja", "main", 20.5, 20, 4, 1, 2, nullptr},
      {37, "ja", "mainbig", 30.25, 36, 3, 1, 1, "snd_txt_zared"},
      {999, "en", "main", 8, 18, 4, 1, 3, "snd_txt_style999"},
  };
  for (const StyleCase& c : cases) {
    DialogueGame g;
    g.start(false, c.lang);
    // The values are read without a step, so the style must be in place as soon as the writer is
    // created.
    obj_writer* w = g.standalone({"a/%"}, c.typer);
    const std::string at = std::string(c.lang) + " style " + std::to_string(c.typer);
    EXPECT_EQ(w->myfontkey, c.font) << at;
    EXPECT_DOUBLE_EQ(w->hspace, c.hspace) << at;
    EXPECT_DOUBLE_EQ(w->vspace, c.vspace) << at;
    EXPECT_DOUBLE_EQ(w->rate, c.rate) << at;
    EXPECT_DOUBLE_EQ(w->textscale, c.textscale) << at;
    EXPECT_DOUBLE_EQ(w->special, c.special) << at;
    EXPECT_DOUBLE_EQ(w->textsound, c.sound ? snd_asset(c.sound) : 0) << at;
    EXPECT_DOUBLE_EQ(w->charline, 33) << at;
  }
}

// The writer starts in style 14, so finding "mainbig" afterwards shows that style 6 was taken and
// then kept. The text scale is the exception: it goes back to 1 even when the number has no style.
TEST(TextStyles, NumbersOutsideTheTableKeepTheStyle) {
  DialogueGame g;
  g.start();
  obj_writer* w = g.standalone({"a/%"}, 14);
  for (double number : {0.0, 16.0, 9.0, 1000.0}) {
    global().typer = 6;
    w->scr_texttype();
    w->textscale = 3;
    global().typer = number;
    w->scr_texttype();
    EXPECT_EQ(w->myfontkey, "mainbig") << number;
    EXPECT_DOUBLE_EQ(w->hspace, 16) << number;
    EXPECT_DOUBLE_EQ(w->textscale, 1) << number;
  }
  // Number 9 is logged, but 0 is passed over without a line.
  EXPECT_EQ(g.logged("no text style 9"), 1);
  EXPECT_EQ(g.logged("no text style 0"), 0);
  int count = 0;
  textStyles(count);
  // Adding or removing a style means changing this count.
  EXPECT_EQ(count, 45);
}

struct LetterCase {
  char32_t letter;
  double darkzone, fighting, flag30, plot;
  double style;  // -1: none
};

// In the dark world "K" gives 36 up to plot 234 and 33 from 235 on, but 48 in battle. Flag 30
// turns the battle style of "R" from 45 into the plain 6.
TEST(TextStyles, StyleLettersFollowWorldBattlePlotAndHood) {
  const LetterCase cases[] = {
      {U'0', 0, 0, 0, 0, 5},   {U'0', 1, 0, 0, 0, 6},    {U'0', 1, 1, 0, 0, 4},    {U'S', 0, 0, 0, 0, 10},
      {U'S', 1, 0, 0, 0, 30},  {U'S', 1, 1, 0, 0, 47},   {U'R', 1, 0, 0, 0, 31},   {U'R', 1, 1, 0, 0, 45},
      {U'R', 1, 1, 1, 0, 6},   {U'L', 1, 1, 0, 0, 46},   {U'K', 1, 0, 0, 234, 36}, {U'K', 1, 0, 0, 235, 33},
      {U'K', 1, 1, 0, 235, 48}, {U'n', 0, 0, 0, 0, 23},  {U'r', 0, 0, 0, 0, 55},   {U'1', 0, 0, 0, 0, 2},
      {U'Q', 0, 0, 0, 0, -1},
  };
  for (const LetterCase& c : cases) {
    // Without the reset, the flag and plot of one case would carry over into the next.
    resetGameState();
    GameState& s = global();
    s.darkzone = c.darkzone;
    s.fighting = c.fighting;
    s.flag[30] = c.flag30;
    s.plot = c.plot;
    const auto style = styleOfLetter(c.letter);
    EXPECT_DOUBLE_EQ(style.value_or(-1), c.style) << static_cast<char>(c.letter) << " dark " << c.darkzone
                                                  << " battle " << c.fighting;
  }
}

}  // namespace
}  // namespace korvanith::dialogue_test
