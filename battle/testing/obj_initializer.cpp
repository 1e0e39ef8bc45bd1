/*
 * Writes a full set of battle values into the shared game state when its object is created, and
 * holds the creation code of the room that starts the encounter. The two parts meet only in that
 * shared state. None of the assignments here sets `encounterno`, so the room code uses the number
 * it finds.
 */
#include "battle/testing/obj_initializer.hpp"

#include "battle/battle_end.hpp"
#include "battle/battle_state.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/tables/encounter_table.hpp"
#include "battle/testing/harness_scenes.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/room/rooms.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "frame/state/scr_gamestart.hpp"
#include "party/inventory/caches.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_initializer);

namespace {

struct HeroStats {
  double hp, at, df, mag;
};
// Rows are indexed by hero number, not by party slot. Row 0 is filler, because 0 in `char_` marks
// an empty slot; hero 2 gets 120 HP, 14 attack and 1 magic.
constexpr HeroStats kHeroes[kHeroCount] = {{0, 10, 0, 0}, {90, 10, 0, 0}, {120, 14, 0, 1}, {70, 8, 0, 12}};
constexpr double kTestItem = 1;
constexpr double kRoughBlast = 4, kHealAlly = 2;  // Zared's and Ziriru's first spells
constexpr double kTestTension = 500, kTestMaxTension = 1000;
constexpr double kTestStyle = 3, kTestFace = 2;
constexpr double kMostRandomColour = 60000;

}  // namespace

void obj_initializer::onCreate() {
  GameState& g = global();
  scr_zq_build_number_fonts();
  g.fighting = 0;
  g.gold = 0;
  g.xp = 0;
  g.inv = 0;
  g.invc = 1;
  g.char_ = {1, 2, 0};
  g.charmove.fill(0);
  g.charcantarget.fill(0);
  g.chardead.fill(0);
  // Indexed by hero number, unlike `char_` above: the 1 at index 2 makes hero 2 automatic in
  // whichever slot that hero stands.
  g.charauto = {0, 0, 1, 0};
  g.charname[0] = std::string(1, ' ');
  g.charname[1] = scr_zq_get_lang_string("gamestart_charname_1");
  g.charname[2] = scr_zq_get_lang_string("gamestart_charname_2");
  g.charname[3] = scr_zq_get_lang_string("gamestart_charname_3");
  for (std::size_t h = 0; h < kHeroCount; ++h) {
    g.hp[h] = g.maxhp[h] = kHeroes[h].hp;
    g.at[h] = kHeroes[h].at;
    g.df[h] = kHeroes[h].df;
    g.mag[h] = kHeroes[h].mag;
  }
  for (auto& row : g.spell) row.fill(0);
  g.spell[2][0] = kRoughBlast;
  g.spell[3][0] = kHealAlly;
  scr_spellinfo_all();
  // Fills all cells but the last, which is then cleared, so the list ends in an empty cell.
  // `scr_endturn` likewise leaves the last cell alone when it commits items.
  for (std::size_t cell = 0; cell + 1 < kInventoryCells; ++cell) g.item[cell] = kTestItem;
  g.item[kInventoryCells - 1] = 0;
  scr_iteminfo_all();
  g.tension = kTestTension;
  g.maxtension = kTestMaxTension;
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    g.monster[s] = 1;
    g.monstername[s] = scr_zq_get_lang_string("obj_initializer_monstername");
    g.monstertype[s] = 1;
    g.monsterat[s] = 3;
    g.monsterdf[s] = 2;
    g.monsterhp[s] = g.monstermaxhp[s] = 20;
  }
  g.bmenuno = 0;
  g.myfight = 0;
  g.mnfight = 0;
  for (auto& row : g.bmenucoord) row.fill(0);
  g.fc = kTestFace;
  g.fe = 0;
  g.typer = kTestStyle;
  g.msc = 0;
  const std::string closeAtOnce = "%%";
  // Each page gets the closing text first, so a page without a line of its own, such as page 2,
  // still closes.
  for (std::string& page : g.msg) page = closeAtOnce;
  g.msg[0] = scr_zq_get_lang_string("obj_initializer_msg_0");
  g.msg[1] = scr_zq_get_lang_string("obj_initializer_msg_1");
  g.msg[3] = scr_zq_get_lang_string("obj_initializer_msg_3");
  g.msg[4] = scr_zq_get_lang_string("obj_initializer_msg_4");
  g.darkzone = 1;
  scr_gamestart_smallfaces();
  for (auto& text : g.smstring) text = scr_zq_get_lang_string("obj_initializer_smstring");
}

void obj_initializer::onDraw() {
  // The random number is drawn only when there is a graphics object, so a run without one does not
  // advance the random sequence here.
  if (engine::Graphics* gfx = game().graphics())
    gfx->setColour(static_cast<uint32_t>(game().random().irandom(kMostRandomColour)));
}

// The battle-test room: the set-up above, the state a story scene sets
// before its battle where the encounter has one, then the encounter in
// `encounterno` over the scrolling background, as a chase enemy would start it.
ENGINE_ROOM_CODE(room_battletest_begin) {
  runHarnessScene(global().encounterno);
  scr_encountersetup(global().encounterno);
  game.world().create<obj_battleback>(0, 0);
  game.world().create<obj_battlecontroller>(0, 0);
  // Has to follow the creation of the controller, since the registered function works on that
  // object.
  runHarnessController(global().encounterno);
}

}  // namespace korvanith
