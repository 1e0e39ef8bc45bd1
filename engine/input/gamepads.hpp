#pragma once
// Game controllers in twelve slots, by the game's pad constants. Real pads
// come through SDL's game-controller events; scripted pads let headless runs
// and tests plug, press and unplug pads by hand. Plugging a pad in and
// losing it are reported to the game as system events.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/async.hpp"
#include "engine/input/button_latch.hpp"
#include "engine/input/pad_constants.hpp"

namespace engine {

class Gamepads {
 public:
  explicit Gamepads(AsyncQueue* events = nullptr) : events_(events) {}
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  void setEventQueue(AsyncQueue* events) { events_ = events; }

  // Takes the controller events; returns whether the event was one of them.
  bool handleSdlEvent(const SDL_Event& e);
  // Called once per frame by the input latch.
  void latch();

  bool connected(int slot) const;
  std::string description(int slot) const;
  std::string guid(int slot) const;
  bool down(int slot, int button) const;
  bool pressed(int slot, int button) const;
  bool released(int slot, int button) const;
  // A stick axis in -1..1, zero inside the deadzone; the triggers
  // (shoulderlb, shoulderrb) read 0..1 here too.
  double axis(int slot, int control) const;
  void setDeadzone(int slot, double deadzone);
  double deadzone(int slot) const;

  // Adds an SDL mapping line ("GUID,name,a:b1,..."), for real pads through
  // SDL; every accepted line is kept, so scripted pads find theirs as well.
  bool addMapping(const std::string& mapping);
  // The last mapping added for this pad's GUID, or "".
  std::string mapping(int slot) const;
  const std::vector<std::string>& mappings() const { return mappings_; }

  // Reports every connected pad again as discovered, for a gamepad manager
  // made after the pads were plugged in.
  void rediscover();

  bool connectScripted(int slot, const std::string& description, const std::string& guid);
  void setButton(int slot, int button, bool isDown);
  void setAxis(int slot, int control, double value);
  void disconnect(int slot);

 private:
  struct Slot {
    bool connected = false;
    bool scripted = false;
    std::string description, guid;
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
    ButtonLatch<gp::kButtonCount> buttons;
    std::array<double, gp::kAxisCount> axes{};
    std::array<double, 2> triggers{};  // left, right
    double deadzone = kDefaultDeadzone;
  };
  // Small enough that the game's own stick threshold decides, large enough
  // to hide the drift of a worn stick.
  static constexpr double kDefaultDeadzone = 0.15;
  // A trigger counts as a pressed button from half way down.
  static constexpr double kTriggerThreshold = 0.5;

  const Slot* slotAt(int slot) const;
  Slot* slotAt(int slot);
  Slot* slotByInstance(SDL_JoystickID id);
  void post(const char* type, int slot);
  void plug(int slot, Slot fresh);
  void setControl(Slot& s, int control, double value);
  void onDeviceAdded(int deviceIndex);

  std::array<Slot, gp::kSlotCount> slots_;
  std::vector<std::string> mappings_;
  AsyncQueue* events_;
};

}  // namespace engine
