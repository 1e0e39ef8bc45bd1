// The settings page: the master volume in whole 2 % steps, the switches,
// the platform's rows, the console border and the return to the title.
#include <cmath>
#include <string>

#include "engine/audio/audio.hpp"
#include "frame/input/obj_time.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/fades.hpp"
#include "party/darkmenu/menu_sounds.hpp"
#include "party/darkmenu/settings_rows.hpp"
#include "party/darkmenu/volume_steps.hpp"
#include "save/files/save_container.hpp"
#include "tests/case_names.hpp"
#include "tests/game/party/darkmenu/dark_menu_fixture.hpp"

namespace korvanith::darkmenu_test {
namespace {

// One stored volume, on the flag's 0 to 1 scale, and the whole number of 2 % steps it must read
// back as.
struct StepsCase {
  const char* name;
  double stored, steps;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name.
void PrintTo(const StepsCase& c, std::ostream* os) { *os << c.name; }

class VolumeStepsOf : public ::testing::TestWithParam<StepsCase> {};

// The scale is 50 steps to a full volume: 0.6 * 50 = 30, and 0.0200001 * 50 = 1.000005 rounds to
// 1. Values outside the range are held to its ends, so 1.5 gives 50 and -0.2 gives 0, and a NaN
// counts as silence.
TEST_P(VolumeStepsOf, ANearestWholeStepWithinTheRange) {
  EXPECT_EQ(volumeStepsOf(GetParam().stored), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Stored, VolumeStepsOf,
                         ::testing::Values(StepsCase{"NewGame", 0.6, 30}, StepsCase{"Silent", 0, 0},
                                           StepsCase{"Full", 1, 50}, StepsCase{"DriftedBelow", 0.5999999, 30},
                                           StepsCase{"DriftedAbove", 0.0200001, 1}, StepsCase{"TooLoud", 1.5, 50},
                                           StepsCase{"BelowSilent", -0.2, 0}, StepsCase{"NotANumber", std::nan(""), 0}),
                         test_names::byName);

// Runs through all 51 positions with exact comparison, so turning steps into a volume and back may
// not lose or gain a step anywhere. Step 25, for example, must show as 50 % and read back as 25.
TEST(VolumeSteps, EveryStepIsShownAsItsOwnPercentageAndReadsBackAsItself) {
  for (double s = 0; s <= kVolumeSteps; s += 1) {
    EXPECT_EQ(volumePercent(masterVolumeOf(s)), 2 * s) << s;
    EXPECT_EQ(volumeStepsOf(masterVolumeOf(s)), s) << s;
  }
  EXPECT_EQ(masterVolumeOf(0), 0);
  EXPECT_EQ(masterVolumeOf(50), 1);
}

// The second argument raises and the third lowers; with both held they cancel out and 30 stays 30.
TEST(VolumeSteps, HoldingMovesOneStepAFrameAndStopsAtTheEnds) {
  EXPECT_EQ(stepVolume(30, true, false), 31);
  EXPECT_EQ(stepVolume(30, false, true), 29);
  EXPECT_EQ(stepVolume(30, true, true), 30);
  EXPECT_EQ(stepVolume(50, true, false), 50);
  EXPECT_EQ(stepVolume(0, false, true), 0);
  // Where a real volume lowered by 0.02 a frame would stop short of 0 %:
  double drifting = 0.6;
  // Neither 0.6 nor 0.02 has an exact binary form, so thirty subtractions leave a remainder. The
  // count of steps below has no such error: 30 less thirty whole steps is exactly 0.
  for (int i = 0; i < 30; ++i)
    if (drifting >= 0.02) drifting -= 0.02;
  EXPECT_NE(drifting, 0);
  double steps = 30;
  for (int i = 0; i < 30; ++i) steps = stepVolume(steps, false, true);
  EXPECT_EQ(masterVolumeOf(steps), 0);
}

// Onto the settings list.
void toSettings(MenuGame& g) {
  // Settings is the last choice of the top row, and a step left from the first one wraps round to
  // it.
  g.openMenu();
  g.tap(kLeft);
  g.tap(kZ);
}

TEST(SettingsPage, HoldingTheVolumeReachesZeroAndFullExactlyAndTheGainFollows) {
  MenuGame g;
  g.make();
  GameState& s = global();
  toSettings(g);
  g.tap(kZ);
  ASSERT_EQ(s.submenu, submenus::kVolume);
  // A new game starts at 0.6, step 30, so 20 held frames reach step 50 exactly. The next ten push
  // against the upper end and must change nothing.
  g.holdFor(kRight, 20);
  EXPECT_EQ(s.flag[flags::kMasterVolume], 1);
  g.holdFor(kRight, 10);
  EXPECT_EQ(s.flag[flags::kMasterVolume], 1);
  // 25 frames down from step 50 give step 25, or 0.5. The 30 frames after that are five more than
  // are left, which checks the lower end too.
  g.holdFor(kLeft, 25);
  EXPECT_NEAR(s.flag[flags::kMasterVolume], 0.5, 1e-12);
  g.holdFor(kLeft, 30);
  EXPECT_EQ(s.flag[flags::kMasterVolume], 0);
  EXPECT_EQ(volumePercent(s.flag[flags::kMasterVolume]), 0);
  // The gain is not updated on each frame while the key is held, so it gets one more frame before
  // it is compared.
  g.step();
  EXPECT_EQ(g.game().audio()->masterGain(), 0);
  g.holdFor(kRight, 30);
  EXPECT_NEAR(s.flag[flags::kMasterVolume], 0.6, 1e-12);
  // The tolerance is just over one 0.02 step, because the gain may still trail the stored volume
  // by a step when the hold ends.
  EXPECT_NEAR(g.game().audio()->masterGain(), 0.6, 0.021);
  // Cancel leaves the volume row only.
  g.tap(kX);
  EXPECT_EQ(s.submenu, submenus::kSettingsList);
  EXPECT_EQ(s.menuno, menuno::kSettings);
}

TEST(SettingsPage, TheTestSoundAndTheGainFollowEveryThirdFrame) {
  MenuGame g;
  g.make();
  toSettings(g);
  g.tap(kZ);
  int plays = 0;
  g.hold(kLeft);
  // The key is held throughout, and the sounds are cleared before each frame so that only those
  // begun in that frame are counted: nine frames at one sound in three make 3.
  for (int i = 0; i < 9; ++i) {
    g.quiet();
    g.step();
    plays += g.voicesOf(menu_sounds::kVolumeTest);
  }
  EXPECT_EQ(plays, 3);
}

TEST(SettingsPage, TheSwitchesFlipAndTheRowsFollowThePlatform) {
  MenuGame g;
  g.make();
  GameState& s = global();
  toSettings(g);
  // Rows count from 0: volume, controls, reduced effects, then the rows that depend on the
  // platform. Two steps down therefore reach reduced effects.
  g.tap(kDown);
  g.tap(kDown);
  g.tap(kZ);  // reduced effects
  EXPECT_EQ(s.flag[flags::kStillBoxCorners], 1);
  g.tap(kZ);
  EXPECT_EQ(s.flag[flags::kStillBoxCorners], 0);
  g.tap(kDown);
  g.tap(kZ, 3);  // fullscreen on desktop
  EXPECT_TRUE(g.game().display().fullscreen());
  g.tap(kDown);
  g.tap(kZ);  // auto-run
  EXPECT_EQ(s.flag[flags::kAutoRun], 1);
  // The second argument is true for a console. There the fullscreen row is missing, so auto-run
  // moves up to row 3 and the border takes row 4.
  EXPECT_EQ(settingsRow(3, true), SettingsRow::AutoRun);
  EXPECT_EQ(settingsRow(4, true), SettingsRow::Border);
  EXPECT_EQ(settingsRow(3, false), SettingsRow::Fullscreen);
  EXPECT_EQ(settingsRow(4, false), SettingsRow::AutoRun);
  // Cancel on the list leaves the page.
  g.tap(kX);
  EXPECT_EQ(s.menuno, menuno::kTopRow);
}

TEST(SettingsPage, ReturningToTheTitleStopsTheMusicAtOnceAndRestartsOnTheFiftiethFrame) {
  MenuGame g;
  g.make();
  toSettings(g);
  // Five steps down from the volume reach row 5, the return to the title.
  for (int i = 0; i < 5; ++i) g.tap(kDown);
  g.hold(kZ);
  g.step();
  g.release(kZ);
  EXPECT_EQ(global().submenu, submenus::kReturnToTitle);
  EXPECT_EQ(global().submenucoord[34], 1);
  auto* fade = g.game().world().first<obj_fadeout>();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->fadespeed, 0.05);
  // The frame of the press is the first, so 48 more make 49 and the room must still be the old
  // one; the next step is the fiftieth and brings room 0.
  g.step(48);
  EXPECT_EQ(g.game().roomName(), kRoom);
  g.step();
  EXPECT_EQ(g.game().roomIndex(), 0);
}

TEST(SettingsPage, OnAConsoleTheBorderChoiceShowsAtOnceAndIsWrittenWhenLeft) {
  for (const char* lang : {"en", "ja"}) {
    SCOPED_TRACE(lang);
    MenuGame g;
    g.make(kRoom, "ps5");
    if (std::string(lang) == "ja") {
      // The next room's controller takes the language of the moment.
      scr_change_language();
      // The old controller is destroyed and a frame run before the new one is made, so that the
      // menu opened later belongs to the controller created after the language change.
      g.game().world().with<obj_darkcontroller>([](obj_darkcontroller& c) { c.destroy(); });
      g.step();
      g.game().world().create<obj_darkcontroller>(0, 0);
    }
    GameState& s = global();
    s.is_console = true;
    // The border fully shown: it may be chosen.
    obj_time* t = g.game().world().first<obj_time>();
    t->loaded = true;
    t->border_alpha = 1;
    toSettings(g);
    for (int i = 0; i < 4; ++i) g.tap(kDown);
    g.tap(kZ);
    ASSERT_EQ(s.submenu, submenus::kBorder);
    g.tap(kRight);
    g.tap(kRight);
    g.tap(kRight);  // stays on the last
    EXPECT_FALSE(s.screen_border_active);
    // The border is stored by its label in the current language, so both the state and the saved
    // TYPE entry are compared with the label of that language.
    const std::string none = std::string(lang) == "ja" ? "なし" : "None";
    EXPECT_EQ(s.screen_border_id, none);
    g.tap(kZ);
    EXPECT_EQ(s.submenu, submenus::kSettingsList);
    // On a console the settings file is looked up in the save container's map, not in the save
    // folder. It is read only after Z has left the border choice, as that is when it is written.
    const auto& data = saveContainer().savedata;
    ASSERT_TRUE(data && data->count("keyconfig_0.ini"));
    EXPECT_NE(data->at("keyconfig_0.ini").find("TYPE=\"" + none + "\""), std::string::npos);
  }
}

TEST(SettingsPage, ABorderThatCannotBeShownIsGreyAndItsRowDoesNothing) {
  MenuGame g;
  g.make(kRoom, "ps5");
  GameState& s = global();
  s.is_console = true;
  toSettings(g);
  for (int i = 0; i < 4; ++i) g.tap(kDown);
  // Set once the cursor is already on the border row, so the refusal has to come from the key
  // press: no page opens and no select sound plays.
  s.disable_border = true;
  g.quiet();
  g.tap(kZ, 0);
  EXPECT_EQ(s.submenu, submenus::kSettingsList);
  EXPECT_EQ(g.voicesOf(menu_sounds::kSelect), 0);
}

TEST(SettingsPage, ABorderLabelOfTheOtherLanguageIsTakenIntoThisOne) {
  MenuGame g;
  g.make();
  // A Japanese label in an English game. Creating the controller alone must turn it into "Simple"
  // and select entry 1; no frame is run before the checks.
  global().screen_border_id = "シンプル";
  g.game().world().with<obj_darkcontroller>([](obj_darkcontroller& c) { c.destroy(); });
  g.step();
  auto* controller = g.game().world().create<obj_darkcontroller>(0, 0);
  EXPECT_EQ(global().screen_border_id, "Simple");
  EXPECT_EQ(darkMenuOf(*controller)->selected_border, 1);
}

}  // namespace
}  // namespace korvanith::darkmenu_test
