/*
 * Covers the room in black with a centred text, waits on alarm 0 and then runs a callback once.
 * show_loading_screen() must be called after creation: until then nothing is drawn and the alarm
 * has nothing to call. It stores the text, font and callback that onDraw() and onAlarm() use
 * later.
 */
#include "frame/chapter/chapter_loading.hpp"

#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"

namespace korvanith {
namespace {
constexpr double kPlainDelay = 1;
// Long enough for the system to show the trophies just unlocked.
constexpr double kTrophyDelay = 30;
constexpr double kTextAboveMiddle = 16;
}  // namespace

std::vector<std::string> loadingScreenLines(double chapter, const std::string& lang) {
  const bool ja = lang == "ja";
  if (chapter == 0) {
    if (ja) return {"チャプター", "選択画面", "よみこみ中"};
    return {"LOADING", "CHAPTER", "SELECT"};
  }
  const std::string n = engine::asString(engine::Value(chapter));
  if (ja) return {"CHAPTER " + n + "を", "はじめます"};
  return {"INITIALIZING", "CHAPTER " + n};
}

void obj_screen_loading::onCreate() {
  depth = kLoadingScreenDepth;
  persistent = true;  // a room change must not cut the hand-over short
}

void obj_screen_loading::show_loading_screen(double next, std::function<void(double)> callback) {
  ensureLocalization();
  chapter = next;
  lines = loadingScreenLines(next, localization().lang);
  // The continue screen draws its own texts in "mainbig", so the loading text keeps that font
  // there.
  font = game().roomName() == "room_chapter_continue" ? "mainbig" : "main";
  callback_ = std::move(callback);
  shown = true;
  double delay = kPlainDelay;
  if (auto* manager = game().world().first<obj_event_manager>(); manager && manager->has_pending_trophies()) {
    manager->resolve_trophies();
    delay = kTrophyDelay;
  }
  // Calling show_loading_screen() again before this alarm fires replaces the callback and starts
  // the wait anew.
  alarm[0] = delay;
}

void obj_screen_loading::onAlarm(int index) {
  if (index != 0 || !callback_) return;
  // Taken out first: the callback may end the game or remove this screen.
  auto callback = std::move(callback_);
  // A moved-from std::function may still hold something, so it is emptied explicitly; the test
  // above then stops a second call.
  callback_ = nullptr;
  callback(chapter);
}

void obj_screen_loading::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!shown || !gfx) return;
  const engine::RoomState& room = game().room();
  gfx->setAlpha(1);
  gfx->setColour(0x000000);
  gfx->drawRectangle(0, 0, room.width, room.height, false);
  const engine::ViewSpec& view = room.view;
  // The black covers the whole room, but the text is centred in the visible part: a 640 by 480
  // view at (100, 0) puts it at x 420, y 224.
  const double vx = view.enabled ? view.x : 0, vy = view.enabled ? view.y : 0;
  const double vw = view.enabled ? view.w : room.width, vh = view.enabled ? view.h : room.height;
  scr_zq_set_draw_font(font);
  gfx->setColour(0xFFFFFF);
  gfx->setHalign(1);
  gfx->setValign(0);
  std::string text;
  // The line break goes before every line but the first, so the text has no trailing break that
  // could add height.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  gfx->drawText(vx + vw / 2, vy + vh / 2 - kTextAboveMiddle, text);
  gfx->setHalign(0);
}

void obj_screen_loading::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, shown);
  ENGINE_FIELD(v, chapter);
  ENGINE_FIELD(v, lines);
  ENGINE_FIELD(v, font);
}

ENGINE_REGISTER_OBJECT(obj_screen_loading);

}  // namespace korvanith
