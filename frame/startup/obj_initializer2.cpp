#include "frame/startup/obj_initializer2.hpp"
#include "frame/state/flags.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/platform/platform.hpp"
#include "frame/state/game_state.hpp"
#include "frame/startup/launch_parameters.hpp"
#include "frame/language/localization.hpp"
#include "frame/input/obj_time.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/state/scr_gamestart.hpp"
#include "frame/startup/service_objects.hpp"
#include "frame/startup/shared_initialisation.hpp"
#include "frame/startup/startup_scripts.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/save_container.hpp"
#include "save/files/slot_summary.hpp"

namespace korvanith {
namespace {

// The stand-ins always pick an account; a real system might not, and the
// start-up must not hang in a loop without frames.
constexpr int kAccountTries = 100;

bool anyExists(std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (ossafe_file_exists(n)) return true;
  return false;
}

// A load (or its fallback, or the copy of an unreadable container) is still
// on its way.
bool containerLoading() {
  const ContainerRequest p = saveContainer().pending;
  return p == ContainerRequest::Load || p == ContainerRequest::LoadOld || p == ContainerRequest::Backup;
}

// The Switch user: the one the launcher handed on, else the one the
// system's account picker gives.
void openSwitchAccount(engine::Platform& p) {
  GameState& g = global();
  double user = -1;
  if (g.launcher) {
    user = g.launch_parameters.switch_id;
    if (user >= 0) p.userAccountFromLaunch(user);
  }
  for (int tries = 0; user < 0 && tries < kAccountTries; ++tries) user = p.openUserAccount();
  if (user < 0) engine::logLine("start-up: no Switch user was chosen; going on without one");
  else if (p.currentUserId() != user) p.userAccountFromLaunch(user);
  g.switchlogin = user;
}

}  // namespace

int scr_first_room_choice() {
  int choice = kRoomFirstRun;
  if (anyExists({"filech1_0", "filech1_1", "filech1_2", "filech1_3", "kv.ini"})) choice = kRoomFileSelect;
  if (anyExists({"filech1_3", "filech1_4", "filech1_5"})) choice = kRoomLogo;
  return choice;
}

void scr_initialize_run(engine::Game& game) {
  GameState& g = global();
  engine::Platform* platform = game.platform();
  g.is_console = platform_is_console();
  // Borderless fullscreen on desktop is the runtime window's business; it
  // has no such mode, so the plain fullscreen is what F4 switches.
  g.debug = 0;
  g.launch_parameters = scr_init_launch_parameters();
  g.launcher = g.launch_parameters.is_launcher;
  if (scr_is_switch_os() && !g.switchlogin && platform) openSwitchAccount(*platform);

  if (!game.world().exists<obj_event_manager>()) {
    obj_event_manager* trophies = game.world().create<obj_event_manager>(0, 0);
    trophies->init();
    if (is_playstation()) trophies->enable_trophies();
  }

  g.chapter = 1;
  g.screen_border_id = "Dynamic";
  g.screen_border_active = true;
  // The menus show the version of the program that runs, the one --version
  // prints, whatever the platform.
  g.version = game.config().version;
}

bool scr_startup_load_container(engine::Game& game) {
  if (!global().is_console) return false;
  SaveContainerState& files = saveContainer();
  // A fresh request state, so that the load below always starts.
  files.savedata_async_id = -1;
  files.savedata_async_load = false;
  files.pending = ContainerRequest::None;
  files.savedata_error = false;
  files.savedata_debuginfo = "";
  ossafe_init();
  ossafe_savedata_load();
  if (is_playstation()) game.display().showCursor(false);
  return containerLoading();
}

void obj_initializer2::onCreate() {
  scr_initialize_run(game());
  old_savedata_check = false;
  if (global().is_console) {
    waitingForContainer_ = scr_startup_load_container(game());
    // A console that refuses the load starts as on a fresh machine.
    if (!waitingForContainer_) sharedInitialisation(false);
    return;
  }
  sharedInitialisation(true);
}

void obj_initializer2::onAsync(const engine::AsyncEvent& event) {
  // Only the reply to this object's own load; save replies are obj_time's.
  // While it waits, every pending request is part of its load (the older
  // container, the copy of an unreadable one).
  if (!waitingForContainer_ || event.kind != engine::AsyncKind::SaveLoad) return;
  if (!ossafe_savedata_reply(event)) return;
  old_savedata_check = saveContainer().oldContainerTried;
  if (containerLoading()) return;  // the older container is being tried
  waitingForContainer_ = false;
  sharedInitialisation(false);
}

void obj_initializer2::sharedInitialisation(bool prefetch) { scr_shared_initialisation(prefetch); }

void obj_initializer2::onStep() {
  if (menu_go || waitingForContainer_ || !ossafe_savedata_idle()) return;
  GameState& g = global();
  if (g.is_console && !g.init_prefetch) {
    g.init_prefetch = true;
    scr_prefetch_textures();
  }
  const engine::Audio* audio = game().audio();
  if (audio && !audio->groupLoaded(kAudioGroupEffects)) return;

  const int choice = scr_first_room_choice();
  if (choice == kRoomLogo) {
    game().display().setCaption(scr_zq_get_lang_string("scr_windowcaption_title"));
    g.tempflag[tempflags::kChapterCompleted] = 1;  // the logo and the menus know of a completed chapter
    g.plot = 0;
  } else if (choice == kRoomFirstRun && is_ps5()) {
    if (auto* trophies = game().world().first<obj_event_manager>()) trophies->trigger_event(2, 0);
  }
  roomchoice = choice;
  menu_go = true;
  game().gotoRoom(choice);
}

void obj_initializer2::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, old_savedata_check);
  ENGINE_FIELD(v, menu_go);
  ENGINE_FIELD(v, roomchoice);
}

ENGINE_REGISTER_OBJECT(obj_initializer2);

}  // namespace korvanith
