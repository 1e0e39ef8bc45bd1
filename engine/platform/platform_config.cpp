/*
 * Supplies two interchangeable lookups, one asking the process at each call and one answering from
 * a map it owns. Both return nullopt for a missing variable, but an empty string for one set to
 * nothing.
 */
#include "engine/platform/platform_config.hpp"

#include <cstdlib>

namespace engine {

EnvironmentLookup realEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    if (name.empty() || name.find('=') != std::string::npos) return std::nullopt;
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    // Copied, because later changes to the environment may overwrite getenv's buffer.
    return std::string(v);
  };
}

EnvironmentLookup mapEnvironment(std::map<std::string, std::string> variables) {
  return [vars = std::move(variables)](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace engine
