/*
 * Turns the command line into a RunOptions, reading the words once from left to right over the
 * defaults. A repeated option replaces its earlier value, while --set, --set-early and launch
 * parameters collect in the order given. The first bad word ends the parse with `error` set and no
 * options returned. Only the form of a value is checked here; whether a file, room or global
 * exists is left to the caller.
 */
#include "engine/runner/options.hpp"

#include <charconv>

namespace engine {

namespace {
// from_chars stops at the first character that does not fit, so the end pointer must reach the end
// of the text: "12x" stops at the x and is refused. A leading space or plus sign and a number too
// large for long long are refused too.
bool parseWhole(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error) {
  RunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word whatever it looks like, so "-" reaches --trace and "-5" reaches the
    // range check of --frames. Advancing `i` here keeps the loop from reading the value again as
    // an option; `a` still refers to the option's own word, which the messages need.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      // An empty name would quietly stand for the default (a folder, the
      // start-up chain, no file at all): say so instead.
      if (out.empty()) {
        error = a + " needs a value, not an empty one";
        return false;
      }
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still wins over the help.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      // Zero is allowed and is not the same as leaving the option out, which keeps -1 for no
      // limit.
      if (!parseWhole(v, n) || n < 0) {
        error = "--frames needs a whole number from 0, not '" + v + "'";
        return std::nullopt;
      }
      o.frames = static_cast<long>(n);
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      // The seed passes through a signed number, so its upper limit is that of long long, not of
      // uint64_t.
      if (!parseWhole(v, n) || n < 0) {
        error = "--seed needs a whole number from 0, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--platform") {
      if (!value(v)) return std::nullopt;
      // Refused here because makeGame falls back to desktop when it gets no platform for a name,
      // which would hide a misspelling.
      if (v != "desktop" && v != "switch" && v != "ps4" && v != "ps5" && v != "android") {
        error = "--platform must be desktop, switch, ps4, ps5 or android, not '" + v + "'";
        return std::nullopt;
      }
      o.platform = v;
    } else if (a == "--input") {
      if (!value(o.inputFile)) return std::nullopt;
    } else if (a == "--save-dir") {
      if (!value(o.saveDir)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--room") {
      if (!value(o.room)) return std::nullopt;
    } else if (a == "--set" || a == "--set-early") {
      if (!value(v)) return std::nullopt;
      // Only the presence of "=" is checked, so "NAME=" passes; runMain applies the assignments
      // later and reports the ones that fail.
      if (v.find('=') == std::string::npos) {
        error = a + " needs NAME=VALUE, not '" + v + "'";
        return std::nullopt;
      }
      (a == "--set" ? o.sets : o.earlySets).push_back(v);
    } else if (a == "--trace") {
      if (!value(o.traceFile)) return std::nullopt;
    } else if (a == "--dump") {
      if (!value(o.dumpFile)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile)) return std::nullopt;
    } else if (a.rfind("--", 0) == 0) {
      error = "unknown option " + a;
      return std::nullopt;
    } else {
      // Plain words are launch parameters ("launcher", "switch_<id>").
      o.launchParameters.push_back(a);
    }
  }
  // With an input script `frames` stays -1, which lets runMain derive the length from the script:
  // a last frame of 10 gives 12. An explicit --frames 0 is kept as well.
  if (o.headless && o.frames < 0 && o.inputFile.empty()) {
    // A headless run must stop by itself.
    o.frames = 1;
  }
  return o;
}

// The list is written by hand, so an option added to parseRunOptions needs its line here. runMain
// prints it to standard output for --help and to standard error after a bad option.
std::string runOptionsUsage(const std::string& program) {
  return "usage: " + program +
         " [options] [launch parameters]\n"
         "  --headless          run without a window or sound, as fast as possible\n"
         "  --frames N          stop after N frames\n"
         "  --input FILE        scripted keys, one 'FRAME KEY down|up' a line\n"
         "  --save-dir DIR      keep the player's files in DIR\n"
         "  --data-dir DIR      read the game's files from DIR\n"
         "  --seed N            seed of the random numbers\n"
         "  --platform NAME     desktop, switch, ps4, ps5 or android\n"
         "  --room NAME         start in this room instead of the start-up\n"
         "  --set NAME=VALUE    set a global before the first room begins, and again once\n"
         "                      its creation has run (repeatable; NAME[INDEX] for a list's cell)\n"
         "  --set-early NAME=VALUE  set a global only before the first room begins; the\n"
         "                      room's creation may change it (repeatable)\n"
         "  --trace FILE        write what happens, one JSON object a line ('-' for standard output)\n"
         "  --dump FILE         write the state as JSON on exit ('-' for standard output)\n"
         "  --screenshot FILE   write the last frame as PNG\n"
         "  --verbose           show the log here instead of writing it to log.txt in the save folder\n"
         "  --version           print the name and version\n";
}

}  // namespace engine
