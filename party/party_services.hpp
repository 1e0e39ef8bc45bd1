#pragma once
// The party's services, for every subsystem that calls them: the message
// database, chests, room characters, story scenes, the field menus, the
// shops, the battle and the save system. Each script keeps its name and is
// described where it is declared:
//
//   party/party_members.hpp    scr_getchar, scr_losechar, scr_havechar (who is in the party)
//   party/world_switch.hpp     scr_become_dark, scr_become_light
//   party/inventory/dark_lists.hpp
//                              scr_itemcheck, scr_keyitemcheck, scr_weaponcheck_inventory,
//                              scr_armorcheck_inventory, scr_itemget, scr_keyitemget, scr_weaponget,
//                              scr_armorget, scr_itemremove, scr_keyitemremove, scr_itemshift,
//                              scr_keyitemshift (the four dark lists)
//   party/inventory/caches.hpp scr_iteminfo_all, scr_itemname, scr_itemnamelist, scr_itemdesc,
//                              scr_keyiteminfo_all, scr_weaponinfo_all, scr_armorinfo_all,
//                              scr_weaponinfo_mine, scr_armorinfo_mine (the equipment bonuses),
//                              scr_spellinfo_all, scr_iteminfo_temp, scr_itemshift_temp
//   party/tables/records.hpp   scr_iteminfo, scr_keyiteminfo, scr_weaponinfo, scr_armorinfo,
//                              scr_spellinfo (one record of a table)
//   party/item_use.hpp         scr_itemuse, scr_spell_overworld (using things from the dark-world menu)
//   party/heal/heal.hpp        scr_heal, scr_healall, scr_revive (the heal rule the battle shares),
//                              scr_charbox_x, scr_healitem, scr_healitem_all, scr_itemcomment,
//                              scr_closemenu, obj_healwriter, obj_menuwriter
//   party/heroboxes/hero_boxes.hpp
//                              scr_charbox (the heroes' boxes of the battle and the field menu)
//   party/darkmenu/dark_menu.hpp
//                              the dark-world menu behind obj_darkcontroller (darkMenuOf),
//                              scr_dmenu_armor_selection_match; draw_item_icon in menu_draw.hpp
//   party/light/light_items.hpp
//                              scr_litemcheck, scr_litemget, scr_litemremove, scr_litemshift,
//                              scr_litemname, scr_litemdesc, scr_litemuseb, scr_lweaponeq,
//                              scr_lrecover, scr_lrecoitem, scr_phoneadd, scr_phonename
//   party/shops/shop_data.hpp  shopData, shopTextKeys (the shops' stock and lines, data/shops/)
//
// The light world's field menu (party/lightmenu, obj_overworldc) and the two
// shops (party/shops, obj_shop1 and obj_shop2) are objects placed in rooms;
// nothing calls into them.
//
// Results that the game hands back "in the caller" (`noroom`, `haveit`,
// `itemcount`, `usable`, the menus' caches) are the fields of a PartyCaller
// (party/party_caller.hpp) that the calling object holds and passes in. The
// global caches (`itemname`, `itemnameb`, `itemvalue`, the spell caches) are
// in partyState() (party/party_state.hpp). The tables are data:
// data/tables/*.txt (party/tables/party_tables.hpp).
#include "party/heal/heal.hpp"
#include "party/inventory/caches.hpp"
#include "party/inventory/dark_lists.hpp"
#include "party/item_use.hpp"
#include "party/light/light_items.hpp"
#include "party/party_caller.hpp"
#include "party/party_members.hpp"
#include "party/party_state.hpp"
#include "party/tables/records.hpp"
#include "party/world_switch.hpp"
