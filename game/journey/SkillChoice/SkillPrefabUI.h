#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One card view of the skill choice with its staged reveal: the light backdrop grows, the contents fade in,
// the icon block and then the text block slide into place. The reveal runs in real time (it plays while the
// game is paused), `deltaTime` times faster.
class SkillPrefabUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> nameSkilltxt;
  engine::Ref<engine::Text> descripTxt;
  engine::Ref<engine::Image> classIconBg;
  engine::Ref<engine::Image> iconSkill;
  engine::Ref<engine::Image> classIcon;
  engine::Ref<engine::RectTransform> whiteBg;
  engine::Ref<engine::CanvasGroup> groupCommon;
  engine::Ref<engine::RectTransform> avatar;
  engine::Ref<engine::RectTransform> desc;
  float bgGrowDuration = 0.1f;
  float groupFadeDuration = 0.2f;
  float avatarMoveDuration = 0.1f;
  float descMoveDuration = 0.1f;
  float avatarOffsetY = -100;
  float descOffsetY = 100;
  float deltaTime = 1.5f;
  float whiteBgTargetHeight = 0;
  engine::Vector2 avatarStart, avatarEnd, descStart, descEnd;
  engine::Ref<engine::CanvasGroup> avatarCg;
  engine::Ref<engine::CanvasGroup> descCg;

  void Awake() override;
  void OnEnable() override;
  engine::Routine PlayRoutine();
  engine::Routine MoveAvatar();
  engine::Routine MoveDesc();

 private:
  engine::Routine MoveBlock(engine::RectTransform* block, engine::CanvasGroup* group, engine::Vector2 from,
                            engine::Vector2 to, float duration);
  bool _avatarStarted = false;
};

}  // namespace OrvaneTeam
