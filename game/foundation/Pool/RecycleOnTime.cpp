/*
 * Runs one named timer that calls Recycle on the object's IObjectInPool; arming it again replaces
 * the pending one, so the latest delay counts.
 */
#include "foundation/Pool/RecycleOnTime.h"

#include "engine/core/GameObject.h"
#include "foundation/Pool/IObjectInPool.h"

namespace OrvaneTeam {

void RecycleOnTime::SetRecycle(float time) {
  CancelInvoke("Recycle");
  Invoke("Recycle", [this] { Recycle(); }, time);
}

void RecycleOnTime::CancelRecycle() { CancelInvoke("Recycle"); }

void RecycleOnTime::Recycle() {
  if (auto* inPool = GetComponent<IObjectInPool>()) inPool->Recycle();
}

}  // namespace OrvaneTeam
