#pragma once
// The light-world field menu, placed in every light-world room: it does
// nothing while closed (`menuno` -1). The player opens it (page 0) by its
// user event 0; it then shows the hero's name, level, HP and money and the
// commands ITEM (use, describe or drop a light item), STAT (the light-world
// statistics) and CELL (call a contact), and gives the player back when it
// closes, or once the text of a use, a description, a drop or a call has
// been read (page 9).
#include "engine/object/instance.hpp"
#include "party/party_caller.hpp"

namespace korvanith {

// The pages of `menuno`.
namespace light_page {
inline constexpr double kClosed = -1;
inline constexpr double kMain = 0;
inline constexpr double kItems = 1;
inline constexpr double kStats = 2;
inline constexpr double kPhone = 3;
inline constexpr double kActions = 5;  // USE, INFO, DROP of the chosen item
inline constexpr double kText = 9;     // waiting for the text box to go
}  // namespace light_page

// The menu's user event the player runs when it opens the menu.
inline constexpr int kLightMenuOpened = 0;

class obj_overworldc : public engine::Instance {
  ENGINE_OBJECT(obj_overworldc, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onUser(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double selnoise = 0, movenoise = 0;  // 1: play the sound at the end of the frame
  double threebuffer = -1;             // the menu button closes the menu once this is 0 or below
  double hasitems = 0;                 // 1: the first light item cell holds an item
  PartyCaller caller;

 private:
  void takeInput();
  void confirm();
  void moveCursor();
  void close();
  void drop(double row);
  void drawStatus(double vx, double vy);
  void drawCommands(double vx, double vy);
  void drawItems(double vx, double vy);
  void drawStats(double vx, double vy);
  void drawPhone(double vx, double vy);
  void drawHeart(double vx, double vy);
};

}  // namespace korvanith
