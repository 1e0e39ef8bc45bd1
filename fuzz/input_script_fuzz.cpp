// The command line's --input scripts: any text is a script or a refusal
// naming its line, and a script's events are in frame order, each a key the
// game knows, pressed or let go on a frame from 0.
#include "engine/input/input_script.hpp"
#include "engine/input/key_codes.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quiet();
  std::string error;
  const auto script = engine::InputScript::parse(fuzz::text(data, size), error);
  if (!script) {
    fuzz::check(error.starts_with("line "), "a refused script names no line");
    return 0;
  }
  long last = -1;
  for (const engine::ScriptedKey& e : script->events()) {
    fuzz::check(e.frame >= 0 && e.frame >= last, "a script's events are not in frame order");
    fuzz::check(e.keyCode > 0 && e.keyCode < engine::vk::kCount, "a script presses a key the game does not know");
    last = e.frame;
  }
  fuzz::check(script->lastFrame() == last, "a script's last frame is not its last event's");
  return 0;
}
