/*
 * Lays out the bolts of the members who fight, scores presses against them and starts each
 * member's strike through its hero object. The work of a frame runs from onDraw in a fixed order:
 * rows, bolts, strikes, presses, clock, closing. The vectors boltchar, boltframe and boltalive are
 * parallel, and a bolt's distance is its boltframe less the shared boltx, so advancing that one
 * clock moves them all. A strike is handed over by writing the points and the attack state on the
 * hero, which then plays it by itself.
 */
#include "battle/heroes/obj_attackpress.hpp"

#include <algorithm>
#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/battle_trace.hpp"
#include "battle/display/effects.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/heroes/fight_rules.hpp"
#include "battle/heroes/hit_effects.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/turn_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/input/input_names.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_attackpress);

namespace {

constexpr double kRowGap = 38, kRowHeight = 36, kSeparatorLength = 300, kSeparatorThickness = 3;
constexpr double kLaneLeft = 78, kSpotX = 80, kLaneFrames = 15;
constexpr double kIconX = 8, kIconY = 10, kLabelX = 42, kLabelY = 8;
constexpr double kPressFlash = 5;
constexpr double kTrailAlpha = 0.4, kPassedFade = 3;
constexpr double kSecondsToStrikes = 35;  // posttimer's lead over the closing, for the automatic strike
// Taken off posttimer when the automatic strike starts, which keeps the bars open 25 frames longer
// for it.
constexpr double kAutoRewind = 25;
constexpr double kFadeStep = 0.08;
constexpr double kFadeRight = 640, kFadeDown = 300;
constexpr double kBurstStrong = 0.2;
// Lanes by hero: blue, purple, green; bursts in the rows' light colours.
constexpr uint32_t kLaneColours[] = {0xE8A200, 0xBC47AB, 0x00C800};
constexpr uint32_t kRowLight[] = {0xFFFF80, 0xFF80FF, 0x80FF80};
constexpr uint32_t kYellow = 65535, kSeparator = 0x402040;
constexpr const char* kHeads[] = {"spr_headdava", "spr_headzared", "spr_headziriru"};

// The hero's number less one, as an index into the colour and head tables. An empty slot counts as
// hero 1, so the subtraction cannot wrap below zero.
std::size_t heroIndex(std::size_t slot) { return std::max<std::size_t>(heroOfSlot(static_cast<double>(slot)), 1) - 1; }

uint32_t mix(uint32_t a, uint32_t b, double t) {
  t = engine::clamp(t, 0, 1);
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= static_cast<uint32_t>(std::round(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// A press 2 frames late has a close of -2: the points are worked out from the distance 2, while
// the burst keeps the sign and appears 2 * 8 = 16 left of the spot. Points add up when a slot has
// several bolts. Clearing boltalive keeps the bolt from scoring twice and lets startStrikes go
// ahead.
void scoreBolt(obj_attackpress& bars, std::size_t i) {
  const double c = bars.close(i);
  const double p = std::abs(c);
  const double pts = boltPoints(p);
  const auto slot = static_cast<std::size_t>(bars.boltchar[i]);
  bars.points[slot] += pts;
  bars.boltalive[i] = 0;
  engine::Game& game = bars.game();
  auto* burst = game.world().create<obj_burstbolt>(bars.x + kSpotX + c * bars.boltspeed,
                                                   bars.y + kRowGap * static_cast<double>(slot), bars.depth - 1);
  burst->sprite_index = game.sprites().get("spr_burstbolt");
  // A perfect press bursts yellow and grows twice as fast as usual; 1 or 2 frames off keeps the
  // plain burst, and 3 or more takes the row's light colour.
  if (engine::req(p, 0)) {
    burst->image_blend = kYellow;
    burst->mag = kBurstStrong;
  } else if (p >= 3) {
    burst->image_blend = kRowLight[slot];
  }
  traceBoltPress(static_cast<double>(slot), c, pts);
}

// The living bolt in the window with the smallest close, among those `fits`
// accepts; -1 for none.
template <typename Fits>
int nearest(const obj_attackpress& bars, Fits fits) {
  int best = -1;
  for (std::size_t i = 0; i < bars.boltalive.size(); ++i) {
    if (!engine::truthy(bars.boltalive[i]) || !fits(i)) continue;
    const double c = bars.close(i);
    if (!(c > kBoltWindowLate && c < kBoltWindowEarly)) continue;
    // The signed close is compared, not the distance, so the bolt that arrived first is taken
    // first: one at -3 wins over one right on the spot. On a tie the lower index stays.
    if (best < 0 || c < bars.close(static_cast<std::size_t>(best))) best = static_cast<int>(i);
  }
  return best;
}

}  // namespace

bool obj_attackpress::buttonPerRow() const { return engine::req(global().flag[flags::kLaneButtons], 1); }

void scr_boltcheck(obj_attackpress& bars, double slot) {
  const auto s = slotIndex(slot);
  if (!s) return;
  bars.pressbuffer[*s] = kPressFlash;
  const int i = nearest(bars, [&](std::size_t b) { return engine::req(bars.boltchar[b], slot); });
  if (i >= 0) scoreBolt(bars, static_cast<std::size_t>(i));
}

void scr_boltcheck_onebutton(obj_attackpress& bars) {
  bars.pressbuffer.fill(kPressFlash);
  const int i = nearest(bars, [](std::size_t) { return true; });
  if (i < 0) return;
  // Kept as the reference for the loop below. The first bolt is no longer alive by then, so only
  // others with the same arrival score.
  const double c = bars.close(static_cast<std::size_t>(i));
  scoreBolt(bars, static_cast<std::size_t>(i));
  for (std::size_t b = 0; b < bars.boltalive.size(); ++b)
    if (engine::truthy(bars.boltalive[b]) && engine::req(bars.close(b), c)) scoreBolt(bars, b);
}

void obj_attackpress::onCreate() {
  GameState& g = global();
  BattleState& b = battle();
  for (std::size_t s = 0; s < kPartySlots; ++s) b.hittarget[s] = b.chartarget[s];
  std::vector<std::size_t> fighters;
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    havechar[s] = engine::req(g.charaction[s], command::kFight) ? 1 : 0;
    if (engine::truthy(havechar[s])) fighters.push_back(s);
  }
  diff = buttonPerRow() ? 10 : 12;
  for (const BoltPlan& plan : layoutBolts(fighters, buttonPerRow(), game().random())) {
    boltchar.push_back(static_cast<double>(plan.slot));
    boltframe.push_back(plan.frame);
    boltalive.push_back(1);
  }
  bolttotal = static_cast<double>(boltchar.size());
  const double zaredSlot = slotOfHero(2);
  // A negative slot must be ruled out before it is used as an index into charmove.
  if (engine::req(g.charauto[2], 1) && zaredSlot >= 0 && g.hp[2] >= 0 &&
      engine::req(g.charmove[static_cast<std::size_t>(zaredSlot)], 1)) {
    haveauto = 1;
    zar = zaredSlot;
  }
  // Depends on both the fighters and the automatic strike, so it comes after both are known.
  timermax = barsTimerMax(!fighters.empty(), engine::truthy(haveauto));
}

void obj_attackpress::drawRows() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  const GameState& g = global();
  gfx->setAlpha(1);
  gfx->setColour(kSeparator);
  for (int r = 1; r < 3; ++r) {
    const double top = y + kRowGap * r - kSeparatorThickness;
    gfx->drawRectangle(x, top, x + kSeparatorLength - 1, top + kSeparatorThickness - 1, false);
  }
  const int oldFont = gfx->font();
  scr_zq_set_draw_font("main");
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    // A slot that did not choose FIGHT leaves its row blank; the other rows keep their places,
    // since each row's height follows from its slot.
    if (!engine::truthy(havechar[s]) || heroOfSlot(static_cast<double>(s)) == 0) continue;
    const std::size_t h = heroIndex(s);
    const double top = y + kRowGap * static_cast<double>(s);
    // A fresh press draws the lane white, and the mix returns to the lane's colour as pressbuffer
    // runs from 5 to 0.
    const uint32_t lane =
        pressbuffer[s] > 0 ? mix(kLaneColours[h], engine::kWhite, pressbuffer[s] / kPressFlash) : kLaneColours[h];
    gfx->setColour(lane);
    // The right edge lies 15 frames of bolt travel from the spot: 120 at the default speed of 8.
    gfx->drawRectangle(x + kLaneLeft, top, x + kSpotX + kLaneFrames * boltspeed, top + kRowHeight - 1, true);
    gfx->drawRectangle(x + kSpotX, top + 1, x + kSpotX + 1, top + kRowHeight - 2, false);
    game().drawSpriteExt(game().sprites().get(kHeads[h]), 0, x + kIconX, top + kIconY, 1, 1, 0, engine::kWhite, 1);
    // With one button each row shows input 4; otherwise slots 0 to 2 show inputs 4 to 6, in the
    // order readPresses tests them.
    const double button = buttonPerRow() ? static_cast<double>(4 + s) : 4;  // confirm, cancel, menu
    gfx->setColour(engine::kWhite);
    gfx->drawText(x + kLabelX, top + kLabelY, keyName(g.input_k[static_cast<std::size_t>(button)]));
  }
  gfx->setFont(oldFont);
}

void obj_attackpress::stepBolts() {
  // Graphics may be null. Only the drawing is skipped then: bolts must still run out, because the
  // strikes wait for them.
  engine::Graphics* gfx = game().graphics();
  const engine::SpriteIndex bolt = game().sprites().get("spr_fightbolt");
  const bool trail = static_cast<long long>(boltx) % 2 == 0;
  for (std::size_t i = 0; i < boltalive.size(); ++i) {
    if (!engine::truthy(boltalive[i])) continue;
    const double c = close(i);
    // A bolt that leaves the window unpressed adds no points, but its member still strikes once it
    // is gone.
    if (c < kBoltWindowLate) {
      boltalive[i] = 0;
      continue;
    }
    const double bx = x + kSpotX + c * boltspeed;
    const double by = y + kRowGap * boltchar[i];
    // Past the spot the bolt fades over 3 frames: at -1 its alpha is 0.67.
    if (gfx) gfx->drawSpriteExt(bolt, 0, bx, by, 1, 1, 0, engine::kWhite, c >= 0 ? 1 : 1 + c / kPassedFade);
    if (trail && c >= 0) {
      auto* copy = game().world().create<obj_afterimage>(bx, by, depth - 1);
      copy->sprite_index = bolt;
      copy->image_alpha = kTrailAlpha;
    }
  }
}

void obj_attackpress::startStrike(std::size_t slot) {
  // Set even when no enemy or hero is there to strike; closeWhenReady would otherwise go on
  // waiting for this slot while enemies remain.
  attacked[slot] = 1;
  obj_heroparent* hero = heroInSlot(static_cast<double>(slot));
  if (scr_monsterpop() <= 0 || !hero) return;
  hero->points = points[slot];
  hero->state = herostate::kAttack;
  hero->attacktimer = 0;
}

void obj_attackpress::onUser(int index) {
  if (index != 1) return;
  // The event carries only its index, so the slot comes in through `target`, which has to be set
  // just before the call.
  if (const auto s = slotIndex(target)) startStrike(*s);
}

void obj_attackpress::startStrikes() {
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    if (!engine::truthy(havechar[s]) || engine::truthy(attacked[s])) continue;
    bool living = false;
    // One living bolt is enough to hold the strike back, so a member with several bolts strikes
    // once, with the sum of their points.
    for (std::size_t i = 0; i < boltalive.size(); ++i)
      if (engine::truthy(boltalive[i]) && engine::req(boltchar[i], static_cast<double>(s))) living = true;
    if (!living) {
      target = static_cast<double>(s);
      eventUser(1);
    }
  }
}

void obj_attackpress::readPresses() {
  if (scr_monsterpop() <= 0) {
    fakefade = 1;
    // Skips most of the wait once no enemy is left. With a timermax of 50, a posttimer below 15
    // jumps to 16; a later one is not set back.
    if (posttimer < timermax - kSecondsToStrikes) posttimer = timermax - kSecondsToStrikes + 1;
    return;
  }
  if (!buttonPerRow()) {
    if (button1_p()) scr_boltcheck_onebutton(*this);
    return;
  }
  const bool pressed[] = {button1_p(), button2_p(), button3_p()};
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (pressed[s] && engine::truthy(havechar[s])) scr_boltcheck(*this, static_cast<double>(s));
}

// Starts the automatic hero's strike, with fixed points instead of a press. With a timermax of 50
// it comes when posttimer reaches 16, which then falls back to -9 so that the swing and the hit
// have time to play. autoed is set before the hero is looked up, so it is tried only once.
void obj_attackpress::automaticStrike() {
  const auto s = static_cast<std::size_t>(zar);
  obj_heroparent* hero = heroInSlot(zar);
  autoed = 1;
  posttimer -= kAutoRewind;
  if (!hero) return;
  const auto aim = slotIndex(battle().chartarget[s]);
  // A target marked in automiss turns the strike into one with 0 points.
  hero->points = aim && engine::req(battle().automiss[*aim], 1) ? 0 : kAutoStrikePoints;
  hero->state = herostate::kAttack;
  hero->attacktimer = 0;
  // heroStrikeHit reads this to tell an automatic kill from one by the player.
  hero->is_auto_zared = 1;
}

void obj_attackpress::closeWhenReady() {
  const bool anyEnemy = scr_monsterpop() > 0;
  bool ready = !anyEnemy;
  if (anyEnemy) {
    // With enemies left, each fighter must have started its strike. When nobody chose FIGHT the
    // loop finds nothing to wait for, and the wait begins at once.
    ready = true;
    for (std::size_t s = 0; s < kPartySlots; ++s)
      if (engine::truthy(havechar[s]) && !engine::truthy(attacked[s])) ready = false;
  }
  if (!ready) return;
  posttimer += 1;
  if (posttimer > timermax - kSecondsToStrikes && engine::truthy(haveauto) && !engine::truthy(autoed) && anyEnemy)
    automaticStrike();
  // Once past timermax, the code below runs again on each frame until the fade ends and the bars
  // are destroyed, so whatever is added here repeats too.
  if (posttimer <= timermax) return;
  fade = 1;
  game().world().with<obj_heroparent>([](obj_heroparent& hero) {
    if (engine::req(hero.state, herostate::kAttack)) hero.state = herostate::kIdle;
    // Cleared for the next turn: a hero whose attacked or itemed stayed at 1 would not start its
    // next strike or cast.
    hero.attacked = 0;
    hero.itemed = 0;
  });
  if (anyEnemy) {
    global().mnfight = mnfight::kTalk;
    global().myfight = myfight::kEnemies;
  } else {
    scr_wincombat();
  }
}

void obj_attackpress::onDraw() {
  drawRows();
  stepBolts();
  // Runs before the presses are read, so a bolt scored in this frame starts its strike in the next
  // one.
  startStrikes();
  readPresses();
  // Advanced only after the presses, which are thus judged against the positions just drawn.
  boltx += 1;
  // There is no floor at 0; drawRows treats anything at or below it as no flash.
  for (double& f : pressbuffer) f -= 1;
  closeWhenReady();
  // The fake fade darkens by the same counter, so a real fade that follows it carries on from
  // there. From 0 it takes 13 frames to pass 1.
  if (engine::truthy(fade) || engine::truthy(fakefade)) fadeamt += kFadeStep;
  if (engine::Graphics* gfx = game().graphics(); gfx && fadeamt > 0) {
    gfx->setColour(0);
    gfx->setAlpha(engine::clamp(fadeamt, 0, 1));
    gfx->drawRectangle(x - 1, y - 1, x + kFadeRight, y + kFadeDown, false);
    gfx->setAlpha(1);
  }
  // Needs the real fade: the fake one may turn the panel black, but the bars must live on to end
  // the turn.
  if (engine::truthy(fade) && fadeamt > 1) destroy();
}

void obj_attackpress::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, havechar);
  ENGINE_FIELD(v, points);
  ENGINE_FIELD(v, attacked);
  ENGINE_FIELD(v, boltchar);
  ENGINE_FIELD(v, boltframe);
  ENGINE_FIELD(v, boltalive);
  ENGINE_FIELD(v, boltx);
  ENGINE_FIELD(v, posttimer);
  ENGINE_FIELD(v, timermax);
  ENGINE_FIELD(v, haveauto);
  ENGINE_FIELD(v, autoed);
  ENGINE_FIELD(v, fade);
}

}  // namespace korvanith
