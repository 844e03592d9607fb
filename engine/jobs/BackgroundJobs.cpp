#include "engine/jobs/BackgroundJobs.h"

#include <chrono>
#include <exception>
#include <future>
#include <string>
#include <vector>

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/time/Runtime.h"

namespace engine {
namespace {

struct Job {
  std::future<void> work;
  std::function<void()> done;
};

struct State {
  std::vector<Job> jobs;  // in start order
  bool settled = false;
};

State& GetState() {
  static State state;
  return state;
}

void Complete(Job& job) {
  try {
    job.work.get();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Exception in background job: ") + e.what());
    return;
  } catch (...) {
    Debug::LogError("Exception in background job: unknown");
    return;
  }
  try {
    if (job.done) job.done();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Exception in background job completion: ") + e.what());
  } catch (...) {
    Debug::LogError("Exception in background job completion: unknown");
  }
}

// Once per frame: run the completions of finished jobs (in settled mode, of every job in flight).
void Poll() {
  auto& s = GetState();
  if (s.jobs.empty()) return;
  std::vector<Job> finished;
  for (auto it = s.jobs.begin(); it != s.jobs.end();) {
    if (s.settled) it->work.wait();
    if (it->work.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      finished.push_back(std::move(*it));
      it = s.jobs.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& job : finished) Complete(job);
}

[[maybe_unused]] const int pollSystem = Runtime::RegisterSystem(Runtime::Phase::EndOfFrame, Poll);

// A reset waits for the work in flight (it may be writing into a folder the harness is about to remove) and
// drops the completions.
const StaticResetHook resetHook{[] {
  auto& s = GetState();
  for (auto& job : s.jobs) job.work.wait();
  s = State{};
}};

}  // namespace

void BackgroundJobs::Start(std::function<void()> work, std::function<void()> done) {
  GetState().jobs.push_back({std::async(std::launch::async, std::move(work)), std::move(done)});
}

void BackgroundJobs::Drain() {
  auto& s = GetState();
  while (!s.jobs.empty()) {
    Job job = std::move(s.jobs.front());
    s.jobs.erase(s.jobs.begin());
    job.work.wait();
    Complete(job);
  }
}

size_t BackgroundJobs::Pending() { return GetState().jobs.size(); }

void BackgroundJobs::SetSettled(bool settled) { GetState().settled = settled; }

bool BackgroundJobs::Settled() { return GetState().settled; }

}  // namespace engine
