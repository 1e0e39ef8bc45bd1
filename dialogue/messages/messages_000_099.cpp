// Messages 10 and 11: throwing away the Pouch from the light-world menu.
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/party_services.hpp"

namespace korvanith {
namespace {

// The cell of the light-world menu's item cursor.
constexpr std::size_t kLightMenuItemRow = 1;

}  // namespace

// The light-world menu asks before the Pouch goes.
KV_MESSAGE(10) {
  auto& msg = global().msg;
  labels({scr_zq_get_lang_string("scr_text_10_label_0"), scr_zq_get_lang_string("scr_text_10_label_1")});
  msg[0] = scr_zq_get_lang_string("scr_text_10_0");
  msg[1] = scr_zq_get_lang_string("scr_text_10_1");
  msg[2] = scr_zq_get_lang_string("scr_text_10_2");
}

// The answer: keeping it changes nothing; throwing it away takes the Pouch
// out of the menu's row and empties every dark item, weapon and armour cell
// with it, since the Pouch is where they are kept. The key items stay.
KV_MESSAGE(11) {
  GameState& g = global();
  auto& msg = g.msg;
  if (engine::req(g.choice, 0)) msg[0] = scr_zq_get_lang_string("scr_text_11_0");
  if (engine::req(g.choice, 1)) {
    msg[0] = scr_zq_get_lang_string("scr_text_11_1");
    msg[1] = scr_zq_get_lang_string("scr_text_11_2");
    msg[2] = scr_zq_get_lang_string("scr_text_11_3");
    scr_litemshift(g.menucoord[kLightMenuItemRow], 0);
    for (std::size_t cell = 0; cell < kListCells; ++cell) {
      g.item[cell] = 0;
      g.weapon[cell] = 0;
      g.armor[cell] = 0;
    }
    // The names the battle and the menus show follow the emptied list.
    scr_iteminfo_all();
  }
}

}  // namespace korvanith
