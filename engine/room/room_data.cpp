/*
 * Turns room text into a RoomData and back. parseRoom walks the text once, cuts each line into
 * words and picks a branch by the first one; a LineParser made for that line reads its numbers,
 * colours and key=value pairs and adds problems to the caller's error list. Parsing goes on after
 * an error, so one run covers the whole text. A statement that sets a single value replaces an
 * earlier one, while backgrounds, tiles and instances add up. formatRoom writes the same
 * statements.
 */
#include "engine/room/room_data.hpp"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace engine {

namespace {

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

bool parseNumber(const std::string& s, double& out) {
  // from_chars does not accept a "0x" prefix, so it is skipped by hand: "0x10" gives 16. A bare
  // "0x" is too short for this branch and fails below, where the decimal reader stops at the x.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    unsigned long v = 0;
    auto r = std::from_chars(s.data() + 2, s.data() + s.size(), v, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = static_cast<double>(v);
    return true;
  }
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole word must be used up, so "12px" is refused although it starts with a number.
  // from_chars takes no leading plus sign either.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseBool(const std::string& s, bool& out) {
  // The comma sets `out` and then yields true as the result, even when the value read is false.
  // Case matters: "True" is not accepted.
  if (s == "1" || s == "true" || s == "yes") return out = true, true;
  if (s == "0" || s == "false" || s == "no") return out = false, true;
  return false;
}

// Reads the parts of one line and reports problems under its line number. It holds references to
// the file name and the error list, so both must outlive it.
struct LineParser {
  const std::string& file;
  int line;
  std::vector<std::string>& errors;

  void error(const std::string& msg) { errors.push_back(file + ":" + std::to_string(line) + ": " + msg); }

  bool number(const std::string& s, double& out, const char* what) {
    if (parseNumber(s, out)) return true;
    error(std::string("bad number for ") + what + ": " + s);
    return false;
  }

  // A colour: a whole number from 0 to 0xFFFFFF (blue in the high byte).
  bool colour(const std::string& s, uint32_t& out, const char* what) {
    double v = 0;
    if (!number(s, v, what)) return false;
    // The range is tested first because converting a double that does not fit uint32_t is
    // undefined. The negated form catches NaN, and the round trip through uint32_t catches
    // fractions: 1.5 becomes 1, which differs.
    if (!(v >= 0 && v <= 0xFFFFFF) || v != static_cast<double>(static_cast<uint32_t>(v))) {
      error(std::string("bad colour for ") + what + ": " + s + " (a whole number from 0 to 0xFFFFFF)");
      return false;
    }
    out = static_cast<uint32_t>(v);
    return true;
  }

  // A count from 1 to kMaxRepeat; a bad one is reported and `out` keeps its
  // value. The bound keeps a mistyped count from drawing for ever.
  static constexpr int kMaxRepeat = 1000;
  void count(const std::string& s, int& out, const char* what) {
    int v = 0;
    // Read as an int, so "2.0" is refused: reading stops at the point and leaves part of the word
    // over.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec == std::errc() && r.ptr == s.data() + s.size() && v >= 1 && v <= kMaxRepeat) out = v;
    else error(std::string(what) + " needs a whole number from 1 to " + std::to_string(kMaxRepeat) + ", not " + s);
  }

  // key=value pairs after the positional words.
  std::map<std::string, std::string> pairs(const std::vector<std::string>& words, size_t from) {
    std::map<std::string, std::string> out;
    for (size_t i = from; i < words.size(); ++i) {
      // Split at the first equals sign: "code=a=b" gives the key "code" and the value "a=b". An
      // empty value is let through, an empty key is not.
      auto eq = words[i].find('=');
      if (eq == std::string::npos || eq == 0) {
        error("expected key=value: " + words[i]);
        continue;
      }
      // When a key stands twice on a line, the later value wins.
      out[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return out;
  }

  template <typename Apply>
  void fields(std::map<std::string, std::string>& kv, Apply apply) {
    // `apply` answers whether it knows the key, not whether the value was good. That is why the
    // callers write "p.number(...), true": a bad number is reported once and not also as an
    // unknown field. Fields arrive in key order, not in the order of the line.
    for (auto& [k, v] : kv)
      if (!apply(k, v)) error("unknown field " + k);
  }
};

}  // namespace

RoomData parseRoom(const std::string& text, const std::string& fileName, std::vector<std::string>& errors) {
  RoomData room;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted too, so the numbers in messages match the file.
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // A hash starts a comment anywhere in a line, so no name or value can contain one.
    const auto hash = raw.find('#');
    const std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
    std::vector<std::string> w = splitWords(line);
    if (w.empty()) continue;
    LineParser p{fileName, lineNo, errors};
    const std::string& kw = w[0];
    // Numbers are read into these first, so a size with a good width and a bad height changes
    // neither.
    double a = 0, b = 0;
    if (kw == "room") {
      if (w.size() != 2) p.error("room needs one name");
      else room.name = w[1];
    } else if (kw == "size") {
      if (w.size() != 3) p.error("size needs width and height");
      else if (p.number(w[1], a, "width") && p.number(w[2], b, "height")) room.width = a, room.height = b;
    } else if (kw == "speed") {
      if (w.size() != 2) p.error("speed needs one number");
      else if (p.number(w[1], a, "speed")) {
        // A refused speed leaves the room's earlier value, 30 unless a line has set another.
        if (a <= 0) p.error("speed must be above 0");
        else room.speed = a;
      }
    } else if (kw == "colour") {
      if (w.size() != 2) p.error("colour needs one number");
      else
        p.colour(w[1], room.colour, "colour");
    } else if (kw == "persistent") {
      bool v = false;
      if (w.size() != 2 || !parseBool(w[1], v)) p.error("persistent needs true or false");
      else room.persistent = v;
    } else if (kw == "view") {
      double v[8];
      // Ten words are the least: the keyword, four numbers, "port" and four more. Testing the
      // count first keeps w[5] and the reads below within the list.
      bool ok = w.size() >= 10 && w[5] == "port";
      // The index steps over "port" at word 5: i from 0 to 3 reads words 1 to 4, and i from 4 to 7
      // reads words 6 to 9.
      for (int i = 0; ok && i < 8; ++i) ok = p.number(w[static_cast<size_t>(i < 4 ? 1 + i : 2 + i)], v[i], "view");
      if (!ok) {
        p.error("view needs: view X Y W H port X Y W H [follow=OBJECT hborder=N vborder=N]");
      } else {
        // Built aside and stored only at the end, so a line without its eight numbers leaves the
        // room's view as it was. The leading true enables the view.
        ViewSpec view{true, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], "", 0, 0};
        auto kv = p.pairs(w, 10);
        p.fields(kv, [&](const std::string& k, const std::string& val) {
          if (k == "follow") return view.follow = val, true;
          if (k == "hborder") return p.number(val, view.hborder, "hborder"), true;
          if (k == "vborder") return p.number(val, view.vborder, "vborder"), true;
          return false;
        });
        room.view = view;
      }
    } else if (kw == "background") {
      BackgroundSpec bg;
      auto kv = p.pairs(w, 1);
      bool flag = false;
      p.fields(kv, [&](const std::string& k, const std::string& v) {
        if (k == "sprite") return bg.sprite = v, true;
        if (k == "depth") return p.number(v, bg.depth, "depth"), true;
        if (k == "x") return p.number(v, bg.x, "x"), true;
        if (k == "y") return p.number(v, bg.y, "y"), true;
        if (k == "hspeed") return p.number(v, bg.hspeed, "hspeed"), true;
        if (k == "vspeed") return p.number(v, bg.vspeed, "vspeed"), true;
        if (k == "alpha") return p.number(v, bg.alpha, "alpha"), true;
        if (k == "blend") return p.colour(v, bg.blend, "blend"), true;
        if (k == "htile" || k == "vtile" || k == "foreground" || k == "visible") {
          if (!parseBool(v, flag)) p.error(k + " needs 0 or 1");
          (k == "htile" ? bg.htiled : k == "vtile" ? bg.vtiled : k == "foreground" ? bg.foreground : bg.visible) = flag;
          return true;
        }
        return false;
      });
      // The sprite is the one field a background cannot do without; a line lacking it is reported
      // and adds nothing.
      if (bg.sprite.empty()) p.error("background needs sprite=");
      else room.backgrounds.push_back(bg);
    } else if (kw == "tile") {
      TileSpec t;
      // The depth belongs to the layer and not to the tile, so it is kept aside until the layer is
      // chosen.
      double depth = 1000000;
      auto kv = p.pairs(w, 1);
      p.fields(kv, [&](const std::string& k, const std::string& v) {
        if (k == "sprite") return t.sprite = v, true;
        if (k == "depth") return p.number(v, depth, "depth"), true;
        if (k == "left") return p.number(v, t.left, "left"), true;
        if (k == "top") return p.number(v, t.top, "top"), true;
        if (k == "w") return p.number(v, t.width, "w"), true;
        if (k == "h") return p.number(v, t.height, "h"), true;
        if (k == "x") return p.number(v, t.x, "x"), true;
        if (k == "y") return p.number(v, t.y, "y"), true;
        if (k == "xscale") return p.number(v, t.xscale, "xscale"), true;
        if (k == "yscale") return p.number(v, t.yscale, "yscale"), true;
        if (k == "alpha") return p.number(v, t.alpha, "alpha"), true;
        if (k == "hrepeat") return p.count(v, t.hrepeat, "hrepeat"), true;
        if (k == "vrepeat") return p.count(v, t.vrepeat, "vrepeat"), true;
        return false;
      });
      if (t.sprite.empty()) {
        p.error("tile needs sprite=");
        continue;
      }
      // Tiles share a layer when their depths are exactly equal. Tiles at depths 10, 5 and 10 make
      // two layers, with the first and third tile in the layer made first.
      TileLayerSpec* layer = nullptr;
      for (auto& l : room.tileLayers)
        if (l.depth == depth) layer = &l;
      if (!layer) {
        room.tileLayers.push_back({depth, {}});
        // Taken after the push, since growing the vector may move the layers.
        layer = &room.tileLayers.back();
      }
      layer->tiles.push_back(t);
    } else if (kw == "code") {
      if (w.size() != 2) p.error("code needs one hook name");
      else room.creationCode = w[1];
    } else if (kw == "inst") {
      if (w.size() < 4) {
        p.error("inst needs: inst OBJECT X Y [key=value...]");
        continue;
      }
      RoomInstanceSpec s;
      s.object = w[1];
      s.line = lineNo;
      // An instance without a readable position is dropped whole, before its fields are looked at.
      if (!p.number(w[2], s.x, "x") || !p.number(w[3], s.y, "y")) continue;
      auto kv = p.pairs(w, 4);
      p.fields(kv, [&](const std::string& k, const std::string& v) {
        if (k == "xscale") return p.number(v, s.xscale, "xscale"), true;
        if (k == "yscale") return p.number(v, s.yscale, "yscale"), true;
        if (k == "angle") return p.number(v, s.angle, "angle"), true;
        if (k == "depth") {
          // Read into a local first, so that a bad number leaves the instance's depth unset
          // instead of holding some value.
          double d = 0;
          if (p.number(v, d, "depth")) s.depth = d;
          return true;
        }
        if (k == "code") return s.code = v, true;
        return false;
      });
      room.instances.push_back(s);
    } else if (kw == "meta") {
      if (w.size() < 3) {
        p.error("meta needs a key and a value");
        continue;
      }
      std::string value = w[2];
      // The words are joined again with single spaces, so longer gaps in the value shrink to one.
      for (size_t i = 3; i < w.size(); ++i) value += " " + w[i];
      room.meta[w[1]] = value;
    } else {
      p.error("unknown statement " + kw);
    }
  }
  // Concerns the whole file, so the message has no line number; the room is still returned.
  if (room.name.empty()) errors.push_back(fileName + ": no room line");
  return room;
}

namespace {
// Fifteen significant digits keep short decimals short: 0.1 is written as "0.1" and 640 as "640".
std::string num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}
// Six digits with leading zeros, as in 0x0000FF for 255; the prefix makes parseNumber read it as
// hexadecimal.
std::string hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%06X", v);
  return buf;
}
}  // namespace

std::string formatRoom(const RoomData& r) {
  std::ostringstream out;
  out << "room " << r.name << "\n";
  for (const auto& [k, v] : r.meta) out << "meta " << k << " " << v << "\n";
  out << "size " << num(r.width) << " " << num(r.height) << "\n";
  out << "speed " << num(r.speed) << "\n";
  out << "colour " << hex(r.colour) << "\n";
  if (r.persistent) out << "persistent true\n";
  // A room without an enabled view gets no view line, and parsing then leaves the view disabled.
  if (r.view.enabled) {
    const ViewSpec& v = r.view;
    out << "view " << num(v.x) << " " << num(v.y) << " " << num(v.w) << " " << num(v.h) << " port " << num(v.portX)
        << " " << num(v.portY) << " " << num(v.portW) << " " << num(v.portH);
    if (!v.follow.empty())
      out << " follow=" << v.follow << " hborder=" << num(v.hborder) << " vborder=" << num(v.vborder);
    out << "\n";
  }
  for (const auto& b : r.backgrounds) {
    out << "background sprite=" << b.sprite << " depth=" << num(b.depth) << " x=" << num(b.x) << " y=" << num(b.y);
    // From here on a field is written only where it differs from the default in BackgroundSpec,
    // which is what the parser starts from.
    if (b.htiled) out << " htile=1";
    if (b.vtiled) out << " vtile=1";
    if (b.hspeed != 0) out << " hspeed=" << num(b.hspeed);
    if (b.vspeed != 0) out << " vspeed=" << num(b.vspeed);
    if (b.foreground) out << " foreground=1";
    if (!b.visible) out << " visible=0";
    if (b.alpha != 1) out << " alpha=" << num(b.alpha);
    out << "\n";
  }
  for (const auto& l : r.tileLayers)
    for (const auto& t : l.tiles) {
      // The layer's depth is repeated on each of its tiles, which is how parseRoom sorts them into
      // layers again.
      out << "tile sprite=" << t.sprite << " depth=" << num(l.depth) << " left=" << num(t.left) << " top=" << num(t.top)
          << " w=" << num(t.width) << " h=" << num(t.height) << " x=" << num(t.x) << " y=" << num(t.y);
      if (t.xscale != 1) out << " xscale=" << num(t.xscale);
      if (t.yscale != 1) out << " yscale=" << num(t.yscale);
      if (t.alpha != 1) out << " alpha=" << num(t.alpha);
      if (t.hrepeat != 1) out << " hrepeat=" << t.hrepeat;
      if (t.vrepeat != 1) out << " vrepeat=" << t.vrepeat;
      out << "\n";
    }
  if (!r.creationCode.empty()) out << "code " << r.creationCode << "\n";
  // The order must be kept, since instances are created in the order of their lines.
  for (const auto& i : r.instances) {
    out << "inst " << i.object << " " << num(i.x) << " " << num(i.y);
    if (i.xscale != 1) out << " xscale=" << num(i.xscale);
    if (i.yscale != 1) out << " yscale=" << num(i.yscale);
    if (i.angle != 0) out << " angle=" << num(i.angle);
    // Tests whether a depth was given, not its value: a depth of 0 is written, an unset one is
    // left out.
    if (i.depth) out << " depth=" << num(*i.depth);
    if (!i.code.empty()) out << " code=" << i.code;
    out << "\n";
  }
  return out.str();
}

}  // namespace engine
