#pragma once
// Handles that know when their object is gone.
//
// Scene objects and components are owned by the world and may be destroyed at any time by game rules (a coin
// collected, a pooled copy destroyed while free, a scene unloaded). Scripts keep references to one another in
// fields, so every such reference is a Ref: it holds the object's life token weakly and answers "empty" once
// the object has been destroyed, without ever touching freed memory.

#include <memory>

namespace hl {

/// Shared by an object and every Ref to it; the object owns the only strong pointer.
struct LifeToken {};

/// Base of everything a Ref can point at.
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// False from the moment the object is destroyed (before its memory is released at the next flush).
    bool alive() const { return token_ != nullptr; }
    std::weak_ptr<LifeToken> lifeToken() const { return token_; }

protected:
    /// Called once by the world when the object is destroyed; every Ref to it becomes empty.
    void expire() { token_.reset(); }
    friend class World;
    friend class GameObject;

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = p->lifeToken();
    }
    Ref(T& p) : Ref(&p) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    /// The object, or nullptr once it has been destroyed.
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    /// The address it was made from, even after destruction (identity in maps, never dereferenced).
    const T* identity() const { return ptr_; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

}  // namespace hl
