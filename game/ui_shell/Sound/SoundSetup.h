#pragma once

namespace engine {
class GameObject;
}

namespace OrvaneTeam {

class SoundManager;

// The sound manager as the start-up scene holds it: the mixer with its "Music" and "SFX" groups, the music
// and effect sources routed into them, and the clip lists from the content asset "AudioClips" (each clip's
// "group" says which list it joins).
struct SoundSetup {
  static constexpr const char* kClipsAsset = "AudioClips";
  static constexpr const char* kMusicGroup = "Music";
  static constexpr const char* kEffectGroup = "SFX";

  // Creates the root object "SoundManager" with its two sources and the manager, filled; returns the manager.
  static SoundManager* Create();
  // Fills the manager's clip lists from content; a clip without a known group is logged and left out.
  static void FillClipLists(SoundManager& manager);
};

}  // namespace OrvaneTeam
