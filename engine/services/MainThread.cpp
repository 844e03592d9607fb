/*
 * Callbacks posted from anywhere in the engine wait in one queue, tagged with the frame they were
 * posted in, until an Input-phase system runs those from earlier frames.
 */
#include "engine/services/MainThread.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/time/Runtime.h"

namespace engine {
namespace {
struct Posted {
  int frame;
  std::function<void()> call;
};
std::vector<Posted>& Queue() {
  static std::vector<Posted> queue;
  return queue;
}
StaticResetHook resetHook{[] { Queue().clear(); }};
const int systemId = Runtime::RegisterSystem(Runtime::Phase::Input, [] {
  auto& queue = Queue();
  if (queue.empty()) return;
  int frame = Runtime::Instance().frameCount;
  std::vector<Posted> due;
  // Due calls leave the queue before the first one runs, so a callback can post again without
  // disturbing this iteration.
  std::erase_if(queue, [&](Posted& p) {
    // A call posted in frame 7 stays while frameCount is 7 and runs at 8.
    if (p.frame >= frame) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (auto& p : due) {
    try {
      p.call();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Exception in a platform callback: ") + e.what());
    }
  }
});
}  // namespace

void PostToMainThread(std::function<void()> call) {
  Queue().push_back({Runtime::Instance().frameCount, std::move(call)});
}

}  // namespace engine
