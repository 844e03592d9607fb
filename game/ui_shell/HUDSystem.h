#pragma once
#include <functional>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "ui_shell/UIPanels.h"
#include "tutorial/TutorialPanel.h"

namespace OrvaneTeam {

class BottomPanel;

// The game's panel manager: one per scene with a HUD. Adds the scene covers, the 3D model anchors, the home
// tab bar, the input lock flags and HideAllPanelExclude.
class HUDSystem : public UIPanels<HUDSystem> {
 public:
  // While set, UpdateActiveScroll leaves the lock flags alone.
  static bool isLock;
  static bool IsLock() { return isLock; }
  static void SetIsLock(bool v) { isLock = v; }
  // While set, a tap on a panel's background never hides it.
  static bool TapToHideLocked;

  engine::Ref<engine::GameObject> closeAnim;
  engine::Ref<engine::GameObject> openAnim;
  engine::Ref<engine::GameObject> blockIma;
  engine::Ref<engine::Transform> heroDetailPos;
  engine::Ref<engine::Transform> guildBossPos;
  engine::Ref<BottomPanel> bottomPanel;
  std::vector<std::type_index> _excludeIndexes;

  bool ScrollingLocked() const { return scrollingLocked_; }
  void SetScrollingLocked(bool v) { scrollingLocked_ = v; }
  bool ZoomingLocked() const { return zoomingLocked_; }
  void SetZoomingLocked(bool v) { zoomingLocked_ = v; }
  bool SwipeLocked() const { return swipeLocked_; }
  void SetSwipeLocked(bool v) { swipeLocked_ = v; }
  bool TouchLocked() const { return touchLocked_; }
  void SetTouchLocked(bool v) { touchLocked_ = v; }

  // First frame: game speed 1.2, the opening cover, both lock flags cleared.
  void Start() override;

  void UpdateActiveScroll() override;

  // Hides every stacked panel that is neither an X nor a TutorialPanel.
  template <class X>
  void HideAllPanelExclude() {
    _excludeIndexes.clear();
    for (auto& p : panels) {
      Panel* panel = p.get();
      if (panel == nullptr || dynamic_cast<X*>(panel) != nullptr || dynamic_cast<TutorialPanel*>(panel) != nullptr)
        continue;
      _excludeIndexes.push_back(TypeOf(*panel));
    }
    for (std::size_t i = 0; i < _excludeIndexes.size(); ++i) Hide(_excludeIndexes[i], true);
  }

  template <class X>
  void GetActivePanel(std::vector<X*>& lstPanel) const {
    GetActivePanels<X>(lstPanel);
  }
  using UIPanels<HUDSystem>::GetActivePanel;

  template <class X>
  void ShowOrHide(bool showed, X*& panel) {
    if (showed) {
      panel = Show<X>(ShowType::KeepCurrent, true);
    } else {
      panel = GetActivePanel<X>();
      Hide<X>();
    }
  }

  // Waits a frame at a time until an X is on the stack, then hands it to `found`.
  template <class X>
  engine::Routine FindPanel(std::function<void(X*)> found) {
    engine::Ref<HUDSystem> self(this);
    while (self && self->GetActivePanel<X>() == nullptr) co_await engine::NextFrame{};
    if (self && found) found(self->GetActivePanel<X>());
  }

  bool BlockByPanel() const;
  // The scene cover: open (true) or close (false); the touch blocker shows for 1.1 s of real time.
  engine::Routine OpenAnim(bool open);

  static constexpr float kStartSpeed = 1.2f;
  static constexpr float kCoverSeconds = 1.1f;

 private:
  bool scrollingLocked_ = false, zoomingLocked_ = false, swipeLocked_ = false, touchLocked_ = false;
};

}  // namespace OrvaneTeam
