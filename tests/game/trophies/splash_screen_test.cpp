// The first-run notice: its texts, the way into the intro and the store
// prompt with its guard against a too-early confirm.
#include <gtest/gtest.h>

#include "frame/startup/obj_splashscreen.hpp"
#include "trophy_fixture.hpp"

namespace korvanith::trophy_test {
namespace {

obj_splashscreen& notice(TrophyGame& f) {
  auto* s = f.game().world().first<obj_splashscreen>();
  EXPECT_NE(s, nullptr);
  return *s;
}

// Steps until the notice takes input; the frames it took.
int fadeIn(TrophyGame& f) {
  int frames = 0;
  while (notice(f).state == obj_splashscreen::FadingIn && frames < 300) {
    f.step();
    ++frames;
  }
  return frames;
}

TEST(SplashScreen, FadesInThenLeadsIntoTheIntro) {
  TrophyGame f("desktop", "room_firstrun");
  f.start();
  const int frames = fadeIn(f);
  EXPECT_GE(frames, 130);
  EXPECT_LE(frames, 136);
  obj_splashscreen& s = notice(f);
  EXPECT_EQ(s.state, obj_splashscreen::MainChoice);
  EXPECT_EQ(s.cursor, 0);
  f.press(kUp);  // already at the top: it stays there
  EXPECT_EQ(s.cursor, 0);
  f.press(kDown);
  EXPECT_EQ(s.cursor, 1);
  f.hold(kConfirm);
  f.step();
  EXPECT_EQ(f.game().roomName(), "PLACE_CONTACT");
}

TEST(SplashScreen, StorePromptIgnoresAnEarlyConfirmEachTimeItOpens) {
  TrophyGame f("ps5", "room_firstrun");
  f.start();
  fadeIn(f);
  obj_splashscreen& s = notice(f);
  const auto open = [&] {
    f.hold(kConfirm);
    f.step();  // the prompt opens in this frame
    f.hold(kConfirm, false);
    f.step();  // 1 frame in the prompt
    ASSERT_EQ(s.state, obj_splashscreen::StorePrompt);
  };
  const auto confirmNow = [&] {
    f.hold(kConfirm);
    f.step();
    f.hold(kConfirm, false);
  };

  open();
  EXPECT_EQ(s.prompt_cursor, 0);
  confirmNow();  // 2 frames in: too early
  EXPECT_EQ(s.state, obj_splashscreen::StorePrompt);
  f.step();
  confirmNow();  // the first option does nothing off the Switch
  EXPECT_EQ(s.state, obj_splashscreen::StorePrompt);
  EXPECT_TRUE(f.journal().storePages.empty());
  f.step(5);
  f.press(kCancel);
  EXPECT_EQ(s.state, obj_splashscreen::MainChoice);

  // Opened again long after the first opening: the guard holds again.
  open();
  f.hold(kRight);
  confirmNow();  // 2 frames in: too early again
  f.hold(kRight, false);
  EXPECT_EQ(s.prompt_cursor, 1);
  EXPECT_EQ(s.state, obj_splashscreen::StorePrompt);
  f.step();
  confirmNow();  // "No" goes back to the main choice
  EXPECT_EQ(s.state, obj_splashscreen::MainChoice);
}

TEST(SplashScreen, StorePageOpensOnTheSwitch) {
  TrophyGame f("switch", "room_firstrun");
  f.start();
  fadeIn(f);
  f.press(kConfirm);
  f.step(3);
  f.press(kConfirm);
  EXPECT_EQ(f.journal().storePages, (std::vector<std::string>{kMossgraveStoreEntry}));
  EXPECT_EQ(notice(f).state, obj_splashscreen::StorePrompt);
}

TEST(SplashScreen, TextsByLanguageAndStore) {
  struct Case {
    const char* lang;
    bool playstation;
    const char* promptEnd;
  };
  const Case cases[] = {{"en", true, "in the Playstation Store?"},
                        {"en", false, "in the Nintendo eShop?"},
                        {"ja", true, "Playstation Storeで「MOSSGRAVE」の"},
                        {"ja", false, "ニンテンドーeショップで「MOSSGRAVE」の"}};
  for (const Case& c : cases) {
    const SplashTexts t = splashTexts(c.lang, c.playstation);
    const std::string line = std::string(c.lang) == "en" ? t.store_prompt[1] : t.store_prompt[0];
    EXPECT_EQ(line, c.promptEnd);
  }
  EXPECT_EQ(splashTexts("en", false).statement[1], "who are already familiar with MOSSGRAVE.");
  EXPECT_EQ(splashTexts("ja", false).store_prompt[1], "ページをチェックしますか？ ");
  EXPECT_EQ(splashTexts("ja", false).option2, "「KORVANITH」をプレイ");
}

}  // namespace
}  // namespace korvanith::trophy_test
