/*
 * Converts map and list trees to JSON text and back through an nlohmann json tree. Encoding walks
 * the containers recursively and then prints the tree; decoding checks the nesting, parses, and
 * walks the tree back into containers. Text that cannot be used is logged and comes back as an
 * empty optional.
 */
#include "engine/files/json.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace engine {
namespace {

using nlohmann::json;

// Declared ahead because the map and list versions call it for their items, and it calls them for
// nested containers.
json toJson(const DsValue& v);

json toJson(const DsMap& m) {
  json out = json::object();
  for (const auto& [key, value] : m) out[key] = toJson(value);
  return out;
}

json toJson(const DsList& l) {
  json out = json::array();
  for (const DsValue& v : l) out.push_back(toJson(v));
  return out;
}

json toJson(const DsValue& v) {
  if (const DsMap* m = v.map()) return toJson(*m);
  if (const DsList* l = v.list()) return toJson(*l);
  // Strings must be handled before real(), which would turn them into 0.
  if (v.isString()) return v.string();
  double d = v.real();
  if (!std::isfinite(d)) {
    // The fixed key gives one message however many such numbers there are.
    logOnce("files:json-nonfinite", "files: a NaN or infinite number has no JSON form; written as null");
    return nullptr;
  }
  return d;
}

std::string dump(const json& j) {
  try {
    return j.dump();
  } catch (const json::type_error&) {
    // Strings that are not UTF-8 cannot be JSON; their bad bytes are replaced
    // rather than losing the whole map.
    logLine("files: text that is not UTF-8 was written to JSON with its bad bytes replaced");
    // The first three arguments repeat the defaults of dump(), so only the handling of bad bytes
    // differs.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

DsValue fromJson(const json& j);

DsMap mapFromJson(const json& j) {
  DsMap out;
  for (auto it = j.begin(); it != j.end(); ++it) out.set(it.key(), fromJson(it.value()));
  return out;
}

DsList listFromJson(const json& j) {
  DsList out;
  for (const json& item : j) out.add(fromJson(item));
  return out;
}

DsValue fromJson(const json& j) {
  switch (j.type()) {
    case json::value_t::object:
      return mapFromJson(j);
    case json::value_t::array:
      return listFromJson(j);
    case json::value_t::string: return j.get<std::string>();
    case json::value_t::boolean: return j.get<bool>() ? 1.0 : 0.0;
    // A double is exact for whole numbers up to 2^53; beyond that the nearest one is taken, so
    // 9007199254740993 becomes 9007199254740992.
    case json::value_t::number_integer: return static_cast<double>(j.get<std::int64_t>());
    case json::value_t::number_unsigned: return static_cast<double>(j.get<std::uint64_t>());
    case json::value_t::number_float: return j.get<double>();
    // Null lands here, so a NaN that was written out comes back as 0.
    default: return 0.0;
  }
}

// The depth is checked first, so the recursive walk above stays shallow.
std::optional<json> parse(std::string_view text) {
  // Text nested exactly kMaxJsonDepth levels is still accepted.
  if (jsonNestingDepth(text) > kMaxJsonDepth) {
    logLine("files: JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels refused");
    return std::nullopt;
  }
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    logLine(std::string("files: invalid JSON: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace

std::string jsonEncode(const DsMap& map) { return dump(toJson(map)); }
std::string jsonEncode(const DsList& list) { return dump(toJson(list)); }

std::optional<DsMap> jsonDecode(std::string_view text) {
  std::optional<json> j = parse(text);
  if (!j) return std::nullopt;
  if (j->is_object()) return mapFromJson(*j);
  if (j->is_array()) {
    DsMap out;
    // Writing this map out again gives an object with a "default" member, not the bare array that
    // was read.
    out.set("default", listFromJson(*j));
    return out;
  }
  logLine("files: JSON text is a single value, not an object; refused");
  return std::nullopt;
}

std::optional<DsList> jsonDecodeList(std::string_view text) {
  std::optional<json> j = parse(text);
  if (!j) return std::nullopt;
  // An object is refused here, while jsonDecode() wraps an array.
  if (!j->is_array()) {
    logLine("files: JSON text is not an array; refused");
    return std::nullopt;
  }
  return listFromJson(*j);
}

}  // namespace engine
