// The Japanese texts against their style sheet (lang/STYLE_ja.md): names
// and terms spelled as the sheet's tables say, full-width marks, ellipses in
// pairs and the full-width space only as a line's indent. The rules are read
// from the sheet itself, so the sheet and the test cannot say two things.
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/utf8.hpp"
#include "tests/case_names.hpp"
#include "tests/game/content/content_files.hpp"
#include "tests/game/lang/lang_fixture.hpp"

namespace korvanith::lang_test {
namespace {

// One row of a sheet's table: what to write, what never to write, and the
// key prefixes where the row does not hold.
struct StyleRule {
  std::string label;
  std::vector<std::string> write, never, exceptIn;
};

std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) {
    const auto first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  if (!cells.empty() && cells.back().empty()) cells.pop_back();  // after the last bar
  return cells;
}

std::vector<std::string> quoted(const std::string& cell) {
  static const std::regex code("`([^`]+)`");
  std::vector<std::string> out;
  for (std::sregex_iterator it(cell.begin(), cell.end(), code), end; it != end; ++it) out.push_back((*it)[1].str());
  return out;
}

// The rows of the sheet's tables that the test reads: those under a header
// `| English | Japanese | Never | Except in |` or `| Mark | Write | Never |`.
std::vector<StyleRule> rulesOf(const std::string& sheet) {
  const std::vector<std::string> termHeader = {"English", "Japanese", "Never", "Except in"};
  const std::vector<std::string> markHeader = {"Mark", "Write", "Never"};
  std::vector<StyleRule> rules;
  bool inTable = false;
  std::stringstream in(sheet);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind('|', 0) != 0) {
      inTable = false;
      continue;
    }
    const std::vector<std::string> cells = cellsOf(line);
    if (cells == termHeader || cells == markHeader) {
      inTable = true;
      continue;
    }
    if (!inTable || cells.size() < 3 || cells[1].rfind("---", 0) == 0) continue;
    rules.push_back({cells[0], quoted(cells[1]), quoted(cells[2]),
                     cells.size() > 3 ? quoted(cells[3]) : std::vector<std::string>{}});
  }
  return rules;
}

// A Japanese text holds a kana, a kanji, a full-width mark or a leader.
bool isJapanese(const std::u32string& text) {
  for (const char32_t c : text)
    if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF5E) || c == U'…')
      return true;
  return false;
}

bool startsWith(const std::string& key, const std::vector<std::string>& prefixes) {
  for (const std::string& p : prefixes)
    if (key.rfind(p, 0) == 0) return true;
  return false;
}

// What a text does against the sheet, one line a fault.
std::vector<std::string> styleFaults(const std::string& key, const std::string& text,
                                     const std::vector<StyleRule>& rules) {
  std::vector<std::string> faults;
  const std::u32string letters = engine::decodeUtf8(text);
  if (!isJapanese(letters)) return faults;
  for (const StyleRule& rule : rules) {
    if (startsWith(key, rule.exceptIn)) continue;
    for (const std::string& never : rule.never)
      if (text.find(never) != std::string::npos)
        faults.push_back(key + ": \"" + never + "\" where the sheet writes " + rule.label + " as \"" +
                         (rule.write.empty() ? std::string() : rule.write.front()) + "\"");
  }
  // Leaders come in pairs, and the full-width space is only a line's indent:
  // right after "&", a page end, the start, or a code that begins the line.
  // A writer code shows nothing, so a pause between two leaders ("…^5…")
  // leaves them a pair on screen.
  std::size_t run = 0;
  bool lineStart = true;
  for (std::size_t i = 0; i <= letters.size(); ++i) {
    const char32_t c = i < letters.size() ? letters[i] : U'\0';
    if (c == U'\\' && i + 2 < letters.size()) {
      i += 2;
      continue;
    }
    if (c == U'^' && i + 1 < letters.size()) {
      i += 1;
      continue;
    }
    if (c == U'…') {
      ++run;
    } else {
      if (run % 2 == 1) faults.push_back(key + ": a lone \"…\" (leaders come in pairs)");
      run = 0;
    }
    if (c == U'　' && !lineStart) faults.push_back(key + ": a full-width space inside a line");
    lineStart = c == U'&' || c == U'/' || c == U'%';
  }
  return faults;
}

std::string readSheet() {
  std::string sheet;
  EXPECT_TRUE(engine::readWholeFile(projectRoot() / "lang" / "STYLE_ja.md", sheet)) << "lang/STYLE_ja.md";
  return sheet;
}

nlohmann::json japaneseFile() {
  std::string text;
  EXPECT_TRUE(engine::readWholeFile(projectRoot() / "lang" / "lang_ja.json", text));
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  EXPECT_TRUE(doc.is_object());
  return doc.is_object() ? doc : nlohmann::json::object();
}

TEST(LangStyle, TheSheetNamesItsNamesTermsAndMarks) {
  const std::vector<StyleRule> rules = rulesOf(readSheet());
  std::map<std::string, const StyleRule*> byLabel;
  for (const StyleRule& r : rules) byLabel[r.label] = &r;
  for (const char* label :
       {"Dava", "Durer", "Zovi", "Vadudu", "the King", "SPARE", "ACT", "heroes", "exclamation", "ellipsis"})
    EXPECT_TRUE(byLabel.count(label)) << "the sheet has no row for " << label;
  for (const StyleRule& r : rules) EXPECT_FALSE(r.write.empty()) << r.label << " has nothing to write";
}

TEST(LangStyle, JapaneseTextsFollowTheSheet) {
  const std::vector<StyleRule> rules = rulesOf(readSheet());
  ASSERT_FALSE(rules.empty());
  const nlohmann::json ja = japaneseFile();
  std::string all;
  for (auto it = ja.begin(); it != ja.end(); ++it) {
    if (!it.value().is_string()) continue;
    const std::string text = it.value().get<std::string>();
    all += text;
    all += '\n';
    for (const std::string& fault : styleFaults(it.key(), text, rules)) ADD_FAILURE() << fault;
  }
  // A spelling the sheet asks for that no text uses is a row gone stale.
  for (const StyleRule& r : rules)
    for (const std::string& write : r.write)
      EXPECT_NE(all.find(write), std::string::npos) << r.label << ": no text writes \"" << write << "\"";
}

struct FaultCase {
  const char* name;
  const char* key;
  const char* text;
  std::size_t faults;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class LangStyleFaults : public ::testing::TestWithParam<FaultCase> {};

// The check itself, on texts of its own against the sheet's own rules.
TEST_P(LangStyleFaults, AreFound) {
  const FaultCase& c = GetParam();
  const std::vector<StyleRule> rules = rulesOf(readSheet());
  const std::vector<std::string> faults = styleFaults(c.key, c.text, rules);
  EXPECT_EQ(faults.size(), c.faults) << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LangStyleFaults,
    ::testing::Values(FaultCase{"WrittenAsTheSheetSays", "k", "* ダバ、見逃して！&　……まだだよ。/", 0},
                      FaultCase{"AnOldSpellingOfAName", "k", "* ダヴァさん！/", 1},
                      FaultCase{"AsciiMarks", "k", "* なに!? (ほんとに)...", 5},
                      FaultCase{"ALoneLeader", "k", "* あの…… えっと…/", 1},
                      FaultCase{"APauseBetweenTwoLeaders", "k", "それなら…^5…%", 0},
                      FaultCase{"ACodeAfterALoneLeader", "k", "それなら…\\E1/", 1},
                      FaultCase{"AFullWidthSpaceInsideALine", "k", "* あの　えっと&　そうか。/", 1},
                      FaultCase{"AnIndentAfterACode", "k", "\\E1　ほら。/", 0},
                      FaultCase{"KanaInTheVoiceOfTheIntro", "DEVICE_CONTACT_x", "やみの なかの とびら。/", 0},
                      FaultCase{"KanaElsewhere", "obj_x", "* やみの なかの とびら。/", 2},
                      FaultCase{"LatinTextIsNotJapanese", "key_name_x", "(!?)", 0}),
    test_names::byName);

}  // namespace
}  // namespace korvanith::lang_test
