/*
 * Runs one enemy's side of a battle: a talk in three bubbles at once, five acts of its own and the
 * tiring after three of them. performAct starts an act and counts it in argue; the acts with
 * Ziriru then move through actcon in stepAct, from his page to the heads' answers to the
 * narration. When the enemy's talk comes, openTalk picks the lines by `acting` and hands them to
 * speak. Texts pass through the global msg[0], so each has to be written right before the call
 * that shows it.
 */
#include "enemies/clubs/obj_clubsenemy.hpp"

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/soul/soul_objects.hpp"
#include "enemies/regular/enemy_profiles.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_clubsenemy);

namespace {

// The acts by `acting` (act slot + 1; 1, the check, is the skeleton's).
constexpr int kPlead = 2, kShare = 3, kAgree = 4, kArgue = 5, kWait = 6;
// Indexes into `acted`, one below the act's value: kWait is 6, so its slot is 5, the last of the
// six entries.
constexpr std::size_t kShareSlot = 2, kAgreeSlot = 3, kWaitSlot = 5;
constexpr double kActMercy = 40;
constexpr double kArgumentsToTire = 3;
// The steps of the acts with Ziriru: his page, then the heads' answers,
// then the narration.
constexpr double kPleadZiriru = 20, kPleadHeads = 21, kShareZiriru = 22, kShareHeads = 23, kAgreeZiriru = 24,
                 kAgreeHeads = 25;
// The step after the narration has been opened; stepAct looks at the tiring only in this one.
constexpr double kTextUp = 1;
constexpr double kFirstTalk = 150, kTalk = 210;
constexpr double kBubbleStyle = 50, kZiriruStyle = 45, kZiriruFace = 2;
constexpr double kTired = 1;
constexpr double kHoldBeforeAttack = 150;
constexpr double kCentreRight = 50, kCentreDown = 40;

struct Head {
  double dx, dy, kind;  // its bubble's place from the enemy and its frame of the clubs bubble
};
// Entry h speaks lines[h], so the order here must match the order of the texts. With the enemy at
// (500, 200) the bubbles stand at (390, 190), (375, 270) and (625, 190).
constexpr Head kHeads[3] = {{-110, -10, 4}, {-125, 70, 5}, {125, -10, 6}};

using Lines = std::array<std::string, 3>;

// The heads' talk: three sets at random, the answer to this turn's act,
// and the lines after the field guide.
Lines randomSet(double set) {
  // openTalk draws 0, 1 or 2; whatever is neither 0 nor 1 gets the last set.
  if (engine::req(set, 0))
    return {scr_zq_get_lang_string("obj_clubsenemy_talk_0_0"), scr_zq_get_lang_string("obj_clubsenemy_talk_0_1"),
            scr_zq_get_lang_string("obj_clubsenemy_talk_0_2")};
  if (engine::req(set, 1))
    return {scr_zq_get_lang_string("obj_clubsenemy_talk_1_0"), scr_zq_get_lang_string("obj_clubsenemy_talk_1_1"),
            scr_zq_get_lang_string("obj_clubsenemy_talk_1_2")};
  return {scr_zq_get_lang_string("obj_clubsenemy_talk_2_0"), scr_zq_get_lang_string("obj_clubsenemy_talk_2_1"),
          scr_zq_get_lang_string("obj_clubsenemy_talk_2_2")};
}

// A value outside 2 to 6, such as the check's 1, gives no set, and openTalk then keeps its random
// one.
std::optional<Lines> answerSet(int acting) {
  switch (acting) {
    case kPlead:
      return Lines{scr_zq_get_lang_string("obj_clubsenemy_talk_plead_0"),
                   scr_zq_get_lang_string("obj_clubsenemy_talk_plead_1"),
                   scr_zq_get_lang_string("obj_clubsenemy_talk_plead_2")};
    case kShare:
      return Lines{scr_zq_get_lang_string("obj_clubsenemy_talk_share_0"),
                   scr_zq_get_lang_string("obj_clubsenemy_talk_share_1"),
                   scr_zq_get_lang_string("obj_clubsenemy_talk_share_2")};
    case kAgree:
      return Lines{scr_zq_get_lang_string("obj_clubsenemy_talk_agree_0"),
                   scr_zq_get_lang_string("obj_clubsenemy_talk_agree_1"),
                   scr_zq_get_lang_string("obj_clubsenemy_talk_agree_2")};
    case kArgue:
      return Lines{scr_zq_get_lang_string("obj_clubsenemy_talk_argue_0"),
                   scr_zq_get_lang_string("obj_clubsenemy_talk_argue_1"),
                   scr_zq_get_lang_string("obj_clubsenemy_talk_argue_2")};
    case kWait:
      return Lines{scr_zq_get_lang_string("obj_clubsenemy_talk_wait_0"),
                   scr_zq_get_lang_string("obj_clubsenemy_talk_wait_1"),
                   scr_zq_get_lang_string("obj_clubsenemy_talk_wait_2")};
    default:
      return std::nullopt;
  }
}

Lines guideSet() {
  return {scr_zq_get_lang_string("obj_clubsenemy_talk_guide_0"), scr_zq_get_lang_string("obj_clubsenemy_talk_guide_1"),
          scr_zq_get_lang_string("obj_clubsenemy_talk_guide_2")};
}

}  // namespace

void obj_clubsenemy::onCreate() {
  obj_regularenemy::onCreate();
  // Set after the base's onCreate so that this value is the one that stays; the enemy's first
  // openTalk raises it to 210.
  talkmax = kFirstTalk;
}

void obj_clubsenemy::onUser(int index) {
  obj_regularenemy::onUser(index);
  // Its centre is the middle head's, below and right of the sprite's.
  if (index == enemyevent::kSetUp) {
    // The base handler has to run first, as these offsets are added to whatever position it leaves
    // in the battle state.
    battle().monsterx[slot()] += kCentreRight;
    battle().monstery[slot()] += kCentreDown;
  }
}

void obj_clubsenemy::walkFields(engine::GlobalsVisitor& v) {
  obj_regularenemy::walkFields(v);
  // A field added to this class needs its own line here, or the visitor never sees it.
  ENGINE_FIELD(v, argue);
  ENGINE_FIELD(v, acted);
}

// The bubbles share msg[0] and the style, so each line is stored just before its own bubble is
// made; filling all three first would leave only the last one.
void obj_clubsenemy::speak(const Lines& lines) {
  global().typer = kBubbleStyle;
  for (std::size_t h = 0; h < 3; ++h) {
    global().msg[0] = orStandIn(lines[h]);
    scr_enemyblcon(x + kHeads[h].dx, y + kHeads[h].dy, kHeads[h].kind);
  }
}

void obj_clubsenemy::openTalk() {
  scr_randomtarget(*this);
  if (!game().world().exists<obj_darkener>()) game().world().create<obj_darkener>(0, 0);
  // Each later choice overrides the earlier ones: the answer to an act replaces the random set,
  // and the field guide replaces both. With `acting` 3 and `manual` 1 the heads speak the guide's
  // lines, not those for Share.
  Lines lines = randomSet(game().random().irandom(2));
  if (const auto answer = answerSet(static_cast<int>(acting))) lines = *answer;
  if (engine::req(manual, 1)) lines = guideSet();
  speak(lines);
  // Its three heads take longer than one bubble: every enemy of the battle
  // waits as long, so no other timer ends the talk early.
  game().world().with<obj_monsterparent>([](obj_monsterparent& m) { m.talkmax = kTalk; });
  talked = 1;
  talktimer = 0;
  // Cleared so that the guide's lines are spoken in one talk only; the next falls back to the
  // act's answer or a random set.
  manual = 0;
}

void obj_clubsenemy::beforeAttack() { battle().turntimer = kHoldBeforeAttack; }

// Style, face and expression are globals too, so they are set before scr_battletext opens the
// page.
void obj_clubsenemy::ziriruSays(const std::string& page) {
  GameState& g = global();
  g.msg[0] = orStandIn(page);
  g.typer = kZiriruStyle;
  g.fc = kZiriruFace;
  g.fe = 0;
  scr_battletext();
  actTextOpened = true;
}

// Its heads tire at half of its HP, not a third.
bool obj_clubsenemy::tiredByHp() const { return global().monsterhp[slot()] <= global().monstermaxhp[slot()] * 0.5; }

// Nothing in this class clears `acted`, so a first Share adds 40 mercy and a second adds none. The
// slot must be below 6, the size of the array.
void obj_clubsenemy::payOnce(std::size_t actSlot) {
  if (!engine::req(acted[actSlot], 0)) return;
  acted[actSlot] = 1;
  scr_mercyadd(myself, kActMercy);
}

// Every act handled here raises argue by one, whether or not it pays mercy. The acts with Ziriru
// only open his page and set actcon; stepAct does the rest. False means that the value is not one
// of this enemy's own acts.
bool obj_clubsenemy::performAct(int actingValue) {
  switch (actingValue) {
    case kPlead:
      argue += 1;
      ziriruSays(scr_zq_get_lang_string("obj_clubsenemy_act_plead_ziriru"));
      actcon = kPleadZiriru;
      return true;
    case kShare:
      argue += 1;
      ziriruSays(scr_zq_get_lang_string("obj_clubsenemy_act_share_ziriru"));
      actcon = kShareZiriru;
      return true;
    case kAgree:
      argue += 1;
      ziriruSays(scr_zq_get_lang_string("obj_clubsenemy_act_agree_ziriru"));
      actcon = kAgreeZiriru;
      return true;
    case kArgue:
      argue += 1;
      setPages({orStandIn(scr_zq_get_lang_string("obj_clubsenemy_act_argue_0")),
                orStandIn(scr_zq_get_lang_string("obj_clubsenemy_act_argue_1"))});
      return true;
    case kWait:
      // Wait has no later step of its own in stepAct, so its mercy is paid at once; Share and
      // Agree pay after Ziriru's page.
      payOnce(kWaitSlot);
      argue += 1;
      setPages({orStandIn(scr_zq_get_lang_string("obj_clubsenemy_act_wait"))});
      return true;
    default:
      return false;
  }
}

// Each call makes at most one move, and none while a writer is still up, so a page is gone before
// the next text opens. Share, for example, runs through actcon 22, 23 and 1.
void obj_clubsenemy::stepAct() {
  if (anyWriter()) return;
  if (engine::req(actcon, kPleadZiriru)) {
    speak({scr_zq_get_lang_string("obj_clubsenemy_act_plead_head_0"),
           scr_zq_get_lang_string("obj_clubsenemy_act_plead_head_1"),
           scr_zq_get_lang_string("obj_clubsenemy_act_plead_head_2")});
    actcon = kPleadHeads;
  } else if (engine::req(actcon, kShareZiriru)) {
    // Paid as the step leaves kShareZiriru, so it runs once per act; payOnce then keeps a repeated
    // act from paying again.
    payOnce(kShareSlot);
    speak({scr_zq_get_lang_string("obj_clubsenemy_act_share_head_0"),
           scr_zq_get_lang_string("obj_clubsenemy_act_share_head_1"),
           scr_zq_get_lang_string("obj_clubsenemy_act_share_head_2")});
    actcon = kShareHeads;
  } else if (engine::req(actcon, kAgreeZiriru)) {
    payOnce(kAgreeSlot);
    speak({scr_zq_get_lang_string("obj_clubsenemy_act_agree_head_0"),
           scr_zq_get_lang_string("obj_clubsenemy_act_agree_head_1"),
           scr_zq_get_lang_string("obj_clubsenemy_act_agree_head_2")});
    actcon = kAgreeHeads;
  } else if (engine::req(actcon, kPleadHeads) || engine::req(actcon, kShareHeads) || engine::req(actcon, kAgreeHeads)) {
    // The three acts meet in this branch because only their closing line differs; the step they
    // came from picks it.
    const double step = actcon;
    global().msg[0] =
        orStandIn(engine::req(step, kPleadHeads)   ? scr_zq_get_lang_string("obj_clubsenemy_act_plead_end")
                  : engine::req(step, kShareHeads) ? scr_zq_get_lang_string("obj_clubsenemy_act_share_end")
                                                   : scr_zq_get_lang_string("obj_clubsenemy_act_agree_end"));
    scr_battletext_default();
    // The tiring below is another branch of the same chain, so it waits for a later call that
    // finds no writer up.
    actcon = kTextUp;
  } else if (engine::req(actcon, kTextUp) && argue >= kArgumentsToTire) {
    // Worn out by the arguing: the turn goes on with it TIRED.
    battle().monstercomment[slot()] = lineOf(profile().lines.remark, "remark");
    // argue is not reset here, so once it has reached 3 every later act that comes to this step
    // sets the status again. Plead, Share and Wait make 3, and so does Argue used three times.
    battle().monsterstatus[slot()] = kTired;
  }
}

}  // namespace korvanith
