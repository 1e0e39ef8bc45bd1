/*
 * Holds two separate objects, a scene in a dark room and a wall mirror. The scene is a table of
 * rows played on con from onStep; lightsoff is raised in onCreate, makes onDraw cover the room in
 * black, and is dropped by row 19, which also makes Zared's marker. Its last rows free the player
 * and raise the plot to 250, the same value that makes onCreate destroy the object on a later
 * visit. The mirror updates a hidden marker in its end step and draws the visible part of it
 * itself.
 */
#include "story/light/return/obj_unusedclassevent.hpp"

#include <algorithm>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/border/border_facts.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

constexpr double kEveningPlot = 250;  // the light world's evening counts from here
constexpr double kGone = 99, kOver = 38;
constexpr double kZaredX = 146, kZaredY = 70, kZaredDepth = 100000;
constexpr double kDoorwayY = 140;  // Zared is out of sight once she is this low

// In the dark nobody has a face: Zared speaks in her light-world style only.
const scene::Voice kInTheDark{0, 10, nullptr, false};

// The noises in the dark, 15 frames apart; the sixth is the bedroom window's
// sound, and the run ends on the first one again.
constexpr const char* kNoises[] = {"snd_dark_rustle", "snd_dark_scrape", "snd_dark_bump",   "snd_dark_squeak",
                                   "snd_dark_thud",   "snd_noise",       "snd_dark_clatter"};

}  // namespace

// Registration happens while this static is initialised, before any room runs. The border gets a
// function that reads lightsoff from the object, so it follows the switch in row 19 without being
// told.
[[maybe_unused]] static const bool border = registerBorderScene<obj_unusedclassevent>(
    BorderScene::ClassEvent, [](const obj_unusedclassevent& e) { return e.lightsoff; });

void obj_unusedclassevent::onCreate() {
  GameState& g = global();
  if (engine::rge(g.plot, kEveningPlot)) {
    // No row carries 99, so a step that still reaches this object after destroy() plays nothing.
    // lightsoff is still 0 here, so nothing is painted black either.
    con = kGone;
    destroy();
    return;
  }
  g.interact = 1;
  lightsoff = 1;
  con = 0;
}

// The return, row by row; the text style stays Zared's light one throughout.
const scene::Scene& obj_unusedclassevent::comingBack() {
  using namespace scene;
  using Self = obj_unusedclassevent;
  // Finds Zared through the member s each time it is used, which lets the static table be built
  // before row 19 has made her marker.
  const Actor zared = held(&Self::s);
  static const Scene kReturn{{
      {0, {clearCaption(), set(&GameState::facing, 0)}, timer(1, 90)},
      {2,
       {set(&GameState::darkzone, 0), setFlag(flags::kPortraitSet1, 1),
        beat({lines(kInTheDark, 0, {"obj_unusedclassevent_2_0"})})},
       noBox(),
       to(3)},
      {3, {}, noBox(), {sound(kNoises[0])}, timer(4, 15)},
      {5, {sound(kNoises[1])}, timer(6, 15)},
      {7, {sound(kNoises[2])}, timer(8, 15)},
      {9, {sound(kNoises[3])}, timer(10, 15)},
      {11, {sound(kNoises[4]), beat({lines(kInTheDark, 0, {"obj_unusedclassevent_11_0"})})}, timer(12, 15)},
      {13, {}, noBox(), {sound(kNoises[5])}, timer(14, 15)},
      {15, {sound(kNoises[6])}, timer(16, 15)},
      {17, {sound(kNoises[0])}, timer(18, 15)},
      {19,
       {does<Self>([](Self& e) {
          scr_windowcaption(scr_zq_get_lang_string("obj_unusedclassevent_caption"));
          e.lightsoff = 0;
          // She is made as the light comes on, at y 70. Row 26 brings her down half a pixel a
          // frame for 40 frames, to about 90, and at 2 a frame row 34 needs some 25 frames more to
          // reach the doorway at 140.
          obj_marker* z = scr_marker(kZaredX, kZaredY, e.game().sprites().get("spr_zaredd"));
          z->depth = kZaredDepth;
          e.s = z->id;
        }),
        sound("snd_lightswitch")},
       timer(24, 50)},
      {25,
       {beat({lines(voices::zared, 0,
                    {"obj_unusedclassevent_25_0", "obj_unusedclassevent_25_1", "obj_unusedclassevent_25_2"})})},
       noBox(),
       to(26)},
      {26, {animate(zared, 0.1), motion(zared, 0, 0.5)}, timer(27, 40)},
      {28, {halt(zared), set(&GameState::fe, 0)}, timer(29, 45)},
      {30,
       {show(zared, "spr_zaredr_plain"), beat({lines(voices::zared, 0,
                                                     {"obj_unusedclassevent_30_0", "obj_unusedclassevent_30_1",
                                                      "obj_unusedclassevent_30_2", "obj_unusedclassevent_30_3"})})},
       noBox(),
       to(31)},
      {31, {}, timer(32, 60)},
      {33,
       {show(zared, "spr_zaredd_plain"),
        beat({lines(voices::zared, 0,
                    {"obj_unusedclassevent_33_0", "obj_unusedclassevent_33_1", "obj_unusedclassevent_33_2"})})},
       noBox(),
       to(34)},
      {34, {}, noBox(), {motion(zared, 0, 2), animate(zared, 0.2)}, to(35)},
      {35,
       {},
       until([zared](Context& c) {
         // The lambda holds its own copy of zared, because the table outlives the local variable.
         // If her marker is gone the wait ends, so the scene cannot hang before row 37 frees the
         // player.
         const engine::Instance* z = zared(c);
         return !z || engine::rge(z->y, kDoorwayY);
       }),
       {sound("snd_doorclose"), scene::visible(zared, false)},
       to(37)},
      {37, {freePlayer(), raisePlot(kEveningPlot)}, to(kOver)},
      {kOver, {}, stay()},
  }};
  return kReturn;
}

void obj_unusedclassevent::onStep() { playScene(comingBack()); }

void obj_unusedclassevent::onDraw() {
  if (!engine::truthy(lightsoff)) return;
  if (engine::Graphics* gfx = game().graphics()) {
    // Colour 0 is black. The rectangle starts at -100 and ends at 900 both ways, so it also covers
    // a margin to the left of and above the room's origin.
    gfx->setColour(0);
    gfx->setAlpha(1);
    gfx->drawRectangle(-100, -100, 900, 900, false);
  }
}

void obj_unusedclassevent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, lightsoff);
  ENGINE_FIELD(v, s);
}

ENGINE_REGISTER_OBJECT(obj_unusedclassevent);

// ---- the mirror

namespace {

constexpr double kReflectionX = 200, kReflectionY = 70;
constexpr double kMirrorLineTwice = 192;  // the mirror line lies at y 96
constexpr double kInFront = 100;
constexpr double kSheen = 0.1;

}  // namespace

void obj_hallway_mirror::onCreate() {
  engine::Game& g = game();
  sprite_index = g.sprites().get("spr_hallway_mirror");
  obj_marker* r = scr_marker(kReflectionX, kReflectionY, g.sprites().get("spr_davad"));
  r->depth = depth - kInFront;
  // The mirror draws the reflection itself, cut to its glass: drawn whole,
  // a second Dava would walk along the wall beside it.
  r->visible = false;
  shadow = r->id;
}

// Works in the end step, after the ordinary step events, so it copies where the player now stands
// and does not trail a frame behind. With the player at y 110 the reflection goes to 192 - 110 =
// 82; as he nears the line at 96 the two meet. With either instance missing, the last reflection
// stays as it was.
void obj_hallway_mirror::onEndStep() {
  engine::Game& g = game();
  const obj_mainchara* p = g.world().first<obj_mainchara>();
  engine::Instance* r = g.world().find(shadow);
  if (!p || !r) return;
  r->x = p->x;
  r->y = kMirrorLineTwice - p->y;
  r->image_index = p->image_index;
  const engine::SpriteIndex down = g.sprites().get("spr_davad"), up = g.sprites().get("spr_davau");
  // Facing the mirror shows his front and turning from it his back; a sprite that is neither of
  // the two is copied unchanged.
  r->sprite_index = p->sprite_index == down ? up : p->sprite_index == up ? down : p->sprite_index;
}

void obj_hallway_mirror::onDraw() {
  drawSelf();
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  const double right = x + spriteWidth(), bottom = y + spriteHeight();
  gfx->setColour(engine::kWhite);
  gfx->setAlpha(kSheen);
  gfx->drawRectangle(x, y, right, bottom, false);
  // Full alpha is put back so that later drawing does not inherit the faint sheen.
  gfx->setAlpha(1);

  const engine::Instance* r = game().world().find(shadow);
  // Tested before the lookup below, which needs a real sprite index.
  if (!r || r->sprite_index == engine::kNoSprite) return;
  const engine::SpriteInfo& pic = game().sprites().info(r->sprite_index);
  // r->x and r->y mark the sprite's origin, so the origin is taken off to get the picture's
  // corner. The cut is the overlap of picture and glass: a picture 20 wide with its left at 190,
  // against glass that starts at 195, gives cutLeft 195, skips 5 pixels of the picture and draws
  // 15.
  const double left = r->x - pic.xorigin, top = r->y - pic.yorigin;
  const double cutLeft = std::max(left, x), cutTop = std::max(top, y);
  const double cutRight = std::min(left + pic.width, right), cutBottom = std::min(top + pic.height, bottom);
  // Without an overlap the sizes would be zero or negative, so nothing is drawn.
  if (cutRight <= cutLeft || cutBottom <= cutTop) return;
  gfx->drawSpritePart(r->sprite_index, r->image_index, cutLeft - left, cutTop - top, cutRight - cutLeft,
                      cutBottom - cutTop, cutLeft, cutTop, 1, 1, r->image_blend, r->image_alpha);
}

void obj_hallway_mirror::walkFields(engine::GlobalsVisitor& v) { ENGINE_FIELD(v, shadow); }

ENGINE_REGISTER_OBJECT(obj_hallway_mirror);

}  // namespace korvanith
