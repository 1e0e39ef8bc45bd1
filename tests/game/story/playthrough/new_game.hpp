#pragma once
// A new game from its first frame: the first-run notice answered "play",
// then the intro played through by the intro's player (the vessel built,
// the questions answered, both names typed on the grid) into Dava's bedroom
// at `plot` 0 with Dava alone in the party.
// On entry: a game made with StoryGame::kNewGame over an empty save folder,
// not yet started.
#include <gtest/gtest.h>

#include "frame/startup/obj_splashscreen.hpp"
#include "frame/state/game_state.hpp"
#include "story/intro/intro_names.hpp"
#include "tests/game/story/intro_pilot.hpp"
#include "tests/game/story/playthrough/leg.hpp"

namespace korvanith::playthrough {

// The answers of the run: a vessel of other parts than the first, answers
// across the questions, and names of the game's language.
inline intro_test::Answers newGameAnswers(const std::string& lang) {
  intro_test::Answers a;
  a.parts = {3, 2, 4};
  a.questions = {5, 1, 3, 4, 2, 1, 0};
  a.vessel = lang == "ja" ? "ひかり" : "GLIMMER";
  a.own = lang == "ja" ? "あおい" : "KESTA";
  return a;
}

inline void playTheNewGameIntro(StoryGame& g, const intro_test::Answers& a) {
  g.startNewGame();
  // The notice: its second option, once its choice has faded in.
  ASSERT_TRUE(g.stepUntil(
      [&] {
        auto* notice = g.game().world().first<obj_splashscreen>();
        return notice && engine::req(notice->state, obj_splashscreen::MainChoice);
      },
      600))
      << "the first-run notice never offered its choice";
  g.tap(kDown);
  g.tap(kConfirm);
  ASSERT_TRUE(g.stepUntil([&] { return g.room() == "PLACE_CONTACT"; }, 60)) << g.room();
  intro_test::IntroPilot pilot(g);
  for (int f = 0; f < 12000 && g.room() != "room_davaroom"; ++f) {
    const int key = pilot.keyFor(a);
    if (key != 0)
      g.tap(key);
    else
      g.step();
  }
  ASSERT_EQ(g.room(), "room_davaroom") << "the intro stopped at " << pilot.event();
  EXPECT_EQ(global().plot, 0);
  EXPECT_EQ(global().truename, a.own);
  EXPECT_EQ(introGlobals().name, a.vessel);
  EXPECT_EQ(global().char_[0], 1);
  EXPECT_EQ(global().char_[1], 0);
  EXPECT_EQ(global().char_[2], 0);
}

}  // namespace korvanith::playthrough
