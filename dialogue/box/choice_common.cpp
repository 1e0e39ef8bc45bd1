// What both choice boxes share: where they open, and handing the answer to
// the dialogue box.
#include "dialogue/dialogue_common.hpp"
#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/box/obj_face.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"

namespace korvanith {

bool choiceAtTop(double dar) {
  engine::Game& game = engine::Game::current();
  if (auto* box = game.world().first<obj_dialoguer>()) return engine::req(box->side, 0);
  if (engine::Instance* player = findPlayer(game)) return player->y - viewY(game) > 130 * dar;
  // With neither a box nor a player the bottom is as good as any place.
  return false;
}

void answerChoiceInBox(double restoredFc) {
  engine::Game& game = engine::Game::current();
  auto* box = game.world().first<obj_dialoguer>();
  if (!box) return;
  game.world().with<obj_face>([](obj_face& face) { face.destroy(); });
  if (engine::Instance* writer = game.world().find(box->writer)) writer->destroy();
  GameState& g = global();
  if (restoredFc >= 0) g.fc = restoredFc;
  g.msc += 1;
  scr_text(g.msc, box);
  box->eventUser(0);
}

}  // namespace korvanith
