// The names of the intro: the special names that change its replies (in
// English, and in Japanese in hiragana, katakana, plain and full-width
// letters), the restart names in any case, and names stored without the
// line breaks and NULs that would break the save file.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/core/utf8.hpp"
#include "frame/language/localization.hpp"
#include "story/intro/intro_names.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::intro_test {
namespace {

// Checks the functions that judge or mend a typed name, with tables of cases. Special names are
// looked up under a game set to English or Japanese, and the Japanese test derives the katakana
// and full-width spellings from the two texts a case holds. Restart names and stored names are
// plain text checks that need no game.
struct SpecialCase {
  const char* name;
  std::string latin, kana;  // as the language files hold them
  double found;
};
// googletest calls this to show a parameter, so a failure names the case instead of dumping the
// bytes of the struct.
void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

// The katakana of a hiragana text.
std::string katakana(const std::string& hiragana) {
  // Decoded first, because a kana takes three bytes in UTF-8 and the shift must act on whole
  // characters.
  std::u32string s = engine::decodeUtf8(hiragana);
  // Hiragana lie 0x60 below their katakana: だ, U+3060, becomes ダ, U+30C0. The long mark ー, U+30FC,
  // is outside the range and stays as it is, as both writings share it.
  for (char32_t& c : s)
    if (c >= 0x3041 && c <= 0x3096) c += 0x60;
  return engine::utf8Of(s);
}

// The full-width form of an ASCII text.
std::string fullWidth(const std::string& ascii) {
  std::u32string s;
  // Moves a printable ASCII character to its full-width form: D is 68, and 68 + 65248 = 65316,
  // which is U+FF24. A space has no such partner at this distance, so it must not be passed in.
  for (char c : ascii) s += static_cast<char32_t>(c + 65248);
  return engine::utf8Of(s);
}

class LanguageGame : public gametest::TestGame {
 public:
  explicit LanguageGame(const std::string& lang) : TestGame("intro_names") {
    make();
    // The language is written before localisation is set up, so that the setup finds it.
    writeFile("true_config.ini", "[LANG]\nLANG=\"" + lang + "\"\n");
    scr_zq_init_localization();
  }
};

class SpecialNames : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialNames, InEnglish) {
  const SpecialCase& c = GetParam();
  // The game needs a name even though it is not used again: an unnamed one would be destroyed
  // before the check runs.
  LanguageGame g("en");
  EXPECT_EQ(specialNameFound(c.latin, false), c.found);
}

TEST_P(SpecialNames, InJapaneseInEveryWriting) {
  const SpecialCase& c = GetParam();
  LanguageGame g("ja");
  // All four writings must give the same result, so Ordinary and OtherCase also prove that no
  // conversion makes a name special by accident.
  EXPECT_EQ(specialNameFound(c.kana, true), c.found) << "hiragana";
  EXPECT_EQ(specialNameFound(katakana(c.kana), true), c.found) << "katakana";
  EXPECT_EQ(specialNameFound(c.latin, true), c.found) << "latin";
  EXPECT_EQ(specialNameFound(fullWidth(c.latin), true), c.found) << "full-width";
}

// Dava, Zared and Ziriru give 2, the other special names 1 and an ordinary name 0. OtherCase shows
// that Latin letters must match in case, and that a longer name is not found by its beginning.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialNames,
    ::testing::Values(SpecialCase{"Dava", "DAVA", "だば", 2}, SpecialCase{"Zared", "ZARED", "ざれど", 2},
                      SpecialCase{"Ziriru", "ZIRIRU", "じりる", 2}, SpecialCase{"Dadodi", "DADODI", "だどでぃ", 1},
                      SpecialCase{"Dorodo", "DORODO", "どろど", 1}, SpecialCase{"Zovi", "ZOVI", "ぞゔぃ", 1},
                      SpecialCase{"Riduvo", "RIDUVO", "りどぅぼ", 1}, SpecialCase{"Rezore", "REZORE", "れぞれ", 1},
                      SpecialCase{"Zozuza", "ZOZUZA", "ぞずざ", 1}, SpecialCase{"Vadudu", "VADUDU", "ばどぅどぅ", 1},
                      SpecialCase{"Virer", "VIRER", "ゔぁいらー", 1},
                      SpecialCase{"Korvanith", "KORVANITH", "こるゔぁにす", 1},
                      SpecialCase{"Vessel", "VESSEL", "うつわ", 1}, SpecialCase{"Soul", "SOUL", "たましい", 1},
                      SpecialCase{"Heart", "HEART", "こころ", 1}, SpecialCase{"Voice", "VOICE", "こえ", 1},
                      SpecialCase{"Player", "PLAYER", "ぷれいやー", 1},
                      SpecialCase{"Nobody", "NOBODY", "だれでもない", 1}, SpecialCase{"Ordinary", "KESTA", "けすた", 0},
                      SpecialCase{"OtherCase", "Dava", "ダバさん", 0}),
    [](const auto& p) { return std::string(p.param.name); });

struct RestartCase {
  const char* name;
  std::string typed;
  bool restarts;
};
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class RestartNames : public ::testing::TestWithParam<RestartCase> {};

TEST_P(RestartNames, AreComparedWithoutRegardToCase) {
  EXPECT_EQ(isRestartName(GetParam().typed), GetParam().restarts);
}

// The last three cases add a letter in front, add one behind or drop one, so only a whole name may
// match.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestartNames,
    ::testing::Values(RestartCase{"GmdwigAsWritten", "GMDWIG", true}, RestartCase{"GmdwigLower", "gmdwig", true},
                      RestartCase{"ZiveCapitals", "ZIVE", true}, RestartCase{"ZiveAsWritten", "zive", true},
                      RestartCase{"VuduCapitals", "VUDU", true}, RestartCase{"VuduMixed", "Vudu", true},
                      RestartCase{"LetterInFront", "AGMDWIG", false}, RestartCase{"LetterBehind", "ZIVEA", false},
                      RestartCase{"Part", "VUD", false}),
    [](const auto& p) { return std::string(p.param.name); });

struct MendCase {
  const char* name;
  std::string typed, stored;
};
void PrintTo(const MendCase& c, std::ostream* os) { *os << c.name; }

class StoredNames : public ::testing::TestWithParam<MendCase> {};

// The characters are taken out with nothing put in their place: KES, a carriage return and TA
// become KESTA.
TEST_P(StoredNames, LoseLineBreaksAndNuls) { EXPECT_EQ(storedName(GetParam().typed), GetParam().stored); }

// The texts with a NUL are given their length, 6 and 4, because a string built from the bare
// literal would end at the NUL and the case would test nothing behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredNames,
    ::testing::Values(MendCase{"Plain", "KESTA", "KESTA"}, MendCase{"CarriageReturn", "KES\rTA", "KESTA"},
                      MendCase{"LineFeed", "KESTA\n", "KESTA"}, MendCase{"Nul", std::string("KE\0STA", 6), "KESTA"},
                      MendCase{"All", std::string("\r\nK\0", 4), "K"}, MendCase{"Kana", "ひ\nかり", "ひかり"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith::intro_test
