#pragma once
// The samples of one placeholder sound: an effect drawn from its kind, a
// song composed from its mood, each exactly as long as its entry says.
#include "engine/assets/sound/sound_manifest.hpp"
#include "engine/assets/sound/synth.hpp"

namespace engine::sound {

Samples renderEffect(const EffectEntry& e);
Samples renderSong(const SongEntry& s);

}  // namespace engine::sound
