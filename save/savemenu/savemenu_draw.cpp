// The save menu's box: positions in light-world pixels from the view's
// corner, times `d` in the dark world.
#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_common.hpp"
#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/language/fonts_map.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "save/files/room_ids.hpp"
#include "save/savemenu/obj_savemenu.hpp"

namespace korvanith {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;  // blue in the high byte
constexpr uint32_t kBlack = 0x000000;
// Japanese text puts the level on a row of its own, so its box ends 22 pixels lower (157 against
// 135).
constexpr double kBoxLeft = 54, kBoxTop = 49, kBoxRight = 265, kBoxBottom = 135, kBoxBottomJa = 157;
constexpr double kBoxCentre = (kBoxLeft + kBoxRight) / 2;
constexpr double kTextLeft = 70, kTimeRight = 250, kLevelLeft = 150;
constexpr double kSaveLeft = 85, kReturnLeft = 175, kHeartGap = 14;

}  // namespace

void obj_savemenu::onDraw() {
  engine::Game& gm = game();
  engine::Graphics* g = gm.graphics();
  if (!g) return;
  const double vx = viewX(gm), vy = viewY(gm);
  const double bottom = japanese() ? kBoxBottomJa : kBoxBottom;
  // With d = 2 the left and right edges lie 108 and 530 pixels from the view's corner, with d = 1
  // at 54 and 265.
  const double x1 = vx + kBoxLeft * d, y1 = vy + kBoxTop * d, x2 = vx + kBoxRight * d, y2 = vy + bottom * d;
  // Colour and alpha are put back at the end so that later drawing is not tinted by the menu; the
  // alignment is simply set to 0.
  const uint32_t oldColour = g->colour();
  const double oldAlpha = g->alpha();
  g->setAlpha(1);
  if (engine::truthy(global().darkzone)) {
    scr_darkbox(cur_jewel, x1, y1, x2, y2);
    g->setColour(kBlack);
    // The inset of 10, like the 3 of the light-world frame, is in plain pixels and is not
    // multiplied by d.
    g->drawRectangle(x1 + 10, y1 + 10, x2 - 10, y2 - 10, false);
  } else {
    g->setColour(kWhite);
    g->drawRectangle(x1, y1, x2, y2, false);
    g->setColour(kBlack);
    g->drawRectangle(x1 + 3, y1 + 3, x2 - 3, y2 - 3, false);
  }
  drawRows(vx, vy);
  g->setColour(oldColour);
  g->setAlpha(oldAlpha);
  g->setHalign(0);
}

// Uses the graphics pointer unchecked, so it relies on onDraw having returned early when there is
// none.
void obj_savemenu::drawRows(double vx, double vy) {
  engine::Graphics& g = *game().graphics();
  const bool dark = engine::truthy(global().darkzone);
  const std::string font = dark ? "mainbig" : "main";
  // Takes unscaled positions and applies d itself. The alignment is set on each call, so one row's
  // centring (1) or right alignment (2) does not carry over to the next.
  auto at = [&](double px, double py, const std::string& text, int halign = 0) {
    g.setHalign(halign);
    g.drawText(vx + px * d, vy + py * d, text);
  };
  const bool isSaved = engine::req(coord, kSaved);
  // Yellow marks a save that succeeded; a failed one keeps the white of the open menu.
  g.setColour(isSaved && !save_failed ? kYellow : kWhite);
  const std::string levelText = dark ? scr_zq_get_lang_string("obj_savemenu_lv") + " " + engine::asString(engine::Value(level))
                                     : scr_zq_get_lang_string("obj_savemenu_love") + " " + engine::asString(engine::Value(love));
  const std::string timeText = scr_timedisp(time_current);
  const bool ja = japanese();
  // Without Japanese, name, level and time share row 60, starting at 70, starting at 150 and
  // ending at 250. With it the level and time drop to row 80, pushing the place and the labels
  // down by 20.
  const double rowName = 60, rowLevel = ja ? 80 : 60, rowPlace = ja ? 100 : 80, rowLabels = ja ? 130 : 110;

  // The name in the font of the language it was typed in.
  if (engine::req(global().flag[flags::kIntroInJapanese], 1)) g.setFont(g.fonts().find(fontRegistryKey(font, "ja")));
  else scr_zq_set_draw_font(font);
  if (ja) at(kBoxCentre, rowName, name, 1);
  else at(kTextLeft, rowName, name);
  // Only the name may use the other language's font, so the current one is set again for the
  // remaining rows.
  scr_zq_set_draw_font(font);
  at(ja ? kTextLeft : kLevelLeft, rowLevel, levelText);
  at(kTimeRight, rowLevel, timeText, 2);
  if (ja) at(kBoxCentre, rowPlace, roomname, 1);
  else at(kTextLeft, rowPlace, roomname);

  // Once the save was tried the result takes the place of both choices, and the heart is not
  // drawn.
  if (isSaved) {
    const std::string said = resultText();
    if (ja)
      at(kBoxCentre, rowLabels, said, 1);
    else
      at(kSaveLeft, rowLabels, said);
    return;
  }
  at(kSaveLeft, rowLabels, scr_zq_get_lang_string("obj_savemenu_save"));
  at(kReturnLeft, rowLabels, scr_zq_get_lang_string("obj_savemenu_return"));
  // The heart stands 14 left of the chosen label: at 71 for Save, at 161 for Return.
  const double heartX = (engine::req(coord, kOnSave) ? kSaveLeft : kReturnLeft) - kHeartGap;
  g.setHalign(0);
  // d scales only the position. The sprite is drawn at scale 1, its size coming from the sprite
  // onCreate picked for the light or dark world.
  game().drawSpriteExt(heartsprite, 0, vx + heartX * d, vy + (rowLabels + 4) * d, 1, 1, 0, kWhite, 1);
}

std::string obj_savemenu::resultText() const {
  return save_failed ? scr_zq_get_lang_string("obj_savemenu_save_failed")
                     : scr_zq_get_lang_string("obj_savemenu_saved");
}

}  // namespace korvanith
