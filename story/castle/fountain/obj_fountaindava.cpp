// Dava and Zared before the fountain: the walk up, Zared's words, the voice
// of the fountain, and the sealing begun (steps 0 to 13).
#include "story/castle/fountain/obj_fountaindava.hpp"
#include "overworld/player/dark_world_scale.hpp"

#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/castle/fountain/obj_darkfountain.hpp"
#include "story/castle/fountain/obj_darkfountain_event.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_fountaindava);

namespace {

using namespace scene;
using Self = obj_fountaindava;

constexpr double kWalkIn = 260;  // Dava's walk in all: he ends where the room placed him
constexpr double kZaredLeft = 80, kZaredLower = 20;
constexpr double kRoomFadeIn = -0.01;
constexpr double kWalkAnim = 0.1;
constexpr double kJapaneseShift = 50;
constexpr double kTextX = 100, kVoiceX = 80, kTextY = 80;
constexpr double kRim = 4;
constexpr double kShadowScale = -6, kShadowLift = 8, kZaredShadow = 360;
constexpr double kSealingBelow = 20;
constexpr const char* kBackView = "spr_zaredu_dark";
constexpr const char* kTurnedToDava = "spr_zaredr_dark";

// Zared's letter sound, slowed; the fountain's voice, one letter every 2 frames.
const Voice kZaredBeforeTheFountain{0, 37, nullptr, false};
const Voice kFountainVoice{0, 42, nullptr, false};

// The scene tables are static and built once, so the Japanese shift is read from the running
// object when the line is spoken, not when the table is made. With the shift of 50, Zared's text
// stands at 150 and the fountain's voice at 130.
Action say(double dx, std::vector<Lines> parts) {
  return [dx, parts = std::move(parts)](Context& c) { narrate(parts, dx + c.as<Self>().JA_XOFF, kTextY)(c); };
}

Action zaredPose(const char* sprite) {
  return does<Self>([sprite](Self& s) { s.zarsprite = sprite; });
}

}  // namespace

void obj_fountaindava::onCreate() {
  engine::Game& g = game();
  global().interact = 1;
  sprite_index = g.sprites().get("spr_davau_dark");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  // Dava is moved down before Zared is placed from him. Placed by the room at y = 100, he starts
  // at 360 and she at 380; 220 frames together bring them to 140 and 160, and his last 40 alone
  // bring him to 100.
  y += kWalkIn;
  zarx = x - kZaredLeft;
  zary = y + kZaredLower;
  zarsprite = kBackView;
  con = 0;
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) p->visible = false;
  // The party is this object's own two figures: no follower walks beside them.
  g.world().with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.destroy(); });
  g.world().create<obj_fadein>(0, 0)->fadespeed = kRoomFadeIn;
}

// The song starts over three frames: the player hidden again (the room's
// arrival may have shown it), every stream freed, the song begun.
const Scene& obj_fountaindava::song() {
  static const Scene kSong{{
      {0, {scene::visible(player(), false)}, later(1)},
      {1, {freeSongs()}, later(2)},
      {2, {scene::song("THE_SACRED.ogg", 0.8, 0.9)}, stay()},
  }};
  return kSong;
}

// A timer names the step in which the scene waits, and the scene goes on one higher: timer(1, 220)
// waits in step 1 and resumes at 2, timer(3.2, 30) resumes at 4.2. The second list holds what is
// repeated each frame of a waiting step, here the two walks in steps 1 and 9. Their lengths, 220
// and 40, must add up to kWalkIn, or Dava stops short of his place or beyond it. Step 3.1 sets
// JA_XOFF before its text, and the later texts rely on it.
const Scene& obj_fountaindava::scene() {
  static const Scene kScene{
      {
          {0, {}, timer(1, 220)},
          {2, {does(&Self::stopWalking)}, timer(2.1, 60)},
          {3.1,
           {does<Self>([](Self& s) { s.JA_XOFF = localization().lang == "ja" ? kJapaneseShift : 0; }),
            say(kTextX, {lines(kZaredBeforeTheFountain, 0, {"obj_fountaindava_3_0"})})},
           noWriter(),
           to(4)},
          {4, {zaredPose(kTurnedToDava)}, timer(3.2, 30)},
          {4.2,
           {say(kTextX, {lines(kZaredBeforeTheFountain, 0,
                               {"obj_fountaindava_4_0", "obj_fountaindava_4_1", "obj_fountaindava_4_2",
                                "obj_fountaindava_4_3"})})},
           noWriter(),
           to(6)},
          {6, {zaredPose(kBackView)}, timer(7, 40)},
          {8,
           {say(kTextX, {lines(kZaredBeforeTheFountain, 0,
                               {"obj_fountaindava_8_0", "obj_fountaindava_8_1", "obj_fountaindava_8_2",
                                "obj_fountaindava_8_3"})})},
           noWriter(),
           timer(9, 40)},
          {10, {does(&Self::stopWalking)}, timer(9.1, 30)},
          {10.1,
           {say(kVoiceX, {lines(kFountainVoice, 0,
                                {"obj_fountaindava_10_0", "obj_fountaindava_10_1", "obj_fountaindava_10_2",
                                 "obj_fountaindava_10_3"})})},
           noWriter(),
           to(12)},
          {12, {freeSongs(), does(&Self::makeTheSealing)}, to(13)},
          {13, {}, stay()},
      },
      {
          {1, {holdPlayer(), does<Self>([](Self& s) { s.walkUp(true); })}},
          {9, {does<Self>([](Self& s) { s.walkUp(false); })}},
      },
  };
  return kScene;
}

void obj_fountaindava::onStep() {
  // The song has its own runner and its own counter, songplay, so its start-up goes on beside the
  // scene's con without delaying it.
  songRunner_.play(*this, songplay, song(), "songplay");
  playScene(scene());
}

// One frame of walking, one pixel up. The picture advances by 0.1, so each image lasts ten frames,
// and Dava's index is copied from zarindex to keep both figures on the same frame.
void obj_fountaindava::walkUp(bool withZared) {
  y -= 1;
  if (withZared) zary -= 1;
  zarindex += kWalkAnim;
  image_index = zarindex;
}

// Both indices are cleared together, since onDraw takes Dava's frame from one and Zared's from the
// other.
void obj_fountaindava::stopWalking() {
  zarindex = 0;
  image_index = 0;
}

// Half the sprite's width is used in both directions, down as well as across, with 20 more pixels
// below. The new object draws its shine at this point and rises from there.
void obj_fountaindava::makeTheSealing() {
  const double half = spriteWidth() / 2;
  game().world().create<obj_darkfountain_event>(x + half, y + half + kSealingBelow);
}

// Both figures black, rimmed along their tops with the fountain's light,
// their shadows hanging long beneath them.
void obj_fountaindava::onDraw() {
  engine::Game& g = game();
  engine::Graphics* gfx = g.graphics();
  if (!gfx) return;
  const obj_darkfountain* fountain = g.world().first<obj_darkfountain>();
  // Without a fountain in the room the rims are white. Otherwise the colour is read afresh each
  // draw, so the rims follow the fountain through its hues and its whitening.
  const auto light = static_cast<uint32_t>(fountain ? fountain->colcol : engine::kWhite);
  const engine::SpriteIndex zared = g.sprites().get(zarsprite);
  // The order of the six draws matters: the coloured copies stand 4 pixels higher and come first,
  // and the black figures drawn last at the true position leave only that edge showing.
  gfx->drawSpriteExt(sprite_index, image_index, x, y - kRim, kDarkWorldScale, kDarkWorldScale, 0, light, 1);
  gfx->drawSpriteExt(zared, zarindex, zarx, zary - kRim, kDarkWorldScale, kDarkWorldScale, 0, light, 1);
  // The negative vertical scale turns the copy upside down and stretches it to six times the
  // sprite's height.
  gfx->drawSpriteExt(sprite_index, image_index, x, y + 4 * spriteHeight() - kShadowLift, kDarkWorldScale, kShadowScale,
                     0, engine::kBlack, 1);
  // spriteHeight() measures this object's own sprite, which is Dava's, so Zared's shadow uses a
  // fixed distance instead.
  gfx->drawSpriteExt(zared, zarindex, zarx, zary + kZaredShadow, kDarkWorldScale, kShadowScale, 0, engine::kBlack, 1);
  gfx->drawSpriteExt(sprite_index, image_index, x, y, kDarkWorldScale, kDarkWorldScale, 0, engine::kBlack, 1);
  gfx->drawSpriteExt(zared, zarindex, zarx, zary, kDarkWorldScale, kDarkWorldScale, 0, engine::kBlack, 1);
}

void obj_fountaindava::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, songplay);
  ENGINE_FIELD(v, zarx);
  ENGINE_FIELD(v, zary);
  ENGINE_FIELD(v, zarsprite);
  ENGINE_FIELD(v, zarindex);
  ENGINE_FIELD(v, JA_XOFF);
}

}  // namespace korvanith
