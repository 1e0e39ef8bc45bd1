#pragma once
// Every case of a parameterised test has a name: the test's name ends in it
// and the test prints it as its parameter, so a case keeps its name from run
// to run (never the bytes of its value) and can be picked out with a filter.
//
//   void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }
//   INSTANTIATE_TEST_SUITE_P(Rows, DoorTarget, ::testing::ValuesIn(kCases), test_names::byName);
//
// scripts/dev/check_test_names.sh (run by .ci/run) fails on a test that prints
// bytes instead.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace test_names {

// Free text as a test name: its words capitalised and joined, letters and
// digits only ("Dava's room hides" gives "DavasRoomHides").
inline std::string identifier(std::string_view text) {
  std::string out;
  bool wordStart = true;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) {
      out += wordStart ? static_cast<char>(std::toupper(c)) : ch;
      wordStart = false;
    } else if (ch != '\'') {
      wordStart = true;
    }
  }
  return out.empty() ? "Unnamed" : out;
}

// The name generator of cases that carry a `name`.
struct ByName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return identifier(info.param.name);
  }
};
inline constexpr ByName byName{};

}  // namespace test_names
