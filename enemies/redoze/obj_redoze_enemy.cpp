/*
 * Plays the redoze in battle: its eye, its bursts of shots, its own acts and its sleep. attack()
 * counts who still fights and sets eyecon to shooting; onStep then runs one of shoot(), windDown()
 * and sweepIdle() a frame, and the turn timer moves eyecon along them in that order. performAct()
 * starts an act, and the lullaby goes on over many frames in stepAct() until endLullaby().
 * sleeping overrides eyecon in each step, and a hit, handled in onDraw(), clears it. A mercy of
 * 100 or more in its slot keeps it from shooting.
 */
#include "enemies/redoze/obj_redoze_enemy.hpp"

#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/soul/obj_heart.hpp"
#include "battle/soul/soul_objects.hpp"
#include "enemies/regular/enemy_profiles.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_redoze_enemy);

namespace {

constexpr int kDoze = 2, kLullaby = 3, kBlanket = 4;
constexpr double kSleepMercy = 100;
constexpr double kTired = 1;
constexpr double kIdleEye = 0, kWindDown = 10, kShooting = 20, kAsleep = 999;
// The lullaby's stages: Ziriru sings; then the song ends once its page is gone.
constexpr double kSinging = 10, kSongDone = 11;
constexpr double kSingFrames = 30, kSingAnimation = 0.2;
constexpr double kZared = 2;
constexpr double kEyeX = 28, kEyeY = 32, kEyeReach = 8;
constexpr double kShotsInBurst = 3, kShotSpeed = 2, kShotTime = 2.5, kDamagePerAttack = 5;
constexpr double kAimWithin = 25, kFireFrom = 120, kFireTo = 240;
constexpr double kBodyFrames = 0.25, kAwakeFrame = 0.5;
constexpr double kFlyX = 12, kFlyY = -4;
constexpr double kNoRedozesTurn = 10;
constexpr double kTalkFrames = 60, kTalkSkipAfter = 5, kLongBubble = 3, kBubbleOffsetX = -160;

// How many bursts an attacking redoze fires, and the pause after each, by
// how many redozes attack.
double burstsFor(double attackers) { return attackers >= 3 ? 3 : attackers >= 2 ? 4 : 5; }
// With the counting in shoot() this gives a lone attacker 5 bursts of three shots, each of two
// attackers 4 bursts of two, and each of three 3 bursts of two. onStep lowers the pause in the
// very frame that sets it, and it must fall below 0, so after a pause of 10 the next shot comes 11
// frames later at the earliest.
double pauseFor(double attackers) { return attackers >= 3 ? 22 : attackers >= 2 ? 13 : 10; }

// Takes the shorter way round the circle: 350 and 10 differ by 340, which becomes 20.
double angleGap(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

}  // namespace

void obj_redoze_enemy::onCreate() {
  obj_regularenemy::onCreate();
  talkmax = kTalkFrames;
  skipAfter = kTalkSkipAfter;
}

void obj_redoze_enemy::walkFields(engine::GlobalsVisitor& v) {
  obj_regularenemy::walkFields(v);
  ENGINE_FIELD(v, eyecon);
  ENGINE_FIELD(v, eye_angle);
  ENGINE_FIELD(v, eye_radius);
  ENGINE_FIELD(v, redozetotal);
  ENGINE_FIELD(v, maxshot);
  ENGINE_FIELD(v, shotcount);
  ENGINE_FIELD(v, totalshotcount);
  ENGINE_FIELD(v, sleeping);
  ENGINE_FIELD(v, lullabied);
}

// It says nothing: the bubble opens blank and goes at once, and the talk
// waits its 60 frames, or a confirm from its 7th on.
void obj_redoze_enemy::openTalk() {
  // The same test as in attack(): one that will not shoot needs no target.
  if (battle().mercymod[slot()] < kSleepMercy) scr_randomtarget(*this);
  if (!game().world().exists<obj_darkener>()) game().world().create<obj_darkener>(0, 0);
  global().msg[0] = std::string(1, ' ');  // (a literal here trips a false warning of the compiler)
  if (engine::Instance* bubble = scr_enemyblcon(x + kBubbleOffsetX, y, kLongBubble)) {
    // The writer is found through the bubble's mywriter, so it has to go before the bubble does.
    if (auto* b = dynamic_cast<obj_battleblcon*>(bubble))
      if (engine::Instance* writer = game().world().find(b->mywriter)) writer->destroy();
    bubble->destroy();
  }
  talked = 1;
  talktimer = 0;
}

void obj_redoze_enemy::attack() {
  const GameState& g = global();
  // Counts each enemy at 100 mercy or more, whatever its type. With three enemies and one of them
  // asleep, redozetotal is 3 - 1 = 2, so the other two fire up to 4 bursts each.
  double spareable = 0;
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (engine::req(g.monster[s], 1) && battle().mercymod[s] >= kSleepMercy) spareable += 1;
  redozetotal = scr_monsterpop() - spareable;
  maxshot = burstsFor(redozetotal);
  // Every redoze can be spared: nobody shoots and the enemies' turn is short.
  if (redozetotal <= 0) {
    maxshot = 6;
    battle().turntimer = kNoRedozesTurn;
  }
  shotcount = 0;
  totalshotcount = 0;
  shotbuffer = 8;
  if (battle().mercymod[slot()] < kSleepMercy) eyecon = kShooting;
}

void obj_redoze_enemy::onStep() {
  obj_regularenemy::onStep();
  if (engine::req(eyecon, kShooting)) {
    shoot();
  } else if (engine::req(eyecon, kWindDown)) {
    windDown();
  } else if (engine::req(eyecon, kIdleEye)) {
    sweepIdle();
  }
  siner += 1;
  shotbuffer -= 1;
  // Comes after the branches and so wins over what they set. 999 matches none of them, and a
  // redoze woken by a hit keeps it until attack() sets it shooting again.
  if (engine::req(sleeping, 1)) eyecon = kAsleep;
  // The second pass is for negative angles: -30 becomes 330.
  eye_angle = std::fmod(std::fmod(eye_angle, 360.0) + 360.0, 360.0);
  eyex = engine::lengthdirX(eye_radius, eye_angle);
  eyey = engine::lengthdirY(eye_radius, eye_angle);
}

void obj_redoze_enemy::shoot() {
  spinspeed = std::min(10.0, spinspeed + 1);
  // onStep adds 1 more each frame, so at full spin siner gains 1.5 a frame for a lone redoze and
  // 2.25 in company, and the lone eye sweeps slower. The angle swings between 110 and 250 degrees.
  siner += redozetotal > 1 ? spinspeed / 8 : spinspeed / 20;
  eye_angle = 180 + 70 * std::sin(siner / 8);
  eye_radius = std::min(kEyeReach, eye_radius + 1);
  const double ex = x + kEyeX + eyex, ey = y + kEyeY + eyey;
  // With no soul this stays 0, which is at least 110 degrees from any angle of the sweep, so
  // nothing is fired.
  double toSoul = 0;
  if (const obj_heart* soul = game().world().first<obj_heart>())
    toSoul = engine::pointDirection(ex, ey, soul->x + 8, soul->y + 8);
  if (angleGap(toSoul, eye_angle) < kAimWithin && eye_angle >= kFireFrom && eye_angle <= kFireTo && shotbuffer < 0 &&
      shotcount < kShotsInBurst && totalshotcount < maxshot) {
    // A lone redoze's burst is three shots; with company, two.
    shotcount += 1;
    // In company each shot counts double: 2, then 4, which passes 3 and closes the burst.
    if (redozetotal >= 2 && redozetotal <= 3) shotcount += 1;
    // Only the end of a burst sets shotbuffer, so the shots within one can follow frame by frame
    // while the eye stays near the soul.
    if (shotcount >= kShotsInBurst) {
      totalshotcount += 1;
      shotcount = 0;
      shotbuffer = pauseFor(redozetotal);
    }
    snd_play("snd_damage");
    if (auto* shot = game().world().create<obj_regularbullet>(ex, ey); shot->alive()) {
      shot->motionSet(eye_angle, kShotSpeed);
      shot->friction = redozetotal <= 1 ? -0.12 : -0.11;
      shot->timepoints = kShotTime;
      shot->target = mytarget;
      shot->damage = global().monsterat[slot()] * kDamagePerAttack;
      shot->sprite_index = game().sprites().find("spr_diamondbullet");
      shot->image_angle = eye_angle;
    }
  }
  if (battle().turntimer < 10) eyecon = kWindDown;
}

void obj_redoze_enemy::windDown() {
  // Reaches every regular bullet, whoever fired it, so two redozes winding down together take 0.2
  // off its alpha each frame.
  game().world().with<obj_regularbullet>([](obj_regularbullet& b) {
    b.active = 0;
    b.image_alpha -= 0.1;
  });
  image_index = 0;
  // From 8 the radius needs eight frames to drop below 0.5, where the eye snaps to the middle.
  eye_radius *= 0.7;
  if (eye_radius < 0.5) {
    eye_radius = 0;
    eye_angle = 0;
  }
  if (battle().turntimer <= 1) eyecon = kIdleEye;
}

// The eye looks about, and the body leans the way it sweeps.
void obj_redoze_enemy::sweepIdle() {
  eye_angle = 180 + 30 * std::sin(siner / 8);
  eye_radius = std::min(kEyeReach, eye_radius + 2);
  // addup remembers which end was passed last: on the way up from 160 the body shows frame 1,
  // beyond 200 frame 0, on the way back frame 3, and below 160 frame 2.
  image_index = engine::req(addup, 0) ? 1 : 3;
  if (eye_angle > 200) {
    image_index = 0;
    addup = 1;
  }
  if (eye_angle < 160) {
    image_index = 2;
    addup = 0;
  }
}

std::string obj_redoze_enemy::battleLine() const {
  std::string line = obj_regularenemy::battleLine();
  // endLullaby() writes this remark to the enemies, and equal text is how the panel line learns of
  // it, so both places must use the same key.
  if (battle().monstercomment[slot()] == scr_zq_get_lang_string("obj_redoze_enemy_remark_sleepy"))
    line = scr_zq_get_lang_string("obj_redoze_enemy_flavour_sleepy");
  return line;
}

void obj_redoze_enemy::fallAsleep() {
  sleeping = 1;
  scr_mercyadd(myself, kSleepMercy);
}

bool obj_redoze_enemy::performAct(int actingValue) {
  switch (actingValue) {
    case kDoze:
      setPages({scr_zq_get_lang_string("obj_redoze_enemy_act_doze")});
      fallAsleep();
      return true;
    case kLullaby:
      startLullaby();
      actcon = kSinging;
      return true;
    case kBlanket:
      setPages({scr_monsterpop() > 1 ? scr_zq_get_lang_string("obj_redoze_enemy_act_blanket_many")
                                     : scr_zq_get_lang_string("obj_redoze_enemy_act_blanket")});
      missEveryEnemy(scr_zq_get_lang_string("obj_redoze_enemy_remark_tucked"));
      return true;
    default:
      return false;
  }
}

// Successive lullabies of one battle alternate the two songs. Ziriru's
// battle body gives way to a marker that sings.
void obj_redoze_enemy::startLullaby() {
  GameState& g = global();
  // The music paused here, the song, the hidden hero and the singing marker are all put back or
  // removed by endLullaby(), which needs lullabyVoice_ and zirsing for that.
  snd_pause(g.batmusic[1]);
  const bool first = engine::req(lullabied, 0);
  lullabyVoice_ = snd_play(first ? "snd_lullaby_0" : "snd_lullaby_1");
  game().world().with<obj_redoze_enemy>([first](obj_redoze_enemy& r) { r.lullabied = first ? 1 : 0; });
  setPages({scr_zq_get_lang_string("obj_redoze_enemy_act_lullaby")});
  if (obj_heroziriru* ziriru = game().world().first<obj_heroziriru>()) {
    ziriru->visible = false;
    if (obj_marker* singer = scr_dark_marker(ziriru->x, ziriru->y, game().sprites().find("spr_ziriru_sing"))) {
      singer->image_speed = kSingAnimation;
      zirsing = singer->id;
    }
  }
  lullatimer = 0;
}

void obj_redoze_enemy::endLullaby() {
  GameState& g = global();
  if (engine::Instance* singer = game().world().find(zirsing)) singer->destroy();
  zirsing = engine::kNoone;
  if (obj_heroziriru* ziriru = game().world().first<obj_heroziriru>()) ziriru->visible = true;
  snd_stop(lullabyVoice_);
  snd_resume(g.batmusic[1]);
  g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_redoze_enemy_act_lullaby_result"));
  // With others still awake in the battle, Zared nods off too.
  if (scr_monsterpop() > 1) {
    for (std::size_t s = 0; s < kPartySlots; ++s) {
      if (!engine::req(g.char_[s], kZared)) continue;
      if (!engine::req(g.charcond[s], kCondAsleep)) {
        g.charcond[s] = kCondAsleep;
        g.faceaction[s] = face::kAsleep;
        g.charmove[s] = 0;
        g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_redoze_enemy_act_lullaby_zared"));
      }
    }
  }
  // Only this redoze falls asleep. The loop below gives every enemy the remark and the tired
  // status, but no mercy.
  fallAsleep();
  const std::string sleepy = scr_zq_get_lang_string("obj_redoze_enemy_remark_sleepy");
  game().world().with<obj_monsterparent>([&](obj_monsterparent& m) {
    // myself is a number that could lie outside the slots; the clamp keeps a value such as -1 from
    // being cast to a huge index.
    const auto s = static_cast<std::size_t>(engine::clamp(m.myself, 0, kPartySlots - 1));
    battle().monstercomment[s] = sleepy;
    battle().monsterstatus[s] = kTired;
  });
  scr_battletext_default();
  actcon = 1;
}

void obj_redoze_enemy::stepAct() {
  // The song lasts at least 30 frames even if its page is closed sooner, and a page left open
  // holds it longer. endLullaby() sets actcon to 1, so it runs once.
  if (engine::req(actcon, kSinging)) {
    lullatimer += 1;
    if (lullatimer >= kSingFrames) actcon = kSongDone;
  } else if (engine::req(actcon, kSongDone) && !anyWriter()) {
    endLullaby();
  }
}

void obj_redoze_enemy::drawEye(double drawX) {
  if (engine::req(sleeping, 1)) return;
  if (engine::Graphics* gfx = game().graphics())
    gfx->drawSpriteExt(game().sprites().find("spr_darkredoze_eye"), 0, drawX + kEyeX + eyex, y + kEyeY + eyey,
                       kDarkWorldScale, kDarkWorldScale, 0, engine::kWhite, image_alpha);
}

void obj_redoze_enemy::onDraw() {
  GameState& g = global();
  BattleState& b = battle();
  const std::size_t s = slot();
  if (engine::req(state, enemystate::kHurt)) {
    tireWhenLow();
    // A hit wakes it, and the sleep's mercy goes.
    if (engine::req(sleeping, 1)) {
      // Takes back the 100 that fallAsleep() added, but not below 0: 120 would become 20, and 60
      // would become 0.
      b.mercymod[s] = std::max(0.0, b.mercymod[s] - kSleepMercy);
      sleeping = 0;
    }
    hurttimer -= 1;
    if (hurttimer < 0) {
      // With the state idle again the code runs on to the idle drawing below, so the frame that
      // ends the hurt time is not left blank.
      state = enemystate::kIdle;
    } else {
      if (engine::req(g.monster[s], 0)) {
        setHspeed(kFlyX);
        setVspeed(kFlyY);
      }
      stepHurtShake();
      drawLook(hurtsprite, 0, x + shakex);
      drawEye(x + shakex);
      return;
    }
  }
  if (!engine::req(state, enemystate::kIdle)) return;
  if (engine::req(sleeping, 1)) {
    sprite_index = sparedsprite;
    // Goes from 5 to 0.5 in 18 draws and stays there. Waking does not reset it, so a second sleep
    // shows the last picture at once.
    if (sleep_index > kAwakeFrame) sleep_index -= kBodyFrames;
    image_index = sleep_index;
  } else {
    sprite_index = idlesprite;
  }
  drawLook(sprite_index, image_index, x);
  drawEye(x);
  drawHighlight(x, y);
}

}  // namespace korvanith
