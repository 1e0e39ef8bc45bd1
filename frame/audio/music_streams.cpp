#include "frame/audio/music_streams.hpp"
#include "frame/state/flags.hpp"

#include <filesystem>

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "frame/audio/music_holder.hpp"
#include "frame/audio/sound_effects.hpp"

namespace korvanith {
namespace {

// A music name stays inside the music folder: no root, no "..", and no
// backslash, which the Windows builds read as a separator.
bool safeMusicName(const std::string& file) {
  if (file.empty() || file.find('\\') != std::string::npos) return false;
  const std::filesystem::path p(file);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

double playMusic(const SoundRef& stream, bool loop) {
  const double voice = audio_play_at(stream, kMusicPriority, loop);
  snd_volume(voice, global().flag[flags::kMusicVolume], 0);
  return voice;
}

}  // namespace

std::string music_file_path(const std::string& file) {
  if (!safeMusicName(file)) {
    engine::logOnce("mus-bad-name:" + file,
                    "audio: refused the music name '" + file + "'; it must name a file inside mus/");
    return {};
  }
  const std::filesystem::path data(engine::Game::hasCurrent() ? engine::Game::current().config().dataDir : ".");
  // Started from the launcher, the chapter's folder sits beside the shared
  // music folder.
  const std::filesystem::path folder = global().launcher ? data / ".." / "mus" : data / "mus";
  return (folder / file).lexically_normal().string();
}

double snd_init(const std::string& file) {
  engine::Audio* audio = gameAudio();
  if (!audio) return 0;
  const std::string path = music_file_path(file);
  if (path.empty()) return 0;
  // Without the real file the build's placeholder of the song plays.
  const SoundRef stream(audio->openStream(path, audio->bank().generatedMusicPath(file)));
  obj_astream* holder = engine::Game::current().world().create<obj_astream>(0, 0);
  holder->mystream = stream.real();
  return stream.real();
}

double mus_play(const SoundRef& stream) { return playMusic(stream, false); }
double mus_loop(const SoundRef& stream) { return playMusic(stream, true); }

double mus_loop_ext(const SoundRef& stream, double volume, double pitch) {
  // The runtime multiplies a stream's gain into its playing instance's, and
  // mus_loop puts the music volume on the instance; the stream keeps only
  // the song's own level, so that the music volume counts once. Fades of the
  // instance (mus_volume, snd_volume) then scale the song's level.
  snd_volume(stream, volume, 0);
  snd_pitch(stream, pitch);
  return mus_loop(stream);
}

void snd_free(const SoundRef& stream) {
  if (!engine::Game::hasCurrent()) return;
  const double wanted = stream.real();
  engine::Game::current().world().with<obj_astream>([wanted](obj_astream& h) {
    h.bstream = wanted;
    if (engine::req(h.bstream, h.mystream)) h.destroy();
  });
}

void snd_free_all() {
  if (!engine::Game::hasCurrent()) return;
  engine::Game::current().world().with<obj_astream>([](obj_astream& h) { h.destroy(); });
}

}  // namespace korvanith
