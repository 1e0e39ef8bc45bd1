#pragma once
// The robot builder: a full-screen menu over the forest clearing in which
// the player picks a weapon, a body and feet, gives each a colour, watches
// the stars the parts add up to and confirms the build. The robot itself is
// the record in `flag` (robot_record.hpp); the builder shows it through an
// `obj_zuvivomachine`, hands the stars to the robot scene when the build is
// confirmed, and removes the robot and itself 40 frames later.
#include <array>
#include <string>

#include "engine/object/instance.hpp"
#include "story/field/robot/robot_record.hpp"

namespace korvanith {

class obj_zuvivocontroller : public engine::Instance {
  ENGINE_OBJECT(obj_zuvivocontroller, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  // `con`: 0 the logo and intro lines, 1 the robot fades in, 2 the menus, 5 closing.
  static constexpr double kIntro = 0, kRobotIn = 1, kMenus = 2, kClosing = 5;
  // `menu`: 0 main; 1 .. 3 a row's colours; 4 .. 6 a row's part list; 7 the
  // confirmation; -1 none, while closing.
  static constexpr double kMainMenu = 0, kFirstColour = 1, kFirstPartList = 4, kConfirmation = 7, kNoMenu = -1;
  static constexpr double kLockout = 3;  // frames both keys are ignored after a menu change

  double con = kIntro;
  double menu = kMainMenu;
  double menucoord1x = 0, menucoord1y = 0;
  std::array<double, robot::kRows> menucoord2{};
  double endcoord = 0;  // 0 yes, 1 no
  double buffer1 = 0, buffer2 = 0;
  double colorbuffer = 0;
  robot::Stars stat{};
  double logocon = 1, logoalpha = 0;
  double introtimer = 0;
  double textalpha1 = 0, textalpha2 = 0;
  engine::InstanceId zuvivo = engine::kNoone;
  double ctimer = 0;
  double xx = 0, yy = 0, ww = 640, hh = 480;
  std::array<std::string, robot::kRows> mtxt;
  std::array<std::array<std::string, 4>, 2> menutext1;  // by column, then row

  // One frame of the colour keys on `colour`: the shared hold counter steps
  // it once on the first held frame and again each time the counter reaches
  // 3; right is handled before left, so both held step it up every frame.
  static void holdColourKeys(bool right, bool left, double& colorbuffer, double& colour);

 private:
  void intro();
  void robotIn();
  void countStars();
  void mainMenu();
  void partList();
  void colourMenu();
  void confirmation();
  void closing();
  void labels();
  bool confirmed() const;
  bool cancelled() const;
  void lockBoth();
  bool everyPartChosen() const;
  engine::Instance* robotShown();

  void drawPanel();
  void drawIntroLines();
  void drawStats();
  void drawMainMenu();
  void drawColourBars();
  void drawPartList();
  void drawConfirmation();
};

}  // namespace korvanith
