#include "battle/display/battle_text.hpp"

#include "battle/obj_battlecontroller.hpp"
#include "dialogue/box/obj_face.hpp"
#include "dialogue/box/obj_smallface.hpp"
#include "dialogue/dialogue_common.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/assets/art/art_draw.hpp"
#include "engine/assets/sprites.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_battleblcon);

namespace {

constexpr double kPanelStyle = 4;
constexpr double kBoxCells = 33, kCellsBesideFace = 26;
// The panel's lines start 30 px in from the view's left edge and may run
// as far in from its right.
constexpr double kPanelX = 30, kPanelY = 376;
// A bubble's writer starts this far in from its top left corner.
constexpr double kBubbleInset = 5;

// The shape of each bubble sprite's art: where its tail leaves room.
const char* bubbleShape(const std::string& sprite) {
  if (sprite == "spr_battleblcon_long_r") return "bubble_r";
  if (sprite == "spr_battleblcon_v") return "bubble_v";
  return "bubble";
}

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
  obj_writer* writer = game.world().create<obj_writer>(vx + kPanelX, vy + kPanelY);
  writer->dialoguer = 1;
  writer->textright = vx + game.room().view.w - kPanelX;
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
  obj_writer* writer = game().world().create<obj_writer>(x + kBubbleInset, y + kBubbleInset, depth - 5);
  mywriter = writer->id;
}

void obj_battleblcon::onStep() {
  if (!game().world().find(mywriter)) destroy();
}

BubbleTextArea bubbleTextArea(const obj_battleblcon& bubble) {
  engine::Game& game = engine::Game::current();
  const engine::SpriteInfo& sprite = game.sprites().info(bubble.sprite_index);
  const engine::art::BubbleBody body = engine::art::bubbleBody(sprite.width, sprite.height, bubbleShape(sprite.name));
  const double sx = bubble.image_xscale, sy = bubble.image_yscale;
  BubbleTextArea area;
  area.left = bubble.x + kBubbleInset;
  area.top = bubble.y + kBubbleInset;
  area.right = bubble.x + (body.x + body.w) * sx - (kBubbleInset - body.x * sx);
  area.bottom = bubble.y + (body.y + body.h) * sy;
  return area;
}

namespace {

// A bubble stands wholly in the view, its writer moved with it: one placed
// beside an enemy near the edge would say its words off the screen.
void keepInTheView(obj_battleblcon& bubble) {
  engine::Game& game = engine::Game::current();
  const engine::SpriteInfo& sprite = game.sprites().info(bubble.sprite_index);
  const double width = sprite.width * bubble.image_xscale;
  const double left = game.room().view.x, right = left + game.room().view.w;
  double shift = 0;
  if (bubble.x + width > right) shift = right - (bubble.x + width);
  if (bubble.x + shift < left) shift = left - bubble.x;
  bubble.x += shift;
  if (obj_writer* writer = game.world().find<obj_writer>(bubble.mywriter)) {
    writer->x += shift;
    writer->writingx += shift;
    // The English bubble texts are broken by hand for their bubbles; the
    // Japanese ones are broken where the bubble's edge falls.
    if (japanese()) writer->textright = bubbleTextArea(bubble).right;
  }
}

}  // namespace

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
    bubble->image_xscale = bubble->image_yscale = kDarkWorldScale;
    keepInTheView(*bubble);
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
