#include "engine/files/json_text.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace engine {

int jsonNestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

nlohmann::json parseJsonDocument(std::string_view text, std::string_view what) {
  if (jsonNestingDepth(text) > kMaxJsonDepth) {
    logLine("files: " + std::string(what) + " nests deeper than " + std::to_string(kMaxJsonDepth) + " levels; refused");
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace engine
