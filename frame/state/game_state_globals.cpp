// The game state's globals by name, for the boot's reset, the state dump,
// the command line's overrides and the trace. The order is the dump's.
#include <nlohmann/json.hpp>

#include "engine/state/globals.hpp"
#include "engine/game.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/state/game_state.hpp"
#include "frame/state/scr_gamestart.hpp"

namespace korvanith {
namespace {

constexpr int kDumpOrder = 100;  // the game state comes first in a dump

// Gives the visitor a name and an accessor for the live state, member by member, and leaves what
// is done with them to the visitor. The calls run in a fixed sequence, so a new member belongs at
// the place where it should turn up in the walk.
void walkGameState(engine::GlobalsVisitor& v) {
  GameState& g = global();
// The text of the name is the member's exact spelling, so renaming a member also changes the name
// that the visitor is given.
#define KV_GLOBAL(name) v.visit(#name, engine::globalRef(g.name))
  KV_GLOBAL(support_vesk);
  KV_GLOBAL(is_console);
  KV_GLOBAL(debug);
  KV_GLOBAL(launcher);
  KV_GLOBAL(switchlogin);
  KV_GLOBAL(steamdeck);
  // This one is given as a function that builds the object when it is called, not as a reference
  // to a member. The lambda holds the game state itself and no copy, so it shows the values of the
  // moment of the call.
  v.visit("launch_parameters", engine::ShownValue{[&g] {
            return nlohmann::ordered_json{{"is_launcher", g.launch_parameters.is_launcher},
                                          {"switch_id", g.launch_parameters.switch_id}};
          }});
  KV_GLOBAL(screen_border_id);
  KV_GLOBAL(screen_border_active);
  KV_GLOBAL(disable_border);
  KV_GLOBAL(version);
  KV_GLOBAL(damagefont);
  KV_GLOBAL(hpfont);
  KV_GLOBAL(tempflag);
  KV_GLOBAL(heartx);
  KV_GLOBAL(hearty);
  KV_GLOBAL(screenshot);
  KV_GLOBAL(init_prefetch);
  KV_GLOBAL(window_scale);

  KV_GLOBAL(chapter);
  KV_GLOBAL(darkzone);
  KV_GLOBAL(filechoice);
  KV_GLOBAL(plot);
  KV_GLOBAL(time);
  KV_GLOBAL(currentroom);
  KV_GLOBAL(entrance);
  KV_GLOBAL(interact);
  KV_GLOBAL(facing);
  KV_GLOBAL(fighting);
  // Uses sparseRef where the other lists use globalRef, so the macro does not fit. dumpGlobalsJson
  // also treats this list apart and writes just its non-zero cells.
  v.visit("flag", engine::sparseRef(g.flag));

  KV_GLOBAL(truename);
  KV_GLOBAL(othername);
  KV_GLOBAL(charname);
  KV_GLOBAL(lcharname);

  // By hand again, so that the visitor gets "char" without the member's trailing underscore.
  v.visit("char", engine::globalRef(g.char_));
  KV_GLOBAL(gold);
  KV_GLOBAL(xp);
  KV_GLOBAL(lv);
  KV_GLOBAL(inv);
  KV_GLOBAL(invc);
  KV_GLOBAL(charselect);

  KV_GLOBAL(hp);
  KV_GLOBAL(maxhp);
  KV_GLOBAL(at);
  KV_GLOBAL(df);
  KV_GLOBAL(mag);
  KV_GLOBAL(guts);
  KV_GLOBAL(charweapon);
  KV_GLOBAL(chararmor1);
  KV_GLOBAL(chararmor2);
  KV_GLOBAL(weaponstyle);
  KV_GLOBAL(spell);
  KV_GLOBAL(charauto);
  KV_GLOBAL(itemat);
  KV_GLOBAL(itemdf);
  KV_GLOBAL(itemmag);
  KV_GLOBAL(itembolts);
  KV_GLOBAL(itemgrazeamt);
  KV_GLOBAL(itemgrazesize);
  KV_GLOBAL(itemboltspeed);
  KV_GLOBAL(itemspecial);
  KV_GLOBAL(boltspeed);
  KV_GLOBAL(grazeamt);
  KV_GLOBAL(grazesize);

  KV_GLOBAL(item);
  KV_GLOBAL(keyitem);
  KV_GLOBAL(weapon);
  KV_GLOBAL(armor);
  KV_GLOBAL(litem);
  KV_GLOBAL(litemname);
  KV_GLOBAL(phone);
  KV_GLOBAL(phonename);

  KV_GLOBAL(lweapon);
  KV_GLOBAL(larmor);
  KV_GLOBAL(lxp);
  KV_GLOBAL(llv);
  KV_GLOBAL(lgold);
  KV_GLOBAL(lhp);
  KV_GLOBAL(lmaxhp);
  KV_GLOBAL(lat);
  KV_GLOBAL(ldf);
  KV_GLOBAL(lwstrength);
  KV_GLOBAL(ladef);

  KV_GLOBAL(encounterno);
  KV_GLOBAL(specialbattle);
  KV_GLOBAL(tension);
  KV_GLOBAL(maxtension);
  KV_GLOBAL(heromakex);
  KV_GLOBAL(heromakey);
  KV_GLOBAL(charmove);
  KV_GLOBAL(charcantarget);
  KV_GLOBAL(chardead);
  KV_GLOBAL(charaction);
  KV_GLOBAL(faceaction);
  KV_GLOBAL(charcond);
  KV_GLOBAL(battledf);
  KV_GLOBAL(monstermakex);
  KV_GLOBAL(monstermakey);
  KV_GLOBAL(monsterinstancetype);
  KV_GLOBAL(monster);
  KV_GLOBAL(monstername);
  KV_GLOBAL(monstertype);
  KV_GLOBAL(monsterat);
  KV_GLOBAL(monsterdf);
  KV_GLOBAL(monsterhp);
  KV_GLOBAL(monstermaxhp);
  KV_GLOBAL(sparepoint);
  KV_GLOBAL(bmenuno);
  KV_GLOBAL(bmenucoord);
  KV_GLOBAL(myfight);
  KV_GLOBAL(mnfight);

  KV_GLOBAL(fc);
  KV_GLOBAL(fe);
  KV_GLOBAL(typer);
  KV_GLOBAL(msc);
  KV_GLOBAL(msg);
  KV_GLOBAL(choice);
  KV_GLOBAL(choicemsg);
  KV_GLOBAL(writersnd);
  KV_GLOBAL(writerimg);
  KV_GLOBAL(smdir);
  KV_GLOBAL(smspeed);
  KV_GLOBAL(smsprite);
  KV_GLOBAL(smalarm);
  KV_GLOBAL(smtype);
  KV_GLOBAL(smxx);
  KV_GLOBAL(smyy);
  KV_GLOBAL(smcolor);
  KV_GLOBAL(smstring);

  KV_GLOBAL(currentsong);
  KV_GLOBAL(batmusic);
  KV_GLOBAL(menucoord);
  KV_GLOBAL(menuno);
  KV_GLOBAL(submenu);
  KV_GLOBAL(submenucoord);
  KV_GLOBAL(input_pressed);
  KV_GLOBAL(input_held);
  KV_GLOBAL(input_released);
  KV_GLOBAL(input_k);
  KV_GLOBAL(input_g);
  KV_GLOBAL(button0);
  KV_GLOBAL(button1);
  KV_GLOBAL(button2);

#undef KV_GLOBAL
}

// A list set by name before the first room (--set item[0]=3) is followed by
// the tables a new game derives from the lists, once the new game's values
// exist: the language is built by then, which the tables' names need.
bool settleGameState(std::string_view /*name*/, std::string& /*error*/) {
  // The name is ignored, so whichever global was set, the whole fill runs again. Before a game
  // exists or a language is loaded nothing happens here; scr_gamestart runs the same fill itself
  // after it has set the lists. With no fill registered the call does nothing.
  if (engine::Game::hasCurrent() && !localization().lang_loaded.empty()) scr_gamestart_derived_tables();
  // The error text stays untouched, as this step refuses no setting.
  return true;
}

// The constant exists for its initialiser, which registers the functions during static
// initialisation. Initialisers of different source files run in no fixed order, so this one must
// not rely on another file's having run.
const bool registered =
    engine::registerGlobals({kDumpOrder, "game state", resetGameState, walkGameState, settleGameState, true});

}  // namespace
}  // namespace korvanith
