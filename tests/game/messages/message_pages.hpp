#pragma once
// The one way the message tests run a row and read the buffer it filled,
// the way the writer will: which entries it wrote, which are portrait
// prefixes, its labels, and where the dialogue ends when its pages are shown
// one after another from entry 0. The tables of cases (message_rows_test
// for 0 to 270, messages_285_601_test for 285 to 601) state what they expect
// as a `PageExpect` and check it with `expectPages`.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "dialogue/scr_text.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith::message_test {

// What an entry marks before a row runs, to tell written entries apart.
inline const std::string kUnwritten = "<unwritten>";

inline void markBufferUnwritten() {
  GameState& g = global();
  for (std::string& page : g.msg) page = kUnwritten;
  for (std::string& label : g.choicemsg) label = kUnwritten;
}

// A portrait prefix: the character's letter ('0' none) and its expression
// letter (' ' for none).
struct Prefix {
  char who;
  char expression;
  bool operator==(const Prefix&) const = default;
};
inline std::optional<Prefix> prefixOf(const std::string& page) {
  static const std::regex prefix(R"(^\\T.\\F(.)(?:\\E(.))?%$)");
  std::smatch m;
  if (!std::regex_match(page, m, prefix)) return std::nullopt;
  return Prefix{m.str(1)[0], m[2].matched ? m.str(2)[0] : ' '};
}

// How a dialogue ends.
enum class Ends { Nothing, Closes, ClosesAtOnce, TwoWay, Asks2, Asks3, Asks4 };
inline std::ostream& operator<<(std::ostream& out, Ends ends) {
  static const char* const names[] = {"nothing",  "closes",   "closes at once", "two-way question",
                                      "2 labels", "3 labels", "4 labels"};
  return out << names[static_cast<int>(ends)];
}

struct Walk {
  std::vector<int> shown;  // the entries shown, in order
  Ends ends = Ends::Nothing;
  std::string fault;  // empty when the walk ends well
};

// Each page ends with its page end: "/" waits and goes on, "%" goes on at
// once, "/%" and "%%" close, a choice code asks. A walk that meets an
// unwritten or blank entry, or a page without an end, reads what another
// text left there: a fault.
inline Walk walkPages() {
  const GameState& g = global();
  Walk walk;
  for (std::size_t i = 0; i < g.msg.size(); ++i) {
    const std::string& page = g.msg[i];
    walk.shown.push_back(static_cast<int>(i));
    if (page == kUnwritten || page == " ") {
      walk.fault = "entry " + std::to_string(i) + " is shown but holds " + (page == " " ? "a blank" : "nothing new");
      return walk;
    }
    const std::size_t choice = page.find("\\C");
    if (choice != std::string::npos && choice + 2 < page.size()) {
      const char n = page[choice + 2];
      walk.ends = n == '1' ? Ends::TwoWay : n == '2' ? Ends::Asks2 : n == '3' ? Ends::Asks3 : Ends::Asks4;
      return walk;
    }
    if (page == "%%%") {
      walk.ends = Ends::ClosesAtOnce;
      return walk;
    }
    const std::size_t end = page.find_first_of("/%");
    if (end == std::string::npos) {
      walk.fault = "entry " + std::to_string(i) + " has no page end: " + page;
      return walk;
    }
    const std::string tail = page.substr(end);
    if (tail == "/%" || tail == "%%" || tail == "/%%") {
      walk.ends = Ends::Closes;
      return walk;
    }
    if (tail != "/" && tail != "%") {
      walk.fault = "entry " + std::to_string(i) + " has text after its page end: " + page;
      return walk;
    }
  }
  walk.fault = "the pages never end";
  return walk;
}

// Runs message `number` as an asker does, over a buffer marked unwritten:
// `msc` and the answer `choice` first (-1 for a message asked for).
inline void runMessage(double number, double choice, engine::Instance* asker = nullptr) {
  GameState& g = global();
  g.msc = number;
  g.choice = choice;
  markBufferUnwritten();
  scr_text(number, asker);
}

// A portrait prefix a case expects at an entry.
struct Face {
  int index;
  char who;         // 'S' Zared, 'R' Ziriru, 'L' Dadodi, 'A' Zozuza, '0' none
  char expression;  // ' ' for none
};

inline constexpr int kNoLabels = 0;

// What a row leaves in the buffer.
struct PageExpect {
  int entries = 0;  // entries 0 .. entries - 1 are written (less `untouched`), none after
  // The portrait prefixes among them, every other entry none; not checked
  // when not given.
  std::optional<std::vector<Face>> faces;
  int labels = kNoLabels;  // labels written, the cells after them blank; kNoLabels: left alone
  Ends ends = Ends::Nothing;
  int blank = -1;  // the index of a blank entry, or -1
  std::vector<int> untouched = {};
};

// A question asks for as many options as it has labels; without labels the
// pages close.
inline Ends endsOfLabels(int labels) {
  switch (labels) {
    case kNoLabels:
      return Ends::Closes;
    case 1:
      return Ends::TwoWay;
    case 2:
      return Ends::Asks2;
    case 3:
      return Ends::Asks3;
    default:
      return Ends::Asks4;
  }
}

// Checks the buffer a row filled against what the case expects.
inline void expectPages(const PageExpect& e) {
  const GameState& s = global();
  for (int i = 0; i < static_cast<int>(s.msg.size()); ++i) {
    const bool kept = i >= e.entries || std::find(e.untouched.begin(), e.untouched.end(), i) != e.untouched.end();
    EXPECT_EQ(s.msg[static_cast<std::size_t>(i)] == kUnwritten, kept)
        << "entry " << i << (kept ? " was written" : " was not written") << ": " << s.msg[static_cast<std::size_t>(i)];
  }
  if (e.faces) {
    for (int i = 0; i < e.entries; ++i) {
      const std::string& page = s.msg[static_cast<std::size_t>(i)];
      const auto face = std::find_if(e.faces->begin(), e.faces->end(), [i](const Face& f) { return f.index == i; });
      const std::optional<Prefix> prefix = prefixOf(page);
      if (face != e.faces->end()) {
        ASSERT_TRUE(prefix.has_value()) << "entry " << i << " is no portrait prefix: " << page;
        EXPECT_EQ(*prefix, (Prefix{face->who, face->expression})) << "entry " << i << ": " << page;
      } else {
        EXPECT_FALSE(prefix.has_value()) << "entry " << i << " is a portrait prefix: " << page;
      }
    }
  }
  if (e.blank >= 0) {
    EXPECT_EQ(s.msg[static_cast<std::size_t>(e.blank)], " ");
  }
  for (int i = 0; i < static_cast<int>(s.choicemsg.size()); ++i) {
    const std::string& label = s.choicemsg[static_cast<std::size_t>(i)];
    if (e.labels == kNoLabels) {
      EXPECT_EQ(label, kUnwritten) << "label " << i;
    } else if (i < e.labels) {
      EXPECT_NE(label, kUnwritten) << "label " << i;
      EXPECT_NE(label.find_first_not_of(' '), std::string::npos) << "label " << i << " is blank";
    } else {
      EXPECT_EQ(label, " ") << "label " << i;
    }
  }
  if (e.ends == Ends::Nothing) {
    EXPECT_EQ(e.entries, 0);
  } else {
    const Walk walk = walkPages();
    EXPECT_TRUE(walk.fault.empty()) << walk.fault;
    EXPECT_EQ(walk.ends, e.ends);
  }
}

}  // namespace korvanith::message_test
