#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "ui_shell/ClosablePanel.h"

namespace engine {
class Button;
}  // namespace engine

namespace OrvaneTeam {

enum class ShopNavigation : int32_t;

// The home scene's tab bar: shop, hero roster, home screen, talent tree and forge. The active tab is drawn wider
// with its icon raised; jumps to the shop from anywhere go through it so that the Shop tab is highlighted.
class BottomPanel : public ClosablePanel<BottomPanel> {
 public:
  // The tabs in bar order; the index of each tab's button in Buttons().
  enum class Tab { Shop = 0, Equip = 1, Adventure = 2, TalentTree = 3, Unknow = 4 };
  static constexpr int kTabCount = 5;
  static constexpr int kHomeLockState = 2;
  static constexpr int kOpenLockState = 3;
  static constexpr float kNoticeSeconds = 1.0f;

  // The first tab bar created while no other one is alive.
  static BottomPanel* Instance();
  // The tab screens fill the screen: the bar is drawn above the one it opened, so its tabs stay reachable;
  // popups opened later still come above it.
  void RaiseAboveScreens();

  engine::Ref<engine::Button> ShopBtn, EquipBtn, AdventureBtn, TalentTreeBtn, UnknowBtn;
  float scaleIcon = 1.1f;
  // The locked-tab notice's template key.
  std::string NotifLock;
  std::deque<engine::Ref<engine::GameObject>> notifPool;
  engine::Ref<engine::Button> currentActiveButton;
  float normalPreferredWidth = 120.0f;
  float enlargedPreferredWidth = 190.0f;
  engine::Vector3 childOffset{0, 20, 0};
  float animationDuration = 0.3f;
  std::optional<engine::Sprite> buttonSmall, buttonLarge;

  engine::Button* EquipButton() const { return EquipBtn.get(); }
  engine::Button* ShopButton() const { return ShopBtn.get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Highlights `button` and then runs the action; nothing at all when it is already the active tab.
  void ChangeButtonState(engine::Button* button, std::function<void()> onClickAction);
  void ActiveShopButton(std::function<void()> onClickAction);
  // Opens the shop at `target` over nothing but the tab bar, then highlights the Shop tab.
  void ShowShopButton(ShopNavigation target);

  void OnShopBtn();
  void OnEquipBtn();
  void OnAdventureBtn();
  void OnTalentTreeBtn();
  void OnUnknowBtn();
  void CheckLockBtn();
  void OnBtnLock();

  // The highlighted tab; none before the first switch.
  std::optional<Tab> activeTab() const { return _activeTab; }

 private:
  struct TabState {
    engine::RoutineHandle width{}, icon{};
    bool restKnown = false;
    engine::Vector3 iconRest{};
  };

  engine::Ref<engine::Button>& ButtonOf(Tab tab);
  std::optional<Tab> TabOf(const engine::Button* button);
  void ChangeTab(std::optional<Tab> tab, engine::Button* button, std::function<void()> onClickAction);
  void SetHighlight(std::optional<Tab> tab, engine::Button* button, bool on);
  void SetupButton(Tab tab, int state, void (BottomPanel::*action)());
  engine::Routine AnimateWidth(engine::Ref<engine::Button> button, float end);
  engine::Routine AnimateIcon(engine::Ref<engine::Transform> icon, engine::Vector3 from, engine::Vector3 to,
                              float fromScale, float toScale);
  engine::Routine ReturnNotice(engine::Ref<engine::GameObject> notice);

  std::optional<Tab> _activeTab;
  std::array<TabState, kTabCount> _tabs{};
};

}  // namespace OrvaneTeam
