#include "battle/display/battle_text.hpp"

#include "battle/obj_battlecontroller.hpp"
#include "dialogue/box/obj_face.hpp"
#include "dialogue/box/obj_smallface.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_battleblcon);

namespace {

constexpr double kPanelStyle = 4;
constexpr double kBoxCells = 33, kCellsBesideFace = 26;

bool endsTheText(const std::string& page) {
  return page.find("/%") != std::string::npos || page.find("%%") != std::string::npos;
}

// A text whose language key is missing is empty, and on an empty page the
// panel's writer waits for ever: the battle would never go on. Such a page
// ends the text with a short line instead.
void closeAnEmptyPage() {
  for (std::string& page : global().msg) {
    if (endsTheText(page)) return;
    if (!page.empty()) continue;
    engine::logOnce("battle-empty-page", "battle: a panel text has an empty page (a missing text?); it ends there");
    page = scr_zq_get_lang_string("enemy_missing_line");
    if (!endsTheText(page)) page = "/%";
    return;
  }
}

}  // namespace

obj_writer* scr_battletext() {
  closeAnEmptyPage();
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

engine::Instance* scr_enemyblcon(double x, double y, double kind) {
  engine::Game& game = engine::Game::current();
  if (engine::req(kind, 0)) return game.world().create<obj_writer>(x, y);
  struct Look {
    double kind;
    const char* sprite;
    double frame;
  };
  // Kinds 4 to 7 hold one frame of their sprite; the others animate none.
  static constexpr Look kLooks[] = {{1, "spr_battleblcon", 0},        {2, "spr_battleblcon_v", 0},
                                    {3, "spr_battleblcon_long", 0},   {4, "spr_battleblcon_clubs", 0},
                                    {5, "spr_battleblcon_clubs", 1},  {6, "spr_battleblcon_clubs", 2},
                                    {7, "spr_battleblcon_long_r", 2}, {8, "spr_battleblcon_long_tall", 0}};
  for (const Look& look : kLooks) {
    if (!engine::req(kind, look.kind)) continue;
    obj_battleblcon* bubble = game.world().create<obj_battleblcon>(x, y);
    bubble->sprite_index = game.sprites().get(look.sprite);
    bubble->image_index = look.frame;
    bubble->image_speed = 0;
    bubble->image_xscale = bubble->image_yscale = 2;
    return bubble;
  }
  return nullptr;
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
