#pragma once
// The typewriter of the whole game: every typed page passes through it. A
// writer copies the message buffer when it is created, reveals the current
// page one typing step every `rate` frames with a letter sound, wraps the
// page once when it starts, and every frame walks the revealed part, drawing
// its letters and running the control codes in it. It waits for confirm,
// moves to the next page, opens a choice box or destroys itself, as the
// page ends say. Nothing is signalled: boxes and scenes learn of its end from
// its absence.
#include <array>
#include <optional>
#include <string>

#include "dialogue/writer/line_breaks.hpp"
#include "engine/object/instance.hpp"
#include "frame/state/game_state.hpp"

namespace engine {
class Trace;
}

namespace korvanith {

class obj_writer : public engine::Instance {
  ENGINE_OBJECT(obj_writer, engine::Instance)
 public:
  void onCreate() override;
  void onAlarm(int index) override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  // ---- the pages
  double msgno = 0;
  std::u32string mystring;  // the page shown, after the wrap pass
  Texts<kMessagePages> nstring;
  double pos = 2;     // the first hidden character (strings count from 1)
  double length = 0;  // of `mystring`
  // 0 typing or shown; 1 waiting for confirm, then the next page; 2 waiting
  // for confirm, then close; 5 a choice box is open.
  double halt = 0;
  double skippable = 1, skipme = 0;
  double dialoguer = 0, facer = 0;
  double formatted = 0;
  double charline = 33, originalcharline = 33;
  double writingx = 0, writingy = 0;
  double wxskip = 0;
  // The x the lines of its box may reach, set by the box's creator; 0 when
  // none was given, and the lines then hold the style's cells.
  double textright = 0;

  // ---- the style
  int myfont = -1;
  std::string myfontkey = "main";
  double mycolor = 16777215;
  double xcolor = 0, colorchange = 0;
  double hspace = 8, vspace = 18;
  double textscale = 1;
  double rate = 1;
  double textsound = 0;  // a sound number (see SoundRef); 0 plays nothing
  double shake = 0;
  double special = 0;    // 0 plain, 1 shadowed, 2 glowing, 3 ghost trail
  double specfade = 1;
  std::array<double, 7> specx{}, specy{};
  double siner = 0;
  double aster = 0, autoaster = 1;
  std::string textalignment;
  double first_alarm = 0, firstnoise = 0, sound_played = 0;
  double faced = 0;
  engine::InstanceId smallface = engine::kNoone;
  engine::InstanceId choicer = engine::kNoone;
  double automash_timer = 0;
  double f = 1;  // 1 light world, 2 dark world

  // Character `i` of the page (from 1); 0 outside it.
  char32_t charAt(double i) const;
  std::string mystringUtf8() const;

  // The writer's operations (scripts of the game).
  void scr_texttype();
  void scr_textsetup(const std::string& fontKey, double colour, double sx, double sy, double cells, double shakeBy,
                     double stepRate, double sound, double hs, double vs, double look);
  void scr_textsound();
  void scr_nextmsg();
  // How far the pen moves after a letter in this style and language.
  double advanceOf(char32_t cp) const;
  // The cells a line of its page may hold, beside a portrait or not.
  LineRoom lineRoom() const;

 private:
  void typingStep();
  void setUpPage();
  void wrapPage();
  // The page being shown, with the key of its text, once it is wrapped.
  void tracePage(engine::Trace& trace) const;
  // Runs the walk over the revealed part; false when the writer is gone.
  bool walk();
  bool runCode(char32_t code, char32_t arg, double& penx, double& peny);
  void drawLetter(char32_t cp, double penx, double peny, bool firstOfPage);
  double portraitTextX() const;
  bool boxWriter() const { return dialoguer > 0.5; }
};

// `msgno` of the first writer; nothing when no writer exists.
std::optional<double> scr_getmsgno();

}  // namespace korvanith
