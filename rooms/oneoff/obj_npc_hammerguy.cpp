/*
 * Runs a character who asks a question and then, depending on con, heals the party or makes one of
 * two trades with his hammer. onUser opens the question and takes control from the player through
 * interact. A service begins once con reads 10, 30 or 50 and the box has closed; onStep and alarm
 * 4 then count con up through wind-up, swing and closing text to 18, 38 or 58. There control is
 * given back and con returns to 0. The song paused at the wind-up resumes in endOfSwing.
 */
#include "rooms/oneoff/obj_npc_hammerguy.hpp"

#include <cmath>

#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/inventory/dark_lists.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_npc_hammerguy);

namespace {

constexpr double kQuestion = 315;
constexpr double kDarkStyle = 6;
constexpr double kTalkSpeed = 0.2, kIdleSpeed = 0.05, kRestSpeed = 0.1, kSwingSpeed = 0.5;
constexpr int kStepAlarm = 4;
// Each is the first con of its band: healing runs from 10 to 18, the tart from 30 to 38, the key
// from 50 to 58. The bands must not overlap, since serviceOf tells them apart by range.
constexpr double kHeal = 10, kFirstTrade = 30, kSecondTrade = 50;  // the wind-ups
constexpr double kWindUp = 30, kStrike = 36, kShowTrade = 50;
constexpr double kBlowFrame = 4, kSwingFrames = 10;
constexpr double kMarkerDepth = 400000;
constexpr double kReleaseLockout = 10;
constexpr double kCrackedTart = 3, kWholeKey = 5, kKeyHandle = 4, kKeyShaft = 6, kKeyTeeth = 7;
constexpr double kZared = 2, kZiriru = 3;

struct Pose {
  double x, y;
  const char* sprite;
};
constexpr Pose kLeaderPose{390, 125, "spr_hammerguy_struck_dava"};
constexpr Pose kZaredPose{380, 110, "spr_hammerguy_struck_zared"};
constexpr Pose kZiriruPose{390, 140, "spr_hammerguy_struck_ziriru"};
constexpr Pose kTartPose{385, 160, "spr_hammerguy_trade_tart"};
constexpr Pose kKeyPose{390, 170, "spr_hammerguy_trade_key"};

// Tests from the top, so slots holding 1, 0 and 3 give 2, and the empty slot between still gets
// its turn.
double highestOccupiedSlot() {
  const GameState& g = global();
  if (g.char_[2] > 0) return 2;
  if (g.char_[1] > 0) return 1;
  return 0;
}

// The wind-up step (10, 30 or 50) this `con` belongs to.
double serviceOf(double con) { return con >= kSecondTrade ? kSecondTrade : con >= kFirstTrade ? kFirstTrade : kHeal; }

}  // namespace

void obj_npc_hammerguy::onCreate() {
  obj_interactablesolid::onCreate();
  sprite_index = game().sprites().get("spr_hammerguy");
  image_xscale = image_yscale = kDarkWorldScale;
  con = 0;
  image_speed = kIdleSpeed;
  hitmode = 0;
  scr_depth(*this);
}

void obj_npc_hammerguy::onUser(int index) {
  if (index != 0) return;
  GameState& g = global();
  g.typer = kDarkStyle;
  g.fc = 0;
  g.fe = 0;
  g.interact = 1;
  image_speed = kTalkSpeed;
  g.flag[flags::kTextMood] = 0;
  g.msc = kQuestion;
  scr_text(kQuestion, this);
  // 3 marks an open talk; while con is 0, onStep looks for it to release the player once the box
  // is gone.
  myinteract = 3;
  mydialoguer = openDialogueBox();
  // Counted after scr_text, which therefore gets this instance with the number of earlier talks.
  talked += 1;
}

// Ends the waits at con 11, 31 and 51 (wind-up), 14 (a strike) and 34 (the trade on show). onStep
// has no branch for these values, so con stands still until this adds one.
void obj_npc_hammerguy::onAlarm(int index) {
  if (index == kStepAlarm) con += 1;
}

// Hides the member in slot charcycle and puts a struck pose in its place. The caller sets con to
// 14 afterwards, so that the alarm started here leads to 15.
void obj_npc_hammerguy::strikeSlot() {
  engine::World& world = game().world();
  GameState& g = global();
  const auto s = static_cast<std::size_t>(engine::clamp(charcycle, 0, 2));
  chartype = g.char_[s];
  // Stays null for a follower slot that holds neither Zared nor Ziriru; then no marker is made,
  // but the alarm still runs its full length.
  const Pose* pose = nullptr;
  if (s == 0) {
    world.with<obj_mainchara>([](obj_mainchara& p) { p.visible = false; });
    pose = &kLeaderPose;
  } else {
    // Followers begin at slot 1, so slot 2 is cinstance[1].
    if (engine::Instance* follower = world.find(caterpillarGlobals().cinstance[s - 1])) follower->visible = false;
    if (engine::req(chartype, kZared)) pose = &kZaredPose;
    if (engine::req(chartype, kZiriru)) pose = &kZiriruPose;
  }
  char_ = engine::kNoone;
  if (pose) {
    obj_marker* m = scr_dark_marker(pose->x, pose->y, game().sprites().get(pose->sprite));
    m->depth = kMarkerDepth;
    char_ = m->id;
  }
  alarm[kStepAlarm] = kStrike;
}

// The swing stops, his idle look and the area song come back.
void obj_npc_hammerguy::endOfSwing() {
  hitmode = 0;
  sprite_index = game().sprites().get("spr_hammerguy");
  image_index = 0;
  image_speed = kIdleSpeed;
  snd_resume(global().currentsong[1]);
}

// The caller fills msg first; the id kept in mydialoguer is what the end of onStep waits on.
void obj_npc_hammerguy::closingText(const char* sound) {
  GameState& g = global();
  g.typer = kDarkStyle;
  g.fc = 0;
  snd_play(sound);
  mydialoguer = openDialogueBox();
}

void obj_npc_hammerguy::onStep() {
  GameState& g = global();
  engine::World& world = game().world();
  const bool boxGone = !world.find(mydialoguer);
  // A talk that led to no service ends here, and nothing below runs.
  if (engine::req(con, 0)) {
    if (engine::req(myinteract, 3) && boxGone) {
      sprite_index = game().sprites().get("spr_hammerguy");
      image_speed = kRestSpeed;
      releaseAfterTalk(*this);
    }
    return;
  }
  // Waits for the question's box to close; adding one to con makes this run once per service.
  if ((engine::req(con, kHeal) || engine::req(con, kFirstTrade) || engine::req(con, kSecondTrade)) && boxGone) {
    snd_pause(g.currentsong[1]);
    sprite_index = game().sprites().get("spr_hammerguy_powerup");
    image_index = 0;
    image_speed = kSwingSpeed;
    snd_play("snd_hammer_powerup");
    con += 1;
    alarm[kStepAlarm] = kWindUp;
    charamt = charcycle = highestOccupiedSlot();
  }
  // Fixed for the rest of this step: con 36 gives service 30 and step 6. The trade branches
  // compare step, so they advance one state a frame. Healing reads con itself, so 12 becomes 13
  // and the first strike lands in the same frame.
  const double service = serviceOf(con), step = con - service;
  if (engine::req(step, 2)) {
    hitmode = 1;
    sprite_index = game().sprites().get("spr_hammerguy_hit");
    image_index = 0;
    image_speed = kSwingSpeed;
    con += 1;
  }
  if (engine::req(hitmode, 1)) {
    // Works because 0.5 a frame from 0 lands on 4 exactly; a speed of 0.3 would go from 3.9 to 4.2
    // and the blow would be silent.
    if (engine::req(image_index, kBlowFrame)) snd_play("snd_hammer_hit");
    if (image_index >= kSwingFrames) image_index = 0;
  }
  if (engine::req(service, kHeal)) {
    if (engine::req(con, 13)) {
      strikeSlot();
      con = 14;
    }
    // Both ways out leave con at 14 or 16, so the body runs once per alarm. Starting from slot 2,
    // charcycle goes 2, 1, 0, one strike each, and -1 then ends the round. Everyone is shown again
    // before the next strike hides one.
    while (engine::req(con, 15)) {
      if (engine::Instance* m = world.find(char_)) m->destroy();
      char_ = engine::kNoone;
      world.with<obj_mainchara>([](obj_mainchara& p) { p.visible = true; });
      for (engine::InstanceId f : caterpillarGlobals().cinstance)
        if (engine::Instance* follower = world.find(f)) follower->visible = true;
      charcycle -= 1;
      if (charcycle >= 0) {
        strikeSlot();  // the next slot down, in the same frame
        con = 14;
      } else {
        con = 16;
      }
    }
    // Reached in the same step in which the last strike ends; the healing and its text follow one
    // step later.
    if (engine::req(con, 16)) {
      endOfSwing();
      con = 17;
    } else if (engine::req(con, 17)) {
      // Counts by hero number from 1, not by party slot, so heroes outside the party are healed
      // too.
      for (std::size_t h = 1; h < kHeroCount; ++h) g.hp[h] = g.maxhp[h];
      g.msg[0] = scr_zq_get_lang_string("obj_npc_hammerguy_healed_0");
      g.msg[1] = scr_zq_get_lang_string("obj_npc_hammerguy_healed_1");
      closingText("snd_hammer_heal");
      con = 18;
    }
  } else {
    const bool first = engine::req(service, kFirstTrade);
    if (engine::req(step, 3)) {
      const Pose& pose = first ? kTartPose : kKeyPose;
      obj_marker* m = scr_dark_marker(pose.x, pose.y, game().sprites().get(pose.sprite));
      m->depth = kMarkerDepth;
      char_ = m->id;
      alarm[kStepAlarm] = kShowTrade;
      con += 1;
    } else if (engine::req(step, 5)) {
      if (engine::Instance* m = world.find(char_)) m->destroy();
      char_ = engine::kNoone;
      con += 1;
    } else if (engine::req(step, 6)) {
      endOfSwing();
      con += 1;
    } else if (engine::req(step, 7)) {
      if (first) {
        scr_keyitemremove(kCrackedTart, *this);
        g.msg[0] = scr_zq_get_lang_string("obj_npc_hammerguy_tart_0");
        g.msg[1] = scr_zq_get_lang_string("obj_npc_hammerguy_tart_1");
        g.msg[2] = scr_zq_get_lang_string("obj_npc_hammerguy_tart_2");
      } else {
        // The three parts leave the list before the whole key is added to it.
        scr_keyitemremove(kKeyHandle, *this);
        scr_keyitemremove(kKeyShaft, *this);
        scr_keyitemremove(kKeyTeeth, *this);
        scr_keyitemget(kWholeKey, *this);
        g.msg[0] = scr_zq_get_lang_string("obj_npc_hammerguy_key_0");
        g.msg[1] = scr_zq_get_lang_string("obj_npc_hammerguy_key_1");
        g.msg[2] = scr_zq_get_lang_string("obj_npc_hammerguy_key_2");
        g.msg[3] = scr_zq_get_lang_string("obj_npc_hammerguy_key_3");
        g.msg[4] = scr_zq_get_lang_string("obj_npc_hammerguy_key_4");
      }
      closingText("snd_hammer_trade");
      con += 1;
    }
  }
  // Looks the box up afresh: boxGone was taken at the start of the step, before closingText opened
  // the last box, and would end the talk at once.
  if ((engine::req(con, 18) || engine::req(con, 38) || engine::req(con, 58)) && !world.find(mydialoguer)) {
    // Back at 0, so the con 0 branch does not release the player a second time in the next step.
    myinteract = 0;
    g.interact = 0;
    world.with<obj_mainchara>([](obj_mainchara& p) { p.onebuffer = kReleaseLockout; });
    con = 0;
  }
}

void obj_npc_hammerguy::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, talked);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, hitmode);
  ENGINE_FIELD(v, charcycle);
  ENGINE_FIELD(v, charamt);
  ENGINE_FIELD(v, chartype);
  ENGINE_FIELD(v, char_);
  ENGINE_FIELD(v, noroom);
}

}  // namespace korvanith
