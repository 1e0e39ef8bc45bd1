// The intro's screens as a reader meets them, drawn for real in English and
// in Japanese: each vessel part and question once it can be answered, both
// name grids with a name typed, and the pages that name the names. Every
// text lies on the screen, none runs into another, no "~1" is left, and
// neither the cursor's heart nor the darkened vessel stands over a text.
// Set KORVANITH_TEXTFIT_SHOTS to a folder to keep a picture of each screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "dialogue/writer/obj_writer.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/gfx/text_record.hpp"
#include "story/intro/DEVICE_CHOICE.hpp"
#include "story/intro/DEVICE_VESSELMAKER.hpp"
#include "tests/game/story/intro_fixture.hpp"
#include "tests/game/textfit/intro_screen_check.hpp"

namespace korvanith::textfit_test {
namespace {

using intro_test::Answers;
using intro_test::IntroGame;

struct Screens {
  std::string lang;
  std::string shots;  // a folder for the pictures, or empty
  int checked = 0;
  std::set<std::string> seen;
};

// Draws the next frame with its texts noted and checks it.
void check(IntroGame& g, Screens& s, const std::string& what) {
  engine::Graphics& gfx = *g.game().graphics();
  gfx.textRecord().setOn(true);
  g.step();
  const std::vector<std::string> faults = introScreenFaults(g.game(), gfx.textRecord());
  EXPECT_FALSE(gfx.textRecord().texts().empty()) << what;
  gfx.textRecord().setOn(false);
  if (!s.shots.empty()) gfx.screenshot((std::filesystem::path(s.shots) / (s.lang + "_" + what + ".png")).string());
  ++s.checked;
  for (const std::string& fault : faults) ADD_FAILURE() << what << ": " << fault;
}

const char* stepName(double event) {
  struct Named {
    double event;
    const char* name;
  };
  static const Named kNames[] = {{19, "head"}, {23, "body"}, {27, "legs"},        {39, "q1"},
                                 {44, "q2"},   {49, "q3"},   {54.5, "q4"},        {54, "q5"},
                                 {58, "q6"},   {63, "q7"},   {67, "vessel_name"}, {71, "own_name"}};
  for (const Named& n : kNames)
    if (n.event == event) return n.name;
  return nullptr;
}

class IntroScreens : public ::testing::TestWithParam<std::string> {};

TEST_P(IntroScreens, KeepTheirTextsClearAndApart) {
  Screens s{GetParam(), "", 0, {}};
  if (const char* keep = std::getenv("KORVANITH_TEXTFIT_SHOTS")) {
    std::filesystem::create_directories(keep);
    s.shots = keep;
  }
  // Pixels are drawn only for the pictures; the texts are noted either way.
  IntroGame g(s.lang, true, !s.shots.empty());
  g.readSlowly(4);
  g.intoTheIntro();
  Answers a;
  a.parts = {2, 1, 3};
  a.questions = {5, 4, 3, 4, 3, 1, 1};  // the last option of each list
  a.vessel = s.lang == "ja" ? "ひかりのうつわ" : "GLIMMERED";
  a.own = s.lang == "ja" ? "あおいそらよ" : "KESTAVERINOR";
  engine::World& w = g.game().world();
  for (int frame = 0; frame < 14000 && g.event() < 77 && g.game().roomName() == "PLACE_CONTACT"; ++frame) {
    const double event = g.event();
    const char* name = stepName(event);
    const auto* chooser = w.first<DEVICE_CHOICE>();
    const auto* maker = w.first<DEVICE_VESSELMAKER>();
    const bool choosing = chooser && chooser->FINISH == 0 && chooser->fadebuffer < 0 && !chooser->holdConfirm;
    const bool building = maker && maker->CANCEL == 0 && maker->ONEBUFFER < 0 && !maker->holdConfirm;
    if (name && (choosing || building) && s.seen.insert(name).second) {
      check(g, s, name);
      continue;
    }
    if (chooser && chooser->TYPE == DEVICE_CHOICE::kNameGrid && chooser->FINISH == 0) {
      const std::string& target = event < 69 ? a.vessel : a.own;
      if (chooser->NAMESTRING == target && s.seen.insert(std::string(name) + "_typed").second) {
        g.step(12);  // the heart at rest on END
        check(g, s, std::string(name) + "_typed");
        continue;
      }
    }
    if (const auto* writer = w.first<obj_writer>(); writer && writer->halt != 0) {
      const std::string page = g.game().trace().keyOfText(writer->nstring[static_cast<std::size_t>(writer->msgno)]);
      for (const char* named :
           {"DEVICE_CONTACT_vessel_reply_0", "DEVICE_CONTACT_own_reply_0", "DEVICE_CONTACT_farewell_0"})
        if (page == named && s.seen.insert(named).second) check(g, s, named);
    }
    g.act(a);
  }
  EXPECT_EQ(s.checked, 12 + 2 + 3) << "every part, question, grid and named page was seen";
}

INSTANTIATE_TEST_SUITE_P(Languages, IntroScreens, ::testing::Values("en", "ja"),
                         [](const auto& p) { return std::string(p.param == "ja" ? "Japanese" : "English"); });

}  // namespace
}  // namespace korvanith::textfit_test
