#pragma once
// Every page a game shows, checked while it plays, as a reader meets it: at
// the first frame a page stands typed out (as the reader sees it before
// pressing on), its text holds no code left unfilled ("~1") and no code the
// writer does not know, is not empty and has no more lines than its box;
// the next frame is drawn with the drawing layer noting its texts and
// sprites, and every text lies in its box, none runs into another and no
// sprite is drawn over one. The first-run notice, the intro's screens and
// name grids and the save box are looked at the same way as they come.
//
// A screen still sliding into place (the battle's tension bar) is looked at
// once it stands. Only those frames are noted, so a whole run costs little
// more. With a
// folder for pictures, those frames are also drawn with pixels (the
// software renderer, which then also draws the tile layers the headless
// game skips) and each frame with a fault is kept there as a PNG.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/display/battle_text.hpp"
#include "battle/display/obj_tensionbar.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "dialogue/text_styles.hpp"
#include "dialogue/writer/line_breaks.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "dialogue/writer/writer_codes.hpp"
#include "engine/core/real.hpp"
#include "engine/core/utf8.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/trace/trace.hpp"
#include "frame/startup/obj_splashscreen.hpp"
#include "frame/state/game_state.hpp"
#include "save/savemenu/obj_savemenu.hpp"
#include "story/intro/DEVICE_CHOICE.hpp"
#include "tests/game/textfit/intro_screen_check.hpp"
#include "tests/game/textfit/text_fit_boxes.hpp"
#include "tests/game/textfit/text_fit_check.hpp"

namespace korvanith::textfit_test {

// One fault the watch found.
struct PageFinding {
  std::string key;  // the page's text key, or the screen's name
  std::string lang;
  std::string kind;   // what is wrong, in a word or two ("outside every box")
  std::string fault;  // the whole of it, with where
  std::string shot;   // the frame's picture, when pictures are kept
  long frame = 0;
};

namespace page_detail {

// A fault's kind: its words before the first colon, a sprite's name kept
// ("a sprite over a text: spr_heart"), a count of lines left out.
inline std::string kindOf(const std::string& fault) {
  std::string kind = fault.substr(0, std::min(fault.find(':'), fault.find(" \"")));
  if (kind == "a sprite over a text")
    kind += " " + fault.substr(kind.size() + 2, fault.find(" at (") - kind.size() - 2);
  if (kind.find(" lines in a box of ") != std::string::npos) kind = "more lines than its box";
  if (kind.find("the save box shows") == 0) kind = "the save box shows another file";
  return kind;
}

// The letters a page shows before its end, without its codes.
inline std::u32string shownLetters(const std::u32string& page) {
  std::u32string out;
  for (size_t i = 0; i < page.size(); ++i) {
    const char32_t c = page[i];
    if (c == U'/' || c == U'%') break;
    if (c == U'\\') {
      i += 2;
    } else if (c == U'^') {
      ++i;
    } else if (c != U'&' && c != U'|' && c != U' ' && c != U'\u3000') {
      out += c;
    }
  }
  return out;
}

// Whether a code is one the writer runs, with an argument it takes.
inline bool knownCode(char32_t code, char32_t arg) {
  switch (code) {
    case U'E':
      return expressionOfLetter(arg).has_value();
    case U'F':
      return portraitOfLetter(arg).has_value();
    case U'T':
      return styleOfLetter(arg).has_value();
    case U's':  // sound
    case U'c':  // colour
    case U'C':  // choice
    case U'M':  // the caller's counter
    case U'S':  // sound
    case U'I':  // an item's picture
    case U'f':  // a small face
    case U'*':  // a button's glyph
    case U'a':  // alignment
      return true;
    default:
      return false;
  }
}

}  // namespace page_detail

// What a page's own text, as the writer wrapped it, shows wrong: a code
// left unfilled, a code the writer does not know, no letter on a page that
// `waits` for the reader, more lines than `maxLines` (none when 0).
inline std::vector<std::string> pageTextFaults(const std::u32string& page, bool waits, bool japanese, int maxLines) {
  std::vector<std::string> faults;
  const std::string shown = engine::utf8Of(page);
  for (size_t i = 0; i + 1 < page.size(); ++i)
    if (page[i] == U'~' && page[i + 1] >= U'0' && page[i + 1] <= U'9') {
      faults.push_back("a substitution code left: " + shown);
      break;
    }
  for (size_t i = 0; i < page.size(); ++i) {
    if (page[i] != U'\\') continue;
    const char32_t code = i + 1 < page.size() ? page[i + 1] : 0;
    const char32_t arg = i + 2 < page.size() ? page[i + 2] : 0;
    if (!page_detail::knownCode(code, arg))
      faults.push_back("a stray code \"\\" + engine::utf8Of(code) + engine::utf8Of(arg) + "\": " + shown);
    i += 2;
  }
  if (waits && page_detail::shownLetters(page).empty()) faults.push_back("an empty page: " + shown);
  if (maxLines > 0) {
    // The writer's own wrap already broke the page: counted as it counts,
    // with room enough that nothing more breaks.
    WrapSettings settings;
    settings.japanese = japanese;
    settings.room = {1e9, 1e9, 1e9};
    const int lines = wrapPageText(page, settings).lines;
    if (lines > maxLines)
      faults.push_back(std::to_string(lines) + " lines in a box of " + std::to_string(maxLines) + ": " + shown);
  }
  return faults;
}

class PageWatch {
 public:
  // Watches `game` from its next frame on. With a `shots` folder, the frames
  // looked at are drawn with pixels and those with a fault kept there.
  PageWatch(engine::Game& game, std::string lang, std::string shots = "")
      : game_(game), lang_(std::move(lang)), shots_(std::move(shots)) {
    if (!shots_.empty()) std::filesystem::create_directories(shots_);
    game_.setBeforeFrame([this](engine::Game&) { atFrameStart(); });
  }
  ~PageWatch() { game_.setBeforeFrame(nullptr); }
  PageWatch(const PageWatch&) = delete;
  PageWatch& operator=(const PageWatch&) = delete;

  const std::vector<PageFinding>& findings() const { return findings_; }
  int pages() const { return pages_; }
  int framesLookedAt() const { return frames_; }
  // The screens other than pages looked at, by name.
  const std::map<std::string, int>& screens() const { return screens_; }

 private:
  enum class Kind { Page, Intro, Screen };
  // What one frame is drawn to be looked at for.
  struct Look {
    std::string key;
    Kind kind = Kind::Page;
    std::vector<Box> boxes;             // empty: the whole screen
    std::vector<std::string> faults;    // found before the frame is drawn
    std::vector<std::string> expected;  // texts that must be drawn
  };

  void atFrameStart() {
    engine::Graphics* gfx = game_.graphics();
    if (!gfx) return;
    if (drawing_) checkTheFrame(*gfx);
    lookForNewPages();
    lookForScreens();
    if (looks_.empty() || !settled()) return;
    if (!shots_.empty()) gfx->useSoftware();
    gfx->textRecord().setOn(true);
    drawing_ = true;
    room_ = game_.roomName();
  }

  // Whether what is on the screen stands where it is read: the tension bar
  // slides in as a battle begins, its numbers coming in from off the screen.
  bool settled() {
    const auto* bar = game_.world().first<obj_tensionbar>();
    return !bar || std::fabs(bar->hspeed()) < 0.5;
  }

  // ---- what this frame is looked at for

  int maxLinesOf(const obj_writer& w) {
    if (engine::truthy(w.dialoguer)) return 3;
    int lines = 0;
    game_.world().with<obj_battleblcon>([&](obj_battleblcon& b) {
      if (b.mywriter != w.id) return;
      const bool tall = game_.sprites().valid(b.sprite_index) &&
                        game_.sprites().info(b.sprite_index).name == "spr_battleblcon_long_tall";
      lines = tall ? 4 : 3;
    });
    if (lines == 0)
      if (auto* c = game_.world().first<obj_battlecontroller>(); c && c->battlewriter == w.id) lines = 3;
    return lines;
  }

  std::vector<Box> boxesOf(const obj_writer& w) {
    std::vector<Box> boxes;
    if (engine::truthy(w.dialoguer)) boxes = kDialogueBoxes;
    if (game_.world().exists<obj_battlecontroller>())
      for (Box& b : battleBoxes(game_)) boxes.push_back(std::move(b));
    return boxes;
  }

  void lookForNewPages() {
    game_.world().with<obj_writer>([&](obj_writer& w) {
      if (!engine::truthy(w.formatted) || !(w.pos > w.length || !engine::req(w.halt, 0))) return;
      if (!seenPages_.insert({w.id, w.msgno}).second) return;
      ++pages_;
      const auto page = static_cast<std::size_t>(w.msgno);
      Look look;
      look.key = game_.trace().keyOfText(page < w.nstring.size() ? w.nstring[page] : std::string());
      if (look.key.empty()) look.key = "\"" + engine::utf8Of(w.mystring).substr(0, 40) + "\"";
      look.kind = game_.roomName() == "PLACE_CONTACT" ? Kind::Intro : Kind::Page;
      look.boxes = boxesOf(w);
      const bool waits = engine::req(w.halt, 1) || engine::req(w.halt, 2);
      look.faults = pageTextFaults(w.mystring, waits, lang_ == "ja", maxLinesOf(w));
      looks_.push_back(std::move(look));
    });
  }

  void lookForScreens() {
    engine::World& world = game_.world();
    if (auto* n = world.first<obj_splashscreen>(); n && n->choice_alpha >= 1 && seenNotice_.insert(n->state).second)
      addScreen(
          engine::req(n->state, obj_splashscreen::StorePrompt) ? "first-run notice, store prompt" : "first-run notice",
          Kind::Screen);
    if (auto* c = world.first<DEVICE_CHOICE>(); c && c->TYPE == DEVICE_CHOICE::kNameGrid && c->FINISH == 0 &&
                                                c->fadebuffer < 0 && std::fabs(c->HEARTX - c->IDEALX) < 0.5 &&
                                                std::fabs(c->HEARTY - c->IDEALY) < 0.5) {
      // Each name as it is typed, the heart at rest.
      if (seenGrids_.insert({c->id, c->NAMESTRING}).second) addScreen("name grid", Kind::Intro);
    }
    auto* menu = world.first<obj_savemenu>();
    if (!menu) {
      saveBoxFrames_ = 0;
      return;
    }
    // Once its box has settled, and again once it says the game is saved:
    // it names one file, with the same name and place before and after.
    ++saveBoxFrames_;
    const bool saved = engine::req(menu->coord, obj_savemenu::kSaved);
    const std::pair<std::string, std::string> file{menu->name, menu->roomname};
    if (saveBoxFrames_ == 4 || (saved && !saveBoxSaved_)) {
      Look& look = addScreen(saved ? "save box, saved" : "save box", Kind::Screen);
      look.expected = {file.first, file.second};
      if (saved && saveBoxFrames_ > 4 && file != saveBoxBefore_)
        look.faults.push_back("the save box shows \"" + saveBoxBefore_.first + "\", \"" + saveBoxBefore_.second +
                              "\" before saving and \"" + file.first + "\", \"" + file.second + "\" after");
      if (!saved) saveBoxBefore_ = file;
    }
    saveBoxSaved_ = saved;
  }

  Look& addScreen(const std::string& name, Kind kind) {
    ++screens_[name];
    looks_.push_back({name, kind, {}, {}, {}});
    return looks_.back();
  }

  // ---- the frame drawn for them

  void checkTheFrame(engine::Graphics& gfx) {
    ++frames_;
    const engine::TextRecord& record = gfx.textRecord();
    std::vector<std::string> faults;
    // Every text must lie in a box of one of the looks (the whole screen
    // when one has none).
    std::vector<Box> boxes;
    bool wholeScreen = false, intro = false;
    for (const Look& l : looks_) {
      wholeScreen = wholeScreen || l.boxes.empty();
      intro = intro || l.kind == Kind::Intro;
      boxes.insert(boxes.end(), l.boxes.begin(), l.boxes.end());
    }
    if (wholeScreen) boxes = {kWholeScreen};
    // A frame of another room than the one looked for shows nothing of it.
    if (game_.roomName() == room_) {
      if (intro) {
        faults = introScreenFaults(game_, record);
      } else {
        // The battle's bouncing numbers belong to no page: they leap from the
        // one they hit and stack 20 pixels apart as they come.
        std::vector<engine::DrawnText> texts = record.texts();
        std::erase_if(texts,
                      [](const engine::DrawnText& t) { return static_cast<double>(t.font) == global().damagefont; });
        faults = textFitFaults(texts, boxes);
        for (std::string& f : spriteOverTextFaults(texts, record.sprites())) faults.push_back(std::move(f));
        for (const engine::DrawnText& t : texts)
          if (t.text.find('~') != std::string::npos) faults.push_back("a code left in " + describe(t));
      }
      for (const Look& l : looks_)
        for (const std::string& text : l.expected)
          if (std::none_of(record.texts().begin(), record.texts().end(),
                           [&](const engine::DrawnText& t) { return t.text == text; }))
            faults.push_back("not shown: \"" + text + "\"");
    }
    std::string shot;
    const bool any =
        !faults.empty() || std::any_of(looks_.begin(), looks_.end(), [](const Look& l) { return !l.faults.empty(); });
    if (any && !shots_.empty()) {
      shot = (std::filesystem::path(shots_) / (lang_ + "_" + std::to_string(game_.frame() - 1) + ".png")).string();
      if (!gfx.screenshot(shot)) shot.clear();
    }
    std::set<std::string> keys;
    for (const Look& l : looks_) {
      keys.insert(l.key);
      for (const std::string& f : l.faults) note(l.key, f, shot);
    }
    std::string joined;  // the frame's faults belong to all its looks
    for (const std::string& k : keys) joined += (joined.empty() ? "" : ", ") + k;
    for (const std::string& f : faults) note(joined, f, shot);
    looks_.clear();
    drawing_ = false;
    gfx.textRecord().setOn(false);
    if (!shots_.empty()) gfx.useNull();
  }

  // One finding per page and kind of fault in a frame: a writer draws each
  // letter apart, so a line out of its box would be a finding per letter.
  void note(const std::string& key, const std::string& fault, const std::string& shot) {
    const long frame = static_cast<long>(game_.frame()) - 1;
    const std::string kind = page_detail::kindOf(fault);
    for (const PageFinding& f : findings_)
      if (f.frame == frame && f.key == key && f.kind == kind) return;
    findings_.push_back({key, lang_, kind, fault, shot, frame});
  }

  engine::Game& game_;
  std::string lang_, shots_, room_;
  std::vector<Look> looks_;
  bool drawing_ = false;  // the frame being played is noted for the looks
  std::set<std::pair<engine::InstanceId, double>> seenPages_;
  std::set<double> seenNotice_;
  std::set<std::pair<engine::InstanceId, std::string>> seenGrids_;
  int saveBoxFrames_ = 0;
  bool saveBoxSaved_ = false;
  std::pair<std::string, std::string> saveBoxBefore_;  // the name and place shown before saving
  std::vector<PageFinding> findings_;
  std::map<std::string, int> screens_;
  int pages_ = 0, frames_ = 0;
};

}  // namespace korvanith::textfit_test
