// Drawing one letter in the style's look, and how far the pen moves after it.
#include <cmath>

#include "dialogue/dialogue_common.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/utf8.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/gfx/graphics.hpp"

namespace korvanith {
namespace {

constexpr uint32_t kWhite = 16777215;
constexpr uint32_t kDarkGrey = 4210752;
constexpr uint32_t kNavy = 8388608;

// Clamps first, because converting a negative or too large double to an unsigned integer is
// undefined in C++.
uint32_t colourOf(double c) { return static_cast<uint32_t>(engine::clamp(c, 0, 16777215)) & 0xFFFFFF; }

}  // namespace

void obj_writer::drawLetter(char32_t cp, double penx, double peny, bool firstOfPage) {
  engine::Graphics* gfx = game().graphics();
  engine::Random& rng = game().random();
  const uint32_t colour = colourOf(engine::truthy(colorchange) ? xcolor : mycolor);
  const int look = static_cast<int>(std::round(special));
  if (look == 3 && firstOfPage) {
    // The ghost trail drifts down and to the right once a frame.
    for (size_t j = 0; j < specx.size(); ++j) {
      // Directions from 315 to 330 keep specx growing, so each copy reaches the reset at 40 in
      // time.
      const double dir = 315 + rng.random(15);
      specx[j] += engine::lengthdirX(2, dir);
      specy[j] += engine::lengthdirY(2, dir);
      if (specx[j] >= 40) {
        specx[j] = 0;
        specy[j] = 0;
      }
    }
  }
  if (!gfx) return;
  if (look <= 1 && shake > 0) {
    // Comes before the drawingShows test, so a run with nothing shown takes as many random numbers
    // here as one that is seen.
    penx += rng.random(shake);
    peny += rng.random(shake);
  }
  if (!game().drawingShows()) {
    // Nothing to see: the letter is not laid out, but the colour is left
    // as its drawing leaves it.
    const bool tinted = look == 1 && colour != kWhite && colour != 0;
    gfx->setColour(look == 3 ? kWhite : (tinted ? colourOf(xcolor) : colour));
    return;
  }
  const std::string letter = engine::utf8Of(cp);
  const double savedAlpha = gfx->alpha();
  switch (look) {
    case 1:
      // A coloured letter gets a faint shadow and a blend of white and xcolor; white and black
      // ones get a dark shadow and keep their plain colour.
      if (colour != kWhite && colour != 0) {
        gfx->setColour(colourOf(xcolor));
        gfx->setAlpha(0.3);
        gfx->drawTextTransformed(penx + 1, peny + 1, letter, textscale, textscale, 0);
        gfx->setAlpha(savedAlpha);
        gfx->drawTextColour(penx, peny, letter, kWhite, kWhite, colourOf(xcolor), colourOf(xcolor), 1);
      } else {
        gfx->drawTextColour(penx + 1, peny + 1, letter, kDarkGrey, kDarkGrey, kNavy, kNavy, 1);
        gfx->setColour(colour);
        gfx->drawTextTransformed(penx, peny, letter, textscale, textscale, 0);
      }
      break;
    case 2: {
      // With specfade 1 the near copies swing between 0.2 and 0.4 and the diagonal ones between
      // 0.04 and 0.12, one full swing taking about 88 frames as siner rises by 1 a frame.
      const double near = (0.3 + std::sin(siner / 14) * 0.1) * specfade;
      const double diagonal = (0.08 + std::sin(siner / 14) * 0.04) * specfade;
      gfx->setColour(colour);
      gfx->setAlpha(specfade);
      gfx->drawText(penx, peny, letter);
      gfx->setAlpha(near);
      gfx->drawText(penx - 1, peny, letter);
      gfx->drawText(penx + 1, peny, letter);
      gfx->drawText(penx, peny - 1, letter);
      gfx->drawText(penx, peny + 1, letter);
      gfx->setAlpha(diagonal);
      gfx->drawText(penx - 1, peny - 1, letter);
      gfx->drawText(penx + 1, peny - 1, letter);
      gfx->drawText(penx - 1, peny + 1, letter);
      gfx->drawText(penx + 1, peny + 1, letter);
      break;
    }
    case 3: {
      gfx->setColour(kWhite);
      gfx->setAlpha(1);
      // The main copy circles the pen at a radius of 1; the three half-clear ones take longer
      // turns and so spread apart.
      gfx->drawText(penx + std::sin(siner / 4), peny + std::cos(siner / 4), letter);
      gfx->setAlpha(0.5);
      for (double d : {5.0, 7.0, 9.0}) gfx->drawText(penx + std::sin(siner / d), peny + std::cos(siner / d), letter);
      for (size_t j = 0; j < specx.size(); ++j) {
        // A copy fades as it drifts: 0.7 at offset 0, 0.35 at 20, and close to 0 near 40, where it
        // starts again.
        gfx->setAlpha((40 - specx[j]) / 40 * 0.7);
        gfx->drawText(penx + specx[j], peny + specy[j], letter);
      }
      break;
    }
    default:
      gfx->setColour(colour);
      gfx->drawTextTransformed(penx, peny, letter, textscale, textscale, 0);
      break;
  }
  // Alpha belongs to the shared graphics object, so later drawing would be faded without this.
  gfx->setAlpha(savedAlpha);
}

double obj_writer::advanceOf(char32_t cp) const {
  if (japanese()) {
    // Codes below 256 and the half-width katakana range move the pen half a step, 7 when hspace is
    // 14.
    if (cp < 256 || (cp >= 65377 && cp <= 65439)) return hspace / 2;
    return hspace;
  }
  static const std::string kComicSans = "comicsans";
  // Only this font has per-letter steps: with hspace 8, "wim" takes 10 + 6 + 11 = 27, not 24.
  if (myfontkey != kComicSans) return hspace;
  switch (cp) {
    case U'w': return hspace + 2;
    case U'm': return hspace + 3;
    case U'i':
    case U'l': return hspace - 2;
    case U's':
    case U'j': return hspace - 1;
    default: return hspace;
  }
}

}  // namespace korvanith
