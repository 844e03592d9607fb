#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/Task.h"
#include "guild/GuildRecords.h"
#include "ui_shell/RequestLatch.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;

// One guild of the guild list: emblem, level, name, members, power, and Join (open guilds) or Request (closed).
class GuildListItemUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> guildIcon;
  engine::Ref<engine::Text> guildLevel;
  engine::Ref<engine::Text> guildName;
  engine::Ref<engine::Text> guildMember;
  engine::Ref<engine::Text> guildPower;
  engine::Ref<ButtonBase> btnRequest;
  engine::Ref<ButtonBase> btnJoin;
  GuildJsonData guildData;

  void Awake() override;
  // Fills the row for a guild. A pooled row shown for another guild gets its buttons back: a request pending
  // for the guild it showed before is no reason to block this one.
  void Init(const GuildJsonData& data);

  void OnJoinClicked();
  void OnRequestClicked();
  // True while the row's join or request is out. A refill of the list gives the buttons back, never a second
  // request meanwhile.
  bool InFlight() const { return _sending.busy(); }

 private:
  engine::Task<void> Join();
  engine::Task<void> Request();

  RequestLatch _sending;
};

}  // namespace OrvaneTeam
