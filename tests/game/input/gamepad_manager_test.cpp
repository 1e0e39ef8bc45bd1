// obj_gamecontroller: pads found and lost, the pad in use, the Switch's
// controller applet, the one remapped model, and the pads plugged in before
// the manager existed.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/input/pad_constants.hpp"
#include "engine/platform/platform.hpp"
#include "frame/state/game_state.hpp"
#include "frame/input/pad_globals.hpp"
#include "frame/input/pad_glyphs.hpp"
#include "tests/game/input/pad_test_helpers.hpp"

namespace korvanith {
namespace {

using namespace pad_test;
namespace gp = engine::gp;

constexpr const char* kXbox = "Xbox 360 Controller";
constexpr const char* kXboxGuid = "030000005e0400008e02000010010000";

TEST(GamepadManager, TakesTheLastPadFoundAndDropsOnlyThePadInUse) {
  FrameGame f;
  start(f);
  engine::Input& in = *f.game().input();
  obj_gamecontroller& c = manager(f);
  EXPECT_EQ(c.gamepad_active, 0);
  EXPECT_EQ(padGlobals().gamepad_type, "N/A");

  in.connectScriptedPad(2, kXbox, kXboxGuid);
  f.step();
  EXPECT_EQ(c.gamepad_active, 1);
  EXPECT_EQ(c.gamepad_id, 2);
  EXPECT_EQ(c.gamepad_type, kXbox);
  EXPECT_EQ(padGlobals().gamepad_type, kXbox);
  EXPECT_EQ(c.is_connecting_controller, 0);  // alarm 0 ran in the same frame
  EXPECT_TRUE(logged(f, "***** Event = gamepad discovered"));
  EXPECT_TRUE(logged(f, std::string("***** Connected controller:  | ") + kXbox));

  // The pad in use drives the latch.
  in.setPadButton(2, gp::face1, true);
  f.step();
  EXPECT_EQ(global().input_held[4], 1);
  in.setPadButton(2, gp::face1, false);

  in.connectScriptedPad(5, kXbox, kXboxGuid);
  f.step();
  EXPECT_EQ(c.gamepad_id, 5);
  in.disconnectPad(2);  // not the pad in use
  f.step();
  EXPECT_TRUE(logged(f, "***** Event = gamepad lost"));
  EXPECT_EQ(c.gamepad_active, 1);
  EXPECT_EQ(c.gamepad_id, 5);

  global().input_k[4] = 65;  // a binding of the player's
  in.disconnectPad(5);
  f.step();
  EXPECT_EQ(c.gamepad_active, 0);
  EXPECT_EQ(padGlobals().gamepad_type, "N/A");
  EXPECT_EQ(global().input_k[4], 65);  // a loss alone resets nothing

  // The same model again counts as a new type: the bindings go back to the
  // defaults (no slot loaded, so nothing is re-read).
  in.connectScriptedPad(5, kXbox, kXboxGuid);
  f.step();
  EXPECT_EQ(c.gamepad_active, 1);
  EXPECT_EQ(global().input_k[4], 90);
}

TEST(GamepadManager, FindsThePadsPluggedInBeforeItExisted) {
  FrameGame f;
  make(f);
  f.game().input()->connectScriptedPad(3, "Sony DualShock 4", "030000004c050000cc09000011010000");
  f.runToFirstRoom();
  f.step();
  obj_gamecontroller& c = manager(f);
  EXPECT_EQ(c.gamepad_active, 1);
  EXPECT_EQ(c.gamepad_id, 3);
  EXPECT_EQ(padGlobals().gamepad_type, "Sony DualShock 4");
  EXPECT_EQ(buttonGlyphName(static_cast<double>(gp::face1), false), "spr_button_ps4_cross");
}

TEST(GamepadManager, NamesTheRemappedModelADualSenseAndGivesTheRuntimeItsMapping) {
  FrameGame f;
  start(f);
  engine::Input& in = *f.game().input();
  in.connectScriptedPad(0, "Wireless Controller", "4c05e60c000000000000504944564944");
  f.step();
  EXPECT_EQ(manager(f).gamepad_type, "DualSense Wireless Controller");
  EXPECT_EQ(padGlobals().gamepad_type, "DualSense Wireless Controller");
  EXPECT_TRUE(logged(f, "***** Remap controller: Wireless Controller to DualSense Wireless Controller"));
  EXPECT_EQ(in.pads().mapping(0),
            "4c05e60c000000000000504944564944,Wireless Controller,a:b1,b:b2,x:b0,y:b3,back:b8,start:b9,"
            "leftstick:b10,rightstick:b11,leftshoulder:b4,rightshoulder:b5,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,"
            "dpright:h0.2,leftx:a0,lefty:a1,rightx:a2,righty:a5,lefttrigger:a3,righttrigger:a4,");
  EXPECT_EQ(buttonGlyphName(static_cast<double>(gp::face1), false), "spr_button_ps5_cross");
}

TEST(GamepadManager, AsksThroughTheSwitchAppletOnceAPadIsInUse) {
  FrameGame f("switch");
  start(f);
  engine::Input& in = *f.game().input();
  engine::Platform& p = *f.game().platform();
  obj_gamecontroller& c = manager(f);
  const auto appletClosed = [&] { return c.is_connecting_controller != 1; };

  // The first pad is taken without the applet.
  in.connectScriptedPad(0, "Joy-Con (L/R)", "a");
  f.step();
  EXPECT_EQ(p.journal().controllerAppletShown, 0);
  EXPECT_EQ(c.gamepad_id, 0);
  EXPECT_EQ(c.is_connecting_controller, 0);

  // A later pad opens the applet; pads found while it is open are ignored.
  p.setControllerAppletResult(true, 1);
  in.connectScriptedPad(1, "Pro Controller", "b");
  f.step();
  EXPECT_EQ(p.journal().controllerAppletShown, 1);
  EXPECT_EQ(c.is_connecting_controller, 1);
  in.connectScriptedPad(2, "Joy-Con (L)", "c");
  ASSERT_TRUE(stepUntil(f, appletClosed));
  EXPECT_EQ(p.journal().controllerAppletShown, 1);
  EXPECT_EQ(c.gamepad_active, 1);
  EXPECT_EQ(c.gamepad_id, 1);
  EXPECT_EQ(padGlobals().gamepad_type, "Pro Controller");
  f.step();
  EXPECT_EQ(c.is_connecting_controller, 0);

  // Losing the pad in use asks again; the pad chosen is taken at once.
  p.setControllerAppletResult(true, 2);
  in.disconnectPad(1);
  f.step();
  EXPECT_EQ(c.gamepad_active, 0);
  EXPECT_EQ(p.journal().controllerAppletShown, 2);
  ASSERT_TRUE(stepUntil(f, appletClosed));
  EXPECT_EQ(c.gamepad_active, 1);
  EXPECT_EQ(c.gamepad_id, 2);
  EXPECT_EQ(c.is_connecting_controller, 2);
  EXPECT_EQ(padGlobals().gamepad_type, "Joy-Con (L)");
  f.step(3);
  EXPECT_EQ(c.is_connecting_controller, 0);

  // The applet closed without a choice: no pad, and the keyboard still works.
  p.setControllerAppletResult(false, -1);
  in.connectScriptedPad(3, "Pro Controller", "b");
  f.step();
  ASSERT_TRUE(stepUntil(f, appletClosed));
  EXPECT_EQ(c.gamepad_active, 0);
  EXPECT_EQ(padGlobals().gamepad_type, "N/A");
  f.key(engine::vk::letter('Z'), true);
  f.step();
  EXPECT_EQ(global().input_pressed[4], 1);
}

}  // namespace
}  // namespace korvanith
