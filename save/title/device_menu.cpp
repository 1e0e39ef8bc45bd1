// The title menu's creation and its input: the two-choice questions, the
// slot lists and the main screen, in that order within one step.
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "overworld/doors/fades.hpp"
#include "save/files/ossafe.hpp"
#include "save/save_file/save_file.hpp"
#include "save/title/DEVICE_MENU.hpp"

namespace korvanith {
namespace {

// Colours hold red in the lowest byte, then green, then blue: yellow is 0x00FFFF and navy
// 0x800000.
constexpr uint32_t kGreen = 65280;
constexpr uint32_t kDarkGreen = 32768;
constexpr uint32_t kWhite = 16777215;
constexpr uint32_t kYellow = 65535;
constexpr uint32_t kLightGrey = 12632256;
constexpr uint32_t kNavy = 8388608;
constexpr double kChapterSelectDelay = 30;
constexpr double kStoryPitch = 0.95;
constexpr double kRefusalAfter = 10;

// Entries of the main screen.
constexpr double kEntryCopy = 3, kEntryErase = 4, kEntryChapterSelect = 5, kEntryLanguage = 6, kEntryEnd = 7;
// The list cursor's Cancel entry.
constexpr double kListCancel = 3;

// Per channel: (1 - amount) x a + amount x b.
uint32_t mix(uint32_t a, uint32_t b, double amount) {
  // Grey 0xC0C0C0 and navy 0x800000 at 0.2 give 0.8 * 192 = 153.6, so 154, for red and green, and
  // 153.6 + 25.6 = 179.2, so 179, for blue.
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= static_cast<uint32_t>(engine::round((1 - amount) * ca + amount * cb)) << shift;
  }
  return out;
}

// Where the main cursor goes for each direction (-1: it stays), by cursor.
struct MainMoves {
  double down, up, right, left;
};
// One row for each cursor 0 to 7. From Copy (3), down leads to language (6), up to slot 2, right
// to Erase (4) and left round to Chapter select (5). Every target must itself be a row, as the
// cursor is used as the index.
constexpr MainMoves kMainMoves[] = {{1, -1, -1, -1}, {2, 0, -1, -1}, {3, 1, -1, -1}, {6, 2, 4, 5},
                                    {6, 2, 5, 3},    {7, 2, 3, 4},   {-1, 4, 7, 7},  {-1, 5, 6, 6}};

bool pressed(double query) { return engine::truthy(query); }

}  // namespace

// Sets TYPE first, because the music, the colours and the remarks all ask completed().
void DEVICE_MENU::onCreate() {
  GameState& g = global();
  TYPE = kFirstPlay;
  // One of these files is enough for the completed look. They are the three slots with the 3 added
  // that a save at the chapter's end uses.
  for (const char* done : {"filech1_3", "filech1_4", "filech1_5"})
    if (ossafe_file_exists(done)) TYPE = kCompleted;
  if (completed()) {
    game().world().create<obj_fadein>(0, 0);
    // Known from here on, so the caption below is the fixed one.
    g.tempflag[tempflags::kChapterCompleted] = 1;
  }
  scr_windowcaption(scr_zq_get_lang_string("DEVICE_MENU_caption"));
  playMenuMusic();
  MENU_NO = 0;
  MENUCOORD.fill(0);
  // Confirming needs a value below 0 and each step takes 1 off, so the first three steps of the
  // menu accept no confirm.
  ONEBUFFER = 2;
  TWOBUFFER = 0;
  THREAT = 0;
  TEMPCOMMENT.assign(1, ' ');
  MESSAGETIMER = 0;
  input_enabled = true;
  COL_A = completed() ? mix(kLightGrey, kNavy, 0.2) : kDarkGreen;
  COL_B = completed() ? kWhite : kGreen;
  COL_PLUS = completed() ? mix(kYellow, kWhite, 0.5) : mix(kGreen, kWhite, 0.5);
  HEARTX = 75;
  HEARTY = 110;
  HEARTXCUR = 75;
  HEARTYCUR = 75;
  version_text = g.version + " ";
  XL = 210;
  YL = 40;
  YS = 5;
  scr_zq_load_ini(slots);
}

// Entry 0 keeps what snd_init returned and entry 1 what the loop call returned for it. Needs TYPE
// to be set.
void DEVICE_MENU::playMenuMusic() {
  GameState& g = global();
  if (completed()) {
    g.currentsong[0] = snd_init("AUDIO_STORY.ogg");
    g.currentsong[1] = mus_loop_ext(g.currentsong[0], 1, kStoryPitch);
  } else {
    g.currentsong[0] = snd_init("AUDIO_DRONE.ogg");
    g.currentsong[1] = mus_loop(g.currentsong[0]);
  }
}

// Only moving forward resets a cursor. Going back sets MENU_NO directly, so the list entry chosen
// before is still selected; the cursors of states 0, 2 and 5 also remember the slot that later
// states act on.
void DEVICE_MENU::enterState(int state) {
  MENU_NO = state;
  MENUCOORD[static_cast<std::size_t>(state)] = 0;
  SELNOISE = true;
}

void DEVICE_MENU::emptySlotRemark(const std::string& completedText, const std::string& allEmptyText,
                                  const std::string& text) {
  setRemark(completed() ? completedText : (slotsAllEmpty() ? allEmptyText : text));
  BACKNOISE = true;
}

void DEVICE_MENU::setRemark(const std::string& text) {
  TEMPCOMMENT = text;
  MESSAGETIMER = kRemarkFrames;
}

// An unreadable file is not empty, so a single one makes this false.
bool DEVICE_MENU::slotsAllEmpty() const {
  for (double f : slots.FILE)
    if (!engine::req(f, kSlotEmpty)) return false;
  return true;
}

// Compares name, play time and place only; slots that differ just in level count as equal.
bool DEVICE_MENU::slotsAllEqual() const {
  for (std::size_t i = 1; i < 3; ++i) {
    if (slots.NAME[i] != slots.NAME[0] || !engine::req(slots.TIME[i], slots.TIME[0]) || slots.PLACE[i] != slots.PLACE[0])
      return false;
  }
  return true;
}

// The three state methods each test MENU_NO anew, so a state left in one can be followed by
// another in the same step. The two counters stop a single press from acting twice on the way:
// button 2 in state 4 goes to state 2 and sets TWOBUFFER to 1, so listStates, which runs next,
// does not go back once more.
void DEVICE_MENU::onStep() {
  if (!input_enabled) return;
  twoChoiceStates();
  listStates();
  mainState();
  playRequestedSounds();
  ONEBUFFER -= 1;
  TWOBUFFER -= 1;
}

void DEVICE_MENU::twoChoiceStates() {
  const int state = static_cast<int>(MENU_NO);
  if (state != 1 && state != 4 && state != 6 && state != 7) return;
  // A reference into MENUCOORD, so moving it changes the state's stored cursor: 0 is the yes
  // answer, 1 the no.
  double& cursor = MENUCOORD[static_cast<std::size_t>(state)];
  if (pressed(left_p()) && engine::req(cursor, 1)) {
    cursor = 0;
    MOVENOISE = true;
  }
  if (pressed(right_p()) && engine::req(cursor, 0)) {
    cursor = 1;
    MOVENOISE = true;
  }
  if (button1_p() && engine::rlt(ONEBUFFER, 0)) {
    // Set to 2, confirm is refused in the next two steps (1, then 0) and taken again in the third
    // (-1). TWOBUFFER also keeps button 2 below from acting in this same step.
    ONEBUFFER = 2;
    TWOBUFFER = 2;
    SELNOISE = true;
    if (engine::req(cursor, 0)) {
      // State 1 is entered only with the main cursor on 0 to 2, so here it is the slot number.
      const int slot = static_cast<int>(MENUCOORD[0]);
      if (state == 1) {
        // An unreadable slot is no save to continue: a new game takes its place.
        const bool filled = engine::req(slots.FILE[static_cast<std::size_t>(slot)], kSlotFilled);
        if (filled) {
          continueSlot(slot);
        } else {
          startSlot(slot);
        }
      } else if (state == 4) {
        afterConfirmedCopy();
      } else if (state == 7) {
        eraseSlot(static_cast<int>(MENUCOORD[5]));
      } else {
        // Counts each yes to the first erase question; the second question, state 7, does not
        // count.
        THREAT += 1;
        enterState(7);
      }
    } else {
      if (state == 4 && !completed()) setRemark(scr_zq_get_lang_string("DEVICE_MENU_remark_not_copied"));
      if ((state == 6 || state == 7) && !completed()) {
        // With ten or more counted, the next no gets the refusal remark and the count starts
        // again. Button 2 and the completed look leave the count as it is.
        if (engine::rge(THREAT, kRefusalAfter)) {
          setRemark(scr_zq_get_lang_string("DEVICE_MENU_remark_refusal"));
          THREAT = 0;
        } else {
          setRemark(scr_zq_get_lang_string("DEVICE_MENU_remark_not_erased"));
        }
      }
      MENU_NO = 0;
    }
  }
  if (button2_p() && engine::rlt(TWOBUFFER, 0)) {
    ONEBUFFER = 1;
    TWOBUFFER = 1;
    BACKNOISE = true;
    if (state == 1) MENU_NO = 0;
    else if (state == 4) MENU_NO = 2;
    else MENU_NO = 5;
  }
}

// The first remark is picked before the copy, while the slots are still as the player saw them;
// the comparison after the copy may replace it.
void DEVICE_MENU::afterConfirmedCopy() {
  if (!completed()) {
    setRemark(slotsAllEqual() ? scr_zq_get_lang_string("DEVICE_MENU_remark_identical")
                              : scr_zq_get_lang_string("DEVICE_MENU_remark_copied_0"));
  } else {
    setRemark(scr_zq_get_lang_string("DEVICE_MENU_remark_copied_1"));
  }
  // Event 5 takes source and target from MENUCOORD[2] and MENUCOORD[3], so both cursors must still
  // be untouched here.
  eventUser(5);
  if (!completed() && slotsAllEqual() && TEMPCOMMENT != scr_zq_get_lang_string("DEVICE_MENU_remark_identical_compare"))
    setRemark(scr_zq_get_lang_string("DEVICE_MENU_remark_all_identical"));
  DEATHNOISE = true;
  // The confirm that led here asked for the select sound; it is withdrawn so that only the shatter
  // is heard.
  SELNOISE = false;
  MENU_NO = 0;
}

// The three lists share one cursor rule: 0 to 2 are slots and 3 is Cancel, with no wrapping at
// either end. Cancel is handled before the cursor is used as an index into slots.FILE.
void DEVICE_MENU::listStates() {
  const int state = static_cast<int>(MENU_NO);
  if (state != 2 && state != 3 && state != 5) return;
  double& cursor = MENUCOORD[static_cast<std::size_t>(state)];
  if (pressed(down_p()) && engine::rlt(cursor, kListCancel)) {
    cursor += 1;
    MOVENOISE = true;
  }
  if (pressed(up_p()) && engine::rgt(cursor, 0)) {
    cursor -= 1;
    MOVENOISE = true;
  }
  if (button1_p() && engine::rlt(ONEBUFFER, 0)) {
    ONEBUFFER = 2;
    TWOBUFFER = 2;
    if (engine::req(cursor, kListCancel)) {
      SELNOISE = true;
      MENU_NO = 0;
    } else {
      const auto slot = static_cast<std::size_t>(cursor);
      const bool filled = engine::req(slots.FILE[slot], kSlotFilled);
      // An unreadable file is no source, but it can be copied over or erased.
      const bool unreadable = engine::req(slots.FILE[slot], kSlotUnreadable);
      if (state == 2) {
        if (filled) {
          enterState(3);
        } else if (unreadable) {
          setRemark(scr_zq_get_lang_string("DEVICE_MENU_remark_unreadable_source"));
          BACKNOISE = true;
        } else {
          emptySlotRemark(scr_zq_get_lang_string("DEVICE_MENU_remark_empty_source_1"),
                          scr_zq_get_lang_string("DEVICE_MENU_remark_empty_source_all_0"),
                          scr_zq_get_lang_string("DEVICE_MENU_remark_empty_source_0"));
        }
      } else if (state == 3) {
        // Tested before the target's content, so choosing the source again never reaches the
        // overwrite question.
        if (engine::req(cursor, MENUCOORD[2])) {
          setRemark(completed() ? scr_zq_get_lang_string("DEVICE_MENU_remark_same_slot_1")
                                : scr_zq_get_lang_string("DEVICE_MENU_remark_same_slot_0"));
          BACKNOISE = true;
        } else if (filled || unreadable) {
          enterState(4);
        } else {
          // Nothing can be lost in an empty target, so the copy runs at once without state 4.
          setRemark(completed() ? scr_zq_get_lang_string("DEVICE_MENU_remark_copied_empty_1")
                                : scr_zq_get_lang_string("DEVICE_MENU_remark_copied_empty_0"));
          DEATHNOISE = true;
          MENU_NO = 0;
          eventUser(5);
          // The main cursor stands on Copy, whose select sound goes with it.
          SELNOISE = true;
        }
      } else if (filled || unreadable) {
        enterState(6);
      } else {
        emptySlotRemark(scr_zq_get_lang_string("DEVICE_MENU_remark_nothing_to_erase_1"),
                        scr_zq_get_lang_string("DEVICE_MENU_remark_nothing_to_erase_all_0"),
                        scr_zq_get_lang_string("DEVICE_MENU_remark_nothing_to_erase_0"));
      }
    }
  }
  if (button2_p() && engine::rlt(TWOBUFFER, 0)) {
    ONEBUFFER = 2;
    TWOBUFFER = 2;
    BACKNOISE = true;
    // Back from the target list returns to the source list with its cursor kept; the other two
    // lists return to the main screen.
    MENU_NO = state == 3 ? 2 : 0;
  }
}

// Also runs in the step in which another state has just returned to 0. The press that did so is
// not taken again, because ONEBUFFER was set to 1 or 2 with it.
void DEVICE_MENU::mainState() {
  if (!engine::req(MENU_NO, 0)) return;
  double& cursor = MENUCOORD[0];
  const double before = cursor;
  bool moved = false;
  // Each direction starts from where the one before has put the cursor: down and right pressed
  // together on slot 2 go to 3 and then to 4.
  auto step = [&](double query, double MainMoves::*direction) {
    if (!pressed(query)) return;
    const double to = kMainMoves[static_cast<std::size_t>(cursor)].*direction;
    if (to < 0) return;
    cursor = to;
    moved = true;
  };
  step(down_p(), &MainMoves::down);
  step(up_p(), &MainMoves::up);
  step(right_p(), &MainMoves::right);
  step(left_p(), &MainMoves::left);
  // The consoles have no End Program: a move onto it does not happen.
  if (platform_is_console() && engine::req(cursor, kEntryEnd)) {
    // Goes back to the cursor from the start of the step, so a second direction pressed with it is
    // undone as well.
    cursor = before;
    moved = false;
  }
  if (moved) MOVENOISE = true;

  if (!button1_p() || !engine::rlt(ONEBUFFER, 0)) return;
  MESSAGETIMER = -1;
  SELNOISE = true;
  // Entries 0 to 4 open another state. enterState resets the cursor of the new state, not this
  // one, so the chosen slot stays in MENUCOORD[0].
  const bool opensAState = engine::rle(cursor, kEntryErase);
  if (engine::rlt(cursor, kEntryCopy)) enterState(1);
  else if (engine::req(cursor, kEntryCopy)) enterState(2);
  else if (engine::req(cursor, kEntryErase)) enterState(5);
  if (opensAState) {
    ONEBUFFER = 1;
    TWOBUFFER = 1;
  } else if (engine::req(cursor, kEntryChapterSelect)) {
    // Stops onStep from the next step on, so no input can act while the alarm runs. This step
    // still finishes, so the select sound is played after snd_free_all.
    input_enabled = false;
    snd_free_all();
    alarm[0] = kChapterSelectDelay;
  } else if (engine::req(cursor, kEntryLanguage)) {
    scr_change_language();
    // Read again after the switch, so that text in the summaries can follow the new language.
    scr_zq_load_ini(slots);
    ONEBUFFER = 2;
    TWOBUFFER = 2;
  } else if (engine::req(cursor, kEntryEnd)) {
    ONEBUFFER = 2;
    TWOBUFFER = 2;
    if (!platform_is_console()) game().end();
  }
}

void DEVICE_MENU::playRequestedSounds() {
  if (MOVENOISE) snd_play("snd_menumove");
  if (SELNOISE) snd_play("snd_select");
  if (BACKNOISE) snd_play("snd_menu_back");
  if (DEATHNOISE) snd_play("snd_soul_shatter");
  // Cleared after playing, or each sound would start again on every step. Several requests for one
  // sound within a step play it once.
  MOVENOISE = SELNOISE = BACKNOISE = DEATHNOISE = false;
}

// The slot summaries, the colours and the sound flags are not handed to the visitor.
void DEVICE_MENU::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, TYPE);
  ENGINE_FIELD(v, MENU_NO);
  ENGINE_FIELD(v, MENUCOORD);
  ENGINE_FIELD(v, ONEBUFFER);
  ENGINE_FIELD(v, TWOBUFFER);
  ENGINE_FIELD(v, THREAT);
  ENGINE_FIELD(v, TEMPCOMMENT);
  ENGINE_FIELD(v, MESSAGETIMER);
  ENGINE_FIELD(v, input_enabled);
  ENGINE_FIELD(v, HEARTX);
  ENGINE_FIELD(v, HEARTY);
}

}  // namespace korvanith
