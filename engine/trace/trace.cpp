/*
 * Writes events as JSON, one object a line, to a file, standard output or a caller's stream.
 * `open` leads to `start`, which makes this trace the active one that the hooks reach. `emit` and
 * `global` usually build a line in the shared buffer `line_`, between `beginLine` and `endLine`.
 * `beginFrame` fixes the frame number the lines carry, and `endFrame` adds the changed globals,
 * flushes and lets that number go. After `close` both writers return at once until the trace is
 * opened again.
 */
#include "engine/trace/trace.hpp"

#include <charconv>
#include <cmath>
#include <iostream>

#include "engine/object/instance.hpp"

namespace engine {

namespace detail {
// Not an owner: `start` points it at the trace and `close` sets it back to null.
Trace* g_activeTrace = nullptr;
}

bool Trace::open(const std::string& target, std::string& error) {
  if (target == "-") {
    start(&std::cout);
    return true;
  }
  // Opened in a local first, so a failure leaves a trace that is already running as it was.
  auto file = std::make_unique<std::ofstream>(target, std::ios::binary | std::ios::trunc);
  if (!*file) {
    error = "cannot write the trace file " + target;
    return false;
  }
  file_ = std::move(file);
  start(file_.get());
  return true;
}

void Trace::open(std::ostream& out) { start(&out); }

void Trace::start(std::ostream* out) {
  out_ = out;
  // The globals as they stand now are the ones later changes are told against.
  globals_.reset();
  detail::g_activeTrace = this;
}

// The flush comes before `file_` is reset, since `out_` may point into that file. The active
// pointer is cleared only if it is still this trace, so one started later stays active.
void Trace::close() {
  if (out_) out_->flush();
  out_ = nullptr;
  file_.reset();
  textKeys_.clear();
  if (detail::g_activeTrace == this) detail::g_activeTrace = nullptr;
}

void Trace::beginFrame(uint64_t frame, double roomSpeed) {
  frame_ = frame;
  stepping_ = true;
  roomSpeed_ = roomSpeed;
}

// The globals are told while `stepping_` is still true, so their lines carry the number of the
// frame that changed them. A frame without any line costs no flush; `wrote_` also counts lines
// written since the previous `endFrame`, between frames.
void Trace::endFrame() {
  if (out_) {
    globals_.look([this](std::string_view name, const GlobalsWatch::Value& before, const GlobalsWatch::Value& now) {
      global(name, before, now);
    });
    if (wrote_) out_->flush();
  }
  wrote_ = false;
  stepping_ = false;
}

namespace {

// Whole numbers read as such ("x":590, not "x":590.0); every number of the
// game is a double, so the kind carries nothing.
Trace::Json plainNumber(Trace::Json value) {
  if (!value.is_number_float()) return value;
  const double v = value.get<double>();
  constexpr double kExact = 9007199254740992.0;  // 2^53
  // Below 2^53 a double holds every whole number exactly, so the cast loses nothing: 590.0 becomes
  // 590, while 0.5 stays a double. NaN fails the first test and infinity the second, so neither
  // reaches the cast.
  if (v == std::trunc(v) && std::fabs(v) < kExact) return Trace::Json(static_cast<std::int64_t>(v));
  return value;
}

}  // namespace

void Trace::appendText(std::string_view text) {
  // Most texts (names, events, keys) need no escapes and are copied as they
  // are; any other goes through the JSON writer.
  bool plain = true;
  // Bytes of 0x80 and above fail this test whether `char` is signed or not, so UTF-8 text takes
  // the JSON writer's path.
  for (const char c : text) plain = plain && c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
  if (!plain) {
    // With `replace`, invalid UTF-8 becomes the replacement character; the default handler would
    // throw.
    line_ += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  line_ += '"';
  line_ += text;
  line_ += '"';
}

void Trace::appendValue(const Json& value) {
  char digits[24];
  if (value.is_number_integer()) {
    // Unsigned values count as integers too, so they are told apart here: one above the signed
    // 64-bit maximum would come out wrong through `int64_t`. The longest result has 20 characters
    // and fits in `digits`.
    const auto done = value.is_number_unsigned()
                          ? std::to_chars(digits, digits + sizeof digits, value.get<std::uint64_t>())
                          : std::to_chars(digits, digits + sizeof digits, value.get<std::int64_t>());
    line_.append(digits, done.ptr);
  } else if (value.is_string()) {
    appendText(value.get_ref<const std::string&>());
  } else if (value.is_boolean()) {
    line_ += value.get<bool>() ? "true" : "false";
  } else if (value.is_null()) {
    line_ += "null";
  } else {
    line_ += value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

// As appendValue(plainNumber(GlobalsWatch::json(value))) writes it.
void Trace::appendValue(const GlobalsWatch::Value& value) {
  switch (value.kind) {
    case GlobalsWatch::Value::None:
      line_ += "null";
      return;
    case GlobalsWatch::Value::Truth:
      line_ += value.number != 0 ? "true" : "false";
      return;
    case GlobalsWatch::Value::Text:
      appendText(*value.text);
      return;
    case GlobalsWatch::Value::Number:
      break;
  }
  const double v = value.number;
  constexpr double kExact = 9007199254740992.0;  // 2^53, as plainNumber
  if (v == std::trunc(v) && std::fabs(v) < kExact) {
    char digits[24];
    const auto done = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(v));
    line_.append(digits, done.ptr);
    return;
  }
  // A fraction, a huge number or a non-finite one goes to the JSON overload, whose last branch
  // dumps it; NaN and infinity come out as null.
  appendValue(Json(v));
}

// Leaves the object open after the event, so each further field must bring its own leading comma,
// and `endLine` must follow to close and write it.
void Trace::beginLine(std::string_view event) {
  line_.clear();
  line_ += "{\"frame\":";
  char digits[24];
  const auto done = std::to_chars(digits, digits + sizeof digits, frame());
  line_.append(digits, done.ptr);
  line_ += ",\"event\":";
  appendText(event);
}

void Trace::appendField(std::string_view key, Json value) {
  line_ += ',';
  appendText(key);
  line_ += ':';
  appendValue(plainNumber(std::move(value)));
}

void Trace::endLine() {
  line_ += "}\n";
  out_->write(line_.data(), static_cast<std::streamsize>(line_.size()));
  wrote_ = true;
}

void Trace::emit(std::string_view event, Json fields) {
  if (!out_) return;
  // Fields named as the two first ones take their places; the JSON writer
  // lays such a line out.
  if (!fields.is_object() || fields.contains("frame") || fields.contains("event")) {
    // Assigning to a key that exists replaces its value but keeps its position. A field "frame"
    // with the value 3 therefore overrides the number and still stands first.
    Json line = Json::object();
    line["frame"] = frame();
    line["event"] = std::string(event);
    for (auto& [key, value] : fields.items()) line[key] = plainNumber(std::move(value));
    *out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    wrote_ = true;
    return;
  }
  // The same line, written field by field.
  beginLine(event);
  for (auto& [key, value] : fields.items()) appendField(key, std::move(value));
  endLine();
}

void Trace::global(std::string_view name, const GlobalsWatch::Value& before, const GlobalsWatch::Value& now) {
  if (!out_) return;
  beginLine("global");
  line_ += ",\"name\":";
  appendText(name);
  line_ += ",\"old\":";
  appendValue(before);
  line_ += ",\"new\":";
  appendValue(now);
  endLine();
}

void Trace::roomChange(const std::string& from, const std::string& to) {
  Json fields{{"from", from}, {"to", to}};
  // Runs on the fields before they are emitted, so keys it adds follow "from" and "to". The test
  // is needed because calling an empty `std::function` throws.
  if (roomDetails_) roomDetails_(fields);
  emit("room", std::move(fields));
}

void Trace::instanceCreated(const Instance& inst) {
  emit("create", Json{{"object", inst.objectName()}, {"id", inst.id}, {"x", inst.x}, {"y", inst.y}});
}

void Trace::instanceDestroyed(const Instance& inst) {
  emit("destroy", Json{{"object", inst.objectName()}, {"id", inst.id}, {"x", inst.x}, {"y", inst.y}});
}

// At 30 frames a second 500 ms gives 15. The rounding removes the residue of the division:
// 33.333333 ms gives 0.99999999, which becomes 1 and is then written as a whole number.
double Trace::framesOf(double ms) const {
  const double frames = ms * roomSpeed_ / 1000.0;
  return std::round(frames * 1e6) / 1e6;
}

void Trace::sound(std::string_view action, const std::string& name, bool music, double pitch, double gain,
                  double fadeMs, double length) {
  Json fields{{"action", std::string(action)}, {"name", name}, {"music", music}, {"pitch", pitch}, {"gain", gain}};
  if (action == "gain") fields["frames"] = framesOf(fadeMs);
  // The default of -1 leaves the field out, while 0 is written. Rounding is to the thousandth:
  // 12.34567 becomes 12.346.
  if (length >= 0) fields["length"] = std::round(length * 1e3) / 1e3;
  emit("sound", std::move(fields));
}

void Trace::page(const std::string& key, const std::string& text) {
  emit("page", Json{{"key", key}, {"text", text}});
}

void Trace::trophy(std::string_view action, double trophy) {
  emit("trophy", Json{{"action", std::string(action)}, {"trophy", trophy}});
}

// Shares the event name "trophy" with `trophy`; the action "report" tells them apart. A missing
// counter is written as null, so the field is there either way.
void Trace::trophyReport(double kind, double argument, std::optional<double> counter) {
  emit("trophy", Json{{"action", "report"}, {"kind", kind}, {"argument", argument},
                      {"counter", counter ? Json(*counter) : Json(nullptr)}});
}

void Trace::activity(double phase, bool posted) { emit("activity", Json{{"phase", phase}, {"posted", posted}}); }

void Trace::fileWritten(const std::string& name, bool entry) {
  Json fields{{"name", name}};
  if (entry) fields["entry"] = true;
  emit("file", std::move(fields));
}

void Trace::noteTextKey(const std::string& text, const std::string& key) {
  // Texts made in code each frame (a counter put into a text) would make
  // the memo grow without end; the keys of the language files come back at
  // their next lookup.
  if (textKeys_.size() >= kMaxTextKeys) textKeys_.clear();
  textKeys_[text] = key;
}

// When the source text has no key nothing is noted, and a key already held for `text` stays.
void Trace::noteDerivedText(const std::string& from, const std::string& text) {
  auto it = textKeys_.find(from);
  if (it == textKeys_.end() || from == text) return;
  // Copied because `noteTextKey` may clear the map, which would destroy the string `it` refers to
  // before it is stored again.
  const std::string key = it->second;
  noteTextKey(text, key);
}

std::string Trace::keyOfText(const std::string& text) const {
  auto it = textKeys_.find(text);
  return it == textKeys_.end() ? std::string() : it->second;
}

}  // namespace engine
