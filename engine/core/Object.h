#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
};
}  // namespace detail

// Thrown when code reaches a destroyed object through a Ref; caught and logged at callback boundaries.
class MissingReferenceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  // False once the object has been destroyed (the end of the frame that Destroy was called in).
  bool IsAlive() const { return token_->alive; }
  // True between Destroy and the actual destruction.
  bool IsDestroyRequested() const { return destroyRequested_; }
  const std::shared_ptr<detail::LifeToken>& lifeToken() const { return token_; }

  // Destroys at the end of the frame, or after `delay` seconds of scaled time.
  static void Destroy(Object* object, float delay = 0.0f);

 protected:
  Object();

 private:
  friend class World;
  friend class GameObject;
  int instanceId_;
  bool destroyRequested_ = false;
  std::shared_ptr<detail::LifeToken> token_;
};

// A weak handle to an engine object: false once its target is destroyed, and every access through it is then
// refused. Works for interfaces too, as long as the target is an engine Object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Assign(target); }
  Ref(T& target) { Assign(&target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    if (other) Assign(other.get());
  }

  explicit operator bool() const { return ptr_ != nullptr && token_ && token_->alive; }
  T* get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }

  // A destroyed target compares equal to none.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  void Assign(T* target) {
    if (target == nullptr) return;
    const Object* object;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = static_cast<const Object*>(target);
    } else {
      object = dynamic_cast<const Object*>(target);
    }
    if (object == nullptr || !object->IsAlive()) return;
    ptr_ = target;
    token_ = object->lifeToken();
  }
  T& Checked() const {
    if (!*this) throw MissingReferenceException("The object of type has been destroyed but you are still trying to access it.");
    return *ptr_;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<detail::LifeToken> token_;
};

// True when the pointer names a live object (raw pointers to engine objects are only safe within a frame).
inline bool IsAlive(const Object* object) { return object != nullptr && object->IsAlive(); }

}  // namespace engine
