// What a save point says, by room. Only a few rooms have a remark; the
// others open the save menu at once.
#include <initializer_list>
#include <string>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/party_members.hpp"
#include "save/savepoint/obj_savepoint.hpp"

namespace korvanith {
namespace {

// The leader's number also serves as the index into hp and maxhp in eyePuzzleRemark; the other two
// are only asked about through scr_havechar.
constexpr double kHeroLeader = 1;
constexpr double kHeroZared = 2;
constexpr double kHeroZiriru = 3;
constexpr double kLowHp = 30;
constexpr double kFieldStartLaterPlot = 37;

// Writes the texts to g.msg from entry 0 up and returns how many there were. Entries past that
// count keep whatever an earlier message left there, so the returned number is what tells the
// caller where the remark ends.
int pages(std::initializer_list<std::string> texts) {
  GameState& g = global();
  int n = 0;
  for (const std::string& t : texts) g.msg[static_cast<std::size_t>(n++)] = t;
  return n;
}

// Speaks only on the first use. obj_savepoint::onUser raises talked after it has asked for the
// remark, so the first call still sees 0; later calls return 0 pages and no dialogue box is
// opened.
int eyePuzzleRemark(const obj_savepoint& self) {
  if (!engine::req(self.talked, 0)) return 0;
  const GameState& g = global();
  const auto hero = static_cast<std::size_t>(kHeroLeader);
  // Full HP is tested before low HP, so a leader with 25 of 25 HP gets the full remark although 25
  // is below kLowHp. HP above the maximum also counts as full.
  if (!engine::rlt(g.hp[hero], g.maxhp[hero])) {
    return pages({scr_zq_get_lang_string("obj_savepoint_eyepuzzle_full_0"),
                  scr_zq_get_lang_string("obj_savepoint_eyepuzzle_full_1"),
                  scr_zq_get_lang_string("obj_savepoint_eyepuzzle_full_2")});
  }
  // The limit itself is not low: 29 of 90 HP gives this remark, 30 of 90 the hurt one. Both end on
  // the same third page.
  if (engine::rlt(g.hp[hero], kLowHp)) {
    return pages({scr_zq_get_lang_string("obj_savepoint_eyepuzzle_low_0"),
                  scr_zq_get_lang_string("obj_savepoint_eyepuzzle_low_1"),
                  scr_zq_get_lang_string("obj_savepoint_eyepuzzle_hurt_2")});
  }
  return pages({scr_zq_get_lang_string("obj_savepoint_eyepuzzle_hurt_0"),
                scr_zq_get_lang_string("obj_savepoint_eyepuzzle_hurt_1"),
                scr_zq_get_lang_string("obj_savepoint_eyepuzzle_hurt_2")});
}

// The first page is the same with or without the third hero in the party; only the two pages after
// it differ.
int castleTownRemark() {
  if (engine::truthy(scr_havechar(kHeroZiriru))) {
    return pages({scr_zq_get_lang_string("obj_savepoint_castletown_0"),
                  scr_zq_get_lang_string("obj_savepoint_castletown_ziriru_1"),
                  scr_zq_get_lang_string("obj_savepoint_castletown_ziriru_2")});
  }
  return pages({scr_zq_get_lang_string("obj_savepoint_castletown_0"),
                scr_zq_get_lang_string("obj_savepoint_castletown_1"),
                scr_zq_get_lang_string("obj_savepoint_castletown_2")});
}

// The name chosen by the flag's value 1, 2 or 3. Every other value, 0 included, falls through to
// name 0, so the checkers remark always has a name to put in.
std::string pairName() {
  const double choice = global().flag[flags::kPairName];
  if (engine::req(choice, 1)) return scr_zq_get_lang_string("obj_savepoint_checkers_name_1");
  if (engine::req(choice, 2)) return scr_zq_get_lang_string("obj_savepoint_checkers_name_2");
  if (engine::req(choice, 3)) return scr_zq_get_lang_string("obj_savepoint_checkers_name_3");
  return scr_zq_get_lang_string("obj_savepoint_checkers_name_0");
}

}  // namespace

// Compares the running room's name with each known one and returns at the first match. The order
// against the rest of onUser matters: this must run before talked is raised and before the HP are
// filled, or the eye puzzle remark would be chosen wrongly.
int fillSavePointRemark(const obj_savepoint& self) {
  const GameState& g = global();
  const std::string& room = engine::Game::current().roomName();
  if (room == "room_dark1a") {
    return pages({scr_zq_get_lang_string("obj_savepoint_dark1a_0"), scr_zq_get_lang_string("obj_savepoint_dark1a_1")});
  }
  if (room == "room_dark_eyepuzzle") return eyePuzzleRemark(self);
  if (room == "room_castle_town") return castleTownRemark();
  if (room == "room_field_start") {
    // The later wording starts at plot 37 itself; 36 still gets the first one.
    if (engine::rge(g.plot, kFieldStartLaterPlot)) {
      return pages({scr_zq_get_lang_string("obj_savepoint_fieldstart_later_0"),
                    scr_zq_get_lang_string("obj_savepoint_fieldstart_later_1")});
    }
    return pages({scr_zq_get_lang_string("obj_savepoint_fieldstart_0"),
                  scr_zq_get_lang_string("obj_savepoint_fieldstart_1")});
  }
  if (room == "room_field_shop1") {
    if (!engine::truthy(scr_havechar(kHeroZared))) {
      return pages({scr_zq_get_lang_string("obj_savepoint_fieldshop_alone_0"),
                    scr_zq_get_lang_string("obj_savepoint_fieldshop_alone_1")});
    }
    return pages({scr_zq_get_lang_string("obj_savepoint_fieldshop_0"),
                  scr_zq_get_lang_string("obj_savepoint_fieldshop_1")});
  }
  if (room == "room_field_checkers3") {
    // The name is put into the text here, before it is stored, so the message buffer holds the
    // finished line.
    return pages({scr_zq_get_subst_string(scr_zq_get_lang_string("obj_savepoint_checkers_0"), {pairName()})});
  }
  if (room == "room_forest_savepoint1") {
    return pages({scr_zq_get_lang_string("obj_savepoint_forest1_0"), scr_zq_get_lang_string("obj_savepoint_forest1_1")});
  }
  if (room == "room_forest_savepoint2") {
    return pages({scr_zq_get_lang_string("obj_savepoint_forest2_0"), scr_zq_get_lang_string("obj_savepoint_forest2_1")});
  }
  // With 0 pages g.msg is left untouched and the save point goes on to its menu.
  return 0;
}

}  // namespace korvanith
