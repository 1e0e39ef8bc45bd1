// The console border: which picture and how visible, by kind, room and story;
// the fades of the frame service; and the picture stretched to the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "engine/core/real.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/border/border_facts.hpp"
#include "frame/border/border_rules.hpp"
#include "frame/border/screen_border.hpp"
#include "frame/border/shape_wrappers.hpp"
#include "frame/input/obj_time.hpp"
#include "frame/state/game_state.hpp"
#include "tests/case_names.hpp"
#include "tests/game/frame/frame_fixture.hpp"

namespace korvanith {

// A stand-in credits screen that tells the border its timer.
class obj_bordertest_credits : public engine::Instance {
  ENGINE_OBJECT(obj_bordertest_credits, engine::Instance)
 public:
  void onDraw() override {}
  double timer = 0;
};
ENGINE_REGISTER_OBJECT(obj_bordertest_credits);

namespace {

// One row of the table: facts and before go into a single chooseBorder call, and the fields from
// sprite on are what must come out of it.
struct BorderCase {
  const char* name;
  BorderFacts facts;
  BorderFade before;  // loaded, so that the first-frame rule stays out of the way
  const char* sprite;
  // Compared with the fade's border_alpha after the call, since chooseBorder changes the fade it
  // is given.
  double alpha;
  // The two fade flags are read from the fade, while disable is read from the returned choice. In
  // the table disable is true in each row whose expected alpha is below 1, even at 0.5.
  bool fade_in, fade_out, disable;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.name; }

// Sets the room alone; the other facts keep their defaults, so a row states just what matters to
// it.
BorderFacts inRoom(double room) {
  BorderFacts f;
  f.room = room;
  return f;
}
template <typename F>
BorderFacts with(double room, F&& fill) {
  // The callback edits this local copy through a reference before it is returned, which lets a
  // table row set several facts in one expression.
  BorderFacts f = inRoom(room);
  fill(f);
  return f;
}
// A fade already past its first frame. shown(0) is therefore a black border that was loaded, which
// differs from a fresh BorderFade.
BorderFade shown(double alpha = 1) {
  BorderFade f;
  f.border_alpha = alpha;
  f.loaded = true;
  return f;
}

const char* const L = kBorderLightSprite;
const char* const D = kBorderDarkSprite;

// Each row covers one choice without stepBorderFade, so a request to fade shows in the flags but
// not yet in the alpha: room 32 still has alpha 1 and room 7 still has 0. Rules that act at once,
// such as the save point, change the alpha within the call.
const BorderCase kDynamicCases[] = {
    {"ordinary light room keeps its alpha", inRoom(10), shown(0.5), L, 0.5, false, false, true},
    {"dark world picture", with(60, [](BorderFacts& f) { f.darkzone = 1; }), shown(), D, 1, false, false, false},
    {"first-run notice hides at once", inRoom(1), shown(), L, 0, false, false, true},
    {"file select without completion hides", inRoom(139), shown(), D, 0, false, false, true},
    {"file select with completion shows dark", with(139, [](BorderFacts& f) { f.completion_save = true; }),
     shown(0), D, 1, false, false, false},
    {"logo with completion shows dark", with(132, [](BorderFacts& f) { f.completion_save = true; }), shown(0), D, 1,
     false, false, false},
    {"room 32 asks for a fade out", inRoom(32), shown(), L, 1, false, true, false},
    {"room 32 at black stops asking", inRoom(32), shown(0), L, 0, false, false, true},
    {"room 7 asks for a fade in", inRoom(7), shown(0), L, 0, true, false, true},
    {"save point shows at once", with(20, [](BorderFacts& f) { f.savepoint = true; }), shown(0), L, 1, false, false,
     false},
    {"class event with lights off hides", with(33, [](BorderFacts& f) { f.classevent_lightsoff = 1; }), shown(), L, 0,
     false, false, true},
    {"class event with lights on fades in", with(33, [](BorderFacts& f) { f.classevent_lightsoff = 0; }), shown(0), L,
     0, true, false, true},
    {"Dava's room early in the story hides",
     with(2, [](BorderFacts& f) {
       // The three rows for room 2 differ in both davaroom_con and plot: 0 and 10 hide the border,
       // 10 and 11 show it, 50 and 200 ask for a fade out.
       f.davaroom_con = 0;
       f.plot = 10;
     }),
     shown(), L, 0, false, false, true},
    {"Dava's room later shows",
     with(2, [](BorderFacts& f) {
       f.davaroom_con = 10;
       f.plot = 11;
     }),
     shown(0), L, 1, false, false, false},
    {"the night ending fades out",
     with(2, [](BorderFacts& f) {
       f.davaroom_con = 50;
       f.plot = 200;
     }),
     shown(), L, 1, false, true, false},
    {"game over hides at step 27 without a writer", with(138, [](BorderFacts& f) { f.failure_event = 27; }), shown(),
     L, 0, false, false, true},
    {"game over waits for the writer",
     with(138, [](BorderFacts& f) {
       // Step 30 is past the 27 of the row above, so it is the writer that keeps the border
       // visible here.
       f.failure_event = 30;
       f.writer = true;
     }),
     shown(), L, 1, false, false, false},
};

class DynamicBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(DynamicBorder, PictureAndVisibility) {
  const BorderCase& c = GetParam();
  // The table is const and chooseBorder writes to the fade, so the call works on a copy.
  BorderFade fade = c.before;
  const BorderChoice out = chooseBorder(BorderKind::Dynamic, c.facts, fade);
  EXPECT_EQ(out.sprite, c.sprite) << c.name;
  EXPECT_DOUBLE_EQ(fade.border_alpha, c.alpha) << c.name;
  EXPECT_EQ(fade.border_fade_in, c.fade_in) << c.name;
  EXPECT_EQ(fade.border_fade_out, c.fade_out) << c.name;
  // This has to be fatal, because reading an empty optional on the next line would be undefined.
  ASSERT_TRUE(out.disable_border.has_value()) << c.name;
  EXPECT_EQ(*out.disable_border, c.disable) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rooms, DynamicBorder, ::testing::ValuesIn(kDynamicCases), test_names::byName);

// Frames of the frame service: the rules after drawing, the fade at the next begin step.
int framesUntil(BorderFade& fade, const BorderFacts& facts, double alpha) {
  // Counts from 1 and tests the alpha only after a full frame, so a fade that starts at its target
  // still reports at least one frame.
  for (int frame = 1; frame <= 200; ++frame) {
    chooseBorder(BorderKind::Dynamic, facts, fade);
    stepBorderFade(fade);
    if (engine::req(fade.border_alpha, alpha)) return frame;
  }
  // No expected count is negative, so a fade that never arrives fails the comparison and does not
  // loop forever.
  return -1;
}

TEST(BorderFades, FirstFrameIsBlackThenRoom32And7FadeOverFortyFrames) {
  BorderFade fade;  // as the frame service makes it
  // This fade is not marked as loaded, unlike those from shown(), so the first-frame rule applies.
  chooseBorder(BorderKind::Dynamic, inRoom(10), fade);
  EXPECT_EQ(fade.border_alpha, 0) << "an ordinary room starts black";
  fade = shown();
  // Forty frames from 1 to 0 is a change of 1/40, or 0.025, a frame.
  EXPECT_EQ(framesUntil(fade, inRoom(32), 0), 40);
  // A frame at black in room 32 withdraws its request; then room 7 fades in.
  chooseBorder(BorderKind::Dynamic, inRoom(32), fade);
  EXPECT_FALSE(fade.border_fade_out);
  EXPECT_EQ(framesUntil(fade, inRoom(7), 1), 40);
}

TEST(BorderFades, LeavingRoom32EarlyLeavesTheFadeOutSoRoom7StaysBlack) {
  BorderFade fade = shown();
  // Ten frames at 0.025 take the alpha from 1 to 0.75, which leaves thirty frames to reach black
  // in room 7.
  for (int i = 0; i < 10; ++i) {
    chooseBorder(BorderKind::Dynamic, inRoom(32), fade);
    stepBorderFade(fade);
  }
  EXPECT_EQ(framesUntil(fade, inRoom(7), 0), 30);
  // Fifty frames are more than the forty a whole fade in takes, so a fade in that was merely late
  // would show up here.
  for (int i = 0; i < 50; ++i) {
    chooseBorder(BorderKind::Dynamic, inRoom(7), fade);
    stepBorderFade(fade);
  }
  EXPECT_EQ(fade.border_alpha, 0);
}

TEST(BorderFades, SimpleBorderFadesOutOverAHundredCreditsFrames) {
  BorderFade fade = shown();
  BorderFacts credits = inRoom(140);
  // One tick before 1560, where the loop below starts, so the fade out must not be requested yet.
  credits.credits_timer = 1559;
  EXPECT_EQ(chooseBorder(BorderKind::Simple, credits, fade).sprite, kBorderSimpleSprite);
  EXPECT_FALSE(fade.border_fade_out);
  int frames = 0;
  // Repeated small steps in floating point may not land exactly on 0, hence the tolerance. The
  // limit of 500 ends the loop if the fade never gets there.
  while (fade.border_alpha > 1e-9 && frames < 500) {
    // The timer moves on with each frame, from 1560 to 1659 over the hundred frames expected.
    credits.credits_timer = 1560 + frames;
    chooseBorder(BorderKind::Simple, credits, fade);
    stepBorderFade(fade);
    ++frames;
  }
  EXPECT_EQ(frames, 100);
}

TEST(BorderKinds, LabelsOfBothLanguagesAndNone) {
  EXPECT_EQ(borderKind("Dynamic"), BorderKind::Dynamic);
  EXPECT_EQ(borderKind("ダイナミック"), BorderKind::Dynamic);
  EXPECT_EQ(borderKind("Simple"), BorderKind::Simple);
  EXPECT_EQ(borderKind("シンプル"), BorderKind::Simple);
  EXPECT_EQ(borderKind("None"), BorderKind::None);
  EXPECT_EQ(borderKind("なし"), BorderKind::None);
  // 0.3 is neither end of a fade, so either hiding or showing the border would be noticed. Kind
  // None must return no sprite and leave the alpha as it was.
  BorderFade fade = shown(0.3);
  EXPECT_TRUE(chooseBorder(BorderKind::None, inRoom(10), fade).sprite.empty());
  EXPECT_EQ(fade.border_alpha, 0.3);
}

TEST(ConsoleScreen, PictureCentredAndBorderStretchedToTheWindow) {
  frame_test::FrameGame f("ps5");
  f.runToFirstRoom();
  // The expected values fit a 640 by 480 picture at scale 1: (1280 - 640) / 2 = 320 across and
  // (720 - 480) / 2 = 120 down.
  f.game().display().setSize(1280, 720);
  global().screen_border_active = true;
  global().screen_border_id = "Dynamic";
  obj_time& service = *f.game().world().first<obj_time>();
  f.step();  // works out window_scale for the new window
  scr_console_post_draw(service);
  const ConsoleScreen& screen = consoleScreen();
  ASSERT_TRUE(screen.shown);
  EXPECT_EQ(screen.picture_scale, 1);
  EXPECT_EQ(screen.picture_x, 320);
  EXPECT_EQ(screen.picture_y, 120);
  // Fatal, because draws[0] is read next.
  ASSERT_GE(screen.draws.size(), 1u);
  EXPECT_NEAR(screen.draws[0].xscale * 1920, 1280, 1e-9) << "a 1920-wide picture is drawn 1280 wide";
  EXPECT_TRUE(screen.draws[0].replace);
}

TEST(BorderFacts, RegisteredSceneTellsItsFieldWhileItExists) {
  // Registering the scene does not by itself supply a timer: the fact stays empty until an
  // instance exists, and is then read through this callback.
  registerBorderScene<obj_bordertest_credits>(BorderScene::Credits,
                                              [](const obj_bordertest_credits& c) { return c.timer; });
  frame_test::FrameGame f("ps4");
  f.runToFirstRoom();
  EXPECT_FALSE(gatherBorderFacts(f.game()).credits_timer.has_value());
  f.game().world().create<obj_bordertest_credits>(0, 0)->timer = 1560;
  const BorderFacts facts = gatherBorderFacts(f.game());
  ASSERT_TRUE(facts.credits_timer.has_value());
  EXPECT_EQ(*facts.credits_timer, 1560);
  EXPECT_EQ(facts.room, f.game().roomIndex());
}

TEST(ShapeWrappers, RectangleGrowsByOnePixelOnPlayStationOnly) {
  for (const char* platform : {"ps5", "ps4", "switch", "desktop"}) {
    frame_test::FrameGame f(platform);
    f.make();
    // rfind with position 0 can match only at the start, so this is a prefix test: true for "ps5"
    // and "ps4", false for "switch" and "desktop".
    const bool ps = std::string(platform).rfind("ps", 0) == 0;
    const ShapeCorners r = d_rectangle_corners(10, 10, 20, 20);
    EXPECT_EQ(r.x1, 10) << platform;
    EXPECT_EQ(r.y1, 10) << platform;
    // Only the far corner moves; the near one stays at 10 on each platform.
    EXPECT_EQ(r.x2, ps ? 21 : 20) << platform;
    EXPECT_EQ(r.y2, ps ? 21 : 20) << platform;
  }
}

// The wrappers hand their colours and radii to the drawing layer: a rounded
// rectangle without radii gets the layer's default corners, and on
// PlayStation the whole shape moves by a pixel.
TEST(ShapeWrappers, GradientsAndRoundedCornersReachTheDrawingLayer) {
  using Rgb = std::tuple<int, int, int>;
  for (const char* platform : {"desktop", "ps5"}) {
    SCOPED_TRACE(platform);
    frame_test::FrameGame f(platform);
    f.make();
    engine::Graphics& g = *f.game().graphics();
    // The pixels are read back below, so the test needs the software renderer.
    ASSERT_TRUE(g.useSoftware());
    g.beginFrame(0, true);
    d_roundrect(10, 10, 49, 49, false);
    // Colours have red in the lowest byte: 0x0000FF is read back as (255, 0, 0) at the top left.
    d_rectangle_color(100, 10, 104, 14, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, false);
    g.endFrame();
    SDL_Surface* pic = g.copyPicture();
    ASSERT_NE(pic, nullptr);
    auto at = [&](int x, int y) {
      // Rows are pitch bytes apart, which may be more than width times four, and each pixel takes
      // four bytes.
      const auto* p = static_cast<const uint8_t*>(pic->pixels) + y * pic->pitch + x * 4;
      return Rgb{p[0], p[1], p[2]};
    };
    // The rounded shape moves as a whole, so o is added to both of its edges. The coloured
    // rectangle only grows, so o is added to its far side and its top left stays at (100, 10).
    const int o = std::string(platform) == "ps5" ? 1 : 0;
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    EXPECT_EQ(at(10 + o, 30), white) << "the straight edge";
    EXPECT_EQ(at(9 + o, 30), black);
    EXPECT_EQ(at(10 + o, 10 + o), black) << "a corner rounded by the default radius";
    // Along the diagonal the corner is still empty two pixels in and filled at three, which pins
    // down the default radius.
    EXPECT_EQ(at(10 + o + 2, 10 + o + 2), black);
    EXPECT_EQ(at(10 + o + 3, 10 + o + 3), white);
    EXPECT_EQ(at(100, 10), (Rgb{255, 0, 0})) << "top left";
    EXPECT_EQ(at(104 + o, 10), (Rgb{0, 255, 0})) << "top right";
    EXPECT_EQ(at(104 + o, 14 + o), (Rgb{0, 0, 255})) << "bottom right, a pixel further on PlayStation";
    // The copied surface belongs to the caller and must be freed here.
    SDL_FreeSurface(pic);
    g.useNull();
  }
}

}  // namespace
}  // namespace korvanith
