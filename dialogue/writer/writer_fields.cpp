// What the writer shows of itself: its fields in the state dump and each
// page it shows in the trace.
#include "dialogue/writer/obj_writer.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"

namespace korvanith {

// onDraw calls this right after the wrap. The key comes from the page as the message buffer held
// it, since the wrapped text can have breaks and indents added and would then differ; a msgno past
// the last page gives an empty source.
void obj_writer::tracePage(engine::Trace& trace) const {
  const auto page = static_cast<std::size_t>(msgno);
  const std::string source = page < nstring.size() ? nstring[page] : std::string();
  trace.page(trace.keyOfText(source), mystringUtf8());
}

// Fields are visited in this order. The animation and alarm state, such as siner, specx and
// first_alarm, is not among them.
void obj_writer::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, msgno);
  ENGINE_FIELD(v, mystring);
  ENGINE_FIELD(v, pos);
  ENGINE_FIELD(v, length);
  ENGINE_FIELD(v, halt);
  ENGINE_FIELD(v, skippable);
  ENGINE_FIELD(v, skipme);
  ENGINE_FIELD(v, dialoguer);
  ENGINE_FIELD(v, facer);
  ENGINE_FIELD(v, formatted);
  ENGINE_FIELD(v, charline);
  ENGINE_FIELD(v, textright);
  ENGINE_FIELD(v, writingx);
  ENGINE_FIELD(v, writingy);
  ENGINE_FIELD(v, myfontkey);
  ENGINE_FIELD(v, mycolor);
  ENGINE_FIELD(v, hspace);
  ENGINE_FIELD(v, vspace);
  ENGINE_FIELD(v, textscale);
  ENGINE_FIELD(v, rate);
  ENGINE_FIELD(v, textsound);
  ENGINE_FIELD(v, shake);
  ENGINE_FIELD(v, special);
  ENGINE_FIELD(v, textalignment);
  ENGINE_FIELD(v, smallface);
  ENGINE_FIELD(v, choicer);
  ENGINE_FIELD(v, f);
}

}  // namespace korvanith
