/*
 * Checks line-based text files in which strings and numbers are written one after another and read
 * back in the same order. The file carries no types, so the reader has to ask for the kinds the
 * writer used; one list of sample items drives both sides here. Reading past the end or at a bad
 * number gives an empty string or zero instead of an error. A writer collects its text and commits
 * it on close, or when it is dropped without one.
 */
#include "engine/files/text_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "tests/engine/files/temp_area.hpp"

namespace engine {
namespace {

using TextFileTest = testing::TempArea;

// A save as the game writes it: one value per line.
using Item = std::variant<std::string, double>;
// Includes items a careless format would lose: an empty string, blanks at both ends of a text,
// negative zero, the smallest denormal and a whole number of sixteen digits.
const std::vector<Item> kSave = {
    std::string("Dava"), 12.0, 0.1, -3.25e-7, 1e300, std::string(""), std::string("  two words  "),
    -0.0, 4.9e-324, 1234567890123456.0, 2.0 / 3.0, std::string("end"),
};

std::string writeSave(SaveArea& area, const std::string& name) {
  TextWriter w = TextWriter::openWrite(area, name);
  for (const Item& item : kSave) {
    if (const std::string* s = std::get_if<std::string>(&item))
      w.writeString(*s);
    else
      w.writeReal(std::get<double>(item));
    w.writeLn();
  }
  std::string text = w.text();
  EXPECT_TRUE(w.close());
  return text;
}

std::vector<Item> readSave(TextReader& r) {
  std::vector<Item> out;
  for (const Item& item : kSave) {
    // The type is taken from the sample, because the text "12" could be read either as a string or
    // as a number.
    if (std::holds_alternative<std::string>(item))
      out.emplace_back(r.readString());
    else
      out.emplace_back(r.readReal());
    r.readLn();
  }
  return out;
}

bool sameBits(const Item& a, const Item& b) {
  // Comes first because std::get throws when the variant holds the other type.
  if (a.index() != b.index()) return false;
  if (const std::string* s = std::get_if<std::string>(&a)) return *s == std::get<std::string>(b);
  // Negative zero equals zero, so the sign is compared on its own.
  return std::signbit(std::get<double>(a)) == std::signbit(std::get<double>(b)) &&
         std::get<double>(a) == std::get<double>(b);
}

TEST_F(TextFileTest, ASaveReadsBackExactly) {
  std::string text = writeSave(area, "file0");
  EXPECT_EQ(text.substr(0, 8), "Dava\n12\n") << "whole numbers have no decimals";
  EXPECT_EQ(get(root / "save" / "file0"), text);

  TextReader r = TextReader::open(area, "file0");
  std::vector<Item> back = readSave(r);
  for (std::size_t i = 0; i < kSave.size(); ++i) EXPECT_TRUE(sameBits(back[i], kSave[i])) << "item " << i;
  EXPECT_TRUE(r.eof());
  EXPECT_TRUE(log.empty());
}

TEST_F(TextFileTest, ACutFileReadsTheRestAsEmptyAndZero) {
  std::string text = writeSave(area, "full");
  // Tries each possible length, from an empty file to the whole text, so the cut also falls inside
  // numbers and directly before and after line ends.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE(cut);
    log.clear();
    TextReader r = TextReader::fromString(text.substr(0, cut));
    std::vector<Item> back = readSave(r);
    EXPECT_TRUE(r.eof());
    // Counts the line ends before the cut, which is the number of complete lines. A cut at 6
    // leaves "Dava\n1", so whole is 1: item 0 must be exact and items from 2 on must be empty or
    // zero. Item 1 is not checked, because "1" is a valid start of "12".
    std::size_t whole = static_cast<std::size_t>(std::count(text.begin(), text.begin() + cut, '\n'));
    for (std::size_t i = 0; i < kSave.size(); ++i) {
      if (i < whole) {
        EXPECT_TRUE(sameBits(back[i], kSave[i])) << "complete line " << i;
      } else if (i > whole) {
        EXPECT_TRUE(sameBits(back[i], std::holds_alternative<double>(kSave[i]) ? Item(0.0) : Item(""))) << i;
      }
    }
    EXPECT_LE(log.size(), 2u) << "at most one line for a bad number and one for the end";
  }
}

TEST_F(TextFileTest, ReadsWindowsLineEndsAndSurvivesBadNumbers) {
  TextReader r = TextReader::fromString("1\r\nabc\r\n  +7 8x\r\n1e999\r\nlast\r\n");
  EXPECT_EQ(r.readReal(), 1.0);
  r.readLn();
  // Read twice on purpose: a bad number gives zero without moving on, so the second read meets the
  // same text, and it must not log again.
  EXPECT_EQ(r.readReal(), 0.0);
  EXPECT_EQ(r.readReal(), 0.0);
  EXPECT_EQ(log.size(), 1u) << "a bad number is logged once per file";
  EXPECT_EQ(r.readString(), "abc") << "a bad number is left in place";
  r.readLn();
  // Leading blanks and a plus sign are accepted. The next read stops after the 8, which leaves the
  // "x" for readString.
  EXPECT_EQ(r.readReal(), 7.0);
  EXPECT_EQ(r.readReal(), 8.0);
  EXPECT_EQ(r.readString(), "x");
  r.readLn();
  EXPECT_EQ(r.readReal(), 0.0) << "a number out of range is a bad number";
  r.readLn();
  EXPECT_EQ(r.readString(), "last");
  // The line end after "last" is still unread, so the end is reached only after readLn.
  EXPECT_FALSE(r.eof());
  r.readLn();
  EXPECT_TRUE(r.eof());
}

TEST_F(TextFileTest, WritersAppendAndCommitWhenDropped) {
  // A missing file opens as an empty one: at its end from the start, with the usual empty results.
  TextReader missing = TextReader::open(area, "none");
  EXPECT_TRUE(missing.eof());
  EXPECT_EQ(missing.readString(), "");
  EXPECT_EQ(missing.readReal(), 0.0);

  {
    TextWriter w = TextWriter::openAppend(area, "log.txt");  // a missing file starts empty
    w.writeReal(1);
    // Two reals in a row are parted by a blank, or they would read back as the single number 12.5.
    // After a string none is added, as "HP:5" below shows.
    w.writeReal(2.5);
    w.writeLn();
  }  // dropped without close: still written
  {
    TextWriter w = TextWriter::openAppend(area, "log.txt");
    w.writeString("HP:");
    w.writeReal(5);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.close()) << "a closed writer writes nothing more";
  }
  EXPECT_EQ(get(root / "save" / "log.txt"), "1 2.5\nHP:5");

  TextWriter refused = TextWriter::openWrite(area, "../out.txt");
  // A writer with a refused name still takes text; the failure is reported by close, so a caller
  // has to check that result.
  refused.writeString("x");
  EXPECT_FALSE(refused.close());
  EXPECT_FALSE(std::filesystem::exists(root / "out.txt"));
}

}  // namespace
}  // namespace engine
