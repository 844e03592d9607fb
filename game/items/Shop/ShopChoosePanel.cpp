/*
 * Builds the list of rewards to choose from, tracks the ticked one and sends it to the server.
 * Setup loads the gear pictures and then builds the options; a tap on one goes through Select,
 * which stores the id that OnSelectBtn later sends. An accepted pick is followed by a reload of
 * the matching player data, and success and failure both end in Close with their own message.
 */
#include "items/Shop/ShopChoosePanel.h"

#include "backend/Api/ApiExt.h"
#include "backend/Records/ShopRecords.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "foundation/Config/GameData.h"
#include "items/EquipmentContainer.h"
#include "items/ItemExt.h"
#include "items/Shop/ShopChooseOption.h"
#include "items/Shop/ShopPopups.h"
#include "items/Shop/ShopPostPacer.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

void ShopChoosePanel::Start() {
  Panel::Start();
  if (!btnSelect) return;
  btnSelect->onClick().RemoveAllListeners();
  btnSelect->onClick().AddListener([this] { engine::Forget(OnSelectBtn()); });
}

engine::Task<void> ShopChoosePanel::Setup(EChestType type) {
  ShowShopLoading();
  chestType = type;
  // A pick from an earlier Setup is dropped, as its option is about to be destroyed.
  rewardConfigId.reset();
  // Both kinds wait for the gear pictures, as a pick of either kind may follow the other.
  std::vector<engine::Task<void>> loads;
  if (equipmentDatabase) {
    for (const EquipmentConfig& entry : equipmentDatabase->ListEquipmentConfigs)
      loads.push_back(LoadItemLegendarySpriteAsync(entry.EquipmentData.Id));
  }
  // GearOptionIcon reads the cache without waiting, so the loads must finish before the options
  // are built. A failed load is only logged, and that option falls back to another picture.
  co_await engine::WhenAll(loads);
  BuildOptions();
  HideShopLoading();
}

void ShopChoosePanel::BuildOptions() {
  lstShopChooseOption.clear();
  if (optionContainer) {
    // Every child of the container is destroyed, so the option template must not be one of them.
    for (engine::Transform* child : optionContainer->children()) engine::Object::Destroy(&child->gameObject());
  }
  if (chestType == EChestType::character) {
    if (!characterDatabase) return;
    for (const ObjectData& hero : characterDatabase->objectsData) {
      if (hero.rarity != CharacterRarities::SuperRare) continue;
      AddOption(hero.configID, engine::ContentStore::ReadSprite(hero.characterIcon.iconSmall));
    }
    return;
  }
  if (!equipmentDatabase) return;
  for (const EquipmentConfig& entry : equipmentDatabase->ListEquipmentConfigs)
    AddOption(entry.EquipmentData.Id, GearOptionIcon(entry.EquipmentData.Id));
}

std::optional<engine::Sprite> ShopChoosePanel::GearOptionIcon(const std::string& configID) const {
  if (const engine::Sprite* cached = GameData::cachedGearSprites.TryGet(ItemExt::GearIconKey(configID, ItemRarities::Legendary)))
    return *cached;
  const EquipmentConfig* entry = equipmentDatabase ? equipmentDatabase->GetQuipmentConfigById(configID) : nullptr;
  if (entry == nullptr) return std::nullopt;
  // The first icon the store holds wins whatever its rarity, so the fallback picture need not be
  // the Legendary one.
  for (const auto& [rarity, spriteKey] : entry->EquipmentData.iconEquipDict) {
    if (auto sprite = engine::ContentStore::ReadSprite(spriteKey)) return sprite;
  }
  return std::nullopt;
}

void ShopChoosePanel::AddOption(std::string configId, std::optional<engine::Sprite> icon) {
  if (!shopChooseOption || !optionContainer) return;
  ShopChooseOption* option = engine::Instantiate(shopChooseOption.get(), optionContainer.get());
  if (option == nullptr) return;
  // The option's Awake fills in its button, so the copy is switched on before the button is read
  // below.
  option->gameObject().SetActive(true);
  option->Setup(chestType, std::move(configId), std::move(icon));
  option->DisableToggle();
  lstShopChooseOption.emplace_back(option);
  if (!option->button) return;
  engine::Ref<ShopChooseOption> tapped(option);
  option->button->onClick().AddListener([this, tapped] {
    if (tapped) Select(*tapped);
  });
}

// All ticks are cleared before one is set, which leaves a single tick and makes a second tap on
// the same option keep it.
void ShopChoosePanel::Select(ShopChooseOption& option) {
  for (const engine::Ref<ShopChooseOption>& other : lstShopChooseOption) {
    if (other) other->DisableToggle();
  }
  option.EnableToggle();
  rewardConfigId = option.RewardConfigId();
}

engine::Task<void> ShopChoosePanel::LoadItemLegendarySpriteAsync(std::string configID) {
  std::string key = ItemExt::GearIconKey(configID, ItemRarities::Legendary);
  // A cached picture ends the load at once, so opening the panel again does not fetch it twice.
  if (GameData::cachedGearSprites.TryGet(key) != nullptr) co_return;
  if (!equipmentDatabase || equipmentDatabase->GetQuipmentConfigById(configID) == nullptr) {
    engine::Debug::LogError("Null item: " + configID);
    co_return;
  }
  std::string spriteKey = ItemExt::GearIconSpriteKey(*equipmentDatabase, configID, ItemRarities::Legendary);
  bool loaded = false;
  // An empty sprite key skips the load and ends in the same error as a failed one.
  if (!spriteKey.empty()) loaded = (co_await ItemExt::LoadAndCacheGearIcon(key, std::move(spriteKey))).has_value();
  if (!loaded) engine::Debug::LogError("Failed to load sprite for " + key);
}

engine::Task<void> ShopChoosePanel::OnSelectBtn() {
  // The pick is out until its reload ends: a second tap meanwhile is ignored.
  std::optional<RequestLatch::Hold> taken = _selecting.TryTake();
  if (!taken) co_return;
  // Both callbacks below need the same hold, so it is shared; the latch stays taken until this
  // coroutine and the last copy of either callback have let go of it.
  auto hold = std::make_shared<RequestLatch::Hold>(std::move(*taken));
  ShowShopLoading();
  // With nothing ticked the pick goes without an id; the server refuses it and says so below.
  ShopChooseItemSender sender;
  sender.type = chestType;
  sender.configId = rewardConfigId.value_or(std::string());
  // Copied before the waits, because Setup can change chestType meanwhile and the reload has to
  // match the kind that was sent.
  const EChestType kind = chestType;
  co_await ShopPostPacer::WaitTurn(ApiTypes::ShopChooseItem);
  auto response = co_await ApiExt::SendRequest<std::string>(
      ApiExt::CreateApiRequest(ApiTypes::ShopChooseItem, ApiExt::WriteBody(sender), "application/json"));
  if (!ApiExt::IsSuccess(response)) {
    Close(kPickFailMessage);
    co_return;
  }
  Tessmor::UserDataLoader* loader = Tessmor::UserDataLoader::GetInstance();
  // The server has already accepted the pick at this point, so the player gets the reload message
  // rather than the pick failure.
  if (loader == nullptr) {
    OnFailUpdateData();
    co_return;
  }
  engine::Ref<ShopChoosePanel> self(this);
  auto done = [self, hold] {
    if (self) self->OnSuccessUpdateData();
  };
  auto failed = [self, hold] {
    if (self) self->OnFailUpdateData();
  };
  // Only the data of the picked kind is reloaded. The coroutine ends here without waiting, and the
  // callbacks close the panel.
  if (kind == EChestType::character) {
    loader->GetOwnedCharacterData(done, failed);
  } else {
    loader->GetUserItemData(done, failed);
  }
}

void ShopChoosePanel::OnSuccessUpdateData() { Close(kReceivedMessage); }

void ShopChoosePanel::OnFailUpdateData() { Close(kReloadFailMessage); }

// Shared ending for a refused pick, a failed reload and a success; the loading display is taken
// down in each case.
void ShopChoosePanel::Close(const char* message) {
  HideShopLoading();
  ShowShopMessage(message);
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<ShopChoosePanel>();
}

}  // namespace OrvaneTeam
