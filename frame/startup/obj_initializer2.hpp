#pragma once
// The start-up object: detects the platform, reads the launch parameters,
// opens the Switch user, creates the trophy manager, sets the run's globals,
// loads the console save container (waiting for it), runs the shared
// initialisation and then picks the first room by which files exist. It is
// not persistent: the room change ends it, so its choice runs only in the
// first room.
#include "engine/game.hpp"
#include "engine/object/instance.hpp"

namespace korvanith {

// Room indices the start-up goes to.
inline constexpr int kRoomFirstRun = 1;
inline constexpr int kRoomLogo = 132;
inline constexpr int kRoomFileSelect = 139;

class obj_initializer2 : public engine::Instance {
  ENGINE_OBJECT(obj_initializer2, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onAsync(const engine::AsyncEvent& event) override;
  void onDraw() override {}

  bool old_savedata_check = false;  // the older container has been tried
  bool menu_go = false;             // the first room has been asked for
  double roomchoice = -1;

 private:
  void sharedInitialisation(bool prefetch);
  bool waitingForContainer_ = false;
};

// What the start-up sets before any file is read, shared with the direct
// start of --room: the platform and launcher globals, the Switch user, the
// trophy manager (made once), the chapter number, the border and the version.
void scr_initialize_run(engine::Game& game);

// On a console: a fresh container request state, then the container load
// (ossafe_init before it, the cursor hidden on PlayStation). True while the
// load is under way.
bool scr_startup_load_container(engine::Game& game);

// The first room by the files of the save area (through the file layer):
// the logo when a completed chapter exists, else the file select when any
// save or "kv.ini" exists, else the first-run notice.
int scr_first_room_choice();

}  // namespace korvanith
