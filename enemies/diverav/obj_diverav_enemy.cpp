/*
 * Runs a quick-press act on top of the regular enemy's battle turn and draws the enemy squashed to
 * match. performAct puts up the text, opens a press window and sets actcon; stepAct then runs
 * pressWindow each step and moves the turn on once the window has closed or the text is gone.
 * Presses raise blowamt, which onDraw turns into a narrower sprite. onDraw also counts
 * blowanimtimer down, and pressWindow reads it to decide when dust settles back, so the step and
 * draw code depend on each other.
 */
#include "enemies/diverav/obj_diverav_enemy.hpp"

#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/turn_scripts.hpp"
#include "enemies/regular/enemy_profiles.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_names.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/effects/effects_anim.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_diverav_enemy);

namespace {

constexpr int kDustPuff = 2;
constexpr int kBlow = 2, kBlowAll = 3, kSplash = 4;
constexpr double kConfirmButton = 4;
constexpr double kCleanMercy = 100;
// The acts' stages: a press window is open; the text is up and the clean
// diverav is spared once it is gone; every diverav is clean and all are
// spared once the text is gone.
constexpr double kPressing = 10, kSpareWhenRead = 20, kSpareAllWhenRead = 30;
// A press is worth 12 and the goal is 100, so eight presses give 96 and the ninth gives 108. With
// one press taken every second frame at best, the 90 frames leave room for about 45.
constexpr double kWindowFrames = 90, kPressEvery = 2, kPressAnimation = 20, kPressShake = 5, kDustPerPress = 12;
constexpr double kCleanAt = 100;
constexpr int kPuffsPerPress = 6, kPuffsWhenClean = 15;
constexpr double kRareOdds = 49;
constexpr double kGraze = 9, kTime = 3, kDamagePerAttack = 5;
constexpr double kRabbits = 30, kCarrots = 32;
constexpr double kFramesPerLook = 5;

}  // namespace

void obj_diverav_enemy::onCreate() {
  obj_regularenemy::onCreate();
  blowtimer = 180;
  // This falls only while a window is open, so if the single act comes first, its window takes a
  // press from its third step on.
  blowbuffer = 3;
  // Measured before any squash; onDraw centres the narrowed sprite against this width.
  startWidth_ = spriteWidth();
}

void obj_diverav_enemy::walkFields(engine::GlobalsVisitor& v) {
  obj_regularenemy::walkFields(v);
  ENGINE_FIELD(v, blowamt);
  ENGINE_FIELD(v, blown);
  ENGINE_FIELD(v, blowing);
  ENGINE_FIELD(v, blowtimer);
  ENGINE_FIELD(v, blow_wait);
  ENGINE_FIELD(v, blowbuffer);
  ENGINE_FIELD(v, bunnycount);
}

// Four lines and a rare fifth; once clean, the clean versions.
void obj_diverav_enemy::chooseTalk() {
  GameState& g = global();
  const std::vector<std::string>& talk = profile().lines.talk;
  const auto i = static_cast<std::size_t>(game().random().irandom(3));
  // One chance in 50, drawn apart from i, so the rare line can replace whichever ordinary one came
  // up.
  const bool rare = engine::req(game().random().irandom(kRareOdds), 0);
  g.msg[0] = lineOf(i < talk.size() ? talk[i] : std::string(), "talk");
  if (rare) g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_diverav_enemy_talk_rare"));
  if (engine::req(blown, 1)) {
    if (rare || i == 0) g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_diverav_enemy_talk_clean_0"));
    if (!rare && i == 1) g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_diverav_enemy_talk_clean_1"));
    if (!rare && i == 2) g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_diverav_enemy_talk_clean_2"));
    if (!rare && i == 3) g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_diverav_enemy_talk_clean_3"));
  }
}

void obj_diverav_enemy::attack() {
  auto* bullets = game().world().create<obj_dbulletcontroller>(x, y);
  bullets->type = engine::req(game().random().irandom(1), 0) ? kRabbits : kCarrots;
  bullets->target = mytarget;
  // An attack value of 6 gives a damage of 30.
  bullets->damage = global().monsterat[slot()] * kDamagePerAttack;
  bullets->grazepoints = kGraze;
  bullets->timepoints = kTime;
}

bool obj_diverav_enemy::performAct(int actingValue) {
  const std::string confirm = scr_get_input_name(kConfirmButton);
  switch (actingValue) {
    case kBlow:
      // A clean diverav opens no window; stepAct spares it once this page is gone.
      if (engine::req(blown, 1)) {
        setPages({scr_zq_get_lang_string("obj_diverav_enemy_act_blow_clean")});
        actcon = kSpareWhenRead;
        return true;
      }
      setPages({scr_zq_get_subst_string(scr_zq_get_lang_string("obj_diverav_enemy_act_blow"), {confirm})});
      // blowamt is not reset, so dust blown in an earlier window still counts in this one.
      blowing = 1;
      blowtimer = kWindowFrames;
      actcon = kPressing;
      return true;
    case kBlowAll:
      setPages({scr_zq_get_subst_string(scr_zq_get_lang_string("obj_diverav_enemy_act_blow_all"), {confirm})});
      // Must follow setPages: when all are clean it puts its own line in msg[0], over the page set
      // here.
      openEveryWindow();
      return true;
    case kSplash:
      setPages({scr_monsterpop() > 1 ? scr_zq_get_lang_string("obj_diverav_enemy_act_splash_many")
                                     : scr_zq_get_lang_string("obj_diverav_enemy_act_splash")});
      missEveryEnemy(scr_zq_get_lang_string("obj_diverav_enemy_remark_splashed"));
      return true;
    default:
      return false;
  }
}

// Every diverav counts the same presses in a window of its own; the act
// ends with the acting diverav's window. All clean already: they are all
// spared together once the page is read.
void obj_diverav_enemy::openEveryWindow() {
  blowing = 1;
  blowtimer = kWindowFrames;
  actcon = kPressing;
  engine::World& world = game().world();
  const engine::InstanceId actor = id;
  // The counts are cleared in a pass of their own, because the next pass adds to the actor's count
  // while it visits the others.
  world.with<obj_diverav_enemy>([actor](obj_diverav_enemy& d) {
    d.bunnycount = 0;
    d.bunnyid = actor;
  });
  world.with<obj_diverav_enemy>([this](obj_diverav_enemy& d) {
    // This bunnycount is the actor's, not d's: with three diveravs of which one is clean it ends
    // at 2.
    if (engine::req(d.blown, 0)) bunnycount += 1;
    d.blowbuffer = kPressEvery;
    // Zero holds this diverav's clock still until its first counted press.
    d.blow_wait = 0;
    d.blowing = 1;
    d.blowtimer = kWindowFrames;
  });
  if (engine::req(bunnycount, 0)) {
    world.with<obj_diverav_enemy>([](obj_diverav_enemy& d) {
      // Takes back the windows just opened, the actor's included. Its actcon leaves the pressing
      // stage too, otherwise stepAct would see a closed window and end the act without sparing
      // anyone.
      d.blowing = 0;
      d.blowtimer = -1;
      d.actcon = kSpareAllWhenRead;
    });
    global().msg[0] = orStandIn(scr_zq_get_lang_string("obj_diverav_enemy_act_blow_all_clean"));
  }
}

void obj_diverav_enemy::pressWindow() {
  // Comes before the press is read, so the frame of the press that starts the clock costs no time.
  if (engine::req(blow_wait, 1)) blowtimer -= 1;
  blowbuffer -= 1;
  // A press keeps blowanimtimer above 0 for 20 draws; after that the dust settles back by 1 a
  // step. From 60, a pause of 30 frames leaves about 50.
  if (blowamt > 0 && blowanimtimer <= 0) blowamt -= 1;
  if (blowbuffer <= 0 && button1_p()) {
    blow_wait = 1;
    snd_stop("snd_puff");
    // The pitch follows the dust blown before this press: 1 on the first, 1.12 on the second and,
    // without a pause, 1.96 on the ninth.
    snd_pitch(snd_play("snd_puff"), 1 + blowamt / 100);
    onoff = 0;
    shakeamt = kPressShake;
    blowamt += kDustPerPress;
    blowbuffer = kPressEvery;
    blowanimtimer = kPressAnimation;
    for (int i = 0; i < kPuffsPerPress; ++i) eventUser(kDustPuff);
  }
  // The clean test comes after this, so a press on the window's last frame can still reach the
  // goal.
  if (blowtimer <= 0) blowing = 0;
  if (blowamt >= kCleanAt && engine::req(blown, 0)) {
    scr_mercyadd(myself, kCleanMercy);
    // Must change before the puffs below are made, since onUser reads it: these 15 come out
    // opaque, while the 6 of the same press were half transparent.
    blown = 1;
    blowing = 0;
    blowanimtimer = 0;
    for (int i = 0; i < kPuffsWhenClean; ++i) eventUser(kDustPuff);
  }
}

void obj_diverav_enemy::stepAct() {
  // Runs first, so a window that closes in this step also ends the act in this step.
  if (engine::req(blowing, 1)) pressWindow();
  if (engine::req(actcon, kPressing) && engine::req(blowing, 0)) {
    closeWriters();
    actcon = 1;
  } else if (engine::req(actcon, kSpareWhenRead) && !anyWriter()) {
    actcon = 0;
    scr_attackphase();
    eventUser(enemyevent::kSpared);
  } else if (engine::req(actcon, kSpareAllWhenRead) && !anyWriter()) {
    // The first diverav to see it spares them all; the turn goes on once.
    std::vector<obj_diverav_enemy*> all;
    game().world().with<obj_diverav_enemy>([&](obj_diverav_enemy& d) {
      d.actcon = 0;
      all.push_back(&d);
    });
    scr_attackphase();
    // Sparing waits until the walk over the world is done, so nothing the event does to an
    // instance can disturb that walk.
    for (obj_diverav_enemy* d : all) d->eventUser(enemyevent::kSpared);
  }
}

void obj_diverav_enemy::onUser(int index) {
  if (index != kDustPuff) {
    obj_regularenemy::onUser(index);
    return;
  }
  engine::Random& rnd = game().random();
  const double w = spriteWidth(), h = spriteHeight();
  // The margins keep puffs off the left and top edges: with a width of 80 the offset across runs
  // from 10 to 80.
  auto* puff = game().world().create<obj_animation>(x + 10 + rnd.random(w - 10), y + 20 + rnd.random(h - 20));
  puff->sprite_index = game().sprites().find("spr_dustball");
  puff->image_index = 1;
  puff->image_speed = 0.5;
  puff->image_xscale = puff->image_yscale = kDarkWorldScale;
  puff->motionSet(rnd.randomRange(10, 80), 6);
  puff->gravity = 0.7;
  puff->gravity_direction = 0;
  puff->friction = 0.4;
  const bool clean = engine::req(blown, 1);
  puff->image_alpha = clean ? 1 : 0.5;
  puff->depth = clean ? -10 : 15;
}

// The press shake runs in cycles of three frames (-a, +a, +a), a falling by
// 1 each cycle.
void obj_diverav_enemy::drawPressed(double drawX, double scale) {
  onoff += 1;
  if (onoff > 3) {
    onoff = 1;
    shakeamt = std::max(0.0, shakeamt - 1);
  }
  ashake = engine::req(onoff, 1) ? -shakeamt : shakeamt;
  // At a scale of 1.5 or less the second frame of the hurt sprite is used, drawn 0.5 wider and 8
  // pixels further left, so a scale of 1.4 is drawn at 1.9.
  const bool squashed = scale <= 1.5;
  const double drawScale = squashed ? scale + 0.5 : scale;
  if (engine::Graphics* gfx = game().graphics())
    gfx->drawSpriteExt(hurtsprite, squashed ? 1 : 0, drawX + ashake - (squashed ? 8 : 0), y, drawScale, image_yscale, 0,
                       engine::kWhite, image_alpha);
}

void obj_diverav_enemy::onDraw() {
  GameState& g = global();
  BattleState& b = battle();
  const std::size_t s = slot();
  animsiner += 1;
  const double scale = engine::req(blown, 1) ? kDarkWorldScale : kDarkWorldScale - blowamt / 100;
  image_xscale = scale;
  // Half the lost width keeps the middle in place: 80 at the start and 60 now shift the sprite 10
  // to the right. image_xscale has to be set first, as the current width depends on it.
  const double drawX = x + (startWidth_ - spriteWidth()) / 2;
  blowanimtimer -= 1;
  // With the timer set to 20 by a press, the pressed picture shows for 13 draws, 19 down to 7. It
  // returns ahead of the hurt branch, so hurttimer stands still meanwhile.
  if (blowanimtimer > 6 && engine::req(blown, 0)) {
    drawPressed(drawX, scale);
    return;
  }
  if (engine::req(state, enemystate::kHurt)) {
    tireWhenLow();
    hurttimer -= 1;
    if (hurttimer < 0) {
      // There is no return here: control falls through to the idle drawing below, so the frame in
      // which the hurt ends is not left blank.
      state = enemystate::kIdle;
    } else {
      if (engine::req(g.monster[s], 0)) {
        defeatReaction();
        return;
      }
      stepHurtShake();
      const bool squashed = scale <= 1.5;
      drawLook(hurtsprite, squashed ? 1 : 0, drawX + shakex - (squashed ? 8 : 0));
      return;
    }
  }
  if (!engine::req(state, enemystate::kIdle)) return;
  sprite_index = b.mercymod[s] >= b.mercymax[s] || engine::req(blown, 1) ? sparedsprite : idlesprite;
  image_index = std::floor(animsiner / kFramesPerLook);
  drawLook(sprite_index, image_index, drawX);
  drawHighlight(drawX, y);
}

}  // namespace korvanith
