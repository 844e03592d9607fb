#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/time/Task.h"
#include "items/ItemEnums.h"
#include "items/Shop/ShopNavigationController.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class CurrencyUI;
class ShopDailyPacks;
class ShopGachaZone;
struct UserGuilData;

struct ShopTab {
  engine::Ref<engine::Button> button;
  engine::Ref<engine::RectTransform> focusTarget;
};

// The shop screen: Main (the chest zones and the daily packs in one tabbed scroll list) and, for guild members,
// Guild. The server owns the shop state; every opening reloads it.
class ShopPanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "ShopPanel";
  static constexpr const char* kShopInfoFailMessage = "Get shop info failed for some reason!";

  engine::Ref<CurrencyUI> currencyUI;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<ShopGachaZone> _equipmentGachaZone;
  engine::Ref<ShopGachaZone> _characterGachaZone;
  engine::Ref<engine::GameObject> _dailyPacks;
  engine::Ref<engine::GameObject> _guildDailyPacks;
  engine::Ref<engine::GameObject> _guildWeeklyPacks;
  std::vector<ShopTab> _tabs;
  std::optional<engine::Sprite> tabOnSprite;
  std::optional<engine::Sprite> tabOffSprite;
  engine::Ref<ShopNavigationController> _shopNavigation;
  engine::Ref<engine::Text> txtContributionPoint;
  engine::Ref<engine::Button> btnItemChooseChest;
  engine::Ref<engine::Button> btnCharacterChooseChest;
  std::shared_ptr<UserGuilData> _guildData;
  bool isDoneSetup = false;
  int32_t contributePoint = -1;
  int _defaultTabSelected = 0;

  // The last opening as its caller asked for it; `guildData` is the caller's record, never read through.
  ShopNavigation navigation = ShopNavigation::Main;
  int selectedTab = -1;
  const UserGuilData* guildData = nullptr;
  int setDataCount = 0;

  void Start() override;
  void Show(const std::any& data, bool duplicated) override;
  using Panel::Show;
  void OnDestroy() override;

  void SetData(ShopNavigation nav, int tabIndex, const UserGuilData* data);
  engine::Task<void> ResetDataAndUI();
  void ScrollTo(const engine::RectTransform& target, std::function<void()> onScrollDone);
  void UpdateContributionPoint(int value);

  bool IsDoneSetup() const { return isDoneSetup; }
  ShopGachaZone* EquipmentGachaZone() const { return _equipmentGachaZone.get(); }
  ShopGachaZone* CharacterGachaZone() const { return _characterGachaZone.get(); }
  int32_t ContributePoint() const { return contributePoint; }
  ShopDailyPacks* ShopDailyPacksZone() const;
  // Loading flows still running (SetData, the Guild navigation, ResetDataAndUI).
  int PendingLoads() const { return _pendingLoads; }

  // The vertical position that brings a target into view: 1 is the top; near either end snaps to it.
  static float ScrollPosition(float contentMin, float contentMax, float viewportMin, float viewportMax,
                              float targetY);
  // The tab nearest the list's position; the lower index on a tie; -1 without tabs.
  static int NearestTab(const std::vector<float>& distances);
  void HighlightTabs();

  // Whether the save's choose counts hold a pick of that kind to make.
  static bool CanChoose(EChestType type);
  // A choose button: opens the choose-a-reward popup of that kind when a pick is there to make.
  void OnChooseButton(EChestType type);

 private:
  engine::Task<void> SetDataFlow(ShopNavigation nav, std::shared_ptr<UserGuilData> data);
  engine::Task<void> ShowGuildNavigation();
  engine::Task<void> GetShopInfo();
  void OnNavigationChanged(ShopNavigation nav);
  void ShowMainNavigation();
  void RedrawZones();
  void BeginLoad();
  void EndLoad();

  int _pendingLoads = 0;
  bool _navigationBound = false;
};

}  // namespace OrvaneTeam
