/*
 * Runs a small portrait with a caption through three stages tied to its writer. It moves until
 * alarm 0 stops it and sets `active`; then the caption is typed or counted as done at once, and
 * `finished` passes from 0 to 1 to 2 as the writer is halted; when `getrid` is set from outside it
 * leaves. Without its writer it destroys itself in the next step, whatever its stage.
 */
#include "dialogue/box/obj_smallface.hpp"

#include <algorithm>

#include "dialogue/dialogue_common.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/utf8.hpp"
#include "engine/core/real.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/core/utf8.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {
namespace {

bool typedCaption(double type) { return engine::req(type, 2) || engine::req(type, 4); }

}  // namespace

// `partstring` is not visited; `onStep` cuts it anew from `mystring` and `part`.
void obj_smallface::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, mystring);
  ENGINE_FIELD(v, part);
  ENGINE_FIELD(v, mycolor);
  ENGINE_FIELD(v, active);
  ENGINE_FIELD(v, finished);
  ENGINE_FIELD(v, getrid);
  ENGINE_FIELD(v, writergod);
  ENGINE_FIELD(v, nowdir);
  ENGINE_FIELD(v, facealpha);
}

ENGINE_REGISTER_OBJECT(obj_smallface);

void obj_smallface::onCreate() { depth = kDepthWriter + 1; }

void obj_smallface::onAlarm(int index) {
  if (index != 0) return;
  nowdir = direction();
  setSpeed(0);
  active = 1;
  if (!typedCaption(type)) finished = 1;
}

void obj_smallface::onStep() {
  obj_writer* writer = game().world().find<obj_writer>(writergod);
  if (!writer) {
    destroy();
    return;
  }
  if (engine::truthy(getrid)) {
    if (engine::req(type, 3) || engine::req(type, 4)) {
      destroy();
      return;
    }
    // From here on it moves 2 faster with each step; nothing below runs, so it can no longer halt
    // the writer.
    setDirection(-nowdir);
    setSpeed(speed() + 2);
    return;
  }
  if (engine::truthy(active) && typedCaption(type)) {
    const std::u32string caption = engine::decodeUtf8(mystring);
    // `part` counts decoded characters, not bytes, so a cut never splits one. A caption of 3 is
    // done in its third active step, an empty one in the first.
    if (part < static_cast<double>(caption.size())) part += 1;
    partstring = caption.substr(0, static_cast<size_t>(part));
    if (part >= static_cast<double>(caption.size()) && engine::req(finished, 0)) finished = 1;
  }
  // Once its caption is done, the writer waits for confirm.
  if (engine::req(finished, 1)) {
    // A `halt` that is already nonzero is kept, and the 2 in `finished` makes this happen once.
    if (engine::req(writer->halt, 0)) writer->halt = 1;
    finished = 2;
  }
}

void obj_smallface::onDraw() {
  facealpha = std::min(1.0, facealpha + 0.2);
  engine::Game& gm = game();
  if (gm.sprites().valid(sprite_index))
    gm.drawSpriteExt(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, 0xFFFFFF, facealpha);
  engine::Graphics* gfx = gm.graphics();
  if (!gfx) return;
  std::string caption;
  double cx = x + 70, cy = y + 15;
  if (engine::req(type, 0) || engine::req(type, 3)) {
    caption = mystring;
    cy = y + 10;
  } else if (engine::req(type, 1)) {
    if (engine::truthy(active) && !engine::truthy(getrid)) caption = mystring;
  } else if (typedCaption(type) && engine::truthy(active)) {
    // The typed part, jittered by up to a pixel.
    caption = engine::utf8Of(partstring);
    cx += gm.random().randomRange(-1, 1);
    cy += gm.random().randomRange(-1, 1);
  }
  if (caption.empty()) return;
  scr_zq_set_draw_font("main");
  gfx->setColour(static_cast<uint32_t>(mycolor) & 0xFFFFFF);
  const double saved = gfx->alpha();
  gfx->setAlpha(facealpha);
  gfx->drawText(cx, cy, caption);
  gfx->setAlpha(saved);
}

}  // namespace korvanith
