/*
 * Builds one JSON object from the game state and the globals of its neighbouring layers, and
 * returns it as text. The `value` overloads turn a member into JSON and `flags` gives a sparse
 * form. dumpGlobalsJson puts the members in one by one, passes the object to the save and
 * caterpillar layers, and merges the trophies last. The object type keeps insertion order, so the
 * order of the statements is the order of the output; a key assigned again keeps its place and
 * takes the later value.
 */
#include "frame/state/game_state_dump.hpp"

#include <nlohmann/json.hpp>

#include "frame/state/game_state.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/input/pad_globals.hpp"
#include "frame/trophies/trophies_state.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "save/save_container.hpp"
#include "save/slot_summary.hpp"

namespace korvanith {
namespace {

using Json = nlohmann::ordered_json;

template <typename T>
Json value(const T& v) {
  return Json(v);
}
// An empty optional becomes null, so its key still appears in the dump.
template <typename T>
Json value(const std::optional<T>& v) {
  return v ? Json(*v) : Json(nullptr);
}
// Each element goes back through `value`, so an array inside an array becomes a list inside a list
// and an empty optional inside one becomes null.
template <typename T, std::size_t N>
Json value(const std::array<T, N>& list) {
  // A default Json is null; starting from an explicit array makes a list without elements print as
  // [].
  Json out = Json::array();
  for (const T& v : list) out.push_back(value(v));
  return out;
}

Json flags(const std::vector<double>& flag) {
  Json out = Json::object();
  // The index becomes a string because JSON keys must be strings. Cells 0, 0, 0.85 give
  // {"2":0.85}.
  for (std::size_t i = 0; i < flag.size(); ++i)
    if (flag[i] != 0) out[std::to_string(i)] = flag[i];
  return out;
}

}  // namespace

std::string dumpGlobalsJson() {
  const GameState& g = global();
  Json o = Json::object();
// The member's name is also the key, so renaming a member renames its key. walkGameState keeps a
// list of its own, so a new member has to be added there separately.
#define KV_PUT(name) o[#name] = value(g.name)
  KV_PUT(support_vesk);
  KV_PUT(is_console);
  KV_PUT(debug);
  KV_PUT(launcher);
  KV_PUT(switchlogin);
  KV_PUT(steamdeck);
  o["launch_parameters"] = {{"is_launcher", g.launch_parameters.is_launcher},
                            {"switch_id", g.launch_parameters.switch_id}};
  KV_PUT(screen_border_id);
  KV_PUT(screen_border_active);
  KV_PUT(disable_border);
  KV_PUT(version);
  KV_PUT(damagefont);
  KV_PUT(hpfont);
  KV_PUT(tempflag);
  KV_PUT(heartx);
  KV_PUT(hearty);
  KV_PUT(init_prefetch);
  KV_PUT(window_scale);

  KV_PUT(chapter);
  KV_PUT(darkzone);
  KV_PUT(filechoice);
  KV_PUT(plot);
  KV_PUT(time);
  KV_PUT(currentroom);
  KV_PUT(entrance);
  KV_PUT(interact);
  KV_PUT(facing);
  KV_PUT(fighting);
  o["flag"] = flags(g.flag);

  KV_PUT(truename);
  KV_PUT(othername);
  KV_PUT(charname);
  KV_PUT(lcharname);

  // Written by hand because the member is `char_` (`char` is a keyword) and the macro would put
  // the underscore into the key.
  o["char"] = value(g.char_);
  KV_PUT(gold);
  KV_PUT(xp);
  KV_PUT(lv);
  KV_PUT(inv);
  KV_PUT(invc);
  KV_PUT(charselect);

  KV_PUT(hp);
  KV_PUT(maxhp);
  KV_PUT(at);
  KV_PUT(df);
  KV_PUT(mag);
  KV_PUT(guts);
  KV_PUT(charweapon);
  KV_PUT(chararmor1);
  KV_PUT(chararmor2);
  KV_PUT(weaponstyle);
  KV_PUT(spell);
  KV_PUT(charauto);
  KV_PUT(itemat);
  KV_PUT(itemdf);
  KV_PUT(itemmag);
  KV_PUT(itembolts);
  KV_PUT(itemgrazeamt);
  KV_PUT(itemgrazesize);
  KV_PUT(itemboltspeed);
  KV_PUT(itemspecial);
  KV_PUT(boltspeed);
  KV_PUT(grazeamt);
  KV_PUT(grazesize);

  KV_PUT(item);
  KV_PUT(keyitem);
  KV_PUT(weapon);
  KV_PUT(armor);
  KV_PUT(litem);
  KV_PUT(litemname);
  KV_PUT(phone);
  KV_PUT(phonename);

  KV_PUT(lweapon);
  KV_PUT(larmor);
  KV_PUT(lxp);
  KV_PUT(llv);
  KV_PUT(lgold);
  KV_PUT(lhp);
  KV_PUT(lmaxhp);
  KV_PUT(lat);
  KV_PUT(ldf);
  KV_PUT(lwstrength);
  KV_PUT(ladef);

  KV_PUT(encounterno);
  KV_PUT(specialbattle);
  KV_PUT(tension);
  KV_PUT(maxtension);
  KV_PUT(heromakex);
  KV_PUT(heromakey);
  KV_PUT(charmove);
  KV_PUT(charcantarget);
  KV_PUT(chardead);
  KV_PUT(charaction);
  KV_PUT(faceaction);
  KV_PUT(charcond);
  KV_PUT(monstermakex);
  KV_PUT(monstermakey);
  KV_PUT(monsterinstancetype);
  KV_PUT(monster);
  KV_PUT(monstername);
  KV_PUT(monstertype);
  KV_PUT(monsterat);
  KV_PUT(monsterdf);
  KV_PUT(monsterhp);
  KV_PUT(monstermaxhp);
  KV_PUT(sparepoint);
  KV_PUT(bmenuno);
  KV_PUT(bmenucoord);
  KV_PUT(myfight);
  KV_PUT(mnfight);

  KV_PUT(fc);
  KV_PUT(fe);
  KV_PUT(typer);
  KV_PUT(msc);
  KV_PUT(msg);
  KV_PUT(choice);
  KV_PUT(choicemsg);
  KV_PUT(writersnd);
  KV_PUT(writerimg);
  KV_PUT(smdir);
  KV_PUT(smspeed);
  KV_PUT(smsprite);
  KV_PUT(smalarm);
  KV_PUT(smtype);
  KV_PUT(smxx);
  KV_PUT(smyy);
  KV_PUT(smcolor);
  KV_PUT(smstring);

  KV_PUT(currentsong);
  KV_PUT(batmusic);
  KV_PUT(menucoord);
  KV_PUT(input_pressed);
  KV_PUT(input_held);
  KV_PUT(input_released);
  KV_PUT(input_k);
  KV_PUT(input_g);
  KV_PUT(button0);
  KV_PUT(button1);
  KV_PUT(button2);
#undef KV_PUT
  // The file layer's globals and the slot summaries of the menus.
  dumpSaveContainerGlobals(o);
  dumpSlotSummaries(o);
  // The globals kept beside the game state by their own layers. The language
  // map itself is the language file's content; its language is named instead.
  const LocalizationState& loc = localization();
  o["lang"] = loc.lang;
  o["lang_loaded"] = loc.lang_loaded;
  o["font_map"] = loc.font_map;
  o["plimt_sprite_map"] = loc.plimt_sprite_map;
  o["plimt_sound_map"] = loc.plimt_sound_map;
  o["plimt_font"] = loc.plimt_font;
  o["plimt_last_get_font"] = loc.plimt_last_get_font;
  const PadGlobals& pads = padGlobals();
  o["gamepad_type"] = value(pads.gamepad_type);
  o["asc_def"] = value(pads.asc_def);
  dumpCaterpillarGlobals(o);
  // The trophies arrive as text. Parsing them lets their keys join the top level as values, not as
  // one quoted string; malformed text throws here.
  const Json trophies = Json::parse(dumpTrophyGlobalsJson());
  for (auto it = trophies.begin(); it != trophies.end(); ++it) o[it.key()] = it.value();
  // Without an indent argument the result is a single line. A string that is not valid UTF-8 makes
  // dump() throw.
  return o.dump();
}

}  // namespace korvanith
