// What the player hears of a settings file that cannot be read: a folder in
// its place, a value far too long, a broken line of a console entry.
#include <algorithm>
#include <filesystem>
#include <string>

#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/touch/touch_layout.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/save_container.hpp"
#include "save/files/slot_summary.hpp"
#include "tests/game/save/save_fixture.hpp"

namespace korvanith::gametest {
namespace {

// Each test makes a game, puts bad input where a loader will find it, runs that loader and counts
// the log lines that hold a given text. The count is compared exactly, so a message that is
// missing and one that is repeated both fail. The language state is reset before the base fixture
// tears down, so a language picked here does not carry over into the next test.
class UnreadableFiles : public SaveFixture {
 protected:
  void TearDown() override {
    resetLocalization();
    SaveFixture::TearDown();
  }
  int logged(const std::string& part) const {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
};

TEST_F(UnreadableFiles, AFolderInAFilesPlaceIsNamedInTheLog) {
  struct Case {
    const char* name;  // the folder in the save area
    void (*read)(engine::Game&);
  };
  const Case cases[] = {
      {"kv.ini", [](engine::Game&) { scr_zq_load_ini(); }},
      {"touchconfig.ini", [](engine::Game& g) { (void)loadTouchLayout(*g.files()); }},
      {"lang-new/lang_en.json", [](engine::Game&) { scr_zq_lang_load(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeGame(engine::PlatformKind::Desktop);
    std::filesystem::create_directories(tmp / c.name);
    // Emptied after the game is made and the folder is in place, so that the count of 1 covers
    // this case's read alone. The once-only record is reset as well, or a message given earlier
    // could be held back here.
    log.clear();
    engine::resetLogOnce();
    c.read(*game);
    EXPECT_EQ(logged(std::string(c.name) + " is not a file"), 1);
    // Removed before the next case makes its game over the same save area.
    std::filesystem::remove_all(tmp / c.name);
  }
}

TEST_F(UnreadableFiles, ABadLanguageSettingIsCutInTheLog) {
  makeGame(engine::PlatformKind::Desktop);
  writeFile("true_config.ini", "[LANG]\nLANG=\"" + std::string(100000, 'q') + "\"\n");
  // An unusable value does not stop the choice: it falls back to the system's language.
  EXPECT_EQ(scr_zq_choose_language(), scr_zq_system_language());
  ASSERT_EQ(logged("[LANG] LANG is"), 1);
  // The value alone is 100000 characters, so a line that quoted it whole would break this limit.
  for (const std::string& l : log) EXPECT_LT(l.size(), 300u);
}

TEST_F(UnreadableFiles, ABrokenLineOfAConsoleEntryNamesTheEntry) {
  makeGame(engine::PlatformKind::PS4, 1);
  saveContainer().savedata = std::map<std::string, std::string>{{"kv.ini", "[G0]\nbroken\n"}};
  saveContainer().containerLoaded = true;
  // Opened in capitals on purpose: the message must still name the entry in lower case, as the
  // container keys it.
  ossafe_ini_open("KV.INI");
  ossafe_ini_close();
  EXPECT_EQ(logged("files: kv.ini line 2 skipped (no '=')"), 1);
}

}  // namespace
}  // namespace korvanith::gametest
