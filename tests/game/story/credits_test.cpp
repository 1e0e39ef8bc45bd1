// The credits: their schedule of lyrics and pages in both languages, the
// page drawn higher, the colours carried between pages, the fades, and the
// way on to the chapter-continue room on frame 1680.
#include <gtest/gtest.h>

#include <string>

#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "story/light/credits/obj_credits.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith {
namespace {

// Plays the credits room in one language and reads the controller's fields at chosen timer values.
// The constructor writes the language into the config before the game is made, then enters the
// room, and stepTo runs frames up to each checkpoint. The checkpoints must rise, since nothing
// winds the timer back. Expected texts are looked up by key, so one set of checks serves both
// languages.
class Credits : public gametest::TestGame {
 public:
  explicit Credits(const std::string& lang) : TestGame("credits") {
    options().room = "room_ed";
    writeFile("true_config.ini", "[LANG]\nLANG=\"" + lang + "\"\n");
    make();
    enter("room_ed");
  }
  obj_credits* credits() { return game().world().first<obj_credits>(); }
  // The controller is looked up again before each frame, so the loop ends once it is gone; a time
  // already reached runs no frame.
  void stepTo(double timer) {
    while (credits() && credits()->timer < timer) step();
  }
};

class CreditsIn : public ::testing::TestWithParam<std::string> {};

TEST_P(CreditsIn, PlayTheirScheduleToTheChapterContinueRoom) {
  const bool ja = GetParam() == "ja";
  Credits c(GetParam());
  c.stepTo(60);
  obj_credits* s = c.credits();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->lyric, scr_zq_get_lang_string("obj_credits_lyric_1"));
  c.stepTo(108);
  EXPECT_EQ(s->line[0], scr_zq_get_lang_string("obj_credits_1_0"));
  EXPECT_EQ(s->line[2], " ");
  // Lyric 3 comes with page 2 in Japanese, 21 frames sooner in English.
  c.stepTo(180);
  EXPECT_EQ(s->lyric, scr_zq_get_lang_string(ja ? "obj_credits_lyric_2" : "obj_credits_lyric_3"));
  c.stepTo(201);
  EXPECT_EQ(s->lyric, scr_zq_get_lang_string("obj_credits_lyric_3"));
  EXPECT_EQ(s->linecolor[0], 0xC0C0C0u);
  EXPECT_EQ(s->linecolor[4], 0xFFFFFFu);
  c.stepTo(520);
  // The fade is not held at zero but runs below it, as far as -0.42 by 1030, and the tolerance
  // absorbs floating-point rounding.
  EXPECT_NEAR(s->creditalpha, -0.025, 1e-9);
  EXPECT_NEAR(s->textalpha, -0.025, 1e-9);
  c.stepTo(573);
  EXPECT_EQ(s->creditalpha, 1);
  EXPECT_EQ(s->line[7], scr_zq_get_lang_string("obj_credits_5_7"));
  c.stepTo(668);
  EXPECT_EQ(s->line[5], "");
  EXPECT_EQ(s->line[7], "");
  EXPECT_EQ(s->lyric, scr_zq_get_lang_string("obj_credits_lyric_8"));
  c.stepTo(870);
  EXPECT_EQ(s->line[0], scr_zq_get_lang_string("obj_credits_8_0"));
  EXPECT_EQ(s->linecolor[0], 0xC0C0C0u) << "kept from page 7";
  c.stepTo(1030);
  EXPECT_NEAR(s->creditalpha, -0.42, 1e-9);
  c.stepTo(1441);
  EXPECT_GE(s->creditalpha, 1 - 1e-9);
  EXPECT_EQ(s->line[0], scr_zq_get_lang_string("obj_credits_closing"));
  c.stepTo(1679);
  EXPECT_EQ(c.game().roomName(), "room_ed");
  // This step leaves the room, so from here only the game is asked and the controller pointer is
  // left alone.
  c.step();
  EXPECT_EQ(c.game().roomName(), "room_chapter_continue") << "on frame 1680";
}

INSTANTIATE_TEST_SUITE_P(Languages, CreditsIn, ::testing::Values("en", "ja"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
}  // namespace korvanith
