/*
 * Shows one tower's next floor and rewards, starts that floor, or sweeps the last one won for a
 * ticket. A sweep sets _sweeping and posts the request; the answer goes to OnSweepReply, which
 * pays the rewards, or to OnSweepFailed. A clear refusal ends there, but an unclear outcome leads
 * to ReloadAfterLostSweep, which takes tickets and currencies from the server. _sweeping stays set
 * along the whole path, and each end must clear it or no further sweep can start.
 */
#include "items/Dungeon/EnterDungeonUI.h"

#include <fmt/format.h>

#include "backend/DB/DBHandler.h"
#include "backend/Records/ServerRecords.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDungeon.h"
#include "items/CurrencyExt.h"
#include "foundation/Energy/EnergyManager.h"
#include "items/Dungeon/DungeonPanel.h"
#include "items/Dungeon/DungeonSimpleReward.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {
namespace {

struct SweepDungeonBody {
  int adventureType = 0;
  int amountSweep = 1;
};
ENGINE_JSON(SweepDungeonBody, adventureType, amountSweep)

void SetSprite(const engine::Ref<engine::Image>& image, const engine::Sprite& sprite) {
  if (image) image->SetSprite(sprite);
}

// Replaces the listeners instead of adding one, because Show binds the same buttons on each
// opening. The action is a plain function pointer, so it cannot capture; it gets the view as its
// argument once the Ref has resolved.
void Bind(const engine::Ref<engine::Button>& button, engine::Ref<EnterDungeonUI> self,
          void (*action)(EnterDungeonUI&)) {
  if (!button) return;
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener([self, action] {
    if (EnterDungeonUI* view = self.get()) action(*view);
  });
}

}  // namespace

void EnterDungeonUI::Show(DungeonType dungeonType) {
  _dungeonType = dungeonType;
  gameObject().SetActive(true);
  // d is the number of floors won and also the zero-based index of the next one; n is the number
  // of floors. With d = 3 the sweep button names floor 3 and the next button floor 4.
  const auto [d, n] = DungeonPanel::GetProgress(dungeonType);
  if (_titleTxt) _titleTxt->SetText(fmt::format("Dungeon - {}", engine::EnumToString(dungeonType)));
  if (_previousDayTxt) _previousDayTxt->SetText(fmt::format("Sweep\nFloor {}", d));
  if (_nextDayTxt) _nextDayTxt->SetText(fmt::format("Floor {}", d + 1));
  const auto index = static_cast<std::size_t>(dungeonType);
  // A tower without its own artwork keeps the sprites already there.
  if (index < _modeUIInfos.size()) {
    SetSprite(_titleBG, _modeUIInfos[index].title);
    SetSprite(_bannerBG, _modeUIInfos[index].banner);
    SetSprite(_ticketBG, _modeUIInfos[index].ticket);
  }
  if (_dayCountTxt) _dayCountTxt->SetText(std::to_string(n));
  if (_floorTxt) _floorTxt->SetText(fmt::format("Floor {}", d + 1));
  RefreshWhenDataChanged();

  const std::vector<RewardData> rewards = DungeonPanel::GetRewardDatas(dungeonType);
  for (std::size_t i = 0; i < _rewardUIs.size(); ++i) {
    DungeonSimpleReward* tile = _rewardUIs[i].get();
    if (tile == nullptr) continue;
    // Spare tiles are switched off and needed ones back on, since the previous tower may have had
    // a different number of rewards.
    tile->gameObject().SetActive(i < rewards.size());
    if (i >= rewards.size()) continue;
    const auto icon = _rewardIconData.find(rewards[i].reward_type);
    tile->Setup(icon != _rewardIconData.end() ? std::optional(icon->second) : std::nullopt,
                static_cast<int>(rewards[i].amount));
  }

  engine::Ref<EnterDungeonUI> self(this);
  // Nothing can be swept before the first win, and with d == n there is no next floor to enter.
  if (_previousDayBtn) _previousDayBtn->gameObject().SetActive(d > 0);
  if (_nextDayBtn) _nextDayBtn->gameObject().SetActive(d < n);
  Bind(_previousDayBtn, self, [](EnterDungeonUI& view) { view.SweepPreviousDayReward(); });
  Bind(_nextDayBtn, self, [](EnterDungeonUI& view) {
    // The progress is read at the tap, so it may be newer than what Show drew.
    view.EnterDungeon(view._dungeonType, DungeonPanel::GetProgress(view._dungeonType).first);
  });
  Bind(_backBtn, self, [](EnterDungeonUI& view) { view.BackBtnPressed(); });
}

void EnterDungeonUI::RefreshWhenDataChanged() {
  if (_ticketTxt) _ticketTxt->SetText(fmt::format("{}/2", DungeonPanel::GetTicketCount(_dungeonType)));
}

void EnterDungeonUI::Hide() { gameObject().SetActive(false); }

void EnterDungeonUI::EnterDungeon(DungeonType dungeonType, int dayIndex) {
  if (dayIndex < 0 || DungeonPanel::GetTicketCount(dungeonType) <= 0) return;
  if (EnergyManager* energy = EnergyManager::GetInstance())
    energy->TryStartGame(BattleInfo(BattleMode::Dungeon, dungeonType, dayIndex));
}

void EnterDungeonUI::SweepPreviousDayReward() {
  if (_sweeping || DungeonPanel::GetTicketCount(_dungeonType) <= 0) return;
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) return;
  // Set before the request goes out, so a second tap cannot sweep again while the answer is
  // pending.
  _sweeping = true;
  engine::Ref<EnterDungeonUI> self(this);
  // Captured now because the view may show another tower by the time the answer arrives; the
  // ticket belongs to this one.
  const DungeonType dungeonType = _dungeonType;
  db->Post(
      DBHandler::API_ADDRESS + DBHandler::API_DUNGEON_SWEEP, SweepDungeonBody{static_cast<int>(dungeonType), 1},
      [self, dungeonType](const std::string& reply) {
        if (EnterDungeonUI* view = self.get()) view->OnSweepReply(dungeonType, reply);
      },
      [self](const std::string& reply) {
        if (EnterDungeonUI* view = self.get()) view->OnSweepFailed(reply);
      });
}

// None for unreadable text, for a code other than success and for a success without data, so the
// caller has a single failure case.
std::optional<std::vector<ServerItem>> EnterDungeonUI::ParseSweepReply(const std::string& reply) {
  ServerDataCallback<std::vector<ServerItem>> envelope;
  std::string error;
  if (!engine::json::TryParse(reply, envelope, error) || envelope.code != DBHandler::CODE_SUCCESS) return std::nullopt;
  return std::move(envelope.data);
}

void EnterDungeonUI::OnSweepReply(DungeonType dungeonType, const std::string& reply) {
  std::optional<std::vector<ServerItem>> rewards = ParseSweepReply(reply);
  if (!rewards) {
    // _sweeping is left set here; OnSweepFailed decides when to clear it.
    OnSweepFailed(reply);
    return;
  }
  _sweeping = false;
  if (ShopRewardPanel* popup = ShopRewardPanel::Open()) {
    popup->ShowAndEarnRewards(*rewards, nullptr);
  } else {
    // With no popup to show them, the rewards are still credited.
    ShopRewardPanel::EarnRewards(*rewards);
  }
  // Updates the local record to match the sweep, but only while it still counts a ticket. The
  // redraw follows, so the labels show the new count.
  if (PlayerDungeonMode* mode = DungeonPanel::Mode(dungeonType); mode != nullptr && mode->numberTicket > 0)
    mode->OnSweepPreviousDayReward();
  DungeonPanel::OnDungeonDataChanged();
}

namespace {
void ShowMessage(const std::string& text) {
  HUDSystem* hud = HUDSystem::Existing();
  if (ShowMessagePanel* box = hud ? hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true) : nullptr)
    box->Show(text, nullptr);
}
}  // namespace

void EnterDungeonUI::OnSweepFailed(const std::string& reply) {
  engine::Debug::LogError("API DUNGEON SWEEP FAIL: " + reply);
  // An envelope with an error code is the server's refusal: it did nothing. Anything else (no answer, a cut or
  // unreadable one, a success without its rewards): the server may have spent the ticket and paid.
  ServerDataCallback<engine::json::Value> envelope;
  std::string error;
  // Code 0 is not taken as a refusal either and goes on to the reload.
  if (engine::json::TryParse(reply, envelope, error) && envelope.code != 0 &&
      envelope.code != DBHandler::CODE_SUCCESS) {
    _sweeping = false;
    ShowMessage(kSweepFailMessage);
    return;
  }
  ReloadAfterLostSweep();
}

// Settles an unclear sweep by fetching the user data instead of guessing what was spent. _sweeping
// stays set until the fetch ends, so no new sweep starts from doubtful numbers.
void EnterDungeonUI::ReloadAfterLostSweep() {
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) {
    _sweeping = false;
    ShowMessage(kSweepLostUnreloadedMessage);
    return;
  }
  engine::Ref<EnterDungeonUI> self(this);
  // Applied even when the screen has closed meanwhile: the wallet and the tickets are the player's.
  auto apply = [self](const std::string& body) {
    MessageUserDataCallback message;
    std::string error;
    const bool read = engine::json::TryParse(body, message, error) && message.code == DBHandler::CODE_SUCCESS &&
                      message.data && message.data->dataStorage;
    // Tickets and currencies are taken over separately, so an answer holding only one of them
    // leaves the other as it was. The labels are redrawn after both.
    if (read && PlayerData::storageData) {
      const auto& stored = *message.data->dataStorage;
      if (stored.userDungeonData) PlayerData::storageData->dungeon = std::make_shared<PlayerDungeon>(*stored.userDungeonData);
      if (stored.currencies) CurrencyExt::SetCurrency(*stored.currencies);
      DungeonPanel::OnDungeonDataChanged();
    }
    // Cleared whether or not the answer could be read, so the player can try again; only the
    // message differs.
    if (EnterDungeonUI* view = self.get()) view->_sweeping = false;
    ShowMessage(read ? kSweepLostMessage : kSweepLostUnreloadedMessage);
  };
  // A failed fetch changes nothing locally; it only frees the button and says that the state could
  // not be reloaded.
  db->Get(DBHandler::ConfigAPI(DBHandler::API_GET_USER_DATA, "", ""), apply, [self](const std::string&) {
    if (EnterDungeonUI* view = self.get()) view->_sweeping = false;
    ShowMessage(kSweepLostUnreloadedMessage);
  });
}

}  // namespace OrvaneTeam
