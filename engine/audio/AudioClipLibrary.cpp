
/*
 * Keeps one shared clip object per name, filled from the "AudioClips" asset and from code. Get and
 * All first go through EnsureContent, which loads the asset once. Register is the single place
 * that creates clips, for the asset's entries too.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/content/ContentStore.h"
#include "engine/core/StaticRegistry.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

struct ClipEntry {
  std::string name;
  float length = 0;
};
ENGINE_JSON(ClipEntry, name, length)

struct ClipFile {
  std::vector<ClipEntry> clips;
};
ENGINE_JSON(ClipFile, clips)

struct State {
  // Held as non-const so that Register can change a length, while callers receive pointers to
  // const.
  std::vector<std::shared_ptr<AudioClip>> clips;
  bool contentRead = false;
};

State& S() {
  static State state;
  return state;
}

const StaticResetHook resetHook{[] { S() = State{}; }};

std::shared_ptr<AudioClip> Find(std::string_view name) {
  for (auto& c : S().clips) {
    if (c->name == name) return c;
  }
  return nullptr;
}

void EnsureContent() {
  if (S().contentRead) return;
  // Set before reading, so a missing asset is looked for only once and not on each Get.
  S().contentRead = true;
  // Checking first keeps a game without the asset quiet, since LoadFromContent would log a
  // warning.
  if (ContentStore::ReadAssetText("AudioClips")) AudioClipLibrary::LoadFromContent();
}

}  // namespace

AudioClipPtr AudioClipLibrary::Get(std::string_view name) {
  EnsureContent();
  return Find(name);
}

AudioClipPtr AudioClipLibrary::Register(std::string_view name, float length) {
  if (auto existing = Find(name)) {
    // Changing the clip in place keeps its identity, so pointers handed out earlier see the new
    // length.
    existing->length = length;
    return existing;
  }
  auto clip = std::make_shared<AudioClip>(AudioClip{std::string(name), length});
  S().clips.push_back(clip);
  return clip;
}

bool AudioClipLibrary::LoadFromContent() {
  S().contentRead = true;
  auto text = ContentStore::ReadAssetText("AudioClips");
  if (!text) {
    Debug::LogWarning("Audio clips: the content asset \"AudioClips\" is missing");
    return false;
  }
  ClipFile file;
  std::string error;
  if (!json::TryParse(*text, file, error)) {
    Debug::LogError(fmt::format("Audio clips: cannot read \"AudioClips\": {}", error));
    return false;
  }
  for (const auto& c : file.clips) {
    if (!c.name.empty()) Register(c.name, c.length);
  }
  return true;
}

std::vector<AudioClipPtr> AudioClipLibrary::All() {
  EnsureContent();
  return {S().clips.begin(), S().clips.end()};
}

}  // namespace engine
