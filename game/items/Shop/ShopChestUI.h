#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/time/Task.h"
#include "ui_shell/RequestLatch.h"
#include "foundation/Config/ChestConfig.h"
#include "items/Rewards/SpriteInt.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

enum class EOpenChestAmount : int32_t;
enum class QuestKey : int32_t;
struct ShopOpenChestData;
class ShopGachaZone;

// One chest tile: opens one or ten chests of its kind with owned chests, the free single opening or gems. The
// opening counters and quest reports are counted only once the server has accepted the opening.
class ShopChestUI : public engine::Behaviour {
 public:
  static constexpr const char* kFreeText = "Free";
  static constexpr const char* kOpenFailMessage = "Cannot open chest for some reason!";
  static constexpr const char* kNothingMessage = "Oops! Cannot receive rewards for some reason!";

  engine::Ref<engine::Button> _x1Btn;
  engine::Ref<engine::Text> _x1PriceTxt;
  engine::Ref<engine::Button> _x10Btn;
  engine::Ref<engine::Text> _x10PriceTxt;
  int32_t _x1Price = 0;
  int32_t _x10Price = 0;
  bool _rareOrNormal = false;
  ChestConfig _chestConfig;
  engine::Ref<engine::Image> get1Icon;
  engine::Ref<engine::Image> get10Icon;
  std::optional<engine::Sprite> chestIcon;
  std::optional<engine::Sprite> gemIcon;
  engine::Ref<engine::GameObject> notix1;
  engine::Ref<engine::GameObject> notix10;
  engine::Ref<ShopGachaZone> _shopGachaZone;
  int32_t chestAmount = 0;

  virtual bool IsX1FreeNow() = 0;
  virtual void OnClaimX1Free() = 0;

  OrvaneTeam::ChestID ChestID() const { return _chestConfig.ChestID(); }
  EChestType ChestType() const { return _chestConfig.ChestType(); }
  EChestRarity ChestRarity() const { return _chestConfig.ChestRarity(); }
  engine::Button* X1Btn() const { return _x1Btn.get(); }

  void OnShow(ShopGachaZone& shopGachaZone);
  void Refresh();
  void OnX1BtnPressed();
  void OnX10BtnPressed();
  engine::Task<void> OpenChestAsync(EChestType chestType, EChestRarity chestRarity, EOpenChestAmount amount,
                                    std::function<void()> onSuccessOpenChest, RequestLatch::Hold hold);
  // True from a tap on either opening until its answer is applied or refused.
  bool Opening() const { return _opening.busy(); }
  void RewardHandle(const ShopOpenChestData& shopOpenChestData);

  // The tiles a chest answer shows: currencies (coin, gem, meat, hammer), then gear, then heroes.
  static std::vector<SpriteInt> RewardTiles(const ShopOpenChestData& data);
  // The quest a chest's opening reports.
  static QuestKey QuestFor(OrvaneTeam::ChestID chestID);
  // The kind of a chest id: item rare 0, item normal 1, character rare 2, character normal 3.
  static EChestType TypeOf(OrvaneTeam::ChestID chestID);
  static EChestRarity RarityOf(OrvaneTeam::ChestID chestID);
  static OrvaneTeam::ChestID IdOf(EChestType type, EChestRarity rarity);

 private:
  RequestLatch _opening;
  // What an accepted opening counts on the device: the opening counters, one quest step per chest and, for a
  // free single opening, the local free-chest counter.
  void CountAcceptedOpening(int openings, bool tookFreeOpening);
  void RefreshZone();
};

}  // namespace OrvaneTeam
