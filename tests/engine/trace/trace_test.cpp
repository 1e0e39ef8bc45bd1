// The event trace: one JSON line an event with its frame; room changes,
// instances, sounds, files and the globals that changed, told against the
// values when the trace was opened; nothing at all while it is off.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/files/save_area.hpp"
#include "engine/object/instance.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/state/globals.hpp"
#include "engine/trace/trace.hpp"
#include "tests/engine/core/test_game.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// Runs small games with a trace that writes into a string stream, then parses the lines and
// compares them with what the test did. The fixture makes a new game for each test and open()
// starts its trace. Code that holds no link to the game, such as a SaveArea made in a test,
// reaches the trace through activeTrace(). Two static layers supply globals to watch and to set by
// name. The last tests leave the fixture and cover the instance dump, a layer's own check of a set
// value, and the exact text of a line.
struct Watched {
  double plot = 0;
  bool ready = false;
  std::string name = "Dava";
  std::optional<double> once;
  std::vector<double> flag = std::vector<double>(8, 0.0);
  std::array<std::string, 2> charname;
  std::array<std::array<double, 3>, 2> spell{};
  // NaN is unequal even to itself, so a plain comparison would tell this global as changed at
  // every step. The expected list of the globals test has no line for it.
  double unsettled = std::numeric_limits<double>::quiet_NaN();
  int table = 4;
};

Watched& watched() {
  static Watched w;
  return w;
}

void walkWatched(GlobalsVisitor& v) {
  Watched& w = watched();
  v.visit("t_plot", globalRef(w.plot));
  v.visit("t_ready", globalRef(w.ready));
  v.visit("t_name", globalRef(w.name));
  v.visit("t_once", globalRef(w.once));
  v.visit("t_flag", RealCells{w.flag, 0, true});
  v.visit("t_charname", globalRef(w.charname));
  v.visit("t_spell", globalRef(w.spell));
  v.visit("t_unsettled", globalRef(w.unsettled));
  // Passed as shown, not as a settable reference: the test changes it to 9 and expects no event.
  v.visit("t_table", shownRef(w.table));
}

// A layer that refuses t_mode values it cannot take and counts the
// accepted ones.
struct Moded {
  std::string t_mode = "a";
  // Not visited by the walk, so tests read it directly. The layer's reset assigns a whole new
  // Moded and so brings it back to 0.
  int settled = 0;
};
Moded& moded() {
  static Moded m;
  return m;
}

// The second registration runs only if the first returns true, because of the &&.
const bool registered = registerGlobals({50, "trace sample", [] { watched() = Watched{}; }, walkWatched}) &&
                        registerGlobals({51, "moded sample", [] { moded() = Moded{}; },
                                         [](GlobalsVisitor& v) { v.visit("t_mode", globalRef(moded().t_mode)); },
                                         [](std::string_view, std::string& error) {
                                           // The check reads t_mode from the layer itself, so the
                                           // new value is already stored when it runs; the name it
                                           // is passed goes unused.
                                           if (moded().t_mode != "a" && moded().t_mode != "b") {
                                             error = "t_mode must be a or b";
                                             return false;
                                           }
                                           ++moded().settled;
                                           return true;
                                         }});

class obj_trace_thing : public Instance {
  ENGINE_OBJECT(obj_trace_thing, Instance)
 public:
  // Arms one alarm, so the dump test can expect exactly {"3": 5.0} and no entry for the others.
  void onCreate() override { alarm[3] = 5; }
  // The names given to the macro are the keys the dump shows under "fields", so renaming a member
  // changes the dump.
  void walkFields(GlobalsVisitor& v) override {
    ENGINE_FIELD(v, con);
    ENGINE_FIELD(v, label);
    ENGINE_FIELD(v, target);
  }
  double con = 2;
  std::string label = "Zared";
  InstanceId target = kNoone;
};
ENGINE_REGISTER_OBJECT(obj_trace_thing);

// A line that is not valid JSON makes the parse throw and fails the test. This Json type sorts its
// members by key, so the order in which they were written is lost here; tests of the order compare
// the raw text.
std::vector<Json> lines(const std::ostringstream& out) {
  std::vector<Json> all;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) all.push_back(Json::parse(line));
  return all;
}

std::vector<Json> events(const std::ostringstream& out, const std::string& event) {
  std::vector<Json> some;
  // The parsed vector is a temporary that lives until the loop ends, so its elements can be moved
  // out.
  for (Json& j : lines(out))
    if (j["event"] == event) some.push_back(std::move(j));
  return some;
}

class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAllGlobals();
    // The capture points at a member of the fixture, so TearDown has to detach it before the
    // fixture goes away.
    setLogCapture(&log_);
    setLogQuiet(true);
    game_ = enginetest::makeGame({"room_one", "room_two"});
  }
  void TearDown() override {
    // out_ is declared after game_ and would be destroyed first, leaving an open trace with a dead
    // stream. Ending the game here, while out_ still lives, avoids that.
    game_.reset();
    setLogCapture(nullptr);
    setLogQuiet(false);
    resetLogOnce();
  }
  void open() {
    game_->trace().open(out_);
    // A failed ASSERT leaves just this helper, and the calling test goes on.
    ASSERT_EQ(activeTrace(), &game_->trace());
  }
  std::vector<std::string> log_;
  std::unique_ptr<Game> game_;
  std::ostringstream out_;
};

TEST_F(TraceTest, EveryLineIsOneObjectWithItsFrameAndKind) {
  open();
  game_->start();
  game_->step();
  // One step has passed, so this event carries frame 1, while the entry into the first room was
  // told with frame 0.
  game_->trace().emit("battle_phase", {{"phase", 2}, {"rate", 0.5}});
  ASSERT_EQ(lines(out_).size(), 2u);
  // Members in the order frame, event, then the event's own; whole numbers as integers.
  std::istringstream in(out_.str());
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, R"({"frame":0,"event":"room","from":"","to":"room_one"})");
  EXPECT_EQ(second, R"({"frame":1,"event":"battle_phase","phase":2,"rate":0.5})");
}

TEST_F(TraceTest, ARoomChangeCarriesTheFrameItWasAskedInAndTheGamesDetails) {
  // The callback adds its members to the room event after from and to, as the expected line with
  // entrance 24 shows.
  game_->trace().setRoomDetails([](Trace::Json& f) { f["entrance"] = 24; });
  open();
  game_->start();
  for (int frame = 0; frame < 5; ++frame) {
    // Three steps are done at this point, so the change is told with frame 3 and the step that
    // follows carries it out.
    if (frame == 3) game_->gotoRoom("room_two");
    game_->step();
  }
  const std::vector<Json> rooms = events(out_, "room");
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[1], Json::parse(R"({"frame":3,"event":"room","from":"room_one","to":"room_two","entrance":24})"));
  game_->restart();
  game_->step();
  // A restart leads back to the first room and is told as a room change like any other.
  EXPECT_EQ(events(out_, "room").back()["to"], "room_one");
}

TEST_F(TraceTest, InstancesCreatedAndDestroyedWithTheirPlace) {
  open();
  game_->start();
  game_->step();
  Instance* thing = game_->world().create<obj_trace_thing>(40, 60);
  const InstanceId id = thing->id;
  // The creation is told with the place given to create(), x 40. The destruction must give the
  // place at that moment, x 45, and frame 2, since a second step has passed.
  thing->x = 45;
  game_->step();
  thing->destroy();
  const std::vector<Json> made = events(out_, "create");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0], Json::parse(R"({"frame":1,"event":"create","object":"obj_trace_thing","id":)" +
                                 std::to_string(id) + R"(,"x":40,"y":60})"));
  const std::vector<Json> gone = events(out_, "destroy");
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0]["frame"], 2);
  EXPECT_EQ(gone[0]["x"], 45);
}

TEST_F(TraceTest, GlobalsThatChangedAreToldOncePerFrameAgainstTheOpeningValues) {
  // The trace takes its starting values when it opens, so the first change of t_plot is told as 74
  // to 75 and not as 0 to 75.
  watched().plot = 74;  // before the trace opens: not a change
  open();
  game_->start();
  watched().plot = 75;
  watched().flag[5] = 3;
  watched().spell[1][2] = 7;
  watched().charname[1] = "Ziriru";
  watched().once = 2;
  watched().ready = true;
  watched().table = 9;  // shown only: never watched
  game_->step();
  // Nothing differs from the last told value, so the expected list has no line for frame 1.
  watched().plot = 75;  // set again to the same value
  game_->step();
  watched().name = "Dadodi";
  watched().once.reset();
  game_->step();
  std::vector<std::string> told;
  for (const Json& j : events(out_, "global"))
    told.push_back(j["frame"].dump() + " " + j["name"].get<std::string>() + " " + j["old"].dump() + " " +
                   j["new"].dump());
  // Within a frame the events follow the walk, not the order of the writes: t_ready was written
  // last but comes second. An empty optional is told as null in both directions.
  EXPECT_EQ(told, (std::vector<std::string>{"0 t_plot 74 75", "0 t_ready false true", "0 t_once null 2",
                                            "0 t_flag[5] 0 3", "0 t_charname[1] \"\" \"Ziriru\"",
                                            "0 t_spell[1][2] 0 7", "2 t_name \"Dava\" \"Dadodi\"",
                                            "2 t_once 2 null"}));
}

TEST_F(TraceTest, SoundsStartedFadedAndStoppedByName) {
  auto audio = std::make_unique<Audio>();
  // A length of 0.02 seconds is shorter than one frame at 30 a second, about 0.033, so the effect
  // is over within the single step below.
  audio->bank().loadText(R"({"sounds": {"snd_select": {"length": 0.02}}})", "");
  // The reference stays good after the move, since passing on the unique_ptr does not move the
  // Audio it owns.
  Audio& a = *audio;
  game_->setAudio(std::move(audio));
  open();
  game_->start();
  const int select = a.bank().find("snd_select");
  const VoiceId voice = a.play(select, 50, false);
  a.setPitch(voice, 1.5);
  a.setGain(voice, 0, 500);  // 15 frames at 30 a second
  // The target is 0 as before, but a fade is still running, so this call changes something and is
  // told with frames=0. The next call finds no fade and the same gain, and leaves no event.
  a.setGain(voice, 0, 0);    // cuts the fade short
  a.setGain(voice, 0, 0);    // changes nothing
  // The event names the stream by the last part of its path, town.ogg, and marks it as music.
  // Closing it while it plays is told as a stop.
  const StreamId song = a.openStream("mus/town.ogg");
  a.play(song, 90, true);
  a.closeStream(song);
  game_->step();  // the effect ends by itself: not a stop
  std::vector<std::string> told;
  for (const Json& j : events(out_, "sound")) {
    std::string line = j["action"].get<std::string>() + " " + j["name"].get<std::string>() + " music=" +
                       j["music"].dump() + " pitch=" + j["pitch"].dump() + " gain=" + j["gain"].dump();
    // Only the gain events are expected to carry frames. The test for the key is needed because
    // reading a missing key of a const Json is undefined.
    if (j.contains("frames")) line += " frames=" + j["frames"].dump();
    told.push_back(line);
  }
  EXPECT_EQ(told, (std::vector<std::string>{
                      "play snd_select music=false pitch=1 gain=1",
                      "pitch snd_select music=false pitch=1.5 gain=1",
                      "gain snd_select music=false pitch=1.5 gain=0 frames=15",
                      "gain snd_select music=false pitch=1.5 gain=0 frames=0",
                      "play town.ogg music=true pitch=1 gain=1",
                      "stop town.ogg music=true pitch=1 gain=1",
                  }));
}

TEST_F(TraceTest, FilesWrittenByName) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "korvanith-trace-files";
  // Clears what an earlier run that broke off may have left behind.
  std::filesystem::remove_all(dir);
  SaveArea files(dir);
  open();
  ASSERT_TRUE(files.writeFile("kv.ini", "[G0]\n"));
  // Makes the next write fail, to show that a file is told only once it has been written: the list
  // below must hold kv.ini alone.
  files.failNextWrites(1);
  EXPECT_FALSE(files.writeFile("filech1_0", "x"));
  const std::vector<Json> written = events(out_, "file");
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0]["name"], "kv.ini");
  std::filesystem::remove_all(dir);
}

TEST_F(TraceTest, OffItWritesNothingAndTheHooksSeeNoTrace) {
  // The game already exists here, but its trace becomes the active one only when it is opened;
  // closing it makes activeTrace() null again while the game lives on.
  EXPECT_EQ(activeTrace(), nullptr);
  game_->start();
  game_->world().create<obj_trace_thing>(0, 0)->destroy();
  game_->step();
  EXPECT_TRUE(out_.str().empty());
  open();
  game_->trace().close();
  EXPECT_EQ(activeTrace(), nullptr);
}

TEST_F(TraceTest, AGameMadeLaterHasNoTraceUntilItOpensOne) {
  open();
  {
    auto other = enginetest::makeGame({"room_other"});
    // The newer game takes over as the one whose trace counts, and it has none open, so the result
    // is null although the first trace is still open. When the newer game ends, the first one's
    // trace is active again.
    EXPECT_EQ(activeTrace(), nullptr);
  }
  EXPECT_EQ(activeTrace(), &game_->trace());
}

TEST_F(TraceTest, TextKeysFollowTheirTextsThroughSubstitution) {
  open();
  Trace& t = game_->trace();
  t.noteTextKey("* It's a pie.~1/%", "obj_pie_examine");
  // The derived text takes over the key noted for its source, so the key must be noted first. Here
  // ~1 has become ! and the lookup still finds obj_pie_examine. A text never noted gives an empty
  // key.
  t.noteDerivedText("* It's a pie.~1/%", "* It's a pie.!/%");
  EXPECT_EQ(t.keyOfText("* It's a pie.!/%"), "obj_pie_examine");
  EXPECT_EQ(t.keyOfText("made in code"), "");
}

TEST(DumpFields, EachInstanceShowsItsFieldsAndArmedAlarms) {
  auto game = enginetest::makeGame({"room_one"});
  game->start();
  auto* thing = game->world().create<obj_trace_thing>(10, 20);
  thing->target = 100123;
  // The dump needs no trace: none is opened in this test.
  const Json dump = Json::parse(game->dumpJson());
  const Json& entry = dump["instances"][0];
  EXPECT_EQ(entry["object"], "obj_trace_thing");
  EXPECT_EQ(entry["alarm"], Json::parse(R"({"3": 5.0})"));
  EXPECT_EQ(entry["fields"], Json::parse(R"({"con": 2.0, "label": "Zared", "target": 100123})"));
}

struct SettleCase {
  const char* label;
  const char* assignment;
  bool accepted;
  int settled;
};
void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.label; }

class SettleGlobal : public ::testing::TestWithParam<SettleCase> {
 protected:
  void SetUp() override { resetAllGlobals(); }
};

TEST_P(SettleGlobal, TheLayerChecksAndFollowsWhatWasSet) {
  std::string error;
  EXPECT_EQ(setGlobalByName(GetParam().assignment, error), GetParam().accepted) << error;
  // SetUp has put the count back to 0, so it shows how often the check accepted in this one call.
  // Setting t_plot, which belongs to the other layer, must leave it at 0.
  EXPECT_EQ(moded().settled, GetParam().settled);
  if (!GetParam().accepted) {
    EXPECT_EQ(error, "t_mode must be a or b");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettleGlobal,
                         ::testing::Values(SettleCase{"Accepted", "t_mode=b", true, 1},
                                           SettleCase{"Refused", "t_mode=c", false, 0},
                                           SettleCase{"OtherLayer", "t_plot=3", true, 0}),
                         [](const ::testing::TestParamInfo<SettleCase>& i) { return std::string(i.param.label); });

// A line is written field by field; it must read byte for byte as the JSON
// writer lays the same object out, whatever its texts and numbers hold.
TEST(TraceLine, ReadsAsTheJsonWriterLaysItOut) {
  using Ordered = nlohmann::ordered_json;
  // The rows cover a negative zero, a whole number too large to become an integer, bytes that are
  // not valid UTF-8, values JSON has no number for, nested values, and fields named like the
  // line's own members.
  const std::vector<Ordered> fieldsCases = {
      Ordered{{"name", "plain"}, {"x", 590.0}, {"y", -3.0}, {"z", -0.0}, {"big", 1e300}, {"small", 0.1}},
      Ordered{{"text", "a \"quote\", a \\ and a\nline"}, {"ja", "\xe3\x81\x82"}, {"bad", "\xff"}, {"ctl", "\x7f"}},
      Ordered{{"nan", std::nan("")}, {"inf", std::numeric_limits<double>::infinity()}, {"t", true}, {"n", nullptr}},
      Ordered{{"list", Ordered::array({1.5, 2.0, "x"})}, {"obj", Ordered{{"k", 2.0}}}, {"u", 7u}, {"i", -7}},
      Ordered{{"event", "mine"}, {"frame", 99}, {"after", 1}},
      Ordered::object(),
  };
  for (const Ordered& fields : fieldsCases) {
    std::ostringstream out;
    // The trace stands alone without a game, so its frame is 0.
    Trace trace;
    trace.open(out);
    trace.emit("ev\"ent", fields);
    trace.close();
    // The line as one object: frame, event, then the fields, whole numbers as integers.
    Ordered line = Ordered::object();
    line["frame"] = 0u;
    line["event"] = "ev\"ent";
    for (const auto& [key, value] : fields.items()) {
      // The finite test comes before any use of the value as an integer, since casting NaN or
      // infinity is undefined. Below 2^53 a whole double converts exactly: 590.0 becomes 590,
      // while 1e300 stays a float. Only top-level values are converted, so the 2.0 inside "list"
      // stays 2.0.
      const bool whole = value.is_number_float() && std::isfinite(value.get<double>()) &&
                         value.get<double>() == std::trunc(value.get<double>()) &&
                         std::fabs(value.get<double>()) < 0x1p53;
      // Assigning to a key that exists replaces the value in its place. The row with its own event
      // and frame therefore expects {"frame":99,"event":"mine","after":1}, with no key twice.
      line[key] = whole ? Ordered(static_cast<std::int64_t>(value.get<double>())) : value;
    }
    // With the replace handler, an invalid byte such as \xff becomes the replacement character;
    // the default handler would throw. The other arguments ask for a single line with non-ASCII
    // text left as it is.
    EXPECT_EQ(out.str(), line.dump(-1, ' ', false, Ordered::error_handler_t::replace) + "\n") << fields.dump();
  }
}

}  // namespace
}  // namespace engine
