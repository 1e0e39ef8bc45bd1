#pragma once
// The first-run notice: what a player with no save sees first. It says that
// this game builds on MOSSGRAVE, offers that game's store page and then
// starts the character-creation intro.
#include <string>
#include <vector>

#include "engine/object/instance.hpp"

namespace korvanith {

// The store entry of MOSSGRAVE in the Switch store.
inline constexpr const char* kMossgraveStoreEntry = "mossgrave";

// The texts of the notice in `lang` ("en" or "ja"), on a PlayStation or not.
struct SplashTexts {
  std::vector<std::string> statement;
  std::vector<std::string> question;
  std::string option1, option2;
  std::vector<std::string> store_prompt;
  std::string yes, no;
};
SplashTexts splashTexts(const std::string& lang, bool playstation);

class obj_splashscreen : public engine::Instance {
  ENGINE_OBJECT(obj_splashscreen, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  static constexpr double FadingIn = 0, MainChoice = 1, StorePrompt = 2;

  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  double state = FadingIn;
  double statement_alpha = 0;
  double choice_alpha = 0;  // the question, the options and the cursor
  double cursor = 0;        // 0 the store page, 1 the intro
  double prompt_cursor = 0; // 0 yes, 1 no
  double prompt_frames = 0; // frames since the prompt opened
  double anchor_x = 0, anchor_y = 0;  // the view's top-left corner

 private:
  void stepMainChoice();
  void stepStorePrompt();
  void openStorePrompt();
};

}  // namespace korvanith
