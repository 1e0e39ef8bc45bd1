/*
 * Connects scripted pads to an Input and checks what game code then reads, so no hardware is
 * needed. Input posts connections and losses to the queue it was given, and the fixture drains
 * that queue into short strings. Button changes are read after beginFrame has latched them, while
 * an axis answers as soon as it is set. Mappings are tied to a pad's guid and not to its slot.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include "engine/core/async.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pad_constants.hpp"

namespace engine {
namespace {

class InputGamepads : public ::testing::Test {
 protected:
  // The system events posted since the last call, as "type:slot".
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const AsyncEvent& e : queue.drain()) {
      EXPECT_EQ(e.kind, AsyncKind::System);
      // The index is dereferenced without a check, so every system event drained here must carry
      // pad_index.
      out.push_back(stringOr(e.data, "event_type", "?") + ":" + asString(*find(e.data, "pad_index")));
    }
    return out;
  }
  // Declared before the Input that holds its address, so it is built first and destroyed last.
  AsyncQueue queue;
  Input in{&queue};
};

TEST_F(InputGamepads, ConnectionAndLossAreReported) {
  EXPECT_TRUE(in.connectScriptedPad(3, "DualSense Wireless Controller", "4c05e60c000000000000504944564944"));
  EXPECT_FALSE(in.connectScriptedPad(3, "again", "x"));  // slot in use
  // Slots run from 0, so kSlotCount is the first number out of range. Neither refused call posts
  // an event, as the next check shows.
  EXPECT_FALSE(in.connectScriptedPad(gp::kSlotCount, "no slot", "x"));
  EXPECT_EQ(events(), (std::vector<std::string>{"gamepad discovered:3"}));
  EXPECT_TRUE(in.padConnected(3));
  EXPECT_EQ(in.pads().description(3), "DualSense Wireless Controller");
  EXPECT_EQ(in.pads().guid(3), "4c05e60c000000000000504944564944");

  // Rediscovery announces a pad that is already connected once more.
  in.pads().rediscover();
  EXPECT_EQ(events(), (std::vector<std::string>{"gamepad discovered:3"}));

  // The button is latched as held before the pad goes, so the padDown check shows that a loss
  // clears held buttons without waiting for another beginFrame.
  in.setPadButton(3, gp::face1, true);
  in.beginFrame();
  in.disconnectPad(3);
  EXPECT_EQ(events(), (std::vector<std::string>{"gamepad lost:3"}));
  EXPECT_FALSE(in.padConnected(3));
  EXPECT_FALSE(in.padDown(3, gp::face1));
  in.disconnectPad(3);  // losing a pad twice reports once
  EXPECT_TRUE(events().empty());
}

TEST_F(InputGamepads, ButtonsLatchAndAxesKeepTheirDeadzone) {
  in.connectScriptedPad(0, "pad", "guid0");
  in.setPadButton(0, gp::padd, true);
  in.setPadButton(0, gp::face2, true);
  in.setPadButton(0, gp::face2, false);  // a tap inside the frame
  in.beginFrame();
  EXPECT_TRUE(in.padPressed(0, gp::padd));
  EXPECT_TRUE(in.padPressed(0, gp::face2));
  EXPECT_FALSE(in.padDown(1, gp::padd));  // another slot
  in.setPadButton(0, gp::padd, false);
  in.beginFrame();
  EXPECT_TRUE(in.padReleased(0, gp::padd));
  // The tap was already over before the first latch, yet its release is reported one frame after
  // its press.
  EXPECT_TRUE(in.padReleased(0, gp::face2));

  // Small values read as 0, values past the deadzone come back unscaled (0.4 stays 0.4), and those
  // beyond the range are clamped to 1 or -1.
  const std::pair<double, double> axisCases[] = {{0.1, 0.0}, {-0.1, 0.0}, {0.4, 0.4}, {-0.7, -0.7}, {3.0, 1.0}, {-9.0, -1.0}};
  for (const auto& [set, read] : axisCases) {
    in.setPadAxis(0, gp::axislv, set);
    EXPECT_DOUBLE_EQ(in.padAxis(0, gp::axislv), read) << set;
  }
  EXPECT_DOUBLE_EQ(in.padAxis(0, gp::axislh), 0.0);
  in.pads().setDeadzone(0, 0.5);
  in.setPadAxis(0, gp::axislv, 0.4);
  EXPECT_DOUBLE_EQ(in.padAxis(0, gp::axislv), 0.0);

  // A trigger half way down is a pressed button.
  in.setPadAxis(0, gp::shoulderlb, 0.6);
  // A button derived from an axis also needs the latch before it counts as pressed.
  in.beginFrame();
  EXPECT_TRUE(in.padPressed(0, gp::shoulderlb));
  EXPECT_DOUBLE_EQ(in.padAxis(0, gp::shoulderlb), 0.6);
}

TEST_F(InputGamepads, MappingsFollowTheGuid) {
  in.connectScriptedPad(1, "Wireless Controller", "4c05e60c000000000000504944564944");
  EXPECT_FALSE(in.addPadMapping("not a mapping"));
  const std::string line = "4c05e60c000000000000504944564944,Wireless Controller,a:b1,b:b2,";
  EXPECT_TRUE(in.addPadMapping(line));
  // The pad in slot 1 is matched by the guid that opens the line; the empty slot 0 has no mapping.
  EXPECT_EQ(in.pads().mapping(1), line);
  EXPECT_EQ(in.pads().mapping(0), "");

  // Events of a controller SDL never announced change nothing.
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.which = 77;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  // The event is accepted even though no pad matches it, so only the padDown check shows that
  // nothing changed.
  EXPECT_TRUE(in.handleSdlEvent(e));
  in.beginFrame();
  EXPECT_FALSE(in.padDown(1, gp::face1));
}

}  // namespace
}  // namespace engine
