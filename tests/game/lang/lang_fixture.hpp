#pragma once
// A headless game for the localization tests: a chosen platform and system
// language, a temporary save area, the drawing layer's font registry (no
// renderer) and the log captured. The data folder is the project's own, or a
// temporary one that a test fills with language files of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/files/save_area.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/platform/platform.hpp"
#include "frame/state/game_state.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/save_container.hpp"

namespace korvanith::lang_test {

namespace fs = std::filesystem;

inline fs::path projectRoot() { return fs::path(KORVANITH_DATA_DIR); }

class LangFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    tmp = fs::temp_directory_path() / ("korvanith-lang-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(tmp);
    fs::create_directories(tmp / "save");
    fs::create_directories(tmp / "data");
    engine::setLogCapture(&log);
    engine::setLogQuiet(true);
  }
  void TearDown() override {
    game.reset();
    saveContainer().reset();
    resetLocalization();
    engine::setLogCapture(nullptr);
    engine::setLogQuiet(false);
    engine::resetLogOnce();
    fs::remove_all(tmp);
  }

  // A fresh game whose system speaks `systemLang`; `ownData` uses tmp/data
  // as the data folder instead of the project's.
  engine::Game& make(const std::string& systemLang, engine::PlatformKind kind = engine::PlatformKind::Desktop,
                     bool ownData = false) {
    game.reset();
    engine::resetLogOnce();
    log.clear();
    resetGameState();
    resetLocalization();
    saveContainer().reset();
    const fs::path data = ownData ? tmp / "data" : projectRoot();
    engine::GameConfig config;
    config.dataDir = data.string();
    config.loadAssets = !ownData;
    game = std::make_unique<engine::Game>(config);
    game->setFiles(std::make_unique<engine::SaveArea>(tmp / "save", data));
    engine::PlatformConfig pc;
    pc.language = systemLang;
    pc.replies = &game->async();
    pc.saveFolder = tmp / "save";
    game->setPlatform(engine::makePlatform(kind, std::move(pc)));
    game->setGraphics(std::make_unique<engine::Graphics>(game->sprites()));
    if (engine::isConsole(kind)) saveContainer().savedata.emplace();
    return *game;
  }

  void writeFile(const fs::path& path, const std::string& bytes) const {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void writeConfigLang(const std::string& value) const {
    ossafe_ini_open("true_config.ini");
    ini_write_string("LANG", "LANG", value);
    ossafe_ini_close();
  }
  std::string configLang() const {
    if (!ossafe_file_exists("true_config.ini")) return "<no file>";
    ossafe_ini_open("true_config.ini");
    const std::string v = ini_read_string("LANG", "LANG", "<no key>");
    ossafe_ini_close();
    return v;
  }
  int logged(const std::string& part) const {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }

  fs::path tmp;
  std::vector<std::string> log;
  std::unique_ptr<engine::Game> game;
};

}  // namespace korvanith::lang_test
