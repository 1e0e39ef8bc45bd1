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

// The start-up object's set-up of the run, before its container load: the
// platform class, the launch parameters, the Switch user (once per run),
// the trophy manager, the chapter, the border, a fresh container request
// state and the version text.
void scr_startup_setup(engine::Game& game);

// On a console: starts the container load (with ossafe_init before it and
// the cursor hidden on PlayStation). False when no load is under way.
bool scr_startup_load_container(engine::Game& game);

// The first room by the files of the save area (through the file layer):
// the logo when a completed chapter exists, else the file select when any
// save or "kv.ini" exists, else the first-run notice.
int scr_first_room_choice();

}  // namespace korvanith
