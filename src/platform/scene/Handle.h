#pragma once

#include <memory>

namespace bombo {

// The shared note an object leaves behind: it points at the object while the object lives and
// is cleared when the object is destroyed.
struct Anchor {
  void* object = nullptr;
};

// A reference to a scene object or component that knows when its target is gone. Get() returns
// nullptr once the target is destroyed, so a stale reference can never be followed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) : anchor_(target ? target->anchor_ : nullptr) {}

  T* Get() const {
    if (!anchor_ || !anchor_->object) return nullptr;
    // The anchor holds the address of the base class that owns it (SceneObject or Component).
    return static_cast<T*>(static_cast<typename T::AnchoredBase*>(anchor_->object));
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  void Reset() { anchor_.reset(); }

 private:
  std::shared_ptr<Anchor> anchor_;
};

}  // namespace bombo
