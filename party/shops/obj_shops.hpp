#pragma once
// The two shops of the dark world, each placed in its own room: Zide's field
// shop (obj_shop1, room_shop1) and Durer's card-castle shop (obj_shop2,
// room_shop2). Both run the shop machine; each has its music, its backdrop
// and keeper, and the choice of its lines.
#include <array>

#include "party/shops/shop_machine.hpp"

namespace korvanith {

class obj_shop1 : public ShopMachine {
  ENGINE_OBJECT(obj_shop1, engine::Instance)
 public:
  void walkFields(engine::GlobalsVisitor& v) override;

  // The keeper's drawing: the glow's clock, the slide aside while buying,
  // and the talking and idle animations.
  double siner = 0, shopcharx = 0;
  double talkbuffer = 0, talkfacer = 0, idletimer = 0, idlefacer = 0;

 protected:
  int shopNumber() const override { return kFieldShop; }
  const char* musicFile() const override;
  double musicPitch() const override { return 0.95; }
  const char* exitRoom() const override;
  void drawKeeper(engine::Graphics* g) override;
  ShopRole topicLabel(int row, bool& marked) const override;
  void fillTopic(int topic) override;

 private:
  void slideKeeper();
  void animateKeeper(double keeperX);
};

class obj_shop2 : public ShopMachine {
  ENGINE_OBJECT(obj_shop2, engine::Instance)
 public:
  void walkFields(engine::GlobalsVisitor& v) override;

  double friendly = 0;  // 1: entered after the checkers game with Durer
  double siner = 0;
  double worm_max = 4;
  std::array<double, 4> worm_siner{}, worm_image{}, worm_y{};

 protected:
  int shopNumber() const override { return kCastleShop; }
  const char* musicFile() const override;
  double musicPitch() const override { return 1; }
  const char* exitRoom() const override;
  void onShopCreated() override;
  void drawKeeper(engine::Graphics* g) override;
  ShopRole lineRole(ShopRole role) const override;
  void fillTopic(int topic) override;
};

}  // namespace korvanith
