// The menu's frame in a real dark room: opening and closing, the top row,
// the bars and the panel sliding, the party-member chooser, and the heal
// numbers and remarks at the hero boxes.
#include <vector>

#include "frame/state/game_state.hpp"
#include "party/heal/heal.hpp"
#include "tests/game/party/darkmenu/dark_menu_fixture.hpp"

namespace korvanith::darkmenu_test {
namespace {

TEST(DarkMenuFrame, TheMenuButtonOpensTheTopRowAndCancelOrTheButtonClosesIt) {
  for (const int closer : {kX, kC}) {
    SCOPED_TRACE(closer == kX ? "cancel" : "menu button");
    MenuGame g;
    g.make();
    g.openMenu();
    EXPECT_EQ(global().interact, kMenuOpen);
    EXPECT_EQ(global().menuno, menuno::kTopRow);
    EXPECT_EQ(g.controller().charcon, 1);
    g.tap(closer);
    EXPECT_EQ(global().interact, 0);
    EXPECT_EQ(global().menuno, menuno::kClosed);
    EXPECT_EQ(g.controller().charcon, 0);
    // The player ignores the closing press: the menu stays closed.
    EXPECT_EQ(global().interact, 0);
  }
}

TEST(DarkMenuFrame, TheTopRowSkipsTheTalkPlaceBothWays) {
  MenuGame g;
  g.make();
  g.openMenu();
  const double right[] = {1, 3, 4, 0};
  for (double expected : right) {
    g.tap(kRight);
    EXPECT_EQ(global().menucoord[0], expected);
  }
  const double left[] = {4, 3, 1, 0};
  for (double expected : left) {
    g.tap(kLeft);
    EXPECT_EQ(global().menucoord[0], expected);
  }
}

TEST(DarkMenuFrame, TheMenuButtonDoesNothingInsideAPage) {
  MenuGame g;
  g.make();
  g.openMenu();
  g.tap(kZ);
  EXPECT_EQ(global().menuno, menuno::kItems);
  g.tap(kC);
  EXPECT_EQ(global().interact, kMenuOpen);
  EXPECT_EQ(global().menuno, menuno::kItems);
  g.tap(kX);
  EXPECT_EQ(global().menuno, menuno::kTopRow);
}

TEST(DarkMenuFrame, BarAndPanelSlideInAndOutByTheirFrames) {
  MenuGame g;
  g.make();
  std::vector<double> top, panel;
  g.hold(kC);
  for (int i = 0; i < 9; ++i) {
    g.step();
    g.release(kC);
    top.push_back(g.menu().tp);
    panel.push_back(g.menu().bp);
  }
  EXPECT_EQ(top, (std::vector<double>{30, 60, 68, 73, 76, 78, 79, 80, 80}));
  EXPECT_EQ(panel, (std::vector<double>{30, 42, 49, 53, 56, 58, 59, 60, 60}));
  g.tap(kX, 0);
  top.clear();
  panel.clear();
  std::vector<double> drawn;
  for (int i = 0; i < 5; ++i) {
    top.push_back(g.menu().tp);
    panel.push_back(g.menu().bp);
    drawn.push_back(g.menu().drawchar);
    g.step();
  }
  EXPECT_EQ(top, (std::vector<double>{48, 18, -12, 0, 0}));
  // A negative height lasts one frame (nothing is drawn of it); the drawing
  // stops once the panel is gone.
  EXPECT_EQ(panel, (std::vector<double>{36, 6, -24, 0, 0}));
  EXPECT_EQ(drawn, (std::vector<double>{1, 1, 1, 0, 0}));
}

TEST(DarkMenuFrame, APanelAskedForWhileClosedRaisesTheBoxesButNotTheTopBar) {
  MenuGame g;
  g.make();
  g.controller().charcon = 1;
  g.step(10);
  EXPECT_EQ(g.menu().bp, 60);
  EXPECT_EQ(g.menu().tp, 0);
  EXPECT_EQ(g.menu().drawchar, 1);
}

TEST(DarkMenuFrame, TheChooserOfOneMemberHasOnePlace) {
  MenuGame g;
  g.make();
  global().item[0] = 1;
  g.openMenu();
  g.tap(kZ);     // items
  g.tap(kZ);     // use
  g.tap(kZ, 4);  // the candy: one member
  ASSERT_EQ(global().submenu, submenus::kItemTarget);
  for (int key : {kLeft, kRight, kRight}) {
    g.tap(key);
    EXPECT_EQ(global().submenucoord[5], 0);
    EXPECT_EQ(global().charselect, 0);
    EXPECT_EQ(global().faceaction[0], kFaceChosen);
  }
  g.tap(kX);
  EXPECT_EQ(global().submenu, submenus::kItemUseList);
  EXPECT_EQ(global().charselect, -1);
  EXPECT_EQ(global().faceaction[0], 0);
}

TEST(DarkMenuFrame, AHealNumberShowsTheAmountAskedForAndRemarksGoWhenTheMenuCloses) {
  MenuGame g;
  g.make();
  g.giveTheFullParty();
  GameState& s = global();
  s.hp[1] = s.maxhp[1] - 10;
  g.openMenu();
  scr_healitem(0, 40);
  EXPECT_EQ(s.hp[1], s.maxhp[1]);
  auto* number = g.game().world().first<obj_healwriter>();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->healamt, 40);
  EXPECT_EQ(number->x, 0 + 70);  // slot 0 of three boxes stands at 0
  scr_itemcomment(1, "a remark");
  g.step();
  EXPECT_EQ(g.game().world().count<obj_menuwriter>(), 1);
  g.tap(kX);
  EXPECT_EQ(g.game().world().count<obj_menuwriter>(), 0);
  g.step(20);
  EXPECT_EQ(g.game().world().count<obj_healwriter>(), 0);
}

TEST(DarkMenuFrame, AMenuActionThatOpenedATextGivesThePlayerBackWhenItEnds) {
  MenuGame g;
  g.make();
  global().item[0] = 4;  // the field guide shows a text of its own
  g.openMenu();
  g.tap(kZ);
  g.tap(kZ);
  g.tap(kZ, 4);
  g.tap(kZ, 4);  // the whole party
  EXPECT_EQ(global().interact, kMenuActionWaits);
  EXPECT_EQ(global().menuno, menuno::kClosed);
  EXPECT_EQ(global().item[0], 4);  // not used up
  for (int i = 0; i < 200 && global().interact != 0; ++i) g.tap(kZ, 1);
  EXPECT_EQ(global().interact, 0);
}

}  // namespace
}  // namespace korvanith::darkmenu_test
