#pragma once
// Parsing a JSON document that a player can touch (language files, the save
// container, the manifests). Arrays and objects nested deeper than
// kMaxJsonDepth are refused before parsing: reading or printing such a
// document recursively would exhaust the stack, and no file of the game
// comes near the limit.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kMaxJsonDepth = 256;

// The deepest nesting of arrays and objects in `text`, counted outside
// strings; the count stops at `limit` + 1.
int jsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// The parsed document; a discarded value for invalid JSON (the caller says
// why) or for too deep a nesting (logged here, naming `what`).
nlohmann::json parseJsonDocument(std::string_view text, std::string_view what);

}  // namespace engine
