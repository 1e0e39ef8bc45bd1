#pragma once
// The vessel maker of the intro: the vessel built from a head, a body and
// legs. Choosing, the player slides a strip of candidates for one part with
// left and right and confirms the one at rest in the middle; the choice goes
// to flag[900 + part] and the maker fades out. With input switched off
// (`CANCEL` 1, `FINISH` -1) it shows the finished vessel until the intro
// ends it. While a name grid is open the vessel turns black, its glow left.
#include <array>

#include "engine/object/instance.hpp"

namespace korvanith {

class DEVICE_VESSELMAKER : public engine::Instance {
  ENGINE_OBJECT(DEVICE_VESSELMAKER, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  static constexpr int kParts = 3;  // 0 head, 1 body, 2 legs

  std::array<double, kParts> PART{}, PARTMAX{7, 5, 4};
  std::array<double, kParts> PARTX{}, IDEALX{}, LOCK{};
  std::array<double, kParts> sy{0, 34, 60};
  double s = 0;     // the part being chosen; -1 none
  double STEP = 1;  // parts drawn from the head down
  double initx = 0, inity = 0;
  double siner = 0;
  double FINISH = 0;  // 0 choosing, 1 confirmed and fading out, -1 shown until ended
  double CANCEL = 0;  // 1: no input and no soul above the head
  double ONEBUFFER = 10;
  double FADEBUFFER = 10;
  double NAMEFADE = 0;
  // Set by the intro while its prompt is still being typed: confirm waits,
  // so the press that goes on with a text never picks a part unseen.
  bool holdConfirm = false;

  double opacity() const;
  // As drawn: the fade, and the fading away under a grid that covers it.
  double shownOpacity() const;
  // The name grid open (or last open) covers the vessel: NAMEFADE fades it
  // out rather than darkening it.
  bool hidden = false;

 private:
  void slideStrips();
  void darken();
};

}  // namespace korvanith
