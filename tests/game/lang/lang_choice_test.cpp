// Choosing the language at start, and switching it from the menu.
#include <optional>

#include "frame/language/fonts_map.hpp"
#include "frame/language/lang_assets.hpp"
#include "tests/case_names.hpp"
#include "tests/game/lang/lang_fixture.hpp"

namespace korvanith::lang_test {
namespace {

struct ChoiceCase {
  const char* name;
  engine::PlatformKind kind;
  const char* system;
  // An empty string is not the same as nothing: it is written to the file and complained about,
  // while nothing leaves the key out.
  std::optional<std::string> stored;  // [LANG] "LANG" of true_config.ini; nothing: no such key
  // No case sets both this and `stored`.
  const char* rawConfig;              // the file's bytes instead, when set
  const char* expected;
  bool complains;  // one log line about the stored value
};
// GoogleTest finds this by argument lookup and shows the case's name in place of the struct's raw
// bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LangChoice : public LangFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LangChoice, PicksTheSystemOrTheStoredLanguage) {
  const ChoiceCase& c = GetParam();
  // make() comes first because it resets the save container and, for a console, sets up the save
  // data that the config is then written to. The config must be in place before the localization
  // starts, which reads it.
  make(c.system, c.kind);
  if (c.stored) writeConfigLang(*c.stored);
  if (c.rawConfig) writeFile(tmp / "save" / "true_config.ini", c.rawConfig);
  scr_zq_init_localization();
  EXPECT_EQ(localization().lang, c.expected);
  EXPECT_EQ(localization().lang_loaded, c.expected);
  // The map is the chosen language's file.
  EXPECT_EQ(scr_zq_get_lang_string("gamestart_choicemsg_0"), std::string(c.expected) == "ja" ? "はい" : "Yes");
  EXPECT_EQ(logged("[LANG] LANG"), c.complains ? 1 : 0);
}

using engine::PlatformKind;
// A stored language wins over the system's on desktop and console alike. A value other than
// exactly "en" or "ja" gives way to the system language with one log line: "JA" on an English
// system ends as "en". A missing key or an unreadable file falls back without that line.
INSTANTIATE_TEST_SUITE_P(
    Cases, LangChoice,
    ::testing::Values(
        ChoiceCase{"EnglishSystem", PlatformKind::Desktop, "en", {}, nullptr, "en", false},
        ChoiceCase{"JapaneseSystem", PlatformKind::Desktop, "ja", {}, nullptr, "ja", false},
        ChoiceCase{"StoredJapaneseOnEnglish", PlatformKind::Desktop, "en", "ja", nullptr, "ja", false},
        ChoiceCase{"StoredEnglishOnJapanese", PlatformKind::Desktop, "ja", "en", nullptr, "en", false},
        ChoiceCase{"StoredOnConsole", PlatformKind::PS4, "en", "ja", nullptr, "ja", false},
        ChoiceCase{"FileWithoutTheKey", PlatformKind::Desktop, "ja", {}, "[SCREEN]\nFULLSCREEN=\"1\"\n", "ja", false},
        ChoiceCase{"UnknownLanguage", PlatformKind::Desktop, "ja", "fr", nullptr, "ja", true},
        ChoiceCase{"CapitalLetters", PlatformKind::Desktop, "en", "JA", nullptr, "en", true},
        ChoiceCase{"EmptyValue", PlatformKind::Switch, "ja", "", nullptr, "ja", true},
        ChoiceCase{"NotAnIniFile", PlatformKind::Desktop, "en", {}, "\x01\x02 garbage ]]=[[", "en", false}),
    test_names::byName);

TEST_F(LangFixture, SwitchingStoresTheChoiceAndRebuildsEveryMap) {
  make("en");
  writeConfigLang("ja");
  scr_zq_init_localization();
  ASSERT_EQ(localization().lang, "ja");
  const int mainJa = scr_zq_get_font("main");
  // A second set-up in the same language keeps the maps as they are.
  scr_zq_init_localization();
  // Building the maps clears this field, as the loop below checks after each switch, so finding
  // "main" still here shows that the second set-up rebuilt nothing.
  EXPECT_EQ(localization().plimt_last_get_font, "main");

  // The stored "ja" is in force at this point, so the first switch leads to English.
  for (const char* expected : {"en", "ja", "en"}) {
    SCOPED_TRACE(expected);
    scr_change_language();
    const bool ja = std::string(expected) == "ja";
    EXPECT_EQ(localization().lang, expected);
    EXPECT_EQ(configLang(), expected);
    EXPECT_EQ(localization().plimt_last_get_font, "");
    EXPECT_EQ(scr_zq_get_lang_string("gamestart_choicemsg_1"), ja ? "いいえ" : "No");
    // This lookup also sets the last font key to "main" again, so the check for an empty one means
    // something in the next round.
    EXPECT_EQ(scr_zq_get_font("main"), game->graphics()->fonts().find(fontRegistryKey("main", expected)));
    EXPECT_EQ(scr_zq_get_sprite("spr_btfight"), game->sprites().find(ja ? "spr_ja_btfight" : "spr_btfight"));
    EXPECT_EQ(localization().plimt_sound_map.at("snd_virer_chaos"), ja ? "snd_ja_virer_chaos" : "snd_virer_chaos");
  }
  // The loop ends in English, so the index taken at the Japanese start must no longer come back.
  EXPECT_NE(scr_zq_get_font("main"), mainJa);
}

}  // namespace
}  // namespace korvanith::lang_test
