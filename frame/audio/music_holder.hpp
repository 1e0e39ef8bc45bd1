#pragma once
// The holder of one music stream. Every stream that `snd_init` opens belongs
// to one `obj_astream`, so that a stream is freed by its handle, or all of
// them at once, from any room: destroying the holder closes its stream (and
// with it every voice of the stream).
#include <vector>

#include "engine/audio/audio_ids.hpp"
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_astream : public engine::Instance {
  ENGINE_OBJECT(obj_astream, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onDestroy() override;
  void onDraw() override {}

  double mystream = 999;  // the stream it owns, as a number; 999 until `snd_init` sets it
  double bstream = 0;     // the stream `snd_free` is looking for

};

}  // namespace korvanith
