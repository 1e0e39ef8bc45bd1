// The damage and HP digit fonts, drawn from digit sheets.
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/state/game_state.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {

void scr_zq_build_number_fonts() {
  GameState& g = global();
  if (!engine::Game::hasCurrent() || !engine::Game::current().graphics()) return;
  engine::Game& game = engine::Game::current();
  engine::Fonts& fonts = game.graphics()->fonts();
  // Damage numbers are packed by their drawn width; HP figures stand in
  // fixed columns, two pixels apart, so that they do not jitter as they
  // count.
  g.damagefont = fonts.addSpriteFont("damagefont", game.sprites().get("spr_damagefont_digits"), "0123456789", true, 0);
  g.hpfont = fonts.addSpriteFont("hpfont", game.sprites().get("spr_hpfont_digits"),
                                 scr_zq_get_lang_string("hpfont_characters"), false, 2);
}

}  // namespace korvanith
