#pragma once
// The game's music scripts: streams opened from Ogg files, each owned by one
// `obj_astream`, played at priority 90 with the music volume `flag[16]`.
// By convention the area song is kept in `currentsong` and the battle song in
// `batmusic` ([0] the stream, [1] its playing instance).
#include <string>

#include "frame/audio/sound_ref.hpp"

namespace korvanith {

// Where a music file lies: "mus/" in the game's data folder, or "../mus/"
// beside it when the chapter was started by the launcher (the global
// `launcher`). A name that is empty, absolute or climbs out of that folder
// gives "" (logged once).
std::string music_file_path(const std::string& file);

// Opens a stream of the file and makes its holder; gives the stream. A
// missing or unreadable file still gives a stream, of silence (the runtime
// logs it once); a refused name gives nothing.
double snd_init(const std::string& file);
// Play the stream once / looping at priority 90 and set that instance's
// gain at once to `flag[16]`; give the playing instance.
double mus_play(const SoundRef& stream);
double mus_loop(const SoundRef& stream);
// Sets the stream's own gain at once to `volume` and its pitch to `pitch`,
// then `mus_loop`: the song plays at `volume` x `flag[16]` (x the master
// gain), the music volume counted once, on the instance.
double mus_loop_ext(const SoundRef& stream, double volume, double pitch);
// Destroys the holder of the stream, which closes it. A stream that no
// holder owns is left alone.
void snd_free(const SoundRef& stream);
// Destroys every holder, and so closes every stream.
void snd_free_all();

}  // namespace korvanith
