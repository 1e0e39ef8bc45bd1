// What the chapter save files are read with: desktop text files, value by
// value and line by line, and the console's list lines.
#include "engine/files/ds.hpp"
#include "engine/files/text_file.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quiet();
  const std::string text = fuzz::text(data, size);
  engine::TextReader reader = engine::TextReader::fromString(text, "fuzz save");
  for (int line = 0; !reader.eof() && line < 100000; ++line) {
    if (line % 2 == 0)
      (void)reader.readReal();
    else
      (void)reader.readString();
    reader.readLn();
  }
  engine::DsList list;
  if (list.read(text)) {
    engine::DsList back;
    fuzz::check(back.read(list.write()), "a written list line does not read back");
  }
  return 0;
}
