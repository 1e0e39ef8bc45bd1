#include "battle/display/battle_text.hpp"

#include "battle/obj_battlecontroller.hpp"
#include "dialogue/box/obj_face.hpp"
#include "dialogue/box/obj_smallface.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_battleblcon);

namespace {

constexpr double kPanelStyle = 4;
constexpr double kBoxCells = 33, kCellsBesideFace = 26;

}  // namespace

obj_writer* scr_battletext() {
  engine::Game& game = engine::Game::current();
  const double vx = game.room().view.x, vy = game.room().view.y;
  obj_writer* writer = game.world().create<obj_writer>(vx + 30, vy + 376);
  writer->dialoguer = 1;
  writer->facer = 1;
  if (!engine::req(global().fc, 0) && engine::req(writer->originalcharline, kBoxCells))
    writer->charline = kCellsBesideFace;
  obj_face* face = game.world().create<obj_face>(vx + 26, vy + 380);
  if (obj_battlecontroller* c = battleController()) {
    c->battlewriter = writer->id;
    c->myface = face->id;
  }
  return writer;
}

obj_writer* scr_battletext_default() {
  global().fc = 0;
  global().typer = kPanelStyle;
  return scr_battletext();
}

void obj_battleblcon::onCreate() {
  obj_writer* writer = game().world().create<obj_writer>(x + 5, y + 5, depth - 5);
  mywriter = writer->id;
}

void obj_battleblcon::onStep() {
  if (!game().world().find(mywriter)) destroy();
}

obj_battleblcon* scr_enemyblcon(double x, double y, double kind) {
  engine::Game& game = engine::Game::current();
  obj_battleblcon* bubble = game.world().create<obj_battleblcon>(x, y);
  // The bubble pictures come with the battle display; every kind shows the
  // long bubble until then.
  (void)kind;
  bubble->sprite_index = game.sprites().find("spr_battleblcon_long");
  bubble->image_speed = 0;
  bubble->image_xscale = bubble->image_yscale = 2;
  return bubble;
}

void closeWriters() {
  engine::Game::current().world().with<obj_writer>([](obj_writer& w) { w.destroy(); });
}

void closePortraits() {
  engine::World& world = engine::Game::current().world();
  world.with<obj_face_parent>([](obj_face_parent& f) { f.destroy(); });
  world.with<obj_smallface>([](obj_smallface& f) { f.destroy(); });
}

void closeBattleTexts() {
  closeWriters();
  closePortraits();
}

bool anyWriter() { return engine::Game::current().world().exists<obj_writer>(); }

}  // namespace korvanith
