#pragma once
// Base of everything that lives in a scene (game objects and components), and the
// generation-checked weak reference used for every stored link between them.
//
// Every object takes a slot in a process-wide table; the slot's generation changes
// when the object is destroyed, so a WeakRef taken earlier reads as empty instead of
// dangling. The game asks "is that object still there" all the time (the UFO, a
// boss, a pooled bullet), and this makes the question cheap and safe.

#include <cstdint>

namespace tw {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // Destruction is deferred to the end of the frame (or after the delay, in scaled
    // game time). Until then the object keeps working but no longer receives updates.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    bool IsDestroyPending() const { return destroyPending_; }

    // True while the object with this id exists.
    static bool IsAlive(ObjectId id);
    static Object* Resolve(ObjectId id);

protected:
    // Called by Destroy: marks the object (and for a game object its whole subtree).
    virtual void MarkDestroyPending() { destroyPending_ = true; }
    bool destroyPending_ = false;

private:
    ObjectId id_;
};

// Fails loudly (a ProgrammingError): `->` or `*` on an empty WeakRef.
[[noreturn]] void FailEmptyWeakRef();

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}  // NOLINT: reads like a null pointer
    WeakRef(T* object) : ptr_(object), id_(object ? object->Id() : ObjectId{}) {}  // NOLINT

    template <class U>
    WeakRef(const WeakRef<U>& other) : WeakRef(other.Get()) {}  // NOLINT: derived to base

    T* Get() const { return ptr_ && Object::IsAlive(id_) ? ptr_ : nullptr; }
    // Reaching through an empty reference is a programming error: ask `if (ref)` or
    // use Get() where the object may be gone.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakRef& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = WeakRef(); }

private:
    T* Checked() const {
        T* object = Get();
        if (!object) {
            FailEmptyWeakRef();
        }
        return object;
    }

    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace tw
