#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "foundation/Data/PlayerRecords.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class SquardUI;

// The tile of one owned hero on the squad screen, in its list and on the board: class icon, background, the
// catalogue's star rating, a small live model and the selected mark.
class HeroSelectUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> model3DHolder;
  engine::Ref<engine::Image> imageBg, classChamp;
  engine::Ref<engine::GameObject> selected, notifObject;
  engine::Ref<engine::Button> selectBt;
  engine::Ref<engine::Text> starCountTxt;

  std::optional<PlayerCharacter> playerCharacter;
  engine::Ref<SquardUI> squardUI;
  bool isForBottom = false;

  void Setup(const PlayerCharacter& hero);
  void SetupWhenTop();
  void SetupHeroSelected(bool on);
  void RefressAllBottomUIForSquard();

  void OnEnable() override;

  static constexpr const char* kRunInHome = "RunInHome";

 private:
  engine::Routine LoadModel(std::string prefab, PlayerCharacter hero);
  static void RunInHome(engine::GameObject& model);
};

}  // namespace OrvaneTeam
