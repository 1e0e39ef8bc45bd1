// The scan of a growing trace, in an object of its own built with full
// optimisation: a whole chapter's run files half a million lines through it.
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::trace_test {

LineSubject lineSubject(std::string_view line) {
  const auto [event, object, name] = lineFields<3>(line, {"event", "object", "name"});
  if (event.readable && object.readable && name.readable)
    return {std::string(event.text), std::string(object.present ? object.text : name.text)};
  const Json j = Json::parse(line);
  return {j.value("event", std::string()), j.value("object", j.value("name", std::string()))};
}

void GrowingTrace::readNewLines() {
  const std::string_view all = text_.view();
  // Each line under its event, and under its event and subject.
  const auto fileLast = [this](std::string_view event, std::string_view about) {
    const std::size_t line = lines_.size() - 1;
    for (int withSubject = 0; withSubject < 2; ++withSubject) {
      if (withSubject)
        key_.append(1, '\n').append(about);
      else
        key_.assign(event);
      auto it = filed_.find(key_);
      if (it == filed_.end()) it = filed_.emplace(key_, std::vector<std::size_t>()).first;
      it->second.push_back(line);
    }
  };
  for (std::size_t end; (end = all.find('\n', parsedTo_)) != std::string_view::npos; parsedTo_ = end + 1) {
    const std::string_view line = all.substr(parsedTo_, end - parsedTo_);
    lines_.push_back({parsedTo_, line.size(), nullptr});
    const auto [event, object, name] = lineFields<3>(line, {"event", "object", "name"});
    if (event.readable && object.readable && name.readable) {
      fileLast(event.text, object.present ? object.text : name.text);
    } else {
      const LineSubject subject = lineSubject(line);
      fileLast(subject.event, subject.about);
    }
  }
}

}  // namespace korvanith::trace_test
