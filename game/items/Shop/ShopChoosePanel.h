#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/time/Task.h"
#include "items/ItemEnums.h"
#include "ui_shell/Panel.h"
#include "ui_shell/RequestLatch.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

struct EquipmentContainer;
struct ObjectsDatabaseOs;
class ShopChooseOption;

// The choose-a-reward popup: one Legendary gear piece of the whole gear catalogue, or one top-rarity hero, earned
// by chest openings. The player ticks one option and the pick goes to the server, which grants it.
class ShopChoosePanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "ShopChoosePanel";
  static constexpr const char* kPickFailMessage = "Cannot receive reward for some reason. Please try again later.";
  static constexpr const char* kReceivedMessage = "Reward received!";
  static constexpr const char* kReloadFailMessage =
      "There's something wrong while receiving your reward, Please try to reload the game!";

  std::shared_ptr<const ObjectsDatabaseOs> characterDatabase;
  std::shared_ptr<const EquipmentContainer> equipmentDatabase;
  // The option template; every option is a copy of it under the container.
  engine::Ref<ShopChooseOption> shopChooseOption;
  engine::Ref<engine::Transform> optionContainer;
  engine::Ref<engine::Button> btnSelect;
  std::vector<engine::Ref<ShopChooseOption>> lstShopChooseOption;
  std::optional<std::string> rewardConfigId;
  EChestType chestType = EChestType::character;

  void Start() override;

  engine::Task<void> Setup(EChestType type);
  engine::Task<void> OnSelectBtn();
  // True from a tap on select until the pick is answered and reloaded, or refused.
  bool Selecting() const { return _selecting.busy(); }
  void OnSuccessUpdateData();
  void OnFailUpdateData();
  engine::Task<void> LoadItemLegendarySpriteAsync(std::string configID);

  // The picture of a gear option: the cached Legendary one, else the first of the entry's own icons that the
  // content store holds; none without either.
  std::optional<engine::Sprite> GearOptionIcon(const std::string& configID) const;

 private:
  RequestLatch _selecting;
  void BuildOptions();
  void AddOption(std::string configId, std::optional<engine::Sprite> icon);
  void Select(ShopChooseOption& option);
  void Close(const char* message);
};

}  // namespace OrvaneTeam
