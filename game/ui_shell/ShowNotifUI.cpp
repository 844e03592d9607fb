/*
 * Shows short toasts and recycles their objects through a pool. OnBtnLockShowNotif takes a toast
 * from GetNotifLock, writes its text and starts a routine that hides it after the delay and puts
 * it back. Calls overlap freely: a second one 0.3 s after the first finds that toast still out of
 * the pool and uses another.
 */
#include "ui_shell/ShowNotifUI.h"

#include "engine/core/Templates.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

engine::GameObject* ShowNotifUI::GetNotifLock() {
  while (!notifPool.empty()) {
    engine::Ref<engine::GameObject> spare = notifPool.front();
    notifPool.pop_front();
    // A pooled toast may have been destroyed in the meantime; its empty reference is dropped and
    // the next one tried.
    if (!spare) continue;
    spare->SetActive(true);
    return spare.get();
  }
  if (NotifLock == nullptr) return nullptr;
  // The copy becomes a sibling of this object, not its child.
  engine::GameObject* toast = engine::Instantiate(NotifLock, transform().parent());
  if (toast != nullptr) toast->SetActive(true);
  return toast;
}

void ShowNotifUI::OnBtnLockShowNotif(std::string description) {
  engine::GameObject* toast = GetNotifLock();
  if (toast == nullptr) return;
  if (toast->transform().childCount() > 0)
    if (auto* text = toast->transform().GetChild(0)->gameObject().GetComponent<engine::Text>())
      text->SetText(std::move(description));
  StartRoutine(HideNotifLockAfterDelay(kShowSeconds, engine::Ref<engine::GameObject>(toast)));
}

engine::Routine ShowNotifUI::HideNotifLockAfterDelay(float delay, engine::Ref<engine::GameObject> notif) {
  co_await engine::WaitForSeconds{delay};
  // The Ref is tested again because the toast can be destroyed during the wait.
  if (notif) ReturnNotifLock(notif.get());
}

void ShowNotifUI::ReturnNotifLock(engine::GameObject* notif) {
  if (notif == nullptr) return;
  notif->SetActive(false);
  notifPool.emplace_back(notif);
}

}  // namespace OrvaneTeam
