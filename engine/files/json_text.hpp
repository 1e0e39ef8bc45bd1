#pragma once
// Parsing a JSON document that a player can touch (language files, the save
// container, the manifests). Arrays and objects nested deeper than
// kMaxJsonDepth are refused before parsing: reading or printing such a
// document recursively would exhaust the stack, and no file of the game
// comes near the limit.
//
// Documents are read with a parser made for speed (the language files and
// the sprite manifest are most of what the start reads); the few texts it
// does not take (a byte-order mark, a whole number past 64 bits, bytes after
// a NUL) are read the slow way, so that both ways accept the same texts with
// the same values.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kMaxJsonDepth = 256;

// The deepest nesting of arrays and objects in `text`, counted outside
// strings; the count stops at `limit` + 1.
int jsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// The parsed document; a discarded value for invalid JSON (the caller says
// why) or for too deep a nesting (logged here, naming `what`).
nlohmann::json parseJsonDocument(std::string_view text, std::string_view what);

// One member of a JSON object, as readJsonObject hands it over: its views
// last until the visit returns.
struct JsonMember {
  enum class Kind { Text, Number, Other };
  std::string_view key;
  Kind kind = Kind::Other;
  std::string_view text;  // a Text's text
  double number = 0;      // a Number's value
};

enum class JsonObjectRead { Ok, Invalid, NotAnObject };

// Visits the members of the top-level object of `text` in the file's order
// (a key written twice comes twice), without building a document: for the
// large flat files. Invalid (too deep logged, naming `what`, as above) or
// not an object: nothing is visited.
JsonObjectRead readJsonObject(std::string_view text, std::string_view what,
                              const std::function<void(const JsonMember&)>& visit);

// The keys of the top-level object of `text`, or of its member `within`
// when that member is an object, sorted and each once; nothing when the
// text is invalid or no object.
std::optional<std::vector<std::string>> jsonObjectKeys(std::string_view text, std::string_view what,
                                                       std::string_view within = {});

}  // namespace engine
