#pragma once
// A dark-world field room made in code with the leader and, through the
// room's creation code, the party's followers, as the field controller makes
// them. The party is set before the room starts.
#include <string>

#include "frame/state/game_state.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "tests/game/overworld/player_fixture.hpp"

namespace korvanith::follower_test {

using player_test::kCancel;
using player_test::kDown;
using player_test::kLeft;
using player_test::kRight;
using player_test::kUp;

// The room creation code that makes the followers (registered in the tests).
inline constexpr const char* kMakeFollowers = "code test_followers_party\n";

class FollowerGame : public player_test::PlayerGame {
 public:
  // party: the heroes of slots 0 to 2.
  explicit FollowerGame(double slot1, double slot2 = 0, double dark = 1) {
    global().darkzone = dark;
    global().char_ = {1, slot1, slot2};
  }

  // The leader at (x, y) with the followers on it, in a large empty room.
  void startAt(double x, double y, const std::string& more = "") {
    start("inst obj_mainchara " + std::to_string(x) + " " + std::to_string(y) + "\n" + more + kMakeFollowers, 2000,
          2000);
  }

  obj_caterpillarchara* follower(std::size_t index) {
    return game().world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[index]);
  }
  engine::SpriteIndex sprite(const char* name) { return game().sprites().find(name); }
};

}  // namespace korvanith::follower_test
