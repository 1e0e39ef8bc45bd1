// The console save container: the load at start-up with its fallback, the
// saves, and what the layer does with bad or missing containers.
#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "save/files/ossafe.hpp"
#include "save/files/save_container.hpp"
#include "tests/game/save/save_fixture.hpp"
#include "engine/state/globals.hpp"

namespace korvanith::gametest {
namespace {

using engine::PlatformKind;
using Entries = std::map<std::string, std::string>;

class SaveContainer : public SaveFixture {
 protected:
  // The container file as the console keeps it: the JSON text and a zero.
  void writeContainer(const std::string& name, const nlohmann::json& j) { writeFile(name, j.dump() + '\0'); }
  Entries storedEntries(const std::string& name) {
    const std::string text = fileText(name);
    if (text.empty() || text.back() != '\0') {
      ADD_FAILURE() << name << " is missing or has no closing zero byte";
      return {};
    }
    const auto j = nlohmann::json::parse(text.substr(0, text.size() - 1), nullptr, false);
    if (!j.is_object()) {
      ADD_FAILURE() << name << " is not a JSON object";
      return {};
    }
    return j.get<Entries>();
  }
  // The start-up's load, run to its end.
  void loadAtStartup() {
    ossafe_savedata_load();
    ASSERT_FALSE(ossafe_savedata_idle());
    ASSERT_GT(framesUntilIdle(), 0);
    ASSERT_TRUE(saveContainer().savedata.has_value());
  }
};

TEST_F(SaveContainer, LoadIsAnsweredOnItsFrameAndASaveStoresTheWholeMap) {
  makeGame(PlatformKind::Switch, 3);
  writeContainer("korvanith.sav", {{"filech1_0", "Dava\r\n1"}, {"kv.ini", "[G0]\n"}});
  SaveContainerState& s = saveContainer();
  ossafe_savedata_load();
  EXPECT_EQ(s.savedata_debuginfo, "load in progress");
  EXPECT_TRUE(s.savedata_async_load);
  EXPECT_FALSE(ossafe_file_exists("filech1_0"));  // nothing before the reply
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(frame(), 1);  // the third frame after the request
  EXPECT_EQ(s.savedata_async_id, -1);
  EXPECT_EQ(s.savedata_debuginfo, "load succeeded");
  EXPECT_FALSE(s.savedata_error);
  EXPECT_TRUE(ossafe_file_exists("filech1_0"));
  EXPECT_FALSE(s.savedata_buffer.has_value());

  const double w = ossafe_file_text_open_write("filech1_1");
  ossafe_file_text_write_string(w, "Nova");
  ossafe_file_text_close(w);
  EXPECT_GT(ossafe_savedata_save(), 0);
  EXPECT_EQ(s.savedata_debuginfo, "save in progress");
  EXPECT_EQ(framesUntilIdle(), 3);
  EXPECT_EQ(s.savedata_debuginfo, "save succeeded");
  EXPECT_EQ(game->platform()->journal().saveDataCommits, 1);  // the Switch commits
  EXPECT_EQ(storedEntries("korvanith.sav"),
            (Entries{{"filech1_0", "Dava\r\n1"}, {"filech1_1", "Nova"}, {"kv.ini", "[G0]\n"}}));
  // A stray reply (an old id) is left alone.
  EXPECT_FALSE(ossafe_savedata_reply({engine::AsyncKind::SaveLoad, {{"id", 1.0}, {"status", 0.0}}}));
  EXPECT_FALSE(s.savedata_error);
}

TEST_F(SaveContainer, LoadOutcomes) {
  struct Case {
    const char* what;
    std::optional<std::string> mainBytes;  // none for no file
    std::string oldBytes;                  // "" for no file
    const char* injected;                  // a failure of the first request
    Entries entries;
    bool error;
    bool backup;  // the main container is kept as a copy
    const char* info;
  };
  const std::string good = nlohmann::json{{"filech1_0", "a"}}.dump() + '\0';
  const std::string mixed = nlohmann::json{{"kv.ini", "x"}, {"n", 5}, {"l", {1, 2}}, {"z", nullptr}}.dump() + '\0';
  const std::vector<Case> cases = {
      // No container anywhere is a failed load too; the text tells it apart.
      {"first start", std::nullopt, "", "", {}, true, false, "load failed: not_found"},
      {"only the older container", std::nullopt, good, "", {{"filech1_0", "a"}}, false, false, "load succeeded"},
      {"entries that are not text", mixed, "", "", {{"kv.ini", "x"}}, false, false, "load succeeded"},
      {"not JSON", std::string("{\"filech1_0\":\"a\"") + '\0', "", "", {}, true, true, "load failed: invalid_json"},
      // The older container was read: the load succeeded after all.
      {"not an object", std::string("[1,2]") + '\0', good, "", {{"filech1_0", "a"}}, false, true, "load succeeded"},
      // Nothing is in hand that a save could lose: the next save replaces it.
      {"an empty container", std::string(), "", "", {}, true, false, "load failed: invalid_json"},
      {"only a zero byte", std::string(1, '\0'), "", "", {}, true, false, "load failed: invalid_json"},
      {"read error", good, "", "read_failed", {}, true, false, "load failed: read_failed"},
      {"nested too deep", std::string(100000, '[') + '\0', "", "", {}, true, true, "load failed: invalid_json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    saveContainer().reset();
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp);
    makeGame(PlatformKind::PS4, 2);
    if (c.mainBytes) writeFile("korvanith.sav", *c.mainBytes);
    if (!c.oldBytes.empty()) writeFile("korvanith_ch1.sav", c.oldBytes);
    if (*c.injected) game->platform()->injectContainerFailure(c.injected);
    loadAtStartup();
    SaveContainerState& s = saveContainer();
    EXPECT_EQ(*s.savedata, c.entries);
    EXPECT_EQ(s.savedata_error, c.error);
    EXPECT_EQ(s.savedata_debuginfo, c.info);
    EXPECT_EQ(fileExists("korvanith.sav.bak"), c.backup);
    if (c.backup) {
      EXPECT_EQ(fileText("korvanith.sav.bak"), *c.mainBytes);
    }

    // The next save is stored, and storage holds a readable container again.
    (*s.savedata)["filech1_2"] = "b";
    EXPECT_GT(ossafe_savedata_save(), 0);
    framesUntilIdle();
    EXPECT_FALSE(s.savedata_error);
    EXPECT_EQ(s.savedata_debuginfo, "save succeeded");
    Entries want = c.entries;
    want["filech1_2"] = "b";
    EXPECT_EQ(storedEntries("korvanith.sav"), want);
    EXPECT_FALSE(fileExists("korvanith_ch1.sav") && c.oldBytes.empty());  // only ever read
  }
}

TEST_F(SaveContainer, AnUnreadableContainerWithoutACopyIsNeverReplaced) {
  makeGame(PlatformKind::Switch, 1);
  const std::string bad = std::string("{\"filech1_0\":") + '\0';
  writeFile("korvanith.sav", bad);
  std::filesystem::create_directories(tmp / "korvanith.sav.bak");  // the copy cannot be written
  loadAtStartup();
  SaveContainerState& s = saveContainer();
  (*s.savedata)["filech1_1"] = "x";
  EXPECT_EQ(ossafe_savedata_save(), 0);
  EXPECT_EQ(ossafe_savedata_save(), 0);
  framesUntilIdle();
  EXPECT_EQ(fileText("korvanith.sav"), bad);
  EXPECT_TRUE(s.savedata_error);
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("saves are refused") != std::string::npos; }),
            1);
}

TEST_F(SaveContainer, TheOlderContainerIsAskedForOncePerRun) {
  struct Case {
    const char* what;
    std::string oldBytes;
    Entries entries;
  };
  const std::string old = nlohmann::json{{"filech1_0", "old"}}.dump() + '\0';
  for (const Case& c : {Case{"found", old, {{"filech1_0", "old"}}}, Case{"missing", "", {}}}) {
    SCOPED_TRACE(c.what);
    saveContainer().reset();
    makeGame(PlatformKind::PS5, 1);
    std::filesystem::remove(tmp / "korvanith_ch1.sav");
    if (!c.oldBytes.empty()) writeFile("korvanith_ch1.sav", c.oldBytes);
    loadAtStartup();
    // A restart loads again, with the new container still missing: the
    // older one's entries come back without asking storage for them again.
    (*saveContainer().savedata)["scratch"] = "y";
    loadAtStartup();
    EXPECT_EQ(*saveContainer().savedata, c.entries);
    int oldLoads = 0;
    for (const auto& r : game->platform()->journal().containerRequests) oldLoads += r.name == "korvanith_ch1.sav";
    EXPECT_EQ(oldLoads, 1);
  }
}

TEST_F(SaveContainer, EveryRequestCarriesTheConsoleOptions) {
  makeGame(PlatformKind::PS4, 1);
  loadAtStartup();
  ossafe_savedata_save();
  framesUntilIdle();
  const auto& requests = game->platform()->journal().containerRequests;
  ASSERT_EQ(requests.size(), 3u);  // the load, the older container, the save
  for (const auto& r : requests) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.options.group, "Korvanith");
    EXPECT_FALSE(r.options.showDialog);
    EXPECT_EQ(r.options.padIndex, 0);
    EXPECT_EQ(r.options.slotTitle, "KORVANITH");
    EXPECT_EQ(r.options.subtitle, "KORVANITH Save Data");
    EXPECT_EQ(r.options.slotSize, 31457280);
  }
  EXPECT_TRUE(requests.back().save);
}

TEST_F(SaveContainer, ASaveAskedForWhilePendingIsDoneAfterTheReply) {
  makeGame(PlatformKind::PS5, 3);
  loadAtStartup();
  SaveContainerState& s = saveContainer();
  (*s.savedata)["kv.ini"] = "1";
  const double first = ossafe_savedata_save();
  ASSERT_GT(first, 0);
  (*s.savedata)["kv.ini"] = "2";
  // Taken, though no request starts now (0): it waits for the pending
  // save's reply.
  EXPECT_EQ(ossafe_savedata_save(), 0);
  (*s.savedata)["filech1_0"] = "3";
  EXPECT_EQ(ossafe_savedata_save(), 0);  // one more save, not a queue
  frame();
  frame();
  EXPECT_EQ(frame(), 1);  // the first save's reply starts the waiting one
  EXPECT_FALSE(ossafe_savedata_idle());
  const double second = s.savedata_async_id;
  EXPECT_NE(second, first);
  // A save right after that reply is taken as well (waiting for the one
  // just started, so 0), and stores its change.
  (*s.savedata)["filech1_1"] = "4";
  EXPECT_EQ(ossafe_savedata_save(), 0);
  EXPECT_EQ(framesUntilIdle(), 6);  // the waiting save, then this one
  EXPECT_EQ(storedEntries("korvanith.sav"), (Entries{{"filech1_0", "3"}, {"filech1_1", "4"}, {"kv.ini", "2"}}));
  for (int f = 0; f < 10; ++f) EXPECT_EQ(frame(), 0);  // nothing further
}

TEST_F(SaveContainer, FailedSaveIsReportedAndTheNextSaveStoresEverything) {
  makeGame(PlatformKind::Switch, 1);
  loadAtStartup();
  SaveContainerState& s = saveContainer();
  (*s.savedata)["a"] = "1";
  game->platform()->injectContainerFailure("write_failed");
  ossafe_savedata_save();
  framesUntilIdle();
  EXPECT_TRUE(s.savedata_error);
  EXPECT_EQ(s.savedata_debuginfo, "save failed: write_failed");
  EXPECT_FALSE(fileExists("korvanith.sav"));
  ossafe_savedata_save();
  framesUntilIdle();
  EXPECT_FALSE(s.savedata_error);
  EXPECT_EQ(storedEntries("korvanith.sav"), (Entries{{"a", "1"}}));
}

TEST_F(SaveContainer, NoSaveBeforeAContainerWasLoaded) {
  makeGame(PlatformKind::PS4, 1);
  writeContainer("korvanith.sav", {{"filech1_0", "Dava"}});
  // A write before the load makes a map on the fly; it is no container.
  ossafe_ini_open("true_config.ini");
  ini_write_real("SCREEN", "FULLSCREEN", 1);
  ossafe_ini_close();
  EXPECT_EQ(ossafe_savedata_save(), 0);
  EXPECT_TRUE(game->platform()->journal().containerRequests.empty());  // nothing was asked of the console
  EXPECT_EQ(storedEntries("korvanith.sav"), (Entries{{"filech1_0", "Dava"}}));
  loadAtStartup();
  EXPECT_GT(ossafe_savedata_save(), 0);
  framesUntilIdle();
  EXPECT_EQ(storedEntries("korvanith.sav"), (Entries{{"filech1_0", "Dava"}}));
}

TEST_F(SaveContainer, DumpListsTheGlobalsByName) {
  makeGame(PlatformKind::PS4);
  saveContainer().savedata = Entries{{"kv.ini", "x"}, {"name", "bad \xff byte"}};
  const nlohmann::ordered_json out = engine::dumpAllGlobals();
  EXPECT_NO_THROW((void)out.dump());
  EXPECT_EQ(out["savedata"]["kv.ini"], "x");
  EXPECT_EQ(out["savedata_async_id"], -1);
  EXPECT_EQ(out["savedata_debuginfo"], "");
  EXPECT_TRUE(out["savedata_buffer"].is_null());
  for (const char* key : {"savepath", "savedata_async_load", "savedata_error"}) EXPECT_TRUE(out.contains(key)) << key;
}

}  // namespace
}  // namespace korvanith::gametest
