#pragma once
// The party layer's own globals: the caches of names, descriptions, prices
// and targets derived from the lists and the tables. They are never saved;
// every operation that changes a list rebuilds the caches it names, and a
// new game fills them (scr_gamestart). The dark-world menu, the shops and
// the battle read them.
#include <array>
#include <string>

#include "frame/state/game_state.hpp"

namespace korvanith {

inline constexpr std::size_t kListCells = 12;  // the cells of a dark list, without its stop cell

template <std::size_t Rows, std::size_t Cols>
using TextGrid = engine::MarkedCells<std::array<std::string, Cols>, Rows>;

struct PartyState {
  // By cell of `item`.
  Texts<kListCells> itemname;   // as the dark-world menu lists it
  Texts<kListCells> itemnameb;  // the short name: the shops and the battle
  Texts<kListCells> itemdescb;  // the short description: the battle
  Reals<kListCells> itemvalue{}, itemusable{};
  // By [hero 0..3][spell slot 0..11], from `spell`.
  TextGrid<kHeroCount, kSpellCells> spellname, spellnameb, spelldescb, spelldesc;
  RealGrid<kHeroCount, kSpellCells> spellcost{}, spellusable{}, spelltarget{};
};

PartyState& partyState();

}  // namespace korvanith
