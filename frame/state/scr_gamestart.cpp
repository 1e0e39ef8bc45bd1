#include "frame/state/scr_gamestart.hpp"
#include "frame/state/flags.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/audio.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/state/game_state.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {
namespace {

// Names nothing that plays and no enemy object: the encounter set-up and
// the music scripts overwrite these before anything reads them.
constexpr double kNoSound = -1;
constexpr double kNoEnemyObject = -1;
constexpr double kNoSprite = -1;

template <typename Array, typename T>
void fill(Array& a, const T& v) {
  std::fill(a.begin(), a.end(), v);
}
template <typename Grid>
void fillGrid(Grid& g, double v) {
  for (auto& row : g) fill(row, v);
}

void runStoryAndPlace(GameState& g) {
  g.chapter = 1;
  g.darkzone = 0;
  g.filechoice = 0;
  g.plot = 0;
  g.time = 0;
  g.currentroom = 0;
  g.entrance = 0;
  g.interact = 0;
  g.facing = 0;
  g.fighting = 0;
  g.disable_border = false;
  // Every flag is zeroed before the volumes are set.
  g.flag.fill(0.0);
  g.flag[flags::kSoundVolume] = 1;     // sound effects
  g.flag[flags::kMusicVolume] = 0.85;  // music
  g.flag[flags::kMasterVolume] = 0.6;   // master
}

void namesPartyAndMoney(GameState& g) {
  g.truename = "";
  fill(g.othername, std::string());
  g.charname[0] = " ";
  g.char_ = {1, 0, 0};
  g.gold = 0;
  g.xp = 0;
  g.lv = 1;
  g.inv = 0;
  g.invc = 1;
  g.charselect = -1;
}

void heroes(GameState& g) {
  // First the value all four share, then each hero's own.
  fill(g.at, 10.0);
  fill(g.df, 2.0);
  fill(g.mag, 0.0);
  fill(g.guts, 0.0);
  g.hp = {0, 90, 110, 70};
  g.maxhp = {0, 90, 110, 70};
  g.at = {10, 10, 14, 8};
  g.mag = {0, 0, 1, 7};
  g.charweapon = {0, 1, 2, 3};
  fill(g.chararmor1, 0.0);
  fill(g.chararmor2, 0.0);
  // The spell ids come before the spell tables are derived from them.
  fillGrid(g.spell, 0);
  g.spell[1][0] = 7;
  g.spell[2][0] = 4;
  g.spell[3][0] = 3;
  g.spell[3][1] = 2;
  g.charauto = {0, 0, 1, 0};  // hero 2 acts by herself in battle
  for (auto* bonus : {&g.itemat, &g.itemdf, &g.itemmag, &g.itembolts, &g.itemgrazeamt, &g.itemgrazesize,
                      &g.itemboltspeed, &g.itemspecial})
    fillGrid(*bonus, 0);
  g.boltspeed = 100;
  g.grazeamt = 100;
  g.grazesize = 100;
}

void inventories(GameState& g) {
  fill(g.item, 0.0);
  fill(g.keyitem, 0.0);
  g.keyitem[0] = 1;  // carried from the start
  fill(g.weapon, 0.0);
  fill(g.armor, 0.0);
  fill(g.litem, 0.0);
  fill(g.litemname, std::string());
  g.litemname[0] = " ";
  fill(g.phone, 0.0);
  g.phone[0] = 201;
  fill(g.phonename, std::string());
}

void lightWorld(GameState& g) {
  g.lweapon = 2;
  g.larmor = 3;
  g.lxp = 0;
  g.llv = 1;
  g.lgold = 2;
  g.lhp = 20;
  g.lmaxhp = 20;
  g.lat = 10;
  g.ldf = 10;
  g.lwstrength = 1;
  g.ladef = 0;
}

void battle(GameState& g) {
  g.encounterno = 1;
  g.specialbattle = 0;
  g.tension = 0;
  g.maxtension = 250;
  fill(g.heromakex, 100.0);
  fill(g.heromakey, 200.0);
  for (auto* a : {&g.charmove, &g.charcantarget, &g.chardead, &g.charaction, &g.faceaction, &g.charcond})
    fill(*a, 0.0);
  fill(g.monstermakex, 500.0);
  fill(g.monstermakey, 240.0);
  fill(g.monsterinstancetype, kNoEnemyObject);
  fill(g.monster, 1.0);
  fill(g.monstertype, 1.0);
  fill(g.monsterat, 3.0);
  fill(g.monsterdf, 2.0);
  fill(g.monsterhp, 20.0);
  fill(g.monstermaxhp, 20.0);
  fill(g.sparepoint, 0.0);
  g.bmenuno = 0;
  fillGrid(g.bmenucoord, 0);
  g.myfight = 0;
  g.mnfight = 0;
}

void dialogue(GameState& g) {
  g.fc = 0;
  g.fe = 0;
  g.typer = 5;
  g.msc = 0;
  fill(g.msg, std::string(" "));
  g.choice = -1;
  // The letter sound is the text styles' choice; the text engine sets it
  // with the style before a writer types.
  fill(g.writersnd, kNoSound);
  // The battle-act picture comes from the language's sprite map, which
  // does not exist yet; the text engine fills these before it draws them.
  fill(g.writerimg, kNoSprite);

  scr_gamestart_smallfaces();
}

void musicMenusInput(GameState& g) {
  fill(g.currentsong, kNoSound);
  fill(g.batmusic, kNoSound);
  fill(g.menucoord, 0.0);
  fill(g.input_pressed, 0.0);
  fill(g.input_held, 0.0);
  fill(g.input_released, 0.0);
}

std::function<void()>& derivedTables() {
  static std::function<void()> fill;
  return fill;
}

}  // namespace

bool registerGamestartTables(std::function<void()> fill) {
  derivedTables() = std::move(fill);
  return true;
}

void scr_gamestart_smallfaces() {
  GameState& g = global();
  fill(g.smdir, 90.0);
  fill(g.smspeed, 2.0);
  fill(g.smsprite, kNoSprite);
  fill(g.smalarm, 20.0);
  fill(g.smtype, 0.0);
  fill(g.smxx, 100.0);
  fill(g.smyy, 110.0);
  fill(g.smcolor, 8388736.0);  // purple
  fill(g.smstring, std::string(" "));
  g.smdir[1] = 180;
  g.smspeed[1] = 40;
  g.smalarm[1] = 15;
  g.smtype[1] = 3;
  g.smxx[1] = 700;
  g.smyy[1] = 70;
  g.smcolor[1] = 16777215;  // white
}

void scr_gamestart_derived_tables() {
  if (derivedTables()) derivedTables()();
}

void scr_gamestart_texts() {
  GameState& g = global();
  g.charname[1] = scr_zq_get_lang_string("gamestart_charname_1");
  g.charname[2] = scr_zq_get_lang_string("gamestart_charname_2");
  g.charname[3] = scr_zq_get_lang_string("gamestart_charname_3");
  g.lcharname = scr_zq_get_lang_string("gamestart_lcharname");
  g.phonename[0] = scr_zq_get_lang_string("gamestart_phonename_201");
  fill(g.weaponstyle, scr_zq_get_lang_string("gamestart_weaponstyle"));
  fill(g.monstername, scr_zq_get_lang_string("gamestart_monstername"));
  g.choicemsg[0] = scr_zq_get_lang_string("gamestart_choicemsg_0");
  g.choicemsg[1] = scr_zq_get_lang_string("gamestart_choicemsg_1");
  g.choicemsg[2] = scr_zq_get_lang_string("gamestart_choicemsg_2");
  g.choicemsg[3] = scr_zq_get_lang_string("gamestart_choicemsg_3");
}

void scr_gamestart() {
  GameState& g = global();
  engine::Game* game = engine::Game::hasCurrent() ? &engine::Game::current() : nullptr;
  runStoryAndPlace(g);
  namesPartyAndMoney(g);
  heroes(g);
  inventories(g);
  scr_gamestart_derived_tables();
  lightWorld(g);
  battle(g);
  dialogue(g);
  musicMenusInput(g);
  scr_gamestart_texts();
  if (game && game->graphics()) game->graphics()->setColour(0xFFFFFF);
  // At once, after the flags: the master volume of a new game.
  if (game && game->audio()) game->audio()->setMasterGain(g.flag[flags::kMasterVolume]);
}

}  // namespace korvanith
