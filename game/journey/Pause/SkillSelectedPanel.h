#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class CardSkillBase;
class SkillSelectedDescriptUI;
class PlayerStorageDataEntity;

// The pause menu and the list of the card skills chosen in the run. From the HUD it shows its settings block
// (Home, Resume, Music); from the skill choice's deck button the list alone. The game stays paused while it
// is open (a counted pause: closing it never resumes the game under the skill choice).
class SkillSelectedPanel : public Panel {
 public:
  static constexpr const char* HOME = "Home";

  engine::Ref<engine::Transform> contain;
  std::string iconPrefab = "SkillSelectedIcon";
  engine::Ref<engine::GameObject> SettingPath;
  engine::Ref<engine::Button> Homebtn;
  engine::Ref<engine::Button> RemuseBtn;
  engine::Ref<engine::Button> MusicBtn;
  std::vector<std::optional<engine::Sprite>> soundIcon;
  engine::Ref<engine::Image> imgBtnSoundIcon;
  std::optional<engine::Sprite> skillIconBackground;
  engine::Ref<SkillSelectedDescriptUI> descriptUI;
  std::deque<engine::Ref<engine::GameObject>> iconPool;

  std::shared_ptr<PlayerStorageDataEntity> playerStorage() const;

  // The HUD's settings button: the menu on top with its settings block.
  static SkillSelectedPanel* OpenAsPauseMenu();

  void TurnOnSetting(bool turnOn);
  void ShowListSkillSelected();
  void SetStatusBtnVolume(bool turnOn);
  void OnHomeBtn();
  void OnRemuseBtn();
  void OnMusicBtn();
  void CloseScene(std::string scene, float time);
  // The bracketed target of a card's description: its bound hero, or its target group.
  static std::string DescriptionOf(const CardSkillBase& card);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _leaving = false;
};

}  // namespace OrvaneTeam
