#pragma once
// The area musicers: placed in the rooms of an area, each starts the area's
// song as the room begins, but only when no song is playing already, so a
// song carries on through the doors of its own area. The doors that fade the
// music out and the battles are what stop it.
//
// These are the musicers of the areas laid out so far; the field's (with its
// title logo), the bird's and the hidden room's come with the rest of the
// area music.
#include <optional>
#include <string>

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
  // The song of this area now; none when the area is silent.
  virtual std::optional<AreaSong> song() const = 0;
};

// Starts `song` as the area song (`currentsong`) unless a song is playing.
// True when it started it.
bool startAreaSong(const AreaSong& song);

class obj_musicer_darkcliff : public AreaMusicer {
  ENGINE_OBJECT(obj_musicer_darkcliff, engine::Instance)

 protected:
  std::optional<AreaSong> song() const override;
};

class obj_musicer_town : public AreaMusicer {
  ENGINE_OBJECT(obj_musicer_town, engine::Instance)

 protected:
  std::optional<AreaSong> song() const override;
};

class obj_musicer_darkcastle : public AreaMusicer {
  ENGINE_OBJECT(obj_musicer_darkcastle, engine::Instance)

 protected:
  std::optional<AreaSong> song() const override;
};

class obj_musicer_forest : public AreaMusicer {
  ENGINE_OBJECT(obj_musicer_forest, engine::Instance)

 protected:
  std::optional<AreaSong> song() const override;
};

class obj_musicer_quietforest : public AreaMusicer {
  ENGINE_OBJECT(obj_musicer_quietforest, engine::Instance)

 protected:
  std::optional<AreaSong> song() const override;
};

}  // namespace korvanith
