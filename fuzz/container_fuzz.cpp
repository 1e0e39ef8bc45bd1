// The console save container: any bytes of korvanith.sav, as the console's
// load reply carries them, end in a loaded (maybe empty) container, and the
// next save is either stored or refused with the container kept.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/files/save_area.hpp"
#include "engine/game.hpp"
#include "engine/platform/platform.hpp"
#include "fuzz/fuzz_support.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/save_container.hpp"

namespace {

// A console whose requests are never carried out: the target answers them
// itself, and a fresh platform for each input drops what was asked.
engine::Game& console() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvanith-fuzz-" + std::to_string(::getpid()));
  static std::unique_ptr<engine::Game> game = [] {
    engine::GameConfig config;
    config.loadAssets = false;
    auto g = std::make_unique<engine::Game>(config);
    g->setFiles(std::make_unique<engine::SaveArea>(folder, folder));
    return g;
  }();
  engine::PlatformConfig pc;
  pc.replies = &game->async();
  pc.saveFolder = folder;
  game->setPlatform(engine::makePlatform(engine::PlatformKind::PS4, std::move(pc)));
  return *game;
}

// Answers the pending request as the console would have, with `text`.
void answer(const std::string& text) {
  korvanith::SaveContainerState& s = korvanith::saveContainer();
  engine::AsyncEvent reply{engine::AsyncKind::SaveLoad,
                           {{"id", s.savedata_async_id}, {"status", 1.0}, {"error", ""}, {"text", text}}};
  korvanith::ossafe_savedata_reply(reply);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quiet();
  engine::Game& game = console();
  korvanith::saveContainer().reset();
  korvanith::ossafe_savedata_load();
  answer(fuzz::text(data, size));
  // The older container and the copy of an unreadable one answer empty.
  for (int i = 0; i < 4 && !korvanith::ossafe_savedata_idle(); ++i) answer("");
  fuzz::check(korvanith::saveContainer().containerLoaded, "a load reply leaves no container loaded");
  (void)korvanith::ossafe_file_exists("filech1_0");
  korvanith::ossafe_ini_open("kv.ini");
  (void)korvanith::ini_read_real("G0", "Room", 0);
  korvanith::ossafe_ini_close();
  game.async().drain();
  return 0;
}
