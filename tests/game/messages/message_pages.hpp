#pragma once
// Reading a filled message buffer the way the writer will: which entries
// are portrait prefixes, and where the dialogue ends when its pages are
// shown one after another from entry 0.
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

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

}  // namespace korvanith::message_test
