/*
 * Plays the end credits as a timed schedule that finishes by leaving the room. onCreate builds the
 * schedule once, with its texts already looked up; onStep counts a frame and runs the entries due
 * on it. Those entries do not draw: they change state held on the obj_credits instance (the eight
 * lines and their colours, the lyric, and two opacities, one for the credits and one for the
 * lyric), and onDraw shows whatever that state holds. Words and opacity are set apart, so new
 * words stay unseen until their opacity is raised again.
 */
#include "story/light/credits/obj_credits.hpp"

#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/startup/obj_switchAsyncHelper.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/state/game_state.hpp"
#include "story/scene/schedule.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_credits);

namespace {

using namespace scene;

constexpr uint32_t kSilver = 0xC0C0C0;
// Colours hold red in the low byte and blue in the high one, which is why yellow, red plus green,
// is 0x00FFFF.
constexpr uint32_t kYellow = 0x00FFFF;
// The eight-line page set on frame 573 stands 16 px higher until the next page replaces it on 668,
// so 667 is the last raised frame.
constexpr double kRaisedFrom = 573, kRaisedTo = 667, kRaise = -16;
constexpr double kClosingFrom = 1300, kBorderFadeFrom = 1560;
constexpr double kFreeSong = 1660, kLeave = 1680;

bool japanese() {
  // Comes first so that `lang` is filled in before it is compared.
  ensureLocalization();
  return localization().lang == "ja";
}

// One credit line: its text, and the colour it takes (0 keeps the one the
// line had).
struct Credit {
  int index;
  std::string text;
  uint32_t colour = 0;
};
// Credit::colour defaults to this, so a line given without a colour keeps the one it had. Black is
// 0 too and so cannot be asked for through a page.
constexpr uint32_t kKeep = 0;
constexpr uint32_t kWhiteLine = engine::kWhite;

// The action owns its copy of the credits, since it runs long after makeSchedule has returned.
// Lines a page does not name keep their old text, so a shorter page must be padded or followed by
// emptyLines. The index goes into an eight-cell array without a range check and must be 0 to 7.
Action page(std::vector<Credit> credits) {
  return [credits = std::move(credits)](Context& c) {
    obj_credits& s = c.as<obj_credits>();
    for (const Credit& cr : credits) {
      s.line[static_cast<std::size_t>(cr.index)] = cr.text;
      if (cr.colour != kKeep) s.linecolor[static_cast<std::size_t>(cr.index)] = cr.colour;
    }
  };
}
Action emptyLines(int from, int to) {
  return [from, to](Context& c) {
    for (int i = from; i <= to; ++i) c.as<obj_credits>().line[static_cast<std::size_t>(i)] = "";
  };
}
// The lyric stays until another replaces it; it is not cleared in between, only faded through
// textalpha.
Action showLyric(std::string text) {
  return [text = std::move(text)](Context& c) { c.as<obj_credits>().lyric = text; };
}
// A lyric that comes with the page in Japanese and a little before it in
// English: `inEnglish` on the English frame, `inJapanese` on the page's.
Action lyricIn(bool inJapanese, std::string text) {
  // The language is asked when the frame comes, not when the schedule is built. Lyric 3 shows at
  // 180 in English, and the entry at 201 then leaves it alone; Japanese passes over 180 and takes
  // it at 201 with the page.
  return [inJapanese, text = std::move(text)](Context& c) {
    if (japanese() == inJapanese) c.as<obj_credits>().lyric = text;
  };
}
// Takes `step` off both opacities on each run, so it belongs in a span: 0.025 over the 40 frames
// from 480 brings 1 down to 0. There is no lower stop: 0.02 from 960 to 1030 carries on to about
// -0.4.
Action fade(double step) {
  return [step](Context& c) {
    obj_credits& s = c.as<obj_credits>();
    s.creditalpha -= step;
    s.textalpha -= step;
  };
}
Action textOn() {
  return [](Context& c) { c.as<obj_credits>().textalpha = 1; };
}
// Kept apart from textOn so that the lyric can return first: on 526 the old page must stay hidden,
// as its replacement only comes on 573.
Action creditsOn() {
  return [](Context& c) { c.as<obj_credits>().creditalpha = 1; };
}

}  // namespace

// The texts are looked up once, in the language the credits start in.
Schedule obj_credits::makeSchedule() {
  return Schedule{
      at(1, {[](Context& c) {
           obj_credits& s = c.as<obj_credits>();
           // song0 is what snd_init returns and what is freed at the end; song1 is the playback
           // started from it.
           s.song0 = snd_init("rememberme.ogg");
           s.song1 = mus_play(s.song0);
         }}),
      at(60, {showLyric(scr_zq_get_lang_string("obj_credits_lyric_1"))}),
      at(108, {showLyric(scr_zq_get_lang_string("obj_credits_lyric_2")),
               page({{0, scr_zq_get_lang_string("obj_credits_1_0"), kWhiteLine},
                     {1, scr_zq_get_lang_string("obj_credits_1_1"), kWhiteLine},
                     {2, " ", kWhiteLine},
                     {3, scr_zq_get_lang_string("obj_credits_1_3"), kWhiteLine}})}),
      at(180, {lyricIn(false, scr_zq_get_lang_string("obj_credits_lyric_3"))}),
      at(201, {lyricIn(true, scr_zq_get_lang_string("obj_credits_lyric_3")),
               page({{0, scr_zq_get_lang_string("obj_credits_2_0"), kSilver},
                     {1, scr_zq_get_lang_string("obj_credits_2_1"), kSilver},
                     {2, scr_zq_get_lang_string("obj_credits_2_2"), kSilver},
                     {3, " "},
                     {4, scr_zq_get_lang_string("obj_credits_2_4"), kWhiteLine}})}),
      at(278, {lyricIn(false, scr_zq_get_lang_string("obj_credits_lyric_4"))}),
      at(298, {lyricIn(true, scr_zq_get_lang_string("obj_credits_lyric_4")),
               page({{0, scr_zq_get_lang_string("obj_credits_3_0"), kSilver},
                     {1, scr_zq_get_lang_string("obj_credits_3_1"), kSilver},
                     {2, scr_zq_get_lang_string("obj_credits_3_2"), kSilver},
                     {3, " "},
                     {4, scr_zq_get_lang_string("obj_credits_3_4"), kWhiteLine}})}),
      at(366, {lyricIn(false, scr_zq_get_lang_string("obj_credits_lyric_5"))}),
      at(390, {lyricIn(true, scr_zq_get_lang_string("obj_credits_lyric_5")),
               page({{0, scr_zq_get_lang_string("obj_credits_4_0"), kSilver},
                     {1, scr_zq_get_lang_string("obj_credits_4_1"), kWhiteLine},
                     {2, " "},
                     {3, scr_zq_get_lang_string("obj_credits_4_3"), kSilver},
                     {4, scr_zq_get_lang_string("obj_credits_4_4"), kWhiteLine}})}),
      span(480, 520, {fade(0.025)}),
      at(526, {showLyric(scr_zq_get_lang_string("obj_credits_lyric_6")), textOn()}),
      at(573, {showLyric(scr_zq_get_lang_string("obj_credits_lyric_7")), creditsOn(),
               page({{0, scr_zq_get_lang_string("obj_credits_5_0"), kSilver},
                     {1, scr_zq_get_lang_string("obj_credits_5_1"), kWhiteLine},
                     {2, scr_zq_get_lang_string("obj_credits_5_2"), kWhiteLine},
                     {3, scr_zq_get_lang_string("obj_credits_5_3"), kSilver},
                     {4, scr_zq_get_lang_string("obj_credits_5_4"), kWhiteLine},
                     {5, scr_zq_get_lang_string("obj_credits_5_5"), kWhiteLine},
                     {6, scr_zq_get_lang_string("obj_credits_5_6"), kWhiteLine},
                     {7, scr_zq_get_lang_string("obj_credits_5_7"), kWhiteLine}})}),
      at(645, {lyricIn(false, scr_zq_get_lang_string("obj_credits_lyric_8"))}),
      at(668, {lyricIn(true, scr_zq_get_lang_string("obj_credits_lyric_8")),
               page({{0, scr_zq_get_lang_string("obj_credits_6_0"), kSilver},
                     {1, scr_zq_get_lang_string("obj_credits_6_1"), kSilver},
                     {2, scr_zq_get_lang_string("obj_credits_6_2"), kWhiteLine},
                     {3, scr_zq_get_lang_string("obj_credits_6_3"), kSilver},
                     {4, scr_zq_get_lang_string("obj_credits_6_4"), kWhiteLine}}),
               emptyLines(5, 7)}),
      at(735, {showLyric(scr_zq_get_lang_string("obj_credits_lyric_9"))}),
      at(765, {page({{0, scr_zq_get_lang_string("obj_credits_8_0"), kSilver},
                     {1, scr_zq_get_lang_string("obj_credits_7_1"), kWhiteLine},
                     {2, scr_zq_get_lang_string("obj_credits_7_2"), kWhiteLine},
                     {3, scr_zq_get_lang_string("obj_credits_7_3"), kWhiteLine},
                     {4, scr_zq_get_lang_string("obj_credits_7_4"), kWhiteLine},
                     {5, scr_zq_get_lang_string("obj_credits_7_5"), kWhiteLine}})}),
      at(798, {showLyric(scr_zq_get_lang_string("obj_credits_lyric_10"))}),
      at(870, {page({{0, scr_zq_get_lang_string("obj_credits_8_0"), kSilver},
                     {1, scr_zq_get_lang_string("obj_credits_8_1"), kWhiteLine},
                     {2, scr_zq_get_lang_string("obj_credits_8_2")},
                     {3, scr_zq_get_lang_string("obj_credits_8_3")},
                     {4, scr_zq_get_lang_string("obj_credits_8_4")},
                     {5, scr_zq_get_lang_string("obj_credits_8_5")}})}),
      span(960, 1030, {fade(0.02)}),
      at(1033, {showLyric(scr_zq_get_lang_string("obj_credits_lyric_11")), textOn()}),
      at(1086, {showLyric(scr_zq_get_lang_string("obj_credits_lyric_12"))}),
      span(kClosingFrom, kLeave,
           {page({{0, scr_zq_get_lang_string("obj_credits_closing"), kWhiteLine},
                  {1, " ", kWhiteLine},
                  {2, " "},
                  {3, " "},
                  {4, " "},
                  {5, " "}}),
            [](Context& c) {
              obj_credits& s = c.as<obj_credits>();
              // creditalpha enters the closing span at about -0.4, so at 0.01 a frame the closing
              // line begins to show near frame 1340 and is full near 1440. From 1560 it falls
              // again and is gone about 100 frames later, around the time the song is freed.
              if (s.timer <= kBorderFadeFrom && s.creditalpha < 1) s.creditalpha += 0.01;
              if (s.timer >= kBorderFadeFrom && s.creditalpha > 0) s.creditalpha -= 0.01;
              // The last lyric fades over the first 100 frames of the span; below 0 it simply
              // stays unseen.
              s.textalpha -= 0.01;
            }}),
      at(kFreeSong, {[](Context& c) { snd_free(c.as<obj_credits>().song0); }}),
      at(kLeave, {[](Context& c) { c.self.game().gotoRoom("room_chapter_continue"); }}),
  };
}

void obj_credits::onCreate() {
  if (scr_is_switch_os()) game().world().create<obj_switchAsyncHelper>(0, 0);
  // The texts are fixed here, so a later change of language would alter the timing chosen by
  // lyricIn but not the words.
  schedule_ = makeSchedule();
  line.fill(" ");
  // The array starts as zeros, which would draw as black until a page set a colour.
  linecolor.fill(engine::kWhite);
}

void obj_credits::onStep() {
  // Counting before playing makes the first step frame 1, the frame on which the song's entry is
  // due.
  timer += 1;
  playSchedule(*this, timer, schedule_);
}

void obj_credits::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  scr_zq_set_draw_font("main");
  gfx->setHalign(1);
  const engine::ViewSpec& view = game().room().view;
  const double raise = (timer >= kRaisedFrom && timer <= kRaisedTo) ? kRaise : 0;
  gfx->setAlpha(creditalpha);
  for (std::size_t i = 0; i < line.size(); ++i) {
    gfx->setColour(linecolor[i]);
    gfx->drawText(view.x + view.w / 2, view.y + 50 + 20 * static_cast<double>(i) + raise, line[i]);
  }
  gfx->setAlpha(textalpha);
  gfx->setColour(kYellow);
  gfx->drawText(view.x + view.w / 2, view.h - 40, lyric);
  // Opacity, colour and alignment are put back so that later drawing does not inherit them.
  gfx->setAlpha(1);
  gfx->setColour(engine::kWhite);
  gfx->setHalign(0);
}

void obj_credits::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, creditalpha);
  ENGINE_FIELD(v, textalpha);
}

}  // namespace korvanith
