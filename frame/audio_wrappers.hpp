#pragma once
// Every sound and piece of music of the game goes through these scripts.
#include "frame/music_holder.hpp"
#include "frame/music_streams.hpp"
#include "frame/sound_effects.hpp"
#include "frame/sound_fade.hpp"
#include "frame/sound_ref.hpp"
