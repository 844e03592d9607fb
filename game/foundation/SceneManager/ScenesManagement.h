/*
 * Declares the scene switcher, reached through the singleton base's GetInstance(). Callers start a
 * load by scene name and get no handle back, since the routine itself is private.
 */
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "foundation/SceneManager/LoadingPanel.h"
#include "foundation/Singletons/PersistantAndSingletonBehavior.h"

// The persistent scene switcher of the bootstrap scene; it owns the loading panel.
class ScenesManagement : public OrvaneTeam::PersistantAndSingletonBehavior<ScenesManagement> {
 public:
  engine::Ref<LoadingPanel> loadingPanel;
  engine::Ref<engine::GameObject> LoginAndRegisterGroup;

  // Gives nullptr when no panel is set or it has been destroyed, so callers must check.
  LoadingPanel* GetLoadingPanel() const { return loadingPanel.get(); }

  void OpenServicesScene();
  void LoadSingleSceneByName(std::string sceneName, bool useLoadingScreen);
  void LoadAddictiveSceneByName(std::string sceneName, bool useLoadingScreen);

 private:
  engine::Routine SceneSequence(std::string sceneName, engine::LoadSceneMode mode, bool useLoadingScreen);
};
