#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class Image;
class Text;
class CanvasGroup;
class AudioSource;

// Ready-made tweens of the common properties. Each targets the component it is given (Tween::KillAll of that
// component reaches it, and it stops when the component is destroyed), plays in game time unless
// SetUpdate(true), with the default OutQuad ease unless SetEase says otherwise.
namespace Tweens {

// World and local position.
Tween Move(Transform& t, Vector3 to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween LocalMove(Transform& t, Vector3 to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
// Anchored position of a UI rectangle.
Tween AnchorPos(RectTransform& t, Vector2 to, float duration);
Tween AnchorPos3D(RectTransform& t, Vector3 to, float duration);
Tween AnchorPosX(RectTransform& t, float to, float duration);
Tween AnchorPosY(RectTransform& t, float to, float duration);
// Size delta of a UI rectangle.
Tween SizeDelta(RectTransform& t, Vector2 to, float duration);

// Local scale.
Tween Scale(Transform& t, Vector3 to, float duration);
Tween Scale(Transform& t, float to, float duration);
// Shakes the local scale by `punch` around its start value and comes back to it: `vibrato` oscillations
// over the duration, `elasticity` 0..1 how far each swing goes past the start the other way.
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// Rotation to Euler angles in degrees, the short way round on each axis.
Tween Rotate(Transform& t, Vector3 eulerTo, float duration);
Tween LocalRotate(Transform& t, Vector3 eulerTo, float duration);

// Moves to `to` while jumping `numJumps` times `jumpPower` high (world or local position).
Tween Jump(Transform& t, Vector3 to, float jumpPower, int numJumps, float duration);
Tween LocalJump(Transform& t, Vector3 to, float jumpPower, int numJumps, float duration);

// Alpha and colour of an image or a text (any Graphic), alpha of a canvas group.
Tween Fade(Graphic& g, float to, float duration);
Tween ColorTo(Graphic& g, Color to, float duration);
Tween Fade(CanvasGroup& g, float to, float duration);
// Fill amount of a filled image.
Tween FillAmount(Image& image, float to, float duration);
// Volume of an audio source.
Tween Volume(AudioSource& source, float to, float duration);

// A number counted from `from` to `to`, handed to `onValue` every frame (no target).
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
// A text that counts whole numbers from `from` to `to` (with `format` given the number, or plain digits).
Tween Counter(Text& text, int from, int to, float duration, std::function<std::string(int)> format = nullptr);

// Calls `callback` after `delay` seconds; in real time unless `ignoreTimeScale` is false.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

}  // namespace Tweens
}  // namespace engine
