/*
 * Runs the dark-world menu from step to step: it opens and closes pages, moves the cursors,
 * chooses party members and slides the bars. Each step first lets the handlers act on the shared
 * game state, then moves the bars, plays the requested sounds and lowers the input buffers. menuno
 * picks the page and submenu the state inside it, and both are shared with the page code, the
 * chooser and the drawing. A handler that takes a press must raise the matching buffer, since
 * later handlers in the same step see the same press.
 */
#include "party/darkmenu/dark_menu.hpp"

#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/input/pad_constants.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/darkmenu/menu_sounds.hpp"
#include "party/heal/heal.hpp"
#include "party/inventory/caches.hpp"
#include "party/party_members.hpp"

namespace korvanith {
namespace {

namespace gp = engine::gp;

constexpr double kTopBarHeight = 80, kPanelHeight = 60;
constexpr double kSlideStep = 30, kSlideNear = 40, kSlideDivisor = 2.5;
// The top row's positions: items, equipment, (talk, never reached), power, settings.
constexpr double kFirstPage = 0, kTalkPlace = 2, kLastPage = 4;

std::unique_ptr<DarkMenuBehind> makeDarkMenu(obj_darkcontroller& controller) {
  return std::make_unique<DarkMenu>(controller);
}

// Every controller gets its menu: the overworld knows only the interface.
const bool kInstalled = (installDarkMenu(&makeDarkMenu), true);

// One frame of a bar growing toward `full`: by 30 while far, then by the
// rest / 2.5 to the nearest whole number, and the last pixel at once.
double grow(double h, double full) {
  // A bar going to 80 passes 30, 60, 68, 73, 76, 78 and 79. The last pixel needs this case: a gap
  // of 1 divided by 2.5 rounds to 0, and the bar would stay at 79.
  if (!engine::rlt(h, full - 1)) return full;
  const double gap = full - h;
  return h + (engine::rle(gap, kSlideNear) ? engine::round(gap / kSlideDivisor) : kSlideStep);
}

}  // namespace

DarkMenu::DarkMenu(obj_darkcontroller& controller) : self(controller) { onCreate(); }

// The cast also gives null when the controller has a menu of some other type.
DarkMenu* darkMenuOf(obj_darkcontroller& controller) { return dynamic_cast<DarkMenu*>(controller.behind()); }

void DarkMenu::onCreate() {
  (void)kInstalled;
  GameState& g = global();
  self.depth = kDarkMenuDepth;
  xx = self.game().room().view.x;
  yy = self.game().room().view.y;
  g.fighting = 0;
  g.submenu = 0;
  g.charselect = -1;
  g.submenucoord.fill(0);
  recountParty();
  prepareBorder();
  // The pad buttons that can be bound, in the order the controls screen
  // catches them (the last pressed in a frame wins).
  gamepad_controls = {gp::face1,     gp::face2,      gp::face3,  gp::face4, gp::shoulderl, gp::shoulderlb,
                      gp::shoulderr, gp::shoulderrb, gp::select, gp::start, gp::stickl,    gp::stickr,
                      gp::padu,      gp::padd,       gp::padl,   gp::padr};
}

// Hands the fields to the visitor by name; those inside boxes and caller go under their bare
// names. The three sound requests are left out, and the end of each step clears them anyway.
void DarkMenu::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, xx);
  ENGINE_FIELD(v, yy);
  ENGINE_FIELD(v, tp);
  ENGINE_FIELD(v, bp);
  ENGINE_FIELD(v, drawchar);
  v.visit("hpcolor", engine::fieldRef(boxes.hpcolor));
  v.visit("bcolor", engine::fieldRef(boxes.bcolor));
  v.visit("mmy", engine::fieldRef(boxes.mmy));
  ENGINE_FIELD(v, onebuffer);
  ENGINE_FIELD(v, upbuffer);
  ENGINE_FIELD(v, downbuffer);
  ENGINE_FIELD(v, deschaver);
  ENGINE_FIELD(v, cur_jewel);
  ENGINE_FIELD(v, menusiner);
  ENGINE_FIELD(v, pagemax);
  ENGINE_FIELD(v, hold_up);
  ENGINE_FIELD(v, hold_down);
  ENGINE_FIELD(v, dograndom);
  ENGINE_FIELD(v, sndbuffer);
  ENGINE_FIELD(v, volume_steps);
  ENGINE_FIELD(v, border_text);
  ENGINE_FIELD(v, selected_border);
  ENGINE_FIELD(v, check_border);
  ENGINE_FIELD(v, border_select);
  ENGINE_FIELD(v, control_select_con);
  ENGINE_FIELD(v, controls_quitmenu);
  ENGINE_FIELD(v, control_flash_timer);
  ENGINE_FIELD(v, new_key);
  ENGINE_FIELD(v, new_gamepad_key);
  v.visit("usable", engine::fieldRef(caller.usable));
}

HeroBoxParty DarkMenu::party() const {
  HeroBoxParty p;
  p.chartotal = self.chartotal;
  p.havechar = self.havechar;
  p.charpos = self.charpos;
  return p;
}

// Returns a reference, so callers can write the cursor through it. An index outside the table is
// clamped to the nearest cell: -1 reaches cell 0.
double& DarkMenu::coord(double i) {
  return global().submenucoord[static_cast<std::size_t>(engine::clamp(i, 0, kSubmenuCells - 1))];
}

// With a count of 3, back from 0 gives 2 and forward from 2 gives 0. Both directions together
// cancel out, yet still ask for the sound and return true.
bool DarkMenu::moveWrapped(double& cursor, double count, bool back, bool forward) {
  if (back) cursor = engine::rle(cursor, 0) ? count - 1 : cursor - 1;
  if (forward) cursor = engine::rge(cursor, count - 1) ? 0 : cursor + 1;
  if (back || forward) movenoise = 1;
  return back || forward;
}

bool DarkMenu::moveOverParty(double& slot, bool back, bool forward) {
  // At least one place, because a count of 0 would send the cursor to -1 on a move back.
  return moveWrapped(slot, std::max(1.0, self.chartotal), back, forward);
}

bool DarkMenu::in(double s) const { return engine::req(global().submenu, s); }

void DarkMenu::step() {
  GameState& g = global();
  xx = self.game().room().view.x;
  yy = self.game().room().view.y;
  if (engine::req(g.interact, kMenuOpen)) {
    // Set before the handlers, because topRow clears it to close the menu; set afterwards, it
    // would undo the closing. slide then starts to shrink the bars in this same step.
    self.charcon = 1;
    handlers();
  }
  if (engine::req(g.interact, kMenuActionWaits) && !d_ex()) g.interact = 0;
  slide();
  playRequests();
  lowerBuffers();
}

// The order matters, as each test reads the current state. The top row comes last, so a page it
// opens is first handled in the next step, while a page that cancels back to it lets it run in
// this one.
void DarkMenu::handlers() {
  const GameState& g = global();
  if (in(submenus::kItemTarget) || in(submenus::kSpellTarget)) chooser();
  if (in(submenus::kItemWholeParty) || in(submenus::kTossQuestion)) wholeParty();
  if (engine::req(g.menuno, menuno::kSettings)) settingsPage();
  if (engine::req(g.menuno, menuno::kPower)) powerPage();
  if (engine::req(g.menuno, menuno::kItems)) itemPage();
  if (engine::req(g.menuno, menuno::kEquipment)) equipmentPage();
  if (engine::req(g.menuno, menuno::kTopRow)) topRow();
}

void DarkMenu::topRow() {
  GameState& g = global();
  g.submenu = 0;
  double& cursor = g.menucoord[0];
  if (left_p() > 0.5) {
    // The places used are 0, 1, 3 and 4. Left from 0 wraps to 4, and left from 3 lands on 2 and is
    // moved on to 1.
    cursor = engine::req(cursor, kFirstPage) ? kLastPage : cursor - 1;
    if (engine::req(cursor, kTalkPlace)) cursor -= 1;
    movenoise = 1;
  }
  if (right_p() > 0.5) {
    cursor = engine::req(cursor, kLastPage) ? kFirstPage : cursor + 1;
    if (engine::req(cursor, kTalkPlace)) cursor += 1;
    movenoise = 1;
  }
  if (button1_p() && engine::rlt(onebuffer, 0) && engine::rlt(self.twobuffer, 0)) {
    selectnoise = 1;
    onebuffer = 2;
    // Page numbers are one above the places: place 0 opens page 1, place 3 opens page 4.
    g.menuno = cursor + 1;
    if (engine::req(g.menuno, menuno::kItems)) {
      g.submenu = submenus::kItemOptions;
      for (double i = submenus::kItemOptions; i <= submenus::kKeyItemList; i += 1) coord(i) = 0;
    } else if (engine::req(g.menuno, menuno::kEquipment)) {
      // The equipment caches are filled anew on each opening, before the page reads them.
      scr_weaponinfo_all(caller);
      scr_armorinfo_all(caller);
      scr_weaponinfo_mine(caller);
      scr_armorinfo_mine(caller);
      for (double i = submenus::kEquipHero; i <= submenus::kArmor2List; i += 1) coord(i) = 0;
      pagemax = {0, 0};
      g.submenu = submenus::kEquipHero;
      g.charselect = 0;
    } else if (engine::req(g.menuno, menuno::kPower)) {
      g.submenu = submenus::kPowerHero;
      scr_spellinfo_all();
    } else if (engine::req(g.menuno, menuno::kSettings)) {
      g.submenu = submenus::kSettingsList;
      coord(submenus::kSettingsList) = 0;
    }
    return;
  }
  if ((button2_p() && engine::rlt(self.twobuffer, 0)) || (button3_p() && engine::rlt(self.threebuffer, 0))) {
    g.menuno = menuno::kClosed;
    g.interact = 0;
    self.charcon = 0;
    deschaver = 0;
    self.game().world().with<obj_mainchara>([](obj_mainchara& p) {
      p.threebuffer = 2;
      p.twobuffer = 2;
    });
  }
}

void DarkMenu::chooser() {
  GameState& g = global();
  // Read before the confirm, since using the item or casting the spell may change submenu.
  const bool forSpell = in(submenus::kSpellTarget);
  double& cursor = coord(g.submenu);
  g.charselect = cursor;
  for (std::size_t s = 0; s < kPartySlots; ++s) g.faceaction[s] = engine::req(cursor, s) ? kFaceChosen : 0;
  moveOverParty(cursor, left_p() > 0.5, right_p() > 0.5);
  g.charselect = cursor;
  if (button1_p() && engine::rlt(onebuffer, 0) && engine::rlt(self.twobuffer, 0)) {
    onebuffer = 2;
    if (forSpell) {
      castChosenSpell();
    } else {
      useChosenItem();
    }
  }
  // The confirm above may have left the chooser; closing it then would overwrite the new state.
  if (!in(submenus::kItemTarget) && !in(submenus::kSpellTarget)) return;
  const bool cancel = button2_p() && engine::rlt(self.twobuffer, 0) && engine::rlt(onebuffer, 0);
  // A spell that costs too much closes the chooser even without a cancel press.
  if (cancel || (forSpell && spellTooDear())) closeChooser(forSpell ? submenus::kSpellList : submenus::kItemUseList);
}

void DarkMenu::cancelToTopRow() {
  GameState& g = global();
  cancelnoise = 1;
  // topRow still runs in this step and sees the same cancel press; without this buffer it would
  // close the whole menu.
  self.twobuffer = 2;
  g.menuno = menuno::kTopRow;
  g.submenu = 0;
  g.charselect = -1;
}

void DarkMenu::closeChooser(double back) {
  GameState& g = global();
  cancelnoise = 1;
  const double slot = g.charselect;
  // charselect can be -1 for no slot, which must not be used as an index. The face is reset first,
  // while the chosen slot is still known.
  if (slot >= 0 && slot < static_cast<double>(kPartySlots)) g.faceaction[static_cast<std::size_t>(slot)] = 0;
  g.charselect = -1;
  self.twobuffer = 2;
  g.submenu = back;
}

// Serves both an item for everyone and the toss question. All faces are marked again on each step
// in these states, so leaving has to clear them.
void DarkMenu::wholeParty() {
  GameState& g = global();
  const bool toss = in(submenus::kTossQuestion);
  g.charselect = kWholePartySelected;
  g.faceaction.fill(kFaceChosen);
  if (button1_p() && engine::rlt(onebuffer, 0)) {
    if (toss) {
      tossChosenItem();
    } else {
      onebuffer = 2;
      g.faceaction.fill(0);
      useChosenItem();
    }
    return;
  }
  if (button2_p() && engine::rlt(self.twobuffer, 0)) {
    cancelnoise = 1;
    self.twobuffer = 2;
    g.faceaction.fill(0);
    g.charselect = -1;
    g.submenu = toss ? submenus::kItemTossList : submenus::kItemUseList;
  }
}

// Opening and closing follow charcon. The bottom panel grows whenever charcon is 1, the top bar
// only while interact also says the menu is open.
void DarkMenu::slide() {
  GameState& g = global();
  if (engine::req(self.charcon, 1)) {
    drawchar = 1;
    if (engine::req(g.interact, kMenuOpen)) tp = grow(tp, kTopBarHeight);
    bp = grow(bp, kPanelHeight);
    return;
  }
  if (engine::req(self.charcon, 0)) {
    // From 80 the bar goes to 48, 18 and -12, and the step after that sets it to 0, so a height
    // can be below 0 for one step.
    if (tp > 0)
      tp -= engine::rge(tp, kTopBarHeight) ? engine::round(tp / kSlideDivisor) : kSlideStep;
    else
      tp = 0;
    if (bp > 0) {
      bp -= engine::rge(bp, kSlideNear) ? engine::round(bp / kSlideDivisor) : kSlideStep;
    } else {
      bp = 0;
      // Drawing is switched off only once the panel is gone, so the closing slide stays visible.
      // From 60 it passes 36, 6 and -24 first.
      drawchar = 0;
    }
  }
}

void DarkMenu::playRequests() {
  if (engine::truthy(movenoise)) snd_play(menu_sounds::kMove);
  if (engine::truthy(selectnoise)) snd_play(menu_sounds::kSelect);
  if (engine::truthy(cancelnoise)) snd_play(menu_sounds::kCancel);
  // Clearing the requests makes each sound play once, however many handlers asked for it.
  movenoise = selectnoise = cancelnoise = 0;
}

// Runs last in every step, with the menu open or not, and the buffers go on falling below 0. A
// buffer set to 2 reads 1 and then 0 in the next two steps, which refuse the press, and -1 in the
// third, which takes it.
void DarkMenu::lowerBuffers() {
  onebuffer -= 1;
  self.twobuffer -= 1;
  self.threebuffer -= 1;
  upbuffer -= 1;
  downbuffer -= 1;
}

}  // namespace korvanith
