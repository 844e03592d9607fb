#include "foundation/Contexts/GameContext.h"

#include "backend/ABTest/ABService.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "foundation/AppUpdate/CheckAppUpdate.h"
#include "foundation/Contexts/IMainContext.h"
#include "foundation/Loaders/DataLoader.h"
#include "foundation/Pool/IObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

void GameContext::Awake() {
  if (auto* pool = gameObject().GetComponent<IObjectPool>()) ObjectPoolExt::Init(pool);
  _gameContext = gameObject().GetComponent<IMainContext>();
  if (_gameContext != nullptr) _gameContext->InitContext();
}

void GameContext::Start() { StartRoutine(StartSequence()); }

engine::Routine GameContext::StartSequence() {
  // The shipped build runs silent; a development build keeps its log.
  if (!engine::Application::isDevelopmentBuild()) engine::Debug::SetEnabled(false);
  engine::Application::SetTargetFrameRate(targetFPS);
  engine::Screen::SetSleepTimeout(sleepTimeout);
  // Fetch remote configuration now, so the start-up waits for it only as long as the fetch takes.
  Tessmor::ABService::Init();
  co_await CheckAppUpdate::CheckNewAppUpdateRoutine(this);
  co_await engine::WaitForEndOfFrame{};
  DataLoader::Init();
  engine::Debug::Log("Start game load");
  if (!haveNewUpdate && _gameContext != nullptr) _gameContext->StartGame();
}

void GameContext::OnDestroy() { engine::Screen::SetSleepTimeout(engine::Screen::SystemSetting); }

}  // namespace OrvaneTeam
