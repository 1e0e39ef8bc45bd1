#pragma once
// A headless game for the localization tests: a chosen platform and system
// language, a temporary save area, the drawing layer's font registry (no
// renderer) and the log captured. The data folder is the project's own, or a
// temporary one that a test fills with language files of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/game.hpp"
#include "engine/platform/platform.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/save_container.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::lang_test {

namespace fs = std::filesystem;

inline fs::path projectRoot() { return gametest::projectDataDir(); }

class LangFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(tmp / "save");
    fs::create_directories(tmp / "data");
  }
  void TearDown() override { game.reset(); }

  // A fresh game whose system speaks `systemLang`; `ownData` uses tmp/data
  // as the data folder instead of the project's.
  engine::Game& make(const std::string& systemLang, engine::PlatformKind kind = engine::PlatformKind::Desktop,
                     bool ownData = false) {
    game.reset();
    engine::resetLogOnce();
    session.clearLog();
    resetGameState();
    resetLocalization();
    saveContainer().reset();
    gametest::BareGameOptions o;
    o.platform = kind;
    o.saveDir = tmp / "save";
    o.dataDir = ownData ? tmp / "data" : projectRoot();
    o.loadAssets = !ownData;
    o.systemLanguage = systemLang;
    o.fonts = true;
    game = gametest::makeBareGame(o);
    if (engine::isConsole(kind)) saveContainer().savedata.emplace();
    return *game;
  }

  void writeFile(const fs::path& path, const std::string& bytes) const { session.writeFile(path, bytes); }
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
  int logged(const std::string& part) const { return session.logged(part); }

  gametest::TestSession session{"lang"};
  const fs::path& tmp = session.dir();
  const std::vector<std::string>& log = session.log();
  std::unique_ptr<engine::Game> game;
};

}  // namespace korvanith::lang_test
