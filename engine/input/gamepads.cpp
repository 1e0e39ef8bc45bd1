/*
 * Keeps a fixed set of pad slots, filled by SDL's controller events or by scripted calls, and
 * answers queries about them by slot number. Both sources write raw button changes into a slot's
 * latch, and latch() turns these into the state that down, pressed and released report, so it
 * belongs once in each frame. Axis and trigger values skip the latch and read as last set.
 * Plugging and unplugging post system events when an event queue is present.
 */
#include "engine/input/gamepads.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/input/sdl_keys.hpp"

namespace engine {
namespace {

// With no comma, find returns npos and the whole string comes back.
std::string mappingGuid(const std::string& mapping) { return mapping.substr(0, mapping.find(',')); }

}  // namespace

Gamepads::~Gamepads() {
  // After SDL has shut down its controllers are gone already.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (Slot& s : slots_) {
    if (s.controller) SDL_GameControllerClose(s.controller);
  }
}

const Gamepads::Slot* Gamepads::slotAt(int slot) const {
  if (slot < 0 || slot >= gp::kSlotCount) return nullptr;
  return &slots_[static_cast<std::size_t>(slot)];
}
Gamepads::Slot* Gamepads::slotAt(int slot) {
  return const_cast<Slot*>(static_cast<const Gamepads*>(this)->slotAt(slot));
}

// Scripted pads are passed over because their instance is not one SDL gave them, so an SDL event
// cannot reach one by a chance match.
Gamepads::Slot* Gamepads::slotByInstance(SDL_JoystickID id) {
  for (Slot& s : slots_) {
    if (s.connected && !s.scripted && s.instance == id) return &s;
  }
  return nullptr;
}

void Gamepads::post(const char* type, int slot) {
  if (!events_) return;
  events_->post(AsyncEvent{AsyncKind::System,
                           {{"event_type", std::string(type)}, {"pad_index", static_cast<double>(slot)}}});
}

// Overwrites the whole slot without closing what it held, so callers must pass a valid,
// unconnected slot. The event is posted last, when the slot already reads as connected.
void Gamepads::plug(int slot, Slot fresh) {
  fresh.connected = true;
  slots_[static_cast<std::size_t>(slot)] = std::move(fresh);
  post("gamepad discovered", slot);
}

// The controller is closed before the reset drops its pointer. The reset also clears the buttons
// without release edges and puts the deadzone back to its default; an empty or invalid slot posts
// nothing.
void Gamepads::disconnect(int slot) {
  Slot* s = slotAt(slot);
  if (!s || !s->connected) return;
  if (s->controller) SDL_GameControllerClose(s->controller);
  *s = Slot{};
  post("gamepad lost", slot);
}

// A second call in the same frame would find no new changes and wipe the pressed and released
// edges.
void Gamepads::latch() {
  for (Slot& s : slots_) {
    if (s.connected) s.buttons.latch();
  }
}

bool Gamepads::connected(int slot) const {
  const Slot* s = slotAt(slot);
  return s && s->connected;
}
std::string Gamepads::description(int slot) const {
  const Slot* s = slotAt(slot);
  return s ? s->description : std::string();
}
std::string Gamepads::guid(int slot) const {
  const Slot* s = slotAt(slot);
  return s ? s->guid : std::string();
}

// The button check comes before the subtraction, which would otherwise turn a foreign code into a
// wrong bit index.
bool Gamepads::down(int slot, int button) const {
  const Slot* s = slotAt(slot);
  return s && gp::isButton(button) && s->buttons.down(static_cast<std::size_t>(button - gp::kFirstButton));
}
bool Gamepads::pressed(int slot, int button) const {
  const Slot* s = slotAt(slot);
  return s && gp::isButton(button) && s->buttons.pressed(static_cast<std::size_t>(button - gp::kFirstButton));
}
bool Gamepads::released(int slot, int button) const {
  const Slot* s = slotAt(slot);
  return s && gp::isButton(button) && s->buttons.released(static_cast<std::size_t>(button - gp::kFirstButton));
}

// Takes stick axes and the two analog shoulder triggers; other controls read 0.
double Gamepads::axis(int slot, int control) const {
  const Slot* s = slotAt(slot);
  if (!s || !s->connected) return 0.0;
  double v = 0.0;
  if (gp::isAxis(control)) {
    v = s->axes[static_cast<std::size_t>(control - gp::kFirstAxis)];
  } else if (control == gp::shoulderlb || control == gp::shoulderrb) {
    v = s->triggers[control == gp::shoulderlb ? 0 : 1];
  }
  // Values are cut, not rescaled: with a deadzone of 0.2, 0.19 reads 0 and 0.2 reads 0.2.
  return std::fabs(v) < s->deadzone ? 0.0 : v;
}

void Gamepads::setDeadzone(int slot, double deadzone) {
  Slot* s = slotAt(slot);
  if (!s) return;
  // Negating the accepted range also refuses NaN, which fails both comparisons.
  if (!(deadzone >= 0.0 && deadzone < 1.0)) {
    logLine("gamepad: deadzone " + std::to_string(deadzone) + " is outside 0..1, keeping " +
            std::to_string(s->deadzone));
    return;
  }
  s->deadzone = deadzone;
}
double Gamepads::deadzone(int slot) const {
  const Slot* s = slotAt(slot);
  return s ? s->deadzone : kDefaultDeadzone;
}

// Shared by SDL and scripted input, so both get the same limits. NaN has to be replaced first, as
// clamping does not remove it.
void Gamepads::setControl(Slot& s, int control, double value) {
  if (!std::isfinite(value)) value = 0.0;
  if (gp::isAxis(control)) {
    s.axes[static_cast<std::size_t>(control - gp::kFirstAxis)] = std::clamp(value, -1.0, 1.0);
    return;
  }
  if (control == gp::shoulderlb || control == gp::shoulderrb) {
    const double v = std::clamp(value, 0.0, 1.0);
    s.triggers[control == gp::shoulderlb ? 0 : 1] = v;
    // A trigger is a button as well. The latch ignores repeats of the same state, so a trigger
    // moving about above the threshold counts as one press.
    s.buttons.set(static_cast<std::size_t>(control - gp::kFirstButton), v >= kTriggerThreshold);
  }
}

bool Gamepads::connectScripted(int slot, const std::string& description, const std::string& guid) {
  Slot* s = slotAt(slot);
  if (!s || s->connected) {
    logLine("gamepad: cannot plug a scripted pad into slot " + std::to_string(slot) +
            (s ? " (already in use)" : " (no such slot)"));
    return false;
  }
  Slot fresh;
  fresh.scripted = true;
  fresh.description = description;
  fresh.guid = guid;
  plug(slot, std::move(fresh));
  return true;
}

void Gamepads::setButton(int slot, int button, bool isDown) {
  Slot* s = slotAt(slot);
  if (!s || !s->connected || !gp::isButton(button)) return;
  // Going through setControl keeps a trigger's analog value in step with its button state.
  if (button == gp::shoulderlb || button == gp::shoulderrb) {
    setControl(*s, button, isDown ? 1.0 : 0.0);
    return;
  }
  s->buttons.set(static_cast<std::size_t>(button - gp::kFirstButton), isDown);
}

void Gamepads::setAxis(int slot, int control, double value) {
  Slot* s = slotAt(slot);
  if (s && s->connected) setControl(*s, control, value);
}

bool Gamepads::addMapping(const std::string& mapping) {
  // GUID, name and at least one binding.
  if (std::count(mapping.begin(), mapping.end(), ',') < 2 || mappingGuid(mapping).empty()) {
    logLine("gamepad: ignoring a malformed controller mapping");
    return false;
  }
  // SDL returns 1 for a new mapping and 0 for an updated one, so only a negative result is a
  // refusal. While the controller subsystem is down, the mapping is stored without SDL checking
  // it.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_GameControllerAddMapping(mapping.c_str()) < 0) {
    logLine(std::string("gamepad: SDL refused a controller mapping: ") + SDL_GetError());
    return false;
  }
  mappings_.push_back(mapping);
  return true;
}

std::string Gamepads::mapping(int slot) const {
  const Slot* s = slotAt(slot);
  if (!s || !s->connected) return {};
  // Searched from the newest back, so a later mapping for the same GUID wins.
  for (auto it = mappings_.rbegin(); it != mappings_.rend(); ++it) {
    if (mappingGuid(*it) == s->guid) return *it;
  }
  return {};
}

// Announces the connected pads again without touching their state, for a listener that missed the
// first events.
void Gamepads::rediscover() {
  for (int i = 0; i < gp::kSlotCount; ++i) {
    if (slots_[static_cast<std::size_t>(i)].connected) post("gamepad discovered", i);
  }
}

void Gamepads::onDeviceAdded(int deviceIndex) {
  // SDL reports pads present at start as added too; open each one once.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || slotByInstance(id)) return;
  auto freeSlot = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.connected; });
  if (freeSlot == slots_.end()) {
    logOnce("gamepad-full", "gamepad: all pad slots are in use, ignoring another controller");
    return;
  }
  // Opened only once a free slot is known, so the early returns above have no controller to close.
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    logLine(std::string("gamepad: cannot open a controller: ") + SDL_GetError());
    return;
  }
  SDL_Joystick* joystick = SDL_GameControllerGetJoystick(pad);
  // A GUID is 32 hex digits, plus the terminating zero.
  char guidText[33] = {};
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guidText, sizeof guidText);
  const char* name = SDL_GameControllerName(pad);
  Slot fresh;
  fresh.controller = pad;
  fresh.instance = SDL_JoystickInstanceID(joystick);
  // SDL may return null for the name, and a std::string must not be built from null.
  fresh.description = name ? name : "Unknown controller";
  fresh.guid = guidText;
  plug(static_cast<int>(freeSlot - slots_.begin()), std::move(fresh));
}

bool Gamepads::handleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, `which` is a device index; in the other controller events it is an
      // instance id.
      onDeviceAdded(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (int i = 0; i < gp::kSlotCount; ++i) {
        const Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.connected && !s.scripted && s.instance == e.cdevice.which) disconnect(i);
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Slot* s = slotByInstance(e.cbutton.which);
      const int button = padButtonFromSdl(static_cast<SDL_GameControllerButton>(e.cbutton.button));
      // A zero code means the SDL button has no counterpart here; the event still counts as
      // handled.
      if (s && button) {
        s->buttons.set(static_cast<std::size_t>(button - gp::kFirstButton), e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Slot* s = slotByInstance(e.caxis.which);
      const int control = padAxisFromSdl(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
      // SDL's lowest value, -32768, comes out slightly below -1, and setControl clamps it to -1.
      if (s && control) setControl(*s, control, e.caxis.value / 32767.0);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
