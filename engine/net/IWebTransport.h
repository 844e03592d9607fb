#pragma once
#include <cstddef>
#include <memory>

#include "engine/net/WebRequest.h"

namespace engine {

// A request in flight, shared by the sender and the transport.
struct WebTransfer {
  WebRequest request;
  WebResponse response;
  bool done = false;

  void Complete(WebResponse reply) {
    response = std::move(reply);
    done = true;
  }
};

// Carries requests. Begin completes a transfer inside the call only when it cannot start it at all; otherwise
// Poll, called once per frame by the main loop, completes the ones that are finished.
class IWebTransport {
 public:
  virtual ~IWebTransport() = default;
  virtual void Begin(std::shared_ptr<WebTransfer> transfer) = 0;
  // Abandons a transfer that has not completed (its sender went away).
  virtual void Cancel(const WebTransfer& transfer) = 0;
  virtual void Poll() = 0;
  virtual std::size_t inFlight() const = 0;
};

}  // namespace engine
