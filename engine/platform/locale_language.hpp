#pragma once
// The game's language from a POSIX locale name ("ja_JP.UTF-8" is Japanese).
#include <string>
#include <string_view>

#include "engine/platform/platform_config.hpp"

namespace engine {

// "ja" for a Japanese locale, "en" for anything else.
std::string languageFromLocale(std::string_view locale);
// The locale of messages in the environment: LC_ALL, LC_MESSAGES, then LANG.
std::string languageFromEnvironment(const EnvironmentLookup& env);

}  // namespace engine
