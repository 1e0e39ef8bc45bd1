/*
 * Turns the numbers passed in into what the STAT page shows, by subtraction from a fixed table and
 * by equality tests that pick a localized string, keeping nothing between calls.
 */
#include "party/lightmenu/light_stats.hpp"

#include <array>
#include <cmath>

#include "engine/core/real.hpp"
#include "engine/core/utf8.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {
namespace {

// The experience that reaches the next level, for LV 1 to 19.
constexpr std::array<double, 19> kThresholds = {10,   30,   70,   120,  200,   300,   500,   800,   1200, 1700,
                                                2500, 3500, 5000, 7000, 10000, 15000, 25000, 50000, 99999};
constexpr std::size_t kLongName = 7;

}  // namespace

double lightNextExp(double llv, double lxp) {
  const double lv = std::round(llv);
  // Comparing the level with its rounded form turns away 2.5, and the range test keeps the index
  // inside the table: LV 3 with 45 experience reads entry 2 and gives 70 - 45 = 25.
  if (!engine::req(lv, llv) || lv < 1 || lv > static_cast<double>(kThresholds.size())) return 0;
  return kThresholds[static_cast<std::size_t>(lv) - 1] - lxp;
}

std::string lightWeaponName(double lweapon) {
  if (engine::req(lweapon, 2)) return scr_zq_get_lang_string("obj_overworldc_weapon_2");
  if (engine::req(lweapon, 6)) return scr_zq_get_lang_string("obj_overworldc_weapon_6");
  if (engine::req(lweapon, 7)) return scr_zq_get_lang_string("obj_overworldc_weapon_7");
  return scr_zq_get_lang_string("obj_overworldc_weapon_default");
}

std::string lightArmorName(double larmor) {
  if (engine::req(larmor, 3)) return scr_zq_get_lang_string("obj_overworldc_armor_3");
  return scr_zq_get_lang_string("obj_overworldc_armor_default");
}

// Counts decoded characters, not bytes, so an accented letter counts once.
bool lightNameIsLong(const std::string& name) { return engine::decodeUtf8(name).size() >= kLongName; }

}  // namespace korvanith
