/*
 * Plays the waking of Dava as one count that runs from -50 to 185. Creation hides the player, puts
 * a marker in the same place and takes control away through `interact`; tick then advances the
 * count each frame, faster when directions are pressed, and fires the beats that shake the marker.
 * The last beat undoes the setup, raises the plot, saves and destroys the object. Once the plot is
 * raised, a new instance removes itself at creation.
 */
#include "story/field/darkwake/obj_darkwakeevent.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/party_members.hpp"
#include "save/save_file/save_file.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

constexpr double kStartTimer = -50;
constexpr double kPressGain = 2;  // each newly pressed direction in a hurrying frame

// The frames in which presses count: between the beats, never on them.
bool hurrying(double t) { return t < 50 || (t >= 66 && t <= 109) || (t >= 126 && t <= 169); }

// The beats of the wake-up, by the count at which they come.
struct WakeBeat {
  double from, to;
  void (obj_darkwakeevent::*act)();
};

}  // namespace

void obj_darkwakeevent::onCreate() {
  GameState& g = global();
  if (engine::rge(g.plot, story::kAwake)) {
    destroy();
    return;
  }
  engine::Game& game = this->game();
  scr_losechar();
  game.world().with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.destroy(); });
  con = 1;
  g.interact = 1;
  // Without a player, the marker falls back to this object's own position.
  obj_mainchara* p = game.world().first<obj_mainchara>();
  const double px = p ? p->x : x, py = p ? p->y : y;
  if (p) p->visible = false;
  k = scr_dark_marker(px, py, game.sprites().get("spr_dava_fallen_dark"))->id;
  // The shaking beats offset from this fixed point rather than from the marker's current place, so
  // they never add up to a drift.
  homex = px;
  homey = py;
  waketimer = kStartTimer;
}

// Waking is one step; its beats follow the count in every frame.
const scene::Scene& obj_darkwakeevent::waking() {
  using namespace scene;
  using Self = obj_darkwakeevent;
  static const Scene kWaking{
      {{1, {}, stay()}},
      {{1, {does(&Self::tick)}}},
  };
  return kWaking;
}

void obj_darkwakeevent::onStep() { playScene(waking()); }

void obj_darkwakeevent::tick() {
  waketimer += 1;
  canclick = hurrying(waketimer) ? 1 : 0;
  // Directions pressed in the same frame add up: two of them at count 10 give 14. With no presses,
  // waking takes 235 frames.
  if (engine::truthy(canclick))
    for (double pressed : {left_p(), right_p(), up_p(), down_p()})
      if (engine::truthy(pressed)) waketimer += kPressGain;
  static const WakeBeat kBeats[] = {
      {60, 60, &obj_darkwakeevent::twitch},   {62, 62, &obj_darkwakeevent::twitch},
      {63, 63, &obj_darkwakeevent::home},     {120, 123, &obj_darkwakeevent::jitter},
      {180, 184, &obj_darkwakeevent::jitter}, {185, 185, &obj_darkwakeevent::wake},
  };
  for (const WakeBeat& b : kBeats) {
    if (!engine::rge(waketimer, b.from) || !engine::rle(waketimer, b.to)) continue;
    if (engine::Trace* t = engine::activeTrace()) t->emit("wake_beat", {{"waketimer", waketimer}});
    (this->*b.act)();
    // At most one beat runs per frame, and nothing more is done here after wake has destroyed the
    // object.
    return;
  }
}

void obj_darkwakeevent::twitch() {
  engine::Instance* m = game().world().find(k);
  if (!m) return;
  engine::Random& r = game().random();
  m->sprite_index = game().sprites().get("spr_dava_fallen_dark");
  m->x = homex + r.choose({-2.0, 2.0});
  m->y = homey + r.choose({-2.0, 2.0});
}

void obj_darkwakeevent::home() {
  if (engine::Instance* m = game().world().find(k)) {
    m->x = homex;
    m->y = homey;
  }
}

// Unlike twitch, an axis may also stay at home. The last offset of 120 to 123 remains until the
// next shaking at 180.
void obj_darkwakeevent::jitter() {
  engine::Instance* m = game().world().find(k);
  if (!m) return;
  engine::Random& r = game().random();
  m->x = homex + r.choose({-2.0, 0.0, 2.0});
  m->y = homey + r.choose({-2.0, 0.0, 2.0});
}

void obj_darkwakeevent::wake() {
  GameState& g = global();
  if (engine::Instance* m = game().world().find(k)) m->destroy();
  k = engine::kNoone;
  if (obj_mainchara* p = game().world().first<obj_mainchara>()) p->visible = true;
  g.interact = 0;
  con = 2;
  // The plot and `interact` are set before the temporary save, so that it is made with the player
  // awake and free to move. A failed save is only logged and does not hold up the scene.
  if (engine::rlt(g.plot, story::kAwake)) g.plot = story::kAwake;
  if (!scr_tempsave()) engine::logLine("scenes: the wake-up's temporary save could not be written");
  destroy();
}

void obj_darkwakeevent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, waketimer);
  ENGINE_FIELD(v, canclick);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, homex);
  ENGINE_FIELD(v, homey);
}

ENGINE_REGISTER_OBJECT(obj_darkwakeevent);

}  // namespace korvanith
