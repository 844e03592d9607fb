/*
 * Keeps audio events in one process-wide list, in the order they were recorded, and answers
 * queries by scanning it.
 */
#include "engine/audio/AudioLog.h"

#include "engine/core/StaticRegistry.h"

namespace engine {
namespace {

std::vector<AudioEvent>& Log() {
  static std::vector<AudioEvent> events;
  return events;
}

const StaticResetHook resetHook{[] { Log().clear(); }};

}  // namespace

// This is the live list, so a later Record may move its elements and Clear empties it. Of and
// ForClip return copies, which are not affected.
const std::vector<AudioEvent>& AudioLog::Events() { return Log(); }
void AudioLog::Clear() { Log().clear(); }
void AudioLog::Record(AudioEvent event) { Log().push_back(std::move(event)); }

std::vector<AudioEvent> AudioLog::Of(AudioEvent::Kind kind) {
  std::vector<AudioEvent> out;
  for (const auto& e : Log()) {
    if (e.kind == kind) out.push_back(e);
  }
  return out;
}

std::vector<AudioEvent> AudioLog::ForClip(std::string_view clip) {
  std::vector<AudioEvent> out;
  for (const auto& e : Log()) {
    if (e.clip == clip) out.push_back(e);
  }
  return out;
}

int AudioLog::Count(std::string_view clip, AudioEvent::Kind kind) {
  int n = 0;
  for (const auto& e : Log()) n += (e.clip == clip && e.kind == kind) ? 1 : 0;
  return n;
}

}  // namespace engine
