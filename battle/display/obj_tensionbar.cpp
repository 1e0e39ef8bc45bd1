/*
 * Shows the party's tension through two values that follow it at different speeds. Each step moves
 * `apparent` toward the global tension and then `current` toward `apparent`; the gap between them
 * is what the bar paints as a gain or a loss. onDraw turns both into layered bands, adds the
 * preview of the cost held in the battle state, and puts frame and figures on top. leave() starts
 * the slide out and sets the alarm that ends the object.
 */
#include "battle/display/obj_tensionbar.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "battle/battle_state.hpp"
#include "engine/core/real.hpp"
#include "engine/core/utf8.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_tensionbar);

namespace {

constexpr int kAlarmGone = 5;
constexpr double kFramesToGo = 15;
constexpr double kStartLeft = -40, kStartDown = 40, kSlideIn = 13, kSlideOut = 10, kSlideOutGrowth = 0.4;
constexpr double kChaseStep = 20;
// The bar: its empty frame's inside, from its top-left corner.
constexpr double kBarHeight = 196, kInsideLeft = 2, kInsideRight = 22, kInsideTop = 2;
constexpr double kLogoLeft = -30, kLogoDown = 30;
constexpr double kTextLeft = -30, kTextDown = 80;
constexpr double kMaxStepX = 5, kMaxStepY = 22;
constexpr double kPreviewSpeed = 8;
// Colours, 24-bit with blue in the high byte.
constexpr uint32_t kOrange = 0x2080FF, kFullOrange = 0x28C0FF, kRed = 255, kWhite = 0xFFFFFF, kYellow = 65535;
constexpr uint32_t kDarkGrey = 0x404040, kEmpty = 0x201010, kBlack = 0;
// The offsets of the text's black rim, two pixels all round.
constexpr std::pair<double, double> kRim[] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-2, -2}, {2, -2}, {-2, 2}, {2, 2}};

double insideBottom() { return kBarHeight - kInsideTop; }

}  // namespace

double tensionApparentStep(double apparent, double tension) {
  // From 0 to a tension of 50 it shows 20, 40 and then 50, since the last gap of 10 is under the
  // step. This also keeps it from swinging past the target.
  if (std::abs(apparent - tension) < kChaseStep) return tension;
  return apparent + (tension > apparent ? kChaseStep : -kChaseStep);
}

double tensionFillStep(double current, double apparent) {
  if (engine::req(current, apparent)) return apparent;
  constexpr double kSteps[][2] = {{0, 2}, {10, 2}, {25, 3}, {50, 4}, {100, 5}};
  // Each row is tested against the gap left by the row before, and the steps add up: a gap of 40
  // closes by 2 + 2 + 3 = 7 in one frame, a gap of 250 by 16.
  for (const auto& s : kSteps)
    if (apparent - current > s[0]) current += s[1];
  for (const auto& s : kSteps)
    if (current - apparent > s[0]) current -= s[1];
  // The fill can pass its target by less than 2, or stop just short of it; this settles it instead
  // of letting it swing.
  if (std::abs(current - apparent) < 3) current = apparent;
  return current;
}

double tensionPercent(double apparent, double maxtension) {
  if (maxtension <= 0) return 0;
  // The small addition keeps a share such as 0.29, which times 100 comes out just under 29, from
  // showing as 28. Rounding down means 249 of 250 reads 99, so the full word waits for a full bar.
  return std::floor(apparent / maxtension * 100 + engine::kEpsilon);
}

void obj_tensionbar::onCreate() {
  // A cost left over from before would otherwise show as a preview at once.
  battle().tensionselect = 0;
  x = game().room().view.x + kStartLeft;
  y = game().room().view.y + kStartDown;
  setHspeed(kSlideIn);
  friction = 1;
  // Both values start on the tension, so the bar opens settled, with no gain or loss to show.
  apparent = current = global().tension;
}

void obj_tensionbar::leave() {
  setHspeed(-kSlideOut);
  // Negative friction adds to the speed, where the slide in uses positive friction to come to
  // rest.
  friction = -kSlideOutGrowth;
  alarm[kAlarmGone] = kFramesToGo;
}

void obj_tensionbar::onStep() {
  // The order matters: the fill chases the value `apparent` has reached in this same frame.
  apparent = tensionApparentStep(apparent, global().tension);
  current = tensionFillStep(current, apparent);
}

void obj_tensionbar::onAlarm(int index) {
  if (index == kAlarmGone) destroy();
}

// The bands of the bar, bottom layer first: the empty inside, the fill
// and its change, and the preview of a chosen cost.
obj_tensionbar::Bands obj_tensionbar::bands(double maxt, bool full) const {
  const double span = insideBottom() - kInsideTop;
  // The inside spans 192 pixels, from y + 2 to y + 194, and a higher value gives a smaller y: half
  // the maximum lies at y + 98.
  auto level = [&](double v) { return y + insideBottom() - engine::clamp(v / maxt, 0, 1) * span; };
  Bands out;
  auto band = [&](double from, double to, uint32_t c, double alpha) { out.band[out.count++] = {from, to, c, alpha}; };
  band(y + kInsideTop, y + insideBottom(), kEmpty, 1);
  const uint32_t orange = full ? kFullOrange : kOrange;
  const double bottom = y + insideBottom();
  // The taller band goes in first and the orange one covers its lower part, so just the difference
  // stays red or white. At most two bands come from here, which with the empty inside and the
  // preview fills the four places of `Bands`.
  if (current > 0) {
    if (apparent < current) {
      band(bottom, level(current), kRed, 1);
      band(bottom, level(apparent), orange, 1);
    } else if (apparent > current) {
      band(bottom, level(apparent), kWhite, 1);
      band(bottom, level(current), orange, 1);
    } else {
      band(bottom, level(current), orange, 1);
    }
  }
  const double tensionselect = battle().tensionselect;
  if (tensionselect > 0) {
    const double top = level(current);
    // The preview hangs down from the top of the fill. With 100 of 250, a cost of 50 covers 38.4
    // pixels and pulses between 0.2 and 0.7 opacity; a cost of 125 would reach below the bottom,
    // so the whole fill turns grey instead.
    const double reach = top + tensionselect / maxt * span;
    if (reach > bottom)
      band(top, bottom, kDarkGrey, 0.7);
    else
      band(top, reach, kWhite, std::abs(0.5 * std::sin(tsiner / kPreviewSpeed)) + 0.2);
  }
  return out;
}

void obj_tensionbar::onDraw() {
  engine::Graphics* gfx = game().graphics();
  const GameState& g = global();
  // The pulse moves on per draw while a cost is selected, and before the graphics check, so it
  // does not depend on drawing.
  if (battle().tensionselect > 0) tsiner += 1;
  if (!gfx) return;
  // A maximum of 0 or less is replaced by 1 to keep the divisions in `bands` and below defined.
  const double maxt = g.maxtension > 0 ? g.maxtension : 1;
  const bool full = tensionPercent(apparent, maxt) >= 100;
  const std::u32string word =
      full ? engine::decodeUtf8(scr_zq_get_lang_string("obj_tensionbar_max")) : std::u32string();
  if (!game().drawingShows()) {
    // Not drawn: the drawing state is left as the drawing leaves it, the
    // figures' font named as the one last chosen.
    const int oldFont = gfx->font();
    scr_zq_set_draw_font("mainbig");
    gfx->setFont(oldFont);
    // The figures are the last thing drawn, in white or yellow. If the full word is empty no
    // letter sets a colour, so the last band's colour is the one that remains.
    if (!full)
      gfx->setColour(kWhite);
    else if (!word.empty())
      gfx->setColour(kYellow);
    else if (const Bands b = bands(maxt, full); b.count > 0)
      gfx->setColour(b.band[b.count - 1].colour);
    gfx->setAlpha(1);
    return;
  }

  game().drawSpriteExt(game().sprites().get("spr_tplogo"), 0, x + kLogoLeft, y + kLogoDown, 1, 1, 0, engine::kWhite, 1);
  const Bands b = bands(maxt, full);
  for (int i = 0; i < b.count; ++i) {
    const Band& band = b.band[i];
    gfx->setColour(band.colour);
    gfx->setAlpha(band.alpha);
    // The fill's bands run from the bottom upward, with `from` larger than `to`, so the edges are
    // put in order here.
    gfx->drawRectangle(x + kInsideLeft, std::min(band.from, band.to), x + kInsideRight, std::max(band.from, band.to),
                       false);
  }
  const double span = insideBottom() - kInsideTop;
  // The marker rides on `apparent`, not on the fill, and is left out at 20 or less and at the
  // maximum.
  if (apparent > 20 && apparent < g.maxtension)
    game().drawSpriteExt(game().sprites().get("spr_tensionmarker"), 0, x + kInsideLeft,
                         y + insideBottom() - engine::clamp(apparent / maxt, 0, 1) * span - 1, 1, 1, 0, engine::kWhite,
                         1);
  // A preview band leaves the opacity below 1, which would make the figures see-through.
  gfx->setAlpha(1);
  // The frame over the bands' edges, and the figures over the frame, so
  // that their rim is never cut by it.
  game().drawSpriteExt(game().sprites().get("spr_tensionbar"), 0, x, y, 1, 1, 0, engine::kWhite, 1);

  const int oldFont = gfx->font();
  const int oldAlign = gfx->halign();
  scr_zq_set_draw_font("mainbig");
  gfx->setHalign(0);
  // The battle's background scrolls white lines under the text: a black
  // rim keeps every figure readable over them.
  auto outlined = [&](double tx, double ty, const std::string& text, uint32_t colour) {
    gfx->setColour(kBlack);
    // The eight black copies go first, so the coloured text lies whole on top of them.
    for (const auto& [dx, dy] : kRim) gfx->drawText(tx + dx, ty + dy, text);
    gfx->setColour(colour);
    gfx->drawText(tx, ty, text);
  };
  if (!full) {
    outlined(x + kTextLeft, y + kTextDown, std::to_string(static_cast<long long>(tensionPercent(apparent, maxt))),
             kWhite);
    outlined(x + kTextLeft + 4, y + kTextDown + kMaxStepY, scr_zq_get_lang_string("obj_tensionbar_percent"), kWhite);
  } else {
    // The word's letters one under the other, each a little further right.
    for (std::size_t i = 0; i < word.size(); ++i) {
      const auto step = static_cast<double>(i);
      // The word was decoded into whole characters, so a letter of several bytes is not split.
      // Three letters stand at (-30, 80), (-25, 102) and (-20, 124) from the bar's corner.
      outlined(x + kTextLeft + step * kMaxStepX, y + kTextDown + step * kMaxStepY, engine::utf8Of(word[i]), kYellow);
    }
  }
  gfx->setHalign(oldAlign);
  gfx->setFont(oldFont);
}

void obj_tensionbar::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, apparent);
  ENGINE_FIELD(v, current);
}

}  // namespace korvanith
