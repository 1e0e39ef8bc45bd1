// Every page of the menu drawn by the software renderer: each shows its own
// picture with text in the page's box, in English and in Japanese. (The
// pictures are for looking at too: the session's folder keeps them while the
// test runs.)
#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "engine/gfx/graphics.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "party/darkmenu/menu_draw.hpp"
#include "tests/game/party/darkmenu/dark_menu_fixture.hpp"

namespace korvanith::darkmenu_test {
namespace {

// Walks through a real game's menu with key taps, drawn by the software renderer, and turns each
// page's frame into a number and a count of lit pixels. everyPage steps the game, then take reads
// back the finished frame. Each hash goes into one set, so a tap that led nowhere shows up as a
// repeated picture. The taps form one chain: each page is reached from where the last one left the
// cursor, so a changed step shifts those after it. The later part checks the line breaking of
// wrapToWidth in the same kind of game, without the menu.
struct Picture {
  std::uint64_t hash = 0;
  int lit = 0;  // pixels of the page's box that are not black
};

// If the copy fails, the empty Picture comes back with lit at 0, which fails even the loosest
// check in everyPage, because 0 is not greater than 0.
Picture take(MenuGame& g, const std::string& name) {
  Picture p;
  engine::Graphics& gfx = *g.game().graphics();
  EXPECT_TRUE(gfx.screenshot(g.path(name + ".png").string()));
  SDL_Surface* s = gfx.copyPicture();
  if (!s) return p;
  const auto* px = static_cast<const std::uint32_t*>(s->pixels);
  // The pitch is in bytes and may include padding, so rows are stepped by it and not by the width.
  const int stride = s->pitch / 4;
  p.hash = 1469598103934665603ull;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const std::uint32_t v = px[y * stride + x];
      // Multiplying after every pixel makes the order count, so the same colours in other places
      // give another hash.
      p.hash = (p.hash ^ v) * 1099511628211ull;
      // The mask drops the top byte, so an opaque black pixel does not count as lit.
      if (y >= 100 && y < 400 && x >= 80 && x < 560 && (v & 0xFFFFFF) != 0) ++p.lit;
    }
  SDL_FreeSurface(s);
  return p;
}

void everyPage(bool japanese) {
  MenuGame g;
  // Written before the game is made, so the language is settled when it starts; the check after
  // make proves that it was taken up.
  if (japanese) g.writeFile("true_config.ini", "[LANG]\nLANG=\"ja\"\n");
  g.make(kRoom, "desktop", true);
  EXPECT_EQ(localization().lang, japanese ? "ja" : "en");
  g.giveTheFullParty();
  global().tension = 120;
  g.openMenu();
  // The bars need eight frames to reach their full height, and a picture taken earlier would catch
  // them sliding.
  g.step(6);
  std::set<std::uint64_t> seen;
  auto page = [&](const std::string& name, int minimumLit) {
    g.step(2);
    const Picture p = take(g, name);
    EXPECT_GT(p.lit, minimumLit) << name;
    EXPECT_TRUE(seen.insert(p.hash).second) << name << " looks like an earlier page";
  };
  page("top", 0);
  g.tap(kZ);
  g.tap(kZ);
  page("items", 3000);
  // One cancel for each level entered: from the list to the options, then to the top row.
  g.tap(kX);
  g.tap(kX);
  g.tap(kRight);
  g.tap(kZ);
  g.tap(kZ);
  g.tap(kZ);
  page("equipment", 3000);
  g.tap(kX);
  g.tap(kX);
  g.tap(kX);
  // One step right goes from place 1 to place 3, because the top row skips place 2.
  g.tap(kRight);
  g.tap(kZ);
  page("power", 3000);
  g.tap(kX);
  g.tap(kRight);
  g.tap(kZ);
  page("settings", 3000);
  g.tap(kDown);
  g.tap(kZ);
  page("controls", 3000);
}

TEST(DarkMenuPictures, EveryPageDrawsItsOwnPictureInEnglish) { everyPage(false); }
TEST(DarkMenuPictures, EveryPageDrawsItsOwnPictureInJapanese) { everyPage(true); }

}  // namespace
}  // namespace korvanith::darkmenu_test

namespace korvanith::darkmenu_test {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  // Starts with one empty line, so a text with n breaks gives n + 1 lines and an empty text gives
  // one.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

TEST(DescriptionLine, WrapsAtSpacesOrBetweenLettersWithinTheWidth) {
  MenuGame g;
  g.make();
  engine::Graphics& gfx = *g.game().graphics();
  // Widths depend on the font in use, so it is set before anything is wrapped or measured.
  scr_zq_set_draw_font("mainbig");
  struct Case {
    std::string text;
    std::string joiner;  // what a break stands for
  };
  const Case cases[] = {{"A gentle prince of the forest, who loves every stray cat he meets.", " "},
                        {"たおれた仲間をおこす、きらめくこな。HPを半分回復。たおれた仲間をおこす。", ""}};
  for (const Case& c : cases) {
    const std::vector<std::string> lines = linesOf(wrapToWidth(gfx, c.text, 300));
    // Without this, a text returned unbroken could pass the joining check below.
    EXPECT_GT(lines.size(), 1u) << c.text;
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(gfx.stringWidth(line), 300) << line;
      joined += (joined.empty() ? "" : c.joiner) + line;
    }
    EXPECT_EQ(joined, c.text);
  }
  // A # becomes a break of its own, even where the width of 600 would not force one.
  EXPECT_EQ(wrapToWidth(gfx, "One#two", 600), "One\ntwo");
}

}  // namespace
}  // namespace korvanith::darkmenu_test
