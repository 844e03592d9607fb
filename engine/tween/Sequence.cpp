/*
 * Plays nested tweens and callbacks along one timeline. The builder calls keep the entries sorted
 * by start time and stretch the duration, and they change nothing once the sequence has started.
 * When TweenCore moves the sequence, RenderLoop turns loop time into timeline time through the
 * ease and the yoyo mirror, and DoInternalRender hands the tweens in reach their local time
 * through Goto. TweenSystem skips nested tweens, so their time comes from here.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine::detail {

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
  if (!tween || tween.get() == this || tween->nested || tween->killed || started) return;
  tween->nested = true;
  at += tween->delay;
  tween->delay = 0;
  tween->delayElapsed = 0;
  if (tween->infinite()) tween->loops = 1;
  tween->autoKill = false;
  // Loops count towards the span: inserted at 2 with delay 0.5, duration 1 and 3 loops, a tween
  // runs from 2.5 to 5.5.
  const double span = std::max(0.0, tween->duration * tween->loops);
  Entry e{at, at + span, std::move(tween), {}};
  // Stable by start time: tweens that start together keep the order they were added in.
  auto pos = std::upper_bound(entries.begin(), entries.end(), at,
                              [](double t, const Entry& x) { return t < x.start; });
  entries.insert(pos, std::move(e));
  lastInsert = at;
  duration = std::max(duration, at + span);
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
  if (!callback || started) return;
  Entry e{at, at, nullptr, std::move(callback)};
  auto pos = std::upper_bound(entries.begin(), entries.end(), at,
                              [](double t, const Entry& x) { return t < x.start; });
  entries.insert(pos, std::move(e));
  duration = std::max(duration, at);
}

void SequenceCore::Rewind() {
  // Latest first: when two tweens drive the same property, the earlier one's start value is
  // written last and stays.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->tween && it->tween->started) it->tween->Rewind();
  }
  TweenCore::Rewind();
}

void SequenceCore::OnNewLoop() {
  // A yoyo loop plays on from where the last one stopped, so its tweens must keep their state.
  if (loopType == LoopType::Yoyo) return;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->tween && it->tween->started) it->tween->Rewind();
  }
}

void SequenceCore::RenderLoop(int loop, double from, double to, bool fresh, bool internalCallbacks) {
  const double d = duration;
  auto map = [&](double x) {
    if (ease == Ease::Linear || d <= 0) return x;
    return static_cast<double>(EvaluateEase(ease, static_cast<float>(x / d))) * d;
  };
  double a = map(from), b = map(to);
  // Odd loops are mirrored: with duration 4, a step from 1 to 2 becomes 3 to 2, which
  // DoInternalRender plays backwards.
  if (loopType == LoopType::Yoyo && (loop % 2) == 1) {
    a = d - a;
    b = d - b;
  }
  DoInternalRender(a, b, fresh, internalCallbacks);
}

void SequenceCore::DoInternalRender(double a, double b, bool fresh, bool internalCallbacks) {
  if (b >= a) {
    for (std::size_t i = 0; i < entries.size() && !killed; ++i) {
      Entry& e = entries[i];
      if (!e.tween) {
        // The step's start is excluded, so a callback at 1 runs in the step 0 to 1 and not again
        // in 1 to 2. A fresh loop includes its first instant.
        if (internalCallbacks && (fresh ? e.start >= a : e.start > a) && e.start <= b) e.callback();
        continue;
      }
      TweenCore& t = *e.tween;
      if (b < e.start) continue;
      if (a > e.end || (a == e.end && t.complete && !fresh)) continue;
      if (t.TargetGone()) continue;
      // The clamp lands a tween on its end when a step passes it: for a tween from 1 to 2, a step
      // to 2.3 gives 1.0.
      t.Goto(std::clamp(b - e.start, 0.0, e.end - e.start), internalCallbacks);
    }
  } else {
    for (std::size_t i = entries.size(); i-- > 0 && !killed;) {
      Entry& e = entries[i];
      if (!e.tween) {
        if (internalCallbacks && e.start >= b && e.start < a) e.callback();
        continue;
      }
      TweenCore& t = *e.tween;
      // A tween that hasn't started has no captured start value to go back to.
      if (a < e.start || !t.started) continue;
      if (b > e.end) continue;
      if (t.TargetGone()) continue;
      t.Goto(std::clamp(b - e.start, 0.0, e.end - e.start), internalCallbacks);
    }
  }
}

}  // namespace engine::detail

namespace engine {

Sequence Sequence::Create() {
  Sequence s;
  s.core_ = std::make_shared<detail::SequenceCore>();
  detail::TweenSystem::Add(s.core_);
  return s;
}

detail::SequenceCore* Sequence::seq() const {
  // The cast relies on Create having put a SequenceCore here. Null for an empty or killed handle
  // turns the builder calls into no-ops.
  auto* c = static_cast<detail::SequenceCore*>(core_.get());
  return c != nullptr && !c->killed ? c : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* s = seq()) s->Insert(s->duration, tween.shared());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = seq()) s->Insert(s->lastInsert, tween.shared());
  return *this;
}

Sequence& Sequence::Insert(float atPosition, const Tween& tween) {
  if (auto* s = seq()) s->Insert(atPosition, tween.shared());
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  auto* s = seq();
  const auto& t = tween.shared();
  // Checked before the shift, since a refusal by Insert afterwards would leave a gap at the front.
  if (s == nullptr || !t || t->nested || t->killed || s->started) return *this;
  // Must be read before Insert, which clears the delay.
  const double span = t->delay + std::max(0.0, t->duration * (t->infinite() ? 1 : t->loops));
  for (auto& e : s->entries) {
    e.start += span;
    e.end += span;
  }
  s->duration += span;
  s->lastInsert += span;
  s->Insert(0, t);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Adds no entry and leaves lastInsert alone, so a Join after an interval still goes with the
  // previous tween.
  if (auto* s = seq(); s != nullptr && !s->started) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  auto* s = seq();
  if (s == nullptr || s->started || seconds <= 0) return *this;
  for (auto& e : s->entries) {
    e.start += seconds;
    e.end += seconds;
  }
  s->duration += seconds;
  s->lastInsert += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* s = seq()) s->InsertCallback(s->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
  if (auto* s = seq()) s->InsertCallback(atPosition, std::move(callback));
  return *this;
}

}  // namespace engine
