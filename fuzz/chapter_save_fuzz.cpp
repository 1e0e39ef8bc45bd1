// The chapter save file, as a desktop file and as a console container's
// entry: any bytes read as a save give a state that saves as a whole file,
// and that file reads back to the same state, so saving it again writes the
// same text (save, read, save).
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/files/save_area.hpp"
#include "engine/game.hpp"
#include "engine/platform/platform.hpp"
#include "frame/state/game_state.hpp"
#include "fuzz/fuzz_support.hpp"
#include "save/files/save_container.hpp"
#include "save/save_file/save_file.hpp"
#include "save/save_file/save_layout.hpp"
#include "save/save_file/save_reader.hpp"

namespace {

namespace fs = std::filesystem;
using korvanith::GameState;

fs::path folder() { return fuzz::scratchFolder() / "save"; }

// A runtime with files and the chapter's room order (the room ids a save
// names), no assets.
engine::Game& game() {
  static std::unique_ptr<engine::Game> g = [] {
    engine::GameConfig config;
    config.loadAssets = false;
    auto made = std::make_unique<engine::Game>(config);
    made->setFiles(std::make_unique<engine::SaveArea>(folder(), folder()));
    for (int i = 0; i <= 142; ++i) made->roomOrder().add("room_" + std::to_string(i));
    return made;
  }();
  return *g;
}

void usePlatform(engine::PlatformKind kind) {
  engine::PlatformConfig pc;
  pc.replies = &game().async();
  pc.saveFolder = folder();
  game().setPlatform(engine::makePlatform(kind, std::move(pc)));
}

// The text of slot `slot` as the layer holds it.
std::string slotText(bool console, double slot) {
  const std::string name = korvanith::saveFileName(slot);
  if (console) return korvanith::saveContainer().savedata->at(name);
  std::ifstream in(folder() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void roundTrip(bool console, const std::string& bytes) {
  korvanith::SaveContainerState& c = korvanith::saveContainer();
  c.reset();
  if (console) {
    c.savedata = std::map<std::string, std::string>{{"filech1_0", bytes}};
    c.containerLoaded = true;
  } else {
    std::ofstream(folder() / "filech1_0", std::ios::binary) << bytes;
  }
  auto first = std::make_unique<GameState>();
  (void)korvanith::readSaveFile("filech1_0", *first);
  korvanith::global() = *first;
  fuzz::check(korvanith::scr_saveprocess(1), "a state read from a save cannot be saved");
  const std::string once = slotText(console, 1);

  auto second = std::make_unique<GameState>();
  const korvanith::SaveReadReport report = korvanith::readSaveFile("filech1_1", *second);
  fuzz::check(report.found && report.lines == report.expected_lines && !report.extra_lines,
              "a written save does not read back whole");
  fuzz::check(report.bad_values == 0, "a written save holds a value that does not read back");
  korvanith::global() = *second;
  fuzz::check(korvanith::scr_saveprocess(2), "a state read back cannot be saved again");
  fuzz::check(slotText(console, 2) == once, "a save read back and saved again is not the same text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quiet();
  game();
  std::error_code ec;
  fs::create_directories(folder(), ec);
  const std::string bytes = fuzz::text(data, size);
  // Each input is read as the kind of file it looks like: a console entry
  // has the list of the other names on its second line.
  const std::size_t eol = bytes.find('\n');
  const bool console = eol != std::string::npos && eol + 1 < bytes.size() && bytes[eol + 1] == '[';
  usePlatform(console ? engine::PlatformKind::Switch : engine::PlatformKind::Desktop);
  roundTrip(console, bytes);
  fs::remove_all(fuzz::scratchFolder(), ec);
  return 0;
}
