#pragma once
// The trophy manager: one instance a run, living across rooms. Every report
// of the chapter comes in through trigger_event; progress counters live in
// `flag`, so they are saved with the game. Trophies whose condition is met
// wait in a queue that is unlocked at the end of each room and before the
// chapter is left. Trophies exist on PlayStation 4 and 5 only; everywhere
// else reports of trophies change nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/files/table_file.hpp"
#include "engine/object/instance.hpp"
#include "frame/trophies/trophies_state.hpp"

namespace korvanith {

// Kinds of trigger_event.
inline constexpr double kEventTrophy = 0;    // argument: trophy trophy, with an optional counter flag
inline constexpr double kEventHpLost = 1;    // a party member lost HP
inline constexpr double kEventActivity = 2;  // argument: 0 start, 1 end

// The counted trophies of data/trophies.txt; problems name the file and the
// line, and a bad row is left out.
void loadCountedTrophies(const engine::TableFile& file, std::vector<std::string>& problems);

// Frames before another loss of HP counts.
inline constexpr double kHpLossCooldown = 10;

// Diagnostics sink of the manager, made on its first message. Its
// operations do nothing in this build and its switches stay off; it is a
// part of the manager rather than an instance, since nothing else reaches it.
struct obj_event_manager_debug {
  void trophy_enable_debug_notifications() {}
  void trophy_disable_debug_notifications() {}
  void trophy_enable_debug_verbose() {}
  void trophy_disable_debug_verbose() {}
  void trophy_show_debug_progress() {}
  void trophy_hide_debug_progress() {}
  void trophy_show_debug_message(const std::string& /*text*/) {}
  std::string trophy_get_name(double /*trophy*/) const { return {}; }

  bool debug_verbose = false;
  bool debug_notifs_enabled = false;
  bool debug_progress_enabled = false;
};

class obj_event_manager : public engine::Instance {
  ENGINE_OBJECT(obj_event_manager, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}
  void onRoomEnd() override { resolve_trophies(); }
  void onAsync(const engine::AsyncEvent& event) override;

  void init() { init_trophies(); }
  void init_trophies();
  // The pad the trophies belong to; the gamepad service calls it for every
  // pad it finds.
  void load_trophies(double pad);
  void enable_trophies() { trophies_enabled = true; }
  void disable_trophies() { trophies_enabled = false; }

  // The one entry for reports. `counter` is a flag index, or nothing ("n/a").
  void trigger_event(double kind, double argument = 0, std::optional<double> counter = std::nullopt);
  void validate_trophy(double trophy, std::optional<double> counter);
  bool is_trophy_unlocked(double trophy) const;
  bool can_unlock_trophy(double trophy) const;
  TrophyRecord get_trophy_by_id(double trophy) const;
  void queue_trophy(double trophy);
  void unlock_trophy(double trophy);
  bool has_pending_trophies() const { return !trophies_queue.empty(); }
  void resolve_trophies();
  void reset_trophy(double trophy);
  void reset_all_trophies();
  double get_consumer_trophy() const;
  void post_activity(double phase);

  double pad_index = -1;
  bool trophies_enabled = false;
  std::vector<double> trophies_queue;  // in the order of queuing
  double event_cooldown = 0;
  std::optional<obj_event_manager_debug> debug_object;

 private:
  bool queued(double trophy) const;
  void debugMessage(const std::string& text);
  void resetCounters(double trophy);
};

// Reports trophy progress (kind 0, no counter) to the run's trophy manager;
// nothing happens without one.
void reportTrophy(double trophy);

}  // namespace korvanith
