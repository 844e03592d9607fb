#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Object.h"

namespace engine {

// A callable with an optional identity, so that `event -= Delegate(this, &C::Method)` removes what
// `event += Delegate(this, &C::Method)` added, as the game's event subscriptions expect. A delegate bound to an
// engine object does nothing once that object is destroyed, and an event drops it.
template <class... Args>
class Delegate {
 public:
  Delegate() = default;
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, Delegate>>>
  Delegate(F f) : fn_(std::move(f)) {}
  template <class C>
  Delegate(C* target, void (C::*method)(Args...))
      : fn_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }), target_(target) {
    static_assert(sizeof(method) <= sizeof(methodKey_));
    std::memcpy(methodKey_, &method, sizeof(method));
    methodSize_ = sizeof(method);
    const Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, C>) {
      object = target;
    } else if constexpr (std::is_polymorphic_v<C>) {
      object = dynamic_cast<const Object*>(target);
    }
    if (object != nullptr) targetLife_ = object->lifeToken();
  }

  void operator()(Args... args) const {
    if (fn_ && !Expired()) fn_(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  // True once the engine object it is bound to has been destroyed.
  bool Expired() const { return targetLife_ && !targetLife_->alive; }
  bool HasIdentity() const { return target_ != nullptr; }
  bool SameIdentity(const Delegate& o) const {
    return target_ != nullptr && target_ == o.target_ && methodSize_ == o.methodSize_ &&
           std::memcmp(methodKey_, o.methodKey_, methodSize_) == 0;
  }

 private:
  std::function<void(Args...)> fn_;
  const void* target_ = nullptr;
  unsigned char methodKey_[32] = {};
  std::size_t methodSize_ = 0;
  std::shared_ptr<detail::LifeToken> targetLife_;
};

// A multicast event. `+=` returns a handle; `-=` takes the handle or a delegate with identity.
template <class... Args>
class Event {
 public:
  using Handle = int;

  Handle Add(Delegate<Args...> d) {
    Handle h = nextHandle_++;
    entries_.push_back({h, std::move(d)});
    return h;
  }
  Handle operator+=(Delegate<Args...> d) { return Add(std::move(d)); }

  void Remove(Handle h) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->handle == h) {
        entries_.erase(it);
        return;
      }
    }
  }
  // Removes the last subscription with the same identity.
  void Remove(const Delegate<Args...>& d) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->fn.SameIdentity(d)) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }
  void operator-=(Handle h) { Remove(h); }
  void operator-=(const Delegate<Args...>& d) { Remove(d); }

  // Calls every subscriber in subscription order; subscribers added or removed during the call take effect
  // from the next call. Subscribers bound to destroyed objects are skipped and dropped.
  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    DropExpired();
    auto copy = entries_;
    for (auto& e : copy) e.fn(args...);
  }
  // As Invoke, for an event the engine raises: a subscriber that throws is logged as `where` and the others
  // still run.
  void InvokeGuarded(std::string_view where, Args... args) const {
    if (entries_.empty()) return;
    DropExpired();
    auto copy = entries_;
    for (auto& e : copy) GuardedCall(where, [&] { e.fn(args...); });
  }
  void operator()(Args... args) const { Invoke(args...); }

  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    Handle handle;
    Delegate<Args...> fn;
  };
  void DropExpired() const {
    std::erase_if(entries_, [](const Entry& e) { return e.fn.Expired(); });
  }
  mutable std::vector<Entry> entries_;
  Handle nextHandle_ = 1;
};

using Action = std::function<void()>;

}  // namespace engine
