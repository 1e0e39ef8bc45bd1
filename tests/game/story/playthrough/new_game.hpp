#pragma once
// A new game from its first frame: the first-run notice answered "play",
// then the intro played through by the intro's player (the vessel built,
// the questions answered, both names typed on the grid) into Dava's bedroom
// at `plot` 0 with Dava alone in the party.
// On entry: a game made with StoryGame::kNewGame over an empty save folder,
// not yet started.
#include <string>

#include "tests/game/story/intro_pilot.hpp"
#include "tests/game/story/playthrough/leg.hpp"

namespace korvanith::playthrough {

// The answers of the run: a vessel of other parts than the first, answers
// across the questions, and names of the game's language.
intro_test::Answers newGameAnswers(const std::string& lang);

void playTheNewGameIntro(StoryGame& g, const intro_test::Answers& a);

}  // namespace korvanith::playthrough
