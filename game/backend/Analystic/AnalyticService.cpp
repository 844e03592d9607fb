/*
 * Keeps a static list of senders and passes each event to them in order. Default parameters are
 * built on request by an updater and are not added by SendEvent, so the caller passes on what it
 * wants sent. A static reset drops the senders and the updater, which must then be registered
 * again.
 */
#include "backend/Analystic/AnalyticService.h"

#include <algorithm>
#include <vector>

#include "engine/core/StaticRegistry.h"

namespace Tessmor {
namespace {

struct State {
  // Plain pointers that are not owned here; a sender must be removed before it is destroyed.
  std::vector<IAnalyticSender*> analyticSenders;
  EventValues analyticParams;
  AnalyticService::ParamsUpdater defaultParameterUpdater;
};
State& S() {
  static State state;
  return state;
}
const engine::StaticResetHook kResetHook{[] { S() = State{}; }};

}  // namespace

void AnalyticService::AddSender(IAnalyticSender* analyticSender) {
  if (analyticSender == nullptr) return;
  // Adding a listed sender again moves it to the end: a, b becomes b, a.
  RemoveSender(analyticSender);
  S().analyticSenders.push_back(analyticSender);
}

void AnalyticService::RemoveSender(IAnalyticSender* analyticSender) {
  auto& senders = S().analyticSenders;
  senders.erase(std::remove(senders.begin(), senders.end(), analyticSender), senders.end());
}

void AnalyticService::SetParamsUpdater(ParamsUpdater updater) { S().defaultParameterUpdater = std::move(updater); }

EventValues& AnalyticService::GetDefaultParams() {
  auto& s = S();
  // Each call empties the map that earlier callers may still hold by reference.
  s.analyticParams.clear();
  if (s.defaultParameterUpdater) s.defaultParameterUpdater(s.analyticParams);
  return s.analyticParams;
}

void AnalyticService::SendEvent(const std::string& evtName, const EventValues& evtParams) {
  // A copy, so a sender may register or leave during the call.
  const std::vector<IAnalyticSender*> senders = S().analyticSenders;
  for (IAnalyticSender* sender : senders) sender->OnSendEvent(evtName, evtParams);
}

std::string AnalyticService::GetFormatParams(const EventValues* evtParams) {
  if (evtParams == nullptr) return "";
  std::string text;
  for (const auto& [key, value] : *evtParams) text += key + "=" + value + "|";
  return text;
}

int AnalyticService::senderCount() { return static_cast<int>(S().analyticSenders.size()); }

}  // namespace Tessmor
