#pragma once
// Playing a numbered message through the real dialogue box: opening it as a
// requester does, confirming its pages, and answering its choice boxes with
// the keys a player would press.
#include <string>
#include <vector>

#include "tests/game/messages/message_fixture.hpp"
#include "tests/game/messages/message_pages.hpp"

namespace korvanith::message_test {

// Opens message `number` in a box as the room characters do: `msc`, the
// row, then the requester's style and portrait, then the box.
inline void openMessage(MessageGame& g, double number, double typer, double fc, double fe,
                        engine::Instance* asker = nullptr) {
  GameState& s = global();
  s.interact = 1;
  s.msc = number;
  scr_text(number, asker);
  s.typer = typer;
  s.fc = fc;
  s.fe = fe;
  d_make();
  g.step();
}

// What the player read: the text pages the writers showed, in order, as
// the buffer held them (before the writer wraps their lines).
struct Seen {
  std::vector<std::string> pages;
  bool choiceOpen = false;  // stopped at a choice box
  bool closed = false;      // the box is gone
};

// Confirms every waiting page, holding cancel to show pages whole, until a
// choice box opens or the box closes (or `frames` pass: neither is a fault).
inline Seen playUntilChoiceOrEnd(MessageGame& g, int frames = 3000) {
  Seen seen;
  engine::InstanceId lastWriter = engine::kNoone;
  double lastPage = -1;
  g.hold(kCancel);
  for (int i = 0; i < frames; ++i) {
    if (!d_ex()) {
      seen.closed = true;
      break;
    }
    obj_writer* w = g.writer();
    if (w && (w->id != lastWriter || w->msgno != lastPage)) {
      lastWriter = w->id;
      lastPage = w->msgno;
      const std::string& page = w->nstring[static_cast<std::size_t>(w->msgno)];
      // Portrait prefixes pass on at once; the player reads the pages after them.
      if (!prefixOf(page)) seen.pages.push_back(page);
    }
    if (g.game().world().exists<obj_choicer_old>() || g.game().world().exists<obj_choicer_neo>()) {
      seen.choiceOpen = true;
      break;
    }
    if (w) {
      if (w->halt == 1 || w->halt == 2) {
        g.tap(kConfirm);
        continue;
      }
    }
    g.step();
  }
  g.release(kCancel);
  return seen;
}

// Answers the open choice box with `option` (0 left, 1 right, 2 up, 3 down)
// and steps until the answer's writer is out.
inline void answer(MessageGame& g, int option) {
  g.step(4);  // a choice box takes no input for its first frames
  if (g.game().world().exists<obj_choicer_old>()) {
    if (option == 1) g.tap(kRight);
  } else {
    static const int keys[] = {kLeft, kRight, kUp, kDown};
    g.hold(keys[option]);
    g.step();
    g.release(keys[option]);
  }
  g.tap(kConfirm);
  g.step();
}

}  // namespace korvanith::message_test
