/*
 * Counts how long Dava lingers on a spot and, once the count is high enough, plays a scene with a
 * body that glows, rises, talks and sinks. The spot creates that body hidden at the start and
 * keeps its id; the scene's rows steer it by writing its `on`, and the body animates itself from
 * that value while drawing. The scene's timers therefore have to be long enough for the body to
 * finish its own movement. The two also meet in the text mood flag, which the body clears on
 * creation and reads to choose its face.
 */
#include "story/light/town/obj_bulb_event.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

constexpr double kBodyX = 460, kBodyY = 120;
constexpr double kWakes = 200;           // frames of lingering that wake it
constexpr double kNotMet = 0, kMet = 1;  // flags::kBulbMeeting
constexpr double kFullHeight = 63, kWidth = 63, kHalfWidth = 32;
// At half a row a frame the bulb needs 126 frames for its 63 rows, inside the 150 the scene allows
// for rising. Sinking takes those 126 and then about 20 more for the glow to fade by 0.05 a frame,
// so it just fits the last timer of 150. Slower values would have the body destroyed before it is
// gone.
constexpr double kGrowth = 0.5, kGlowFade = 0.05, kPulse = 0.05;
constexpr double kFaceFrames = 6;  // frames the bulb holds each picture of its animation
// One face for each mood of its talk, 0 to 5.
constexpr const char* kFaces[] = {"spr_bulb_mood0", "spr_bulb_mood1", "spr_bulb_mood2",
                                  "spr_bulb_mood3", "spr_bulb_mood4", "spr_bulb_mood5"};
constexpr double kPlainStyle = 5;
constexpr double kTalk = 195;

bool shows(double on, std::initializer_list<double> states) {
  return std::any_of(states.begin(), states.end(), [on](double s) { return engine::req(on, s); });
}

// The body is looked up by id when the action runs, so a body that no longer exists makes this do
// nothing.
scene::Action bodyState(double state) {
  return scene::does<obj_bulb_event>([state](obj_bulb_event& e) {
    if (auto* b = e.game().world().find<obj_bulbbody>(e.bulb)) b->on = state;
  });
}

}  // namespace

// ---- the body

void obj_bulbbody::onCreate() {
  on = kHidden;
  image_alpha = 0;
  bulbh = 0;
  // Clears the mood so that the first face is not picked by a value already in the flag.
  global().flag[flags::kTextMood] = 0;
}

// The body moves itself on as it draws, every frame, headless too.
void obj_bulbbody::onDraw() {
  siner += 1;
  engine::Graphics* gfx = game().graphics();
  if (shows(on, {kGlow, kRising, kSinking})) {
    // While sinking, the glow keeps its strength until the bulb is fully under; the fade is in the
    // last branch below.
    if (shows(on, {kGlow, kRising})) bulb_blue_alpha = std::min(1.0, bulb_blue_alpha + kGlowFade);
    // The sine swings the scale by 0.05 either way, about once in 25 draws, without touching the
    // opacity.
    const double pulse = kPulse * std::sin(siner / 4);
    if (gfx)
      gfx->drawSpriteExt(game().sprites().get("spr_bulbblue"), 0, x, y, 0.1 + bulb_blue_alpha + pulse,
                         bulb_blue_alpha + pulse, 0, engine::kWhite, bulb_blue_alpha);
  }
  if (!shows(on, {kRising, kSinking})) return;
  // Drawing comes before the height changes, so the picture shows the height reached in the frame
  // before.
  drawBulb();
  if (engine::req(on, kRising)) bulbh = std::min(kFullHeight, bulbh + kGrowth);
  if (engine::req(on, kSinking)) {
    if (engine::rgt(bulbh, 0))
      bulbh = std::max(0.0, bulbh - kGrowth);
    else
      bulb_blue_alpha = std::max(0.0, bulb_blue_alpha - kGlowFade);
  }
}

// The bulb's face follows the mood of its words; a mood it has no face for
// keeps the face it had.
void obj_bulbbody::drawBulb() {
  // The face is chosen before the test for graphics, so the field is the same with or without a
  // screen.
  const double mood = global().flag[flags::kTextMood];
  for (std::size_t m = 0; m < std::size(kFaces); ++m)
    if (engine::req(mood, static_cast<double>(m))) face = game().sprites().get(kFaces[m]);
  engine::Graphics* gfx = game().graphics();
  // Whole rows are cut from the top of the picture and placed with their lower edge at y, which
  // makes the bulb seem to come out of the ground. A height of 10.5 shows the top 10 rows,
  // starting at y - 10.
  const double rows = std::floor(bulbh);
  if (!gfx || face < 0 || rows <= 0) return;
  gfx->drawSpritePart(static_cast<engine::SpriteIndex>(face), std::floor(siner / kFaceFrames), 0, 0, kWidth, rows,
                      x - kHalfWidth, y - rows, 1, 1, engine::kWhite, 1);
}

void obj_bulbbody::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, on);
  ENGINE_FIELD(v, bulb_blue_alpha);
  ENGINE_FIELD(v, bulbh);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, face);
}

ENGINE_REGISTER_OBJECT(obj_bulbbody);

// ---- the spot and its scene

void obj_bulb_event::onCreate() {
  sprite_index = game().sprites().get("spr_solidblock");
  bulb = game().world().create<obj_bulbbody>(kBodyX, kBodyY)->id;
  bulbcount = 0;
  con = 0;
}

bool obj_bulb_event::davaOnTheSpot() {
  const auto* p = game().world().first<obj_mainchara>();
  // Contact counts only while `interact` is 0, so time spent in talk or another scene does not add
  // to the lingering.
  return p && engine::req(global().interact, 0) && game().collision().overlaps(*this, x, y, *p);
}

const scene::Scene& obj_bulb_event::meeting() {
  using namespace scene;
  using Self = obj_bulb_event;
  // The table is built once and shared, so its conditions and actions reach the current object
  // through the context they are given, not through a captured pointer.
  static const Scene kMeeting{{
      {0,
       {},
       until([](Context& c) {
         // With the flag already set this row goes on waiting, which is what keeps the meeting
         // from playing again. The flag is set as the scene starts, not when it ends.
         return engine::req(global().flag[flags::kBulbMeeting], kNotMet) && engine::rge(c.as<Self>().bulbcount, kWakes);
       }),
       {setFlag(flags::kBulbMeeting, kMet), does<Self>([](Self& e) { e.bulbcount = 1; }),
        set(&GameState::facing, kFacingRight), holdPlayer()},
       timer(1, 10)},
      {2, {bodyState(obj_bulbbody::kGlow)}, timer(3, 50)},
      {4, {set(&GameState::facing, kFacingRight), bodyState(obj_bulbbody::kRising)}, timer(5, 150)},
      {6,
       {set(&GameState::fc, 0), set(&GameState::typer, kPlainStyle), message(kTalk)},
       noBox(),
       {holdPlayer(), bodyState(obj_bulbbody::kSinking)},
       timer(7, 150)},
      {8,
       {scene::destroy(held(&Self::bulb)), freePlayer(), set(&GameState::facing, 0), scene::destroy(self())},
       stay()},
  }};
  return kMeeting;
}

// The count drains, is read, and only then takes this frame's contact, so
// 200 frames of standing still wake the bulb in the frame after them.
void obj_bulb_event::onStep() {
  // A frame of contact gains 1 in all, as 2 are added and 1 drains. After 200 frames in a row from
  // zero the count stands at 201, and the next drain leaves the 200 that is tested. Stepping off
  // loses 1 a frame, so a short step away costs little.
  if (engine::rgt(bulbcount, 0)) bulbcount -= 1;
  playScene(meeting());
  if (davaOnTheSpot()) bulbcount += 2;
}

void obj_bulb_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, bulb);
  ENGINE_FIELD(v, bulbcount);
}

ENGINE_REGISTER_OBJECT(obj_bulb_event);

}  // namespace korvanith
