#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "backend/Analystic/EventParams.h"
#include "backend/Analystic/IAnalytics.h"
#include "engine/core/Behaviour.h"

namespace Tessmor {

// The sink that queues events and posts them in batches to the analytics collector. One batch is in flight
// at a time; a delivered batch removes exactly the events it carried (later ones stay queued); a failed one
// is sent again after a pause; the queue is capped, dropping its oldest events first.
class BackendAnalysticManager : public engine::Behaviour, public IAnalytics {
 public:
  static constexpr const char* kEventName = "resources_spend";
  static constexpr const char* kPostPath = "api/event/Event/post-events";
  // More than this many queued events start a post.
  static constexpr std::size_t kPostThreshold = 3;
  static constexpr std::size_t kMaxQueue = 500;
  static constexpr std::size_t kMaxBatch = 100;
  static constexpr float kRetrySeconds = 30.0f;

  // The collector's base address (a setting), ending in "/".
  static const std::string& CollectorAddress();
  static void SetCollectorAddress(std::string address);
  // The collector endpoint: the base address followed by kPostPath.
  static std::string API_POST_EVENT();

  // How a batch reaches the collector: `onDelivered` when the transfer succeeded (whatever the body),
  // `onFailed` otherwise. The default posts through the path-table client.
  using TextAction = std::function<void(const std::string&)>;
  using Poster = std::function<void(const std::string& url, const std::string& body, TextAction onDelivered,
                                    TextAction onFailed)>;
  static void SetPoster(Poster poster);

  void sendEvent(const std::string& eventName, const EventValues& eventValues) override;
  // Not supported by the collector.
  void sendEvent(const std::string& eventName, const EventValues& eventValues,
                 const EventValuesDouble& eventValuesDouble) override;

  // Queues one event and posts when more than kPostThreshold are waiting.
  void SendEvent(const std::string& eventName, const std::string& data);
  // Posts what is queued now.
  void SendAllEvent();

  // The events not yet delivered, oldest first.
  std::vector<EventParams> lstEvents() const;
  std::size_t queuedCount() const { return queue_.size(); }
  bool postInFlight() const { return inFlightUpTo_ != 0; }

 private:
  struct Queued {
    std::uint64_t seq;
    EventParams params;
  };
  void PostBatch();
  void OnDelivered(std::uint64_t upTo);
  void OnFailed();

  std::deque<Queued> queue_;
  std::uint64_t nextSeq_ = 1;
  // The sequence number of the last event of the batch in flight; 0 when none is.
  std::uint64_t inFlightUpTo_ = 0;
  bool flushRequested_ = false;
};

}  // namespace Tessmor
