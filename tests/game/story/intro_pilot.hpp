#pragma once
// The intro's player, apart from any fixture: given the game, what key it
// presses this frame for what is on screen (0 for none). It reads each text
// to its end, answers each question with the answer it is given, builds the
// vessel from the parts it is given and types the names on the grid with
// the arrow keys, as a player would. A slow reader (`readFrames` above 0)
// looks at the screen that long before each confirm, and presses on a page
// that waits before anything else, as a reader goes on with the text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/utf8.hpp"
#include "engine/game.hpp"
#include "story/intro/DEVICE_CHOICE.hpp"
#include "story/intro/DEVICE_CONTACT.hpp"
#include "story/intro/DEVICE_VESSELMAKER.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::intro_test {

using namespace gametest::keys;

// What the player answers.
struct Answers {
  std::vector<double> parts = {0, 0, 0};                  // head, body, legs
  std::vector<double> rebuiltParts = {};                  // built again once with these, when given
  std::vector<double> questions = {0, 0, 0, 0, 0, 0, 0};  // in asking order
  std::string vessel = "VESSA";
  std::string own = "DAVA";
};

class IntroPilot {
 public:
  // The game may be made (again) after the pilot.
  explicit IntroPilot(gametest::TestGame& game, int readFrames = 0) : game_(&game), readFrames_(readFrames) {}

  DEVICE_CONTACT* intro() { return game_->game().world().first<DEVICE_CONTACT>(); }
  double event() { return intro() ? intro()->EVENT : -1; }

  int keyFor(const Answers& a) {
    onConfirm_ = nullptr;
    const int key = wanted(a);
    if (key != kConfirm) {
      confirmSince_ = -1;
      return key;
    }
    const auto now = static_cast<long>(game_->game().frame());
    if (confirmSince_ < 0) confirmSince_ = now;
    if (now - confirmSince_ < readFrames_) return 0;
    confirmSince_ = -1;
    if (onConfirm_) onConfirm_();
    return kConfirm;
  }

 private:
  // A page that waits for confirm; the last line is not waited for.
  bool pageWaits() {
    auto* writer = game_->game().world().first<obj_writer>();
    return writer && writer->halt != 0 && event() < 98;
  }

  int wanted(const Answers& a) {
    if (readFrames_ > 0 && pageWaits()) return kConfirm;
    const int key = chooserKey(a);
    // A chooser holds confirm while a text is still being typed or waits.
    if (key == kConfirm && holding()) {
      onConfirm_ = nullptr;
      return pageWaits() ? kConfirm : 0;
    }
    if (key >= 0) return key;
    return pageWaits() ? kConfirm : 0;
  }

  bool holding() {
    engine::World& w = game_->game().world();
    const auto* c = w.first<DEVICE_CHOICE>();
    const auto* gm = w.first<DEVICE_VESSELMAKER>();
    return (c && c->holdConfirm) || (gm && gm->holdConfirm);
  }

  // The key a live chooser asks for; -1 when none asks.
  int chooserKey(const Answers& a) {
    engine::World& w = game_->game().world();
    if (auto* c = w.first<DEVICE_CHOICE>()) {
      if (c->FINISH != 0 || c->fadebuffer >= 0) return 0;
      if (c->TYPE == DEVICE_CHOICE::kNameGrid) return typeKey(*c, a);
      if (c->TYPE == DEVICE_CHOICE::kTwoAnswers) {
        const double want = rebuilt_ || a.rebuiltParts.empty() ? 0 : 1;
        if (c->CURX != want) return want == 0 ? kLeft : kRight;
        if (want == 1)
          onConfirm_ = [this, &a] {
            rebuilt_ = true;
            building_ = a.rebuiltParts;
          };
        return kConfirm;
      }
      if (asked_ >= a.questions.size()) {
        ADD_FAILURE() << "asked " << asked_ << " at " << event() << " frame " << game_->game().frame();
        return 0;
      }
      const double want = a.questions.at(asked_);
      if (c->CURY != want) return kDown;
      onConfirm_ = [this] { ++asked_; };
      return kConfirm;
    }
    if (auto* gm = w.first<DEVICE_VESSELMAKER>()) {
      if (gm->FINISH == 0 && gm->CANCEL == 0 && gm->ONEBUFFER < 0) {
        const auto part = static_cast<std::size_t>(gm->s);
        const std::vector<double>& parts = building_.empty() ? a.parts : building_;
        if (gm->PART[part] < parts[part]) return kRight;
        if (gm->PART[part] > parts[part]) return kLeft;
        return gm->LOCK[part] == 1 ? kConfirm : 0;
      }
    }
    return -1;
  }

  // Walks the grid's cursor to the next letter of the name, then END.
  int typeKey(DEVICE_CHOICE& c, const Answers& a) {
    const std::string& target = intro() && intro()->EVENT < 69 ? a.vessel : a.own;
    const double typed = engine::utf8Length(c.NAMESTRING);
    std::string want;
    if (c.NAMESTRING != engine::utf8Substr(target, 1, typed)) {
      want = "(B)";
    } else if (typed >= engine::utf8Length(target)) {
      want = "(E)";
    } else {
      want = engine::utf8Substr(target, typed + 1, 1);
    }
    for (std::size_t col = 0; col <= static_cast<std::size_t>(c.XMAX); ++col)
      for (std::size_t row = 0; row <= static_cast<std::size_t>(c.YMAX); ++row) {
        const std::string& cell = c.NAME[col][row];
        const bool match = want.size() == 3 && want[0] == '(' ? cell.rfind(want, 0) == 0 : cell == want;
        if (!match) continue;
        if (c.CURY != row) return c.CURY < row ? kDown : kUp;
        if (c.CURX != col) return c.CURX < col ? kRight : kLeft;
        return kConfirm;
      }
    ADD_FAILURE() << "no cell for " << want;
    return 0;
  }

  gametest::TestGame* game_;
  int readFrames_ = 0;
  long confirmSince_ = -1;
  std::function<void()> onConfirm_;  // what a confirm pressed now answers
  bool rebuilt_ = false;
  std::vector<double> building_;
  std::size_t asked_ = 0;
};

}  // namespace korvanith::intro_test
