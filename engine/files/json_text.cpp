/*
 * Reads JSON text with simdjson first and falls back to the nlohmann parser when simdjson does not
 * take it. One function builds a whole json tree; the other two look only at an object's members
 * and, on the fast path, build no tree at all. The fallback counts the nesting before it parses,
 * since its parser is given no depth limit. Elements from the fast path refer to memory held by
 * their FastDocument, which must outlive their use.
 */
#include "engine/files/json_text.hpp"

#include <simdjson.h>

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"

namespace engine {

// Counts brackets outside strings without checking that they match, so {"a":"[["} has depth 1. It
// measures nesting and does not validate the text.
int jsonNestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is passed over, so an escaped quote does not end the
      // string, and in "\\" the second backslash does not escape the closing quote.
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
      // Stops at the first level past the limit, so the result is then limit + 1 and not the true
      // depth: "[[[[" with limit 2 gives 3.
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Stray closing brackets are ignored; a negative depth would hide real nesting after them.
      --depth;
    }
  }
  return deepest;
}

namespace {

using nlohmann::json;
namespace dom = simdjson::dom;

// The slow way: the nesting counted first, then the general parser.
json parseSlowly(std::string_view text, std::string_view what) {
  if (jsonNestingDepth(text) > kMaxJsonDepth) {
    logLine("files: " + std::string(what) + " nests deeper than " + std::to_string(kMaxJsonDepth) + " levels; refused");
    // The same value that json::parse gives for bad text with exceptions off, so callers have one
    // failure to test for.
    return json(json::value_t::discarded);
  }
  return json::parse(text, nullptr, false);
}

// The fast parser, limited to the same depth, or nothing when it does not
// take the text (which the slow way then reads, or refuses and says why).
// A byte-order mark is skipped, as the general parser skips it.
class FastDocument {
 public:
  explicit FastDocument(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // The depth given here is what bounds the recursion in toJson() below.
    if (parser_.allocate(text.size(), kMaxJsonDepth) != simdjson::SUCCESS) return;
    // simdjson reads a little past the end of its input, which a string view does not provide for;
    // `true` lets it copy the text into a padded buffer.
    ok_ = parser_.parse(text.data(), text.size(), true).get(root_) == simdjson::SUCCESS;
  }
  const dom::element* root() const { return ok_ ? &root_ : nullptr; }

 private:
  // Owns the parsed data that root_ refers to, so the two have to live together.
  dom::parser parser_;
  dom::element root_;
  bool ok_ = false;
};

// Whole numbers come out as the general parser gives them: unsigned when
// not negative.
json toJson(dom::element e) {
  switch (e.type()) {
    case dom::element_type::ARRAY: {
      json out = json::array();
      auto& items = out.get_ref<json::array_t&>();
      // The switch has already settled the type, so the unchecked getters are valid in each case.
      const dom::array array = e.get_array().value_unsafe();
      items.reserve(array.size());
      for (dom::element item : array) items.push_back(toJson(item));
      return out;
    }
    case dom::element_type::OBJECT: {
      json out = json::object();
      auto& members = out.get_ref<json::object_t&>();
      // A key written twice keeps its last value, as the general parser does.
      const dom::object object = e.get_object().value_unsafe();
      for (const dom::key_value_pair member : object) members[std::string(member.key)] = toJson(member.value);
      return out;
    }
    case dom::element_type::INT64: {
      const std::int64_t n = e.get_int64().value_unsafe();
      // simdjson reports 5 as signed and uses its unsigned type only for numbers too large for
      // that, so non-negative values are converted here.
      return n >= 0 ? json(static_cast<std::uint64_t>(n)) : json(n);
    }
    case dom::element_type::UINT64:
      return json(e.get_uint64().value_unsafe());
    case dom::element_type::DOUBLE:
      return json(e.get_double().value_unsafe());
    case dom::element_type::STRING:
      return json(std::string(e.get_string().value_unsafe()));
    case dom::element_type::BOOL:
      return json(e.get_bool().value_unsafe());
    case dom::element_type::NULL_VALUE:
      break;
  }
  return json(nullptr);
}

JsonMember memberOf(std::string_view key, dom::element value) {
  JsonMember m;
  m.key = key;
  switch (value.type()) {
    case dom::element_type::STRING:
      m.kind = JsonMember::Kind::Text;
      m.text = value.get_string().value_unsafe();
      break;
    case dom::element_type::INT64:
    case dom::element_type::UINT64:
    case dom::element_type::DOUBLE:
      m.kind = JsonMember::Kind::Number;
      // Integers are converted to double as well, so very large ones are rounded.
      m.number = value.get_double().value_unsafe();
      break;
    default:
      break;
  }
  return m;
}

// Gives the same kinds as the simdjson version: booleans, null, arrays and objects keep the
// default kind.
JsonMember memberOf(std::string_view key, const json& value) {
  JsonMember m;
  m.key = key;
  if (value.is_string()) {
    m.kind = JsonMember::Kind::Text;
    m.text = value.get_ref<const std::string&>();
  } else if (value.is_number()) {
    m.kind = JsonMember::Kind::Number;
    m.number = value.get<double>();
  }
  return m;
}

// simdjson keeps the order of the text and any repeated keys; this brings its keys to the form the
// fallback gives.
std::vector<std::string> sortedOnce(std::vector<std::string> keys) {
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

}  // namespace

// Text that neither parser accepts gives a discarded value, which the caller has to test for.
json parseJsonDocument(std::string_view text, std::string_view what) {
  const FastDocument fast(text);
  if (const dom::element* root = fast.root()) return toJson(*root);
  return parseSlowly(text, what);
}

// `visit` must not depend on order: the fast path follows the text and reports a repeated key each
// time, while the fallback goes in sorted order with each key once. A visitor that overwrites ends
// with the last value either way.
JsonObjectRead readJsonObject(std::string_view text, std::string_view what,
                              const std::function<void(const JsonMember&)>& visit) {
  const FastDocument fast(text);
  if (const dom::element* root = fast.root()) {
    dom::object object;
    if (root->get(object) != simdjson::SUCCESS) return JsonObjectRead::NotAnObject;
    for (const dom::key_value_pair member : object) visit(memberOf(member.key, member.value));
    return JsonObjectRead::Ok;
  }
  const json doc = parseSlowly(text, what);
  // Tested first, because a discarded value is not an object either and bad text would be reported
  // as NotAnObject.
  if (doc.is_discarded()) return JsonObjectRead::Invalid;
  if (!doc.is_object()) return JsonObjectRead::NotAnObject;
  for (auto it = doc.begin(); it != doc.end(); ++it) visit(memberOf(it.key(), it.value()));
  return JsonObjectRead::Ok;
}

// With {"a":{"x":1},"b":2}, `within` "a" gives x. "c" is missing, so the top-level keys a and b
// come back; "b" is there but is no object, so the result is nothing.
std::optional<std::vector<std::string>> jsonObjectKeys(std::string_view text, std::string_view what,
                                                       std::string_view within) {
  std::vector<std::string> keys;
  const FastDocument fast(text);
  if (const dom::element* root = fast.root()) {
    dom::element chosen = *root;
    dom::object object;
    if (root->get(object) == simdjson::SUCCESS && !within.empty()) {
      dom::element inner;
      if (object.at_key(within).get(inner) == simdjson::SUCCESS) chosen = inner;
    }
    if (chosen.get(object) != simdjson::SUCCESS) return std::nullopt;
    for (const dom::key_value_pair member : object) keys.emplace_back(member.key);
    return sortedOnce(std::move(keys));
  }
  const json doc = parseSlowly(text, what);
  // contains() has to come first, as indexing a const json with a missing key is undefined.
  const json& chosen = !within.empty() && doc.is_object() && doc.contains(within) ? doc[std::string(within)] : doc;
  // Covers discarded text too, since that is not an object.
  if (!chosen.is_object()) return std::nullopt;
  for (auto it = chosen.begin(); it != chosen.end(); ++it) keys.push_back(it.key());
  return keys;  // the general parser's objects are sorted and each key once
}

}  // namespace engine
