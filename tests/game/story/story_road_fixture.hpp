#pragma once
// The story road of the dark world played as a player plays it: the real
// game started in a room as `--room` starts it, with the state `--set` would
// give, and a small player that walks to places, reads every text to its end,
// answers questions and fights through the menus; the trace kept, so that a
// test reads the scenes' steps at their frames.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "bosses/act_numbering.hpp"
#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/trace/trace.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/battle/battle_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::story_test {

using battle_test::kConfirm;
using battle_test::kDown;
using battle_test::kLeft;
using battle_test::kRight;
using battle_test::kUp;

// Writes recorded keys as an input script's lines: only the walking keys and
// confirm, and only their changes (a walker sets its keys every frame).
inline void writeKeyChanges(std::ostream& out, const std::vector<battle_test::BattleGame::KeyEvent>& keys) {
  static const std::map<int, const char*> kNames = {
      {kRight, "right"}, {kLeft, "left"}, {kUp, "up"}, {kDown, "down"}, {kConfirm, "z"}};
  std::map<int, bool> held;
  for (const auto& k : keys) {
    if (!kNames.count(k.key) || held[k.key] == k.down) continue;
    held[k.key] = k.down;
    out << k.frame << " " << kNames.at(k.key) << " " << (k.down ? "down" : "up") << "\n";
  }
}

class StoryGame : public battle_test::BattleGame {
 public:
  explicit StoryGame(const std::string& room, const std::string& lang = "en") : BattleGame(room) {
    writeFile("true_config.ini", "[LANG]\nLANG=\"" + lang + "\"\n");
    scr_zq_init_localization();
    game().trace().open(trace_.sink());
  }

  obj_mainchara* player() { return game().world().first<obj_mainchara>(); }
  bool anyBox() { return game().world().exists<obj_dialoguer>() || game().world().exists<obj_writer>(); }
  std::string room() { return game().roomName(); }

  // Holds the arrows towards (x, y), one axis after the other unless
  // `together`, until the player stands within a step of it; false when it
  // never gets there.
  bool walkTo(double x, double y, bool xFirst = true, int maxFrames = 1500) {
    for (int f = 0; f < maxFrames; ++f) {
      obj_mainchara* p = player();
      if (!p) return false;
      const double dx = x - p->x, dy = y - p->y;
      const bool xDone = std::abs(dx) < 5, yDone = std::abs(dy) < 5;
      if (xDone && yDone) {
        releaseArrows();
        return true;
      }
      const bool moveX = !xDone && (xFirst || yDone), moveY = !yDone && (!xFirst || xDone);
      setKey(kRight, moveX && dx > 0);
      setKey(kLeft, moveX && dx < 0);
      setKey(kDown, moveY && dy > 0);
      setKey(kUp, moveY && dy < 0);
      step();
    }
    releaseArrows();
    return false;
  }
  // Holds one arrow until `done` holds.
  bool holdUntil(int key, const std::function<bool()>& done, int maxFrames = 1500) {
    setKey(key, true);
    const bool ok = stepUntil(done, maxFrames);
    setKey(key, false);
    return ok;
  }
  void releaseArrows() {
    for (int k : {kRight, kLeft, kUp, kDown}) setKey(k, false);
  }
  // Confirms every page while a text is up, choosing answer `answers[i]` at
  // the i-th question (0 when none is left), until `done` holds.
  bool readUntil(const std::function<bool()>& done, std::vector<double> answers = {}, int maxFrames = 6000) {
    std::size_t asked = 0;
    for (int f = 0; f < maxFrames; f += 2) {
      if (done()) return true;
      if (auto* c = game().world().first<obj_choicer_neo>()) {
        const double answer = asked < answers.size() ? answers[asked] : 0;
        const int key = answer == 0 ? kLeft : answer == 1 ? kRight : answer == 2 ? kUp : kDown;
        setKey(key, true);
        step(4);
        tap(kConfirm);
        setKey(key, false);
        ++asked;
        step(2);
        (void)c;
        continue;
      }
      if (anyBox())
        tap(kConfirm);
      else
        step(2);
    }
    return done();
  }
  // Reads the texts that are up now to their end.
  bool readAll(std::vector<double> answers = {}) {
    return readUntil([&] { return !anyBox(); }, std::move(answers));
  }

  // Wins the first boss without a blow, as a player would: Zared holds
  // back, Dadodi is complimented twice and spared; then reads to the end.
  bool spareTheFirstBoss() {
    constexpr const char* kDadodi = "obj_dadodiboss";
    constexpr int kHoldBack = 2, kCompliment = 3;
    if (!stepUntil([&] { return game().world().exists<obj_battlecontroller>(); }, 600)) return false;
    act(0, actingOfBossAct(kDadodi, kHoldBack) - 1);
    for (int turn = 1; turn < 4; ++turn) {
      if (!confirmTextsUntil([&] { return inMenus(); }, 4000)) return false;
      if (turn < 3)
        act(0, actingOfBossAct(kDadodi, kCompliment) - 1);
      else
        spare(0);
    }
    return confirmTextsUntil([&] { return !game().world().exists<obj_battlecontroller>(); }, 6000);
  }

  // The steps of a scene object entered so far, as (con, frame) pairs.
  std::vector<std::pair<double, int>> steps(const std::string& object) {
    std::vector<std::pair<double, int>> out;
    for (const trace_test::Json* j : trace_.of("scene", object))
      if (j->contains("con")) out.emplace_back((*j)["con"].get<double>(), (*j)["frame"].get<int>());
    return out;
  }
  // The frame a step was first entered, or -1.
  int frameOf(const std::string& object, double con) {
    for (const auto& [c, f] : steps(object))
      if (c == con) return f;
    return -1;
  }
  // The frame an object was first made, or -1.
  int madeAt(const std::string& object) {
    for (const trace_test::Json* j : trace_.of("create", object)) return (*j)["frame"].get<int>();
    return -1;
  }
  // The frame an object was last removed, or -1.
  int goneAt(const std::string& object) {
    int at = -1;
    for (const trace_test::Json* j : trace_.of("destroy", object)) at = (*j)["frame"].get<int>();
    return at;
  }
  // Whether a page of this text key was shown. The trace is tens of
  // megabytes of quotes, so the search skips by the whole key.
  bool shown(const std::string& key) const {
    const std::string quoted = "\"" + key + "\"";
    const std::string_view all = trace_.view();
    return std::search(all.begin(), all.end(), std::boyer_moore_horspool_searcher(quoted.begin(), quoted.end())) !=
           all.end();
  }
  // The values `plot` took, in order.
  std::vector<double> plots() {
    std::vector<double> out;
    for (const trace_test::Json* j : trace_.of("global", "plot")) out.push_back((*j)["new"].get<double>());
    return out;
  }
  // The lines of one event, or of one event about one object or sound, as
  // the trace filed them while it grew (no copy, no second reading).
  std::vector<const trace_test::Json*> traced(const std::string& event, const std::string& about = "") {
    return trace_.of(event, about);
  }
  std::string trace() const { return trace_.text(); }
  int frame() { return static_cast<int>(game().frame()); }

  // A game made with this room is started as a player starts one, with no
  // room given: the start-up chain, which in an empty save folder shows the
  // first-run notice and then the intro.
  static constexpr const char* kNewGame = "";
  void startNewGame() { game().start(0); }

  // The battle that is up lost on purpose: a party at 1 HP that neither
  // dodges nor is kept from harm defends until the room a loss leads to.
  bool loseTheBattle(const std::string& to = "room_gameover") {
    dodge = false;
    unhurt = false;
    for (std::size_t hero = 1; hero <= 3; ++hero) global().hp[hero] = 1;
    return confirmTextsUntil(
        [&] {
          if (inMenus()) defend();
          return room() == to;
        },
        20000);
  }
  // The game over's retry taken (confirm pressed every third frame) until
  // `to` is the room; then the party dodges and is kept from harm again.
  bool retryInto(const std::string& to, int maxFrames) {
    const bool back = stepUntil(
        [&] {
          if (game().frame() % 3 == 0) tap(kConfirm);
          return room() == to;
        },
        maxFrames);
    dodge = true;
    unhurt = true;
    return back;
  }

 private:
  trace_test::GrowingTrace trace_;
};

}  // namespace korvanith::story_test
