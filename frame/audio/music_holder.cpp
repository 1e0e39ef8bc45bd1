#include "frame/audio/music_holder.hpp"

#include "engine/audio/audio.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_ref.hpp"

namespace korvanith {

// A song started in one room plays on in the next and is freed there.
void obj_astream::onCreate() { persistent = true; }

void obj_astream::onDestroy() {
  const SoundRef owned(mystream);
  engine::Audio* audio = game().audio();
  if (audio && owned.kind() == SoundRef::Kind::Stream) audio->closeStream(owned.stream());
}

void obj_astream::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, mystream);
  ENGINE_FIELD(v, bstream);
}

ENGINE_REGISTER_OBJECT(obj_astream);

}  // namespace korvanith
