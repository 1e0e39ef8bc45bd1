#pragma once
// The black loading screen shown on consoles before the chapter is left:
// it unlocks the trophies still waiting and then hands over.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/instance.hpp"

namespace korvanith {

// Drawn in front of everything.
inline constexpr double kLoadingScreenDepth = -1000;

// The loading text of `chapter` (0: the launcher's chapter select) in `lang`.
std::vector<std::string> loadingScreenLines(double chapter, const std::string& lang);

class obj_screen_loading : public engine::Instance {
  ENGINE_OBJECT(obj_screen_loading, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onAlarm(int index) override;
  void onDraw() override;

  // Shows the text of `chapter` and calls callback(chapter) after a frame,
  // or 30 frames when waiting trophies had to be unlocked first.
  void show_loading_screen(double chapter, std::function<void(double)> callback);

  bool shown = false;
  double chapter = 0;
  std::vector<std::string> lines;
  std::string font = "main";

 private:
  std::function<void(double)> callback_;
};

}  // namespace korvanith
