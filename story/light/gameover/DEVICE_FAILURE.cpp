#include "story/light/gameover/DEVICE_FAILURE.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "save/save_file/save_file.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(DEVICE_FAILURE);

namespace {

constexpr int kAlarmNext = 4;
constexpr double kTrophyGameOver = 13;
// Going on: the white fade, and the reload once it is white.
constexpr double kGoingOn = 8, kFading = 9, kReload = 10, kDone = 11;
constexpr double kFadeStep = 0.01, kFadeStepOnRetry = 0.03;
constexpr double kFadeFrames = 120, kFadeFramesOnRetry = 45;

}  // namespace

void DEVICE_FAILURE::onCreate() {
  EVENT = kGoingOn;
  FADEFACTOR = 0;
  WHITEFADE = 0;
  FADEUP = 0;
  reportTrophy(kTrophyGameOver);
}

void DEVICE_FAILURE::onStep() {
  GameState& g = global();
  if (engine::req(EVENT, kGoingOn)) {
    const bool retry = g.tempflag[tempflags::kGameOverRetries] >= 1;
    WHITEFADE = 1;
    FADEUP = retry ? kFadeStepOnRetry : kFadeStep;
    EVENT = kFading;
    alarm[kAlarmNext] = retry ? kFadeFramesOnRetry : kFadeFrames;
    g.tempflag[tempflags::kGameOverRetries] += 1;
  }
  if (engine::req(EVENT, kReload)) {
    EVENT = kDone;
    scr_tempload();
  }
}

void DEVICE_FAILURE::onAlarm(int index) {
  if (index == kAlarmNext) EVENT += 1;
}

void DEVICE_FAILURE::onDraw() {
  if (engine::Graphics* gfx = game().graphics()) {
    gfx->setColour(engine::req(WHITEFADE, 1) ? engine::kWhite : 0);
    gfx->setAlpha(FADEFACTOR);
    gfx->drawRectangle(-10, -10, 999, 999, false);
    gfx->setAlpha(1);
  }
  if (FADEUP > 0 && FADEFACTOR < 1) FADEFACTOR += FADEUP;
}

void DEVICE_FAILURE::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, EVENT);
  ENGINE_FIELD(v, FADEFACTOR);
  ENGINE_FIELD(v, WHITEFADE);
  ENGINE_FIELD(v, FADEUP);
}

}  // namespace korvanith
