#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

struct GearFrameData;
struct RewardInfo;
struct ServerItem;
struct SpriteInt;

// One tile of the reward popup: an icon, an "x{amount}" text and an optional rarity frame.
class ShopRewardInfoUI : public engine::Behaviour {
 public:
  static constexpr const char* kTemplateKey = "ShopRewardInfoUI";

  // The rarity frame table; none shows no frame picture.
  std::shared_ptr<const GearFrameData> gearFrameData;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _amountTxt;
  // Optional: a tile without it skips every frame step.
  engine::Ref<engine::Image> _bgRarity;

  void Show(const RewardInfo& reward);
  void Show(const ServerItem& item);
  void Show(const SpriteInt& item);

 private:
  void SetAmount(int amount);
  // Shows the frame picture of an ItemRarities value (hidden when the table has none).
  void ShowFrame(int rarity);
  void HideFrame();
};

}  // namespace OrvaneTeam
