#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
// A timeline of nested tweens and callbacks. A nested tween's delay becomes an interval before it, its
// infinite loops become one loop, and it is driven by the sequence from then on (killing, completing or
// rewinding it by id or target no longer reaches it; the sequence's do).
class SequenceCore final : public TweenCore {
 public:
  struct Entry {
    double start = 0;
    double end = 0;
    std::shared_ptr<TweenCore> tween;  // none for a callback
    std::function<void()> callback;
  };
  SequenceCore() { ease = Ease::Linear; }
  std::vector<Entry> entries;
  double lastInsert = 0;  // where Join places the next tween

  void Insert(double at, std::shared_ptr<TweenCore> tween);
  void InsertCallback(double at, std::function<void()> callback);
  void Rewind() override;

 protected:
  void OnNewLoop() override;
  void RenderLoop(int loop, double from, double to, bool fresh, bool internalCallbacks) override;
  void DoInternalRender(double from, double to, bool fresh, bool internalCallbacks);
};
}  // namespace detail

// A tween made of tweens: appended one after another, joined to run alongside the last one, inserted at a
// time, with intervals and callbacks. Build it in the frame it is created (it starts on the next Tween phase).
// Settings and controls are those of Tween; a Sequence converts to a Tween handle, so sequences nest.
class Sequence : public detail::TweenApi<Sequence> {
 public:
  Sequence() = default;
  static Sequence Create();

  Sequence& Append(const Tween& tween);
  // Runs alongside the tween appended or inserted last (starts at its start).
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atPosition, const Tween& tween);
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atPosition, std::function<void()> callback);

  operator Tween() const { return Tween(core_); }

 private:
  friend class detail::TweenApi<Sequence>;
  detail::SequenceCore* seq() const;
  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
