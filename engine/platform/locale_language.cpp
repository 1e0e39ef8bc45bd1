/*
 * Picks the first non-empty locale variable and reduces it to "ja" or "en".
 */
#include "engine/platform/locale_language.hpp"

namespace engine {

std::string languageFromLocale(std::string_view locale) {
  // The third character must end the language code, so "ja_JP" matches but "jav" does not.
  const bool japanese = locale.size() >= 2 && locale.substr(0, 2) == "ja" &&
                        (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
  return japanese ? "ja" : "en";
}

std::string languageFromEnvironment(const EnvironmentLookup& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const auto value = env(name);
    // An empty variable counts as unset, and the next one is tried.
    if (value && !value->empty()) return languageFromLocale(*value);
  }
  return "en";
}

}  // namespace engine
