#pragma once
// Shows a stored currency total ("score", "diamond", "Bullets", "Missiles") in the
// text label of its own object, grouped in thousands ("12,450"). It looks after the
// frame's updates and advert callbacks, so a change shows in the frame it happens.
#include <string>

#include "engine/core/Object.h"

namespace game {

class WalletLabel : public engine::Component {
  VORNAL_COMPONENT(WalletLabel)
 public:
  std::string key;     // an integer settings key
  std::string prefix;  // written before the number ("+", "x")
  std::string suffix;  // written after it (" coins")

  void Describe(engine::Describer& d) override;
  void OnEnable() override;
  void LateUpdate() override;

  // 12450 -> "12,450"; a negative total reads as 0, as the store clamps it.
  static std::string Grouped(int value);
  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

 private:
  void Refresh(bool force);
  int shown_ = 0;
  bool hasShown_ = false;
};

}  // namespace game
