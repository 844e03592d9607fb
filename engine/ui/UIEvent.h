#pragma once
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace engine {

// The event type of the UI elements (a button's onClick, a slider's onValueChanged): listeners are added,
// removed by handle or identity, or all removed; they are called in the order they were added.
template <class... Args>
class UIEvent {
 public:
  using Handle = typename Event<Args...>::Handle;

  Handle AddListener(Delegate<Args...> listener) { return event_.Add(std::move(listener)); }
  void RemoveListener(Handle handle) { event_.Remove(handle); }
  void RemoveListener(const Delegate<Args...>& listener) { event_.Remove(listener); }
  void RemoveAllListeners() { event_.Clear(); }
  void Invoke(Args... args) const { event_.Invoke(args...); }
  std::size_t listenerCount() const { return event_.Count(); }

  Handle operator+=(Delegate<Args...> listener) { return AddListener(std::move(listener)); }
  void operator-=(Handle handle) { RemoveListener(handle); }
  void operator-=(const Delegate<Args...>& listener) { RemoveListener(listener); }

 private:
  Event<Args...> event_;
};

}  // namespace engine
