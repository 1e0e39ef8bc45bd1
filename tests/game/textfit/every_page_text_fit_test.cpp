// Every page of both language files, wrapped as the writer wraps it in the
// layout it is shown in, holds no more lines than that layout has: the
// dialogue box with or without a portrait, the battle panel with or without
// one, and the speech bubbles. The room of each layout is measured on the
// game's own writers.
//
// Set KORVANITH_UNFIT_PAGES to a file to have every page that does not fit
// written there, one a line: language, key, layout, lines, whether it fails
// only beside a portrait the code does not plainly give it, and the page as
// wrapped (" / " between its lines). KORVANITH_PAGE_LAYOUTS does the same
// for every page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/display/battle_text.hpp"
#include "dialogue/writer/line_breaks.hpp"
#include "engine/core/utf8.hpp"
#include "frame/language/localization.hpp"
#include "tests/game/lang/key_uses.hpp"
#include "tests/game/textfit/bubble_texts.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

namespace fs = std::filesystem;

enum class Layout { Box, BoxBesideAPortrait, Panel, PanelBesideAPortrait, Bubble, TallBubble };

const char* nameOf(Layout l) {
  switch (l) {
    case Layout::Box:
      return "box";
    case Layout::BoxBesideAPortrait:
      return "box-beside-a-portrait";
    case Layout::Panel:
      return "battle-panel";
    case Layout::PanelBesideAPortrait:
      return "battle-panel-beside-a-portrait";
    case Layout::Bubble:
      return "bubble";
    case Layout::TallBubble:
      return "tall-bubble";
  }
  return "?";
}

struct Room {
  LineRoom cells;
};

// The room of each layout in a language, measured on the writers the game
// makes for it. A box page may come in either world: it must fit the
// narrower.
std::map<Layout, Room> measuredRooms(const std::string& lang) {
  std::map<Layout, Room> rooms;
  LineRoom box{1e9, 1e9, 1e9};
  for (bool dark : {false, true}) {
    ScreenGame g(lang, "");
    const std::string room = dark ? "room_dark1" : "room_davaroom";
    g.open(
        room, [dark] { global().darkzone = dark ? 1 : 0; },
        gametest::testRoomText(room, 1280, 960, dark ? 640 : 320, dark ? 480 : 240, ""));
    global().msg[0] = "a/%";
    global().typer = dark ? 6 : 5;
    global().fc = 0;
    d_make();
    g.step();
    obj_writer* w = g.game().world().first<obj_writer>();
    EXPECT_NE(w, nullptr);
    if (!w) continue;
    const LineRoom r = w->lineRoom();
    box = {std::min(box.plain, r.plain), std::min(box.beside, r.beside),
           std::min(box.besideAfterStyle, r.besideAfterStyle)};
  }
  rooms[Layout::Box] = rooms[Layout::BoxBesideAPortrait] = {box};

  ScreenGame g(lang, "");
  g.open(
      "room_dark1", [] { global().darkzone = 1; }, gametest::testRoomText("room_dark1", 1280, 960, 640, 480, ""));
  GameState& s = global();
  s.fighting = 1;
  s.msg[0] = "a/%";
  if (obj_writer* panel = scr_battletext_default())
    rooms[Layout::Panel] = rooms[Layout::PanelBesideAPortrait] = {panel->lineRoom()};
  closeBattleTexts();
  s.typer = 50;
  auto* bubble = dynamic_cast<obj_battleblcon*>(scr_enemyblcon(200, 100, 3));
  EXPECT_NE(bubble, nullptr);
  // What the bubble's body holds, whether or not the writer breaks there
  // (it does not in English, whose bubble texts are broken by hand).
  if (obj_writer* w = bubble ? g.game().world().find<obj_writer>(bubble->mywriter) : nullptr) {
    const BubbleTextArea a = bubbleTextArea(*bubble);
    const double cellWidth = lang == "ja" ? w->hspace / 2 : w->hspace;
    const double cells = std::floor((a.right - a.left) / cellWidth + 1e-9);
    rooms[Layout::Bubble] = rooms[Layout::TallBubble] = {LineRoom{cells, cells, cells}};
  }
  return rooms;
}

// Where a key is shown, from the code that asks for it.
bool ownedByTheBattle(const std::string& place) {
  for (const char* dir : {"battle/", "enemies/", "bosses/", "data/battle/", "data/enemies/"})
    if (place.rfind(dir, 0) == 0) return true;
  return false;
}

// The keys the code shows beside a portrait: those it writes after a
// face-prefix script (until the narrator's prefix, a narrated page of the
// enemies' and the bosses' own helpers, or the end of the function), those
// of a scene's beat whose voice has a portrait, and those of a text that
// switches a portrait on itself. What the code does not say so plainly is
// checked without a portrait.
std::set<std::string> keysBesideAPortrait() {
  std::set<std::string> keys;
  static const std::set<std::string> kPortraitVoices = {"zared", "ziriru", "dorodo", "dadodi", "king", "durer"};
  const std::regex voiceDef(R"(Voice\s+(\w+)\s*\{\s*([0-9.]+))");
  const std::regex voiceAlias(R"(Voice&?\s+(\w+)\s*=\s*((?:\w+::)*\w+)\s*;)");
  const std::regex token(
      R"re(([&]?)scr_(\w+)face\b|\blines\s*\(\s*((?:\w+::)*\w+)\s*,[^{;]*\{([^}]*)\}|scr_zq_get_lang_string\s*\(\s*"([^"]+)"|\n\}|KV_MESSAGE|\b(?:setPages|narrate)\s*\()re");
  const std::regex literal(R"re("([^"]+)")re");
  std::vector<fs::path> roots;
  for (const std::string& dir : content_test::kGameDirs) roots.push_back(lang_test::sourceRoot() / dir);
  for (const fs::path& root : roots) {
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
      std::string text;
      if (!engine::readWholeFile(entry.path(), text)) continue;
      std::map<std::string, bool> voices;  // a file's own voices: portrait or not
      std::map<std::string, std::string> aliases;
      for (std::sregex_iterator it(text.begin(), text.end(), voiceDef), end; it != end; ++it)
        voices[(*it)[1].str()] = std::stod((*it)[2].str()) != 0;
      for (std::sregex_iterator it(text.begin(), text.end(), voiceAlias), end; it != end; ++it)
        aliases[(*it)[1].str()] = (*it)[2].str();
      auto portraitVoice = [&](std::string name) {
        for (int depth = 0; depth < 4; ++depth) {
          const size_t colon = name.rfind("::");
          const std::string bare = colon == std::string::npos ? name : name.substr(colon + 2);
          if (kPortraitVoices.count(bare)) return true;
          if (auto v = voices.find(bare); v != voices.end()) return v->second;
          auto a = aliases.find(bare);
          if (a == aliases.end()) return false;
          name = a->second;
        }
        return false;
      };
      bool face = false;
      for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (m[2].matched) {
          // A voice's own face script, named where the voice is made, is no switch.
          const size_t at = static_cast<size_t>(m.position(0));
          const size_t from = text.rfind('\n', at) + 1;
          if (m[1].str().empty() || text.substr(from, at - from).find("Voice") == std::string::npos)
            face = m[2].str() != "no";
        } else if (m[3].matched) {
          if (!portraitVoice(m[3].str())) continue;
          const std::string list = m[4].str();
          for (std::sregex_iterator k(list.begin(), list.end(), literal), kend; k != kend; ++k)
            keys.insert((*k)[1].str());
        } else if (m[5].matched) {
          if (face) keys.insert(m[5].str());
        } else {
          face = false;  // the end of a function, the next message, or a narrated page
        }
      }
    }
  }
  return keys;
}

// The pages of a text, each with its page end; a text that is no writer's
// (no page end at its end) has none.
std::vector<std::u32string> pagesOf(const std::u32string& text) {
  std::vector<std::u32string> pages;
  size_t end = text.find_last_not_of(U" \n");
  if (end == std::u32string::npos || (text[end] != U'/' && text[end] != U'%')) return pages;
  std::u32string page;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\\') {
      page += text.substr(i, 3);
      i += 2;
      continue;
    }
    page += c;
    if (c == U'/' || c == U'%') {
      while (i + 1 < text.size() && text[i + 1] == U'%') page += text[++i];
      pages.push_back(page);
      page.clear();
    }
  }
  return pages;
}

// The page's first drawn character, past its codes.
char32_t firstLetter(const std::u32string& page) {
  for (size_t i = 0; i < page.size(); ++i) {
    if (page[i] == U'\\') {
      i += 2;
      continue;
    }
    if (page[i] == U'^') {
      ++i;
      continue;
    }
    if (page[i] == U'/' || page[i] == U'%' || page[i] == U'&') continue;
    return page[i];
  }
  return 0;
}

std::string shownLines(const std::u32string& wrapped) {
  std::string out;
  for (char32_t c : wrapped) {
    if (c == U'/' || c == U'%') break;
    out += c == U'&' ? std::string(" / ") : engine::utf8Of(c);
  }
  return out;
}

struct Page {
  std::string lang, key;
  Layout layout;
  int lines;
  std::string shown;
  bool onlyIfBesideAPortrait = false;  // fits without one, where the code shows it
};

// Every page of a language's file, as its layout wraps it.
std::vector<Page> everyPage(const std::string& lang) {
  const std::map<Layout, Room> rooms = measuredRooms(lang);
  const std::map<std::string, int> bubbles = bubbleKeys();
  const lang_test::KeyUses uses = lang_test::keysInSources();
  const std::set<std::string> besideAPortrait = keysBesideAPortrait();
  const nlohmann::json file = lang_test::langFile(lang);
  const std::u32string indent = U"  ";
  std::vector<Page> out;
  for (auto it = file.begin(); it != file.end(); ++it) {
    if (!it.value().is_string()) continue;
    const std::string& key = it.key();
    const auto use = uses.keys.find(key);
    const bool battle = use != uses.keys.end() && ownedByTheBattle(use->second);
    const auto bubble = bubbles.find(key);
    bool portrait = besideAPortrait.count(key) > 0;
    const std::vector<std::u32string> pages = pagesOf(engine::decodeUtf8(it.value().get<std::string>()));
    for (size_t n = 0; n < pages.size(); ++n) {
      const std::u32string& page = pages[n];
      const char32_t first = firstLetter(page);
      Layout layout = portrait ? Layout::BoxBesideAPortrait : Layout::Box;
      if (bubble != bubbles.end())
        layout = bubble->second > 3 ? Layout::TallBubble : Layout::Bubble;
      else if (battle && first == U'*')
        layout = portrait ? Layout::PanelBesideAPortrait : Layout::Panel;
      else if (battle)
        layout = Layout::PanelBesideAPortrait;
      auto wrapIn = [&](Layout l) {
        WrapSettings settings;
        settings.japanese = lang == "ja";
        settings.boxWriter = l != Layout::Bubble && l != Layout::TallBubble;
        settings.portrait = l == Layout::BoxBesideAPortrait || l == Layout::PanelBesideAPortrait;
        settings.room = rooms.at(l).cells;
        settings.lineIndent = settings.breakIndent = indent;
        return wrapPageText(page, settings);
      };
      WrappedPage wrapped = wrapIn(layout);
      bool strict = false;
      portrait = wrapped.portrait;  // a prefix page gives the next its portrait
      // Which Japanese pages a scene shows beside a portrait the code does
      // not always say: each must fit both ways.
      const Layout withAFace = layout == Layout::Box     ? Layout::BoxBesideAPortrait
                               : layout == Layout::Panel ? Layout::PanelBesideAPortrait
                                                         : layout;
      if (lang == "ja" && withAFace != layout) {
        WrappedPage beside = wrapIn(withAFace);
        if (beside.lines > wrapped.lines) {
          wrapped = std::move(beside);
          layout = withAFace;
          strict = true;
        }
      }
      if (first != 0) out.push_back({lang, key, layout, wrapped.lines, shownLines(wrapped.text), strict});
    }
  }
  EXPECT_GT(out.size(), 4000u) << "pages of lang_" << lang << ".json";
  return out;
}

int linesOf(Layout layout) { return layout == Layout::TallBubble ? 4 : 3; }

TEST(EveryPage, HoldsNoMoreLinesThanItsBox) {
  std::vector<Page> pages = everyPage("en");
  for (Page& p : everyPage("ja")) pages.push_back(std::move(p));
  std::vector<Page> unfit;
  for (const Page& p : pages)
    if (p.lines > linesOf(p.layout)) unfit.push_back(p);
  // Every page with its layout, for a translator's look.
  if (const char* list = std::getenv("KORVANITH_PAGE_LAYOUTS")) {
    std::ofstream out(list);
    for (const Page& u : pages)
      out << u.lang << "\t" << u.key << "\t" << nameOf(u.layout) << "\t" << u.lines << "\t" << u.shown << "\n";
  }
  if (const char* list = std::getenv("KORVANITH_UNFIT_PAGES")) {
    std::ofstream out(list);
    for (const Page& u : unfit)
      out << u.lang << "\t" << u.key << "\t" << nameOf(u.layout) << "\t" << u.lines << "\t"
          << (u.onlyIfBesideAPortrait ? "fits-without-a-portrait" : "as-shown") << "\t" << u.shown << "\n";
  }
  for (const Page& u : unfit)
    ADD_FAILURE() << u.lang << " " << u.key << " " << nameOf(u.layout) << ": " << u.lines << " lines: " << u.shown;
}

// The writer starts each later line of an English "* " page with the
// indent itself: spaces of the text's own there would indent it twice.
TEST(EveryPage, EnglishLinesAfterABreakCarryNoIndentOfTheirOwn) {
  const nlohmann::json english = lang_test::langFile("en");
  for (auto it = english.begin(); it != english.end(); ++it) {
    if (!it.value().is_string()) continue;
    for (const std::u32string& page : pagesOf(engine::decodeUtf8(it.value().get<std::string>()))) {
      bool aster = false;
      for (size_t i = 0; i < page.size(); ++i) {
        if (page[i] == U'\\') {
          if (page.compare(i + 1, 1, U"*") == 0 || page.compare(i + 2, 1, U"*") == 0) aster = true;
          i += 2;
        } else if (page[i] == U'*') {
          aster = true;
        } else if (aster && page[i] == U'&' && page.compare(i + 1, 1, U" ") == 0) {
          ADD_FAILURE() << it.key() << ": a line after a break starts with a space: " << engine::utf8Of(page);
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvanith::textfit_test
