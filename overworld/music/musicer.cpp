#include "overworld/music/musicer.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

bool startAreaSong(const AreaSong& song) {
  GameState& g = global();
  if (snd_is_playing(g.currentsong[1])) return false;
  g.currentsong[0] = snd_init(song.file);
  g.currentsong[1] = mus_loop_ext(g.currentsong[0], song.volume, song.pitch);
  return true;
}

void AreaMusicer::onCreate() {
  visible = false;
  if (const auto s = song()) startAreaSong(*s);
}

std::optional<AreaSong> obj_musicer_darkcliff::song() const { return AreaSong{"creepylandscape.ogg", 0.5, 0.95}; }

std::optional<AreaSong> obj_musicer_town::song() const {
  if (engine::rlt(global().plot, 250)) return std::nullopt;
  return AreaSong{"town.ogg", 0.8, 0.97};
}

std::optional<AreaSong> obj_musicer_darkcastle::song() const {
  if (engine::rlt(global().plot, 30)) return AreaSong{"creepydoor.ogg", 1, 1};
  return AreaSong{"castletown_empty.ogg", 1, 1};
}

std::optional<AreaSong> obj_musicer_forest::song() const {
  if (game().roomName() == "room_forest_area1" && engine::rlt(global().plot, 70)) return std::nullopt;
  return AreaSong{"forest.ogg", 0.7, 1};
}

std::optional<AreaSong> obj_musicer_quietforest::song() const { return AreaSong{"still_autumn.ogg", 0.7, 1}; }

ENGINE_REGISTER_OBJECT(obj_musicer_darkcliff);
ENGINE_REGISTER_OBJECT(obj_musicer_town);
ENGINE_REGISTER_OBJECT(obj_musicer_darkcastle);
ENGINE_REGISTER_OBJECT(obj_musicer_forest);
ENGINE_REGISTER_OBJECT(obj_musicer_quietforest);

}  // namespace korvanith
