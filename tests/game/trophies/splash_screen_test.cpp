// The first-run notice: its texts, the way into the intro and the store
// prompt with its guard against a too-early confirm.
#include <gtest/gtest.h>

#include "engine/state/globals.hpp"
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

TEST(SplashScreen, OnTheDesktopYesLeadsBackAsNoDoes) {
  TrophyGame f("desktop", "room_firstrun");
  f.start();
  fadeIn(f);
  obj_splashscreen& s = notice(f);
  f.press(kConfirm);
  ASSERT_EQ(s.state, obj_splashscreen::StorePrompt);
  f.step(3);
  EXPECT_EQ(s.prompt_cursor, 0);
  f.press(kConfirm);  // Yes: there is no store here, so it goes back
  EXPECT_EQ(s.state, obj_splashscreen::MainChoice);
  EXPECT_TRUE(f.journal().storePages.empty());
  f.press(kDown);
  f.press(kConfirm);
  EXPECT_EQ(f.game().roomName(), "PLACE_CONTACT") << "the intro can still be started";
}

// The notice's texts come from the language files; a platform without a
// store names none.
TEST(SplashScreen, TextsByLanguageAndStore) {
  struct Case {
    const char* lang;
    SplashStore store;
    std::size_t line;
    const char* text;
  };
  const Case cases[] = {{"en", SplashStore::PlayStation, 1, "in the Playstation Store?"},
                        {"en", SplashStore::Switch, 1, "in the Nintendo eShop?"},
                        {"en", SplashStore::None, 1, "in your platform's store later?"},
                        {"ja", SplashStore::PlayStation, 0, "Playstation Storeで「MOSSGRAVE」の"},
                        {"ja", SplashStore::Switch, 0, "ニンテンドーeショップで「MOSSGRAVE」の"},
                        {"ja", SplashStore::None, 0, "「MOSSGRAVE」のページを、"}};
  TrophyGame f("desktop", "room_firstrun");
  f.start();
  std::string error;
  for (const Case& c : cases) {
    ASSERT_TRUE(engine::setGlobalByName(std::string("lang=") + c.lang, error)) << error;
    const SplashTexts t = splashTexts(c.store);
    ASSERT_EQ(t.store_prompt.size(), 2u) << c.lang;
    EXPECT_EQ(t.store_prompt[c.line], c.text) << c.lang;
    if (c.store == SplashStore::None)
      for (const std::string& line : t.store_prompt) {
        EXPECT_EQ(line.find("eShop"), std::string::npos) << line;
        EXPECT_EQ(line.find("Playstation"), std::string::npos) << line;
      }
  }
  ASSERT_TRUE(engine::setGlobalByName("lang=en", error)) << error;
  const SplashTexts en = splashTexts(SplashStore::None);
  EXPECT_EQ(en.statement, (std::vector<std::string>{"This program is intended for players",
                                                    "who are already familiar with MOSSGRAVE."}));
  EXPECT_EQ(en.question.size(), 1u);
  ASSERT_TRUE(engine::setGlobalByName("lang=ja", error)) << error;
  const SplashTexts ja = splashTexts(SplashStore::Switch);
  EXPECT_EQ(ja.store_prompt[1], "ページをチェックしますか？ ");
  EXPECT_EQ(ja.option2, "「コルヴァニス」をプレイ");
  EXPECT_EQ(ja.question.size(), 2u);
}

}  // namespace
}  // namespace korvanith::trophy_test
