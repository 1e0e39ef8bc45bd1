#pragma once
// The game state: every global that the game's scripts and objects read and
// write, by the name the game gives it. Every number is a double, as the
// game's arithmetic assumes. A global that the start-up tests for existence
// (to do a thing once per run) is an optional that stays empty until set.
//
// The file layer's globals (`savepath`, `savedata` and the container's
// request state) are kept by the file layer in save/.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/state/marked_cells.hpp"

namespace korvanith {

// Lists read and written as std::arrays are; they mark the cells reached
// for writing, so the trace compares only those (engine/state/marked_cells.hpp).
template <std::size_t N>
using Reals = engine::MarkedCells<double, N>;
template <std::size_t N>
using Texts = engine::MarkedCells<std::string, N>;
template <std::size_t Rows, std::size_t Cols>
using RealGrid = engine::MarkedCells<std::array<double, Cols>, Rows>;

inline constexpr std::size_t kFlagCount = 9999;
inline constexpr std::size_t kTempflagCount = 100;
inline constexpr std::size_t kHeroCount = 4;     // hero numbers 0..3, 0 is no hero
inline constexpr std::size_t kPartySlots = 3;    // party and enemy slots 0..2
inline constexpr std::size_t kInventoryCells = 13;  // 12 cells and the stop cell
inline constexpr std::size_t kLightCells = 9;       // 8 cells and the stop cell
inline constexpr std::size_t kSpellCells = 12;
inline constexpr std::size_t kEquipCells = 4;
inline constexpr std::size_t kMessagePages = 100;
inline constexpr std::size_t kButtons = 10;
inline constexpr std::size_t kSmallFaces = 10;
inline constexpr std::size_t kSubmenuCells = 36;

// What the command line of this chapter says (scr_init_launch_parameters).
struct LaunchParameters {
  bool is_launcher = false;
  double switch_id = -1;
};

struct GameState {
  // ---- start-up and platform
  std::optional<double> support_vesk;  // the support picture was shown in this run
  bool is_console = false;
  double debug = 0;
  bool launcher = false;
  std::optional<double> switchlogin;   // the Switch user, once per run
  std::optional<bool> steamdeck;       // the first answer of onSteamDeck
  LaunchParameters launch_parameters;
  std::string screen_border_id = "Dynamic";
  bool screen_border_active = true;
  bool disable_border = false;
  std::string version;
  double damagefont = -1;
  double hpfont = -1;
  Reals<kTempflagCount> tempflag{};
  double heartx = 300, hearty = 220;  // the soul on screen: the game over breaks it there
  double screenshot = -1;             // the picture of the lost battle, for the game over; -1 none
  std::optional<bool> init_prefetch;   // consoles: textures prefetched in this run
  double window_scale = 1;

  // ---- run, story and place
  double chapter = 1;
  double darkzone = 0;
  double filechoice = 0;
  double plot = 0;
  double time = 0;
  double currentroom = 0;
  double entrance = 0;
  double interact = 0;
  double facing = 0;
  double fighting = 0;
  Reals<kFlagCount> flag{};

  // ---- names
  std::string truename;
  Texts<7> othername;
  Texts<kHeroCount> charname;
  std::string lcharname;

  // ---- party and money (`char` in the game's scripts)
  Reals<kPartySlots> char_{};
  double gold = 0, xp = 0, lv = 1;
  double inv = 0, invc = 1;
  double charselect = -1;

  // ---- heroes, by hero number 0..3
  Reals<kHeroCount> hp{}, maxhp{}, at{}, df{}, mag{}, guts{};
  Reals<kHeroCount> charweapon{}, chararmor1{}, chararmor2{};
  Texts<kHeroCount> weaponstyle;
  RealGrid<kHeroCount, kSpellCells> spell{};
  Reals<kHeroCount> charauto{};  // 1: the hero acts by itself in battle
  RealGrid<kHeroCount, kEquipCells> itemat{}, itemdf{}, itemmag{}, itembolts{}, itemgrazeamt{}, itemgrazesize{},
      itemboltspeed{}, itemspecial{};
  double boltspeed = 100, grazeamt = 100, grazesize = 100;

  // ---- inventories, each with its stop cell
  Reals<kInventoryCells> item{}, keyitem{}, weapon{}, armor{};
  Reals<kLightCells> litem{};
  Texts<kLightCells> litemname;
  Reals<kLightCells> phone{};
  Texts<kLightCells> phonename;

  // ---- light-world stats
  double lweapon = 2, larmor = 3, lxp = 0, llv = 1, lgold = 2;
  double lhp = 20, lmaxhp = 20, lat = 10, ldf = 10, lwstrength = 1, ladef = 0;

  // ---- battle state, by party or enemy slot 0..2
  double encounterno = 1, specialbattle = 0;
  double tension = 0, maxtension = 250;
  Reals<kPartySlots> heromakex{}, heromakey{};
  Reals<kPartySlots> charmove{}, charcantarget{}, chardead{}, charaction{}, faceaction{}, charcond{};
  Reals<kPartySlots> battledf{};  // each slot's defence with its hero's equipment (the field hazards read it)
  Reals<kPartySlots> monstermakex{}, monstermakey{};
  Reals<kPartySlots> monsterinstancetype{};
  Reals<kPartySlots> monster{};
  Texts<kPartySlots> monstername;
  Reals<kPartySlots> monstertype{}, monsterat{}, monsterdf{}, monsterhp{}, monstermaxhp{}, sparepoint{};
  double bmenuno = 0;
  RealGrid<20, 20> bmenucoord{};
  double myfight = 0, mnfight = 0;

  // ---- dialogue
  double fc = 0, fe = 0, typer = 5, msc = 0;
  Texts<kMessagePages> msg;
  double choice = -1;
  Texts<4> choicemsg;
  Reals<10> writersnd{}, writerimg{};
  Reals<kSmallFaces> smdir{}, smspeed{}, smsprite{}, smalarm{}, smtype{}, smxx{}, smyy{}, smcolor{};
  Texts<kSmallFaces> smstring;

  // ---- music, menus and input
  Reals<2> currentsong{}, batmusic{};
  Reals<20> menucoord{};
  // The dark-world menu: `menuno` -1 closed, 0 the top row, 1 items, 2
  // equipment, 4 power, 5 settings; `submenu` the state inside a page, with
  // one cursor each in `submenucoord`.
  double menuno = 0, submenu = 0;
  Reals<kSubmenuCells> submenucoord{};
  Reals<kButtons> input_pressed{}, input_held{}, input_released{};
  Reals<kButtons> input_k{}, input_g{};
  double button0 = 32769, button1 = 32770, button2 = 32772;
};

// The one game state of the running game.
GameState& global();
// A fresh state, as before the first frame of a run (the boot calls it).
void resetGameState();

}  // namespace korvanith
