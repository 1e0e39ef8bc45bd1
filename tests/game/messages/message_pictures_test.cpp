// Pictures of a few messages in the real box, in both languages, drawn by
// the software renderer and kept in the test folder's "korvanith-message-
// pictures" for looking at; the test checks that the box shows the page it
// was brought to, with its portrait or choice box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/gfx/graphics.hpp"
#include "tests/game/dialogue/dialogue_fixture.hpp"

namespace korvanith::messages_test {
namespace {

using dialogue_test::DialogueGame;
using dialogue_test::kConfirm;

struct Picture {
  const char* name;
  double number;
  bool dark;
  double typer, fc, fe;
  int confirms;  // pages confirmed on the way
  int page;      // the page the picture shows
  bool choosing; // a choice box is open on it
};

void PrintTo(const Picture& p, std::ostream* os) { *os << p.name; }

class MessagePicture : public ::testing::TestWithParam<std::tuple<Picture, std::string>> {};

TEST_P(MessagePicture, ShowsThePageInTheBox) {
  const auto& [p, lang] = GetParam();
  DialogueGame g(true);
  g.start(p.dark, lang);
  GameState& s = global();
  s.msc = p.number;
  scr_text(p.number);
  s.typer = p.typer;
  s.fc = p.fc;
  s.fe = p.fe;
  s.interact = 1;
  d_make();
  g.step(3);
  for (int page = 0; page < p.confirms; ++page) {
    g.step(120);
    ASSERT_NE(g.writer(), nullptr) << "page " << page;
    g.press(kConfirm);
  }
  g.step(150);
  ASSERT_NE(g.writer(), nullptr);
  EXPECT_DOUBLE_EQ(g.writer()->msgno, p.page);
  EXPECT_EQ(g.game().world().exists<obj_choicer_neo>(), p.choosing);
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "korvanith-message-pictures";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / (std::string(p.name) + "_" + lang + ".png")).string();
  ASSERT_TRUE(g.game().graphics()->screenshot(path));
  EXPECT_GT(std::filesystem::file_size(path), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MessagePicture,
    ::testing::Combine(::testing::Values(Picture{"m385_riduvo", 385, false, 12, 3, 0, 0, 0, false},
                                         Picture{"m385_riduvo_asks", 385, false, 12, 3, 0, 12, 12, true},
                                         Picture{"m330_bake_sale_before_asking", 330, true, 32, 5, 2, 3, 5, false},
                                         Picture{"m330_bake_sale_asks", 330, true, 32, 5, 2, 4, 6, true},
                                         Picture{"m375_phone_asks", 375, false, 5, 0, 0, 4, 4, true},
                                         Picture{"m405_door_talks", 405, true, 35, 0, 0, 6, 9, false}),
                       ::testing::Values(std::string("en"), std::string("ja"))),
    [](const ::testing::TestParamInfo<MessagePicture::ParamType>& param) {
      return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param);
    });

}  // namespace
}  // namespace korvanith::messages_test
