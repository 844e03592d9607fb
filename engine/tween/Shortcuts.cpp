/*
 * Builds the ready-made tweens. Simple properties go through Make, which pairs a getter and a
 * setter with a target; rotations, punches, jumps and delayed calls have TweenerCore subclasses of
 * their own. Start values are read in Startup, when the tween first moves and not when it is
 * created, and Apply then writes a value on each render. The tweens of a component hold a raw
 * pointer to it, so they need SetTarget: the core checks TargetGone before it advances, completes
 * or rewinds them.
 */
#include "engine/tween/Shortcuts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::Tweens {
namespace {

// Callers name T explicitly, because it can't be deduced from a lambda passed as a std::function.
template <class T>
Tween Make(const Object& target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
  return Tween::To<T>(std::move(get), std::move(set), to, duration).SetTarget(target);
}

// fmod keeps the sign and leaves a value between -360 and 360, so a single turn brings it into
// -180..180. 350 becomes -10 and -270 becomes 90, while exactly 180 or -180 stays as it is.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

// Euler angles, each axis turning the short way from where the rotation is when the tween starts.
class RotateTween final : public detail::TweenerCore {
 public:
  RotateTween(Transform& t, Vector3 to, bool local) : transform_(&t), end_(to), local_(local) {}

 protected:
  // An absolute target takes the short way: from 350 to 10 the difference of -340 wraps to 20, so
  // the angle runs from 350 to 370. A relative end is itself the change and isn't wrapped, so 720
  // makes two full turns.
  void Startup() override {
    start_ = local_ ? transform_->localEulerAngles() : transform_->eulerAngles();
    Vector3 target = relative ? start_ + end_ : end_;
    change_ = relative ? end_
                       : Vector3{WrapDegrees(target.x - start_.x), WrapDegrees(target.y - start_.y),
                                 WrapDegrees(target.z - start_.z)};
  }
  void Apply(float progress, int loop) override {
    // Incremental loops add one whole change per finished loop: with a change of 90, the middle of
    // loop index 2 lies 2.5 * 90 = 225 degrees past the start.
    float k = loopType == LoopType::Incremental ? progress + static_cast<float>(loop) : progress;
    Vector3 e = start_ + change_ * k;
    if (local_) {
      transform_->SetLocalEulerAngles(e);
    } else {
      transform_->SetEulerAngles(e);
    }
  }

 private:
  Transform* transform_;
  Vector3 end_, start_, change_;
  bool local_;
};

// Swings around the start value: `vibrato` waypoints of decreasing strength, alternating sides (the
// return swings shortened by the elasticity), ending on the start value.
class PunchTween final : public detail::TweenerCore {
 public:
  PunchTween(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, int vibrato,
             float elasticity)
      : get_(std::move(get)), set_(std::move(set)) {
    // At least one swing, which also keeps the division by n below valid.
    const int n = std::max(1, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    points_.reserve(static_cast<std::size_t>(n) + 2);
    points_.push_back(Vector3::zero());
    for (int i = 0; i < n; ++i) {
      float strength = 1.0f - static_cast<float>(i) / static_cast<float>(n);
      // With 4 swings and elasticity 0.5 the factors of punch come to 1, -0.375, 0.5 and -0.125.
      // Elasticity 0 puts the odd points on the start value, so nothing swings to the other side.
      float side = (i % 2 == 0) ? 1.0f : -elasticity;
      points_.push_back(punch * (strength * side));
    }
    points_.push_back(Vector3::zero());
  }

 protected:
  void Startup() override { start_ = get_(); }
  void Apply(float progress, int /*loop*/) override {
    const float segments = static_cast<float>(points_.size() - 1);
    // Each segment gets an equal share of progress: 4 swings make 5 segments, so progress 0.5
    // gives x = 2.5, halfway between points 2 and 3. The clamp is needed because back and elastic
    // eases leave 0..1 and would index outside points_.
    float x = std::clamp(progress, 0.0f, 1.0f) * segments;
    // Capped at the last segment: at progress 1 x is 5, but i stays 4 with f = 1, so points_[i +
    // 1] still exists.
    auto i = static_cast<std::size_t>(std::min(x, segments - 1.0f));
    float f = x - static_cast<float>(i);
    set_(start_ + Vector3::LerpUnclamped(points_[i], points_[i + 1], f));
  }

 private:
  std::function<Vector3()> get_;
  std::function<void(Vector3)> set_;
  std::vector<Vector3> points_;
  Vector3 start_;
};

// Moves along the eased progress while hopping: each jump a parabola `power` high over an equal share of the
// time.
class JumpTween final : public detail::TweenerCore {
 public:
  JumpTween(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float power, int jumps)
      : get_(std::move(get)), set_(std::move(set)), end_(to), power_(power), jumps_(std::max(1, jumps)) {}

 protected:
  void Startup() override { start_ = get_(); }
  void Apply(float progress, int /*loop*/) override {
    Vector3 p = Vector3::LerpUnclamped(start_, end_, progress);
    // The path follows the eased progress, but the hops follow plain time, which
    // TweenerCore::RenderLoop stores in renderTime before Apply. An ease therefore doesn't squeeze
    // or stretch single jumps.
    double t = duration > 0 ? renderTime / duration : 1.0;
    double u = t * jumps_;
    u -= std::floor(u);
    if (t >= 1.0) u = 0;
    // u is the fraction of the current jump, and 4u(1 - u) is 0 at its ends and 1 in its middle.
    // With 2 jumps, a quarter of the time gives the full power_ and half the time a landing. The
    // arc is symmetric, so a yoyo loop retraces it.
    p.y += power_ * static_cast<float>(4.0 * u * (1.0 - u));
    set_(p);
  }

 private:
  std::function<Vector3()> get_;
  std::function<void(Vector3)> set_;
  Vector3 start_, end_;
  float power_;
  int jumps_;
};

// Calls once when its time has passed (or when completed).
class CallTween final : public detail::TweenerCore {
 public:
  explicit CallTween(std::function<void()> call) : call_(std::move(call)) {}

 protected:
  void Apply(float progress, int /*loop*/) override {
    // Apply runs on each render, so fired_ holds the call to one until a Rewind, even over several
    // loops.
    if (progress < 1.0f || fired_) return;
    // Set before the call, so a callback that drives this tween again can't cause a second call.
    fired_ = true;
    if (call_) call_();
  }
  void Rewind() override {
    fired_ = false;
    // Goes past TweenerCore::Rewind, which would Apply at time 0; there a tween of zero length
    // already has progress 1 and would make the call.
    detail::TweenCore::Rewind();
  }

 private:
  std::function<void()> call_;
  bool fired_ = false;
};

}  // namespace

Tween Move(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return Make<Vector3>(t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, duration);
}

// The setter reads the position afresh and replaces only x, so a MoveX and a MoveY can run on the
// same Transform at once.
Tween MoveX(Transform& t, float to, float duration) {
  Transform* p = &t;
  return Make<float>(
      t, [p] { return p->position().x; },
      [p](float x) { Vector3 v = p->position(); v.x = x; p->SetPosition(v); }, to, duration);
}

Tween MoveY(Transform& t, float to, float duration) {
  Transform* p = &t;
  return Make<float>(
      t, [p] { return p->position().y; },
      [p](float y) { Vector3 v = p->position(); v.y = y; p->SetPosition(v); }, to, duration);
}

Tween LocalMove(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return Make<Vector3>(t, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to,
                       duration);
}

Tween LocalMoveX(Transform& t, float to, float duration) {
  Transform* p = &t;
  return Make<float>(
      t, [p] { return p->localPosition().x; },
      [p](float x) { Vector3 v = p->localPosition(); v.x = x; p->SetLocalPosition(v); }, to, duration);
}

Tween LocalMoveY(Transform& t, float to, float duration) {
  Transform* p = &t;
  return Make<float>(
      t, [p] { return p->localPosition().y; },
      [p](float y) { Vector3 v = p->localPosition(); v.y = y; p->SetLocalPosition(v); }, to, duration);
}

Tween AnchorPos(RectTransform& t, Vector2 to, float duration) {
  RectTransform* p = &t;
  return Make<Vector2>(t, [p] { return p->anchoredPosition(); }, [p](Vector2 v) { p->SetAnchoredPosition(v); },
                       to, duration);
}

Tween AnchorPos3D(RectTransform& t, Vector3 to, float duration) {
  RectTransform* p = &t;
  return Make<Vector3>(t, [p] { return p->anchoredPosition3D(); },
                       [p](Vector3 v) { p->SetAnchoredPosition3D(v); }, to, duration);
}

// Writes back the current y with the new x, as MoveX does, so it can run beside AnchorPosY.
Tween AnchorPosX(RectTransform& t, float to, float duration) {
  RectTransform* p = &t;
  return Make<float>(
      t, [p] { return p->anchoredPosition().x; },
      [p](float x) { Vector2 v = p->anchoredPosition(); v.x = x; p->SetAnchoredPosition(v); }, to, duration);
}

Tween AnchorPosY(RectTransform& t, float to, float duration) {
  RectTransform* p = &t;
  return Make<float>(
      t, [p] { return p->anchoredPosition().y; },
      [p](float y) { Vector2 v = p->anchoredPosition(); v.y = y; p->SetAnchoredPosition(v); }, to, duration);
}

Tween SizeDelta(RectTransform& t, Vector2 to, float duration) {
  RectTransform* p = &t;
  return Make<Vector2>(t, [p] { return p->sizeDelta(); }, [p](Vector2 v) { p->SetSizeDelta(v); }, to, duration);
}

Tween Scale(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return Make<Vector3>(t, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to, duration);
}

// The start is still read per axis, so an uneven scale evens out: from (1, 2, 1) to 2, x and z
// grow while y stays.
Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

// The rest value is the localScale at the first render. A punch begun while another is under way
// would take the displaced scale as its rest value, so complete the running one first.
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  Transform* p = &t;
  auto core = std::make_shared<PunchTween>([p] { return p->localScale(); },
                                           [p](Vector3 v) { p->SetLocalScale(v); }, punch, vibrato, elasticity);
  core->duration = duration;
  return Tween::Start(std::move(core)).SetTarget(t);
}

Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  Transform* p = &t;
  auto core = std::make_shared<PunchTween>([p] { return p->localPosition(); },
                                           [p](Vector3 v) { p->SetLocalPosition(v); }, punch, vibrato, elasticity);
  core->duration = duration;
  return Tween::Start(std::move(core)).SetTarget(t);
}

Tween Rotate(Transform& t, Vector3 eulerTo, float duration) {
  auto core = std::make_shared<RotateTween>(t, eulerTo, false);
  core->duration = duration;
  return Tween::Start(std::move(core)).SetTarget(t);
}

Tween LocalRotate(Transform& t, Vector3 eulerTo, float duration) {
  auto core = std::make_shared<RotateTween>(t, eulerTo, true);
  core->duration = duration;
  return Tween::Start(std::move(core)).SetTarget(t);
}

// The hop is added to y in the space of the getter: world here, local in LocalJump. A numJumps
// below 1 counts as 1.
Tween Jump(Transform& t, Vector3 to, float jumpPower, int numJumps, float duration) {
  Transform* p = &t;
  auto core = std::make_shared<JumpTween>([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); },
                                          to, jumpPower, numJumps);
  core->duration = duration;
  return Tween::Start(std::move(core)).SetTarget(t);
}

Tween LocalJump(Transform& t, Vector3 to, float jumpPower, int numJumps, float duration) {
  Transform* p = &t;
  auto core = std::make_shared<JumpTween>([p] { return p->localPosition(); },
                                          [p](Vector3 v) { p->SetLocalPosition(v); }, to, jumpPower, numJumps);
  core->duration = duration;
  return Tween::Start(std::move(core)).SetTarget(t);
}

Tween Fade(Graphic& g, float to, float duration) {
  Graphic* p = &g;
  return Make<float>(g, [p] { return p->color().a; }, [p](float a) { p->SetAlpha(a); }, to, duration);
}

// Drives the whole colour including alpha, so it competes with a Fade running on the same Graphic.
Tween ColorTo(Graphic& g, Color to, float duration) {
  Graphic* p = &g;
  return Make<Color>(g, [p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, to, duration);
}

Tween Fade(CanvasGroup& g, float to, float duration) {
  CanvasGroup* p = &g;
  return Make<float>(g, [p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, to, duration);
}

// Nothing here clamps the amount, so an ease that overshoots can hand the setter values beyond
// `to`.
Tween FillAmount(Image& image, float to, float duration) {
  Image* p = &image;
  return Make<float>(image, [p] { return p->fillAmount(); }, [p](float f) { p->SetFillAmount(f); }, to, duration);
}

Tween Volume(AudioSource& source, float to, float duration) {
  AudioSource* p = &source;
  return Make<float>(source, [p] { return p->volume(); }, [p](float v) { p->SetVolume(v); }, to, duration);
}

// Without a target nothing ends this tween early when an object used by onValue goes away; the
// caller has to kill it. An empty onValue is allowed, and the tween then just runs out its time.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
  return Tween::FromTo<float>(
      [f = std::move(onValue)](float v) {
        if (f) f(v);
      },
      from, to, duration);
}

Tween Counter(Text& text, int from, int to, float duration, std::function<std::string(int)> format) {
  Text* p = &text;
  return Tween::FromTo<float>(
             [p, f = std::move(format)](float v) {
               // Rounds to the nearest whole number with halves away from zero (2.5 gives 3, -2.5
               // gives -3), so the final value is shown as soon as the count is within a half of
               // it.
               int n = static_cast<int>(std::lround(v));
               p->SetText(f ? f(n) : std::to_string(n));
             },
             static_cast<float>(from), static_cast<float>(to), duration)
      .SetTarget(text);
}

// The wait is the tween's duration and not its delay, so completing the tween early jumps to
// progress 1 and makes the call, while a plain kill drops it. A delay of zero or less calls on the
// first update.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  auto core = std::make_shared<CallTween>(std::move(callback));
  core->duration = delay;
  // Linear reaches 1 only at the end; an overshooting ease would pass 1, and so call, too early.
  core->ease = Ease::Linear;
  return Tween::Start(std::move(core)).SetUpdate(ignoreTimeScale);
}

}  // namespace engine::Tweens
