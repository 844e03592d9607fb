#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class OpenNewFeatureUI;

// The home screen's hint layer: a bobbing arrow and fixed overlays that lead a player with no finished game to
// Go, and through a four-tap squad set-up (squad, pick heroes, save, Go). No scene carries it yet.
class TutorUI : public engine::Behaviour {
 public:
  // When false the layer shows no Go hint (the player counts as past the first games).
  bool runTutorial = true;
  engine::Ref<engine::GameObject> MustGoObj, MustSquadObj, MustChoiceChamp, TopMustChoice, BottomChamp;
  engine::Ref<engine::Button> mustGoBtn, mustSquadBtn, mustTapChamp, MustSave;
  engine::Ref<OpenNewFeatureUI> openNewFeatureUI;
  // One entry per feature, in the order squad, talent, equipment, shop, chest.
  std::vector<std::string> icons;
  std::vector<engine::Ref<engine::Transform>> endPos;
  std::vector<std::string> nameFea;

  static constexpr float kGoArrowOffsetY = 300.0f;
  static constexpr float kArrowOffsetY = 200.0f;
  static constexpr int kBattleSceneIndex = 3;
  static constexpr float kCloseSeconds = 1.0f;

  void Start() override;
  void OnDestroy() override;

  void OnStartBt();
  void OnSquadBtn();
  void OnPickBtn();
  void OnSaveBtn();
  void OnGameStart();

 private:
  engine::Routine CloseScene(int scene, float time);
  bool _subscribed = false;
  int _gameStart = 0;
};

}  // namespace OrvaneTeam
