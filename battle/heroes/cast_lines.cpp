// The cast lines of the spell phase (scr_spelltext), and the two items that
// act as their line is shown: the shiny pebble charms the diamond enemies,
// the field guide tells what it knows of each enemy.
#include <string>
#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/heroes/spell_effects.hpp"
#include "battle/mercy/mercy_rules.hpp"
#include "engine/core/real.hpp"
#include "engine/trace/trace.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/dark_lists.hpp"

namespace korvanith {
namespace {

constexpr double kTypeDiamond = 5, kTypeHeartBalloon = 6, kTypeClubs = 7, kTypeClubsAlone = 16;
// The two mercy values are used differently: the pebble's 200 overwrites `mercymod`, while the
// guide's 50 goes through `scr_mercyadd`.
constexpr double kPebble = 3, kPebbleMercy = 200;
constexpr double kGuideMercy = 50;
constexpr const char* kNoLine = "%%";  // closes at once: the phase goes on

// The language text with its arguments in place.
std::string line(const std::string& text, std::initializer_list<std::string> args) {
  return scr_zq_get_subst_string(text, args);
}

// The present enemies in slot order.
std::vector<std::size_t> presentEnemies() {
  // Presence is judged by the instance in the slot, not by what `monstertype` holds. That is why
  // `guide` can use `enemyInSlot` on these slots without a null test.
  std::vector<std::size_t> out;
  for (std::size_t e = 0; e < kPartySlots; ++e)
    if (enemyInSlot(static_cast<double>(e))) out.push_back(e);
  return out;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  // The separator goes between entries: "A" and "B" give "A&B", a single entry stays as it is, and
  // an empty list gives an empty string.
  for (const std::string& l : lines) out += (out.empty() ? "" : "&") + l;
  return out;
}

void pebble(const std::string& who) {
  GameState& g = global();
  g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_3"), {who});
  // Written in advance as the answer for no diamond enemy; it is replaced further down once at
  // least one has been charmed.
  g.msg[1] = line(scr_zq_get_lang_string("scr_spelltext_item_3_nothing"), {});
  std::vector<std::string> charmed;
  for (std::size_t e : presentEnemies()) {
    if (!engine::req(g.monstertype[e], kTypeDiamond)) continue;
    battle().mercymod[e] = kPebbleMercy;
    charmed.push_back(line(scr_zq_get_lang_string("scr_spelltext_item_3_enemy"), {g.monstername[e]}));
  }
  // Leaves before the removal, so a pebble that charmed nobody stays in the inventory.
  if (charmed.empty()) return;
  // One pebble goes, whichever cell it is in by now: the cursor's cell may
  // hold another item once later members have used theirs.
  PartyCaller self;
  scr_itemremove(kPebble, self);
  // The closing line gets a message of its own here, after the "/", whereas `guide` joins its
  // closing line into `msg[1]`.
  g.msg[1] = joinLines(charmed) + "/";
  g.msg[2] = line(scr_zq_get_lang_string("scr_spelltext_item_3_done"), {});
}

void guide(const std::string& who) {
  GameState& g = global();
  g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_4"), {who});
  g.msg[1] = line(scr_zq_get_lang_string("scr_spelltext_item_4_nothing"), {});
  std::vector<std::string> told;
  // Types without a branch below add no line. If nobody present has a known type, `told` stays
  // empty and the nothing line is kept.
  for (std::size_t e : presentEnemies()) {
    const double type = g.monstertype[e];
    const std::string& name = g.monstername[e];
    if (engine::req(type, kTypeDiamond)) {
      battle().monsterstatus[e] = 1;
      battle().monstercomment[e] = scr_zq_get_lang_string("scr_spelltext_item_4_comment");
      told.push_back(line(scr_zq_get_lang_string("scr_spelltext_item_4_kind_1"), {name}));
    } else if (engine::req(type, kTypeHeartBalloon)) {
      told.push_back(line(scr_zq_get_lang_string("scr_spelltext_item_4_kind_2"), {name}));
    } else if (engine::req(type, kTypeClubs) || engine::req(type, kTypeClubsAlone)) {
      obj_monsterparent* enemy = enemyInSlot(static_cast<double>(e));
      // Set outside the `manual` test, so each reading arms it. `applyBattleCancel` later turns it
      // into a `mercymod` of 999 as the bullet phase runs out.
      enemy->battlecancel = 1;
      // The enemy clears `manual` after its next speech: once a turn.
      if (engine::req(enemy->manual, 0)) {
        // Marks the raise as done: two guides read in one turn call `scr_mercyadd` with 50 once,
        // not twice, though both still tell the line.
        enemy->manual = 1;
        scr_mercyadd(static_cast<double>(e), kGuideMercy);
      }
      told.push_back(line(scr_zq_get_lang_string("scr_spelltext_item_4_kind_3"), {name}));
    }
  }
  if (told.empty()) return;
  // Added after the empty test, since adding it earlier would make the list non-empty and hide the
  // nothing line.
  told.push_back(line(scr_zq_get_lang_string("scr_spelltext_item_4_done"), {}));
  g.msg[1] = joinLines(told);
}

// Items 3 and 4 change battle state while their text is written; the other cases just fill
// `msg[0]`. A number with no case leaves the line that `scr_spelltext` put there, which closes at
// once.
void itemLine(double item, const std::string& who) {
  GameState& g = global();
  switch (static_cast<int>(item)) {
    case 1:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_1"), {who});
      break;
    case 2:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_2"), {who});
      break;
    case 3:
      pebble(who);
      break;
    case 4:
      guide(who);
      break;
    case 5:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_5"), {who});
      break;
    case 6:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_6"), {who});
      break;
    case 7:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_7"), {who});
      break;
    case 8:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_8"), {who});
      break;
    case 9:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_9"), {who});
      break;
    case 10:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_10"), {who});
      break;
    case 11:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_11"), {who});
      break;
    case 12:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_12"), {who});
      break;
    case 13:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_13"), {who});
      break;
    case 14:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_14"), {who});
      break;
    case 15:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_item_15"), {who});
      break;
    default:
      break;
  }
}

void pacifyLine(double star, const std::string& who) {
  GameState& g = global();
  g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_3"), {who});
  // The chosen target may have left since the command was given, so the slot is looked up again.
  // With no target, or with a tired one, the plain cast line written above stands.
  const auto e = scr_retarget_spell(star);
  if (!e || enemyTired(*e)) return;
  // An enemy that is not tired gets one of two hints, and enough mercy is preferred: it tells the
  // player that sparing would work.
  g.msg[0] = battle().mercymod[*e] >= kMercyToSpare ? line(scr_zq_get_lang_string("scr_spelltext_3_spareable"), {who})
                                                    : line(scr_zq_get_lang_string("scr_spelltext_3_not_tired"), {who});
}

void spareLine(double star, const std::string& who) {
  GameState& g = global();
  const auto e = scr_retarget_spell(star);
  if (!e) {
    g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_spare_nobody"), {who});
    return;
  }
  const std::string& name = g.monstername[*e];
  // Mercy is tested before tiredness, so an enemy that is both spareable and tired gets the
  // success line. This function reads `mercymod` but does not change it.
  if (battle().mercymod[*e] >= kMercyToSpare) {
    g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_spare"), {who, name});
  } else if (enemyTired(*e)) {
    g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_spare_failed_tired"), {who, name});
    // The second message is written for a tired enemy only; the other outcomes leave `msg[1]`
    // alone.
    g.msg[1] = line(scr_zq_get_lang_string("scr_spelltext_spare_tired_hint"), {});
  } else {
    g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_spare_failed"), {who, name});
  }
}

}  // namespace

// Chooses the line by the kind of command: items first, then sparing, then the numbered spells.
// The caster's slot supplies both the hero's name and the target.
void scr_spelltext(double id, double caster) {
  GameState& g = global();
  const auto c = slotIndex(caster);
  // An invalid caster slot returns before any message is touched, so `msg[0]` keeps its old text.
  if (!c) return;
  const std::string& who = g.charname[heroOfSlot(caster)];
  const double star = battle().chartarget[*c];
  // Set before the choice so that an id without a line closes at once instead of showing what an
  // earlier cast left in the buffer.
  g.msg[0] = kNoLine;
  if (engine::Trace* t = engine::activeTrace())
    t->emit("battle_cast_line", {{"slot", caster}, {"spell", id}, {"target", star}});
  // Item ids sit above the base: `kItemBase` + 4 reaches `itemLine` as 4, the field guide. The
  // limit of 15 matches the last case there, so a new item needs both changed.
  if (id > command::kItemBase && id <= command::kItemBase + 15) {
    itemLine(id - command::kItemBase, who);
    return;
  }
  if (engine::req(id, command::kSpare)) {
    spareLine(star, who);
    return;
  }
  // Among these spells only 3 looks at the target; the others need just the caster's name.
  switch (static_cast<int>(id)) {
    case 1:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_1"), {who});
      break;
    case 2:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_2"), {who});
      break;
    case 3:
      pacifyLine(star, who);
      break;
    case 4:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_4"), {who});
      break;
    case 5:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_5"), {who});
      break;
    case 6:
      g.msg[0] = line(scr_zq_get_lang_string("scr_spelltext_6"), {who});
      break;
    default:
      break;  // 0 and 7 have no line
  }
}

}  // namespace korvanith
