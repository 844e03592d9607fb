#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the audio backend did: there is no sound device, so each start and stop is recorded for the game's
// tests (and the log's debug lines).
struct AudioEvent {
  enum class Kind { Play, Stop, OneShot, Pause, UnPause };
  Kind kind = Kind::Play;
  std::string source;  // the audio source's object name
  std::string clip;    // empty without a clip
  float volume = 0;    // the source's volume (times the one-shot's scale)
  bool loop = false;
  bool mute = false;
  std::string group;   // the output group's path, empty for none
  double time = 0;     // real time since start-up
};

class AudioLog {
 public:
  static const std::vector<AudioEvent>& Events();
  static void Clear();
  static void Record(AudioEvent event);
  // Events of one kind, or for one clip.
  static std::vector<AudioEvent> Of(AudioEvent::Kind kind);
  static std::vector<AudioEvent> ForClip(std::string_view clip);
  // The number of events of that kind for the clip.
  static int Count(std::string_view clip, AudioEvent::Kind kind);
};

}  // namespace engine
