#pragma once
// JSON text to and from the game's maps and lists: objects become nested
// maps, arrays nested lists; true and false read as 1 and 0, null as 0.
// Numbers keep every bit; a NaN or an infinity has no JSON form and is
// written as null (with a log line).
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/ds.hpp"
#include "engine/files/json_text.hpp"

namespace engine {

std::string jsonEncode(const DsMap& map);
std::string jsonEncode(const DsList& list);

// Invalid JSON, or nesting deeper than kMaxJsonDepth, gives nothing and one
// log line. A top-level array comes back under the key "default", as the
// game expects; a top-level scalar is refused.
std::optional<DsMap> jsonDecode(std::string_view text);
// The same for text whose top level is an array.
std::optional<DsList> jsonDecodeList(std::string_view text);

}  // namespace engine
