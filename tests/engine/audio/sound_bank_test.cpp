/*
 * Checks how the bank turns a JSON manifest into indexed sounds, and how it answers when the
 * manifest, an entry or a sound file is bad. The tests load a manifest, turn a name into an index
 * with find or lookup, and use that index for info and pcm. The two differ on an unknown name:
 * lookup answers -1, while find adds a silent placeholder. Failures show up as default values or
 * null pcm together with a captured log line, so the number of lines is checked as closely as the
 * values.
 */
#include "engine/audio/sound_bank.hpp"

#include <gtest/gtest.h>

#include "engine/core/real.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

namespace engine {
namespace {

using SoundBankTest = audio_test::TempDirAndLog;

// The second sound leaves out its file and group, which is allowed: the bank fills in defaults and
// logs nothing.
TEST_F(SoundBankTest, ReadsLengthsGroupsAndMusic) {
  SoundBank bank;
  ASSERT_TRUE(bank.loadText(R"({"sounds": {
      "snd_select": {"length": 0.12, "file": "snd/snd_select.ogg", "group": 3},
      "snd_hurt":   {"length": 2}},
    "music": ["town.ogg", "field.ogg"]})",
                            dir_.string()));
  EXPECT_TRUE(log_.empty());
  int select = bank.find("snd_select");
  int hurt = bank.find("snd_hurt");
  ASSERT_GE(select, 0);
  ASSERT_GE(hurt, 0);
  EXPECT_NE(select, hurt);
  EXPECT_TRUE(req(bank.info(select).length, 0.12));
  EXPECT_EQ(bank.info(select).group, 3);
  EXPECT_EQ(bank.info(select).path, path("snd/snd_select.ogg"));
  EXPECT_EQ(bank.info(hurt).group, 1);  // the default group
  EXPECT_TRUE(bank.info(hurt).path.empty());
  EXPECT_EQ(bank.music(), (std::vector<std::string>{"town.ogg", "field.ogg"}));
  EXPECT_EQ(bank.lookup("snd_nothing"), -1);
  // The failed lookup just before has not added an entry, so the two sounds of the manifest are
  // all there is.
  EXPECT_EQ(bank.count(), 2);
}

TEST_F(SoundBankTest, UnknownNameIsASilentPlaceholderLoggedOnce) {
  SoundBank bank;
  bank.loadText(R"({"sounds": {}})", "");
  int first = bank.find("snd_missing");
  // The first find stored the placeholder under its name, so the second returns the same index and
  // logs nothing more.
  int again = bank.find("snd_missing");
  ASSERT_GE(first, 0);
  EXPECT_EQ(first, again);
  EXPECT_TRUE(bank.info(first).placeholder);
  EXPECT_TRUE(req(bank.info(first).length, 0.5));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("snd_missing"), std::string::npos);
  // Null pcm is how the bank says silence, so callers have to check for it.
  EXPECT_EQ(bank.pcm(first), nullptr);
  // An index the bank never gave out still reads as silence.
  EXPECT_TRUE(req(bank.info(999).length, 0.5));
}

TEST_F(SoundBankTest, BrokenManifestLogsOneLineAndLeavesTheBankEmpty) {
  // In turn: text that is not JSON, JSON with the wrong top level, no text at all, and a sounds
  // value that is not an object.
  const char* cases[] = {"{not json", "[1, 2]", "", R"({"sounds": 7})"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    log_.clear();
    SoundBank bank;
    // Gives the bank something to lose, so a count of 0 shows that a failed load also drops what
    // was there before.
    bank.loadText(R"({"sounds": {"snd_old": {}}})", "");
    bank.loadText(text, "");
    EXPECT_EQ(bank.count(), 0);
    // Counts both loads, so it also shows that an entry without a length is accepted silently.
    EXPECT_EQ(log_.size(), 1u);
  }
  log_.clear();
  SoundBank bank;
  EXPECT_FALSE(bank.loadFile(path("no_such_manifest.json")));
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(SoundBankTest, BadEntriesFallBackToDefaultsAndFilesStayInsideTheFolder) {
  SoundBank bank;
  // Loaded from a file this time, so relative sound paths start from the folder the manifest is
  // in.
  bank.loadFile(write("sounds.json", R"({"sounds": {
      "neg":     {"length": -1, "file": "ok.ogg"},
      "text":    {"length": "long", "group": "a"},
      "climb":   {"length": 1, "file": "../secret.ogg"},
      "deep":    {"length": 1, "file": "snd/../../x.ogg"},
      "abs":     {"length": 1, "file": "/etc/passwd"},
      "notobj":  5}})"));
  EXPECT_TRUE(req(bank.info(bank.lookup("neg")).length, 0.5));
  // One bad value does not spoil the rest of the entry: the length falls back to 0.5 and the file
  // is kept.
  EXPECT_EQ(bank.info(bank.lookup("neg")).path, path("ok.ogg"));  // beside the manifest
  EXPECT_TRUE(req(bank.info(bank.lookup("text")).length, 0.5));
  EXPECT_EQ(bank.info(bank.lookup("text")).group, 1);
  // Each path would leave the manifest's folder: climb at once, deep by going one folder in and
  // two out, abs by starting at the root. The sound stays in the bank without a file, so looking
  // it up still works.
  for (const char* name : {"climb", "deep", "abs"}) {
    SCOPED_TRACE(name);
    ASSERT_GE(bank.lookup(name), 0);
    EXPECT_TRUE(bank.info(bank.lookup(name)).path.empty());
  }
  EXPECT_GE(bank.lookup("notobj"), 0);
  // One for neg, two for text (length and group), one each for climb, deep and abs, and one for
  // notobj.
  EXPECT_EQ(log_.size(), 7u);  // one line per bad value
}

TEST_F(SoundBankTest, MissingOrCorruptFilesDecodeToSilenceLoggedOnce) {
  // Starts with the four bytes that open an Ogg page, so a check of those alone would let it
  // through; the decoding itself has to fail.
  write("snd/garbage.ogg", "OggS this is not really a vorbis stream at all");
  write("snd/empty.ogg", "");
  SoundBank bank;
  bank.loadText(R"({"sounds": {
      "missing": {"file": "snd/missing.ogg"},
      "garbage": {"file": "snd/garbage.ogg"},
      "empty":   {"file": "snd/empty.ogg"},
      "folder":  {"file": "snd"}}})",
                dir_.string());
  for (const char* name : {"missing", "garbage", "empty", "folder"}) {
    SCOPED_TRACE(name);
    // Drops whatever was logged before, so the one line counted below comes from asking for this
    // sound.
    log_.clear();
    int index = bank.find(name);
    EXPECT_EQ(bank.pcm(index), nullptr);
    // Asked twice because the failure has to be remembered: the second call gives null again
    // without another line.
    EXPECT_EQ(bank.pcm(index), nullptr);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(name), std::string::npos);
  }
}

}  // namespace
}  // namespace engine
