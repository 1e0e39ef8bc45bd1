// The game's text length and substring count characters, not bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utf8.hpp"

namespace engine {
namespace {

TEST(Utf8Text, SubstrAndLengthCountCharacters) {
  struct Case {
    std::string text;
    double pos, len;  // len < -100: no length given
    std::string want;
  };
  const std::vector<Case> cases = {
      {"abcdef", 2, 3, "bcd"},  {"abcdef", -1, -1000, "f"}, {"abcdef", 2, 0, ""},
      {"abcdef", 3, -1000, "cdef"}, {"abcdef", 5, 10, "ef"}, {"abcdef", 9, 1, ""},
      {"あいう", 2, 1, "い"},    {"あいう", -2, -1000, "いう"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.pos));
    EXPECT_EQ(c.len < -100 ? utf8Substr(c.text, c.pos) : utf8Substr(c.text, c.pos, c.len), c.want);
  }
  EXPECT_EQ(utf8Length("あいう"), 3);
}

}  // namespace
}  // namespace engine
