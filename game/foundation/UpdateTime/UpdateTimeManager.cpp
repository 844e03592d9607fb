#include "foundation/UpdateTime/UpdateTimeManager.h"

#include "foundation/UpdateTime/UpdateTimeExt.h"

namespace OrvaneTeam {

void UpdateTimeManager::Awake() {
  SingletonMonoDontDestroy<UpdateTimeManager>::Awake();
  // A second manager is on its way out with its object; only the instance hosts the beat.
  if (IsTheInstance()) UpdateTimeExt::Init(this);
}

void UpdateTimeManager::OnApplicationPause(bool pause) {
  if (IsTheInstance()) UpdateTimeExt::OnApplicationPause(pause);
}

}  // namespace OrvaneTeam
