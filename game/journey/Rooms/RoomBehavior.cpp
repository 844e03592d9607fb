/*
 * Slides the piece left from wherever it stands at constant speed, then calls the callback if one
 * was given.
 */
#include "journey/Rooms/RoomBehavior.h"

#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"

namespace OrvaneTeam {

void RoomBehavior::Move(std::function<void()> onMoveDone) {
  engine::Tweens::LocalMoveX(transform(), transform().localPosition().x - kRoadLength, moveDuration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([done = std::move(onMoveDone)] {
        if (done) done();
      });
}

}  // namespace OrvaneTeam
