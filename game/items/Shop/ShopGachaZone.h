#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ShopChestUI;

// A chest zone of the shop: a rare and a normal tile and the bar towards the next choose-a-reward.
class ShopGachaZone : public engine::Behaviour {
 public:
  engine::Ref<ShopChestUI> _rareChestUI;
  engine::Ref<ShopChestUI> _normalChestUI;
  int32_t _maxChestToClaim = 0;
  engine::Ref<engine::Image> _progressBar;
  engine::Ref<engine::Text> _progressText;

  ShopChestUI* RareChestUI() const { return _rareChestUI.get(); }

  void OnShow();
  // A zone without a positive number of openings per choice draws an empty bar.
  void Refresh();
  void OnChestGachaed() { Refresh(); }
};

}  // namespace OrvaneTeam
