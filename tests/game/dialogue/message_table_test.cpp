// The message table: rows register by number and run in the asking
// instance; a number without a row leaves the buffer as it was.
#include <gtest/gtest.h>

#include "dialogue/scr_text.hpp"
#include "frame/state/game_state.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith {
namespace {

engine::Instance* askedBy = nullptr;

KV_MESSAGE(999001) {
  askedBy = self;
  global().msg[0] = "row 999001";
}

TEST(MessageTable, ARegisteredRowFillsTheBufferInTheAskingInstance) {
  TestSession session("messages");
  resetGameState();
  engine::Instance asker;
  scr_text(999001, &asker);
  EXPECT_EQ(global().msg[0], "row 999001");
  EXPECT_EQ(askedBy, &asker);
}

TEST(MessageTable, ANumberWithoutARowWritesNothingAndIsLoggedOnce) {
  TestSession session("messages");
  resetGameState();
  global().msg[0] = "kept";
  scr_text(999002);
  scr_text(999002);
  scr_text(0.5);
  EXPECT_EQ(global().msg[0], "kept");
  int lines = 0;
  for (const std::string& line : session.log()) lines += line.find("message 999002 has no row") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(messageRow(999002), nullptr);
  EXPECT_NE(messageRow(999001), nullptr);
}

}  // namespace
}  // namespace korvanith
