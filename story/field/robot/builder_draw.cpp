// The robot builder's drawing: the panel and logo, the intro lines, the
// stars, and whichever menu is open, all placed from the view's corner.
// The logo's fades run here, in the drawing, as the panel's alpha follows them.
#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "story/field/robot/builder_texts.hpp"
#include "story/field/robot/obj_zuvivocontroller.hpp"

namespace korvanith {
namespace {

// Blue is in the high byte and red in the low one, so 0x00FFFF is red with green, which makes
// yellow, and 0x800000 is a dark blue.
constexpr uint32_t kYellow = 0x00FFFF, kNavy = 0x800000, kDarkGrey = 0x404040, kGrey = 0x808080;
constexpr double kFade = 0.05;

// Each stat's colour: its base mixed toward white.
uint32_t statColour(int i) {
  // One entry for each stat, in the same order in both tables; with red in the low byte, 0x0000FF
  // is the red base and 0xFF0000 the blue one.
  constexpr uint32_t kBase[robot::kStats] = {0x00FF00, 0x00FFFF, 0xFF00FF, 0x0000FF, 0xFF0000, 0x800080};
  constexpr double kWhiteMix[robot::kStats] = {0.5, 0.5, 0.6, 0.3, 0.5, 0.4};
  return engine::mixColour(kBase[i], engine::kWhite, kWhiteMix[i]);
}

// The places that the Japanese layout moves, by how far.
struct Layout {
  double line1 = 0, line2 = 0;  // the intro lines
  double menu = 0;              // the main menu's texts and heart
  double column = 200;          // column 1's distance from column 0
  double bars = 0;              // the colour bars and their markers
  double question = 0;
};
Layout layoutOf(const std::string& lang) {
  if (lang != "ja") return {};
  // The values follow the order of the fields. They are shifts, except `column`, which replaces
  // the whole distance: column 1 starts at xx + 300 by default and at xx + 386 here (100 + 312 -
  // 26).
  return {-26, -6, -26, 312, 22, -50};
}

}  // namespace

void obj_zuvivocontroller::onDraw() {
  // Twenty steps of 0.05 raise the alpha from 0 to 1; the small tolerance catches a sum that
  // rounds to just under 1. Reaching 2 starts the intro's clock in intro(), so this runs before
  // the graphics check and the intro advances even with nothing to draw on.
  if (engine::req(logocon, 1)) {
    logoalpha += kFade;
    if (logoalpha >= 1 - 1e-9) {
      logoalpha = 1;
      logocon = 2;
    }
  }
  // closing() sets 3 when the robot is finished.
  if (engine::req(logocon, 3)) logoalpha -= kFade;
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  // The graphics object is shared, so its own setting is kept here and put back at the end.
  const bool hashes = gfx->hashBreaks();
  gfx->setHashBreaks(true);
  gfx->setHalign(0);
  gfx->setValign(0);
  scr_zq_set_draw_font("mainbig");
  drawPanel();
  drawIntroLines();
  if (con >= kRobotIn) drawStats();
  // Menu numbers are tested as ranges, so their order matters: the colour menus lie between the
  // main menu and the part lists and are drawn over the main menu's screen.
  if (menu >= kMainMenu && menu < kFirstPartList) {
    drawMainMenu();
    drawColourBars();
  }
  if (menu >= kFirstPartList && menu < kConfirmation) drawPartList();
  if (engine::req(menu, kConfirmation)) drawConfirmation();
  gfx->setAlpha(1);
  gfx->setColour(engine::kWhite);
  gfx->setHashBreaks(hashes);
}

void obj_zuvivocontroller::drawPanel() {
  if (logocon <= 0) return;
  engine::Graphics* gfx = game().graphics();
  gfx->setColour(kNavy);
  // The panel stays see-through: at full logo alpha its own is 1 / 1.5, about 0.67.
  gfx->setAlpha(logoalpha / 1.5);
  gfx->drawRectangle(xx + 40, yy + 10, xx + ww - 40, yy + hh - 20, false);
  gfx->setAlpha(1);
  // The logo moves with its alpha, from xx + 60 at 0 to xx + 80 at 1.
  game().drawSpriteExt(scr_zq_get_sprite("spr_zuvivologo"), 0, xx + 40 + 20 * logoalpha, yy + 20, kDarkWorldScale,
                       kDarkWorldScale, 0, engine::kWhite, logoalpha);
}

void obj_zuvivocontroller::drawIntroLines() {
  if (introtimer >= 200) return;
  engine::Graphics* gfx = game().graphics();
  const Layout l = layoutOf(localization().lang);
  gfx->setColour(engine::kWhite);
  if (textalpha1 > 0) {
    gfx->setAlpha(textalpha1);
    // Each line drifts 20 pixels right as it fades in and back left as it fades out, since its
    // place is worked out from its alpha.
    gfx->drawText(xx + 100 + 20 * textalpha1 + l.line1, yy + 160, robot::introLine(0));
  }
  if (textalpha2 > 0) {
    gfx->setAlpha(textalpha2);
    gfx->drawText(xx + 100 + 20 * textalpha2 + l.line2, yy + 260, robot::introLine(1));
  }
  gfx->setAlpha(1);
}

void obj_zuvivocontroller::drawStats() {
  const engine::SpriteIndex labels = scr_zq_get_sprite("spr_zuvivostats");
  const engine::SpriteIndex star = game().sprites().get("spr_zuvivostar");
  for (int i = 0; i < robot::kStats; ++i) {
    const double top = yy + 120 + 24 * i;
    game().drawSpriteExt(labels, i, xx + 440, top, kDarkWorldScale, kDarkWorldScale, 0, statColour(i), logoalpha);
    // The cast drops any fraction, so a stat of 3 gives three stars, at xx + 510, 530 and 550.
    for (int j = 0; j < static_cast<int>(stat[static_cast<std::size_t>(i)]); ++j)
      game().drawSpriteExt(star, i, xx + 510 + 20 * j, top, kDarkWorldScale, kDarkWorldScale, 0, statColour(i),
                           logoalpha);
  }
}

void obj_zuvivocontroller::drawMainMenu() {
  engine::Graphics* gfx = game().graphics();
  const Layout l = layoutOf(localization().lang);
  const bool complete = everyPartChosen();
  for (int col = 0; col < 2; ++col)
    for (int row = 0; row < 4; ++row) {
      const bool here = engine::req(menucoord1x, col) && engine::req(menucoord1y, row);
      uint32_t colour = here ? kYellow : engine::kWhite;
      if (col == 1 && row < robot::kRows && engine::req(menu, kFirstColour + row)) colour = kYellow;
      // The same rules by which mainMenu() refuses a press: a colour needs a part in its row, and
      // the last row needs a part in every row. Grey is set last, so it wins over the cursor's
      // yellow.
      const bool unusable = (col == 1 && row < robot::kRows && robot::partOfRow(row) < 0) || (row == 3 && !complete);
      if (unusable) colour = kDarkGrey;
      gfx->setColour(colour);
      gfx->setAlpha(1);
      gfx->drawText(xx + 100 + l.column * col + l.menu, yy + 300 + 36 * row,
                    menutext1[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)]);
    }
  game().drawSpriteExt(game().sprites().get("spr_heart"), 0, xx + 80 + l.column * menucoord1x + l.menu,
                       yy + 310 + 36 * menucoord1y, 1, 1, 0, engine::kWhite, 1);
}

void obj_zuvivocontroller::drawColourBars() {
  engine::Graphics* gfx = game().graphics();
  const double left = xx + 460 + layoutOf(localization().lang).bars;
  for (int row = 0; row < robot::kRows; ++row) {
    const double top = yy + 310 + 36 * row;
    const bool open = engine::req(menu, kFirstColour + row);
    gfx->setAlpha(1);
    // Each colour is a strip 3 pixels wide, so colour 10 runs from left + 30 to left + 33.
    for (int c = 0; c < robot::kColours; ++c) {
      gfx->setColour(robot::colourOfIndex(c));
      gfx->drawRectangle(left + 3 * c, top, left + 3 + 3 * c, top + 20, false);
    }
    // Bars that are not being edited are dimmed with half-transparent black. The cover's 96 pixels
    // equal 32 strips of 3, so its width has to follow any change to the strips or their number.
    if (!open) {
      gfx->setColour(engine::kBlack);
      gfx->setAlpha(0.5);
      gfx->drawRectangle(left, top, left + 96, top + 20, false);
      gfx->setAlpha(1);
    }
    // The marker uses the same 3 pixel step, which keeps it over the chosen strip; it stands out 5
    // pixels above the bar.
    const double colour = robot::colourOfRow(row);
    gfx->setColour(open ? engine::kWhite : kGrey);
    gfx->drawRectangle(left + 3 * colour, top - 5, left + 3 + 3 * colour, top + 5, false);
  }
}

void obj_zuvivocontroller::drawPartList() {
  engine::Graphics* gfx = game().graphics();
  const int row = static_cast<int>(menu - kFirstPartList);
  // Each row keeps its own cursor, so a list opens again where it was left.
  const double cursor = menucoord2[static_cast<std::size_t>(row)];
  for (int i = 0; i < robot::kOptions; ++i) {
    gfx->setColour(engine::req(cursor, i) ? kYellow : engine::kWhite);
    gfx->drawText(xx + 100, yy + 300 + 36 * i, robot::partName(row, i));
  }
  game().drawSpriteExt(game().sprites().get("spr_heart"), 0, xx + 80, yy + 310 + 36 * cursor, 1, 1, 0, engine::kWhite,
                       1);
  // The description comes from the record, which partList() fills from the cursor. In the frame
  // that first opens a row's list the record can still be below 0, and no description is drawn.
  const double part = robot::partOfRow(row);
  gfx->setColour(engine::kWhite);
  if (part >= 0) gfx->drawText(xx + 360, yy + 300, robot::partDescription(row, static_cast<int>(part)));
}

void obj_zuvivocontroller::drawConfirmation() {
  engine::Graphics* gfx = game().graphics();
  const Layout l = layoutOf(localization().lang);
  // Stays true only if every row holds the last option; one other part is enough for the usual
  // question.
  bool nothing = true;
  for (int row = 0; row < robot::kRows; ++row)
    if (!engine::req(robot::partOfRow(row), robot::kOptions - 1)) nothing = false;
  gfx->setColour(engine::kWhite);
  gfx->drawText(xx + 180 + l.question, yy + 300, robot::question(nothing));
  for (int answer = 0; answer < 2; ++answer) {
    gfx->setColour(engine::req(endcoord, answer) ? kYellow : engine::kWhite);
    gfx->drawText(xx + 240 + 140 * answer, yy + 390, robot::answerText(answer));
  }
  // The heart keeps 20 pixels left of the chosen answer: xx + 220 beside the text at 240, or xx +
  // 360 beside 380.
  game().drawSpriteExt(game().sprites().get("spr_heart"), 0, xx + 220 + 140 * endcoord, yy + 400, 1, 1, 0,
                       engine::kWhite, 1);
}

}  // namespace korvanith
