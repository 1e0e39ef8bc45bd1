// The words and marks that placeholder art draws: one look of letters for
// every frame of a sprite (a button's states differ in colour and frame
// only), Japanese words in Japanese letters, and props that read as what
// they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/art/art_draw.hpp"
#include "engine/assets/art/art_manifest.hpp"
#include "engine/assets/art/pixel_font.hpp"
#include "engine/assets/art/png_writer.hpp"
#include "engine/assets/art/wide_letters.hpp"

namespace engine::art {
namespace {

// Fields not passed in keep the defaults of ArtEntry; tests that need a shape, a symbol or a "who"
// set it on the returned entry.
ArtEntry words(Role role, int w, int h, std::vector<std::string> texts, int frames) {
  ArtEntry e;
  e.name = "spr_words";
  e.role = role;
  e.width = w;
  e.height = h;
  e.frames = frames;
  e.texts = std::move(texts);
  return e;
}

// The first and last rows of a frame that hold the colour `ink`.
std::pair<int, int> inkRows(const Pixmap& p, Rgba ink) {
  // These starting values make a frame without the ink return its height and -1, such as 16 and
  // -1, so top above bottom means that ink was found.
  int top = p.height(), bottom = -1;
  // The two outermost columns on each side are skipped, so ink in a frame's side edges does not
  // count: a 40 pixel wide frame is searched from column 2 to 37.
  for (int y = 0; y < p.height(); ++y)
    for (int x = 2; x + 2 < p.width(); ++x)
      if (p.at(x, y).r == ink.r && p.at(x, y).g == ink.g && p.at(x, y).b == ink.b && p.at(x, y).a) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return {top, bottom};
}

TEST(ArtWords, EveryWordOfASpriteHasLettersOfOneSize) {
  // "ITEMS" alone would fit larger letters than "CONFIG" does.
  const ArtEntry e = words(Role::Label, 48, 16, {"ITEMS", "CONFIG", "TP"}, 3);
  // 44 by 12 is the 48 by 16 entry less 2 pixels on each side.
  const LabelLook look = fittingLook(e.texts, 44, 12);
  EXPECT_EQ(look.set, LetterSet::Large);
  const auto first = inkRows(drawFrame(e, {}, 0), rgb(0xff9020));
  // Only rows are compared, since words of different length cover different columns even in
  // letters of one size.
  for (int f = 1; f < e.frames; ++f) EXPECT_EQ(inkRows(drawFrame(e, {}, f), rgb(0xff9020)), first) << "frame " << f;
}

TEST(ArtWords, AButtonsStatesKeepItsWordsAndChangeItsFrame) {
  ArtEntry e = words(Role::Icon, 40, 20, {"EQUIP"}, 3);
  // The shapes go by frame: 0 is lit, 1 plain, 2 open. The single text serves all three.
  e.shapes = {"button_lit", "button", "button_open"};
  const Pixmap lit = drawFrame(e, {}, 0), plain = drawFrame(e, {}, 1), open = drawFrame(e, {}, 2);
  EXPECT_NE(lit.at(0, 5).r, plain.at(0, 5).r) << "the chosen button's rim stands out";
  EXPECT_NE(open.at(20, 3).b, plain.at(20, 3).b) << "the open page's button is filled otherwise";
  // This colour differs from the label's, and equal rows show that the open state neither moves
  // nor resizes the word.
  EXPECT_EQ(inkRows(plain, rgb(0xffffff)), inkRows(open, rgb(0xffffff)));
}

TEST(ArtWords, ASymbolButtonCarriesNoWords) {
  // With no texts, the white pixels counted below can only come from the symbol or the button
  // itself.
  ArtEntry e = words(Role::Icon, 40, 20, {}, 1);
  e.symbol = "star";
  const Pixmap p = drawFrame(e, {}, 0);
  int ink = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ink += p.at(x, y).r == 0xff && p.at(x, y).g == 0xff && p.at(x, y).b == 0xff ? 1 : 0;
  EXPECT_GT(ink, 20);
}

TEST(ArtWords, ARowOfButtonsCanAskForOneLetterHeight) {
  // The fourth argument asks for a letter height. At 5 the small letters are taken, although the
  // same word in the same box gets large ones without it.
  EXPECT_EQ(fittingLook({"ACT"}, 27, 20, 5).set, LetterSet::Small);
  EXPECT_EQ(fittingLook({"ACT"}, 27, 20, 5).scale, 1);
  EXPECT_EQ(fittingLook({"ACT"}, 27, 20).set, LetterSet::Large) << "without the request it takes the largest";
  // Six letters in 27 pixels leave 4.5 columns each, too few for the height asked for, so the
  // choice falls back to small letters.
  EXPECT_EQ(fittingLook({"DEFEND"}, 27, 20, 7).set, LetterSet::Small) << "a height that does not fit is not kept";
}

TEST(ArtWords, JapaneseWordsAreDrawnInJapaneseLetters) {
  const LabelLook look = fittingLook({"アイテム", "そうび"}, 44, 12);
  // The choice of letter set is checked before the skip, so it must hold even where no Japanese
  // font is installed.
  EXPECT_EQ(look.set, LetterSet::Wide);
  if (!wideLettersReady()) GTEST_SKIP() << "no Japanese font at " << kWideFontPath;
  // Four letters of 8 pixels make 32, which fits the 44 available.
  EXPECT_EQ(wideTextWidth("アイテム"), 32);
  const ArtEntry e = words(Role::Label, 48, 16, {"アイテム", "そうび"}, 2);
  const Pixmap a = drawFrame(e, {}, 0), b = drawFrame(e, {}, 1);
  const auto rows = inkRows(a, rgb(0xff9020));
  // Without any ink inkRows returns 16 and -1, which fails here.
  EXPECT_LT(rows.first, rows.second) << "the letters are drawn";
  EXPECT_NE(encodePng(a), encodePng(b)) << "two words, two pictures";
}

TEST(ArtProps, ASavePointShinesAndAChestOpens) {
  ArtEntry save = words(Role::Prop, 20, 20, {}, 6);
  save.shapes = {"savepoint"};
  // Frame 3 is half way through the six frames.
  const Pixmap still = drawFrame(save, {}, 0), bright = drawFrame(save, {}, 3);
  EXPECT_EQ(still.at(0, 0).a, 0) << "a star, not a block";
  EXPECT_NE(encodePng(still), encodePng(bright)) << "it shines over its frames";
  ArtEntry chest = words(Role::Prop, 20, 20, {}, 2);
  chest.shapes = {"chest"};
  EXPECT_NE(encodePng(drawFrame(chest, {}, 0)), encodePng(drawFrame(chest, {}, 1)));
}

TEST(ArtFigures, AFigureOfAKindWearsItsShape) {
  ArtEntry plain = words(Role::Character, 30, 40, {}, 1);
  plain.who = "someone";
  // A copy with only the shape added, so any difference between the two pictures comes from the
  // heart.
  ArtEntry heart = plain;
  heart.shapes = {"heart"};
  const Pixmap a = drawFrame(plain, {}, 0), b = drawFrame(heart, {}, 0);
  int red = 0;
  // A pixel counts only if it is this red with the heart and not without it, so red already in the
  // plain figure adds nothing.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 30; ++x) red += b.at(x, y) == rgb(0xe02020) && !(a.at(x, y) == rgb(0xe02020)) ? 1 : 0;
  EXPECT_GT(red, 4) << "the heart on its chest";
}

}  // namespace
}  // namespace engine::art
