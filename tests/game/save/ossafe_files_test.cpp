// Text, ini and list files through the file layer, on desktop and in the
// console container.
#include <cmath>

#include "save/files/ossafe.hpp"
#include "save/files/save_container.hpp"
#include "tests/game/save/save_fixture.hpp"

namespace korvanith::gametest {
namespace {

using engine::PlatformKind;

class OssafeFiles : public SaveFixture {};

// What the chapter save writer does: value, line end, value, ...
void writeSample(const std::string& name) {
  const double f = ossafe_file_text_open_write(name);
  ossafe_file_text_write_string(f, "Dava");
  ossafe_file_text_writeln(f);
  ossafe_file_text_write_real(f, 0.85);
  ossafe_file_text_writeln(f);
  ossafe_file_text_write_real(f, 0.1 + 0.2);
  ossafe_file_text_writeln(f);
  ossafe_file_text_write_real(f, 108000);
  ossafe_file_text_close(f);
}

TEST_F(OssafeFiles, TextAndIniRoundTripOnDesktopAndConsole) {
  for (PlatformKind kind : {PlatformKind::Desktop, PlatformKind::Switch, PlatformKind::PS5}) {
    SCOPED_TRACE(std::string(engine::platformKindName(kind)));
    saveContainer().reset();
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp);
    makeGame(kind);
    if (engine::isConsole(kind)) saveContainer().savedata.emplace();

    EXPECT_FALSE(ossafe_file_exists("filech1_0"));
    writeSample("filech1_0");
    ASSERT_TRUE(ossafe_file_exists("filech1_0"));
    const double r = ossafe_file_text_open_read("filech1_0");
    ASSERT_NE(r, -1);
    EXPECT_EQ(ossafe_file_text_read_string(r), "Dava");
    ossafe_file_text_readln(r);
    EXPECT_EQ(ossafe_file_text_read_real(r), 0.85);
    ossafe_file_text_readln(r);
    EXPECT_EQ(ossafe_file_text_read_real(r), 0.1 + 0.2);  // every bit kept
    ossafe_file_text_readln(r);
    EXPECT_EQ(ossafe_file_text_read_real(r), 108000);
    ossafe_file_text_readln(r);
    // Past the end: 0 and "".
    EXPECT_EQ(ossafe_file_text_read_real(r), 0);
    EXPECT_EQ(ossafe_file_text_read_string(r), "");
    EXPECT_TRUE(ossafe_file_text_eof(r));
    ossafe_file_text_close(r);

    ossafe_ini_open("kv.ini");
    ini_write_string("G1", "Name", "Dava");
    ini_write_real("G1", "Time", 1800);
    ossafe_ini_close();
    ossafe_ini_open("kv.ini");
    EXPECT_EQ(ini_read_string("G1", "Name", "------"), "Dava");
    EXPECT_EQ(ini_read_real("G1", "Time", 0), 1800);
    EXPECT_EQ(ini_read_real("G2", "Time", -1), -1);
    ossafe_ini_close();

    ossafe_file_delete("filech1_0");
    EXPECT_FALSE(ossafe_file_exists("filech1_0"));
    EXPECT_EQ(ossafe_file_text_open_read("filech1_0"), -1);
    EXPECT_EQ(ossafe_file_text_read_real(-1), 0);
    // A desktop file is a file of the save area; a console file is an
    // entry that reaches storage only through a container save.
    EXPECT_EQ(fileExists("kv.ini"), !engine::isConsole(kind));
  }
}

TEST_F(OssafeFiles, DesktopWritesNeverLeaveHalfAFile) {
  makeGame(PlatformKind::Desktop);
  writeSample("filech1_1");
  ossafe_ini_open("kv.ini");
  ini_write_real("G1", "Time", 1);
  ossafe_ini_close();
  const std::string before = fileText("filech1_1");
  const std::string iniBefore = fileText("kv.ini");
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(iniBefore.empty());
  // The game stops after the new file's temporary copy was written.
  game->files()->failNextWrites(2);
  const double f = ossafe_file_text_open_write("filech1_1");
  ossafe_file_text_write_string(f, "half");
  ossafe_file_text_close(f);
  ossafe_ini_open("kv.ini");
  ini_write_real("G1", "Time", 2);
  ossafe_ini_close();
  EXPECT_EQ(fileText("filech1_1"), before);
  EXPECT_EQ(fileText("kv.ini"), iniBefore);
}

TEST_F(OssafeFiles, ConsoleEntriesFollowTheirNamingAndLineRules) {
  makeGame(PlatformKind::PS4);
  auto& data = saveContainer().savedata.emplace();
  data["kv.ini"] = "[G0]\nName=\"Dava\"\n";
  // Upper case reaches the lower-case entry for reading, never for exists.
  EXPECT_FALSE(ossafe_file_exists("KV.INI"));
  ossafe_ini_open("KV.INI");
  EXPECT_EQ(ini_read_string("G0", "Name", ""), "Dava");
  ossafe_ini_close();  // read only: stored again as it stands
  EXPECT_NE(data.at("kv.ini").find("Dava"), std::string::npos);
  // An ini neither there nor written makes no entry.
  ossafe_ini_open("true_config.ini");
  ossafe_ini_close();
  EXPECT_FALSE(ossafe_file_exists("true_config.ini"));

  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"a\r\nb\r\n", {"a", "b"}}, {"a\r\nb", {"a", "b"}}, {"", {}},
      {"\n", {""}},               {"a\r", {"a\r"}},       {"x\n\ny", {"x", "", "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    data["t"] = c.text;
    const double r = ossafe_file_text_open_read("T");
    std::vector<std::string> got;
    while (!ossafe_file_text_eof(r)) {
      got.push_back(ossafe_file_text_read_string(r));
      EXPECT_EQ(ossafe_file_text_read_string(r), "");  // one value a line
      ossafe_file_text_readln(r);
    }
    ossafe_file_text_close(r);
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(data.at("t"), c.text);  // closing a read handle changes nothing
  }

  // A write changes the entry only at close; lines end in "\r\n".
  const double w = ossafe_file_text_open_write("FileCh1_2");
  ossafe_file_text_write_real(w, -0.5);
  ossafe_file_text_writeln(w);
  EXPECT_FALSE(ossafe_file_exists("filech1_2"));
  ossafe_file_text_close(w);
  EXPECT_EQ(data.at("filech1_2"), "-0.5\r\n");
}

TEST_F(OssafeFiles, ConsoleListLinesKeepNumbersAndStringsExactly) {
  makeGame(PlatformKind::Switch);
  saveContainer().savedata.emplace();
  const std::vector<engine::Value> values = {0.1 + 0.2, std::string("a \"quoted\"\nline"), 1e300, -0.0, 7.0};
  const double w = ossafe_file_text_open_write("filech1_0");
  scr_ds_list_write(w, values, 4);  // the first four only
  ossafe_file_text_writeln(w);
  scr_ds_list_write(w, std::vector<double>{}, 0);
  ossafe_file_text_writeln(w);
  ossafe_file_text_close(w);
  const double r = ossafe_file_text_open_read("filech1_0");
  const std::vector<engine::Value> back = scr_ds_list_read(r);
  ossafe_file_text_readln(r);
  ASSERT_EQ(back.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(back[i], values[i]) << i;
  EXPECT_TRUE(std::signbit(std::get<double>(back[3])));
  EXPECT_TRUE(scr_ds_list_read(r).empty());
  ossafe_file_text_close(r);
}

}  // namespace
}  // namespace korvanith::gametest
