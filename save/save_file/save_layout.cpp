/*
 * Hands the saved values of a GameState to a visitor by reference, so a reader can fill them in
 * and a writer can print them. walkSaveLayout fixes the order and passes the state through helpers
 * for the heroes, the inventories and the light-world items. The console flag here chooses order
 * and grouping, while the visitor decides how many lines a list takes, so both must be given the
 * same flag.
 */
#include "save/save_file/save_layout.hpp"

namespace korvanith {
namespace {

constexpr std::size_t kSavedOthernames = 6;

// The hero table: each hero's stats and equipment, hero 0 (no hero) included.
void heroTableLists(GameState& g, SaveFieldVisitor& v) {
  for (auto* stat : {&g.hp, &g.maxhp, &g.at, &g.df, &g.mag, &g.guts, &g.charweapon, &g.chararmor1, &g.chararmor2})
    v.reals(*stat);
  v.texts(g.weaponstyle);
}

void heroTableRow(GameState& g, SaveFieldVisitor& v, std::size_t hero) {
  for (auto* stat : {&g.hp, &g.maxhp, &g.at, &g.df, &g.mag, &g.guts, &g.charweapon, &g.chararmor1, &g.chararmor2})
    v.real((*stat)[hero]);
  v.text(g.weaponstyle[hero]);
}

// The equipment bonuses (weapon, two armours, a fourth entry) and the spells
// of one hero.
void heroBlock(GameState& g, SaveFieldVisitor& v, std::size_t hero) {
  // Cell by cell, not bonus by bonus: the eight bonuses of cell 0 come first, then the eight of
  // cell 1, and the hero's spells follow the last cell.
  for (std::size_t q = 0; q < kEquipCells; ++q) {
    for (auto* bonus : {&g.itemat, &g.itemdf, &g.itemmag, &g.itembolts, &g.itemgrazeamt, &g.itemgrazesize,
                        &g.itemboltspeed, &g.itemspecial})
      v.real((*bonus)[hero][q]);
  }
  for (double& spell : g.spell[hero]) v.real(spell);
}

void inventories(GameState& g, SaveFieldVisitor& v, bool console) {
  if (console) {
    for (auto* list : {&g.item, &g.keyitem, &g.weapon, &g.armor}) v.reals(*list);
    return;
  }
  // Interleaved by cell, the stop cell included.
  for (std::size_t j = 0; j < kInventoryCells; ++j) {
    for (auto* list : {&g.item, &g.keyitem, &g.weapon, &g.armor}) v.real((*list)[j]);
  }
}

void lightItems(GameState& g, SaveFieldVisitor& v, bool console) {
  constexpr std::size_t kSaved = kLightCells - 1;  // the stop cell is not saved
  if (console) {
    v.reals(std::span<double>(g.litem.data(), kSaved));
    v.reals(std::span<double>(g.phone.data(), kSaved));
    return;
  }
  // Desktop alternates item and phone entry (litem[0], phone[0], litem[1], ...), whereas the
  // consoles get the two arrays one after the other.
  for (std::size_t i = 0; i < kSaved; ++i) {
    v.real(g.litem[i]);
    v.real(g.phone[i]);
  }
}

}  // namespace

// The file holds no field names, so position alone identifies a value. Adding, removing or moving
// a visit shifts what existing saves mean, and swapping two plain numbers leaves the line count
// the same, so the count check cannot notice it.
void walkSaveLayout(GameState& g, SaveFieldVisitor& v, bool console) {
  v.text(g.truename);
  v.texts(std::span<std::string>(g.othername.data(), kSavedOthernames));
  for (double& member : g.char_) v.real(member);
  for (double* value : {&g.gold, &g.xp, &g.lv, &g.inv, &g.invc, &g.darkzone}) v.real(*value);

  if (console) heroTableLists(g, v);
  for (std::size_t hero = 0; hero < kHeroCount; ++hero) {
    if (!console) heroTableRow(g, v, hero);
    heroBlock(g, v, hero);
  }
  for (double* value : {&g.boltspeed, &g.grazeamt, &g.grazesize}) v.real(*value);
  inventories(g, v, console);
  v.real(g.tension);
  v.real(g.maxtension);
  for (double* value : {&g.lweapon, &g.larmor, &g.lxp, &g.llv, &g.lgold, &g.lhp, &g.lmaxhp, &g.lat, &g.ldf,
                        &g.lwstrength, &g.ladef})
    v.real(*value);
  lightItems(g, v, console);
  v.reals(g.flag);
  v.real(g.plot);
  v.real(g.currentroom);
  v.real(g.time);
}

}  // namespace korvanith
