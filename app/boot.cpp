#include "app/boot.hpp"

namespace korvanith {

engine::GameSetup gameSetup() {
  engine::GameSetup setup;
  setup.title = "korvanith";
  setup.boot = [](engine::Game&, const engine::RunOptions&) {};
  return setup;
}

}  // namespace korvanith
