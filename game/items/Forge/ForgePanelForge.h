#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "items/ItemEnums.h"
#include "items/ItemStatEntry.h"
#include "items/PlayerItemData.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ForgePanel;
class ForgePanelSelect;
class ForgePanelStat;

// One stone's forge view: pick an item, preview its lines with "???", forge, compare old and new lines.
class ForgePanelForge : public engine::Behaviour {
 public:
  static constexpr float PRICE = 1.0f;
  static constexpr const char* kForgeFailMessage = "Cannot forge the item for some reason! Please try again later";

  engine::Ref<engine::Text> _titleTxt, _priceTxt;
  engine::Ref<engine::Image> _priceGemIcon, _titleBG, _equipedItemIcon;
  std::vector<engine::Sprite> _priceGemSprites, _titleBGSprites;
  std::vector<engine::Ref<engine::GameObject>> _objectsShowWhenHasItem, _objectsShowWhenNotHasItem;
  std::vector<engine::Ref<ForgePanelStat>> _statUIs;
  engine::Ref<ForgePanelSelect> _selectUI;
  engine::Ref<engine::Button> btnOk, forgeBtn;
  engine::Ref<ForgePanel> _forgePanel;
  EStoneType _eStone = EStoneType::blue_stone;
  std::optional<PlayerItemData> _currentItem;

  void Awake() override;
  void Show(ForgePanel* forgePanel, EStoneType eStoneType);
  void OnChoseBtnPressed();
  void OnChoseDone(const PlayerItemData& item);
  // Posts only with a chosen item and a configured stone in hand, one request at a time. A refusal or a failed
  // transfer restores the view, tells the player and changes nothing.
  void OnForgeBtnPressed();
  void UpdateStatAfterFord(const PlayerItemData& newItem);
  void OnBtnOkClick();
  void Refresh();
  bool Forging() const { return _forging; }
  engine::Button* firstSelectableItem() const;

  // The item's first main stat line, then its sub stat lines.
  static std::vector<ItemStatEntry> StatList(const PlayerItemData& item);
  // "F2" of the value.
  static std::string StatValue(float value);
  // The new value of a result row: green when the type kept rose, red when it kept and did not, plain when the
  // type changed.
  static std::string ResultValue(const ItemStatEntry& before, const ItemStatEntry& after);
  // The re-rolled item of an accepted reply; none for a refusal or a reply without an item.
  static std::optional<PlayerItemData> ParseForgeReply(const std::string& reply);

 private:
  void OnForgeReply(const PlayerItemData& oldItem, const std::optional<PlayerItemData>& newItem);
  void EndForging();
  bool _forging = false;
};

}  // namespace OrvaneTeam
