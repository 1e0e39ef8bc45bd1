#pragma once
// The gamepad manager: one per run, created first by the start-up. It takes
// the pads the runtime reports, keeps the one in use and its type, maps one
// controller model the runtime names wrongly, and resets the bindings when
// the type of pad changes. On the Switch it asks the player through the
// controller applet.
#include <string>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_gamecontroller : public engine::Instance {
  ENGINE_OBJECT(obj_gamecontroller, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onAsync(const engine::AsyncEvent& event) override;
  void onAlarm(int index) override;

  // Called by the chapter-save loader once a slot is loaded: from then on a
  // change of pad type also re-reads the slot's bindings.
  void enable_loading() { _load_enabled = true; }

  double gamepad_active = 0;  // 1 while a pad is in use; the latch reads pads only then
  double gamepad_id = 0;      // the slot of the pad in use
  // 1 when the left trigger is bound to a logical button, so it no longer
  // confirms as well.
  double gamepad_shoulderlb_reassign = 0;
  std::string gamepad_type;  // the description of the pad last taken
  // 3 from creation to the first pad taken, 1 while the applet is open,
  // 2 after a loss that the applet answered, 0 otherwise.
  double is_connecting_controller = 3;
  bool _load_enabled = false;

 private:
  enum class AppletFor { Nothing, Discovery, Loss };

  void discovered(int pad);
  void lost(int pad);
  void appletAnswered(const engine::ValueMap& reply);
  void openApplet(AppletFor why);
  void takePad(int pad);
  void padTypeChanged(const std::string& description);

  // The Switch applet answers asynchronously here; meanwhile pad events
  // are ignored, as they would be while the console shows it.
  AppletFor appletFor_ = AppletFor::Nothing;
  double appletRequest_ = -1;
};

}  // namespace korvanith
