#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "foundation/Config/RewardData.h"
#include "foundation/Data/BattleInfo.h"
#include "items/ServerItem.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class DungeonSimpleReward;

// The sprites of one tower's detail view.
struct ModeUIInfo {
  engine::Sprite title, banner, ticket;
};

// A tower's detail view: the floor to fight, the tickets, the floor's reward preview, Sweep (the last floor won)
// and Enter (the next floor).
class EnterDungeonUI : public engine::Behaviour {
 public:
  static constexpr const char* kSweepFailMessage = "Cannot sweep the dungeon for some reason! Please try again later";
  // The answer did not arrive (or could not be read) after the server may have swept: the tickets and the wallet
  // are read again from the server before the player is asked to try again.
  static constexpr const char* kSweepLostMessage =
      "The server's answer to the sweep was lost. Your tickets and coins have been reloaded from the server: "
      "check them before you try again.";
  static constexpr const char* kSweepLostUnreloadedMessage =
      "The server's answer to the sweep was lost and the server cannot be reached now: your tickets and coins "
      "may have changed. Please try again later.";

  std::map<RewardType, engine::Sprite> _rewardIconData;
  engine::Ref<engine::Text> _titleTxt;
  engine::Ref<engine::Button> _previousDayBtn;
  engine::Ref<engine::Text> _previousDayTxt;
  engine::Ref<engine::Button> _nextDayBtn;
  engine::Ref<engine::Text> _nextDayTxt;
  engine::Ref<engine::Button> _backBtn;
  engine::Ref<engine::Image> _titleBG, _bannerBG, _ticketBG;
  engine::Ref<engine::Text> _dayCountTxt, _floorTxt, _ticketTxt;
  std::vector<engine::Ref<DungeonSimpleReward>> _rewardUIs;
  std::vector<ModeUIInfo> _modeUIInfos;
  DungeonType _dungeonType = DungeonType::Treasure;

  void Show(DungeonType dungeonType);
  void RefreshWhenDataChanged();
  // One sweep in flight; with no ticket nothing is sent. A refusal or a failed transfer tells the player and
  // spends nothing.
  void SweepPreviousDayReward();
  // Starts floor `dayIndex` of the tower, only for an index of 0 or more and with a ticket in hand.
  void EnterDungeon(DungeonType dungeonType, int dayIndex);
  void BackBtnPressed() { Hide(); }
  void Hide();
  bool Sweeping() const { return _sweeping; }
  // The rewards of an accepted sweep reply; none for a refusal, an unreadable reply or one without a list.
  static std::optional<std::vector<ServerItem>> ParseSweepReply(const std::string& reply);

 private:
  void OnSweepReply(DungeonType dungeonType, const std::string& reply);
  void OnSweepFailed(const std::string& reply);
  // After a lost answer: reads the tickets and the wallet from the server, then tells the player.
  void ReloadAfterLostSweep();
  bool _sweeping = false;
};

}  // namespace OrvaneTeam
