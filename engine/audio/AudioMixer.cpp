/*
 * Builds a tree of groups as a flat list of paths and stores named float parameters with their
 * defaults. The constructor puts the master group first, which masterGroup relies on.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
  auto master = std::make_shared<AudioMixerGroup>();
  master->name_ = "Master";
  master->path_ = "Master";
  // Groups point back with a raw pointer; the mixer cannot be copied, so its address stays the
  // same, but a group that outlives it must not use the pointer.
  master->mixer_ = this;
  groups_.push_back(std::move(master));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string_view path) {
  std::string full(path);
  // "Music" becomes "Master/Music", so both spellings reach the same group.
  if (full != "Master" && full.rfind("Master/", 0) != 0) full = "Master/" + full;
  for (auto& g : groups_) {
    if (g->path_ == full) return g;
  }
  // Parents first, so the creation order runs from the master group down.
  auto slash = full.rfind('/');
  // For "Master/SFX/UI" this adds "Master/SFX", whose own call finds "Master" and stops.
  if (slash != std::string::npos) AddGroup(std::string_view(full).substr(0, slash));
  auto group = std::make_shared<AudioMixerGroup>();
  group->path_ = full;
  group->name_ = slash == std::string::npos ? full : full.substr(slash + 1);
  group->mixer_ = this;
  groups_.push_back(group);
  return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> found;
  for (const auto& g : groups_) {
    const std::string& p = g->path_;
    // The slash test makes the suffix match whole path parts: "SFX/UI" finds "Master/SFX/UI" but
    // not "Master/MySFX/UI".
    bool match = subPath.empty() || p == subPath || g->name_ == subPath ||
                 (p.size() > subPath.size() && p.compare(p.size() - subPath.size(), subPath.size(), subPath) == 0 &&
                  p[p.size() - subPath.size() - 1] == '/');
    if (match) found.push_back(g);
  }
  return found;
}

void AudioMixer::ExposeParameter(std::string_view name, float value) {
  for (auto& [n, v] : params_) {
    if (n == name) {
      v = value;
      return;
    }
  }
  // Both lists grow together, so an index fits both, as ClearFloat needs. Exposing a known name
  // again changes only the current value, not the default.
  params_.emplace_back(std::string(name), value);
  defaults_.emplace_back(std::string(name), value);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  for (auto& [n, v] : params_) {
    if (n == name) {
      v = value;
      return true;
    }
  }
  return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  for (const auto& [n, v] : params_) {
    if (n == name) {
      value = v;
      return true;
    }
  }
  return false;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  for (std::size_t i = 0; i < params_.size(); ++i) {
    if (params_[i].first == name) {
      params_[i].second = defaults_[i].second;
      return true;
    }
  }
  return false;
}

float AudioMixer::LinearToDecibels(float linear) {
  // 0.0001 is exactly -80 dB, and stopping here also keeps zero and negative values away from the
  // logarithm. 0.5 gives about -6 dB.
  if (linear <= 0.0001f) return -80.0f;
  return std::max(-80.0f, 20.0f * std::log10(linear));
}

float AudioMixer::DecibelsToLinear(float db) {
  // The floor maps to true silence, not to 0.0001.
  if (db <= -80.0f) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

}  // namespace engine
