/*
 * Opens the services scene one frame after the switcher is first seen; checking before the yield
 * means at least one frame passes.
 */
#include "backend/Startup/InitManager.h"

#include "foundation/SceneManager/ScenesManagement.h"

void InitManager::Start() { StartRoutine(WaitForSwitcher()); }

engine::Routine InitManager::WaitForSwitcher() {
  while (true) {
    const bool found = ScenesManagement::GetInstance() != nullptr;
    co_await engine::NextFrame{};
    if (found) break;
  }
  // Looked up again because the switcher may have gone during that frame.
  if (ScenesManagement* scenes = ScenesManagement::GetInstance()) scenes->OpenServicesScene();
}
