#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/IWebTransport.h"

namespace engine {

// The real transport: libcurl's multi interface, driven by Poll once per frame. Certificates are verified,
// only http and https are spoken (also on redirects), and a request's time-out covers the whole transfer.
class CurlTransport : public IWebTransport {
 public:
  struct Options {
    // How long Poll may wait for network activity while requests are in flight. 0 in the game (the frame
    // never waits); a test that steps frames against a real server may let each frame wait a little.
    int pollWaitMs = 0;
    // Extra CA bundle file (for a test server with its own certificate); empty uses the system's store.
    std::string caFile;
  };

  CurlTransport();
  explicit CurlTransport(Options options);
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void Begin(std::shared_ptr<WebTransfer> transfer) override;
  void Cancel(const WebTransfer& transfer) override;
  void Poll() override;
  std::size_t inFlight() const override;

 private:
  struct Entry;
  void Finish(Entry& entry, int curlCode);
  Options options_;
  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine
