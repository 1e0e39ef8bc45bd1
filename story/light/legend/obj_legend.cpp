#include "story/light/legend/obj_legend.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/fades.hpp"

namespace korvanith {
namespace {

constexpr double kFromTheCastleFront = 20;

}  // namespace

void obj_legend::onCreate() {
  GameState& g = global();
  playmode = engine::req(g.plot, kFromTheCastleFront) ? 1 : 0;
  const double song = snd_init("legend.ogg");
  snd_pitch(mus_play(song), 0.95);
  g.flag[flags::kTextUnskippable] = 1;
}

void obj_legend::onStep() {
  timeline += 1;
  if (!engine::req(timeline, kLength)) return;
  global().flag[flags::kTextUnskippable] = 0;
  game().world().create<obj_persistentfadein>(0, 0);
  game().gotoRoom("room_castle_front");
}

void obj_legend::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, timeline);
  ENGINE_FIELD(v, playmode);
}

ENGINE_REGISTER_OBJECT(obj_legend);

}  // namespace korvanith
