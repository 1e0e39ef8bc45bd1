#include "frame/music_holder.hpp"

#include <algorithm>

#include "engine/audio/audio.hpp"
#include "engine/game.hpp"
#include "frame/sound_ref.hpp"

namespace korvanith {

// A song started in one room plays on in the next and is freed there.
void obj_astream::onCreate() { persistent = true; }

void obj_astream::onDestroy() {
  const SoundRef owned(mystream);
  engine::Audio* audio = game().audio();
  if (audio && owned.kind() == SoundRef::Kind::Stream) audio->closeStream(owned.stream());
  voices.clear();
}

void obj_astream::addVoice(engine::VoiceId voice) {
  if (!voice.valid()) return;
  // Voices that ended are dropped here, so a song restarted all game long
  // keeps a short list.
  if (engine::Audio* audio = game().audio())
    std::erase_if(voices, [audio](engine::VoiceId v) { return !audio->isPlaying(v); });
  voices.push_back(voice);
}

ENGINE_REGISTER_OBJECT(obj_astream);

}  // namespace korvanith
