/*
 * Starts scene loads as routines on this persistent object, so a single-mode load does not destroy
 * the object running them. Both load methods end in SceneSequence and differ only in mode. The
 * sequence finishes one frame after the load and leaves the loading panel as it is, so hiding it
 * is up to the caller.
 */
#include "foundation/SceneManager/ScenesManagement.h"

#include <memory>

#include "foundation/SceneManager/SceneNames.h"

void ScenesManagement::OpenServicesScene() {
  if (LoadingPanel* panel = loadingPanel.get()) panel->ShowLoading();
  // The panel is already shown, so false skips the half-second wait and the first step of the bar.
  LoadSingleSceneByName(SceneNames::Services, false);
}

void ScenesManagement::LoadSingleSceneByName(std::string sceneName, bool useLoadingScreen) {
  StartRoutine(SceneSequence(std::move(sceneName), engine::LoadSceneMode::Single, useLoadingScreen));
}

void ScenesManagement::LoadAddictiveSceneByName(std::string sceneName, bool useLoadingScreen) {
  StartRoutine(SceneSequence(std::move(sceneName), engine::LoadSceneMode::Additive, useLoadingScreen));
}

engine::Routine ScenesManagement::SceneSequence(std::string sceneName, engine::LoadSceneMode mode,
                                                bool useLoadingScreen) {
  if (useLoadingScreen) {
    if (LoadingPanel* panel = loadingPanel.get()) panel->ShowLoading();
    co_await engine::WaitForSecondsRealtime{0.5f};
    // The Ref is read again because the panel may have been destroyed during the wait. The bar
    // goes from 0 to 0.2 here.
    if (LoadingPanel* panel = loadingPanel.get()) panel->IncreasePercent(0.2f);
  }
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName, mode);
  while (!load->isDone()) co_await engine::NextFrame{};
  co_await engine::NextFrame{};
}
