/*
 * Resolves a key name to its virtual-key code in three steps after lowering its case: single
 * letters and digits by arithmetic, then the name table, then the function keys. A name that none
 * of them accepts, the empty one included, gives nothing.
 */
#include "engine/input/key_names.hpp"

#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "engine/input/key_codes.hpp"

namespace engine {
namespace {

// Names must be in lower case and longer than one character, since lookup lowers its input and
// settles single characters before reaching this table.
constexpr std::array<std::pair<std::string_view, int>, 22> kNamedKeys{{
    {"enter", vk::kEnter},         {"shift", vk::kShift},
    {"ctrl", vk::kControl},        {"alt", vk::kAlt},
    {"up", vk::kUp},               {"down", vk::kDown},
    {"left", vk::kLeft},           {"right", vk::kRight},
    {"escape", vk::kEscape},       {"esc", vk::kEscape},
    {"space", vk::kSpace},         {"backspace", vk::kBackspace},
    {"tab", vk::kTab},             {"pageup", vk::kPageUp},
    {"pagedown", vk::kPageDown},   {"home", vk::kHome},
    {"end", vk::kEnd},             {"insert", vk::kInsert},
    {"delete", vk::kDelete},       {"lshift", vk::kLeftShift},
    {"rshift", vk::kRightShift},   {"backquote", vk::kBackquote},
}};

std::string lowered(std::string_view s) {
  std::string out(s);
  // The cast matters because std::tolower is undefined for negative char values other than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<int> keyCodeByName(std::string_view name) {
  const std::string n = lowered(name);
  if (n.size() == 1) {
    const char c = n[0];
    if (c >= 'a' && c <= 'z') return vk::letter(static_cast<char>(c - 'a' + 'A'));
    if (c >= '0' && c <= '9') return vk::digit(c - '0');
    return std::nullopt;
  }
  for (const auto& [keyName, code] : kNamedKeys) {
    if (n == keyName) return code;
  }
  // "f1".."f12"
  if (n.size() <= 3 && n[0] == 'f') {
    int number = 0;
    for (std::size_t i = 1; i < n.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(n[i]))) return std::nullopt;
      number = number * 10 + (n[i] - '0');
    }
    // A lone "f" was settled above as a letter, so n[1] exists. "f12" builds 1, then 12, and gives
    // 123; "f01" and "f13" are refused.
    if (n[1] != '0' && number >= 1 && number <= 12) return vk::function(number);
  }
  return std::nullopt;
}

}  // namespace engine
