/*
 * Holds the intro's global state and judges typed names. storedName strips control characters from
 * a name, isRestartName tests it against three fixed words, and specialNameFound grades it 0, 1 or
 * 2 against lists of localized strings. The checks keep no state of their own.
 */
#include "story/intro/intro_names.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/state/globals.hpp"
#include "frame/language/kana.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {

IntroGlobals& introGlobals() {
  // Built on first use, so it exists whenever another static initializer asks for it, whatever the
  // order between source files.
  static IntroGlobals state;
  return state;
}

namespace {

constexpr int kDumpOrder = 920;  // after the story's globals
constexpr std::size_t kSpecialNames = 18, kMajorNames = 3;
constexpr double kMinor = 1, kMajor = 2;

void walkIntroGlobals(engine::GlobalsVisitor& v) { v.visit("name", engine::globalRef(introGlobals().name)); }

// Initializing this constant is what performs the registration, before anything here is called.
// The reset replaces the whole state with a fresh one, so a new field of IntroGlobals is reset
// too, but it must be added to walkIntroGlobals to be visited.
const bool registered = engine::registerGlobals(
    {kDumpOrder, "intro", [] { introGlobals() = IntroGlobals{}; }, walkIntroGlobals, nullptr, true});

// The order matters: matchIn grades the first three entries as major and the rest as minor. The
// strings are fetched again on every call, so none is kept from an earlier one.
std::array<std::string, kSpecialNames> specialNames() {
  return {
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_01"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_02"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_03"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_04"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_05"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_06"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_07"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_08"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_09"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_10"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_11"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_12"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_13"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_14"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_15"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_16"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_17"),
      scr_zq_get_lang_string("DEVICE_CONTACT_special_name_18"),
  };
}

// Used for Japanese names only, and graded by position in the same way as specialNames.
std::array<std::string, kSpecialNames> checkNames() {
  return {
      scr_zq_get_lang_string("special_name_check_01"), scr_zq_get_lang_string("special_name_check_02"),
      scr_zq_get_lang_string("special_name_check_03"), scr_zq_get_lang_string("special_name_check_04"),
      scr_zq_get_lang_string("special_name_check_05"), scr_zq_get_lang_string("special_name_check_06"),
      scr_zq_get_lang_string("special_name_check_07"), scr_zq_get_lang_string("special_name_check_08"),
      scr_zq_get_lang_string("special_name_check_09"), scr_zq_get_lang_string("special_name_check_10"),
      scr_zq_get_lang_string("special_name_check_11"), scr_zq_get_lang_string("special_name_check_12"),
      scr_zq_get_lang_string("special_name_check_13"), scr_zq_get_lang_string("special_name_check_14"),
      scr_zq_get_lang_string("special_name_check_15"), scr_zq_get_lang_string("special_name_check_16"),
      scr_zq_get_lang_string("special_name_check_17"), scr_zq_get_lang_string("special_name_check_18"),
  };
}

// The strength of a match in a list; `found` when nothing matches.
double matchIn(const std::array<std::string, kSpecialNames>& list, const std::string& name, double found) {
  // The loop runs to the end, so if two entries are equal the last decides: a name at both index 1
  // and index 10 gives 1, not 2.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) found = i < kMajorNames ? kMajor : kMinor;
  return found;
}

std::string upper(std::string text) {
  // toupper is undefined for negative values other than EOF, which a signed char gives for bytes
  // above 127, hence the cast.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Removes carriage returns, line feeds and NUL bytes wherever they stand, not just at the end;
// spaces stay.
std::string storedName(const std::string& typed) {
  std::string out = typed;
  std::erase_if(out, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
  return out;
}

// Case is ignored but the whole name must match: "zive" passes, "zives" does not.
bool isRestartName(const std::string& name) {
  const std::string n = upper(name);
  return n == "GMDWIG" || n == "ZIVE" || n == "VUDU";
}

// Returns 0 for an ordinary name, 1 for a minor and 2 for a major special one. Without `japanese`
// the comparison is exact, case included.
double specialNameFound(const std::string& name, bool japanese) {
  double found = 0;
  const std::string fn = japanese ? string_to_hiragana(name) : name;
  found = matchIn(specialNames(), fn, found);
  // Passing `found` in keeps the first list's result when this one has no match; a match here
  // replaces it, even a 2 with a 1.
  if (japanese) found = matchIn(checkNames(), string_to_ascii_from_full_width(fn), found);
  return found;
}

}  // namespace korvanith
