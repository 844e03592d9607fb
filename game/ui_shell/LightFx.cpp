#include "ui_shell/LightFx.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace OrvaneTeam {

void LightFx::Awake() { _lightRect = dynamic_cast<engine::RectTransform*>(&transform()); }

void LightFx::OnEnable() {
  if (_rotateTween || !_lightRect) return;
  engine::Ref<engine::RectTransform> rect = _lightRect;
  // Beyond 360: the angle runs 0 to 360 each loop instead of taking the short way round.
  _rotateTween = engine::Tween::FromTo<float>(
                     [rect](float z) {
                       if (rect) rect->SetLocalEulerAngles({0, 0, z});
                     },
                     0.0f, 360.0f, 4.0f)
                     .SetTarget(*_lightRect)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Restart)
                     .SetUpdate(true);
}

}  // namespace OrvaneTeam
