/*
 * Exercises reading, editing and writing of ini text, both through files in a temporary save area
 * and through plain strings. Text is parsed on opening, where lines that cannot be used are
 * skipped with a log line; reads then fall back to the caller's default, and edits reach the file
 * on close. A file that was not edited is not rewritten, while an edited one is written out afresh
 * in a fixed form. Several tests count log lines, so they clear the log between the opening and
 * the read they are about.
 */
#include "engine/files/ini.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/files/temp_area.hpp"

namespace engine {
namespace {

using IniTest = testing::TempArea;

// Mixes both comment signs, quoted and bare values, a repeated key and \r\n line ends with four
// lines that cannot be used. The key after "[unclosed" must not fall into [Keys], so a broken
// header also ends the section before it.
const char* kConfig =
    "; written by hand\r\n"
    "orphan=1\r\n"
    "[General]\r\n"
    "Name = \"Dava\"\r\n"
    "Room=12\r\n"
    "\r\n"
    "# another comment\r\n"
    "this line is broken\r\n"
    "Speed=\"fast\"\r\n"
    "Room=99\r\n"
    "[Keys]\r\n"
    "Up=\"38\"\r\n"
    "[unclosed\r\n"
    "lost=1\r\n";

TEST_F(IniTest, AFileReadsWithOrWithoutQuotesAndKeepsItsOrder) {
  put(root / "save" / "config.ini", kConfig);
  IniFile ini;
  ASSERT_TRUE(ini.open(area, "config.ini"));
  EXPECT_EQ(log.size(), 4u) << "orphan key, broken line, unclosed section and its key";

  EXPECT_EQ(ini.readString("General", "Name", "?"), "Dava");
  EXPECT_EQ(ini.readReal("General", "Room", -1), 12.0) << "the first of two equal keys wins";
  EXPECT_EQ(ini.readReal("Keys", "Up", -1), 38.0) << "a quoted number is a number";
  EXPECT_EQ(ini.readString("General", "Missing", "dflt"), "dflt");
  EXPECT_FALSE(ini.keyExists("Keys", "lost"));
  EXPECT_FALSE(ini.sectionExists("unclosed"));

  log.clear();
  EXPECT_EQ(ini.readReal("General", "Speed", 7.5), 7.5) << "not a number gives the default";
  EXPECT_EQ(log.size(), 1u);

  // Closing an unchanged file leaves it as it was, comments and all.
  EXPECT_FALSE(ini.changed());
  // With no edit made, close must not write: the comments, the broken lines and the \r\n ends
  // would be lost in a rewrite, and the byte comparison below would fail.
  ini.close();
  EXPECT_FALSE(ini.lastCloseWritten());
  EXPECT_EQ(get(root / "save" / "config.ini"), kConfig);

  ASSERT_TRUE(ini.open(area, "config.ini"));
  // Three kinds of edit: a new key goes to the end of its section, a new section to the end of the
  // file, and an existing key keeps its place. The rewrite quotes each value and drops the
  // comments, the skipped lines and the second Room.
  ini.writeReal("Keys", "Down", 40);
  ini.writeString("Audio", "Volume", "0.5");
  ini.writeString("General", "Name", "Zared");
  ini.close();
  EXPECT_TRUE(ini.lastCloseWritten());
  EXPECT_EQ(get(root / "save" / "config.ini"),
            "[General]\nName=\"Zared\"\nRoom=\"12\"\nSpeed=\"fast\"\n\n"
            "[Keys]\nUp=\"38\"\nDown=\"40\"\n\n"
            "[Audio]\nVolume=\"0.5\"\n");

  IniFile again;
  ASSERT_TRUE(again.open(area, "config.ini"));
  EXPECT_EQ(again.readReal("Audio", "Volume", 0), 0.5);

  IniFile missing;
  EXPECT_TRUE(missing.open(area, "new.ini")) << "a missing file starts empty";
  EXPECT_FALSE(missing.sectionExists("General"));
  // Unlike a missing file, a name that climbs out of the save folder makes the opening fail.
  EXPECT_FALSE(missing.open(area, "../escape.ini"));
}

TEST_F(IniTest, TextRoundTripsThroughAString) {
  IniFile ini;
  ini.openFromString("[Save]\nfile0=\"x\"\n[Drop]\na=1\n");
  // The value carries quotes of its own; they have to survive next to the pair the writer puts
  // around values.
  ini.writeString("Save", "quoted", "\"in quotes\"");
  ini.writeString("Save", "sums", "a=b; c#d");
  // A value has to fit on one line, so the line break comes back as a space.
  ini.writeString("Save", "lines", "one\ntwo");
  ini.writeReal("Save", "third", 1.0 / 3.0);
  ini.writeReal("Save", "neg", -0.0);
  // Read back, such a line would split at the first '=' into another key and value, so the write
  // is dropped and the key does not exist afterwards.
  ini.writeString("Save", "bad=key", "x");
  EXPECT_TRUE(ini.sectionExists("Drop"));
  ini.deleteSection("Drop");
  ini.deleteKey("Save", "file0");
  ini.deleteKey("Save", "never");
  EXPECT_FALSE(ini.sectionExists("Drop"));
  EXPECT_FALSE(ini.keyExists("Save", "file0"));
  EXPECT_FALSE(ini.keyExists("Save", "bad=key"));

  std::string text = ini.close();
  // rfind with position 0 matches at the very start or not at all, so this is a "starts with"
  // check. It holds because file0, the first key, was deleted.
  EXPECT_EQ(text.rfind("[Save]\nquoted=", 0), 0u) << text;

  IniFile back;
  back.openFromString(text);
  EXPECT_EQ(back.readString("Save", "quoted", ""), "\"in quotes\"");
  EXPECT_EQ(back.readString("Save", "sums", ""), "a=b; c#d");
  EXPECT_EQ(back.readString("Save", "lines", ""), "one two");
  EXPECT_EQ(back.readReal("Save", "third", 0), 1.0 / 3.0);
  // -0.0 equals 0.0, so only the sign bit shows that the minus was kept; the default 1 is positive
  // and would fail.
  EXPECT_TRUE(std::signbit(back.readReal("Save", "neg", 1)));
  // Writing what was just read gives the same text, so repeated saves do not drift.
  EXPECT_EQ(back.close(), text);
}

TEST_F(IniTest, ValuesThatAreNoFiniteNumberGiveTheDefaultWithALogLine) {
  struct Case {
    const char* text;
    double value;  // NAN: the default
  };
  // NAN only marks the cases that must give the default; it equals nothing, itself included, hence
  // the isnan tests below. 1e400 is too large for a double and counts as no number, while 1e308
  // still fits.
  const Case cases[] = {
      {"nan", NAN},   {"NaN", NAN},     {"-nan", NAN},    {"inf", NAN},   {"-inf", NAN}, {"infinity", NAN},
      {"1e400", NAN}, {"\"inf\"", NAN}, {"1e308", 1e308}, {"-0.5", -0.5}, {"+3", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    resetLogOnce();  // each case is a run of its own
    IniFile ini;
    ini.openFromString(std::string("[S]\nk=") + c.text + "\n");
    // Cleared after the opening, so the count covers the read alone.
    log.clear();
    const double got = ini.readReal("S", "k", 7);
    EXPECT_EQ(got, std::isnan(c.value) ? 7 : c.value);
    EXPECT_EQ(log.size(), std::isnan(c.value) ? 1u : 0u);
  }
}

TEST_F(IniTest, LogLinesNameTheTextAndCutLongValues) {
  IniFile ini;
  ini.openFromString("[S]\nbroken line\nk=\"" + std::string(5000, 'x') + "\"\n", "kv.ini");
  // Opening complains only about the line without '='. The 5000-byte value is fine as text and
  // becomes a problem when it is read as a number.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "files: kv.ini line 2 skipped (no '=')");
  log.clear();
  EXPECT_EQ(ini.readReal("S", "k", 1), 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_LT(log[0].size(), 200u) << log[0];
  EXPECT_NE(log[0].find("(5000 bytes)"), std::string::npos) << log[0];
}

// The game opens the same file many times in one run (every reader opens it
// again): each of its problems is told once, not once an opening.
TEST_F(IniTest, AFilesProblemsAreLoggedOncePerRun) {
  put(root / "save" / "config_0.ini", "[S]\nbroken line\nk=\"soon\"\n[open\n");
  for (int i = 0; i < 5; ++i) {
    IniFile ini;
    ASSERT_TRUE(ini.open(area, "config_0.ini"));
    EXPECT_EQ(ini.readReal("S", "k", 1), 1);
  }
  // Five openings yield three lines: two from parsing and one from the failed number read. Reading
  // the same bad value again adds nothing.
  ASSERT_EQ(log.size(), 3u) << log.back();
  EXPECT_EQ(log[0], "files: config_0.ini line 2 skipped (no '=')");
  EXPECT_EQ(log[1], "files: config_0.ini line 4 skipped (unclosed section)");
  EXPECT_NE(log[2].find("config_0.ini ini value [S] k=\"soon\" is not a number"), std::string::npos) << log[2];
}

// Values are section * 100 + key, so a wrong lookup shows where it landed: S7/k49 must be 749 and
// S49/k0 must be 4900.
TEST_F(IniTest, ManyKeysAndSectionsKeepTheirOrderAndFirstValues) {
  std::string text;
  for (int s = 0; s < 50; ++s) {
    text += "[S" + std::to_string(s) + "]\n";
    for (int k = 0; k < 50; ++k) text += "k" + std::to_string(k) + "=" + std::to_string(s * 100 + k) + "\n";
    text += "k0=-1\n";  // a repeated key: the first one stays
  }
  text += "[S0]\nk50=\"5000\"\n";  // a section seen again adds to the first
  IniFile ini;
  ini.openFromString(text);
  EXPECT_EQ(ini.readReal("S7", "k0", 0), 700);
  EXPECT_EQ(ini.readReal("S49", "k49", 0), 4949);
  EXPECT_EQ(ini.readReal("S0", "k50", 0), 5000);
  // The deletions come before the lookups on purpose: whatever follows a removed key or section
  // moves up, and a remembered position that was not corrected would then find the wrong entry.
  ini.deleteKey("S7", "k3");
  ini.deleteSection("S2");
  ini.writeReal("S7", "k4", 1);
  ini.writeReal("S3", "new", 2);
  EXPECT_FALSE(ini.keyExists("S7", "k3"));
  EXPECT_EQ(ini.readReal("S7", "k4", 0), 1);
  EXPECT_EQ(ini.readReal("S7", "k49", 0), 749) << "the keys after a deleted one are found again";
  EXPECT_EQ(ini.readReal("S49", "k0", 0), 4900) << "the sections after a deleted one are found again";
  EXPECT_FALSE(ini.sectionExists("S2"));
  const std::string out = ini.text();
  EXPECT_EQ(out.rfind("[S0]\nk0=\"0\"\n", 0), 0u);
  // The closing bracket belongs to the search text, so "[S1]" cannot match "[S10]".
  EXPECT_LT(out.find("[S1]"), out.find("[S3]"));
  // The new key lands directly after the last key of S3, whose value is 3 * 100 + 49. If that pair
  // were absent, find would return npos, the largest size, and the check would fail.
  EXPECT_LT(out.find("k49=\"349\"\nnew=\"2\""), out.find("[S4]"));
}

}  // namespace
}  // namespace engine
