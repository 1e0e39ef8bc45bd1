#include "engine/files/text_file.hpp"

#include <charconv>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"

namespace engine {
namespace {

// Files edited on other systems: "\r\n" reads as "\n", a leading UTF-8 byte
// order mark is dropped.
std::string withPlainLineEnds(std::string text) {
  if (std::string_view(text).starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')) continue;
    out += text[i];
  }
  return out;
}

}  // namespace

TextReader::TextReader(std::string text, std::string label)
    : text_(withPlainLineEnds(std::move(text))), label_(std::move(label)) {}

TextReader TextReader::open(const SaveArea& area, std::string_view name, std::size_t maxBytes) {
  std::string text;
  area.readFile(name, text, maxBytes);  // a failure has been logged; the text is empty
  return TextReader(std::move(text), std::string(name));
}

TextReader TextReader::fromString(std::string text, std::string label) {
  return TextReader(std::move(text), std::move(label));
}

std::size_t TextReader::lineEnd() const {
  std::size_t end = text_.find('\n', pos_);
  return end == std::string::npos ? text_.size() : end;
}

void TextReader::notePastEnd() {
  if (loggedPastEnd_) return;
  loggedPastEnd_ = true;
  logLine("files: read past the end of " + label_ + "; the rest reads as empty");
}

std::string TextReader::readString() {
  if (eof()) {
    notePastEnd();
    return "";
  }
  std::size_t end = lineEnd();
  std::string out = text_.substr(pos_, end - pos_);
  pos_ = end;
  return out;
}

double TextReader::readReal() {
  if (eof()) {
    notePastEnd();
    return 0.0;
  }
  std::size_t end = lineEnd();
  std::size_t p = pos_;
  while (p < end && (text_[p] == ' ' || text_[p] == '\t')) ++p;
  // from_chars takes no leading '+', which a hand-edited file may have.
  std::size_t start = p;
  bool plus = p < end && text_[p] == '+';
  if (plus) ++p;
  double value = 0.0;
  const char* first = text_.data() + p;
  const char* last = text_.data() + end;
  auto [stop, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || (plus && (text_[p] == '-' || text_[p] == '+'))) {
    if (!loggedBadNumber_) {
      loggedBadNumber_ = true;
      logLine("files: " + label_ + " holds \"" + text_.substr(start, end - start) +
              "\" where a number was expected; reading 0");
    }
    return 0.0;
  }
  pos_ = static_cast<std::size_t>(stop - text_.data());
  return value;
}

void TextReader::readLn() {
  if (eof()) return;
  std::size_t end = lineEnd();
  pos_ = end < text_.size() ? end + 1 : end;
}

TextWriter::TextWriter(SaveArea* area, std::string name, std::string text)
    : area_(area), name_(std::move(name)), text_(std::move(text)), open_(true) {}

TextWriter TextWriter::openWrite(SaveArea& area, std::string_view name) {
  return TextWriter(&area, std::string(name), "");
}

TextWriter TextWriter::openAppend(SaveArea& area, std::string_view name) {
  std::string text;
  area.readFile(name, text);
  return TextWriter(&area, std::string(name), std::move(text));
}

TextWriter::TextWriter(TextWriter&& other) noexcept
    : area_(other.area_),
      name_(std::move(other.name_)),
      text_(std::move(other.text_)),
      open_(other.open_),
      afterReal_(other.afterReal_) {
  other.open_ = false;
}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
  if (this != &other) {
    close();
    area_ = other.area_;
    name_ = std::move(other.name_);
    text_ = std::move(other.text_);
    open_ = other.open_;
    afterReal_ = other.afterReal_;
    other.open_ = false;
  }
  return *this;
}

TextWriter::~TextWriter() { close(); }

void TextWriter::writeString(std::string_view s) {
  text_ += s;
  afterReal_ = false;
}

void TextWriter::writeReal(double d) {
  if (afterReal_) text_ += ' ';
  text_ += asString(Value(d));
  afterReal_ = true;
}

void TextWriter::writeLn() {
  text_ += '\n';
  afterReal_ = false;
}

bool TextWriter::close() {
  if (!open_) return false;
  open_ = false;
  return area_->writeFile(name_, text_);
}

}  // namespace engine
