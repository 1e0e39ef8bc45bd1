#include "overworld/field_menus.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

DarkMenuMaker darkMenuMaker = nullptr;

// Closing a stand-in menu: the player is free again and its menu and cancel
// buttons wait two frames, so the closing press does not reopen the menu.
void closeMenu(engine::Game& game) {
  global().menuno = -1;
  global().interact = 0;
  game.world().with<obj_mainchara>([](obj_mainchara& p) {
    p.threebuffer = 2;
    p.twobuffer = 2;
  });
}

}  // namespace

void installDarkMenu(DarkMenuMaker maker) { darkMenuMaker = maker; }

void obj_darkcontroller::onCreate() {
  makePartyFollowers();
  if (darkMenuMaker) behind_ = darkMenuMaker(*this);
}

// A stand-in takes its own button only once its lockout has run out, so it
// closes when it has.
void obj_darkcontroller::onStep() {
  if (behind_) {
    behind_->step();
    return;
  }
  threebuffer -= 1;
  twobuffer -= 1;
  if (engine::req(global().interact, 5) && engine::rlt(threebuffer, 0)) closeMenu(game());
}

void obj_darkcontroller::onDraw() {
  if (behind_) behind_->draw();
}

void obj_darkcontroller::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, threebuffer);
  ENGINE_FIELD(v, twobuffer);
  ENGINE_FIELD(v, charcon);
  ENGINE_FIELD(v, chartotal);
  ENGINE_FIELD(v, havechar);
  ENGINE_FIELD(v, charpos);
  ENGINE_FIELD(v, atalk);
  if (behind_) behind_->walkFields(v);
}

ENGINE_REGISTER_OBJECT(obj_darkcontroller);

}  // namespace korvanith
