#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

/// Base of everything that is reference counted. Counting is for the engine thread only.
///
/// An object is deleted when its last `Ref` goes, so create objects with `make` or `makeRef` only: a temporary `Ref` to
/// an object on the stack or in a member would delete it.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// How many objects exist; for finding leaks.
  static std::size_t liveCount();

 protected:
  Object();

 private:
  template <class T>
  friend class Ref;
  template <class T>
  friend class WeakRef;

  void retain() const { ++references_; }
  void release() const;
  const std::shared_ptr<bool>& liveness() const;

  mutable int references_ = 0;
  mutable std::shared_ptr<bool> liveness_;
};

/// Keeps an object alive. Converts to and from a plain pointer; `T` may be incomplete where a `Ref` is declared.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* pointer) : pointer_(pointer), object_(pointer) { retain(); }
  Ref(const Ref& other) : pointer_(other.pointer_), object_(other.object_) { retain(); }
  Ref(Ref&& other) noexcept { swap(other); }
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
  ~Ref() {
    if (object_) object_->release();
  }

  Ref& operator=(Ref other) noexcept {
    swap(other);
    return *this;
  }

  T* get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  T& operator*() const { return *pointer_; }
  operator T*() const { return pointer_; }

 private:
  void retain() {
    if (object_) object_->retain();
  }
  void swap(Ref& other) noexcept {
    std::swap(pointer_, other.pointer_);
    std::swap(object_, other.object_);
  }

  T* pointer_ = nullptr;
  const Object* object_ = nullptr;
};

/// Refers to an object without keeping it alive; reads as null from the moment its destruction begins.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* pointer) : pointer_(pointer) {
    if (const Object* object = pointer) alive_ = object->liveness();
  }
  WeakRef(const Ref<T>& ref) : WeakRef(ref.get()) {}

  T* get() const { return alive_ && *alive_ ? pointer_ : nullptr; }
  Ref<T> lock() const { return get(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* pointer_ = nullptr;
  std::shared_ptr<bool> alive_;
};

/// Keeps `object` alive until the end of the frame.
void keepForFrame(Ref<const Object> object);

/// Lets go of everything kept for the frame. The stage calls this; code without a stage may too.
void drainFramePool();

/// A new object that lives as long as it is referred to.
template <class T, class... Args>
Ref<T> makeRef(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}

/// A new object that lives at least to the end of the frame: what every `create()` hands out.
template <class T, class... Args>
T* make(Args&&... args) {
  const Ref<T> object = makeRef<T>(std::forward<Args>(args)...);
  keepForFrame(object);
  return object;
}

/// `make<T>()` followed by an initialiser that may fail: `makeWith<KvListLayer>(&KvListLayer::initWithSize, size)`.
template <class T, class Initialiser, class... Args>
T* makeWith(Initialiser initialiser, Args&&... args) {
  T* object = make<T>();
  return (object->*initialiser)(std::forward<Args>(args)...) ? object : nullptr;
}

}  // namespace engine
