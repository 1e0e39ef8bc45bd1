/*
 * Puts a stick, three buttons and a settings button on the screen and maps them to virtual keys,
 * with a mode in which the player moves and scales them. scr_add_keys lays the touch areas over
 * the current layout, and each step reads those keys back to move the knob, answer the settings
 * button, fade and edit. The object sleeps until it wakes on Android or at a first touch, and does
 * nothing in its step or drawing before that. show and edit steer both the areas and the fades, so
 * a change to either has to be followed by a rebuild of the areas.
 */
#include "frame/touch/obj_mobilecontrols.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/input/input.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/fonts_map.hpp"
#include "frame/startup/platform_queries.hpp"

namespace korvanith {
namespace {

// Counted in steps: timer grows by one a step while the settings button is held and stops at this
// value.
constexpr double kLongPress = 30;
constexpr double kKnobRest = 9;
constexpr double kKnobGrip = 21;
// Each fade covers its range in about ten steps: 1 by 0.1, 0.4 by 0.04 and 0.9 by 0.09.
constexpr double kFadeControls = 0.1;
constexpr double kFadeDark = 0.04, kDarkOn = 0.4;
constexpr double kFadePanel = 0.09, kPanelOn = 0.9;
constexpr double kValueX = 477;
constexpr double kRowY[4] = {75, 121, 167, 213};
constexpr double kValueY[4] = {67, 113, 159, 205};
constexpr double kArrowsX = 459.5;
constexpr double kLabelX = 120, kTitleX = 200, kTitleY = 16;

// Never passes the target: from 0.95 towards 1 by 0.1 gives 1, and a value already there stays.
double towards(double value, double target, double step) {
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

// The first touch that is down, or -1.
int firstTouch(const engine::TouchInput& touch) {
  for (int i = 0; i < engine::kTouchPoints; ++i)
    if (touch.down(i)) return i;
  return -1;
}

std::string shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

}  // namespace

obj_mobilecontrols::~obj_mobilecontrols() {
  // The runtime keeps virtual keys beyond instances: a restart must not leave
  // this copy's areas pressing keys for nobody.
  removeKeys();
  // The settings area is not among keys_, so removeKeys leaves it and it has to go here.
  if (settingsKey_ >= 0 && game().input()) game().input()->removeVirtualKey(settingsKey_);
}

void obj_mobilecontrols::onCreate() {
  persistent = true;
  // The object persists over rooms, so a room that makes another would double it. The new copy
  // leaves before it reads the layout or wakes.
  if (game().world().count<obj_mobilecontrols>() > 1) {
    destroy();
    return;
  }
  // Assigns the layout part alone; the knob is rested afterwards because its place is derived from
  // the loaded position and scale.
  if (game().files()) static_cast<TouchLayout&>(*this) = loadTouchLayout(*game().files());
  restKnob();
  awake_ = is_android();
}

void obj_mobilecontrols::onRoomStart() {
  if (awake_) scr_add_keys();
}

void obj_mobilecontrols::removeKeys() {
  engine::Input* in = game().input();
  if (in)
    for (int i = 0; i < keyCount_; ++i) in->removeVirtualKey(keys_[static_cast<std::size_t>(i)]);
  keyCount_ = 0;
}

int obj_mobilecontrols::addKey(const TouchRect& r, int keyCode) {
  const int key = game().input()->addVirtualKey(r.x, r.y, r.w, r.h, keyCode);
  // removeKeys can take away only what is recorded here. Shown controls need twelve entries: four
  // drag areas and eight for play.
  if (key >= 0 && keyCount_ < static_cast<int>(keys_.size())) keys_[static_cast<std::size_t>(keyCount_++)] = key;
  return key;
}

void obj_mobilecontrols::scr_add_keys() {
  engine::Input* in = game().input();
  if (!in) return;
  // Dropping the old areas first lets this be called at any time, even every step, without piling
  // them up.
  removeKeys();
  addKey(zButtonRect(*this), touch_key::kDragZ);
  addKey(xButtonRect(*this), touch_key::kDragX);
  addKey(cButtonRect(*this), touch_key::kDragC);
  addKey(stickBaseRect(*this), touch_key::kDragStick);
  // edit is 0 in play, 1 while the layout is edited, and 2 just for the rebuild that ends editing,
  // when the settings area is left alone.
  if (edit == 0) {
    // One settings area, kept for good: only its size follows the layout.
    const TouchRect area = settingsRect(*this);
    if (settingsKey_ < 0 || !(area == settingsArea_)) {
      if (settingsKey_ >= 0) in->removeVirtualKey(settingsKey_);
      settingsKey_ = in->addVirtualKey(area.x, area.y, area.w, area.h, touch_key::kSettings);
      settingsArea_ = area;
    }
  }
  // While editing or hidden, the play keys are left out, so touching a button moves it or does
  // nothing, but does not press its key.
  if (edit == 1 || show == 0) return;
  addKey(zButtonRect(*this), touch_key::kZ);
  addKey(xButtonRect(*this), touch_key::kX);
  addKey(cButtonRect(*this), touch_key::kC);
  addKey(stickUpRect(*this), touch_key::kUp);
  addKey(stickRightRect(*this), touch_key::kRight);
  addKey(stickLeftRect(*this), touch_key::kLeft);
  addKey(stickDownRect(*this), touch_key::kDown);
  addKey(stickWholeRect(*this), touch_key::kStick);
}

// The order carries a change through in one step: a long press sets edit in answerSettingsButton,
// and editLayout then rebuilds the areas without the play keys.
void obj_mobilecontrols::onStep() {
  if (!awake_) wakeOnTouch();
  if (!awake_ || !game().input()) return;
  followKnob();
  answerSettingsButton();
  fade();
  if (edit == 1) editLayout();
}

void obj_mobilecontrols::wakeOnTouch() {
  const engine::Input* in = game().input();
  if (!in || firstTouch(in->touch()) < 0) return;
  awake_ = true;
  scr_add_keys();
}

void obj_mobilecontrols::restKnob() {
  analog_center_x = analog_posx + kKnobRest * analog_scale;
  analog_center_y = analog_posy + kKnobRest * analog_scale;
}

void obj_mobilecontrols::followKnob() {
  const engine::Input& in = *game().input();
  if (!in.keyDown(touch_key::kStick)) {
    restKnob();
    return;
  }
  // The touch that holds the stick, so that a thumb on a button elsewhere
  // does not pull the knob away.
  const TouchRect zone = stickWholeRect(*this);
  const engine::TouchInput& touch = in.touch();
  for (int i = 0; i < engine::kTouchPoints; ++i) {
    if (!touch.down(i) || !zone.contains(touch.x(i), touch.y(i))) continue;
    const TouchRect base = stickBaseRect(*this);
    // Each axis follows by itself: a touch beyond the base sideways leaves x as it was while y may
    // still move. At scale 2 the grip is 42, so a touch at x 100 puts the knob at 58.
    if (touch.x(i) >= base.x && touch.x(i) <= base.x + base.w) analog_center_x = touch.x(i) - kKnobGrip * analog_scale;
    if (touch.y(i) >= base.y && touch.y(i) <= base.y + base.h) analog_center_y = touch.y(i) - kKnobGrip * analog_scale;
    return;
  }
}

void obj_mobilecontrols::answerSettingsButton() {
  const engine::Input& in = *game().input();
  if (in.keyDown(touch_key::kSettings)) timer = std::min(kLongPress, timer + 1);
  if (!in.keyReleased(touch_key::kSettings)) return;
  // The press is judged at its release: 12 steps held count as short, 30 or more as long.
  const bool longPress = timer >= kLongPress;
  if (edit == 0) {
    if (longPress) {
      // Editing needs the controls in view, so a long press shows them even when they were hidden.
      show = 1;
      edit = 1;
    } else {
      show = show == 0 ? 1 : 0;
      scr_add_keys();
    }
  } else if (longPress) {
    // Back to the default layout, still in edit mode; nothing is written until a short press saves
    // and leaves.
    static_cast<TouchLayout&>(*this) = TouchLayout{};
  } else {
    if (game().files()) saveTouchLayout(*game().files(), *this);
    // The value 2 lets scr_add_keys bring the play keys back, which 1 would prevent, and skip the
    // settings area, whose release is being answered here.
    edit = 2;
    scr_add_keys();
    edit = 0;
  }
  timer = 0;
}

void obj_mobilecontrols::fade() {
  opacity = towards(opacity, show == 1 ? 1.0 : 0.0, kFadeControls);
  black_fade = towards(black_fade, edit == 1 ? kDarkOn : 0.0, kFadeDark);
  text_black_fade = towards(text_black_fade, edit == 1 ? kPanelOn : 0.0, kFadePanel);
}

void obj_mobilecontrols::editLayout() {
  // Rebuilt each step, since the areas must follow a layout that dragging and the panel's arrows
  // change.
  scr_add_keys();
  const engine::Input& in = *game().input();
  const engine::TouchInput& touch = in.touch();
  const int first = firstTouch(touch);
  if (first >= 0) {
    const double tx = touch.x(first), ty = touch.y(first);
    // The grip grows with the scale, so the finger holds the same spot of the button at any size.
    const double bx = kButtonGripX * button_scale, by = kButtonGripY * button_scale;
    if (in.keyDown(touch_key::kDragZ)) {
      zx = tx - bx;
      zy = ty - by;
    }
    if (in.keyDown(touch_key::kDragX)) {
      xx = tx - bx;
      xy = ty - by;
    }
    if (in.keyDown(touch_key::kDragC)) {
      cx = tx - bx;
      cy = ty - by;
    }
    if (in.keyDown(touch_key::kDragStick)) {
      analog_posx = tx - kAnalogGrip * analog_scale;
      analog_posy = ty - kAnalogGrip * analog_scale;
    }
  }
  // Looks at new presses, not held touches, so one tap changes a value once; here every touch
  // point counts, not just the first.
  for (int i = 0; i < engine::kTouchPoints; ++i)
    if (touch.pressed(i)) applyPanelArrow(*this, panelArrowAt(touch.x(i), touch.y(i)));
}

void obj_mobilecontrols::onDrawGui() {
  if (!awake_ || !game().graphics()) return;
  // The panel goes first so that its darkening lies under the controls being edited.
  drawPanel();
  drawControls();
}

void obj_mobilecontrols::drawPanel() {
  engine::Graphics& gfx = *game().graphics();
  // Alpha and colour are put back at the end, and the font inside its block, so that later drawing
  // does not inherit them.
  const double oldAlpha = gfx.alpha();
  const uint32_t oldColour = gfx.colour();
  if (black_fade > 0) {
    gfx.setColour(0);
    gfx.setAlpha(black_fade);
    gfx.drawRectangle(0, 0, kTouchPictureWidth, kTouchPictureHeight, false);
  }
  if (text_black_fade > 0) {
    engine::Sprites& sprites = game().sprites();
    const engine::SpriteIndex title = sprites.get("spr_mobilecontrols_title");
    const engine::SpriteIndex labels = sprites.get("spr_mobilecontrols_labels");
    const engine::SpriteIndex arrows = sprites.get("spr_mobilecontrols_arrows");
    const double a = text_black_fade;
    game().drawSpriteExt(title, 0, kTitleX, kTitleY, 1, 1, 0, 0xFFFFFF, a);
    // The order must match the images of the labels sprite, because row picks the value, the label
    // image and the heights alike.
    const std::string values[4] = {shown(button_scale), shown(analog_scale), joystick_type == 1 ? "DOT" : "BIG",
                                   shown(controls_opacity)};
    const int oldFont = gfx.font();
    gfx.setFont(gfx.fonts().find(fontRegistryKey("main", "en")));
    gfx.setColour(0xFFFFFF);
    gfx.setAlpha(a);
    for (int row = 0; row < 4; ++row) {
      game().drawSpriteExt(labels, row, kLabelX, kRowY[row], 1, 1, 0, 0xFFFFFF, a);
      game().drawSpriteExt(arrows, 0, kArrowsX, kRowY[row], 1, 1, 0, 0xFFFFFF, a);
      gfx.drawTextTransformed(kValueX, kValueY[row], values[row], 2, 2, 0);
    }
    gfx.setFont(oldFont);
  }
  gfx.setAlpha(oldAlpha);
  gfx.setColour(oldColour);
}

void obj_mobilecontrols::drawControls() {
  const engine::Input* in = game().input();
  // Gives the image to draw, 1 while the key is held and 0 otherwise. The input is tested here
  // because onDrawGui checks only the graphics.
  auto down = [in](int key) { return in && in->keyDown(key) ? 1.0 : 0.0; };
  engine::Sprites& sprites = game().sprites();
  // The player's chosen opacity times the show fade: 0.5 chosen and 0.4 faded in draws at 0.2.
  const double a = controls_opacity * opacity;
  if (a > 0) {
    game().drawSpriteExt(sprites.get("spr_mobilecontrols_z"), down(touch_key::kZ), zx, zy, button_scale,
                         button_scale, 0, 0xFFFFFF, a);
    game().drawSpriteExt(sprites.get("spr_mobilecontrols_x"), down(touch_key::kX), xx, xy, button_scale,
                         button_scale, 0, 0xFFFFFF, a);
    game().drawSpriteExt(sprites.get("spr_mobilecontrols_c"), down(touch_key::kC), cx, cy, button_scale,
                         button_scale, 0, 0xFFFFFF, a);
    game().drawSpriteExt(sprites.get("spr_mobilecontrols_analog"), joystick_type, analog_posx, analog_posy,
                         analog_scale, analog_scale, 0, 0xFFFFFF, a);
    game().drawSpriteExt(sprites.get("spr_mobilecontrols_knob"), joystick_type, analog_center_x, analog_center_y,
                         analog_scale, analog_scale, 0, 0xFFFFFF, a);
  }
  // The settings button stays visible while the controls are hidden.
  game().drawSpriteExt(sprites.get("spr_mobilecontrols_settings"), down(touch_key::kSettings), settingsx, settingsy,
                       button_scale, button_scale, 0, 0xFFFFFF, controls_opacity);
}

// The virtual key numbers and awake_ are not walked; the numbers are handles that the input gave
// out.
void obj_mobilecontrols::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, settingsx);
  ENGINE_FIELD(v, settingsy);
  ENGINE_FIELD(v, analog_center_x);
  ENGINE_FIELD(v, analog_center_y);
  ENGINE_FIELD(v, show);
  ENGINE_FIELD(v, edit);
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, opacity);
  ENGINE_FIELD(v, black_fade);
  ENGINE_FIELD(v, text_black_fade);
}

ENGINE_REGISTER_OBJECT(obj_mobilecontrols);

}  // namespace korvanith
