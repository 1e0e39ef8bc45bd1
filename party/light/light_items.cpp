/*
 * Keeps the light item list, the worn light weapon, light HP and the phone contacts, all in the
 * global state. Functions that change a list rebuild its cached names afterwards, because the menu
 * draws those names and not the ids. scr_litemuseb joins the parts: it checks the id and cell,
 * writes the pages, then applies the effect and opens the box. Outcomes such as `noroom` and
 * `maxedout` go back through the caller's fields.
 */
#include "party/light/light_items.hpp"

#include <cmath>
#include <sstream>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "party/inventory/dark_lists.hpp"
#include "party/inventory/list_cells.hpp"
#include "party/item_use.hpp"
#include "party/light/phone_calls.hpp"
#include "party/party_sounds.hpp"
#include "party/tables/party_tables.hpp"
#include "party/tables/records.hpp"

namespace korvanith {
namespace {

constexpr double kTrophyItemUsed = 9;
constexpr double kTrophyWeaponWorn = 26;
constexpr double kSnackItem = 1;        // the dark item whose presence changes light item 5's description
constexpr double kPouchItem = 5;
constexpr const char* kRestoreSound = "snd_power";
constexpr const char* kEquipSound = "snd_item";

// For the calls that act on an item: an unknown id gives null and a log line. Names and
// descriptions use tableEntry directly and fall back to a blank or a default text instead.
const LightItemEntry* lightEntry(double id, const char* script) {
  const LightItemEntry* e = tableEntry(partyTables().litems, id);
  if (!e) {
    std::ostringstream s;
    s << script << ": light item " << id << " is not in its table; nothing changes";
    engine::logLine(s.str());
  }
  return e;
}

bool isContact(double number) { return engine::req(number, kContactHome) || engine::req(number, kContactSecond); }

// The pages for this use of a staged text; the counting flag moves on to
// the next stage until the last, which repeats.
const Pages& stagePages(const LightItemEntry& e) {
  // Static, so the reference returned for an item without text stays valid after the call.
  static const Pages none;
  if (e.usetext.empty()) return none;
  if (e.use != LightUse::Talk) return e.usetext.front();
  double& uses = flagAt(e.useflag);
  const double last = static_cast<double>(e.usetext.size() - 1);
  // The stage is taken before the count moves on, so a count of 0 shows stage 0 and leaves 1.
  // Rounding down and clamping keep the index inside `usetext` whatever the flag holds.
  const auto stage = static_cast<std::size_t>(engine::clamp(std::floor(uses), 0, last));
  if (engine::rlt(uses, last)) uses += 1;
  return e.usetext[stage];
}

void openLightBox() { scr_writetext(0, "x", 0, 0); }

}  // namespace

std::string lightItemName(double id) {
  if (engine::req(id, 0)) return " ";
  const LightItemEntry* e = tableEntry(partyTables().litems, id);
  return e ? tableText(e->name) : std::string(" ");
}

std::string phoneContactName(double number) {
  if (engine::req(number, kContactHome)) return scr_zq_get_lang_string("gamestart_phonename_201");
  if (engine::req(number, kContactSecond)) {
    return engine::rge(global().flag[flags::kSecondContactName], 2) ? scr_zq_get_lang_string("scr_phonename_202_other")
                                                                      : scr_zq_get_lang_string("scr_phonename_202");
  }
  return " ";
}

double scr_litemcheck(double id, PartyCaller& self) {
  self.itemcount = list_cells::count(global().litem, id);
  self.haveit = self.itemcount > 0 ? 1 : 0;
  return self.haveit;
}

void scr_litemget(double id, PartyCaller& self) {
  // Id 0 leaves first and without a log line; it marks an empty cell, so storing it would report
  // success while adding nothing.
  if (engine::req(id, 0) || !lightEntry(id, "scr_litemget")) return;
  self.noroom = list_cells::add(global().litem, id) ? 0 : 1;
  scr_litemname();
}

void scr_litemremove(double id) {
  // Searching for 0 finds the first empty cell, so id 0 is kept from reaching the shift.
  if (const auto cell = list_cells::firstCell(global().litem, id); cell && !engine::req(id, 0))
    scr_litemshift(static_cast<double>(*cell), 0);
}

void scr_litemshift(double cell, double fill) {
  const auto at = list_cells::checkedCell(global().litem, cell, "scr_litemshift");
  if (!at) return;
  list_cells::shift(global().litem, *at, fill);
  scr_litemname();
}

void scr_litemname() {
  GameState& g = global();
  for (std::size_t i = 0; i + 1 < kLightCells; ++i) g.litemname[i] = lightItemName(g.litem[i]);
}

void scr_litemdesc(double id) {
  GameState& g = global();
  // Written first so that an id without a table entry still leaves a text on page 0.
  g.msg[0] = scr_zq_get_lang_string("scr_litemdesc_default");
  if (engine::req(id, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_litemdesc_nothing");
    return;
  }
  const LightItemEntry* e = tableEntry(partyTables().litems, id);
  if (!e) return;
  // The check needs somewhere to put `haveit` and `itemcount`; a local caller takes them and only
  // the returned value is used.
  PartyCaller probe;
  const bool alt = engine::req(id, kPouchItem) && !e->descAlt.empty() && scr_itemcheck(kSnackItem, probe) > 0;
  putPages(alt ? e->descAlt : e->desc);
}

void scr_litemuseb(double cell, double id, PartyCaller& self) {
  GameState& g = global();
  if (engine::req(id, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_litemuseb_nothing");
    return;
  }
  // Contacts come before the table lookup, which would refuse 201 and 202 unless the table held
  // them. `cell` plays no part in a call.
  if (isContact(id)) {
    callContact(id);
    return;
  }
  const LightItemEntry* e = lightEntry(id, "scr_litemuseb");
  if (!e) return;
  const bool changesCell = e->use == LightUse::Eat || e->use == LightUse::Weapon || e->use == LightUse::Recover;
  // Tested before any page, sound or talk count changes, so a bad cell stops the use whole. Chime,
  // Keep and Talk leave the list alone and accept any cell.
  if (changesCell && !list_cells::checkedCell(g.litem, cell, "scr_litemuseb")) return;
  // Must come before the switch: the Recover case appends its recovery line to the page 0 written
  // here.
  putPages(stagePages(*e));
  switch (e->use) {
    case LightUse::Eat:
      snd_play(kRestoreSound);
      scr_litemshift(cell, 0);
      openLightBox();
      reportTrophy(kTrophyItemUsed);
      break;
    case LightUse::Weapon:
      scr_lweaponeq(cell, id);
      snd_play(kEquipSound);
      openLightBox();
      break;
    case LightUse::Recover:
      scr_litemshift(cell, 0);
      // No openLightBox in this case, because scr_lrecoitem opens the box itself once its line is
      // added.
      scr_lrecoitem(e->amount, self);
      break;
    case LightUse::Chime:
      snd_play(kChimeSound);
      openLightBox();
      break;
    case LightUse::Keep:
    case LightUse::Talk:
      openLightBox();
      break;
  }
}

void scr_lweaponeq(double cell, double id) {
  GameState& g = global();
  const auto at = list_cells::checkedCell(g.litem, cell, "scr_lweaponeq");
  const LightItemEntry* e = lightEntry(id, "scr_lweaponeq");
  if (!at || !e) return;
  // The old weapon goes into the cell before `lweapon` is overwritten, or it would be lost.
  g.litem[*at] = g.lweapon;
  g.lweapon = id;
  if (e->use == LightUse::Weapon) g.lwstrength = e->amount;
  scr_litemname();
  reportTrophy(kTrophyWeaponWorn);
}

void scr_lrecover(double amount, PartyCaller& self) {
  GameState& g = global();
  // Holds the amount asked for, not the gain: from 15 of 20 HP, an amount of 10 reaches 25, is cut
  // to 20 and sets `maxedout` 1, with `recovered` still 10. An amount of 3 gives 18 and `maxedout`
  // 0.
  self.recovered = amount;
  self.maxedout = 0;
  if (engine::rlt(g.lhp, g.lmaxhp)) g.lhp += amount;
  else self.maxedout = 1;
  // The `maxedout` test skips HP that was already full, so HP standing above the maximum is not
  // lowered.
  if (engine::rge(g.lhp, g.lmaxhp) && engine::req(self.maxedout, 0)) {
    g.lhp = g.lmaxhp;
    self.maxedout = 1;
  }
}

void scr_lrecoitem(double amount, PartyCaller& self) {
  scr_lrecover(amount, self);
  GameState& g = global();
  g.msg[0] += scr_zq_get_lang_string("scr_lrecoitem_leadin");
  // The number is shown only when the HP stayed under the maximum, so it equals what was really
  // gained.
  if (engine::req(self.maxedout, 0)) {
    std::ostringstream n;
    n << amount;
    g.msg[0] += scr_zq_get_subst_string(scr_zq_get_lang_string("scr_lrecoitem_regained"), {n.str()});
  } else {
    g.msg[0] += scr_zq_get_lang_string("scr_lrecoitem_full");
  }
  openLightBox();
}

void scr_phoneadd(double number, PartyCaller& self) {
  if (!isContact(number)) {
    std::ostringstream s;
    s << "scr_phoneadd: " << number << " is no contact; nothing changes";
    engine::logLine(s.str());
    return;
  }
  self.noroom = list_cells::add(global().phone, number) ? 0 : 1;
  scr_phonename();
}

void scr_phonename() {
  GameState& g = global();
  for (std::size_t i = 0; i + 1 < kLightCells; ++i) g.phonename[i] = " ";
  // A cell with any number other than the two contacts keeps the blank from the first loop.
  for (std::size_t i = 0; i + 1 < kLightCells; ++i)
    if (isContact(g.phone[i])) g.phonename[i] = phoneContactName(g.phone[i]);
}

}  // namespace korvanith
