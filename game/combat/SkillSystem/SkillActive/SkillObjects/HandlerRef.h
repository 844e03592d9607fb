#pragma once
#include "engine/core/Object.h"

namespace OrvaneTeam {

// A skill's callback as a skill object keeps it. Skills are data assets or components: when the handler is an
// engine object its destruction turns the reference to none, so a pooled object never calls a dead skill.
template <class T>
class HandlerRef {
 public:
  HandlerRef() = default;
  HandlerRef(T* handler) : ptr_(handler) {  // NOLINT(google-explicit-constructor)
    if (auto* object = dynamic_cast<engine::Object*>(handler)) {
      object_ = engine::Ref<engine::Object>(object);
      isObject_ = true;
    }
  }
  T* get() const { return isObject_ && !object_ ? nullptr : ptr_; }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return ptr_ == other; }

 private:
  T* ptr_ = nullptr;
  engine::Ref<engine::Object> object_;
  bool isObject_ = false;
};

}  // namespace OrvaneTeam
