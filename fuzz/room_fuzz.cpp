// The room files: any text parses (bad lines are reported), and a parsed
// room written out parses to the same room.
#include <string>
#include <vector>

#include "engine/room/room_data.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quiet();
  std::vector<std::string> errors;
  const engine::RoomData room = engine::parseRoom(fuzz::text(data, size), "fuzz.room", errors);
  const std::string once = engine::formatRoom(room);
  std::vector<std::string> again;
  fuzz::check(engine::formatRoom(engine::parseRoom(once, "fuzz.room again", again)) == once,
              "a room written out does not read back as itself");
  return 0;
}
