/*
 * Opens dialogue boxes in the current game and draws or captions small texts. `scr_writetext`
 * fills the shared message globals before it makes the box, whose writer comes a frame later, so
 * the caller can still adjust the box returned.
 */
#include "dialogue/dialogue_scripts.hpp"
#include "frame/state/flags.hpp"

#include "dialogue/box/obj_dialoguer.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/state/game_state.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {

obj_dialoguer* d_make() { return engine::Game::current().world().create<obj_dialoguer>(0, 0); }

bool d_ex() { return engine::Game::current().world().exists<obj_dialoguer>(); }

obj_dialoguer* scr_writetext(double number, const std::string& text, double character, double style) {
  GameState& g = global();
  // Cleared first, so that a `character` of 0 leaves no earlier portrait.
  g.fc = 0;
  g.msc = number;
  if (text != "x") g.msg[0] = text;
  if (!engine::req(character, 0)) g.fc = character;
  g.typer = engine::req(style, 0) ? 5 : style;
  return d_make();
}

void draw_text_shadow(double x, double y, const std::string& text) {
  engine::Graphics* gfx = engine::Game::current().graphics();
  if (!gfx) return;
  // Saved because the shadow changes the colour; the second drawing needs it and the caller gets
  // it back.
  const uint32_t colour = gfx->colour();
  gfx->setColour(0x000000);
  gfx->drawText(x + 1, y + 1, text);
  gfx->setColour(colour);
  gfx->drawText(x, y, text);
}

void scr_windowcaption(const std::string& text) {
  const bool fixed = engine::req(global().tempflag[tempflags::kChapterCompleted], 1);
  engine::Game::current().display().setCaption(fixed ? scr_zq_get_lang_string("windowcaption_fixed") : text);
}

}  // namespace korvanith
