/*
 * Queues story lines and turns them into boxes that slide into a scroll view. ShowStoryUI appends
 * a line and, when no chain is running, StartChain takes the front element and starts
 * ScrollAndSpawn, which prepares the scroll view, waits a frame, makes room, spawns the box and
 * starts the next step while lines remain. isDequeingDialogues marks a running chain and must stay
 * set until the queue is empty; otherwise two chains would run side by side. MoveToScreen runs
 * separately for each box and makes the scroll view usable again at its end.
 */
#include "journey/StoryGameUI/StorylineUI.h"

#include "engine/core/Application.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "journey/Battle/MainPanel.h"
#include "journey/StoryGameUI/StoryBoxUI.h"

namespace OrvaneTeam {

// Gives 0 when the key is empty, no template is found or it has no RectTransform.
float StorylineUI::BoxHeight() const {
  engine::GameObject* prefab = storyBoxPrefab.empty() ? nullptr : engine::Templates::Get(storyBoxPrefab);
  auto* rect = prefab ? prefab->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->rect().height : 0.0f;
}

void StorylineUI::ShowStoryUI(std::string customDialogue, std::vector<RewardData> reward,
                              std::optional<DayConfigEntity> dayConfigEntity, bool isDaily) {
  // Only the call that starts a chain uses this height; the later steps of that chain reuse the
  // same value.
  const float newBoxHeight = BoxHeight();
  storyUIElements.emplace_back(std::move(customDialogue), std::move(reward), std::move(dayConfigEntity), isDaily);
  if (isDequeingDialogues) return;
  StartChain(newBoxHeight);
}

engine::Routine StorylineUI::ShowStoryUIAndWait(std::string customDialogue, std::vector<RewardData> reward,
                                                std::optional<DayConfigEntity> dayConfigEntity, bool isDaily) {
  const bool startsChain = !isDequeingDialogues;
  // Read before queuing, so that this line's own step is sure to be counted.
  const int before = _spawnedSteps;
  ShowStoryUI(std::move(customDialogue), std::move(reward), std::move(dayConfigEntity), isDaily);
  if (!startsChain) co_return;
  engine::Ref<StorylineUI> self(this);
  // The reference ends the wait if this object is destroyed meanwhile.
  co_await engine::WaitUntil{[self, before] { return !self || self->_spawnedSteps > before; }};
}

void StorylineUI::StartChain(float newBoxHeight) {
  if (storyUIElements.empty()) return;
  StoryUIElement element = std::move(storyUIElements.front());
  storyUIElements.pop_front();
  // Set here, not in the step: a second line written in the same frame must join the queue.
  isDequeingDialogues = true;
  StartRoutine(ScrollAndSpawn(std::move(element), newBoxHeight));
}

void StorylineUI::HandleEndSequence() {
  if (MainPanel* hud = MainPanel::GetInstance()) hud->CheckEventForBtn(true);
}

engine::Routine StorylineUI::ScrollAndSpawn(StoryUIElement element, float newBoxHeight) {
  isDequeingDialogues = true;
  engine::ScrollRect* scroll = scrollRect.get();
  float spacing = 0;
  float scrollableHeight = 0;
  if (scroll != nullptr) {
    scroll->SetEnabled(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    engine::RectTransform* content = scroll->content();
    if (content != nullptr) {
      if (auto* layout = content->gameObject().GetComponent<engine::VerticalLayoutGroup>()) spacing = layout->spacing();
      const float viewport = scroll->viewport() ? scroll->viewport()->rect().height : 0.0f;
      // Content of 900 in a viewport of 600 leaves 300 to scroll; without a viewport the whole
      // content height counts.
      scrollableHeight = content->rect().height - viewport;
    }
    engine::Ref<engine::ScrollRect> ref(scroll);
    engine::Tween::To<float>(
        [ref] { return ref ? ref->verticalNormalizedPosition() : 0.0f; },
        [ref](float v) {
          if (ref) ref->SetVerticalNormalizedPosition(v);
        },
        0.0f, 0.25f)
        .SetEase(engine::Ease::OutCirc)
        .SetTarget(*scroll);
  }
  co_await engine::NextFrame{};

  MoveUpStory(scrollableHeight, newBoxHeight, spacing);
  engine::GameObject* prefab = storyBoxPrefab.empty() ? nullptr : engine::Templates::Get(storyBoxPrefab);
  // The box starts under the scroll view rather than its content; MoveToScreen moves it into the
  // content after the slide.
  engine::Transform* parent = scroll ? &scroll->transform() : &transform();
  engine::GameObject* boxObject = prefab ? engine::Instantiate(prefab, parent, false) : nullptr;
  if (boxObject != nullptr) {
    boxObject->SetActive(true);
    if (StoryBoxUI* box = boxObject->GetComponent<StoryBoxUI>()) {
      _boxes.emplace_back(box);
      StartRoutine(MoveToScreen(box));
      DayConfigEntity day = element.dayConfigEntity.value_or(DayConfigEntity{});
      box->ShowStoryBox(element.isDaily, element.reward, day, element.customDialogue);
    }
  }
  // Counted even when no box could be made, or ShowStoryUIAndWait would go on waiting.
  ++_spawnedSteps;

  if (storyUIElements.empty()) {
    isDequeingDialogues = false;
    co_return;
  }
  // The next step does not wait for this box's slide, so the slides of successive boxes can
  // overlap.
  StartChain(newBoxHeight);
}

void StorylineUI::MoveUpStory(float scrollableHeight, float newBoxHeight, float spacing) {
  engine::ScrollRect* scroll = scrollRect.get();
  if (scroll == nullptr) return;
  // Zero or less means the content fits the viewport and there is no scroll range, so the content
  // itself is moved. This also keeps the division below from a zero divisor.
  if (scrollableHeight <= 0) {
    engine::RectTransform* content = scroll->content();
    if (content == nullptr) return;
    const float y = (content->anchoredPosition().y + newBoxHeight + spacing) * 50.0f;
    engine::Tweens::AnchorPosY(*content, y, 0.25f).SetEase(engine::Ease::Linear);
    return;
  }
  engine::Ref<engine::ScrollRect> ref(scroll);
  const float target = scroll->verticalNormalizedPosition() + (newBoxHeight + spacing) / scrollableHeight * -50.0f;
  engine::Tween::To<float>(
      [ref] { return ref ? ref->verticalNormalizedPosition() : 0.0f; },
      [ref](float v) {
        if (ref) ref->SetVerticalNormalizedPosition(v);
      },
      target, 0.25f)
      .SetEase(engine::Ease::Linear)
      .SetTarget(*scroll);
}

engine::Routine StorylineUI::MoveToScreen(engine::Ref<StoryBoxUI> box) {
  auto* rect = box ? box->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) co_return;
  // On a screen 1080 wide the box starts at x 720 and slides to 50.
  rect->SetAnchoredPosition({static_cast<float>(engine::Screen::width()) / 1.5f, 150.0f});
  engine::Tween slide = engine::Tweens::AnchorPosX(*rect, 50.0f, 0.25f).SetEase(engine::Ease::Linear);
  co_await engine::WaitWhile{[slide] { return slide.IsActive(); }};
  // The box may have been destroyed during the slide.
  if (!box) co_return;
  engine::ScrollRect* scroll = scrollRect.get();
  if (scroll == nullptr) co_return;
  if (engine::RectTransform* content = scroll->content()) rect->transform().SetParent(&content->transform(), true);
  scroll->SetVerticalNormalizedPosition(0.0f);
  scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
  scroll->SetEnabled(true);
}

}  // namespace OrvaneTeam
