#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "foundation/Data/QuestsConfig.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class QuestSingleChestUI;

// A point bar with its milestone chests, drawn from a hidden chest sample.
class QuestPeriodUI : public engine::Behaviour {
 public:
  engine::Ref<QuestSingleChestUI> _chestUISample;
  engine::Ref<engine::Text> _pointText;
  engine::Ref<engine::Image> _progressBar;

  virtual void OnClaimChest(int index, const QuestRewardMarkPoint& config) = 0;

  // The bar's fill: points over the largest milestone, at most full. Without milestones, or when the largest
  // asks for 0 points, there is nothing to divide by: empty without milestones, full otherwise.
  static float Fill(const std::vector<QuestRewardMarkPoint>& milestones, uint32_t points);

 protected:
  void Refresh(const std::vector<QuestRewardMarkPoint>& milestones, const std::vector<uint32_t>& claimed,
               uint32_t points);
};

}  // namespace OrvaneTeam
