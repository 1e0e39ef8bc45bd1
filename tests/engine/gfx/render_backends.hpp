#pragma once
// The renderers a drawing test can run on: the software renderer of headless
// screenshots, the window renderer on SDL's dummy video driver (SDL's software
// renderer behind a window), and the window renderer on a virtual X display
// (Xvfb), where SDL picks its accelerated renderer as it would on a desktop.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "engine/gfx/graphics.hpp"
#include "engine/gfx/window.hpp"

namespace engine::gfx_test {

enum class Renderer { Software, DummyWindow, VirtualDisplay };

inline const char* rendererLabel(Renderer r) {
  switch (r) {
    case Renderer::Software: return "Software";
    case Renderer::DummyWindow: return "DummyWindow";
    case Renderer::VirtualDisplay: return "VirtualDisplay";
  }
  return "Unknown";
}
inline void PrintTo(Renderer r, std::ostream* os) { *os << rendererLabel(r); }

// An Xvfb server of this test's own, on a display number it picks itself;
// stopped with the object.
class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay() { stop(); }

  // The display's name (":N"), or nothing with the reason in `why`.
  std::optional<std::string> start(std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
      why = "no pipe for Xvfb";
      return std::nullopt;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      if (quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
      }
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      why = "Xvfb could not be started";
      return std::nullopt;
    }
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      why = "Xvfb is not installed or did not start (scripts/setup.sh installs it)";
      stop();
      return std::nullopt;
    }
    return ":" + number;
  }

  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// Puts a Graphics on one of the renderers and keeps what that needs alive.
// The Graphics must drop its renderer (useNull) before this goes.
class RendererHost {
 public:
  ~RendererHost() {
    window_.close();
    display_.stop();
    restore("DISPLAY", oldDisplay_);
    restore("SDL_VIDEODRIVER", oldDriver_);
  }

  // False with the reason in `why` when the renderer cannot be had here.
  bool use(Renderer r, Graphics& g, std::string& why) {
    if (r == Renderer::Software) {
      if (g.useSoftware()) return true;
      why = "no software renderer";
      return false;
    }
    remember("DISPLAY", oldDisplay_);
    remember("SDL_VIDEODRIVER", oldDriver_);
    if (r == Renderer::VirtualDisplay) {
      const std::optional<std::string> display = display_.start(why);
      if (!display) return false;
      setenv("DISPLAY", display->c_str(), 1);
      setenv("SDL_VIDEODRIVER", "x11", 1);
    } else {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    if (!window_.open("test", 1) || !g.useWindow(window_.sdl())) {
      why = std::string("no window renderer: ") + SDL_GetError();
      return false;
    }
    return true;
  }

 private:
  static void remember(const char* name, std::optional<std::string>& slot) {
    if (slot) return;
    const char* v = std::getenv(name);
    slot = v ? std::string(v) : std::string();
  }
  static void restore(const char* name, const std::optional<std::string>& slot) {
    if (!slot) return;
    if (slot->empty())
      unsetenv(name);
    else
      setenv(name, slot->c_str(), 1);
  }

  VirtualDisplay display_;
  Window window_;
  std::optional<std::string> oldDisplay_, oldDriver_;
};

}  // namespace engine::gfx_test
