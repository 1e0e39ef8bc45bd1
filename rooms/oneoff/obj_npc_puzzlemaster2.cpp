/*
 * Gives one class four looks and four questions, all chosen by type, which onCreate derives from
 * the x position. onUser turns type into a message number and opens the box; onDraw turns it into
 * a colour and a sprite frame and composes the figure from separate sprites. myinteract links the
 * two: while it is 3 the figure is animated by siner, otherwise it is drawn still and siner is
 * held at 0.
 */
#include "rooms/oneoff/obj_npc_puzzlemaster2.hpp"

#include <cmath>

#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/assets/sprites.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "rooms/table/room_table_object.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_npc_puzzlemaster2);

namespace {

constexpr double kOrangeFrom = 350, kYellowFrom = 250, kPurpleFrom = 150;
constexpr const char* kTutorialRoom = "room_field_puzzletutorial";
constexpr double kHoleX = 270, kHoleY = 126, kHoleDepth = 900000;
constexpr double kFirstQuestion = 230, kQuestionsApart = 5;
constexpr double kTalkSpeed = 0.2, kTalking = 3, kTopOfScreen = 0;
constexpr std::size_t kCentre = 0, kLeft = 1, kRight = 2;
struct Place {
  double dx, dy;
};
constexpr Place kFace{24, 16};
constexpr Place kBeanies[3] = {{24, -2}, {2, -8}, {44, -8}};
constexpr double kShockLift = 10;

}  // namespace

// Types outside 1 to 3 fall to red, and fractions are cut off, so 1.9 counts as 1. Orange (255,
// 160, 64) comes out as 0x40A0FF in the blue-first order.
uint32_t puzzlePieceColour(double type) {
  switch (static_cast<int>(type)) {
    case 1:
      return engine::colourOf(255, 160, 64);
    case 2:
      return engine::colourOf(255, 255, 0);
    case 3:
      return engine::colourOf(128, 0, 128);
    default:
      return engine::colourOf(255, 0, 0);
  }
}

void obj_npc_puzzlemaster2::onCreate() {
  obj_interactablesolid::onCreate();
  sprite_index = game().sprites().get("spr_npc_puzzlepiece");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  scr_depth(*this);
  type = 0;
  beanie = {0, 0, 0};
  // The three tests run from the widest range to the narrowest, each overwriting the one before,
  // so their order matters: x = 200 passes the first two and ends as type 2 with centre and right
  // beanies, while x = 350 passes none and stays type 0 with no beanie.
  if (x < kOrangeFrom) {
    type = 1;
    beanie = {1, 0, 0};
  }
  if (x < kYellowFrom) {
    type = 2;
    beanie = {1, 0, 1};
  }
  if (x < kPurpleFrom) {
    type = 3;
    beanie = {1, 1, 1};
    // Only the type 3 piece makes the hole, so the room gets one marker per such piece. Its
    // position is fixed in the room, not relative to the piece.
    if (game().roomName() == kTutorialRoom) {
      obj_marker* mark = scr_dark_marker(kHoleX, kHoleY, game().sprites().get("spr_puzzletutorial_hole"));
      mark->image_index = 1;
      mark->depth = kHoleDepth;
      hole = mark->id;
    }
  }
}

void obj_npc_puzzlemaster2::onBeginStep() {
  if (engine::req(myinteract, 0)) {
    image_index = 0;
    image_speed = 0;
  }
}

void obj_npc_puzzlemaster2::onUser(int index) {
  if (index != 0) return;
  GameState& g = global();
  roomTalkPreamble("");
  image_speed = kTalkSpeed;
  g.flag[flags::kTextMood] = 0;
  // Gives 230, 235, 240 or 245 for types 0 to 3; the clamp keeps an odd type from reaching a
  // message outside these four.
  g.msc = kFirstQuestion + kQuestionsApart * engine::clamp(std::floor(type), 0, 3);
  scr_text(g.msc, this);
  myinteract = 3;
  obj_dialoguer* box = d_make();
  if (box) box->side = kTopOfScreen;
  mydialoguer = box ? box->id : engine::kNoone;
  talked += 1;
}

void obj_npc_puzzlemaster2::onDraw() {
  engine::Graphics* gfx = game().graphics();
  const engine::Sprites& sprites = game().sprites();
  const uint32_t colour = puzzlePieceColour(type);
  // The same number picks the sub-image of the body, face and hat sprites, so image_index, which
  // onBeginStep resets, has no effect on what is drawn here.
  const double frame = engine::clamp(std::floor(type), 0, 3);
  const engine::SpriteIndex body = sprites.find("spr_puzzlemaster_body");
  const engine::SpriteIndex face = sprites.find("spr_puzzlemaster_face0");
  const engine::SpriteIndex shocked = sprites.find("spr_puzzlemaster_face1");
  const engine::SpriteIndex hat = sprites.find("spr_puzzlemaster_beanie");
  auto part = [&](engine::SpriteIndex s, double px, double py, double yscale, uint32_t blend) {
    if (gfx) gfx->drawSpriteExt(s, frame, px, py, kDarkWorldScale, yscale, 0, blend, 1);
  };
  // lift raises the hats, as y grows downwards; dx and dy add the sway of the current pose.
  auto beanies = [&](double lift, double dx, double dy) {
    for (std::size_t b : {kCentre, kLeft, kRight})
      if (engine::req(beanie[b], 1))
        part(hat, x + kBeanies[b].dx + dx, y + kBeanies[b].dy - lift + dy, kDarkWorldScale, colour);
  };
  // Clearing siner in the still pose makes the next talk start its motion from zero.
  if (!engine::req(myinteract, kTalking)) {
    siner = 0;
    part(body, x, y, kDarkWorldScale, engine::kWhite);
    part(face, x + kFace.dx, y + kFace.dy, kDarkWorldScale, colour);
    beanies(0, 0, 0);
    return;
  }
  // Counts draws, not steps, and goes on even without a graphics object, since only part() checks
  // for one.
  siner += 1;
  // Its question's moods beyond the first shock are shown as the bobbing.
  if (engine::req(global().flag[flags::kTextMood], 1)) {
    // One radian per draw makes a fast shiver: the face shakes sideways by up to 1 pixel while the
    // hats jump 10 pixels up and shake vertically.
    const double bob = std::sin(siner);
    part(body, x, y, kDarkWorldScale, engine::kWhite);
    part(shocked, x + kFace.dx + bob, y + kFace.dy, kDarkWorldScale, engine::kWhite);
    beanies(kShockLift, 0, bob);
    return;
  }
  // The slower sine gives the sideways sway half the rate of the bob. At siner 6, s4 is about 1
  // and s8 about 0.68: the body rises 3 pixels and stretches by 0.1, the face moves 2.7 right and
  // 2 down, the hats rise 4.
  const double s4 = std::sin(siner / 4), s8 = std::sin(siner / 8);
  part(body, x, y - 3 * s4, kDarkWorldScale + 0.1 * s4, engine::kWhite);
  part(face, x + kFace.dx + 4 * s8, y + kFace.dy + 2 * s4, kDarkWorldScale, colour);
  beanies(0, s8, -4 * s4);
}

void obj_npc_puzzlemaster2::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, talked);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, beanie);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, hole);
}

}  // namespace korvanith
