#include "engine/files/ini.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/files/temp_area.hpp"

namespace engine {
namespace {

using IniTest = testing::TempArea;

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
  ini.close();
  EXPECT_FALSE(ini.lastCloseWritten());
  EXPECT_EQ(get(root / "save" / "config.ini"), kConfig);

  ASSERT_TRUE(ini.open(area, "config.ini"));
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
  EXPECT_FALSE(missing.open(area, "../escape.ini"));
}

TEST_F(IniTest, TextRoundTripsThroughAString) {
  IniFile ini;
  ini.openFromString("[Save]\nfile0=\"x\"\n[Drop]\na=1\n");
  ini.writeString("Save", "quoted", "\"in quotes\"");
  ini.writeString("Save", "sums", "a=b; c#d");
  ini.writeString("Save", "lines", "one\ntwo");
  ini.writeReal("Save", "third", 1.0 / 3.0);
  ini.writeReal("Save", "neg", -0.0);
  ini.writeString("Save", "bad=key", "x");
  EXPECT_TRUE(ini.sectionExists("Drop"));
  ini.deleteSection("Drop");
  ini.deleteKey("Save", "file0");
  ini.deleteKey("Save", "never");
  EXPECT_FALSE(ini.sectionExists("Drop"));
  EXPECT_FALSE(ini.keyExists("Save", "file0"));
  EXPECT_FALSE(ini.keyExists("Save", "bad=key"));

  std::string text = ini.close();
  EXPECT_EQ(text.rfind("[Save]\nquoted=", 0), 0u) << text;

  IniFile back;
  back.openFromString(text);
  EXPECT_EQ(back.readString("Save", "quoted", ""), "\"in quotes\"");
  EXPECT_EQ(back.readString("Save", "sums", ""), "a=b; c#d");
  EXPECT_EQ(back.readString("Save", "lines", ""), "one two");
  EXPECT_EQ(back.readReal("Save", "third", 0), 1.0 / 3.0);
  EXPECT_TRUE(std::signbit(back.readReal("Save", "neg", 1)));
  EXPECT_EQ(back.close(), text);
}

}  // namespace
}  // namespace engine
