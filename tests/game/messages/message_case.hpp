#pragma once
// A message row run on its own in a new game: the buffer is filled with a
// mark first, so the pages the row wrote can be counted, and the shown pages
// are walked as the writer would walk them, to see that they end in a
// question with as many options as labels, or close the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "dialogue/scr_text.hpp"
#include "engine/audio/audio.hpp"
#include "frame/audio/sound_ref.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/party/party_fixture.hpp"

namespace korvanith::messages_test {

inline const std::string kUnset = "<unset>";
inline constexpr int kNoLabels = -1;

struct MessageCase {
  std::string name;
  double number = 0;
  double choice = -1;
  std::function<void(GameState&)> before;
  int pages = 0;           // entries 0 .. pages - 1 written, none after
  int labels = kNoLabels;  // labels written, or none
  std::function<void(GameState&, party_test::PartyGame&)> check;
};

// Shown by name in the test's output.
inline void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

// How the shown pages end, walked from page 0: "asks N", "closes", or what went wrong.
inline std::string walkPages(const GameState& g) {
  for (std::size_t page = 0; page < g.msg.size(); ++page) {
    const std::string& text = g.msg[page];
    if (text == kUnset) return "runs into an unwritten page " + std::to_string(page);
    const std::size_t ask = text.find("\\C");
    if (ask != std::string::npos && ask + 2 < text.size()) return std::string("asks ") + text[ask + 2];
    if (text.ends_with("/%") || text.ends_with("%%")) return "closes";
    if (text.ends_with("/") || text.ends_with("%")) continue;
    return "page " + std::to_string(page) + " has no end: " + text;
  }
  return "never ends";
}

inline int labelsWritten(const GameState& g) {
  if (std::all_of(g.choicemsg.begin(), g.choicemsg.end(), [](const std::string& c) { return c == kUnset; }))
    return kNoLabels;
  int n = 0;
  while (n < static_cast<int>(g.choicemsg.size()) && g.choicemsg[static_cast<std::size_t>(n)] != " ") ++n;
  for (std::size_t cell = static_cast<std::size_t>(n); cell < g.choicemsg.size(); ++cell)
    EXPECT_EQ(g.choicemsg[cell], " ") << "label cell " << cell;
  return n;
}

// Runs the case and the checks every case shares.
inline void runMessageCase(const MessageCase& c, party_test::PartyGame& game) {
  GameState& g = global();
  if (c.before) c.before(g);
  std::fill(g.msg.begin(), g.msg.end(), kUnset);
  std::fill(g.choicemsg.begin(), g.choicemsg.end(), kUnset);
  g.msc = c.number;
  g.choice = c.choice;
  scr_text(c.number);
  int written = 0;
  for (std::size_t page = 0; page < g.msg.size(); ++page)
    if (g.msg[page] != kUnset) written = static_cast<int>(page) + 1;
  EXPECT_EQ(written, c.pages) << "pages written";
  const int labels = labelsWritten(g);
  EXPECT_EQ(labels, c.labels) << "labels written";
  const std::string end = walkPages(g);
  if (end.starts_with("asks")) {
    EXPECT_EQ(end, "asks " + std::to_string(labels)) << "the question's options against its labels";
  } else {
    EXPECT_EQ(end, "closes");
  }
  if (c.check) c.check(g, game);
}

// True while a voice of the sound plays.
inline bool playing(const std::string& sound) {
  engine::Audio* audio = gameAudio();
  return audio && audio->isPlaying(SoundRef(sound).soundIndex());
}

}  // namespace korvanith::messages_test
