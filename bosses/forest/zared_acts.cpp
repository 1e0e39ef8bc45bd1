// Zared's acts (her check, the talk, Ziriru's lullaby) and the guard that
// keeps PACIFY from ending her: Dadodi rides in front of her instead.
#include <cmath>

#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/mercy/flash_effects.hpp"
#include "battle/obj_spellphase.hpp"
#include "bosses/forest/forest_duo.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"

namespace korvanith {
namespace {

// The wait is counted in calls of lullabyDone, one for each step.
constexpr double kLullabyWait = 30, kSingSpeed = 0.2;
constexpr double kLullabyTold = 3;
constexpr double kShieldAt = 15, kSpellHeld = 30, kSpellWaits = 999;
constexpr double kShieldFrames = 30;
constexpr double kSpellGoesOn = 18, kSpellDelayAfter = 20;
constexpr double kShieldedFromPacify = 9;
constexpr double kShieldX = -40;
constexpr double kDadodiFace = 1;
constexpr std::size_t kZared = 2;

// Rounds to the nearest whole number, halves away from zero: 7.5 gives "8".
std::string number(double v) { return std::to_string(static_cast<long long>(std::lround(v))); }

}  // namespace

// The check and the talk break out to the shared end, which shows the text and sets actcon to 1.
// The lullaby returns early because it runs on under its own actcon until lullabyDone brings it to
// the same 1.
void obj_zaredenemy::performAct(int act) {
  GameState& g = global();
  switch (act) {
    case kDuoCheck: {
      // The check shows the hero she is, not the foe: her own stats and gear.
      double atBonus = 0, dfBonus = 0;
      // Sums the bonuses of her three gear cells: an attack of 10 with cells of 3, 1 and 0 is
      // shown as 14.
      for (std::size_t cell = 0; cell < 3; ++cell) {
        atBonus += g.itemat[kZared][cell];
        dfBonus += g.itemdf[kZared][cell];
      }
      // The armoured wording is used only when the gear adds defence; a total of 0 or less takes
      // the plain one.
      const std::string text = dfBonus > 0 ? scr_zq_get_lang_string("obj_zaredenemy_act_1_armoured")
                                           : scr_zq_get_lang_string("obj_zaredenemy_act_1");
      g.msg[0] = duoText(scr_zq_get_subst_string(
          text, {number(g.at[kZared] + atBonus), number(g.df[kZared] + dfBonus), number(g.maxhp[kZared])}));
      break;
    }
    case kDuoTalk: {
      const std::vector<std::string> first = {
          scr_zq_get_lang_string("obj_zaredenemy_act_2_0"), scr_zq_get_lang_string("obj_zaredenemy_act_2_1"),
          scr_zq_get_lang_string("obj_zaredenemy_act_2_2"), scr_zq_get_lang_string("obj_zaredenemy_act_2_3"),
          scr_zq_get_lang_string("obj_zaredenemy_act_2_4")};
      // The fifth talk reaches the last opening and later ones repeat it: a count of 7 is clamped
      // to 4.
      g.msg[0] = duoText(first[static_cast<std::size_t>(engine::clamp(anythingcounter, 0, 4))]);
      g.msg[1] = duoText(engine::req(anythingcounter, 0) ? scr_zq_get_lang_string("obj_zaredenemy_act_2_end_first")
                                                         : scr_zq_get_lang_string("obj_zaredenemy_act_2_end"));
      // Raised after both pages are chosen, since they need the old count; her reply in talk reads
      // the new one, so count 0 here pairs with answer 1 there.
      anythingcounter += 1;
      break;
    }
    case kDuoWithZiriru: {
      withDuoMarks([](ForestDuoMarks& m) { m.zared_act = kLullabyTold; });
      // Only paused, so that lullabyDone can resume the battle music where it stopped.
      snd_pause(g.batmusic[1]);
      snd_loop(engine::req(lullabied, 0) ? "snd_lullaby_first" : "snd_lullaby_second");
      // Flips between 0 and 1, so the two songs take turns with each lullaby.
      lullabied = engine::req(lullabied, 0) ? 1 : 0;
      g.msg[0] = duoText(scr_zq_get_lang_string("obj_zaredenemy_act_3_sing"));
      if (obj_heroparent* ziriru = game().world().first<obj_heroziriru>()) {
        ziriru->visible = false;
        // The marker stands in the hidden hero's place at the same depth; its id is kept in singer
        // so that lullabyDone can remove it.
        obj_marker* sings = scr_dark_marker(ziriru->x, ziriru->y, game().sprites().find("spr_zirirub_sing"));
        sings->image_speed = kSingSpeed;
        sings->depth = ziriru->depth;
        singer = sings->id;
      }
      acttimer = 0;
      scr_battletext_default();
      actcon = kLullabyAct;
      return;
    }
    default:
      refuseAct(kDuoWithZiriru);
      return;
  }
  scr_battletext_default();
  actcon = 1;
}

// Runs in two stages. Under kLullabyAct it counts 30 steps, then hands over to kLullabyEnd, which
// from the next step waits for the text to close before it undoes the staging and puts her to
// sleep.
void obj_zaredenemy::lullabyDone() {
  GameState& g = global();
  if (engine::req(actcon, kLullabyAct)) {
    acttimer += 1;
    if (acttimer >= kLullabyWait) actcon = kLullabyEnd;
    return;
  }
  if (anyWriter()) return;
  // Looked up by id, so a marker that is already gone is simply passed over.
  if (engine::Instance* sings = game().world().find(singer)) sings->destroy();
  singer = engine::kNoone;
  if (obj_heroparent* ziriru = game().world().first<obj_heroziriru>()) ziriru->visible = true;
  // lullabied was flipped when the song began and no longer tells which one plays, so both are
  // stopped.
  snd_stop("snd_lullaby_first");
  snd_stop("snd_lullaby_second");
  snd_resume(g.batmusic[1]);
  // Must be chosen before fallAsleep, which sets sleeping to 1 and would make each lullaby read as
  // sleeping on.
  g.msg[0] = duoText(engine::req(sleeping, 1) ? scr_zq_get_lang_string("obj_zaredenemy_act_3_sleeps_on")
                                              : scr_zq_get_lang_string("obj_zaredenemy_act_3_falls_asleep"));
  fallAsleep();
  scr_battletext_default();
  actcon = 1;
  if (engine::Trace* t = engine::activeTrace()) t->emit("boss_asleep", {{"boss", objectName()}, {"turn", turns}});
}

// Words go on pages 0, 2 and 4, while pages 1 and 3 are left to the face calls. The later version
// has no face on page 1 and puts words there instead.
void obj_zaredenemy::shieldText() {
  GameState& g = global();
  g.typer = 4;
  g.fc = 0;
  if (engine::req(tirespare, 0)) {
    g.msg[0] = scr_zq_get_lang_string("obj_zaredenemy_shield_0_0");
    scr_dadface(1, kDadodiFace);
    g.msg[2] = scr_zq_get_lang_string("obj_zaredenemy_shield_0_1");
    g.msg[4] = scr_zq_get_lang_string("obj_zaredenemy_shield_0_2");
  } else if (engine::req(tirespare, 1)) {
    g.msg[0] = scr_zq_get_lang_string("obj_zaredenemy_shield_1_0");
    scr_dadface(1, kDadodiFace);
    g.msg[2] = scr_zq_get_lang_string("obj_zaredenemy_shield_1_1");
    g.msg[4] = scr_zq_get_lang_string("obj_zaredenemy_shield_1_2");
  } else {
    // By now he has said his piece: the panel only tells it.
    g.msg[0] = scr_zq_get_lang_string("obj_zaredenemy_shield_later_0");
    g.msg[1] = duoText(scr_zq_get_lang_string("obj_zaredenemy_shield_later_1"));
    g.msg[2] = scr_zq_get_lang_string("obj_zaredenemy_shield_later_2");
    g.msg[4] = scr_zq_get_lang_string("obj_zaredenemy_shield_1_2");
  }
  scr_noface(3);
  // Only the pages that hold words in each version are checked here; page 1 may be a face and must
  // not be replaced.
  for (std::size_t page : {0u, 2u, 4u}) g.msg[page] = duoText(g.msg[page]);
  scr_battletext();
}

// Walks pacifycon through 1 (wait, then bring the bike), 2 (bell and flash, one step), 3 (hold,
// then the text) and 5 (wait for the text, then release the spell phase), back to 0, where it does
// nothing.
void obj_zaredenemy::guardPacify() {
  if (!(pacifycon > 0)) return;
  BattleState& b = battle();
  obj_spellphase* spells = game().world().first<obj_spellphase>();
  // The spell phase waits while Dadodi shields her.
  b.spelldelay = kSpellWaits;
  // Capped again on each step, so the spell timer cannot run past 30 while the shield is up.
  if (spells && spells->spelltimer > kSpellHeld) spells->spelltimer = kSpellHeld;
  engine::Instance* dadodi = game().world().first<obj_dadodiboss3>();
  if (engine::req(pacifycon, 1)) {
    // Lets the spell play up to 15 before the bike appears; without a spell phase there is no
    // wait.
    if (spells && spells->spelltimer < kShieldAt) return;
    if (dadodi) dadodi->visible = false;
    obj_marker* bike = scr_dark_marker(x + kShieldX, y + spriteHeight(), game().sprites().find("spr_dadodibike"));
    // One less than her own depth draws the bike in front of her.
    bike->depth = depth - 1;
    shield = bike->id;
    pacifytimer = 0;
    pacifycon = 2;
  } else if (engine::req(pacifycon, 2)) {
    snd_play("snd_bell");
    if (engine::Instance* bike = game().world().find(shield)) scr_oflash(*bike)->flashcolor = kFlashBlue;
    pacifycon = 3;
  } else if (engine::req(pacifycon, 3)) {
    pacifytimer += 1;
    // The bike stays for at least 30 steps, and longer while text is still open.
    if (pacifytimer < kShieldFrames || anyWriter()) return;
    if (engine::Instance* bike = game().world().find(shield)) bike->destroy();
    shield = engine::kNoone;
    if (dadodi) dadodi->visible = true;
    withDuoMarks([](ForestDuoMarks& m) { m.zared_act = kShieldedFromPacify; });
    // Reads tirespare before it is raised: the first try sees 0, the second 1, and later ones get
    // the short telling.
    shieldText();
    tirespare += 1;
    pacifycon = 5;
    if (engine::Trace* t = engine::activeTrace())
      t->emit("boss_shielded", {{"boss", objectName()}, {"tries", tirespare}});
  } else if (engine::req(pacifycon, 5)) {
    if (anyWriter()) return;
    // Overrides the 999 set at the top of this same call, so it has to come after it; with
    // pacifycon at 0 the next step no longer sets it back.
    b.spelldelay = kSpellDelayAfter;
    if (spells) spells->spelltimer = kSpellGoesOn;
    pacifycon = 0;
  }
}

}  // namespace korvanith
