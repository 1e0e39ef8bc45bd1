/*
 * Runs the robot builder as a chain of phases in `con`: the intro lines, the robot's appearance,
 * the menus, and the closing. During the menus `menu` picks the one handler that reads the keys,
 * and the choices go straight into the robot record, from which the stars and labels are rebuilt
 * each step. The intro's clock waits for `logocon` 2, which the drawing code sets once the logo
 * has faded in. When the player agrees, the star counts pass to the event object and the builder
 * fades out and destroys itself.
 */
#include "story/field/robot/obj_zuvivocontroller.hpp"

#include <algorithm>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/game_state.hpp"
#include "story/field/robot/builder_texts.hpp"
#include "story/field/robot/obj_zuvivomachine.hpp"
#include "story/field/robot/obj_zuvivomaker_event.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_zuvivocontroller);

namespace {

constexpr double kTextStep = 0.05;
constexpr double kIntroFrames = 180;
// Each line has 20 counts to fade in, the first from 51 to 70, and 20 steps of 0.05 bring its
// alpha from 0 to 1.
constexpr double kLine1From = 50, kLine1To = 70, kLine2From = 110, kLine2To = 130;
constexpr double kRobotStep = 0.1, kRobotFade = 0.03, kSongFadeFrames = 40, kClosingFrames = 40;
constexpr int kFinishRow = 3;

}  // namespace

void obj_zuvivocontroller::onCreate() {
  // Reset before labels() reads the record, so the first menu texts are built from the cleared
  // one.
  robot::clearRecord();
  stat.fill(0);
  const engine::ViewSpec& view = game().room().view;
  xx = view.x;
  yy = view.y;
  ww = view.w;
  hh = view.h;
  labels();
  auto* shown = game().world().create<obj_zuvivomachine>(xx + ww / 2.5, yy + hh / 3);
  shown->a = 0;
  zuvivo = shown->id;
}

engine::Instance* obj_zuvivocontroller::robotShown() { return game().world().find(zuvivo); }

// A new press steps at once, then every second frame while held: the buffer goes 0 to 1 with a
// step, then 2, then 3, which steps again and returns to 1. So frames 1, 3 and 5 move the colour.
// Releasing both keys clears the buffer for the next press.
void obj_zuvivocontroller::holdColourKeys(bool right, bool left, double& colorbuffer, double& colour) {
  auto held = [&](double step) {
    if (engine::req(colorbuffer, 0)) colour += step;
    colorbuffer += 1;
    if (colorbuffer >= 3) {
      colour += step;
      colorbuffer = 1;
    }
  };
  if (right) held(1);
  if (left) held(-1);
  if (!right && !left) colorbuffer = 0;
}

bool obj_zuvivocontroller::confirmed() const { return button1_p() && buffer1 < 0; }
bool obj_zuvivocontroller::cancelled() const { return button2_p() && buffer2 < 0; }
// Locks both buttons, so the press that leaves one menu is not taken up by the next. A lockout of
// 3 would refuse the next three steps and accept on the fourth, as the buffers must fall below 0.
void obj_zuvivocontroller::lockBoth() { buffer1 = buffer2 = kLockout; }

bool obj_zuvivocontroller::everyPartChosen() const {
  for (int row = 0; row < robot::kRows; ++row)
    if (robot::partOfRow(row) < 0) return false;
  return true;
}

// Each phase runs from the frame after the one that entered it.
void obj_zuvivocontroller::onStep() {
  const double phase = con;
  intro();
  if (engine::req(phase, kRobotIn)) robotIn();
  if (engine::req(phase, kMenus)) {
    countStars();
    // One handler runs per step even if it changes `menu`, so a newly opened menu first reads the
    // keys on the next step.
    if (engine::req(menu, kMainMenu))
      mainMenu();
    else if (menu >= kFirstColour && menu < kFirstPartList)
      colourMenu();
    else if (menu >= kFirstPartList && menu < kConfirmation)
      partList();
    else if (engine::req(menu, kConfirmation))
      confirmation();
  }
  labels();
  buffer1 -= 1;
  buffer2 -= 1;
  // Kept last because it may destroy this object.
  if (engine::req(phase, kClosing)) closing();
}

void obj_zuvivocontroller::intro() {
  if (engine::req(logocon, 2) && introtimer < kIntroFrames) {
    introtimer += 1;
    // The clock stops at 180, which keeps the fade-out below running on later steps. `con` moves
    // on only from the intro phase.
    if (introtimer >= kIntroFrames) {
      introtimer = kIntroFrames;
      if (engine::req(con, kIntro)) con = kRobotIn;
    }
  }
  if (introtimer > kLine1From && introtimer <= kLine1To) textalpha1 += kTextStep;
  if (introtimer > kLine2From && introtimer <= kLine2To) textalpha2 += kTextStep;
  // Faded out, the lines stay at 0: their place follows their alpha, and
  // a line fading on for ever would slide off the screen.
  if (introtimer >= kIntroFrames) {
    textalpha1 = std::max(0.0, textalpha1 - kTextStep);
    textalpha2 = std::max(0.0, textalpha2 - kTextStep);
  }
}

void obj_zuvivocontroller::robotIn() {
  auto* shown = game().world().find<obj_zuvivomachine>(zuvivo);
  // Without the robot there is nothing to fade in, so the menus open at once and the builder does
  // not stall.
  if (!shown) {
    con = kMenus;
    return;
  }
  shown->a += kRobotStep;
  // Ten additions of 0.1 come to slightly less than 1 in floating point, hence the tolerance.
  if (shown->a >= 1 - 1e-9) {
    shown->a = 1;
    con = kMenus;
  }
}

void obj_zuvivocontroller::countStars() {
  stat = robot::countStars({robot::partOfRow(0), robot::partOfRow(1), robot::partOfRow(2)});
}

void obj_zuvivocontroller::mainMenu() {
  if (left_p()) menucoord1x = 0;
  // The last row has no colour entry. Right is refused there, and down stops one row earlier in
  // column 1; the column is settled first so that the row limit fits it.
  if (right_p() && !engine::req(menucoord1y, kFinishRow)) menucoord1x = 1;
  if (up_p()) menucoord1y = std::max(0.0, menucoord1y - 1);
  if (down_p()) {
    const double lowest = engine::req(menucoord1x, 1) ? kFinishRow - 1 : kFinishRow;
    menucoord1y = std::min(lowest, menucoord1y + 1);
  }
  if (!confirmed()) return;
  lockBoth();
  const int row = static_cast<int>(menucoord1y);
  if (engine::req(menucoord1x, 0)) {
    if (row < robot::kRows)
      menu = kFirstPartList + row;
    else if (everyPartChosen())
      menu = kConfirmation;
  } else if (row < robot::kRows && robot::partOfRow(row) >= 0) {
    menu = kFirstColour + row;
  }
}

void obj_zuvivocontroller::partList() {
  const auto row = static_cast<std::size_t>(menu - kFirstPartList);
  double& cursor = menucoord2[row];
  // Simply opening a list therefore gives its row a part, and leaving with either button keeps it.
  robot::partOfRow(static_cast<int>(row)) = cursor;
  if (up_p()) cursor = std::max(0.0, cursor - 1);
  if (down_p()) cursor = std::min(static_cast<double>(robot::kOptions - 1), cursor + 1);
  if (confirmed() || cancelled()) {
    menu = kMainMenu;
    lockBoth();
  }
}

void obj_zuvivocontroller::colourMenu() {
  double& colour = robot::colourOfRow(static_cast<int>(menu - kFirstColour));
  holdColourKeys(right_h() != 0, left_h() != 0, colorbuffer, colour);
  // The ends join: one step past the last colour gives 0, and one below 0 gives the last.
  if (colour > robot::kColours - 1) colour = 0;
  if (colour < 0) colour = robot::kColours - 1;
  if (confirmed() || cancelled()) {
    menu = kMainMenu;
    lockBoth();
  }
}

void obj_zuvivocontroller::confirmation() {
  if (left_p() || right_p()) endcoord = engine::req(endcoord, 0) ? 1 : 0;
  if (confirmed()) {
    lockBoth();
    if (engine::req(endcoord, 0)) {
      // The stars are copied to the event object now, while this one still exists. The music fades
      // over 40 frames, as long as the closing lasts.
      if (auto* scene = game().world().first<obj_zuvivomaker_event>()) scene->stat = stat;
      mus_volume(global().currentsong[1], 0, kSongFadeFrames);
      ctimer = 0;
      menu = kNoMenu;
      con = kClosing;
    } else {
      menu = kMainMenu;
    }
  } else if (cancelled()) {
    lockBoth();
    menu = kMainMenu;
  }
}

void obj_zuvivocontroller::closing() {
  // Forty steps of 0.03 take off 1.2, more than the 1 it reached, so the fade is complete before
  // the robot is destroyed.
  if (auto* shown = game().world().find<obj_zuvivomachine>(zuvivo)) shown->a -= kRobotFade;
  logocon = 3;
  ctimer += 1;
  if (ctimer >= kClosingFrames) {
    if (engine::Instance* shown = robotShown()) shown->destroy();
    destroy();
  }
}

// Needs the current record, so onStep() calls it after the menu handlers and the frame's drawing
// shows their changes.
void obj_zuvivocontroller::labels() {
  for (int row = 0; row < robot::kRows; ++row) {
    const double part = robot::partOfRow(row);
    mtxt[static_cast<std::size_t>(row)] =
        part >= 0 ? robot::partName(row, static_cast<int>(part)) : robot::noPartText();
    menutext1[0][static_cast<std::size_t>(row)] = robot::rowLabel(row) + mtxt[static_cast<std::size_t>(row)];
    menutext1[1][static_cast<std::size_t>(row)] = robot::colourLabel(row);
  }
  menutext1[0][kFinishRow] = robot::finishLabel();
  menutext1[1][kFinishRow] = "";
}

void obj_zuvivocontroller::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, menu);
  ENGINE_FIELD(v, menucoord1x);
  ENGINE_FIELD(v, menucoord1y);
  ENGINE_FIELD(v, menucoord2);
  ENGINE_FIELD(v, endcoord);
  ENGINE_FIELD(v, buffer1);
  ENGINE_FIELD(v, buffer2);
  ENGINE_FIELD(v, colorbuffer);
  ENGINE_FIELD(v, stat);
  ENGINE_FIELD(v, logocon);
  ENGINE_FIELD(v, logoalpha);
  ENGINE_FIELD(v, introtimer);
  ENGINE_FIELD(v, textalpha1);
  ENGINE_FIELD(v, textalpha2);
  ENGINE_FIELD(v, zuvivo);
  ENGINE_FIELD(v, ctimer);
  ENGINE_FIELD(v, mtxt);
}

}  // namespace korvanith
