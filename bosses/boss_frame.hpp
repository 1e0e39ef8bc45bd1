#pragma once
// The frame every boss of the chapter stands on. A boss is an enemy of the
// battle contract (`obj_monsterparent`) that the controller makes from the
// encounter record; beyond the contract it shares the steps below, which
// each boss calls from its own events in the order of its Step:
//
//   outcome mark -> talk -> talk wait -> attack -> leave request -> act -> exit chain
//
// and its Draw states (idle with the white highlight, hurt, dodge). A boss
// departs from the frame by calling a step differently (the first Dadodi
// marks its outcome only when it talks) or by leaving one out (the prison
// Dadodi has no exit chain), never by copying it.
//
// The outcome mark: while a boss is in the battle it writes 4 into its
// fate `flag[51 + myself]`, so that however it leaves, the battle counts no
// kill, spare or pacify and leaves the battle's outcome `flag[50]` alone.
// Only SPARE (2), PACIFY (3) and the automatic hero's kill (5) write over
// it, in the very frame the boss leaves.
#include <functional>
#include <string>

#include "battle/enemy_contract.hpp"

namespace korvanith {

inline constexpr double kBossBubbleStyle = 50;  // the enemy bubble's text style
inline constexpr double kLongBubble = 3;

class obj_bossparent : public obj_monsterparent {
  ENGINE_OBJECT(obj_bossparent, obj_monsterparent)
 public:
  void onCreate() override;
  void onAlarm(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double hurtshake = 0;   // frames of the hurt shake since `shakex` last turned
  double siner = 0;       // the idle animation's clock
  double rtimer = 0;      // frames into the attack phase
  double turns = 0;       // attacks made in this battle
  double attacks = 0;     // which of two attacks comes next
  double acttimer = 0;    // frames into an act of several steps
  double xx = 0, yy = 0;  // the view's corner during the act phase
  engine::SpriteIndex idlesprite = engine::kNoSprite;
  engine::SpriteIndex dodgesprite = engine::kNoSprite;  // what flips in the dodge (a boss with `candodge` 1)

  // ---- set-up (user event 12)
  // The point where numbers and effects show on the boss: its place plus
  // the boss's offset; then the record of its type.
  void setUpBoss(double offsetX, double offsetY);

  // ---- Step
  bool inBattle() const;
  std::size_t slot() const;
  void markOutcome();
  // The talk phase's opening, once a turn: a target (unless the boss will
  // not attack this turn), the darkener, the line in `style` in a bubble of
  // `kind` at (bx, by); `talked` 1.
  void openTalk(const std::string& line, double bx, double by, double kind = kLongBubble,
                double style = kBossBubbleStyle, bool pickTarget = true);
  // The same with the line asked for once the darkener is up and the style
  // set (a line that plays its own sounds as it is chosen).
  void openTalk(const std::function<std::string()>& line, double bx, double by, double kind = kLongBubble,
                double style = kBossBubbleStyle, bool pickTarget = true);
  // The timed talk wait: confirm after `confirmAfter` frames ends it early;
  // at `talkmax` the soul and the box come and the bubble closes.
  void waitTalkTimed(double confirmAfter);
  // The talk wait through scr_blconskip(n); the soul and the box come in
  // the frame it ends.
  void waitTalkSkip(double n);
  // The delayed attack's clock: until its 12th frame the bullet phase is
  // held at `hold` frames, so that it cannot end before the attack exists.
  // True on the 12th frame, when the boss makes its attack.
  bool attackDue(double hold);
  // After the attack is made: `turns` + 1, `attacked` 1, no portrait.
  void attackMade();
  // One of `count` flavour lines, each as likely.
  int pickFlavour(int count);
  // The act phase (`myfight` 3): the chosen act is performed once, and once
  // its text is gone the party's attack phase goes on.
  void runActPhase();
  // The act as this boss's script numbers it (see act_numbering.hpp).
  int chosenAct() const;
  // The exit chain on `con` (alarm 4 adds 1): step 1 pauses, step 3 says
  // the parting line, step 4 (once no text is up) rides off and hands the
  // next turn back to the controller, step 6 leaves the battle. Its starter
  // sets the controller's `noreturn` when it starts inside a bullet phase.
  struct ExitChain {
    double speed = 15;           // pixels a frame off to the right at step 4; 0 stays
    double pause = 5;            // frames from step 1 to the parting line
    double toEnd = 15;           // frames from step 4 to step 6
    double nextTurnAfter = 17;   // the controller's alarm 2, armed at step 4
    bool partingLine = true;     // false: step 1 goes straight to step 4
    bool releaseAtStep4 = true;  // false: the controller's `noreturn` goes back to 0 only at step 6
  };
  void stepExitChain(const ExitChain& chain);

  // ---- Draw
  // The Draw states in their order, then the highlight's end: hurt (the hurt
  // sprite at `hurtFrame`), the dodge (only a boss that can dodge gets
  // there), else idle (the idle sprite at `siner` / `idleDivisor`, and the white
  // highlight). Gives the state drawn.
  enum class Drawn { Hurt, Dodge, Idle };
  Drawn drawStates(engine::SpriteIndex hurtSprite, double hurtFrame, double idleDivisor);
  // The hurt state: false once it is over (the idle state is drawn then).
  bool drawHurt(engine::SpriteIndex sprite, double frame, double shakeFactor = 1);
  // The dodge flip of `dodgesprite`, 15 frames.
  void drawDodge();
  // The idle state at frame `siner` / `divisor`, and the white highlight.
  void drawIdle(engine::SpriteIndex sprite, double divisor);
  void drawFrame(engine::SpriteIndex sprite, double frame, double atX, double atY);
  // The highlight's clock: while the controller highlights the boss its
  // phase moves on a frame; false while it is not highlighted.
  bool highlightTurns();
  // The white highlight over that frame of the sprite, while highlighted;
  // gives whether it is.
  bool drawHighlightOf(engine::SpriteIndex sprite, double frame, double atX, double atY);
  // After the states: the highlight lasts while the controller renews it.
  void endHighlight();

 protected:
  // The boss's act `act`, numbered as its script numbers them: fill the
  // buffer, apply the effect, open the text and set `actcon`.
  virtual void performAct(int act);
  // Step 3 of the exit chain: the parting line in its bubble.
  virtual void partingLine() {}
  // Step 6, before the boss leaves the battle.
  virtual void exitEnd() {}
  // The hurt state of a boss that has left the battle.
  virtual void defeatReaction() {}
};

}  // namespace korvanith
