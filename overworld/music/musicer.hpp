#pragma once
// The area musicers: placed in the rooms of an area, each starts the area's
// song as the room begins, but only when no song is playing already, so a
// song carries on through the doors of its own area. The doors that fade the
// music out and the battles are what stop it.
//
// Each musicer's songs are rows of the data table data/area_music.txt (its
// format is written at its top), loaded at the boot. Three musicers do more
// than start their song: the field's silences the footsteps and shows the
// field's title logo once a game, the bird's switches the footsteps back on
// and stands only in the field's first room, and the hidden room's leaves
// the player alone and ends any song before it starts its own.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/table_file.hpp"
#include "engine/object/instance.hpp"

namespace korvanith {

struct AreaSong {
  std::string file;  // under the music folder
  double volume = 1, pitch = 1;
};

class AreaMusicer : public engine::Instance {
 public:
  void onCreate() override;
  void onDraw() override {}

 protected:
  // Starts this musicer's song for the running room, unless the area is
  // silent now or a song is playing; true when it started it.
  bool startOwnSong();
};

// The song of the musicer `object` in `room` now; none when the area is
// silent.
std::optional<AreaSong> areaSong(std::string_view object, std::string_view room);

// Starts `song` as the area song (`currentsong`) unless a song is playing.
// True when it started it.
bool startAreaSong(const AreaSong& song);

// The rows of data/area_music.txt; problems name the file and the line, and
// a bad row is left out.
void loadAreaSongs(const engine::TableFile& file, std::vector<std::string>& problems);

class obj_musicer_darkcliff : public AreaMusicer {
  ENGINE_OBJECT(obj_musicer_darkcliff, engine::Instance)
};

class obj_musicer_town : public AreaMusicer {
  ENGINE_OBJECT(obj_musicer_town, engine::Instance)
};

class obj_musicer_darkcastle : public AreaMusicer {
  ENGINE_OBJECT(obj_musicer_darkcastle, engine::Instance)
};

class obj_musicer_forest : public AreaMusicer {
  ENGINE_OBJECT(obj_musicer_forest, engine::Instance)
};

class obj_musicer_quietforest : public AreaMusicer {
  ENGINE_OBJECT(obj_musicer_quietforest, engine::Instance)
};

class obj_musicer_field : public AreaMusicer {
  ENGINE_OBJECT(obj_musicer_field, engine::Instance)
 public:
  void onCreate() override;
};

class obj_musicer_bird : public AreaMusicer {
  ENGINE_OBJECT(obj_musicer_bird, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override { drawSelf(); }
};

// The hidden room's musicer acts over its first steps: the followers go,
// then every stream is freed, then its own song starts.
class obj_musicer_man : public AreaMusicer {
  ENGINE_OBJECT(obj_musicer_man, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onRoomEnd() override;

  double timer = 0;  // steps since it was made
};

}  // namespace korvanith
