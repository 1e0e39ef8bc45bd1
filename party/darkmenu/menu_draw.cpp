/*
 * Drawing helpers shared by the dark menu's pages. They fetch the current game or its Graphics on
 * each call and draw nothing when there is none, so callers need no check of their own. Colour is
 * state on the Graphics: the helpers set it and leave it set, and draw_item_icon picks it up from
 * there, which is why menuIcon sets it first. wrapToWidth only measures; drawDescriptionLine uses
 * it to break text into lines before drawing.
 */
#include "party/darkmenu/menu_draw.hpp"

#include <cmath>

#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

// Null without a current game, and also when that game has no Graphics; callers must test the
// result.
engine::Graphics* menuGraphics() { return engine::Game::hasCurrent() ? engine::Game::current().graphics() : nullptr; }

void draw_item_icon(double x, double y, double frame) {
  engine::Graphics* gfx = menuGraphics();
  if (!gfx) return;
  // Takes the colour and alpha in force, so set them before the call.
  menuSprite("spr_dmenu_icons", frame, x, y, 2, gfx->colour(), gfx->alpha());
}

std::string menuNumber(double v) { return engine::asString(engine::Value(v)); }

void menuWhiteBar(double x1, double y1, double x2, double y2) {
  engine::Graphics* gfx = menuGraphics();
  if (!gfx) return;
  gfx->setColour(menu_colours::kWhite);
  gfx->drawRectangle(x1, y1, x2, y2, false);
}

void menuIcon(double x, double y, double frame, std::uint32_t colour) {
  if (engine::Graphics* gfx = menuGraphics()) gfx->setColour(colour);
  draw_item_icon(x, y, frame);
}

void menuText(double x, double y, const std::string& text, std::uint32_t colour, int halign) {
  engine::Graphics* gfx = menuGraphics();
  if (!gfx) return;
  // The alignment is put back afterwards, but the colour is not.
  const int oldHalign = gfx->halign();
  gfx->setColour(colour);
  gfx->setHalign(halign);
  gfx->drawText(x, y, text);
  gfx->setHalign(oldHalign);
}

void menuTextScaled(double x, double y, const std::string& text, std::uint32_t colour, double xscale) {
  engine::Graphics* gfx = menuGraphics();
  if (!gfx) return;
  gfx->setColour(colour);
  // Stretches the width alone, and uses whatever alignment is in force.
  gfx->drawTextTransformed(x, y, text, xscale, 1, 0);
}

void menuTextShadowed(double x, double y, const std::string& text, std::uint32_t colour, std::uint32_t shadow) {
  // The shadow goes first so that the text lies on top of it.
  menuText(x + 2, y + 2, text, shadow);
  menuText(x, y, text, colour);
}

// Fills each line as far as it goes and breaks at the last space. If five letters fit, "abc def"
// overflows at "e": "abc" is sent out and "d" starts the next line, giving "abc" and "def".
std::string wrapToWidth(const engine::Graphics& gfx, const std::string& text, double width) {
  std::string out, line;
  std::size_t lastSpace = std::string::npos;  // in `line`
  for (std::size_t i = 0; i < text.size();) {
    // One character: a lead byte and its continuation bytes.
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    // Taken as a whole, so a break never falls inside a UTF-8 character.
    const std::string ch = text.substr(i, n);
    i += n;
    // A "#" in the text forces a new line just as a real line break does.
    if (ch == "\n" || ch == "#") {
      out += line + "\n";
      line.clear();
      lastSpace = std::string::npos;
      continue;
    }
    // The test for an empty line lets a character wider than the limit stand on its own, without a
    // blank line before it.
    if (!line.empty() && gfx.stringWidth(line + ch) > width) {
      if (ch == " ") {
        // The space that overflows is the break itself.
        out += line + "\n";
        line.clear();
        lastSpace = std::string::npos;
        continue;
      }
      // Text with no space in the line, such as a long Japanese sentence, is cut right before the
      // character that does not fit.
      if (lastSpace != std::string::npos) {
        out += line.substr(0, lastSpace) + "\n";
        line = line.substr(lastSpace + 1);
      } else {
        out += line + "\n";
        line.clear();
      }
      // The old position counted from the start of the line just sent out, so it is looked up
      // again in what remains.
      lastSpace = line.rfind(' ');
    }
    // Taken before the space is appended, when the size equals the index it will have.
    if (ch == " ") lastSpace = line.size();
    line += ch;
  }
  return out + line;
}

void drawDescriptionLine(double xx, double yy, const std::string& text) {
  constexpr double kX = 20, kY = 8, kWidth = 600, kLine = 32;
  engine::Graphics* gfx = menuGraphics();
  if (!gfx) return;
  gfx->setColour(menu_colours::kWhite);
  // The line breaks are already in the text; kLine sets the distance between the lines.
  gfx->drawTextExt(xx + kX, yy + kY, wrapToWidth(*gfx, text, kWidth), kLine, -1);
}

void menuHeart(double x, double y) { menuSprite("spr_heart", 0, x, y, 1); }

void menuBlack(double x1, double y1, double x2, double y2) {
  engine::Graphics* gfx = menuGraphics();
  if (!gfx) return;
  gfx->setColour(menu_colours::kBlack);
  gfx->drawRectangle(x1, y1, x2, y2, false);
}

void menuSprite(const std::string& name, double frame, double x, double y, double scale, std::uint32_t colour,
                double alpha) {
  if (!engine::Game::hasCurrent()) return;
  // Looks the name up and passes on to the overload that takes an index.
  menuSprite(engine::Game::current().sprites().get(name), frame, x, y, scale, colour, alpha);
}

void menuSprite(engine::SpriteIndex sprite, double frame, double x, double y, double scale, std::uint32_t colour,
                double alpha) {
  if (!engine::Game::hasCurrent()) return;
  engine::Game::current().drawSpriteExt(sprite, frame, x, y, scale, scale, 0, colour, alpha);
}

// The portraits of the three party slots, the shown one bright, and in the
// hero state the animated heart above it; then the hero's name.
void drawHeroArea(double x0, double y0, double slot, bool choosing, double menusiner) {
  // Shared by menu pages, which pass in their own animation count. Portraits are 50 apart, and the
  // heart uses the same step to stay above the chosen one.
  const GameState& g = global();
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    const bool shown = engine::req(slot, static_cast<double>(s));
    // The hero's number serves as the frame of the portrait sheet.
    menuSprite("spr_dmenu_portraits", g.char_[s], x0 + 90 + 50 * static_cast<double>(s), y0 + 140, 2,
               menu_colours::kWhite, shown ? 1 : 0.4);
  }
  // The frame changes every 20 counts: a count of 45 gives frame 2.
  if (choosing) menuSprite("spr_heart_harrows", std::floor(menusiner / 20), x0 + 94 + 50 * slot, y0 + 122, 1);
  const double hero = global().char_[static_cast<std::size_t>(engine::clamp(engine::round(slot), 0, kPartySlots - 1))];
  // Guards the name lookup; a number outside the hero range shows no name.
  if (hero >= 0 && hero < static_cast<double>(kHeroCount))
    menuText(x0 + 80, y0 + 178, g.charname[static_cast<std::size_t>(hero)], menu_colours::kWhite);
}

}  // namespace korvanith
