/*
 * Turns the rows of a scene's talk into entries of the global message buffer and starts whatever
 * types them. The functions that return an Action only store their arguments; the buffer is
 * written when the action is run, so story state and texts are read at that moment. Every action
 * that takes Lines goes through fillBeat first, and only then makes a box, a writer or the battle
 * text. substitute edits the same buffer, so its place among the actions matters.
 */
#include "story/scene/beat.hpp"

#include <string>
#include <utility>

#include "battle/display/battle_text.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/scr_text.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith::scene {
namespace {

constexpr double kHoodedStyle = 6;
constexpr double kZaredLightStyle = 10;
constexpr double kKingSecondStyle = 33;
constexpr double kKingSecondPlot = 235;
constexpr const char* kClose = "%%";

// The style a voice speaks in now: Ziriru's hood and the King's later voice
// depend on the story.
double styleOf(const Voice& v) {
  // The speaker is recognised by its face switch script, so a Voice that carries one of these
  // scripts gets the override whatever its own `typer` says.
  const GameState& g = global();
  if (v.faceSwitch == &scr_zirface && engine::req(g.flag[flags::kPortraitSet2], 1)) return kHoodedStyle;
  if (v.faceSwitch == &scr_zarface && engine::req(g.darkzone, 0)) return kZaredLightStyle;
  if (v.faceSwitch == &scr_kingface && engine::rge(g.plot, kKingSecondPlot)) return kKingSecondStyle;
  return v.typer;
}

// A text that ends the writer's text itself, so nothing after it is read.
bool endsTheText(const std::string& text) { return text.ends_with("/%") || text.ends_with("%%"); }

}  // namespace

namespace voices {
const Voice narrator{0, 6, nullptr, false};
const Voice zared{1, 30, &scr_zarface, false};
const Voice ziriru{2, 31, &scr_zirface, false};
const Voice dorodo{4, 7, &scr_dorface, false};
const Voice dadodi{5, 32, &scr_dadface, false};
const Voice king{20, 36, &scr_kingface, false};
const Voice durer{18, 6, &scr_durface, false};
// The zeros are not read: fillBeat skips both the portrait setup and the face switch when `kept`
// is set.
const Voice kept{0, 0, nullptr, true};
}  // namespace voices

Lines lines(Voice voice, double expression, std::vector<std::string> keys) {
  return {voice, expression, std::move(keys)};
}

int fillBeat(const std::vector<Lines>& parts) {
  GameState& g = global();
  int entry = 0;
  // `entry` is the next free index; lines that no longer fit in the buffer are dropped.
  auto room = [&] { return static_cast<std::size_t>(entry) < g.msg.size(); };
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const Lines& part = parts[p];
    if (p == 0) {
      if (!part.voice.kept) {
        // Clears the number that message() may have left; a kept first voice leaves it standing.
        g.msc = 0;
        g.fc = part.voice.fc;
        g.fe = part.expression;
        g.typer = styleOf(part.voice);
      }
    } else if (!part.voice.kept && room()) {
      if (part.voice.faceSwitch)
        part.voice.faceSwitch(entry, part.expression);
      else
        scr_noface(entry);
      ++entry;
    }
    for (const std::string& key : part.keys) {
      if (!room()) break;
      g.msg[static_cast<std::size_t>(entry++)] = langTextOfTable(key);
    }
  }
  if (entry > static_cast<int>(g.msg.size())) entry = static_cast<int>(g.msg.size());
  // Returns here because the check of the last entry below would otherwise index -1.
  if (entry == 0) {
    engine::logOnce("scene-empty-beat", "scenes: a beat with no lines; the box closes at once");
    g.msg[0] = kClose;
    return 0;
  }
  if (!endsTheText(g.msg[static_cast<std::size_t>(entry - 1)]) && room())
    g.msg[static_cast<std::size_t>(entry)] = kClose;
  return entry;
}

namespace {

void openBox(const Box& box) {
  obj_dialoguer* d = d_make();
  if (!d) return;
  // Only `side` can be left to the box; `skippable` and `free` are written each time.
  if (box.side) d->side = *box.side;
  d->skippable = box.skippable;
  d->free = box.free;
}

}  // namespace

Action beat(std::vector<Lines> parts, Box box) {
  return [parts = std::move(parts), box](Context&) {
    fillBeat(parts);
    openBox(box);
  };
}

Action fill(std::vector<Lines> parts) {
  return [parts = std::move(parts)](Context&) { fillBeat(parts); };
}

Action message(double number, Box box) {
  return [number, box](Context& c) {
    global().msc = number;
    scr_text(number, &c.self);
    openBox(box);
  };
}

Action substitute(std::vector<int> entries, std::function<std::string(Context&)> text) {
  return [entries = std::move(entries), text = std::move(text)](Context& c) {
    GameState& g = global();
    // Asked once, so all the entries get the same text; indexes outside the buffer are skipped.
    const std::string value = text(c);
    for (int e : entries)
      if (e >= 0 && static_cast<std::size_t>(e) < g.msg.size())
        g.msg[static_cast<std::size_t>(e)] = scr_zq_get_subst_string(g.msg[static_cast<std::size_t>(e)], {value});
  };
}

Action narrate(std::vector<Lines> parts, double dx, double dy, double skippable) {
  return [parts = std::move(parts), dx, dy, skippable](Context& c) {
    fillBeat(parts);
    // With the view at (100, 0), an offset of (10, 20) puts the writer at (110, 20).
    const engine::ViewSpec& view = c.self.game().room().view;
    obj_writer* w = c.self.game().world().create<obj_writer>(view.x + dx, view.y + dy);
    w->skippable = skippable;
  };
}

Action battleText(std::vector<Lines> parts) {
  return [parts = std::move(parts)](Context&) {
    fillBeat(parts);
    scr_battletext();
  };
}

Action atPage(double entry, Action action) {
  return [entry, action = std::move(action)](Context& c) {
    const std::optional<double> shown = scr_getmsgno();
    // With no page number nothing runs; on a match the action runs at each call, so it must bear
    // repeating.
    if (shown && engine::req(*shown, entry) && action) action(c);
  };
}

}  // namespace korvanith::scene
