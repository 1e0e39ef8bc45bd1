#pragma once
// The light world's evening, from the unused classroom where the fountain
// leaves the party to the chapter-continue screen, played as a player plays
// it: the return read, out of the school past Zared at the closet door and
// the lobby's phone call, the bulb in the school yard woken, down the church
// street to the hospital for Riduvo's visit, the mascot and the townsperson
// of the middle street, the flower shop's meeting and gift, home, the bed's
// night question (the completion copy written), the night scene, the logo
// and the credits.
//
// On entry: room_school_unusedroom as the fountain leaves it (plot below
// 250, darkzone 0, the player held, the light world's rules restored), with
// the party of the dark world's end in char_[0..2], which the evening does
// not change. On exit: room_chapter_continue.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "story/light/flowershop/obj_flowershop_event.hpp"
#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith::playthrough {

struct Evening {
  bool fullLightItems = false;  // every light-item cell full, so the shop's gift cannot be taken
  // Told of every key the leg's door walker presses or lets go (to write
  // input scripts); the fixture's own keys are recorded by the fixture.
  std::function<void(int key, bool down)> onWalkerKey;
};

// Walks through the doors to each room of `rooms` in turn.
inline void walkThrough(story_test::StoryGame& g, route_test::RouteWalker& w, const std::vector<std::string>& rooms) {
  for (const std::string& room : rooms) {
    ASSERT_EQ(w.walkTo(room, {}), "") << "to " << room;
    ASSERT_EQ(g.room(), room);
  }
}

inline void expectParty(const double (&party)[3]) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(global().char_[i], party[i]) << "party slot " << i;
}

// Walks a few steps towards `key` (up against what stands there) and talks to it.
inline void talkTowards(story_test::StoryGame& g, int key) {
  g.setKey(key, true);
  g.step(8);
  g.setKey(key, false);
  g.step();
  g.tap(story_test::kConfirm);
}

inline void playTheEvening(story_test::StoryGame& g, const Evening& run) {
  using namespace story_test;
  route_test::RouteWalker w(g.game());
  w.onKey = run.onWalkerKey;
  const double party[3] = {global().char_[0], global().char_[1], global().char_[2]};
  const std::size_t plotsBefore = g.plots().size();
  const double plotOnEntry = global().plot;
  const auto free = [] { return global().interact == 0; };
  const auto in = [&g](const char* room) { return [&g, room] { return g.room() == room; }; };

  // The return: the dark, the noises, the lights, Zared's talk.
  ASSERT_EQ(g.room(), "room_school_unusedroom");
  ASSERT_TRUE(g.readUntil([&] { return global().plot >= 250 && free(); }, {}, 3000)) << "the return";
  EXPECT_EQ(global().plot, 250);
  expectParty(party);

  // The closet door: Zared again, then the two part.
  ASSERT_NO_FATAL_FAILURE(walkThrough(g, w, {"room_schooldoor"}));
  ASSERT_TRUE(g.readUntil([&] { return global().plot >= 251 && free(); }, {}, 4000)) << "the closet door";
  EXPECT_EQ(global().plot, 251);
  expectParty(party);

  // The lobby: Dorodo phones as Dava makes for the front door.
  ASSERT_NO_FATAL_FAILURE(walkThrough(g, w, {"room_schoollobby"}));
  ASSERT_TRUE(g.walkTo(420, 200, true, 900)) << "into the lobby";
  ASSERT_TRUE(g.holdUntil(
      kDown, [] { return global().interact == 1; }, 600))
      << "down the lobby";
  ASSERT_TRUE(g.readUntil([&] { return global().flag[flags::kLateHomeCalls] == 1 && free(); }, {}, 3000))
      << "the phone";
  ASSERT_NO_FATAL_FAILURE(walkThrough(g, w, {"room_town_school"}));

  // The school yard: standing on the bulb's spot until it wakes.
  ASSERT_TRUE(g.walkTo(395, 85, false));
  ASSERT_TRUE(g.stepUntil([] { return global().interact == 1; }, 400)) << "the bulb wakes";
  ASSERT_TRUE(g.readUntil([&] { return global().flag[flags::kBulbMeeting] == 2 && free(); }, {0, 0, 0}, 3000))
      << "the bulb";

  // Down the church street and the south street to the hospital.
  ASSERT_NO_FATAL_FAILURE(walkThrough(
      g, w,
      {"room_town_church", "room_town_south", "room_hospital_lobby", "room_hospital_hallway", "room_hospital_zovi"}));
  ASSERT_TRUE(g.readUntil([&] { return global().flag[flags::kZoviVisit] == 1 && free(); }, {}, 4000)) << "the visit";
  ASSERT_NO_FATAL_FAILURE(
      walkThrough(g, w, {"room_hospital_hallway", "room_hospital_lobby", "room_town_south", "room_town_mid"}));

  // The middle street: the mascot takes off the costume, and the
  // townsperson, once talked to, calls after Dava as he walks off.
  ASSERT_TRUE(g.walkTo(570, 145));
  talkTowards(g, kRight);
  ASSERT_TRUE(g.readUntil([&] { return global().flag[flags::kMascotTalked] != 0 && free(); }, {}, 3000))
      << "the mascot";
  ASSERT_TRUE(g.walkTo(570, 220, false));  // round Zovevidiroz
  ASSERT_TRUE(g.walkTo(1130, 220));
  ASSERT_TRUE(g.walkTo(1130, 150, false));
  talkTowards(g, kUp);
  ASSERT_TRUE(g.readUntil([&] { return global().flag[flags::kSquareTalked] == 2 && free(); }, {}, 3000))
      << "the townsperson";
  ASSERT_NO_FATAL_FAILURE(walkThrough(g, w, {"room_town_north", "room_flowershop_1f"}));

  // The flower shop: Zozuza's meeting, then her gift as Dava leaves.
  ASSERT_TRUE(g.readUntil([&] { return global().flag[flags::kFlowerStory] == 1 && free(); }, {}, 4000))
      << "the meeting";
  ASSERT_TRUE(g.holdUntil(
      kDown, [] { return global().interact == 1; }, 300))
      << "making for the door";
  const auto shop = [&g] { return g.game().world().first<obj_flowershop_event>(); };
  ASSERT_TRUE(g.readUntil([&] { return shop() && shop()->con == 70 && free(); }, {}, 3000)) << "the gift";
  EXPECT_EQ(global().flag[flags::kFlowerStory], run.fullLightItems ? 1 : 2);
  ASSERT_NO_FATAL_FAILURE(walkThrough(g, w, {"room_town_north"}));

  // Home, and to bed.
  ASSERT_NO_FATAL_FAILURE(walkThrough(g, w, {"room_town_davayard", "room_dorhouse"}));
  // Dorodo calls out from the kitchen as Dava comes in.
  ASSERT_TRUE(g.stepUntil([&] { return g.anyBox(); }, 120)) << "Dorodo";
  ASSERT_TRUE(g.readAll());
  g.step(2);
  ASSERT_NO_FATAL_FAILURE(walkThrough(g, w, {"room_davahallway", "room_davaroom"}));

  // The bed: its question's first answer writes the completion copy of the
  // slot and ends the day.
  ASSERT_TRUE(g.walkTo(226, 130));
  talkTowards(g, kUp);
  ASSERT_TRUE(g.readUntil([&] { return g.room() == "room_myroom_dark"; }, {0}, 1500)) << "to bed";
  EXPECT_TRUE(g.fileExists("filech1_" + std::to_string(static_cast<int>(global().filechoice) + 3)))
      << "the completion copy of the slot";
  expectParty(party);

  // The night, the logo and the credits run by themselves.
  ASSERT_TRUE(g.stepUntil(in("PLACE_LOGO"), 2400)) << "the night scene";
  ASSERT_TRUE(g.stepUntil(in("room_ed"), 400)) << "the logo";
  ASSERT_TRUE(g.stepUntil(in("room_chapter_continue"), 1800)) << "the credits";
  // The values `plot` took in this leg; a run started here traces the
  // entry's own value in its first frame, which is no checkpoint.
  const std::vector<double> all = g.plots();
  std::vector<double> plots(all.begin() + static_cast<long>(plotsBefore), all.end());
  if (!plots.empty() && plots.front() == plotOnEntry) plots.erase(plots.begin());
  // A run that comes from the castle has read the return already.
  const std::vector<double> expected = plotOnEntry < 250 ? std::vector<double>{250, 251} : std::vector<double>{251};
  EXPECT_EQ(plots, expected);
  expectParty(party);
}

}  // namespace korvanith::playthrough
