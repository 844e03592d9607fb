/*
 * Tracks tagged actors inside a trigger capsule and tells the registered handlers when they enter,
 * stay for whole rate intervals and leave. StartRegion arms the region; until then triggers and
 * fixed steps are ignored. The trigger callbacks keep a map of actors by instance ID, CountTime
 * advances the counters in it, and reports go out through ForEachHandler. OnDisable disarms the
 * region and drops the handlers, so both must be set up again before reuse.
 */
#include "combat/SkillSystem/SkillActive/SkillObjects/RegionEffectApplier.h"

#include <algorithm>
#include <cmath>

#include "combat/Actor/ActorController.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {
namespace {

constexpr float kTimeSlack = 1e-4f;

}  // namespace

void RegionEffectApplier::Awake() {
  _capsuleCollider = gameObject().GetComponent<engine::CapsuleCollider>();
  if (engine::CapsuleCollider* capsule = _capsuleCollider.get()) capsule->SetHeight(capsuleHeight);
}

void RegionEffectApplier::StartRegion(float radius, std::string objectTag, float timeRate) {
  // Written as a negation so that NaN is refused too; a refused call leaves the earlier settings
  // as they were.
  if (!(timeRate > 0.0f)) {
    // No whole multiples of a rate of 0 exist: such a region would report without end.
    engine::Debug::LogWarning("RegionEffectApplier: rate " + std::to_string(timeRate) + " refused on " +
                              gameObject().name());
    return;
  }
  _objectTag = std::move(objectTag);
  _timeRate = timeRate;
  if (engine::CapsuleCollider* capsule = _capsuleCollider.get()) capsule->SetRadius(radius);
  _ready = true;
}

void RegionEffectApplier::AddEffectHandle(IOnEffectRegionApplier* effectHandle) {
  if (effectHandle == nullptr) return;
  for (const auto& handler : _onEffectRegions)
    if (handler == effectHandle) return;
  _onEffectRegions.emplace_back(effectHandle);
}

void RegionEffectApplier::RemoveEffectHandle(IOnEffectRegionApplier* effectHandle) {
  std::erase_if(_onEffectRegions, [&](const auto& handler) { return handler == effectHandle; });
}

template <class F>
void RegionEffectApplier::ForEachHandler(F&& call) {
  // From the last added to the first; a handler that is gone is dropped.
  for (std::size_t i = _onEffectRegions.size(); i-- > 0;) {
    // A callback may shrink the list: if the call at index 2 leaves one entry, index 1 is skipped
    // and index 0 still runs.
    if (i >= _onEffectRegions.size()) continue;
    IOnEffectRegionApplier* handler = _onEffectRegions[i].get();
    if (handler == nullptr) {
      _onEffectRegions.erase(_onEffectRegions.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    call(*handler);
  }
}

void RegionEffectApplier::FixedUpdate() {
  if (_ready) CountTime(engine::Time::deltaTime());
}

void RegionEffectApplier::CountTime(float deltaTime) {
  // A handler may change the region (an actor dies, the skill ends it): walk a snapshot of who is inside.
  std::vector<int> ids;
  ids.reserve(_listActorsInRegion.size());
  for (const auto& [id, data] : _listActorsInRegion) ids.push_back(id);
  for (int id : ids) {
    // Looked up afresh, since a report for an earlier id may have erased this entry.
    auto it = _listActorsInRegion.find(id);
    if (it == _listActorsInRegion.end()) continue;
    ActorController* actor = it->second.actorController.get();
    // A skipped actor keeps its entry and counter, so counting resumes where it stopped.
    if (actor == nullptr || actor->CurrentHealth() < 1.0f || !actor->gameObject().CompareTag(_objectTag)) continue;
    ActorData& data = it->second;
    data.timeCounter += deltaTime;
    // Fifty steps of 0.02 s add up to a hair under 1 s: within kTimeSlack of a multiple counts as there.
    if (data.timeCounter + kTimeSlack < _timeRate) continue;
    // With a rate of 0.5 and a counter of 1.2, floor(2.4) * 0.5 reports 1.0 and keeps 0.2. The
    // slack can push the remainder just below 0, hence the clamp.
    const float timePassed = std::floor((data.timeCounter + kTimeSlack) / _timeRate) * _timeRate;
    data.timeCounter = std::max(0.0f, data.timeCounter - timePassed);
    ForEachHandler([&](IOnEffectRegionApplier& handler) { handler.OnEnterEffectRegion(actor, timePassed); });
    // A handler may have disabled the region, which has already sent the exit reports.
    if (!_ready) return;
  }
}

void RegionEffectApplier::OnTriggerEnter(engine::Collider& other) {
  if (!_ready) return;
  engine::GameObject& go = other.gameObject();
  if (!go.CompareTag(_objectTag)) return;
  ActorController* actor = go.GetComponent<ActorController>();
  if (actor == nullptr) return;
  // An actor already in the map keeps its counter and is not reported as entering again.
  if (!_listActorsInRegion.try_emplace(actor->GetInstanceID(), ActorData{0.0f, engine::Ref<ActorController>(actor)})
           .second)
    return;
  ForEachHandler([&](IOnEffectRegionApplier& handler) { handler.OnEnterEffectRegion(actor, 0.0f); });
}

void RegionEffectApplier::OnTriggerExit(engine::Collider& other) {
  // The tag is not checked here: an actor whose tag changed while inside still gets its exit
  // report.
  if (!_ready) return;
  ActorController* actor = other.gameObject().GetComponent<ActorController>();
  if (actor == nullptr || _listActorsInRegion.erase(actor->GetInstanceID()) == 0) return;
  ForEachHandler([&](IOnEffectRegionApplier& handler) { handler.OnExitEffectRegion(actor); });
}

void RegionEffectApplier::OnDisable() {
  _ready = false;
  // Moved out first, so that handlers cannot alter the map being walked. The handlers are cleared
  // last because they still receive these exits.
  auto inside = std::move(_listActorsInRegion);
  _listActorsInRegion.clear();
  for (auto& [id, data] : inside)
    if (ActorController* actor = data.actorController.get())
      ForEachHandler([&](IOnEffectRegionApplier& handler) { handler.OnExitEffectRegion(actor); });
  _onEffectRegions.clear();
}

}  // namespace OrvaneTeam
