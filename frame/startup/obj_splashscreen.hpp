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

// Where the notice's store prompt can lead: a console's store names itself
// and the Switch's opens; a platform without one (the desktop, Android)
// names none, and its Yes leads back to the main choice.
enum class SplashStore { None, Switch, PlayStation };
SplashStore splashStoreOfPlatform();

// The texts of the notice in the active language, a line each.
struct SplashTexts {
  std::vector<std::string> statement;
  std::vector<std::string> question;
  std::string option1, option2;
  std::vector<std::string> store_prompt;
  std::string yes, no;
};
SplashTexts splashTexts(SplashStore store);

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
