/*
 * Plays scripted replies through the same Begin, Poll and Cancel calls as a real transport. Begin
 * records the request, picks its reply at once and queues both in pending_; Poll later counts down
 * the hold or applies the time-out, then completes the transfer. Scripts must therefore be added
 * before the request begins, as one added later does not change a pending reply.
 */
#include "engine/net/FakeTransport.h"

#include <algorithm>

#include "engine/time/Runtime.h"

namespace engine {

std::shared_ptr<FakeTransport> FakeTransport::Install() {
  auto fake = std::make_shared<FakeTransport>();
  WebRequest::SetTransport(fake);
  return fake;
}

FakeTransport& FakeTransport::Respond(std::string urlPart, long status, std::string body, int holdFrames,
                                      std::string method) {
  // Reply derives the result from the status, so scripting 404 yields a protocol error with its
  // error text.
  scripts_.push_back({std::move(urlPart), std::move(method), WebResponse::Reply(status, std::move(body)), holdFrames,
                      false});
  return *this;
}

FakeTransport& FakeTransport::RespondAlways(std::string urlPart, long status, std::string body, int holdFrames,
                                            std::string method) {
  scripts_.push_back({std::move(urlPart), std::move(method), WebResponse::Reply(status, std::move(body)), holdFrames,
                      true});
  return *this;
}

FakeTransport& FakeTransport::FailConnection(std::string urlPart, std::string error, int holdFrames) {
  // The empty method makes the failure match any request method.
  scripts_.push_back({std::move(urlPart), "", WebResponse::ConnectionFailure(std::move(error)), holdFrames, false});
  return *this;
}

// Affects only requests already pending: a later one that matches a lasting script with
// kHoldForever is held again.
void FakeTransport::ReleaseHeld() {
  for (auto& p : pending_) {
    if (p.framesLeft == kHoldForever) p.framesLeft = 0;
  }
}

// Searches one-time scripts first, then lasting ones, each in the order added. On a match,
// consumed and index tell Begin what to erase; without one they are left untouched. The returned
// pointer is valid only until scripts_ changes.
const FakeTransport::Script* FakeTransport::Match(const WebRequest& request, bool& consumed, size_t& index) const {
  const auto matches = [&](const Script& s) {
    return (s.method.empty() || s.method == request.method()) &&
           request.url().find(s.urlPart) != std::string::npos;
  };
  for (const bool lasting : {false, true}) {
    for (size_t i = 0; i < scripts_.size(); ++i) {
      if (scripts_[i].lasting == lasting && matches(scripts_[i])) {
        consumed = !lasting;
        index = i;
        return &scripts_[i];
      }
    }
  }
  return nullptr;
}

void FakeTransport::Begin(std::shared_ptr<WebTransfer> transfer) {
  requests_.push_back(transfer->request);
  Pending pending;
  pending.transfer = std::move(transfer);
  pending.startedAt = Runtime::Instance().realtime;
  bool consumed = false;
  size_t index = 0;
  if (const Script* script = Match(pending.transfer->request, consumed, index)) {
    pending.response = script->response;
    pending.framesLeft = script->holdFrames;
    // Comes after the copies above, since erasing invalidates script.
    if (consumed) scripts_.erase(scripts_.begin() + static_cast<std::ptrdiff_t>(index));
  } else {
    // framesLeft stays 0, so even this failure is delivered by the next Poll and not inside Begin.
    pending.response = WebResponse::ConnectionFailure("Cannot connect to destination host (no scripted reply for " +
                                                      pending.transfer->request.method() + " " +
                                                      pending.transfer->request.url() + ")");
  }
  pending_.push_back(std::move(pending));
}

void FakeTransport::Cancel(const WebTransfer& transfer) {
  std::erase_if(pending_, [&](const Pending& p) { return p.transfer.get() == &transfer; });
}

void FakeTransport::Poll() {
  const double now = Runtime::Instance().realtime;
  std::vector<Pending> due;
  std::erase_if(pending_, [&](Pending& p) {
    const int timeout = p.transfer->request.timeout();
    // Checked before the hold, so a time-out wins over a reply due in the same Poll and also ends
    // one held forever. The small margin absorbs rounding in the clock's sums.
    if (timeout > 0 && now - p.startedAt >= timeout - 1e-9) {
      p.response = WebResponse::ConnectionFailure("Request timeout");
      due.push_back(std::move(p));
      return true;
    }
    // kHoldForever is -1 and would otherwise pass the countdown test and be delivered.
    if (p.framesLeft == kHoldForever) return false;
    if (p.framesLeft > 0) {
      // With holdFrames 2, two Polls count down to 1 and 0, and the third delivers.
      --p.framesLeft;
      return false;
    }
    due.push_back(std::move(p));
    return true;
  });
  // Completion waits until pending_ has been fully updated.
  for (auto& p : due) p.transfer->Complete(std::move(p.response));
}

}  // namespace engine
