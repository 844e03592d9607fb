/*
 * Gives fixed names to clips that are played by name. SoundManager::FindClip compares them
 * exactly, including case, with each clip's own name.
 */
#pragma once

namespace OrvaneTeam {

// Clip names the game plays by constant.
struct SoundCommand {
  static constexpr const char* SFX_CLOSE_POPUP_SCENE = "sfx_closed_popup.scene";
  static constexpr const char* SFX_BUY_ITEM = "sfx_buy_item";
  static constexpr const char* SFX_CB_MIXER = "sfx_cb_mixer_working";
  static constexpr const char* SFX_BUTTON_TAP = "sfx_button_tap";
  static constexpr const char* SHOP = "shop";
  static constexpr const char* LOADING = "loading";
  static constexpr const char* HOMEMUSIC = "HomeMusic";
  // SoundManager::OnUpdateMusic starts this one when music is on and idle.
  static constexpr const char* BATTLEMUSIC = "BattleMusic";
  static constexpr const char* JourneyMusic = "JourneyMusic";
};

}  // namespace OrvaneTeam
