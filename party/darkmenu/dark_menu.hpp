#pragma once
// The dark-world field menu, behind the room's obj_darkcontroller: the top
// row of pages, the bars and the panel of hero boxes that slide in while it
// is open, the party-member chooser, and the pages (items, equipment, power,
// settings with the controls screen), each in its own file of this folder.
//
// One step runs the state handlers in a fixed order, each seeing the state
// as the handlers before it left it: the chooser, the whole party and the
// toss question, settings, power, items, equipment, the top row. Input is
// guarded by countdown buffers (a press is taken while its buffer is below
// 0; taking one sets it, as a rule to 2), and sounds are asked for by
// request fields that the end of the step plays once.
//
// The fields keep the game's names. The controller itself holds what lower
// layers write: `charcon`, the menu and cancel buffers and the party count.
#include <array>
#include <memory>
#include <string>

#include "frame/state/game_state.hpp"
#include "overworld/field_menus.hpp"
#include "party/heroboxes/hero_boxes.hpp"
#include "party/party_caller.hpp"

namespace korvanith {

// `menuno`: which page is open.
namespace menuno {
inline constexpr double kClosed = -1, kTopRow = 0, kItems = 1, kEquipment = 2, kPower = 4, kSettings = 5;
}
// `submenu`: the state inside a page; each has its cursor `submenucoord[state]`.
namespace submenus {
inline constexpr double kItemOptions = 1, kItemUseList = 2, kItemTossList = 3, kKeyItemList = 4;
inline constexpr double kItemTarget = 5, kItemWholeParty = 6, kTossQuestion = 7;
inline constexpr double kEquipHero = 10, kEquipPiece = 11, kWeaponList = 12, kArmor1List = 13, kArmor2List = 14;
inline constexpr double kPowerHero = 20, kSpellList = 21, kSpellTarget = 22;
inline constexpr double kSettingsList = 30, kVolume = 33, kReturnToTitle = 34, kControls = 35, kBorder = 36;
}  // namespace submenus

inline constexpr double kMenuOpen = 5;            // `interact`: a field menu is open
inline constexpr double kMenuActionWaits = 6;     // `interact`: a menu action waits on its text box
inline constexpr double kWholePartySelected = 3;  // `charselect`: every slot
inline constexpr double kFaceChosen = 7;          // `faceaction`: the head shown as chosen

class DarkMenu final : public DarkMenuBehind {
 public:
  explicit DarkMenu(obj_darkcontroller& controller);
  void step() override;
  void draw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  obj_darkcontroller& self;
  PartyCaller caller;  // what the party scripts hand back, and the menu's caches

  // ---- the frame
  double xx = 0, yy = 0;                               // the view's corner; all drawing is relative to it
  double tp = 0, bp = 0;                               // heights of the top bar and the bottom panel
  double drawchar = 0;                                 // 1 while the bars and the panel are drawn
  HeroBoxPanel boxes;                                  // hpcolor, bcolor, mmy
  double onebuffer = 0, upbuffer = 0, downbuffer = 0;  // the controller holds twobuffer and threebuffer
  double movenoise = 0, selectnoise = 0, cancelnoise = 0;
  double deschaver = 0;  // 1 while a page shows its description line over the top row
  double cur_jewel = 0;  // box corners and list arrows animate by it
  double menusiner = 0;  // the equipment and power pages' hero cursor

  // ---- the equipment page
  std::array<double, 2> pagemax{};  // the first weapon and armour entry shown
  double hold_up = 0, hold_down = 0;

  // ---- the power page
  double dograndom = 0;  // 99 or more: a rare trait row

  // ---- the settings page
  double sndbuffer = 0;     // frames until the volume's test sound may play again
  double volume_steps = 0;  // the master volume in 2 % steps while it is being changed
  std::string border_text;
  std::array<std::string, 3> border_options;  // the stored labels in the current language
  double selected_border = 0;
  double check_border = 0, border_select = 0;

  // ---- the controls screen
  double control_select_con = 0;  // 0 browsing, 1 waiting for a key or pad button, 2 applying it
  double controls_quitmenu = 0;
  double control_flash_timer = 0;
  double new_key = -1, new_gamepad_key = -1;
  std::array<double, 16> gamepad_controls{};

  // The hero boxes' party count: the controller's.
  HeroBoxParty party() const;
  // The submenu cursor `submenucoord[i]`.
  double& coord(double i);
  // One place back or forward over `count` places, wrapping around, with
  // the move sound; true when it moved.
  bool moveWrapped(double& cursor, double count, bool back, bool forward);
  // The same over the party's slots.
  bool moveOverParty(double& slot, bool back, bool forward);
  // True when the page's state is `s`.
  bool in(double s) const;
  void closeChooser(double back);
  // A page's first state cancelled: the cancel sound, and the top row with
  // no box chosen.
  void cancelToTopRow();
  // scr_dmenu_armor_selection_match: in the armour lists, both cursors agree.
  void scr_dmenu_armor_selection_match();

 private:
  void onCreate();
  void handlers();
  void topRow();
  void chooser();
  void wholeParty();
  void slide();
  void playRequests();
  void lowerBuffers();

  // Pages (their own files).
  void itemPage();
  void itemGridMoves(const Reals<kInventoryCells>& list, double cursor);
  void itemListConfirm(bool toss);
  void itemOptions();
  void keyItemConfirm();
  void useChosenItem();
  void tossChosenItem();
  void equipmentPage();
  void equipHero();
  void equipPiece();
  void equipList();
  void takeListEntry();
  void powerPage();
  void castChosenSpell();
  bool spellTooDear() const;
  void settingsPage();
  void settingsList();
  void volumeRow();
  void borderChoice();
  void returnToTitle();
  void controlsScreen();
  void catchKey();
  void catchPadButton();
  void applyCaught();
  void finishControls();
  void prepareBorder();

  void drawFrame();
  void drawTopRow();
  void drawItemPage();
  void drawEquipmentPage();
  void drawPowerPage();
  void drawSettingsPage();
  void drawControlsScreen();
};

// The menu behind a controller; null when none is installed.
DarkMenu* darkMenuOf(obj_darkcontroller& controller);

}  // namespace korvanith
