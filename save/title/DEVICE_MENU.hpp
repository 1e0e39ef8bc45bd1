#pragma once
// The title and file-select menu of the chapter: the three player slots
// with their summaries, continue or start, copy and erase, the chapter
// select, the language, and (off consoles) the end of the program.
//
// States (`MENU_NO`), each with its cursor in MENUCOORD:
//   0 main: the slots 0-2, Copy 3, Erase 4, Chapter select 5, language 6,
//     End Program 7;   1 a slot chosen: continue or start / back;
//   2 copy from;   3 copy to;   4 overwrite?;   5 erase which;
//   6 erase it?;   7 really?
#include <array>
#include <string>

#include "engine/core/real.hpp"
#include "engine/object/instance.hpp"
#include "save/files/slot_summary.hpp"

namespace korvanith {

class DEVICE_MENU : public engine::Instance {
  ENGINE_OBJECT(DEVICE_MENU, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onAlarm(int index) override;  // 0: leave for the chapter select
  void onUser(int index) override;   // 5: copy MENUCOORD[2] onto MENUCOORD[3]

  // The two looks: the first play, and the completed chapter.
  static constexpr double kFirstPlay = 0;
  static constexpr double kCompleted = 1;
  // Frames a remark stays on the message line.
  static constexpr double kRemarkFrames = 90;

  double TYPE = kFirstPlay;
  double MENU_NO = 0;
  std::array<double, 8> MENUCOORD{};
  SlotSummaries slots;  // FILE, NAME, TIME, PLACE, LEVEL, TIME_STRING, INITLANG
  double ONEBUFFER = 2, TWOBUFFER = 0;
  double THREAT = 0;  // yes answers to the first erase question since the last refusal
  std::string TEMPCOMMENT;
  double MESSAGETIMER = 0;
  bool MOVENOISE = false, SELNOISE = false, BACKNOISE = false, DEATHNOISE = false;
  bool input_enabled = true;
  uint32_t COL_A = 0, COL_B = 0, COL_PLUS = 0;
  double HEARTX = 75, HEARTY = 110, HEARTXCUR = 75, HEARTYCUR = 75;
  std::string version_text;
  double XL = 210, YL = 40, YS = 5;
  double BG_ALPHA = 0;
  double draws = 0;  // draws since creation, for the backdrop's waves

  // ---- what the answers do (device_menu_files.cpp)
  void continueSlot(int slot);
  void startSlot(int slot);
  void copySlot(int from, int to);
  void eraseSlot(int slot);

 private:
  void twoChoiceStates();
  void listStates();
  void mainState();
  void playRequestedSounds();
  void playMenuMusic();  // the look's song
  void setRemark(const std::string& text);
  // The state after `MENU_NO`, its cursor at the start, with the select sound.
  void enterState(int state);
  // The remark for an empty slot chosen: the completed look's wording, the
  // wording for three empty slots, or the plain one.
  void emptySlotRemark(const std::string& completedText, const std::string& allEmptyText, const std::string& text);
  void afterConfirmedCopy();
  bool slotsAllEmpty() const;
  bool slotsAllEqual() const;
  bool completed() const { return engine::req(TYPE, kCompleted); }

  void drawBackdrop();
  void drawSlots();
  void drawEntries();
  void updateMessageLine();
  void drawMessageLine();
  void moveHeart();
};

}  // namespace korvanith
