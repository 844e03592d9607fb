#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/IWebTransport.h"

namespace engine {

// A transport for tests: answers from a script, records every request it is given, and never touches the
// network. A reply completes at the first Poll after the request began (the next frame), or `holdFrames`
// frames later; a request that finds no scripted reply fails as a connection error. A request's time-out is
// honoured in simulated real time, so a reply held back longer than that ends as "Request timeout".
class FakeTransport : public IWebTransport {
 public:
  static constexpr int kHoldForever = -1;

  // Installs a new fake as the engine's transport and returns it.
  static std::shared_ptr<FakeTransport> Install();

  // A one-time reply for the next request whose URL contains `urlPart` ("" matches any) and whose method is
  // `method` ("" for any). One-time replies are used in the order they were added, before lasting ones.
  FakeTransport& Respond(std::string urlPart, long status, std::string body, int holdFrames = 0,
                         std::string method = "");
  // A reply used by every matching request.
  FakeTransport& RespondAlways(std::string urlPart, long status, std::string body, int holdFrames = 0,
                               std::string method = "");
  // A one-time connection failure with this error text.
  FakeTransport& FailConnection(std::string urlPart, std::string error, int holdFrames = 0);

  // Completes every reply held with kHoldForever at the next Poll.
  void ReleaseHeld();

  // Every request given to Begin, in order, as it was sent (headers included).
  const std::vector<WebRequest>& requests() const { return requests_; }
  const WebRequest& last() const { return requests_.back(); }
  void ClearRequests() { requests_.clear(); }

  void Begin(std::shared_ptr<WebTransfer> transfer) override;
  void Cancel(const WebTransfer& transfer) override;
  void Poll() override;
  std::size_t inFlight() const override { return pending_.size(); }

 private:
  struct Script {
    std::string urlPart;
    std::string method;
    WebResponse response;
    int holdFrames = 0;
    bool lasting = false;
  };
  struct Pending {
    std::shared_ptr<WebTransfer> transfer;
    WebResponse response;
    int framesLeft = 0;  // polls to skip; kHoldForever until released
    double startedAt = 0;
  };
  const Script* Match(const WebRequest& request, bool& consumed, size_t& index) const;

  std::vector<Script> scripts_;
  std::vector<Pending> pending_;
  std::vector<WebRequest> requests_;
};

}  // namespace engine
