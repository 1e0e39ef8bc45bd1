/*
 * Draws the speaker's portrait from the shared globals and moves its mouth. Each step turns
 * `mouthmove`, raised from outside, into a timed open or closed mouth frame; each draw compares
 * `fc` with the one seen last, waits out a blank spell after a change, and then looks up the
 * character's sprite set for the current story flags. The step and the draw meet in `face_index`
 * alone, which only sets with one sprite per expression use; the others show the expression as
 * their frame and have a still mouth.
 */
#include "dialogue/box/obj_face.hpp"
#include "frame/state/flags.hpp"

#include <cmath>
#include <iterator>

#include "dialogue/dialogue_common.hpp"
#include "engine/core/real.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {
namespace {

// A portrait set: either one sprite per expression (with a closed and an
// open mouth frame) or one sprite whose frame is the expression.
struct PortraitSet {
  const char* const* perExpression = nullptr;
  int count = 0;
  const char* single = nullptr;
  // Added to the instance's position as they stand, not multiplied by the world scale `f`.
  double dx = 0, dy = 0;
};

constexpr const char* kZared[] = {
    "spr_face_zared_0", "spr_face_zared_1", "spr_face_zared_2",  "spr_face_zared_3",  "spr_face_zared_4",
    "spr_face_zared_5", "spr_face_zared_6", "spr_face_zared_7",  "spr_face_zared_8",  "spr_face_zared_9",
    "spr_face_zared_10", "spr_face_zared_11", "spr_face_zared_12", "spr_face_zared_13"};
constexpr const char* kDorodo[] = {"spr_face_dorodo_0", "spr_face_dorodo_1", "spr_face_dorodo_2", "spr_face_dorodo_3",
                                   "spr_face_dorodo_4", "spr_face_dorodo_5", "spr_face_dorodo_6", "spr_face_dorodo_7",
                                   "spr_face_dorodo_8", "spr_face_dorodo_9"};
constexpr const char* kChar6[] = {"spr_face_char6_0", "spr_face_char6_1", "spr_face_char6_2",
                                  "spr_face_char6_3", "spr_face_char6_4", "spr_face_char6_5"};
constexpr const char* kZozuza[] = {"spr_face_zozuza_0", "spr_face_zozuza_1", "spr_face_zozuza_2", "spr_face_zozuza_3",
                                   "spr_face_zozuza_4", "spr_face_zozuza_5", "spr_face_zozuza_6"};
// Expressions 6 to 9 of character 12 show expression 1.
constexpr const char* kChar12[] = {"spr_face_char12_0", "spr_face_char12_1", "spr_face_char12_2",
                                   "spr_face_char12_3", "spr_face_char12_4", "spr_face_char12_5",
                                   "spr_face_char12_1", "spr_face_char12_1", "spr_face_char12_1",
                                   "spr_face_char12_1"};
constexpr const char* kChar13[] = {"spr_face_char13_0", "spr_face_char13_1", "spr_face_char13_2"};
// Character 14: its base for every expression but 1.
constexpr const char* kChar14[] = {"spr_face_char14", "spr_face_char14_1"};

// N comes from the array itself, so `count` follows the list when a sprite is added. Only the
// pointer is kept, which holds because the lists have static storage.
template <size_t N>
constexpr PortraitSet perExpression(const char* const (&names)[N], double dx, double dy) {
  return {names, static_cast<int>(N), nullptr, dx, dy};
}
constexpr PortraitSet single(const char* name, double dx, double dy) { return {nullptr, 0, name, dx, dy}; }

// The set of a character in the present story state; null for none.
bool portraitSet(double fc, PortraitSet& out) {
  const GameState& g = global();
  // `fc` is a double, so it is rounded before the switch; 0, 7 and 8 have no case and leave `out`
  // untouched.
  const int c = static_cast<int>(std::round(fc));
  switch (c) {
    case 1:
      out = engine::req(g.flag[flags::kPortraitSet1], 0) ? perExpression(kZared, -5, 0) : single("spr_face_zared_alt", -5, 0);
      return true;
    case 2:
      if (engine::req(g.flag[flags::kPortraitSet2], 1)) {
        out = single("spr_face_ziriru_hood", -15, -10);
      } else if (engine::req(g.flag[flags::kPortraitSet2], 2)) {
        out = single("spr_face_ziriru_crown", -15, -10);
      } else {
        out = single("spr_face_ziriru", -15, -10);
      }
      return true;
    case 3: out = single("spr_face_riduvo", -12, -10); return true;
    case 4: out = perExpression(kDorodo, 0, 0); return true;
    case 5: out = single("spr_face_dadodi", -15, -10); return true;
    case 6: out = perExpression(kChar6, 0, 0); return true;
    case 9: out = single("spr_face_char9", -10, 0); return true;
    case 10: out = perExpression(kZozuza, -10, 0); return true;
    case 11: out = single("spr_face_char11", -10, 0); return true;
    case 12: out = perExpression(kChar12, -10, 0); return true;
    case 13: out = perExpression(kChar13, -10, 0); return true;
    case 14: out = perExpression(kChar14, -10, 0); return true;
    case 15: out = single("spr_face_zovi", -12, -10); return true;
    case 16: out = single("spr_face_char16", -10, 0); return true;
    case 17: out = single("spr_face_char17", -5, 2); return true;
    case 18: out = single("spr_face_durer", -10, 0); return true;
    case 19: out = single("spr_face_char19", -5, -5); return true;
    case 20: out = single("spr_face_king", -5, -5); return true;
    default: return false;
  }
}

}  // namespace

void obj_face_parent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, mouthmove);
}

void obj_face::walkFields(engine::GlobalsVisitor& v) {
  obj_face_parent::walkFields(v);
  ENGINE_FIELD(v, mouthtimer);
  ENGINE_FIELD(v, face_index);
  ENGINE_FIELD(v, nowface);
  ENGINE_FIELD(v, facechange);
  ENGINE_FIELD(v, buffer);
  ENGINE_FIELD(v, rate);
  ENGINE_FIELD(v, f);
}

ENGINE_REGISTER_OBJECT(obj_face_parent);
ENGINE_REGISTER_OBJECT(obj_face);

void obj_face::onCreate() {
  depth = kDepthFace;
  f = worldScale();
  // Unless `fc` changes before the first draw, that draw sees no new character and waits out only
  // the initial `facechange` of 2: one blank draw, then the portrait.
  nowface = global().fc;
}

void obj_face::onStep() {
  // Starts at 4 and is below 0 from the fifth step on, so no letter can open the mouth before
  // then.
  buffer -= 1;
  // A sounded letter opens the mouth for 4 frames and closes it for 4;
  // letters sounded meanwhile are absorbed.
  if (mouthtimer > 0) {
    mouthtimer += 1;
    // Counts 1 to 4 show the open mouth and 5 to 7 the closed one; the eighth resets the timer,
    // still closed. Clearing `mouthmove` only here is what absorbs the letters sounded meanwhile.
    if (mouthtimer >= 8) {
      mouthtimer = 0;
      mouthmove = 0;
    }
  } else if (buffer < 0 && engine::truthy(mouthmove)) {
    mouthtimer = 1;
  }
  face_index = (mouthtimer >= 1 && mouthtimer <= 4) ? 1 : 0;
}

void obj_face::onDraw() {
  const GameState& g = global();
  facechange -= 1;
  // A change blanks three draws: the counter is 3, 2 and 1 in them, and 0 in the fourth, which
  // shows the new portrait. `nowface` must be updated after the comparison, or no change would be
  // seen.
  if (!engine::req(g.fc, nowface)) facechange = 3;
  nowface = g.fc;
  if (facechange > 0) return;
  PortraitSet set;
  if (!portraitSet(g.fc, set)) return;
  const double expression = std::round(g.fe);
  engine::Game& gm = game();
  if (set.perExpression) {
    int e = static_cast<int>(expression);
    // An expression the list lacks falls back to the first sprite: with Zozuza's seven, 7 becomes
    // 0.
    if (e < 0 || e >= set.count) e = 0;
    // Character 14 shows its base for every expression but 1.
    if (set.perExpression == kChar14 && e != 1) e = 0;
    const engine::SpriteIndex sprite = gm.sprites().get(set.perExpression[e]);
    if (set.perExpression == kDorodo) {
      // The body goes first so that the head, drawn after it, lies over it.
      gm.drawSpriteExt(gm.sprites().get("spr_face_tbody"), 0, x - 7, y + 29, f, f, 0, 0xFFFFFF, 1);
    }
    gm.drawSpriteExt(sprite, face_index, x + set.dx, y + set.dy, f, f, 0, 0xFFFFFF, 1);
  } else {
    gm.drawSpriteExt(gm.sprites().get(set.single), expression, x + set.dx, y + set.dy, f, f, 0, 0xFFFFFF, 1);
  }
}

}  // namespace korvanith
