/*
 * Runs the vediva's talk, attacks and acts, and the puzzle in which its three middle pieces are
 * picked in a new order. performAct opens the body; from then on swaptime carries the puzzle
 * through its stages, moved on by stepPuzzle inside onDraw, one step per draw. The picks wait in
 * select and selectpart, and part takes the new order only when the pieces have slid back in.
 * stepAct waits until the body is at rest and reads the result from the mercy. The same swaptime
 * first plays the assembly at the start.
 */
#include "enemies/vediva/obj_vediva_enemy.hpp"

#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "enemies/regular/enemy_profiles.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/input/input_names.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_vediva_enemy);

namespace {

constexpr int kRebuild = 2, kDuet = 3;
constexpr double kRebuiltMercy = 100;
constexpr double kMenuButton = 6;
// The rebuilding act's stage: the body is open until it is at rest again.
constexpr double kRebuilding = 10;
// `swaptime`
constexpr double kAtRest = 0, kOpening = 1, kSelecting = 2, kSettling = 3, kReturning = 5, kClosing = 6;
constexpr double kAssemblySetUp = 10, kAssembling = 11;
constexpr double kTop = 0, kSide = 5, kPieceOneInOrder = 6;
constexpr double kOpenSteps = 16, kSwapStep = 2, kAssemblyFrames = 16;
constexpr double kReach = 24, kPickPause = 6, kSlideOut = 60, kSlideStep = 6, kSettleFrames = 13, kReturnSpeed = 4;
constexpr uint32_t kGrey = 8421504, kYellow = 65535;
constexpr double kSlideAway = 10, kDamagePerAttack = 5, kGraze = 5, kGroupTime = 2;
constexpr double kBlockGroups = 26, kFallingBlocks = 27;
// The four shuffled orders of the middle pieces and the place of piece 1.
constexpr double kOrders[4][4] = {{2, 3, 1, 3}, {3, 2, 1, 3}, {1, 3, 2, 1}, {2, 1, 3, 2}};

}  // namespace

// None of the four orders is 1, 2, 3, so the body starts jumbled. Row 0, for example, gives
// part[1] to part[3] the values 2, 3, 1 and headpart 3, the index at which piece 1 stands. The
// assembly itself is left to onDraw, which finds swaptime at its set-up stage.
void obj_vediva_enemy::onCreate() {
  obj_regularenemy::onCreate();
  mytarget = 3;
  const auto order = static_cast<std::size_t>(game().random().irandom(3));
  for (std::size_t i = 0; i < 3; ++i) part[i + 1] = kOrders[order][i];
  headpart = kOrders[order][3];
  swaptime = kAssemblySetUp;
}

void obj_vediva_enemy::walkFields(engine::GlobalsVisitor& v) {
  obj_regularenemy::walkFields(v);
  ENGINE_FIELD(v, swaptime);
  ENGINE_FIELD(v, swapx);
  ENGINE_FIELD(v, selecttotal);
  ENGINE_FIELD(v, threebuffer);
}

void obj_vediva_enemy::chooseTalk() {
  GameState& g = global();
  const std::string& line = pick(profile().lines.talk);
  g.msg[0] = lineOf(line, "talk");
  // After a rebuild it talks of where its pieces now stand; the last test that holds wins.
  if (engine::req(acting, kRebuild)) {
    g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_vediva_enemy_talk_rebuild"));
    if (engine::req(part[2], 3)) g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_vediva_enemy_talk_middle_3"));
    if (engine::req(part[1], 3)) g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_vediva_enemy_talk_top_3"));
    if (engine::req(part[1], 2)) g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_vediva_enemy_talk_top_2"));
    if (engine::req(part[1], 1)) g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_vediva_enemy_talk_top_1"));
    // Has to come last to win. In a solved body part[1] is 6 rather than 1, so the tests for the
    // top piece do not match it.
    if (battle().mercymod[slot()] >= kRebuiltMercy)
      g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_vediva_enemy_talk_rebuilt"));
  }
  if (engine::req(acting, kDuet)) g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_vediva_enemy_talk_duet"));
}

// A coin picks the attack; the second vediva of a pair drops blocks while the first lives.
void obj_vediva_enemy::attack() {
  const bool heads = engine::req(game().random().irandom(1), 0);
  // In a pair the later slot gets falling blocks whatever the coin says; once scr_monsterpop is
  // below 2 the coin decides for it too.
  const bool mayUseGroups = !(scr_monsterpop() >= 2 && slot() >= 1);
  auto* bullets = game().world().create<obj_dbulletcontroller>(x, y);
  bullets->target = mytarget;
  bullets->damage = global().monsterat[slot()] * kDamagePerAttack;
  bullets->grazepoints = kGraze;
  bullets->type = heads && mayUseGroups ? kBlockGroups : kFallingBlocks;
  if (engine::req(bullets->type, kBlockGroups)) bullets->timepoints = kGroupTime;
}

bool obj_vediva_enemy::performAct(int actingValue) {
  GameState& g = global();
  switch (actingValue) {
    case kRebuild:
      setPages({scr_zq_get_lang_string("obj_vediva_enemy_act_rebuild_0") + scr_get_input_name(kMenuButton) +
                scr_zq_get_lang_string("obj_vediva_enemy_act_rebuild_1")});
      // Cleared so that the mercy can serve as the puzzle's result: stepAct takes 100 or more as
      // solved, and an earlier success must not count again.
      battle().mercymod[slot()] = 0;
      actcon = kRebuilding;
      swaptime = kOpening;
      floatsin = swapx = sinmomentum = 0;
      // -1 marks a piece not yet picked; a pick replaces it with the slot number, 0 to 2.
      select.fill(-1);
      selecttotal = 0;
      movex.fill(0);
      finishtimer = 0;
      return true;
    case kDuet:
      g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_vediva_enemy_act_duet_0"));
      scr_zarface(1, 2);
      g.msg[2] = orStandIn(game().random().choose({scr_zq_get_lang_string("obj_vediva_enemy_act_duet_zared_0"),
                                                   scr_zq_get_lang_string("obj_vediva_enemy_act_duet_zared_1"),
                                                   scr_zq_get_lang_string("obj_vediva_enemy_act_duet_zared_2")}));
      g.msg[3] = orStandIn(scr_zq_get_lang_string("obj_vediva_enemy_act_duet_last"));
      tireEveryEnemy(scr_zq_get_lang_string("obj_vediva_enemy_remark_duet"));
      return true;
    default:
      return false;
  }
}

// Once the body is at rest again, the page of how the rebuild went.
void obj_vediva_enemy::stepAct() {
  // performAct sets the stage and kOpening together, so this lets nothing through until the
  // closing body has brought swaptime back to rest.
  if (!engine::req(actcon, kRebuilding) || !engine::req(swaptime, kAtRest)) return;
  closeWriters();
  global().msg[0] =
      orStandIn(battle().mercymod[slot()] >= kRebuiltMercy ? scr_zq_get_lang_string("obj_vediva_enemy_act_rebuilt")
                                                           : scr_zq_get_lang_string("obj_vediva_enemy_act_jumbled"));
  scr_battletext_default();
  // Leaving the rebuilding stage keeps the result page from being written again on the next step.
  actcon = 1;
}

// Gives the index of the unpicked piece nearest to the selector, or -1. The gap must be under 24,
// so a piece exactly 24 away is out of reach, and of two equal gaps the lower index wins. The pick
// and the white highlight both use this, so they follow one rule.
int obj_vediva_enemy::pieceInReach() const {
  int best = -1;
  double bestGap = kReach;
  for (int i = 0; i < 3; ++i) {
    if (!engine::req(select[static_cast<std::size_t>(i)], -1)) continue;
    const double gap = std::fabs(partyb[static_cast<std::size_t>(i)] - selecty);
    if (gap < bestGap) {
      bestGap = gap;
      best = i;
    }
  }
  return best;
}

void obj_vediva_enemy::stepSelection() {
  // The bobbing gathers speed from a standstill, since performAct sets the momentum to 0.
  if (sinmomentum < 0.8) sinmomentum += 0.05;
  floatsin += sinmomentum;
  for (std::size_t i = 0; i < 3; ++i) {
    if (engine::req(select[i], -1)) {
      // Each loose piece swings between y + 28 and y + 78, the heights of the first and last
      // slots, so it passes the selector sooner or later.
      partyb[i] = y + 53 + 25 * std::sin(floatsin / 8 + custom[i]);
      continue;
    }
    movex[i] = std::min(kSlideOut, movex[i] + kSlideStep);
    // A picked piece heads for its slot at 6 pixels a frame and snaps to it within the last 6,
    // which keeps it from overshooting back and forth.
    const double slotY = y + 28 + 25 * select[i];
    if (std::fabs(partyb[i] - slotY) <= kSlideStep)
      partyb[i] = slotY;
    else
      partyb[i] += partyb[i] < slotY ? kSlideStep : -kSlideStep;
  }
  // The selector stays at the old slot during the pause. After a pick sets threebuffer to 6, six
  // frames count it down to 0; on the seventh the selector moves on, the count becomes -1 and the
  // next pick is allowed.
  if (threebuffer <= 0) selecty = y + 30 + 26 * selecttotal;
  const int reach = pieceInReach();
  threebuffer -= 1;
  if (engine::req(swaptime, kSelecting) && button3_p() && threebuffer < 0 && selecttotal < 3 && reach >= 0) {
    const auto r = static_cast<std::size_t>(reach);
    const auto n = static_cast<std::size_t>(selecttotal);
    // Slot n records which piece it will receive, while select records where the piece goes. part
    // stays as it was, because the drawing still looks up the loose pieces by their old places.
    selectpart[n] = part[r + 1];
    select[r] = selecttotal;
    selecttotal += 1;
    threebuffer = kPickPause;
    if (selecttotal >= 3) swaptime = kSettling;
  }
}

void obj_vediva_enemy::stepPuzzle() {
  if (engine::req(swaptime, kOpening)) {
    swapx += kSwapStep;
    // Frame 6 stands for piece 1 in a solved body. It must be 1 again before the picking, or
    // selectpart would hold 6 and the test for 1, 2, 3 would fail.
    if (engine::req(part[1], kPieceOneInOrder)) part[1] = 1;
    if (swapx >= kOpenSteps) swaptime = kSelecting;
  } else if (engine::req(swaptime, kSelecting)) {
    stepSelection();
  } else if (engine::req(swaptime, kSettling)) {
    stepSelection();
    // The last piece picked needs 60 / 6 = 10 frames to slide out, so 13 frames let it arrive
    // before the return begins.
    finishtimer += 1;
    if (finishtimer >= kSettleFrames) {
      swaptime = kReturning;
      xspeed = kReturnSpeed;
    }
  } else if (engine::req(swaptime, kReturning)) {
    bool out = false;
    for (double& m : movex) {
      // The speed starts at 4 and drops by 2 a frame, so the pieces first swing out a little and
      // then rush in: 60, 64, 66, 66, 64, 60, 54 and so on, reaching 0 on the eleventh frame.
      m += xspeed;
      if (m <= 0) m = 0;
      if (m > 0) out = true;
    }
    if (out) {
      xspeed -= 2;
    } else {
      // Only now, with all three pieces back in line, does the picked order become the body's.
      // Picks of 2, 1, 3 leave it jumbled and add no mercy; 1, 2, 3 adds 100.
      for (std::size_t i = 0; i < 3; ++i) part[i + 1] = selectpart[i];
      if (engine::req(part[1], 1) && engine::req(part[2], 2) && engine::req(part[3], 3)) {
        part[1] = kPieceOneInOrder;
        scr_mercyadd(myself, kRebuiltMercy);
      }
      swaptime = kClosing;
    }
  } else if (engine::req(swaptime, kClosing)) {
    swapx -= kSwapStep;
    if (swapx <= 0) {
      swapx = 0;
      swaptime = kAtRest;
    }
  }
}

// With white set, the piece is drawn as a flat silhouette whose alpha pulses between 0.2 and 1,
// and blend is ignored. The fog has to be switched off afterwards, or later drawing would be
// whitened too.
void obj_vediva_enemy::drawPiece(double frame, double px, double py, bool white, uint32_t blend) {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  const engine::SpriteIndex parts =
      game().sprites().find(engine::req(hurk, 1) ? "spr_vediva_parts_hurt" : "spr_vediva_parts");
  if (white) gfx->setFog(true, engine::kWhite);
  gfx->drawSpriteExt(parts, frame, px + shakex, py, kDarkWorldScale, kDarkWorldScale, 0, white ? engine::kWhite : blend,
                     white ? 0.6 - 0.4 * std::cos(fsiner / 5) : image_alpha);
  if (white) gfx->setFog(false, engine::kWhite);
}

void obj_vediva_enemy::drawBody() {
  GameState& g = global();
  const std::size_t s = slot();
  // Set anew on each call, so the hurt sprites last only as long as the hurt state. The countdown
  // runs here as well, and therefore stands still while the pieces are being picked.
  hurk = 0;
  if (engine::req(state, enemystate::kHurt)) {
    hurk = 1;
    tireWhenLow();
    hurttimer -= 1;
    if (hurttimer < 0) {
      state = enemystate::kIdle;
    } else {
      // Beaten, it slides away: no defeat animation and no kill counter.
      if (engine::req(g.monster[s], 0)) setHspeed(kSlideAway);
      stepHurtShake();
    }
  }
  const bool open = engine::req(swaptime, kOpening) || engine::req(swaptime, kClosing);
  if (engine::req(swaptime, kAtRest)) {
    // The sway advances only at rest, so the body holds its pose while it opens and closes.
    siner += 1;
    if (engine::req(part[1], 1) && engine::req(part[2], 2) && engine::req(part[3], 3)) part[1] = kPieceOneInOrder;
  }
  const double ss = std::sin(siner / 4), ssb = std::cos(siner / 4);
  struct Piece {
    double frame, px, py;
  };
  // swapx draws the outer pieces in: at its full 16 the side piece has moved 24 to the right, the
  // base 16 up and the top 16 down.
  const Piece side{kSide, x - 24 + 2 * ss + 1.5 * swapx, y + 54 + 2 * ssb};
  const Piece base{part[4], x - ss, y + 100 - swapx};
  const Piece top{part[0], x + 2 * ss, y + swapx};
  const Piece lower{part[3], x - 4 + 2 * ss, y + 78};
  const Piece middle{part[2], x + 4 - 2 * ss, y + 54};
  const Piece upper{part[1], x + 2 * ss, y + 28};
  std::vector<Piece> order{side, base};
  // While the body is open the top goes behind the middle pieces; closed, it is drawn last, in
  // front of them.
  if (open) order.push_back(top);
  order.insert(order.end(), {lower, middle, upper});
  if (!open) order.push_back(top);
  for (const Piece& p : order) drawPiece(p.frame, p.px, p.py);
  if (engine::req(flash, 1) && engine::req(state, enemystate::kIdle)) {
    fsiner += 1;
    std::vector<Piece> lit{side, base, lower, middle, upper};
    if (open) lit.push_back(top);
    for (const Piece& p : lit) drawPiece(p.frame, p.px, p.py, true);
  }
  // The flash has to be asked for again before each drawing of the body; without a fresh
  // becomeflash it ends here.
  if (engine::req(becomeflash, 0)) flash = 0;
  becomeflash = 0;
}

void obj_vediva_enemy::drawSelection() {
  const int reach = engine::req(swaptime, kSelecting) ? pieceInReach() : -1;
  for (int i = 2; i >= 0; --i) {
    const auto k = static_cast<std::size_t>(i);
    uint32_t blend = kGrey;
    if (!engine::req(select[k], -1)) blend = kYellow;
    // White marks the piece that a press would take now, and all three pieces on their way back.
    // Picked pieces are otherwise yellow and the rest grey.
    if (i == reach || engine::req(swaptime, kReturning)) blend = engine::kWhite;
    drawPiece(part[k + 1], x + movex[k], partyb[k], false, blend);
  }
  engine::Graphics* gfx = game().graphics();
  if (!gfx || finishtimer >= 8 || selecttotal >= 3) return;
  // A pick kicks the arrow 6 * 4 = 24 pixels to the right, and the kick fades with the pause.
  // threebuffer goes on falling below 0, so without the max the arrow would drift away to the
  // left.
  const double w = 2 * std::sin(floatsin / 6) + 4 * std::max(threebuffer, 0.0);
  const double ay = selecty + 10 + (engine::req(threebuffer, 1) ? 15 : 0);
  gfx->setColour(reach >= 0 ? kYellow : engine::kWhite);
  // The arrow: a shaft and a head of 16 pixels, pointing at the slot.
  constexpr double kHead = 16;
  gfx->drawLine(x - 50 + w, ay, x - 10 + w - kHead / 2, ay, 2);
  gfx->drawTriangle(x - 10 + w, ay, x - 10 + w - kHead, ay - kHead / 2, x - 10 + w - kHead, ay + kHead / 2, false);
}

void obj_vediva_enemy::onDraw() {
  if (engine::req(swaptime, kAssemblySetUp)) {
    idealy = {0, 28, 54, 78, 100};
    for (std::size_t i = 0; i < 5; ++i) {
      cury[i] = 100;
      // Spreads the climb from 100 evenly over the 16 frames: the piece meant for 28 rises 72 / 16
      // = 4.5 a frame, and the base at 100 stays put.
      yfactor[i] = (100 - idealy[i]) / kAssemblyFrames;
    }
    // The top starts from 78 instead and needs its own step: 78 / 16 = 4.875 brings it to 0.
    cury[0] = 78;
    yfactor[0] = 4.875;
    introtimer = 0;
    swaptime = kAssembling;
    return;
  }
  if (engine::req(swaptime, kAssembling)) {
    // The pieces rise into their places, the side piece slides in.
    drawPiece(kSide, x - 2 * introtimer + 6, y + cury[2]);
    for (int i = 4; i >= 0; --i) {
      const auto k = static_cast<std::size_t>(i);
      cury[k] -= yfactor[k];
      drawPiece(part[k], x, y + cury[k]);
    }
    // Piece 1 and then the top are drawn a second time to lie over the others. headpart fits only
    // the order chosen in onCreate and is not updated by a rebuild.
    drawPiece(part[static_cast<std::size_t>(headpart)], x, y + cury[static_cast<std::size_t>(headpart)]);
    drawPiece(kTop, x, y + cury[0]);
    introtimer += 1;
    if (introtimer >= kAssemblyFrames) swaptime = kAtRest;
    return;
  }
  // Stepped before the choice below, so a stage that changes in this frame is already drawn in its
  // new form.
  stepPuzzle();
  if (engine::req(swaptime, kAtRest) || engine::req(swaptime, kOpening) || engine::req(swaptime, kClosing))
    drawBody();
  else
    drawSelection();
}

}  // namespace korvanith
