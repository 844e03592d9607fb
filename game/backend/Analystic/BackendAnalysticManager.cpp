/*
 * Turns game events into numbered queue entries and posts them to the collector as JSON arrays. An
 * event past the threshold or a flush request leads to PostBatch, which copies entries from the
 * front of the queue and leaves them there until the reply. The reply enters through OnDelivered,
 * which removes them and may start the next batch, or through OnFailed, which schedules a retry.
 * inFlightUpTo_ ties these paths together: it is set before the transfer starts, and callers check
 * it before PostBatch so that two batches do not overlap.
 */
#include "backend/Analystic/BackendAnalysticManager.h"

#include <stdexcept>

#include "backend/DB/DBHandler.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "foundation/Data/PlayerData.h"

namespace Tessmor {
namespace {

constexpr const char* kDefaultCollectorAddress = "http://127.0.0.1:8081/";
constexpr const char* kRetryInvoke = "RetryPost";

struct Settings {
  std::string collectorAddress = kDefaultCollectorAddress;
  BackendAnalysticManager::Poster poster;
};
// Built on first use, so static initialisers elsewhere can call the setters before this file's own
// statics exist.
Settings& S() {
  static Settings settings;
  return settings;
}
const engine::StaticResetHook kResetHook{[] { S() = Settings{}; }};

void PostThroughPathTableClient(const std::string& url, const std::string& body,
                                BackendAnalysticManager::TextAction onDelivered,
                                BackendAnalysticManager::TextAction onFailed) {
  // With no client the failure is reported before this call returns, so the batch takes the
  // ordinary retry path and its events stay queued.
  DBHandler* client = DBHandler::GetInstance();
  if (client == nullptr) {
    engine::Debug::LogWarning("BackendAnalysticManager | no path-table client yet; the batch waits");
    onFailed("");
    return;
  }
  client->Post(url, body, std::move(onDelivered), std::move(onFailed));
}

std::optional<std::string> CurrentUserId() {
  const auto& state = OrvaneTeam::PlayerData::storageData;
  if (!state || !state->profile || state->profile->userId.empty()) return std::nullopt;
  return state->profile->userId;
}

}  // namespace

const std::string& BackendAnalysticManager::CollectorAddress() { return S().collectorAddress; }
void BackendAnalysticManager::SetCollectorAddress(std::string address) {
  // The endpoint is a plain concatenation, so "a/b" is stored as "a/b/". An empty address stays
  // empty and leaves the path alone.
  if (!address.empty() && address.back() != '/') address += '/';
  S().collectorAddress = std::move(address);
}
std::string BackendAnalysticManager::API_POST_EVENT() { return CollectorAddress() + kPostPath; }
void BackendAnalysticManager::SetPoster(Poster poster) { S().poster = std::move(poster); }

void BackendAnalysticManager::sendEvent(const std::string&, const EventValues& eventValues) {
  std::string data;
  std::string error;
  if (!engine::json::TrySerialize(eventValues, data, error)) {
    engine::Debug::LogError("BackendAnalysticManager | event not written: " + error);
    return;
  }
  // The collector takes every event of the game under one name; the parameters carry what happened.
  SendEvent(kEventName, data);
}

void BackendAnalysticManager::sendEvent(const std::string&, const EventValues&, const EventValuesDouble&) {
  throw std::logic_error("The method or operation is not implemented.");
}

void BackendAnalysticManager::SendEvent(const std::string& eventName, const std::string& data) {
  EventParams params;
  params.eventName = eventName;
  // Read now rather than at posting time, so an event keeps the user it happened under even if the
  // batch leaves after a change of user.
  params.userID = CurrentUserId();
  params.eventData = data;
  queue_.push_back({nextSeq_++, std::move(params)});
  // The 501st entry pushes out the first, even when that one belongs to the batch in flight. This
  // is why delivery is matched by sequence number and not by count.
  if (queue_.size() > kMaxQueue) {
    queue_.pop_front();
    engine::Debug::LogWarning("BackendAnalysticManager | queue full: the oldest event was dropped");
  }
  // Three waiting events stay put; the fourth starts a post.
  if (queue_.size() <= kPostThreshold) return;
  engine::Debug::Log("send more than 3 events");
  // The batch in flight is followed by the next one when it is delivered.
  if (!postInFlight()) PostBatch();
}

void BackendAnalysticManager::SendAllEvent() {
  engine::Debug::Log("send all events");
  // Set even while a batch is in flight: OnDelivered sees the flag and keeps posting until the
  // queue is empty, however few events remain.
  flushRequested_ = true;
  if (!postInFlight()) PostBatch();
}

std::vector<EventParams> BackendAnalysticManager::lstEvents() const {
  std::vector<EventParams> events;
  events.reserve(queue_.size());
  for (const auto& q : queue_) events.push_back(q.params);
  return events;
}

void BackendAnalysticManager::PostBatch() {
  if (queue_.empty()) {
    flushRequested_ = false;
    return;
  }
  // A flush of 250 events goes out as 100, 100 and 50, each batch after the delivery of the one
  // before.
  const std::size_t count = std::min(queue_.size(), kMaxBatch);
  std::vector<EventParams> batch;
  batch.reserve(count);
  for (std::size_t i = 0; i < count; ++i) batch.push_back(queue_[i].params);
  std::string body;
  std::string error;
  if (!engine::json::TrySerialize(batch, body, error)) {
    engine::Debug::LogError("BackendAnalysticManager | batch not written: " + error);
    return;
  }
  engine::Debug::Log("data send:" + body);

  const std::uint64_t upTo = queue_[count - 1].seq;
  // Must come before the poster runs, since the poster may call back before it returns and
  // OnFailed has to find and clear this mark.
  inFlightUpTo_ = upTo;
  // This post takes the place of a waiting retry; if it fails too, OnFailed starts a full new
  // pause.
  CancelInvoke(kRetryInvoke);
  // The reply can come after this object is gone, so the callbacks go through a Ref and do nothing
  // when it yields null.
  engine::Ref<BackendAnalysticManager> self(this);
  auto delivered = [self, upTo](const std::string&) {
    if (BackendAnalysticManager* sink = self.get()) sink->OnDelivered(upTo);
  };
  auto failed = [self](const std::string&) {
    if (BackendAnalysticManager* sink = self.get()) sink->OnFailed();
  };
  const Poster& poster = S().poster;
  if (poster) poster(API_POST_EVENT(), body, delivered, failed);
  else PostThroughPathTableClient(API_POST_EVENT(), body, delivered, failed);
}

void BackendAnalysticManager::OnDelivered(std::uint64_t upTo) {
  // Cleared first, because PostBatch below may set it again for the next batch. If entries 1 to
  // 100 were sent and the cap has since dropped 1 to 20, the loop removes 21 to 100 and keeps 101
  // onwards.
  inFlightUpTo_ = 0;
  while (!queue_.empty() && queue_.front().seq <= upTo) queue_.pop_front();
  if (queue_.empty()) flushRequested_ = false;
  // After 100 of 103 events are delivered, the last three wait for another event unless a flush
  // was requested.
  if (queue_.size() > kPostThreshold || flushRequested_) PostBatch();
}

void BackendAnalysticManager::OnFailed() {
  inFlightUpTo_ = 0;
  if (IsInvoking(kRetryInvoke)) return;
  Invoke(
      kRetryInvoke,
      [this] {
        // Checked again when the pause ends, as a new event may have started a post in the
        // meantime.
        if (!postInFlight()) PostBatch();
      },
      kRetrySeconds, true);
}

}  // namespace Tessmor
