#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioMixer;

// A group of a mixer: a path from the master group ("Master/Music"), a volume in decibels.
class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  AudioMixer* audioMixer() const { return mixer_; }
  float volumeDb() const { return volumeDb_; }
  void SetVolumeDb(float db) { volumeDb_ = db; }

 private:
  friend class AudioMixer;
  std::string name_, path_;
  AudioMixer* mixer_ = nullptr;
  float volumeDb_ = 0;
};

// A mixer asset: groups by path and exposed float parameters. Values are decibels, as on the platform
// (-80 dB is silence, 0 dB unchanged, up to +20 dB).
class AudioMixer {
 public:
  explicit AudioMixer(std::string name);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  static std::shared_ptr<AudioMixer> Create(std::string name) { return std::make_shared<AudioMixer>(std::move(name)); }

  const std::string& name() const { return name_; }
  // Adds the group at `path` ("Master/SFX"), with its missing parents; the master group "Master" always
  // exists. Returns the group (the existing one when the path is known).
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string_view path);
  // Groups whose path is `subPath` or ends with "/" + `subPath`, or whose name is `subPath`, in creation
  // order. Empty `subPath`: every group.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
  std::shared_ptr<AudioMixerGroup> masterGroup() const { return groups_.front(); }

  // Declares a float parameter that scripts may set and read, with its starting value.
  void ExposeParameter(std::string_view name, float value = 0);
  // False when no exposed parameter has the name.
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;
  bool ClearFloat(std::string_view name);

  static float LinearToDecibels(float linear);
  static float DecibelsToLinear(float db);

 private:
  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::vector<std::pair<std::string, float>> params_;  // exposed parameters with their current values
  std::vector<std::pair<std::string, float>> defaults_;
};

}  // namespace engine
