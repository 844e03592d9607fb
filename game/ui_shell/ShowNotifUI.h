#pragma once
#include <deque>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "foundation/Singletons/SingletonBehavior.h"

namespace OrvaneTeam {

// The locked-feature toast (not a panel): each call shows one toast for 1 s of game time; spare toasts are
// kept for reuse.
class ShowNotifUI : public SingletonBehavior<ShowNotifUI> {
 public:
  // The toast template (a template prototype or a copy of one); its first child carries the text.
  engine::GameObject* NotifLock = nullptr;
  std::deque<engine::Ref<engine::GameObject>> notifPool;

  void OnBtnLockShowNotif(std::string description);
  engine::GameObject* GetNotifLock();
  engine::Routine HideNotifLockAfterDelay(float delay, engine::Ref<engine::GameObject> notif);
  void ReturnNotifLock(engine::GameObject* notif);

  static constexpr float kShowSeconds = 1.0f;
};

}  // namespace OrvaneTeam
