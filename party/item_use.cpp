/*
 * Turns a menu code into its effect: codes from 300 up look up a key item, lower ones an item, and
 * an id without an entry ends the call with `usable` still 0. Healing works on the slot in
 * `charselect` or the whole party and then lets the heroes remark. Texts and key items set
 * `interact`, close the menu and open a box. The pages travel through the global message buffer,
 * so they are written before d_make runs.
 */
#include "party/item_use.hpp"

#include <algorithm>
#include <cmath>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/heal/heal.hpp"
#include "party/party_sounds.hpp"
#include "party/tables/party_tables.hpp"
#include "party/tables/records.hpp"

namespace korvanith {
namespace {

constexpr double kWholeParty = 3;
constexpr double kZared = 2, kZiriru = 3;
constexpr double kMenuActionWaits = 6;  // `interact`: a menu action waits on the dialogue box
constexpr double kHeld = 1;             // `interact`: a scene or an event holds the player
constexpr double kDarkTextStyle = 6;
constexpr double kFieldHealSpell = 2, kFieldHealAmount = 100;

// The remark patterns of the item table: who speaks after an item.
enum Pattern { kNoRemark = 0, kFedOrZaredThenFed = 1, kFedThenOther = 2, kEveryone = 3, kFedOnly = 4 };

// Gives -1 for a hero who is not in the party; remark tests for that, so the line of an absent
// hero is dropped without a check at each call.
double slotOf(double hero) {
  const auto& party = global().char_;
  for (std::size_t s = 0; s < party.size(); ++s)
    if (engine::req(party[s], hero)) return static_cast<double>(s);
  return -1;
}

void remark(double slot, const std::string& key) {
  if (slot >= 0 && !key.empty()) scr_itemcomment(slot, tableText(key));
}

// `fed` is a hero id, or 0 after a whole-party heal. As 0 matches neither hero, only the kEveryone
// pattern speaks then.
void remarks(const ItemEntry& item, double fed) {
  const double zared = slotOf(kZared), ziriru = slotOf(kZiriru);
  const bool fedZared = engine::req(fed, kZared), fedZiriru = engine::req(fed, kZiriru);
  switch (static_cast<int>(item.remarks)) {
    case kFedOrZaredThenFed:
      if (fedZared) remark(zared, item.zaredSelf);
      // With Ziriru fed, Zared comments first and Ziriru answers; with Zared fed, only Zared
      // speaks.
      if (fedZiriru) {
        remark(zared, item.zaredOther);
        remark(ziriru, item.ziriruSelf);
      }
      break;
    case kFedThenOther:
      if (fedZared) {
        remark(zared, item.zaredSelf);
        remark(ziriru, item.ziriruOther);
      }
      if (fedZiriru) {
        remark(zared, item.zaredOther);
        remark(ziriru, item.ziriruSelf);
      }
      break;
    case kEveryone:
      remark(zared, item.zaredSelf);
      remark(ziriru, item.ziriruSelf);
      break;
    case kFedOnly:
      if (fedZared) remark(zared, item.zaredSelf);
      if (fedZiriru) remark(ziriru, item.ziriruSelf);
      break;
    default:
      break;
  }
}

void heal(const ItemEntry& item, PartyCaller& self) {
  GameState& g = global();
  if (engine::req(item.target, 2)) {
    // One amount serves the whole party, taken from entry 1 of the item's table, and `charselect`
    // is not read.
    scr_healitem_all(item.heal[1]);
    remarks(item, 0);
    self.usable = 1;
    return;
  }
  // The value 3 (whole party) is no slot, so a single-target item used with it heals nobody and
  // leaves `usable` 0.
  if (!(g.charselect >= 0 && g.charselect < kWholeParty)) return;
  const double fed = g.char_[static_cast<std::size_t>(g.charselect)];
  // The hero id indexes `maxhp` and the item's heal table below, so 0 and ids from kHeroCount up
  // stop here.
  if (!(fed >= 1 && fed < static_cast<double>(kHeroCount))) return;
  const auto h = static_cast<std::size_t>(fed);
  // Half is rounded up: a maximum of 95 heals 48.
  const double amount = item.healHalfMax ? std::ceil(g.maxhp[h] / 2) : item.heal[h];
  scr_healitem(g.charselect, amount);
  remarks(item, fed);
  self.usable = 1;
}

// The box of a menu action: no portrait, the dark world's text style.
void openDarkText(const std::vector<std::string>& pages) {
  GameState& g = global();
  g.fc = 0;
  g.fe = 0;
  g.typer = kDarkTextStyle;
  putPages(pages);
  d_make();
}

void useKeyItem(const KeyItemEntry& key) {
  GameState& g = global();
  if (key.pages.empty()) return;
  switch (key.use) {
    case KeyItemUse::Phone: {
      scr_closemenu();
      snd_play(kPhoneSound);
      openDarkText(key.pages.front());
      // The ringing belongs to a story object above this layer: made by name.
      const engine::ObjectId ring = engine::ObjectRegistry::get().find("obj_darkphone_event");
      if (ring != engine::kNoObject) engine::Game::current().world().create(ring, 0, 0);
      else engine::logOnce("party-no-darkphone", "scr_itemuse: obj_darkphone_event is not built; the phone does not ring");
      // Set last, so the phone ends on 1 whatever the calls above leave in `interact`; the other
      // key items use 6.
      g.interact = kHeld;
      break;
    }
    case KeyItemUse::Chime:
      g.interact = kMenuActionWaits;
      scr_closemenu();
      snd_play(kChimeSound);
      openDarkText(key.pages.front());
      break;
    case KeyItemUse::Talk: {
      g.interact = kMenuActionWaits;
      scr_closemenu();
      // A reference into the flags, so the count outlives this call. With three pages, successive
      // uses from 0 show pages 0, 1, 2 and then 2 again, since the count stops at the last page.
      double& uses = flagAt(key.useflag);
      const double last = static_cast<double>(key.pages.size() - 1);
      const auto stage = static_cast<std::size_t>(engine::clamp(std::floor(uses), 0, last));
      if (engine::rlt(uses, last)) uses += 1;
      openDarkText(key.pages[stage]);
      break;
    }
    case KeyItemUse::None:
      break;
  }
}

}  // namespace

void putPages(const std::vector<std::string>& keys) {
  GameState& g = global();
  // Keys beyond the buffer's size are dropped, and buffer pages past the last key keep their old
  // text.
  for (std::size_t i = 0; i < keys.size() && i < g.msg.size(); ++i) g.msg[i] = tableText(keys[i]);
}

void scr_itemuse(double code, PartyCaller& self) {
  self.usable = 0;
  const PartyTables& t = partyTables();
  // The base is taken off before the lookup: code 305 is key item 5.
  if (code >= kKeyItemCodeBase) {
    if (const KeyItemEntry* key = tableEntry(t.keyitems, code - kKeyItemCodeBase)) useKeyItem(*key);
    return;
  }
  const ItemEntry* item = tableEntry(t.items, code);
  if (!item) return;
  if (item->use == ItemUse::Heal) {
    heal(*item, self);
  } else if (item->use == ItemUse::Text) {
    global().interact = kMenuActionWaits;
    scr_closemenu();
    openDarkText(item->usetext);
  }
}

void scr_spell_overworld(double spell) {
  if (engine::req(spell, kFieldHealSpell)) scr_healitem(global().charselect, kFieldHealAmount);
}

}  // namespace korvanith
