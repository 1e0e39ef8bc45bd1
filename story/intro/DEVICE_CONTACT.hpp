#pragma once
// The character-creation intro of a new game, in PLACE_CONTACT: a voice in
// the dark, a soul, the vessel built from head, body and legs, seven
// questions, the two names, and the white fade into the bedroom with `plot`
// still 0. Its step counter is `EVENT`, played by the scene toolkit; alarm 4
// adds 1 to it. The answers go to flag[903..909], the vessel to
// flag[900..902], the names to `name`, `truename` and `othername[0]`.
#include "engine/object/instance.hpp"
#include "story/scene/scene.hpp"

namespace korvanith {

class DEVICE_CONTACT : public engine::Instance {
  ENGINE_OBJECT(DEVICE_CONTACT, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onEndStep() override;         // the name typed so far, and the restart test
  void onAlarm(int index) override;  // 4: the next step
  void onDraw() override;
  void onRoomEnd() override;
  void onUser(int index) override;  // 0: the special-name check of FN
  void walkFields(engine::GlobalsVisitor& v) override;

  double EVENT = 0;
  engine::InstanceId SOUL = engine::kNoone;
  double HEARTMADE = 0, HSINER = 0, soulY = 0;
  double FADED = 0;
  double PITCH = 0;
  engine::InstanceId GM = engine::kNoone;
  double GMSINE = 0;
  double gmx = 0, gmy = 0;
  engine::InstanceId CHOICE = engine::kNoone;
  double FOUND = 0;
  std::string FN;
  double OBMADE = 0, OBM = 0.5, obacktimer = 0, OB_DEPTH = 0;
  double SKIPBUFFER = 10;
  double FADEFACTOR = 0.4, WHITEFADE = 0, FADEUP = 0;
  double loop1 = 0, loop2 = 0, p = 0;

 private:
  static const scene::Scene& intro();
  scene::Runner runner_;
  void everyStep();
  void hurry();
  void makeEchoes();
  void fadeTexts();
  void holdChoosers();

 public:
  // Steps of the table (scene code of the intro's own).
  void makeSoul();
  void startBobbing();
  void closeSoul();
  void fadeDroneOnMood();
  void startSecondSong();
  bool raisePitch();
  void makeMaker(double part, double step, double atY, bool finished);
  void makeTwoAnswers();
  void makeList(std::size_t question);
  void storeAnswer(std::size_t question);
  void glideVessel();
  void keepVesselPlace();
  void moveVesselAside();
  void openNameGrid(double limit);
  void copyName(bool own);
  void vesselNameReply();
  void ownNameReply();
  void farewell();
  void closeTheIntro();
  void startLastSong();
  bool raiseLastSong();
};

}  // namespace korvanith
