#include "frame/input/obj_gamecontroller.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/platform/platform.hpp"
#include "frame/state/game_state.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/input/pad_bindings.hpp"
#include "frame/input/pad_globals.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/startup/service_objects.hpp"

namespace korvanith {
namespace {

// One DualSense model that some systems report without a usable mapping;
// it gets its own, and is named as the DualSense it is.
constexpr const char* kRemapGuid = "4c05e60c000000000000504944564944";
constexpr const char* kDualSense = "DualSense Wireless Controller";
constexpr const char* kRemapBindings =
    "a:b1,b:b2,x:b0,y:b3,back:b8,start:b9,leftstick:b10,rightstick:b11,leftshoulder:b4,rightshoulder:b5,"
    "dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,rightx:a2,righty:a5,lefttrigger:a3,"
    "righttrigger:a4,";

constexpr const char* kNoPad = "N/A";

// A pad index from an event; -1 (no pad) when it is missing or not a slot.
int padIndexOf(const engine::ValueMap& data, const char* key) {
  const double v = engine::realOr(data, key, -1);
  return std::isfinite(v) && v >= 0 && v < 1e6 ? static_cast<int>(v) : -1;
}

}  // namespace

void obj_gamecontroller::onCreate() {
  if (game().world().count<obj_gamecontroller>() > 1) {
    destroy();
    return;
  }
  persistent = true;
  if (!padGlobals().gamepad_type) padGlobals().gamepad_type = kNoPad;
  // Pads plugged in before the manager existed were reported to nobody:
  // they are reported again, and taken as any discovery is.
  if (game().input()) game().input()->pads().rediscover();
}

void obj_gamecontroller::onAsync(const engine::AsyncEvent& event) {
  if (event.kind == engine::AsyncKind::Dialog) {
    if (appletFor_ != AppletFor::Nothing && engine::realOr(event.data, "id", -2) == appletRequest_)
      appletAnswered(event.data);
    return;
  }
  if (event.kind != engine::AsyncKind::System) return;
  const std::string type = engine::stringOr(event.data, "event_type", "");
  engine::logLine("***** Event = " + type);
  if (type == "gamepad discovered") discovered(padIndexOf(event.data, "pad_index"));
  else if (type == "gamepad lost") lost(padIndexOf(event.data, "pad_index"));
}

void obj_gamecontroller::onAlarm(int index) {
  // An applet still open keeps its events out, whatever an earlier alarm says.
  if (index == 0 && appletFor_ == AppletFor::Nothing) is_connecting_controller = 0;
}

void obj_gamecontroller::discovered(int pad) {
  if (is_connecting_controller == 1) return;
  const engine::Input* in = game().input();
  if (!in || !in->padConnected(pad)) return;
  gamepad_id = pad;
  if (scr_is_switch_os() && is_connecting_controller < 2) {
    openApplet(AppletFor::Discovery);
    return;
  }
  alarm[0] = 1;
  gamepad_active = 1;
  takePad(pad);
}

void obj_gamecontroller::lost(int pad) {
  if (pad != gamepad_id || is_connecting_controller > 0) return;
  gamepad_active = 0;
  if (scr_is_switch_os()) openApplet(AppletFor::Loss);
  // The next pad found counts as a change of type, even the same model.
  padGlobals().gamepad_type = kNoPad;
}

void obj_gamecontroller::openApplet(AppletFor why) {
  engine::Platform* platform = game().platform();
  appletRequest_ = platform ? platform->showControllerApplet() : -1;
  if (appletRequest_ < 0) {
    engine::logLine("***** The controller applet could not be shown");
    appletFor_ = why;
    appletAnswered({{"status", 0.0}});
    return;
  }
  appletFor_ = why;
  is_connecting_controller = 1;
}

void obj_gamecontroller::appletAnswered(const engine::ValueMap& reply) {
  const AppletFor why = appletFor_;
  appletFor_ = AppletFor::Nothing;
  appletRequest_ = -1;
  const int selected = padIndexOf(reply, "selected_pad");
  bool chosen = engine::realOr(reply, "status", 0) == 1;
  if (chosen && !(game().input() && game().input()->padConnected(selected))) {
    engine::logLine("***** The controller applet chose pad " + std::to_string(selected) +
                    ", which is not connected");
    chosen = false;
  }
  if (why == AppletFor::Discovery) {
    alarm[0] = 1;
    if (!chosen) {
      // The keyboard stays usable; no pad is in use.
      gamepad_active = 0;
      padGlobals().gamepad_type = kNoPad;
      return;
    }
    gamepad_active = 1;
    gamepad_id = selected;
    takePad(selected);
    return;
  }
  if (!chosen) {
    is_connecting_controller = 0;
    return;
  }
  gamepad_active = 1;
  gamepad_id = selected;
  is_connecting_controller = 2;
  alarm[0] = 2;
  // Pads reported while the applet was open were not taken: the chosen one
  // is taken now, so its type is known at once.
  takePad(selected);
}

void obj_gamecontroller::takePad(int pad) {
  engine::Input* in = game().input();
  if (!in) return;
  std::string description = in->pads().description(pad);
  engine::logLine("***** Connected controller: " + gamepad_type + " | " + description);
  const std::string guid = in->pads().guid(pad);
  if (guid == kRemapGuid) {
    engine::logLine("***** Remap controller: " + description + " to " + kDualSense);
    in->addPadMapping(guid + "," + description + "," + kRemapBindings);
    description = kDualSense;
  }
  gamepad_type = description;
  if (description != padGlobals().gamepad_type) padTypeChanged(description);
  if (auto* trophies = game().world().first<obj_event_manager>()) trophies->load_trophies(pad);
}

void obj_gamecontroller::padTypeChanged(const std::string& description) {
  padGlobals().gamepad_type = description;
  scr_controls_default();
  if (_load_enabled) scr_read_slot_bindings(global().filechoice, BindingsReader::PadTypeChange);
}

void obj_gamecontroller::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, gamepad_active);
  ENGINE_FIELD(v, gamepad_id);
  ENGINE_FIELD(v, gamepad_shoulderlb_reassign);
  ENGINE_FIELD(v, gamepad_type);
  ENGINE_FIELD(v, is_connecting_controller);
  ENGINE_FIELD(v, _load_enabled);
}

ENGINE_REGISTER_OBJECT(obj_gamecontroller);

}  // namespace korvanith
