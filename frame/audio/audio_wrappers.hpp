#pragma once
// Every sound and piece of music of the game goes through these scripts.
#include "frame/audio/music_holder.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/audio/sound_fade.hpp"
#include "frame/audio/sound_ref.hpp"
