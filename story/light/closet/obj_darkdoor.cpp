/*
 * Plays the two hallway scenes in front of the closet door and draws the door with its glow.
 * onCreate reads the plot value once: below 5 it sets up the approach, at exactly 250 the return,
 * and otherwise it leaves `con` at 0, where no row plays. From then on onStep hands the table in
 * scenes() to playScene, and `con` names the row in progress. Rows reach the actors through the
 * ids in `dava` and `zar`, so a marker must be stored there before a row can move it.
 */
#include "story/light/closet/obj_darkdoor.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/markers.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/walls.hpp"
#include "story/light/light_scenes.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

constexpr double kApproachBelowPlot = 5, kReturnPlot = 250, kPartedPlot = 251;
constexpr double kApproachFirst = 1, kApproachLast = 29, kReturnFirst = 40, kReturnLast = 76;
constexpr double kShut = 0, kOpen = 1, kGlowElement = 2;

obj_mainchara* thePlayer(engine::Game& g) { return g.world().first<obj_mainchara>(); }

}  // namespace

void obj_darkdoor::onCreate() {
  engine::Game& g = game();
  GameState& s = global();
  sprite_index = g.sprites().get("spr_darkdoor");
  image_speed = 0;
  image_index = kShut;
  open = siner = xsin = con = 0;
  if (engine::rlt(s.plot, kApproachBelowPlot)) {
    // No row is numbered 1: the markers walk up 1 pixel a frame until the step alarm below starts
    // row 2 after 90 frames, about 90 pixels on. The player is hidden because the `dava` marker
    // stands in for him.
    con = kApproachFirst;
    if (auto* p = thePlayer(g)) p->visible = false;
    s.interact = 1;
    obj_marker* d = scr_marker(290, 198, g.sprites().get("spr_davau"));
    obj_marker* z = scr_marker(310, 190, g.sprites().get("spr_zaredu"));
    for (obj_marker* m : {d, z}) {
      m->setVspeed(-1);
      m->image_speed = 0.2;
    }
    dava = d->id;
    zar = z->id;
    alarm[scene::kStepAlarm] = 90;
    return;
  }
  engine::Instance* wall = g.world().create<obj_solidblock>(280, 100);
  wall->image_xscale = 4;
  block = wall->id;
  sunset = eveningLight(0, "spr_schooldoor_sunset")->id;
  // Just the exact value starts the return, and returnOver raises the plot to 251, so it does not
  // play again on a later visit.
  if (engine::req(s.plot, kReturnPlot)) {
    onMarkerD();
    s.interact = 1;
    con = kReturnFirst;
  }
}

// The approach (1 to 29) and the return (40 to 76); each row waits its
// frames, or for its box, before the next.
const scene::Scene& obj_darkdoor::scenes() {
  using namespace scene;
  using Self = obj_darkdoor;
  const Actor her = held(&Self::zar);
  const Actor him = held(&Self::dava);
  // Built once and shared, so nothing in it may capture an instance: held() takes a pointer to a
  // member, and the lambdas get the door as an argument. A timer's number is a pause with no row
  // of its own: row 2 gives timer(3, 30), and 30 frames later row 4 plays. Row 25 sets both
  // walking at 0.5 and no later row halts them, so they go on through the fade, 64 frames or about
  // 32 pixels.
  static const Scene kScenes{{
      // the approach
      {2, {halt(her), halt(him)}, timer(3, 30)},
      {4, {beat({lines(voices::zared, 0, {"obj_darkdoor_4_0", "obj_darkdoor_4_1"})})}, noBox(), to(5)},
      {5, {sound("snd_clunk"), frame(self(), kOpen)}, timer(6, 60)},
      {7, {loopSong("creepydoor.ogg"), does<Self>([](Self& s) { s.open = 1; })}, timer(8, 60)},
      {9, {motion(her, 0, 0.5), animate(her, 0.1), motion(him, 0, 0.5), animate(him, 0.1)}, timer(10, 30)},
      {11, {halt(her), halt(him)}, timer(12, 30)},
      {13,
       {show(her, "spr_zaredl"),
        beat({lines(voices::zared, 5, {"obj_darkdoor_13_0", "obj_darkdoor_13_1", "obj_darkdoor_13_2"})})},
       noBox(),
       to(14)},
      {14, {show(her, "spr_zaredu")}, timer(15, 90)},
      {16, {show(her, "spr_zaredl"), beat({lines(voices::zared, 5, {"obj_darkdoor_16_0"})})}, noBox(), to(17)},
      {17, {motion(him, 0, 0.5), animate(him, 0.1)}, timer(18, 30)},
      {19, {halt(him)}, timer(20, 60)},
      {21, {show(her, "spr_zaredl"), beat({lines(voices::zared, 5, {"obj_darkdoor_21_0"})})}, noBox(), to(22)},
      {22, {show(her, "spr_zaredu")}, timer(23, 90)},
      {24, {show(her, "spr_zaredl"), beat({lines(voices::zared, 5, {"obj_darkdoor_24_0"})})}, noBox(), to(25)},
      {25,
       {show(her, "spr_zaredu"), motion(her, 0, -0.5), animate(her, 0.1), motion(him, 0, -0.5), animate(him, 0.1)},
       timer(26, 30)},
      {27, {fadeOut(0.03)}, timer(28, 34)},
      {29, {set(&GameState::plot, kApproachBelowPlot), fadeIntoNextRoom(), gotoRoom("room_insidecloset")}, stay()},

      // the return
      {40,
       {freeSongs(), song("mus_birdnoise.ogg", 0.6, 0.7), holdPlayer(), does(&Self::onMarkerD), does<Self>([](Self& s) {
          // On the return Zared's marker first exists here, and Dava's only from row 43, so rows
          // that move or turn them must come later.
          obj_marker* z = scr_marker(479, 92, s.game().sprites().get("spr_zaredl"));
          scr_depth(*z);
          s.zar = z->id;
        })},
       timer(41, 45)},
      {42,
       {setFlag(flags::kPortraitSet1, 1), beat({lines(voices::zared, 0, {"obj_darkdoor_42_0", "obj_darkdoor_42_1"})})},
       noBox(),
       to(43)},
      {43, {does(&Self::davaStandsIn), show(her, "spr_zaredr")}, timer(44, 30)},
      {45, {beat({lines(voices::zared, 2, {"obj_darkdoor_45_0"})})}, noBox(), to(46)},
      {46,
       {show(her, "spr_zaredl"), motion(her, -2, 0), animate(her, 0.2), motion(him, -2, 0), animate(him, 0.2),
        motion(player(), -2, 0)},
       timer(47, 100)},
      {48, {halt(her), halt(him), halt(player()), show(her, "spr_zaredu"), show(him, "spr_davau")}, timer(49, 60)},
      {50, {beat({lines(voices::zared, 0, {"obj_darkdoor_50_0"})})}, noBox(), timer(51, 30)},
      {52,
       {show(her, "spr_zaredr_plain"), show(him, "spr_daval"),
        beat({lines(voices::zared, 1, {"obj_darkdoor_52_0", "obj_darkdoor_52_1", "obj_darkdoor_52_2"})})},
       noBox(),
       to(53)},
      {53,
       {show(him, "spr_davad"), show(her, "spr_zaredd_plain"), motion(her, 0, 0.5), animate(her, 0.1)},
       timer(54, 60)},
      {55, {halt(her)}, timer(56, 30)},
      {57,
       {beat({lines(voices::zared, 0, {"obj_darkdoor_57_0", "obj_darkdoor_57_1", "obj_darkdoor_57_2"})}, Box{0})},
       noBox(),
       to(58)},
      {58, {show(her, "spr_zaredr_plain")}, timer(59, 30)},
      {60, {show(her, "spr_zaredu"), motion(her, 0.75, -2), animate(her, 0.25), show(him, "spr_daval")}, timer(61, 15)},
      {62, {halt(her), show(her, "spr_zaredr")}, timer(63, 20)},
      {64, {scene::visible(him, false), show(her, "spr_zared_davashoulder_r"), animate(her, 0.2)}, timer(65, 20)},
      {66, {animate(her, 0)}, timer(67, 60)},
      {68,
       {setFlag(flags::kTextUnskippable, 1), beat({lines(voices::zared, 8, {"obj_darkdoor_68_0"})}, Box{0, 0})},
       noBox(),
       timer(69, 30)},
      {70, {}, noBox(), {animate(her, -0.24)}, timer(71, 16)},
      {72, {halt(her)}, timer(73, 30)},
      {74,
       {},
       noBox(),
       {scene::visible(him, true), show(him, "spr_davad"), show(her, "spr_zaredd"), animate(her, 0.2),
        motion(her, 0, 3)},
       timer(75, 30)},
      {76, {does(&Self::returnOver)}, stay()},
  }};
  return kScenes;
}

void obj_darkdoor::onStep() {
  // Both scenes hold the player throughout.
  if ((engine::rge(con, kApproachFirst) && engine::rle(con, kApproachLast)) ||
      (engine::rge(con, kReturnFirst) && engine::rlt(con, kReturnLast)))
    global().interact = 1;
  playScene(scenes());
}

// Puts the player on the room's obj_markerD, and does nothing if either is missing. onCreate calls
// it first and row 40 again, which covers a player or marker created after the door.
void obj_darkdoor::onMarkerD() {
  auto* p = thePlayer(game());
  auto* d = game().world().first<obj_markerD>();
  if (!p || !d) return;
  p->x = d->x;
  p->y = d->y;
}

// Dava's marker takes the player's place, facing left, and the player hides
// under it for the walk.
void obj_darkdoor::davaStandsIn() {
  auto* p = thePlayer(game());
  if (!p) return;
  obj_marker* d = scr_marker(p->x, p->y, game().sprites().get("spr_daval"));
  scr_depth(*d);
  dava = d->id;
  p->visible = false;
}

// Clears the text flag from row 68 and swaps the marker for the player. Row 46 moved both by the
// same 2 pixels a frame and row 48 halted both, so the player reappears where the marker vanishes.
// The plot is raised to 251 but not lowered.
void obj_darkdoor::returnOver() {
  GameState& s = global();
  s.flag[flags::kTextUnskippable] = 0;
  if (engine::rlt(s.plot, kPartedPlot)) s.plot = kPartedPlot;
  if (auto* p = thePlayer(game())) p->visible = true;
  if (engine::Instance* d = game().world().find(dava)) d->destroy();
  s.interact = 0;
}

void obj_darkdoor::onDraw() {
  if (engine::truthy(open)) drawGlow();
  game().drawSpriteExt(sprite_index, image_index, x, y, 1, 1, 0, engine::kWhite, 1);
}

// The glow: the backdrop brightening over 100 frames, with a slow pulse, and
// the glow element in five layers under the door and twice around it.
void obj_darkdoor::drawGlow() {
  engine::Game& g = game();
  xsin = std::min(1.0, xsin + 0.01);
  siner += 1;
  image_index = kOpen;
  // One pulse takes 2 * pi * 16, about 100 draws, and amt swings between -0.1 and 0.1. With xsin
  // at 1 the backdrop's alpha moves between 0.9 and 1.1, and the glow's between 0.1 and 0.3.
  const double amt = std::sin(siner / 16) * 0.1;
  g.drawSpriteExt(g.sprites().get("spr_darkdoor_backdrop"), 0, 0, 0, 1, 1, 0, engine::kWhite, xsin + amt);
  const double glow = xsin * (amt + 0.2);
  const double h = spriteHeight(), w = spriteWidth();
  for (int i = 1; i <= 5; ++i)
    g.drawSpriteExt(sprite_index, kGlowElement, x, y + h, 1, 3.0 / i + amt, 0, engine::kWhite, glow);
  // Moving left by half the added width and up by all the added height keeps the glow centred with
  // its lower edge in place. With amt at 0.1 and k at 3 the scale is 1.3, and y moves up by 0.3 of
  // the height.
  for (double k : {3.0, 2.0}) {
    const double grownH = amt * h * k, grownW = amt * w * k;
    g.drawSpriteExt(sprite_index, kGlowElement, x - grownW / 2, y - grownH, 1 + k * amt, 1 + k * amt, 0, engine::kWhite,
                    glow);
  }
}

void obj_darkdoor::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, open);
  ENGINE_FIELD(v, xsin);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, dava);
  ENGINE_FIELD(v, zar);
  ENGINE_FIELD(v, block);
  ENGINE_FIELD(v, sunset);
}

ENGINE_REGISTER_OBJECT(obj_darkdoor);

}  // namespace korvanith
