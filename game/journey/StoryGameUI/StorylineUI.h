#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "foundation/Singletons/SingletonBehavior.h"
#include "journey/StoryGameUI/StoryUIElement.h"

namespace engine {
class ScrollRect;
}

namespace OrvaneTeam {

class StoryBoxUI;

// The running narrative of one run: every line is queued and shown as one story box, strictly in the order
// written, one spawn step per frame while lines wait.
class StorylineUI : public SingletonBehavior<StorylineUI> {
 public:
  std::string storyBoxPrefab;  // template key; the box carries a StoryBoxUI
  engine::Ref<engine::ScrollRect> scrollRect;
  bool isDequeingDialogues = false;
  std::deque<StoryUIElement> storyUIElements;

  void ShowStoryUI(std::string customDialogue, std::vector<RewardData> reward,
                   std::optional<DayConfigEntity> dayConfigEntity, bool isDaily);
  // As ShowStoryUI, for a caller that waits: ends after this line's spawn step when it starts the chain, at once
  // when a chain already runs.
  engine::Routine ShowStoryUIAndWait(std::string customDialogue, std::vector<RewardData> reward,
                                     std::optional<DayConfigEntity> dayConfigEntity, bool isDaily);
  // The end of a day's event: re-arms the Next button.
  void HandleEndSequence();

  // The boxes made so far, oldest first.
  const std::vector<engine::Ref<StoryBoxUI>>& Boxes() const { return _boxes; }

 private:
  float BoxHeight() const;
  void StartChain(float newBoxHeight);
  engine::Routine ScrollAndSpawn(StoryUIElement element, float newBoxHeight);
  engine::Routine MoveToScreen(engine::Ref<StoryBoxUI> box);
  void MoveUpStory(float scrollableHeight, float newBoxHeight, float spacing);

  std::vector<engine::Ref<StoryBoxUI>> _boxes;
  int _spawnedSteps = 0;
};

}  // namespace OrvaneTeam
