/*
 * Builds the sound object tree and fills its clip lists. Create makes a root with two child
 * sources, adds the manager, then gives it a mixer, the sources and the clips. Each source also
 * carries a SoundMixerGroup, which later finds its group through SoundManager::instance.
 * FillClipLists reads the content asset and sorts the clips into music and effects by group name.
 */
#include "ui_shell/Sound/SoundSetup.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "ui_shell/Sound/SoundManager.h"
#include "ui_shell/Sound/SoundMixerGroup.h"

namespace OrvaneTeam {
namespace {

// An entry of {"name": "shop", "group": "Music"} puts the clip "shop" into musicMain; with "SFX"
// it would go into sounds.
struct ClipGroupEntry {
  std::string name;
  std::string group;
};
ENGINE_JSON(ClipGroupEntry, name, group)

struct ClipGroupFile {
  std::vector<ClipGroupEntry> clips;
};
ENGINE_JSON(ClipGroupFile, clips)

engine::AudioSource* Source(engine::GameObject& parent, const char* name, const char* group) {
  engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
  auto* source = go->AddComponent<engine::AudioSource>();
  go->AddComponent<SoundMixerGroup>()->path = group;
  return source;
}

}  // namespace

SoundManager* SoundSetup::Create() {
  engine::GameObject* root = engine::GameObject::Create("SoundManager");
  engine::AudioSource* effect = Source(*root, "EffectSource", kEffectGroup);
  engine::AudioSource* music = Source(*root, "MusicSource", kMusicGroup);
  auto* manager = root->AddComponent<SoundManager>();
  // A second manager (a restart builds the start-up scene again) destroys itself when it wakes; the first keeps
  // its lists.
  auto mixer = engine::AudioMixer::Create("MainMixer");
  // The groups sit under "Master/", while the sources search by the bare names "Music" and "SFX".
  // Both sides use the same constants and must stay in step.
  mixer->AddGroup(std::string("Master/") + kMusicGroup);
  mixer->AddGroup(std::string("Master/") + kEffectGroup);
  manager->mixer = mixer;
  manager->effectSource = effect;
  manager->musicSource = music;
  FillClipLists(*manager);
  return manager;
}

void SoundSetup::FillClipLists(SoundManager& manager) {
  // Clearing first lets the lists be filled again without duplicates. It also means that a failed
  // read leaves them empty.
  manager.sounds.clear();
  manager.musicMain.clear();
  auto text = engine::ContentStore::ReadAssetText(kClipsAsset);
  ClipGroupFile file;
  std::string error;
  if (!text || !engine::json::TryParse(*text, file, error)) {
    // When the asset text is missing, nothing was parsed and error is empty, so the message ends
    // after the asset name.
    engine::Debug::LogError(fmt::format("Sound: cannot read the clip lists of \"{}\" {}", kClipsAsset, error));
    return;
  }
  for (const auto& entry : file.clips) {
    engine::AudioClipPtr clip = engine::AudioClipLibrary::Get(entry.name);
    // A name the library has no clip for is skipped here without a log line. FindClip reports it
    // later if the clip is asked for by name.
    if (!clip) continue;
    if (entry.group == kMusicGroup) {
      manager.musicMain.push_back(clip);
    } else if (entry.group == kEffectGroup) {
      manager.sounds.push_back(clip);
    } else {
      engine::Debug::LogWarning(fmt::format("Sound: clip \"{}\" has no known group (\"{}\")", entry.name, entry.group));
    }
  }
}

}  // namespace OrvaneTeam
