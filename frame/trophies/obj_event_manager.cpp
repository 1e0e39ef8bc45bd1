/*
 * Takes event reports, decides which trophies they earn and carries each earned trophy from a
 * queue to the unlocked list. validate_trophy raises the counter and queues; resolve_trophies
 * later empties the queue and tells the platform. Progress lives in the global flags, while the
 * records and the unlocked list are shared through trophyGlobals and the queue belongs to the
 * manager. data/trophies.txt has to be loaded before init_trophies, which copies its rows into the
 * records and does not refresh a record that exists.
 */
#include "frame/trophies/obj_event_manager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/platform/platform.hpp"
#include "engine/trace/trace.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/startup/startup_scripts.hpp"
#include "frame/tables/data_tables.hpp"

namespace korvanith {
namespace {

constexpr double kTrophyGameOver = 13;
constexpr double kTrophyHurt = 5;
// An index into global().flag. It must stay below kFlagCount, or validate_trophy logs it and
// counts nothing.
constexpr double kHpLossCounter = 932;
constexpr double kTrophyAll = 0;
// Queued in debug builds on desktop once this many are unlocked or queued.
constexpr double kAllTrophiesThreshold = 29;

std::string idText(double trophy) { return engine::asString(engine::Value(trophy)); }

bool validTrophyId(double trophy) { return trophy >= 0 && trophy < kTrophyCount && trophy == std::trunc(trophy); }

// NaN, negative and fractional values all fail here, so the cast to an array index that follows a
// passed check is well defined.
bool validFlag(double index) {
  return index >= 0 && index < static_cast<double>(kFlagCount) && index == std::trunc(index);
}

// The trophies of this chapter that count progress before they unlock, from
// data/trophies.txt (its format is written at its top).
std::vector<TrophyRecord>& countedTrophies() {
  // Built on the first call, so it exists whenever the table functions registered during static
  // initialisation first need it.
  static std::vector<TrophyRecord> rows;
  return rows;
}

// TROPHY THRESHOLD FLAG ...
bool readCountedTrophy(const std::vector<std::string>& f, TrophyRecord& out, std::string& problem) {
  // At least one flag is required: a record without flags would be earned by its first report,
  // whatever its threshold.
  if (f.size() < 3) {
    problem = "a row is TROPHY THRESHOLD FLAG ...";
    return false;
  }
  const auto trophy = engine::tableNumber(f[0]);
  if (!trophy || !validTrophyId(*trophy)) {
    problem = "\"" + f[0] + "\" is not a trophy id (a whole number from 0 to " + std::to_string(kTrophyCount - 1) + ")";
    return false;
  }
  const auto threshold = engine::tableNumber(f[1]);
  if (!threshold) {
    problem = "THRESHOLD \"" + f[1] + "\" is not a number";
    return false;
  }
  // From here on out may be left half filled when a flag is refused, so the caller must drop it on
  // false.
  out = TrophyRecord{*trophy, *threshold, {}};
  for (std::size_t i = 2; i < f.size(); ++i) {
    const auto flag = engine::tableNumber(f[i]);
    if (!flag || !validFlag(*flag)) {
      problem = "\"" + f[i] + "\" is not a flag index (0 to " + std::to_string(kFlagCount - 1) + ")";
      return false;
    }
    out.flags.push_back(*flag);
  }
  return true;
}

// The middle entry empties the rows. Without it, loading the table a second time would report each
// row as a duplicate.
const bool registered =
    registerDataTable({"data/trophies.txt", [] { countedTrophies().clear(); }, loadCountedTrophies});

// Creates the list when it is absent, so callers may use it before init_trophies has run.
std::vector<double>& unlockedList() {
  auto& t = trophyGlobals().trophies;
  if (!t) t.emplace();
  return *t;
}

bool contains(const std::vector<double>& list, double trophy) {
  return std::find(list.begin(), list.end(), trophy) != list.end();
}

bool desktopDebug() { return global().debug != 0 && !platform_is_console() && !is_android(); }

}  // namespace

void loadCountedTrophies(const engine::TableFile& file, std::vector<std::string>& problems) {
  // A bad row is reported and skipped while the others still load. Of two rows for one trophy the
  // first is kept.
  for (const engine::TableRow& row : file.rows) {
    TrophyRecord record;
    std::string problem;
    if (!readCountedTrophy(row.fields, record, problem)) {
      problems.push_back(file.problem(row, problem));
    } else if (std::any_of(countedTrophies().begin(), countedTrophies().end(),
                           [&](const TrophyRecord& r) { return engine::req(r.index, record.index); })) {
      problems.push_back(file.problem(row, "trophy " + row.fields[0] + " has a row already"));
    } else {
      countedTrophies().push_back(std::move(record));
    }
  }
}

void obj_event_manager::onCreate() {
  persistent = true;
  // One manager a run: a later one removes itself at once.
  if (game().world().count<obj_event_manager>() > 1) destroy();
}

void obj_event_manager::init_trophies() {
  debugMessage("*** init_trophies");
  TrophyGlobals& t = trophyGlobals();
  // Existing data is kept and only gaps are filled, so a repeated call adds no second record for
  // an id.
  if (!t.trophy_data) t.trophy_data.emplace();
  if (!t.trophies) t.trophies.emplace();
  std::vector<TrophyRecord>& data = *t.trophy_data;
  for (int i = 0; i < kTrophyCount; ++i) {
    const double trophy = i;
    const bool present =
        std::any_of(data.begin(), data.end(), [trophy](const TrophyRecord& r) { return engine::req(r.index, trophy); });
    if (present) continue;
    TrophyRecord record;
    record.index = trophy;
    // A trophy without a row here keeps no flags, and can_unlock_trophy then passes it on its
    // first report.
    for (const TrophyRecord& c : countedTrophies()) {
      if (c.index == trophy) {
        record.threshold = c.threshold;
        record.flags = c.flags;
      }
    }
    data.push_back(record);
  }
  // The platform's trophy modules and network libraries need no loading
  // here; the debug trophy list of desktop debug builds is a stub.
  if (desktopDebug()) scr_debug_load_trophies();
}

// Asking again for the same pad does nothing. The pad is remembered on other platforms too, before
// the PlayStation check, and post_activity passes it on. The answer to the state request is
// handled in onAsync.
void obj_event_manager::load_trophies(double pad) {
  if (engine::req(pad, pad_index)) return;
  pad_index = pad;
  engine::Platform* platform = game().platform();
  if (!is_playstation() || !platform) return;
  platform->trophySetup(pad);
  platform->trophyRequestUnlockState(pad);
}

void obj_event_manager::trigger_event(double kind, double argument, std::optional<double> counter) {
  // Traced before any check, so reports that are then ignored show up as well. An HP loss that
  // passes the cooldown is traced twice, the second time as the trophy report it makes.
  if (engine::Trace* t = engine::activeTrace()) t->trophyReport(kind, argument, counter);
  if (engine::req(kind, kEventTrophy)) {
    if (trophies_enabled) validate_trophy(argument, counter);
  } else if (engine::req(kind, kEventHpLost)) {
    // Losses reported while the cooldown runs are dropped, so a burst of them raises the counter
    // once. onStep counts it down by 1 a step.
    if (event_cooldown > 0) return;
    event_cooldown = kHpLossCooldown;
    trigger_event(kEventTrophy, kTrophyHurt, kHpLossCounter);
  } else if (engine::req(kind, kEventActivity)) {
    post_activity(argument);
  }
}

void obj_event_manager::validate_trophy(double trophy, std::optional<double> counter) {
  if (!validTrophyId(trophy)) {
    engine::logLine("trophies: a report names no trophy (" + idText(trophy) + "); ignored");
    return;
  }
  debugMessage("*** validating trophy: " + idText(trophy) + " | " + (counter ? idText(*counter) : std::string("n/a")));
  // A game over also earns the trophy for being hurt, first.
  if (engine::req(trophy, kTrophyGameOver) && !is_trophy_unlocked(kTrophyHurt)) queue_trophy(kTrophyHurt);
  // These two checks come before the counter is touched, so a flag stops rising through reports of
  // a trophy that is already earned.
  if (contains(unlockedList(), trophy)) {
    debugMessage("*** trophy " + idText(trophy) + " is already unlocked");
    return;
  }
  if (queued(trophy)) {
    debugMessage("*** trophy " + idText(trophy) + " is already queued");
    return;
  }
  // Raised before can_unlock_trophy reads the flags, so the report that reaches the threshold also
  // earns the trophy: with a threshold of 5 and the flag at 4, this report makes it 5 and queues.
  // That works only if the flag is one the trophy's record lists.
  if (counter) {
    if (validFlag(*counter)) {
      double& cell = global().flag[static_cast<std::size_t>(*counter)];
      cell += 1;
      debugMessage("*** increase trophy event flag: " + idText(*counter) + " | " + idText(cell));
    } else {
      engine::logLine("trophies: trophy " + idText(trophy) + " names no counter flag (" + idText(*counter) +
                      "); the counter is left alone");
    }
  }
  if (!can_unlock_trophy(trophy)) return;
  queue_trophy(trophy);
  // Tested after queueing, so the present trophy is counted: 27 unlocked, one waiting and this one
  // make 29.
  if (desktopDebug() && !is_trophy_unlocked(kTrophyAll) &&
      static_cast<double>(unlockedList().size() + trophies_queue.size()) >= kAllTrophiesThreshold) {
    queue_trophy(kTrophyAll);
  }
}

bool obj_event_manager::queued(double trophy) const { return contains(trophies_queue, trophy); }

// A queued trophy counts as unlocked although the platform has not been told yet; this keeps it
// from being queued twice.
bool obj_event_manager::is_trophy_unlocked(double trophy) const {
  const auto& t = trophyGlobals().trophies;
  return (t && contains(*t, trophy)) || queued(trophy);
}

// One flag at or above the threshold is enough; the flags are not added up. With a threshold of 5,
// flags of 3 and 4 do not earn the trophy.
bool obj_event_manager::can_unlock_trophy(double trophy) const {
  const TrophyRecord record = get_trophy_by_id(trophy);
  if (record.flags.empty()) return true;
  const GameState& g = global();
  return std::any_of(record.flags.begin(), record.flags.end(), [&](double f) {
    return validFlag(f) && engine::rge(g.flag[static_cast<std::size_t>(f)], record.threshold);
  });
}

// Returns a copy, so changing it does not alter the stored record. An id without a record gets a
// fresh one instead of an error.
TrophyRecord obj_event_manager::get_trophy_by_id(double trophy) const {
  if (const auto& data = trophyGlobals().trophy_data) {
    for (const TrophyRecord& r : *data)
      if (engine::req(r.index, trophy)) return r;
  }
  TrophyRecord fresh;
  fresh.index = trophy;
  return fresh;
}

// Does not look for duplicates; callers check is_trophy_unlocked or both lists first.
void obj_event_manager::queue_trophy(double trophy) {
  if (engine::Trace* t = engine::activeTrace()) t->trophy("queue", trophy);
  trophies_queue.push_back(trophy);
  debugMessage("*** queued trophy: " + idText(trophy));
}

void obj_event_manager::unlock_trophy(double trophy) {
  if (engine::Trace* t = engine::activeTrace()) t->trophy("unlock", trophy);
  // Added before the debug save below, so the list already holds this trophy when that save runs.
  unlockedList().push_back(trophy);
  engine::Platform* platform = game().platform();
  if (is_playstation() && platform) platform->trophyUnlock(trophy);
  if (desktopDebug()) scr_debug_save_trophies();
  debugMessage("*** trophy unlocked: " + idText(trophy));
}

void obj_event_manager::resolve_trophies() {
  // While trophies are disabled the queue is kept, not dropped.
  if (!trophies_enabled) return;
  // Taken first, so that an unlock that reports again cannot loop here.
  const std::vector<double> queue = std::move(trophies_queue);
  // A report made during the loop lands in this emptied queue and waits for the next call.
  trophies_queue.clear();
  for (double trophy : queue) unlock_trophy(trophy);
}

// A flag that several trophies list is zeroed for all of them.
void obj_event_manager::resetCounters(double trophy) {
  for (double f : get_trophy_by_id(trophy).flags) {
    if (!validFlag(f)) continue;
    global().flag[static_cast<std::size_t>(f)] = 0;
    debugMessage("*** reset trophy flag: " + idText(f));
  }
}

// The counters have to go too: with a flag still at its threshold, the next report would earn the
// trophy again at once.
void obj_event_manager::reset_trophy(double trophy) {
  resetCounters(trophy);
  std::erase(unlockedList(), trophy);
  std::erase(trophies_queue, trophy);
  debugMessage("*** reset trophy: " + idText(trophy));
}

void obj_event_manager::reset_all_trophies() {
  // Must run before the list is cleared, since the list says whose counters to zero.
  for (double trophy : unlockedList()) resetCounters(trophy);
  unlockedList().clear();
  trophies_queue.clear();
  debugMessage("*** reset all trophies");
}

// Chapters 2, 3 and 4 give 10, 11 and 12; any other value gives 9.
double obj_event_manager::get_consumer_trophy() const {
  const double chapter = global().chapter;
  if (engine::req(chapter, 2)) return 10;
  if (engine::req(chapter, 3)) return 11;
  if (engine::req(chapter, 4)) return 12;
  return 9;
}

// Phase 0 starts the activity and phase 1 ends it under the same id; only the end carries an
// outcome. The trace notes the call even where nothing is posted.
void obj_event_manager::post_activity(double phase) {
  engine::Platform* platform = game().platform();
  const bool posted = is_ps5() && platform;
  if (engine::Trace* t = engine::activeTrace()) t->activity(phase, posted);
  if (!posted) return;
  const std::string activity = "activity_ch" + idText(global().chapter) + "_end";
  std::string type;
  if (engine::req(phase, 0)) type = "activityStart";
  else if (engine::req(phase, 1)) type = "activityEnd";
  engine::ValueMap data{{"activityId", activity}};
  if (engine::req(phase, 1)) data["outcome"] = std::string("completed");
  platform->postActivity(type, data, pad_index);
}

void obj_event_manager::onStep() {
  if (!trophies_enabled) return;
  if (event_cooldown > 0) event_cooldown -= 1;
  // The stand-ins' trophy service has no per-frame work of its own: the
  // runtime already advances the platform once a frame.
}

void obj_event_manager::onAsync(const engine::AsyncEvent& event) {
  if (event.kind != engine::AsyncKind::Social) return;
  if (!engine::req(engine::realOr(event.data, "id", -1), engine::kTrophyStateReplyId)) return;
  // A reply without this field reads as 0 and leaves the list as it was.
  if (!engine::req(engine::realOr(event.data, "succeeded", 0), 1)) return;
  std::vector<double>& list = unlockedList();
  // The reply replaces the list instead of adding to it: a trophy it does not mark with 1, or does
  // not mention, becomes locked again here. The queue is not touched.
  list.clear();
  for (int i = 0; i < kTrophyCount; ++i) {
    if (engine::req(engine::realOr(event.data, "trophy_data_unlocked_" + std::to_string(i), 0), 1))
      list.push_back(i);
  }
  if (static_cast<int>(list.size()) == kTrophyCount) disable_trophies();
}

// The debug object is made by the first message, so no caller has to set it up.
void obj_event_manager::debugMessage(const std::string& text) {
  if (!debug_object) debug_object.emplace();
  debug_object->trophy_show_debug_message(text);
}

void obj_event_manager::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, pad_index);
  ENGINE_FIELD(v, trophies_enabled);
  ENGINE_FIELD(v, trophies_queue);
  ENGINE_FIELD(v, event_cooldown);
}

ENGINE_REGISTER_OBJECT(obj_event_manager);

// Without a running game or a manager the report is silently dropped. It passes no counter, so a
// trophy with flags is earned only if one of them has already reached the threshold.
void reportTrophy(double trophy) {
  if (!engine::Game::hasCurrent()) return;
  if (auto* manager = engine::Game::current().world().first<obj_event_manager>())
    manager->trigger_event(kEventTrophy, trophy);
}

}  // namespace korvanith
