/*
 * A simple enemy that speaks in the talk phase and answers two acts in the act phase. Its step
 * calls `performAct` each frame until `actcon` becomes 1, waits for the writers to go, then passes
 * the turn on through `scr_attackphase`. `acting` selects the act and `talked` limits the speech
 * to one writer; `scr_mnendturn` clears both for the next turn. Drawing also advances the hurt
 * state and the run off the screen.
 */
#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/soul/soul_objects.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/testing/test_enemies.hpp"
#include "battle/turn_scripts.hpp"
#include "dialogue/box/obj_face.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_monster1);

namespace {

constexpr double kTalkStyle = 7;
constexpr double kSkipAfter = 15;
constexpr double kMercyAct = 120;
constexpr double kPointAt = 20, kActEnd = 40;
constexpr double kGoneBeyond = 800;
constexpr double kRunOffX = 12, kRunOffY = -4;
constexpr int kActs = 2;

// The clamp keeps the index inside the three enemy slots: a `myself` of 5 gives slot 2.
std::size_t slotOf(const obj_monsterparent& m) { return static_cast<std::size_t>(engine::clamp(m.myself, 0, 2)); }

bool spareable(std::size_t s) { return battle().mercymod[s] >= battle().mercymax[s]; }

}  // namespace

void obj_monster1::onCreate() { talkmax = 90; }

void obj_monster1::onUser(int index) {
  if (index == enemyevent::kSetUp)
    setUpRecord();
  else
    obj_monsterparent::onUser(index);
}

void obj_monster1::performAct() {
  GameState& g = global();
  const std::size_t s = slotOf(*this);
  const double vx = game().room().view.x, vy = game().room().view.y;
  if (engine::req(acting, 1)) {
    if (!engine::req(actcon, 0)) return;
    // Comes before the spareable test, so the mercy this act adds already counts when the text is
    // chosen.
    scr_mercyadd(myself, kMercyAct);
    g.msg[0] = spareable(s) ? scr_zq_get_lang_string("obj_monster1_act_0_spareable")
                            : scr_zq_get_lang_string("obj_monster1_act_0");
    g.typer = battle().battletyper;
    scr_battletext();
    actcon = 1;
  } else if (engine::req(acting, 2)) {
    // This act is a timeline over repeated calls: the text opens at 0, the heroes in the first two
    // slots turn to casting at 20, and `actcon` becomes 1 at 40. The exact comparisons work
    // because the timer starts at 0 and grows by 1 per call.
    if (engine::req(acttimer, 0)) {
      g.msg[0] = scr_zq_get_lang_string("obj_monster1_act_1");
      g.typer = battle().battletyper;
      game().world().create<obj_writer>(vx + 130, vy + 376);
      if (!engine::req(g.fc, 0)) game().world().create<obj_face>(vx + 26, vy + 380);
    }
    if (engine::req(acttimer, kPointAt)) {
      for (std::size_t p = 0; p < 2; ++p) {
        battle().chartarget[p] = myself;
        battle().charspecial[p] = 1;
        if (auto* hero = game().world().find<obj_heroparent>(static_cast<engine::InstanceId>(battle().charinstance[p])))
          hero->state = herostate::kCast;
      }
    }
    if (engine::req(acttimer, kActEnd)) actcon = 1;
    acttimer += 1;
  } else if (engine::req(actcon, 0)) {
    refuseAct(kActs);
  }
}

void obj_monster1::onStep() {
  GameState& g = global();
  const std::size_t s = slotOf(*this);
  if (engine::req(g.monster[s], 1)) {
    if (engine::req(g.mnfight, mnfight::kTalk)) {
      if (engine::req(talked, 0)) {
        scr_randomtarget(*this);
        game().world().create<obj_darkener>(0, 0);
        g.typer = kTalkStyle;
        g.msg[0] = spareable(s) ? scr_zq_get_lang_string("obj_monster1_talk_spareable")
                                : scr_zq_get_lang_string("obj_monster1_talk");
        game().world().create<obj_writer>(x - 60, y - 30);
        talked = 1;
        talktimer = 0;
      } else {
        scr_blconskip(*this, kSkipAfter);
      }
    }
  }
  if (engine::req(g.myfight, myfight::kAct)) {
    if (!engine::req(acting, 0) && !engine::req(actcon, 1)) performAct();
    // Tested in the same step that may have just set `actcon`, but a writer still on screen holds
    // the turn. The resets come before the phase change so that the next act starts its timeline
    // from 0.
    if (engine::req(actcon, 1) && !anyWriter()) {
      actcon = 0;
      acttimer = 0;
      scr_attackphase();
    }
  } else if (x > game().room().view.x + kGoneBeyond) {
    // Not reached during the act phase. An enemy running off to the right is removed once it is
    // more than 800 beyond the left edge of the view.
    destroy();
  }
}

void obj_monster1::onDraw() {
  // The order of the tests matters: `stepHurt` must run on each draw of the hurt state, even while
  // the slot's `monster` is still 1. Only once that is 0 does the enemy move, 12 right and 4 up
  // per draw.
  if (engine::req(state, enemystate::kHurt) && stepHurt() && engine::req(global().monster[slotOf(*this)], 0)) {
    x += kRunOffX;
    y += kRunOffY;
  }
  if (engine::req(flash, 1)) fsiner += 1;
  // A flash lasts only while `becomeflash` is set again before each draw, because every draw
  // clears it afterwards.
  if (engine::req(becomeflash, 0)) flash = 0;
  becomeflash = 0;
}

}  // namespace korvanith
