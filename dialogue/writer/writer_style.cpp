// Applying a text style to the running writer.
#include <string>

#include "dialogue/dialogue_common.hpp"
#include "dialogue/dialogue_state.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "dialogue/text_styles.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "frame/language/localization.hpp"
#include "frame/audio/sound_ref.hpp"

namespace korvanith {

// Replaces the look at once, pen start and line width included. xcolor follows mycolor, so a
// colour left by an earlier "\c" code does not carry over.
void obj_writer::scr_textsetup(const std::string& fontKey, double colour, double sx, double sy, double cells,
                               double shakeBy, double stepRate, double sound, double hs, double vs, double look) {
  myfontkey = fontKey;
  myfont = scr_zq_get_font(fontKey);
  mycolor = colour;
  writingx = sx;
  writingy = sy;
  charline = cells;
  shake = shakeBy;
  rate = stepRate;
  textsound = sound;
  hspace = hs;
  vspace = vs;
  special = look;
  colorchange = 1;
  xcolor = mycolor;
}

void obj_writer::scr_texttype() {
  const double number = global().typer;
  // Reset even when no style is found, so the rest of the old style goes on at scale 1.
  textscale = 1;
  dialogueState().plimt_typer = number;
  const TextStyle* style = findTextStyle(number);
  if (!style) {
    // 0 and 16 keep the writer's style on purpose; any other number is a slip.
    if (!engine::req(number, 0) && !engine::req(number, 16))
      engine::logOnce("writer-style-" + std::to_string(number),
                      "obj_writer: there is no text style " + std::to_string(number) + "; the style stays as it was");
    return;
  }
  const bool ja = japanese();
  const double sound = style->sound.empty() ? 0 : snd_asset(style->sound);
  // Each style starts with 33 cells and no shake; a caller that needs another width sets charline
  // afterwards.
  scr_textsetup(style->font, style->colour, x, y + style->yoffset, 33, 0, ja ? style->rateJa : style->rate, sound,
                style->hspace, style->vspace, static_cast<double>(style->look));
  if (!ja) return;
  const std::string font = style->font;
  if (font == "main" || font == "mainbig" || font == "tinyriduvo" || font == "dotumche" || font == "small") {
    // Has to follow scr_textsetup, which would overwrite it: an hspace of 8 becomes 8 * 13 / 8 + 1
    // = 14.
    hspace = hspace * 13 / 8 + 1;
  } else if (font == "comicsans") {
    textscale = 0.5;
    hspace = hspace * 13 / 8 + 3;
  }
  // Repeated calls do not pile this up, since scr_textsetup has set vspace afresh from the style.
  if (style->number == 4 || (style->number >= 45 && style->number <= 48)) vspace += 2;
}

}  // namespace korvanith
