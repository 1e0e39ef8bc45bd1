#include "enemies/ranger/obj_razararanger.hpp"

#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/turn_scripts.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "enemies/ranger/obj_dknight_slasher.hpp"
#include "enemies/regular/enemy_profiles.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_razararanger);

namespace {

// The acts by `acting` (act slot + 1; 1, the check, is the skeleton's).
constexpr int kPose = 2, kCompliment = 3;
constexpr double kPoseMercy = 50, kComplimentMercy = 100;
constexpr double kTired = 1;
// The compliment's stage: its text is up; its mercy comes once it is gone.
constexpr double kComplimentShown = 2;
// 1 once the long exchange of the first compliment has been seen, in any battle.
constexpr std::size_t kComplimentExchangeSeen = 503;
constexpr double kZaredPlain = 0, kZaredProud = 2, kZiriruShy = 6;
constexpr double kThrowerInv = 60, kThrowerGraze = 6, kThrowerTime = 2, kDamagePerAttack = 5;

}  // namespace

void obj_razararanger::walkFields(engine::GlobalsVisitor& v) {
  obj_regularenemy::walkFields(v);
  ENGINE_FIELD(v, complimented);
}

// Exactly half already counts: with a maximum of 140 it turns true at 70.
bool obj_razararanger::tiredByHp() const { return global().monsterhp[slot()] <= global().monstermaxhp[slot()] / 2; }

void obj_razararanger::chooseTalk() {
  GameState& g = global();
  const std::vector<std::string>& talk = profile().lines.talk;
  // One draw serves both the ordinary lines and the compliment replies, where 0 and 1 give the
  // first reply and 2 and 3 the second, so the odds are even.
  const double draw = game().random().irandom(3);
  const auto i = static_cast<std::size_t>(draw);
  g.msg[0] = lineOf(i < talk.size() ? talk[i] : std::string(), "talk");
  if (engine::req(acting, kPose)) g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_razararanger_talk_pose"));
  if (engine::req(acting, kCompliment)) {
    g.msg[0] = draw < 2 ? scr_zq_get_lang_string("obj_razararanger_talk_compliment_0")
                        : scr_zq_get_lang_string("obj_razararanger_talk_compliment_1");
    // compliment() has already raised the count when the act was performed, so 2 here means this
    // ranger has been complimented at least twice.
    if (engine::req(complimented, 2))
      g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_razararanger_talk_compliment_2"));
  }
}

void obj_razararanger::attack() {
  // The thrower's onDestroy shows the ranger again through creator, so creator must be set below
  // or the ranger would stay hidden.
  visible = false;
  auto* thrower = game().world().create<obj_dknight_slasher>(x, y);
  thrower->inv = kThrowerInv;
  thrower->target = mytarget;
  thrower->grazepoints = kThrowerGraze;
  thrower->timepoints = kThrowerTime;
  // The thrower itself stays inactive; the target, damage and other values set here are meant for
  // the swords it throws.
  thrower->active = 0;
  thrower->creator = id;
  thrower->damage = global().monsterat[slot()] * kDamagePerAttack;
}

bool obj_razararanger::performAct(int actingValue) {
  BattleState& b = battle();
  switch (actingValue) {
    case kPose:
      setPages({scr_zq_get_lang_string("obj_razararanger_act_pose_0"),
                scr_zq_get_lang_string("obj_razararanger_act_pose_1")});
      b.monstercomment[slot()] = scr_zq_get_lang_string("obj_razararanger_remark_posed");
      b.monsterstatus[slot()] = kTired;
      // Two poses add as much mercy as one compliment. No actcon is set here, so stepAct has
      // nothing to finish for this act.
      scr_mercyadd(myself, kPoseMercy);
      return true;
    case kCompliment:
      compliment();
      actcon = kComplimentShown;
      return true;
    default:
      return false;
  }
}

// The compliment's text: the plain one, the long exchange the first time in
// the game, or the short repeat on a ranger already complimented.
void obj_razararanger::compliment() {
  GameState& g = global();
  // The blocks below overwrite these slots, so their order decides which text is shown. A face
  // takes a slot of its own: here the face goes in 1 and its words in 2.
  g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_razararanger_act_compliment"));
  scr_zarface(1, kZaredProud);
  g.msg[2] = orStandIn(game().random().choose({scr_zq_get_lang_string("obj_razararanger_act_compliment_zared_0"),
                                               scr_zq_get_lang_string("obj_razararanger_act_compliment_zared_1"),
                                               scr_zq_get_lang_string("obj_razararanger_act_compliment_zared_2")}));
  // Once the flag is set, another ranger's first compliment gets the plain text above, even though
  // its own complimented is still 0.
  if (engine::req(g.flag[kComplimentExchangeSeen], 0)) {
    g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_razararanger_act_first_0"));
    scr_zarface(1, kZaredPlain);
    g.msg[2] = orStandIn(scr_zq_get_lang_string("obj_razararanger_act_first_1"));
    g.msg[3] = orStandIn(scr_zq_get_lang_string("obj_razararanger_act_first_2"));
    scr_zirface(4, kZiriruShy);
    g.msg[5] = orStandIn(scr_zq_get_lang_string("obj_razararanger_act_first_3"));
    g.msg[6] = orStandIn(scr_zq_get_lang_string("obj_razararanger_act_first_4"));
    scr_zarface(7, kZaredPlain);
    g.msg[8] = orStandIn(scr_zq_get_lang_string("obj_razararanger_act_first_5"));
    g.msg[9] = orStandIn(scr_zq_get_lang_string("obj_razararanger_act_first_6"));
    g.flag[kComplimentExchangeSeen] = 1;
  }
  // This does not meet the long exchange: the call that first raised complimented also left the
  // flag set. It replaces slots 0 to 2, the same ones the plain text fills.
  if (complimented >= 1) {
    g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_razararanger_act_again_0"));
    scr_zarface(1, kZaredPlain);
    g.msg[2] = orStandIn(scr_zq_get_lang_string("obj_razararanger_act_again_1"));
    complimented = 2;
  }
  // Must stay after the test above; the other way round, a first compliment would go from 0
  // straight to 2 and show the repeat text.
  if (engine::req(complimented, 0)) complimented = 1;
}

// The compliment's mercy comes only once its text is gone, just before the
// bullet phase, so that the panel's line of this turn already knows it.
void obj_razararanger::stepAct() {
  if (!engine::req(actcon, kComplimentShown) || anyWriter()) return;
  scr_mercyadd(myself, kComplimentMercy);
  // Cleared before the attack phase starts, so a later step does not add the mercy or start the
  // phase a second time.
  actcon = 0;
  scr_attackphase();
}

}  // namespace korvanith
