// The rows' shared helpers: where the caller's fields go, the payment and
// the gift, a scene that this build does not have, and the UNUSED texts.
#include <gtest/gtest.h>

#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/messages/unused_texts.hpp"
#include "frame/language/localization.hpp"
#include "tests/game/party/party_fixture.hpp"

namespace korvanith::messages_test {
namespace {

using party_test::PartyGame;

// A requester that holds the party's caller fields, as a room character does.
struct CallingThing : engine::Instance, PartyCaller {};

TEST(MessagePatterns, TheCallersFieldsGoToAnAskerThatHoldsThemElseToTheTablesOwn) {
  PartyGame game("room_dark1", false);
  CallingThing asker;
  EXPECT_EQ(&callerOf(&asker), static_cast<PartyCaller*>(&asker));
  engine::Instance plain;
  EXPECT_EQ(&callerOf(&plain), &callerOf(nullptr)) << "the dialogue box and scripts share the table's caller";
  for (std::size_t i = 0; i < 12; ++i) global().item[i] = 1;
  EXPECT_FALSE(giftOfItem(13, asker));
  EXPECT_EQ(asker.noroom, 1);
  global().item[11] = 0;
  EXPECT_TRUE(giftOfItem(13, asker));
  EXPECT_EQ(asker.noroom, 0);
}

TEST(MessagePatterns, PaymentTakesTheWholePriceOrNothing) {
  PartyGame game("room_dark1", false);
  global().gold = 39;
  EXPECT_FALSE(paymentOfGold(40));
  EXPECT_EQ(global().gold, 39);
  global().gold = 40;
  EXPECT_TRUE(paymentOfGold(40));
  EXPECT_EQ(global().gold, 0);
}

TEST(MessagePatterns, AWriteToASceneThisBuildLacksIsLoggedOnceAndChangesNothing) {
  PartyGame game("room_dark1", false);
  setSceneField("obj_darkdoor", "con", 50);
  setSceneField("obj_darkdoor", "con", 50);
  EXPECT_EQ(game.logLines("obj_darkdoor is not in this build; con = 50 is lost"), 1);
  EXPECT_FALSE(sceneField("obj_shortcut_door", "door_location").has_value());
  // An object of the build without the field: nothing is written, once logged.
  setSceneField("obj_time", "con", 3);
  EXPECT_EQ(game.logLines("obj_time has no field con"), 1);
}

TEST(MessagePatterns, AFieldIsWrittenAndReadByNameInEveryInstance) {
  PartyGame game("room_dark1", false);
  auto* first = game.game().world().create<obj_dialoguer>(0, 0);
  auto* second = game.game().world().create<obj_dialoguer>(0, 0);
  setSceneField("obj_dialoguer", "side", 0);
  EXPECT_EQ(first->side, 0);
  EXPECT_EQ(second->side, 0);
  second->side = 1;
  EXPECT_EQ(sceneField("obj_dialoguer", "side"), 0.0) << "the first instance is read";
  EXPECT_EQ(game.logLines("obj_dialoguer"), 0);
}

TEST(MessagePatterns, UnusedFillsItsTenFieldsWithTexts) {
  PartyGame game("room_dark1", false);
  UnusedTexts self;
  UNUSED(self);
  for (const std::string& text : self.unused) {
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(text.ends_with("/%")) << text;
  }
  EXPECT_EQ(self.unused[0], scr_zq_get_lang_string("unused_0"));
  EXPECT_EQ(game.logLines("is missing from lang_"), 0);
}

}  // namespace
}  // namespace korvanith::messages_test
