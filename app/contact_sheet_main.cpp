// Lays screenshots out on one picture, each at half size (a 640 x 480
// screenshot of a doubled 320 x 240 view comes back to its room pixels) under
// its file name.
//   korvanith_contact_sheet OUT.png COLUMNS IN.png...
#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/art/pixel_font.hpp"
#include "engine/assets/art/png_writer.hpp"

namespace {

using engine::art::Pixmap;

constexpr int kCaption = 14;
constexpr int kGap = 4;

// Keeps the top left pixel of each 2 x 2 block without averaging, so a doubled view comes back
// exactly. An odd last row or column is dropped: 641 x 480 gives 320 x 240. `out` is assigned only
// once the file has loaded and converted.
bool loadHalved(const std::string& path, Pixmap& out) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return false;
  // The conversion fixes the byte order, so that p[0], p[1] and p[2] below are red, green and blue
  // whatever format the file had.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return false;
  out = Pixmap(rgba->w / 2, rgba->h / 2);
  SDL_LockSurface(rgba);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      // Rows are `pitch` bytes apart, which can be more than width * 4 because of padding.
      const auto* p = static_cast<const uint8_t*>(rgba->pixels) + (2 * y) * rgba->pitch + (2 * x) * 4;
      out.set(x, y, {p[0], p[1], p[2], 255});
    }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUT.png COLUMNS IN.png...\n", argv[0]);
    return 2;
  }
  // Text that is not a number reads as 0; the floor of 1 keeps the divisions by `columns` below
  // valid.
  const int columns = std::max(1, std::atoi(argv[2]));
  std::vector<Pixmap> shots;
  std::vector<std::string> names;
  // The cell grows to the widest and the tallest picture, so mixed sizes share one grid without
  // overlapping.
  int cellW = 1, cellH = 1;
  for (int i = 3; i < argc; ++i) {
    Pixmap p;
    if (!loadHalved(argv[i], p)) {
      std::fprintf(stderr, "contact sheet: %s cannot be read; left out\n", argv[i]);
      continue;
    }
    cellW = std::max(cellW, p.width());
    cellH = std::max(cellH, p.height());
    shots.push_back(std::move(p));
    std::string name = std::filesystem::path(argv[i]).stem().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));  // 'v' is an arrow
    names.push_back(name);
  }
  if (shots.empty()) return 1;
  // Rounds up so that a part-filled last row counts: 7 pictures in 3 columns give (7 + 2) / 3 = 3
  // rows.
  const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
  const int cols = std::min(columns, static_cast<int>(shots.size()));
  Pixmap sheet(cols * (cellW + kGap) + kGap, rows * (cellH + kCaption + kGap) + kGap);
  sheet.fill(engine::art::rgb(0x303030));
  for (size_t i = 0; i < shots.size(); ++i) {
    // With 3 columns and cells 320 wide, picture 4 falls in column 1, at x = 4 + 1 * 324 = 328.
    const int x = kGap + static_cast<int>(i) % columns * (cellW + kGap);
    const int y = kGap + static_cast<int>(i) / columns * (cellH + kCaption + kGap);
    engine::art::drawText(sheet, x + 1, y + 2, names[i], 2, engine::art::rgb(0xffffff));
    sheet.paste(shots[i], x, y + kCaption);
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  const std::string png = engine::art::encodePng(sheet);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // A file that failed to open is caught here too, since the stream stays failed through the
  // write.
  if (!out) {
    std::fprintf(stderr, "contact sheet: %s cannot be written\n", argv[1]);
    return 1;
  }
  std::printf("contact sheet: %zu pictures in %s\n", shots.size(), argv[1]);
  return 0;
}
