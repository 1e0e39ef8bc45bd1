#include "story/intro/DEVICE_CONTACT.hpp"

#include <cmath>

#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/text_styles.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "dialogue/writer/writer_hurry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/alarms.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/startup/startup_scripts.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "story/intro/DEVICE_APPEARANCE.hpp"
#include "story/intro/DEVICE_CHOICE.hpp"
#include "story/intro/DEVICE_OBACK_4.hpp"
#include "story/intro/DEVICE_VESSELMAKER.hpp"
#include "story/intro/intro_names.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/double_size.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(DEVICE_CONTACT);

namespace {

using scene::Action;
using scene::Context;
using scene::Lines;

constexpr const char* kFirstRoom = "room_davaroom";
constexpr const char* kSoulSound = "snd_intro_soul";
constexpr double kSoulX = 150, kSoulY = 120;
constexpr double kMakerX = 140, kMakerY = 120, kFinishedY = 90;
constexpr double kPitchStart = 0.02, kPitchTop = 0.96, kPitchRaise = 0.02;
constexpr double kLastSongRaise = 0.008, kLastSongTop = 1.5, kSecondLoopPitch = 1.2;
constexpr double kEchoEvery = 20, kEchoDepthWrap = 60000;
constexpr double kVesselNameLimit = 9, kJapaneseNameLimit = 7;
constexpr double kWhiteFadeStep = 0.008, kWhiteFadeStart = -0.1, kFrontDepth = -20;
// The list of a question: labels 16 px apart from y 100, the heart drawn
// 20 px left of the label it points at.
constexpr double kListX = 80, kListXJapanese = 64, kListY = 100, kListRow = 16, kHeartLead = -20;

bool japanese() { return localization().lang == "ja"; }

// The styles of the intro: glowing slow and fast, and the plain closing ones.
const scene::Voice kGlowSlow{0, 666};
const scene::Voice kGlow{0, 667};
const scene::Voice kPlain{0, 2};

// Where a text stands, in English and in Japanese.
struct Place {
  double x, y, jx, jy;
};
constexpr Place at(double x, double y) { return {x, y, x, y}; }
constexpr Place at(double x, double y, double jx, double jy) { return {x, y, jx, jy}; }

const std::string& vesselName() { return introGlobals().name; }
const std::string& ownName() { return global().truename; }

// A free-standing text: the buffer filled from its pages, a writer at the
// place of the language. The writer takes its skipping from flag[6]. With a
// `name`, its first page has the name put in; the writer copies the buffer
// when it is made, so the name goes in first.
Action words(Lines pages, Place place, const std::string& (*name)() = nullptr) {
  return [pages = std::move(pages), place, name](Context& c) {
    scene::fillBeat({pages});
    GameState& g = global();
    g.fc = 0;
    if (name) g.msg[0] = scr_zq_get_subst_string(g.msg[0], {name()});
    const bool ja = japanese();
    c.self.game().world().create<obj_writer>(ja ? place.jx : place.x, ja ? place.jy : place.y);
  };
}

template <class F>
Action own(F fn) {
  return scene::does<DEVICE_CONTACT>(fn);
}

bool answered(Context&) { return global().choice > -1; }
bool makerGone(Context& c) { return !c.self.game().world().exists<DEVICE_VESSELMAKER>(); }
bool gridGone(Context& c) { return !scene::liveInstance(c, c.as<DEVICE_CONTACT>().CHOICE); }

// The seven questions in asking order. Each takes three steps: its prompt,
// its list 30 frames after the prompt began (not waiting for its text), and
// the wait for the answer, which counts 26 frames from `afterAnswer` into
// the next prompt. The answer goes to `flag`, kept as 1 - answer where
// `inverted`; the fourth question is asked before the fifth yet fills 909.
struct Question {
  double prompt, list, wait, afterAnswer;
  Lines asks;  // the prompt's two pages, the question last
  Place place;
  std::size_t flag;
  bool inverted;
  Lines options;
  bool narrowInJapanese;  // the list stands at x 64 in Japanese
};

const std::vector<Question>& questions() {
  using scene::lines;
  constexpr std::size_t kAnswers = flags::kIntroFirst;
  static const std::vector<Question> kQuestions = {
      {.prompt = 36,
       .list = 38,
       .wait = 39,
       .afterAnswer = 40,
       .asks = lines(kGlow, 0, {"DEVICE_CONTACT_q1_0", "DEVICE_CONTACT_q1_1"}),
       .place = at(80, 40),
       .flag = kAnswers + 3,
       .inverted = false,
       .options = lines(kGlow, 0,
                        {"DEVICE_CONTACT_q1_option_0", "DEVICE_CONTACT_q1_option_1", "DEVICE_CONTACT_q1_option_2",
                         "DEVICE_CONTACT_q1_option_3", "DEVICE_CONTACT_q1_option_4", "DEVICE_CONTACT_q1_option_5"}),
       .narrowInJapanese = true},
      {.prompt = 41,
       .list = 43,
       .wait = 44,
       .afterAnswer = 45,
       .asks = lines(kGlow, 0, {"DEVICE_CONTACT_q2_0", "DEVICE_CONTACT_q2_1"}),
       .place = at(80, 40),
       .flag = kAnswers + 4,
       .inverted = false,
       .options = lines(kGlow, 0,
                        {"DEVICE_CONTACT_q2_option_0", "DEVICE_CONTACT_q2_option_1", "DEVICE_CONTACT_q2_option_2",
                         "DEVICE_CONTACT_q2_option_3", "DEVICE_CONTACT_q2_option_4"}),
       .narrowInJapanese = false},
      {.prompt = 46,
       .list = 48,
       .wait = 49,
       .afterAnswer = 50.5,
       .asks = lines(kGlow, 0, {"DEVICE_CONTACT_q3_0", "DEVICE_CONTACT_q3_1"}),
       .place = at(80, 40),
       .flag = kAnswers + 5,
       .inverted = false,
       .options = lines(kGlow, 0,
                        {"DEVICE_CONTACT_q3_option_0", "DEVICE_CONTACT_q3_option_1", "DEVICE_CONTACT_q3_option_2",
                         "DEVICE_CONTACT_q3_option_3"}),
       .narrowInJapanese = true},
      {.prompt = 51.5,
       .list = 53.5,
       .wait = 54.5,
       .afterAnswer = 50,
       .asks = lines(kGlow, 0, {"DEVICE_CONTACT_q4_0", "DEVICE_CONTACT_q4_1"}),
       .place = at(80, 30, 60, 30),
       .flag = kAnswers + 9,
       .inverted = true,
       .options = lines(kGlow, 0,
                        {"DEVICE_CONTACT_q4_option_0", "DEVICE_CONTACT_q4_option_1", "DEVICE_CONTACT_q4_option_2",
                         "DEVICE_CONTACT_q4_option_3", "DEVICE_CONTACT_q4_option_4"}),
       .narrowInJapanese = false},
      {.prompt = 51,
       .list = 53,
       .wait = 54,
       .afterAnswer = 54.1,
       .asks = lines(kGlow, 0, {"DEVICE_CONTACT_q5_0", "DEVICE_CONTACT_q5_1"}),
       .place = at(50, 20),
       .flag = kAnswers + 6,
       .inverted = false,
       .options = lines(kGlow, 0,
                        {"DEVICE_CONTACT_q5_option_0", "DEVICE_CONTACT_q5_option_1", "DEVICE_CONTACT_q5_option_2",
                         "DEVICE_CONTACT_q5_option_3"}),
       .narrowInJapanese = true},
      {.prompt = 55.1,
       .list = 57,
       .wait = 58,
       .afterAnswer = 59,
       .asks = lines(kGlow, 0, {"DEVICE_CONTACT_q6_0", "DEVICE_CONTACT_q6_1"}),
       .place = at(65, 30),
       .flag = kAnswers + 7,
       .inverted = false,
       .options = lines(kGlow, 0, {"DEVICE_CONTACT_q6_option_0", "DEVICE_CONTACT_q6_option_1"}),
       .narrowInJapanese = false},
      {.prompt = 60,
       .list = 62,
       .wait = 63,
       .afterAnswer = 64,
       .asks = lines(kGlow, 0, {"DEVICE_CONTACT_q7_0", "DEVICE_CONTACT_q7_1"}),
       .place = at(60, 20),
       .flag = kAnswers + 8,
       .inverted = false,
       .options = lines(kGlow, 0, {"DEVICE_CONTACT_q7_option_0", "DEVICE_CONTACT_q7_option_1"}),
       .narrowInJapanese = false},
  };
  return kQuestions;
}

// The rows of the seven questions, made from their table. The first prompt
// waits for the acceptance text to close and starts the vessel's glide;
// each later one clears the last question away.
std::vector<scene::Step> questionSteps() {
  using namespace scene;
  std::vector<Step> steps;
  for (std::size_t i = 0; i < questions().size(); ++i) {
    const Question& q = questions()[i];
    const Action ask = words(q.asks, q.place);
    if (i == 0)
      steps.push_back(
          {q.prompt, {}, noWriter(), {own([](DEVICE_CONTACT& s) { s.GMSINE = 0; }), ask}, timer(q.list - 1, 30)});
    else
      steps.push_back({q.prompt, {removeWriters(), ask}, timer(q.list - 1, 30)});
    steps.push_back({q.list, {own([i](DEVICE_CONTACT& s) { s.makeList(i); })}, to(q.wait)});
    steps.push_back(
        {q.wait, {}, until(answered), {own([i](DEVICE_CONTACT& s) { s.storeAnswer(i); })}, timer(q.afterAnswer, 26)});
  }
  return steps;
}

// A scene's table with the questions' rows added; a row is found by its
// step number, so where in the table it stands does not matter.
scene::Scene withQuestions(scene::Scene intro) {
  for (scene::Step& step : questionSteps()) intro.steps.push_back(std::move(step));
  return intro;
}

}  // namespace

const scene::Scene& DEVICE_CONTACT::intro() {
  using namespace scene;
  using Self = DEVICE_CONTACT;
  static const Scene kIntro = withQuestions({
      {
          // darkness: the voice, the soul opening, bobbing and closing
          {0,
           {words(lines(kGlowSlow, 0,
                        {"DEVICE_CONTACT_opening_0", "DEVICE_CONTACT_opening_1", "DEVICE_CONTACT_opening_2",
                         "DEVICE_CONTACT_opening_3"}),
                  at(110, 80, 100, 80))},
           to(1)},
          {1, {}, noWriter(), {sound(kSoulSound), does(&Self::makeSoul)}, timer(2, 20)},
          {3, {does(&Self::startBobbing)}, timer(4, [](Context&) { return button2_h() ? 30.0 : 90.0; })},
          {5,
           {words(lines(kGlowSlow, 0,
                        {"DEVICE_CONTACT_soul_0", "DEVICE_CONTACT_soul_1", "DEVICE_CONTACT_soul_2",
                         "DEVICE_CONTACT_soul_3"}),
                  at(110, 50))},
           to(5.1)},
          {5.1, {}, noWriter(), {freeSongs(), sound(kSoulSound), does(&Self::closeSoul)}, timer(5.2, 60)},
          {6.2, {}, noWriter(), {freeSongs(), own([](Self& s) { s.OBMADE = 1; })}, later(7)},
          // the vessel: the second song rising, head, body and legs
          {7, {does(&Self::startSecondSong)}, to(8)},
          {8, {}, until([](Context& c) { return c.as<Self>().raisePitch(); }), timer(9, 30)},
          {10, {words(lines(kGlow, 0, {"DEVICE_CONTACT_vessel_0", "DEVICE_CONTACT_vessel_1"}), at(80, 50))}, to(16)},
          {16,
           {},
           noWriter(),
           {words(lines(kGlow, 0, {"DEVICE_CONTACT_head_0", "DEVICE_CONTACT_head_1"}), at(75, 40))},
           timer(17, 30)},
          {18, {own([](Self& s) { s.makeMaker(0, 1, kMakerY, false); })}, to(19)},
          {19, {}, until(makerGone), timer(19.1, 24)},
          {20.1,
           {removeWriters(),
            words(lines(kGlow, 0, {"DEVICE_CONTACT_body_0", "DEVICE_CONTACT_body_1", "DEVICE_CONTACT_body_2"}),
                  at(75, 40))},
           timer(21, 30)},
          {22, {own([](Self& s) { s.makeMaker(1, 2, kMakerY, false); })}, to(23)},
          {23, {}, until(makerGone), timer(23.1, 24)},
          {24.1,
           {removeWriters(), words(lines(kGlow, 0, {"DEVICE_CONTACT_legs_0", "DEVICE_CONTACT_legs_1"}), at(75, 40))},
           timer(25, 30)},
          {26, {own([](Self& s) { s.makeMaker(2, 3, kMakerY, false); })}, to(27)},
          {27, {}, until(makerGone), timer(28, 24)},
          {29,
           {removeWriters(), own([](Self& s) { s.makeMaker(-1, 3, kFinishedY, true); }),
            words(lines(kGlow, 0,
                        {"DEVICE_CONTACT_vessel_question_0", "DEVICE_CONTACT_vessel_question_1",
                         "DEVICE_CONTACT_vessel_question_2"}),
                  at(60, 40))},
           timer(30, 110)},
          {31, {does(&Self::makeTwoAnswers)}, to(32)},
          // the second answer builds the vessel again, from the head prompt
          {32,
           {},
           until(answered),
           {own([](Self& s) {
             if (global().choice < 1) return;
             if (auto* gm = s.game().world().find<DEVICE_VESSELMAKER>(s.GM)) gm->FINISH = 1;
           })},
           pick([](Context&) { return global().choice >= 1 ? timer(15, 20) : timer(34, 26); })},
          {35,
           {removeWriters(), words(lines(kGlow, 0,
                                         {"DEVICE_CONTACT_accepted_0", "DEVICE_CONTACT_accepted_1",
                                          "DEVICE_CONTACT_accepted_2", "DEVICE_CONTACT_accepted_3"}),
                                   at(60, 40))},
           to(36)},
          // the seven questions: questionSteps(), from their table
          // the names
          {65,
           {removeWriters(), words(lines(kGlow, 0, {"DEVICE_CONTACT_naming_0"}), at(90, 50)),
            does(&Self::keepVesselPlace)},
           timer(65.5, 32)},
          {66.5,
           {},
           noWriter(),
           {words(lines(kGlow, 0, {"DEVICE_CONTACT_vessel_name_0", "DEVICE_CONTACT_vessel_name_1"}),
                  at(68, 20, 98, 20)),
            own([](Self& s) { s.openNameGrid(japanese() ? kJapaneseNameLimit : kVesselNameLimit); })},
           to(67)},
          {67, {}, until(gridGone), timer(68, 26)},
          {69, {removeWriters(), does(&Self::vesselNameReply)}, to(70)},
          {70,
           {},
           noWriter(),
           {words(lines(kGlow, 0, {"DEVICE_CONTACT_own_name_0", "DEVICE_CONTACT_own_name_1"}), at(88, 20, 56, 20)),
            own([](Self& s) { s.openNameGrid(japanese() ? kJapaneseNameLimit : 0); })},
           to(71)},
          {71, {}, until(gridGone), timer(72, 26)},
          {73, {removeWriters(), does(&Self::ownNameReply)}, to(74)},
          {74, {}, noWriter(), {does(&Self::farewell)}, to(75)},
          // the close: silence, the last words and the white
          {75, {}, noWriter(), {does(&Self::closeTheIntro)}, timer(76, 30)},
          {77,
           {words(lines(kPlain, 0, {"DEVICE_CONTACT_closing_0", "DEVICE_CONTACT_closing_1"}), at(100, 50, 90, 50))},
           to(78)},
          {78, {}, noWriter(), {does(&Self::startLastSong)}, to(98)},
          {98, {}, until([](Context& c) { return c.as<Self>().raiseLastSong(); }), {freeSongs()}, later(99)},
          {99, {setFlag(flags::kTextUnskippable, 0), gotoRoom(kFirstRoom)}, stay()},
      },
      {
          {15, {removeWriters()}},
          {5.1, {does(&Self::fadeDroneOnMood)}},
          {37, {does(&Self::glideVessel)}},
          {65.5, {does(&Self::moveVesselAside)}},
      },
  });
  return kIntro;
}

void DEVICE_CONTACT::onCreate() {
  GameState& g = global();
  // Every place of the intro is laid out on a 320 x 240 screen.
  scene::showAtDoubleSize(game());
  EVENT = 0;
  HEARTMADE = 0;
  FADED = 0;
  OBMADE = 0;
  OBM = 0.5;
  obacktimer = 0;
  OB_DEPTH = 0;
  SKIPBUFFER = 10;
  FADEFACTOR = 0.4;
  WHITEFADE = 0;
  FADEUP = 0;
  g.flag[flags::kTextMood] = 0;
  g.flag[flags::kTextUnskippable] = 1;
  g.typer = 666;
  scene::loopSongNow("AUDIO_DRONE.ogg");
  scr_windowcaption(scr_zq_get_lang_string("DEVICE_CONTACT_caption"));
  if (japanese()) g.flag[flags::kIntroInJapanese] = 1;
}

void DEVICE_CONTACT::onStep() {
  runner_.play(*this, EVENT, intro());
  if (!alive()) return;
  everyStep();
}

// The grid writes a letter in its own step, which comes after the intro's:
// the name is taken at the end of the frame, so a restart name restarts
// the game in the very frame its last letter is written.
void DEVICE_CONTACT::onEndStep() {
  if (engine::req(EVENT, 67)) copyName(false);
  if (engine::req(EVENT, 71)) copyName(true);
}

void DEVICE_CONTACT::onAlarm(int index) {
  if (index == scene::kStepAlarm) EVENT += 1;
}

void DEVICE_CONTACT::onRoomEnd() {
  snd_stop_all();
  snd_free_all();
}

void DEVICE_CONTACT::onUser(int index) {
  if (index == 0) FOUND = specialNameFound(FN, japanese());
}

// ---- the soul

void DEVICE_CONTACT::makeSoul() {
  auto* soul = game().world().create<DEVICE_APPEARANCE>(kSoulX, kSoulY);
  soul->momentum = 0.5;
  SOUL = soul->id;
  soulY = soul->y;
}

void DEVICE_CONTACT::startBobbing() {
  HEARTMADE = 1;
  HSINER = 0;
}

void DEVICE_CONTACT::closeSoul() {
  HEARTMADE = 0;
  if (auto* soul = game().world().find<DEVICE_APPEARANCE>(SOUL)) {
    soul->t -= 2;
    soul->momentum = -0.5;
  }
}

// The soul text's mood code 2 marks where the drone falls silent.
void DEVICE_CONTACT::fadeDroneOnMood() {
  if (engine::req(FADED, 0) && engine::req(global().flag[flags::kTextMood], 2)) {
    mus_volume(SoundRef(global().currentsong[0]), 0, 2);
    FADED = 1;
  }
}

// ---- the vessel

void DEVICE_CONTACT::startSecondSong() {
  GameState& g = global();
  g.currentsong[0] = snd_init("AUDIO_OTHERSELF.ogg");
  snd_pitch(SoundRef(g.currentsong[0]), kPitchStart);
  g.currentsong[1] = mus_loop(SoundRef(g.currentsong[0]));
  PITCH = kPitchStart;
}

// True once the song has reached its pitch; until then one raise a step.
bool DEVICE_CONTACT::raisePitch() {
  if (engine::rge(PITCH, kPitchTop)) return true;
  PITCH += kPitchRaise;
  snd_pitch(SoundRef(global().currentsong[0]), PITCH);
  return false;
}

void DEVICE_CONTACT::makeMaker(double part, double step, double atY, bool finished) {
  auto* gm = game().world().create<DEVICE_VESSELMAKER>(kMakerX, atY);
  gm->s = part;
  gm->STEP = step;
  if (finished) {
    gm->CANCEL = 1;
    gm->FINISH = -1;
  }
  GM = gm->id;
}

void DEVICE_CONTACT::makeTwoAnswers() { CHOICE = game().world().create<DEVICE_CHOICE>(0, 0)->id; }

void DEVICE_CONTACT::makeList(std::size_t question) {
  auto* c = game().world().create<DEVICE_CHOICE>(0, 0);
  const Question& q = questions().at(question);
  const double listX = japanese() && q.narrowInJapanese ? kListXJapanese : kListX;
  c->TYPE = DEVICE_CHOICE::kList;
  for (std::size_t i = 0; i < q.options.keys.size() && i < kNameGridRows; ++i) {
    // The keys are named in the question table above, where the language
    // checks read them.
    c->NAME[0][i] = langTextOfTable(q.options.keys[i]);
    c->NAMEX[0][i] = listX;
    c->NAMEY[0][i] = kListY + kListRow * static_cast<double>(i);
  }
  c->CURX = 0;
  c->XMAX = 0;
  c->YMAX = static_cast<double>(q.options.keys.size()) - 1;
  c->HEARTX = c->NAMEX[0][0] + kHeartLead;
  c->HEARTY = c->NAMEY[0][0];
  c->xoff = kHeartLead;
  CHOICE = c->id;
}

void DEVICE_CONTACT::storeAnswer(std::size_t question) {
  const Question& q = questions().at(question);
  const double answer = global().choice;
  global().flag[q.flag] = q.inverted ? 1 - answer : answer;
}

void DEVICE_CONTACT::glideVessel() {
  GMSINE += 1;
  if (auto* gm = game().world().find<DEVICE_VESSELMAKER>(GM)) gm->initx += std::sin(GMSINE / 14);
}

void DEVICE_CONTACT::keepVesselPlace() {
  if (const auto* gm = game().world().first<DEVICE_VESSELMAKER>()) {
    gmx = gm->initx;
    gmy = gm->inity;
  }
}

// The vessel makes room for the name grid: 24 px left and 56 px down.
void DEVICE_CONTACT::moveVesselAside() {
  game().world().with<DEVICE_VESSELMAKER>([&](DEVICE_VESSELMAKER& gm) {
    if (gm.initx > gmx - 24) gm.initx -= 1;
    if (gm.inity < gmy + 56) gm.inity += 2;
  });
}

// ---- the names

void DEVICE_CONTACT::openNameGrid(double limit) {
  auto* c = game().world().create<DEVICE_CHOICE>(0, 0);
  c->onUser(0);
  if (limit > 0) c->STRINGMAX = limit;
  CHOICE = c->id;
}

// The name typed so far is the name; a restart name restarts at once.
void DEVICE_CONTACT::copyName(bool own) {
  const auto* c = game().world().find<DEVICE_CHOICE>(CHOICE);
  if (!c) return;
  const std::string typed = storedName(c->NAMESTRING);
  (own ? global().truename : introGlobals().name) = typed;
  if (isRestartName(typed)) game_restart_true();
}

void DEVICE_CONTACT::vesselNameReply() {
  FOUND = 0;
  FN = introGlobals().name;
  onUser(0);
  scene::Context c{*this, EVENT};
  using scene::lines;
  if (FOUND > 0)
    words(lines(kGlow, 0,
                {"DEVICE_CONTACT_vessel_special_0", "DEVICE_CONTACT_vessel_special_1",
                 "DEVICE_CONTACT_vessel_special_2"}),
          at(80, 50), vesselName)(c);
  else
    words(lines(kGlow, 0, {"DEVICE_CONTACT_vessel_reply_0", "DEVICE_CONTACT_vessel_reply_1"}), at(80, 50),
          vesselName)(c);
}

void DEVICE_CONTACT::ownNameReply() {
  FOUND = 0;
  FN = global().truename;
  onUser(0);
  scene::Context c{*this, EVENT};
  using scene::lines;
  const Place place = at(80, 50);
  if (introGlobals().name == global().truename)
    words(lines(kGlow, 0, {"DEVICE_CONTACT_own_reply_0", "DEVICE_CONTACT_own_same_1", "DEVICE_CONTACT_own_same_2"}),
          place, ownName)(c);
  else if (engine::req(FOUND, 2))
    words(lines(kGlow, 0, {"DEVICE_CONTACT_own_reply_0", "DEVICE_CONTACT_own_major_1", "DEVICE_CONTACT_own_major_2"}),
          place, ownName)(c);
  else if (engine::req(FOUND, 1))
    words(lines(kGlow, 0, {"DEVICE_CONTACT_own_reply_0", "DEVICE_CONTACT_own_minor_1", "DEVICE_CONTACT_own_reply_2"}),
          place, ownName)(c);
  else
    words(lines(kGlow, 0, {"DEVICE_CONTACT_own_reply_0", "DEVICE_CONTACT_own_reply_1", "DEVICE_CONTACT_own_reply_2"}),
          place, ownName)(c);
}

void DEVICE_CONTACT::farewell() {
  GameState& g = global();
  g.othername[0] = introGlobals().name;
  scene::Context c{*this, EVENT};
  using scene::lines;
  words(lines(kGlow, 0,
              {"DEVICE_CONTACT_farewell_0", "DEVICE_CONTACT_farewell_1", "DEVICE_CONTACT_farewell_2",
               "DEVICE_CONTACT_farewell_3"}),
        at(80, 50), ownName)(c);
}

// ---- the close

void DEVICE_CONTACT::closeTheIntro() {
  snd_free_all();
  snd_play(kStandardLetterSound);
  game().world().with<DEVICE_VESSELMAKER>([](DEVICE_VESSELMAKER& gm) { gm.destroy(); });
  game().world().with<DEVICE_OBACK_4>([](DEVICE_OBACK_4& echo) { echo.destroy(); });
  OBMADE = 0;
  scr_windowcaption(" ");
}

void DEVICE_CONTACT::startLastSong() {
  GameState& g = global();
  g.currentsong[0] = snd_init("w.ogg");
  loop1 = mus_loop(SoundRef(g.currentsong[0]));
  loop2 = mus_loop(SoundRef(g.currentsong[0]));
  snd_pitch(SoundRef(loop1), 0);
  snd_pitch(SoundRef(loop2), 0);
  p = 0;
  // The last line is not waited for: the white comes over it.
  scene::Context c{*this, EVENT};
  using scene::lines;
  const scene::Voice slow{0, japanese() ? 60.0 : 2.0};
  words(lines(slow, 0, {"DEVICE_CONTACT_last_0"}), at(145, 50, 130, 50))(c);
  WHITEFADE = 1;
  FADEUP = kWhiteFadeStep;
  FADEFACTOR = kWhiteFadeStart;
  depth = kFrontDepth;
}

// True once the last song's pitch ramp is over; until then one raise a step.
bool DEVICE_CONTACT::raiseLastSong() {
  p += kLastSongRaise;
  snd_pitch(SoundRef(loop1), p);
  snd_pitch(SoundRef(loop2), kSecondLoopPitch * p);
  return engine::rge(p, kLastSongTop);
}

// ---- the work of every step

void DEVICE_CONTACT::everyStep() {
  if (engine::req(HEARTMADE, 1)) {
    HSINER += 1;
    if (auto* soul = game().world().find<DEVICE_APPEARANCE>(SOUL)) soul->y = soulY + 2 * std::sin(HSINER / 16);
  }
  fadeTexts();
  holdChoosers();
  makeEchoes();
  hurry();
}

namespace {

// A text stands whole and waits for nothing: its last page is typed out
// and has no page end, so it stays on screen and takes no confirm.
bool standsWhole(const obj_writer& w) {
  const bool goesOn = !w.mystring.empty() && (w.mystring.back() == U'/' || w.mystring.back() == U'%');
  return engine::req(w.halt, 0) && w.pos > w.length && !goesOn;
}

}  // namespace

// The choosers come a fixed time after their prompts begin, so a chooser
// may be live while its prompt is still typed: until every text stands
// whole, confirm belongs to the text.
void DEVICE_CONTACT::holdChoosers() {
  bool reading = false;
  game().world().with<obj_writer>([&](obj_writer& w) { reading = reading || !standsWhole(w); });
  game().world().with<DEVICE_CHOICE>([&](DEVICE_CHOICE& c) { c.holdConfirm = reading; });
  game().world().with<DEVICE_VESSELMAKER>([&](DEVICE_VESSELMAKER& m) { m.holdConfirm = reading; });
}

// The glowing texts follow the mood channel: 0 full, 1 fading out.
void DEVICE_CONTACT::fadeTexts() {
  const double mood = global().flag[flags::kTextMood];
  const double fade = EVENT >= 16 ? 0.035 : 0.025;
  game().world().with<obj_writer>([&](obj_writer& w) {
    if (engine::req(mood, 0)) w.specfade = 1;
    if (engine::req(mood, 1)) w.specfade -= fade;
  });
}

void DEVICE_CONTACT::makeEchoes() {
  if (!engine::req(OBMADE, 1)) return;
  OB_DEPTH += 1;
  obacktimer += OBM;
  if (engine::rge(obacktimer, kEchoEvery)) {
    auto* echo = game().world().create<DEVICE_OBACK_4>(0, 0);
    echo->depth = 5 + OB_DEPTH;
    echo->OBSPEED = 0.01 * OBM;
    if (OB_DEPTH >= kEchoDepthWrap) OB_DEPTH = 0;
    obacktimer = 0;
  }
}

// Holding cancel hurries the texts and, from the vessel on, the intro's own
// waits; it never skips a page nor answers a question.
void DEVICE_CONTACT::hurry() {
  SKIPBUFFER -= 1;
  if (!button2_h() || SKIPBUFFER >= 0 || EVENT > 75) return;
  game().world().with<obj_writer>([](obj_writer& w) {
    if (w.pos < w.length - 3) hurryWriter(w, 2);
    if (w.alarm[0] > 10) w.alarm[0] = 10;
    if (w.specfade <= 0.9) w.specfade -= 0.1;
  });
  if (EVENT >= 15 && alarm[scene::kStepAlarm] > 6) alarm[scene::kStepAlarm] = 6;
  SKIPBUFFER = 1;
}

void DEVICE_CONTACT::onDraw() {
  if (engine::Graphics* gfx = game().graphics()) {
    gfx->setColour(engine::req(WHITEFADE, 1) ? engine::kWhite : 0);
    gfx->setAlpha(std::max(0.0, FADEFACTOR));
    gfx->drawRectangle(-10, -10, 999, 999, false);
    gfx->setAlpha(1);
    gfx->setColour(engine::kWhite);
  }
  if (FADEUP > 0 && FADEFACTOR < 1) FADEFACTOR += FADEUP;
}

void DEVICE_CONTACT::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, EVENT);
  ENGINE_FIELD(v, SOUL);
  ENGINE_FIELD(v, HEARTMADE);
  ENGINE_FIELD(v, FADED);
  ENGINE_FIELD(v, PITCH);
  ENGINE_FIELD(v, GM);
  ENGINE_FIELD(v, gmx);
  ENGINE_FIELD(v, gmy);
  ENGINE_FIELD(v, CHOICE);
  ENGINE_FIELD(v, FOUND);
  ENGINE_FIELD(v, FN);
  ENGINE_FIELD(v, OBMADE);
  ENGINE_FIELD(v, SKIPBUFFER);
  ENGINE_FIELD(v, FADEFACTOR);
  ENGINE_FIELD(v, WHITEFADE);
  ENGINE_FIELD(v, FADEUP);
  ENGINE_FIELD(v, p);
}

}  // namespace korvanith
