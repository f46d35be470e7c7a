#pragma once

#include <concepts>
#include <cstddef>
#include <new>
#include <typeinfo>
#include <utility>

class TypeInfo;

/// The base of everything that is shared through `Ref`: scene objects, assets, records, tweens.
/// Objects are made with `New` and belong to the main thread.
class Object
{
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// Objects of one size lie side by side in the order they are made (see `SlabHeap`), so that the passes of a
    /// frame over the many of one kind, tweens, transforms or widgets, read them as a stream.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* object, std::size_t bytes);
    /// A kind aligned beyond the slabs' grain comes from the system's heap.
    static void* operator new(std::size_t bytes, std::align_val_t alignment)
    {
        return ::operator new(bytes, alignment);
    }
    static void operator delete(void* object, std::align_val_t alignment) { ::operator delete(object, alignment); }

    bool IsDestroyed() const { return destroyed; }
    int ReferenceCount() const { return references; }

    /// Throws `NullReferenceError` once the object is destroyed. Whatever touches the scene or the GPU asks first.
    void RequireAlive() const
    {
        if (destroyed) [[unlikely]]
            ThrowDestroyed();
    }

protected:
    /// From here on every handle tests false. The memory stays until the last handle is gone.
    void MarkDestroyed() { destroyed = true; }

private:
    friend class RefBase;
    friend const TypeInfo& TypeOf(const Object& object);

    [[noreturn]] void ThrowDestroyed() const;

    mutable const TypeInfo* cachedType = nullptr;
    int references = 0;
    bool destroyed = false;
};

/// What all `Ref<T>` share, for code that learns `T` only at run time.
class RefBase
{
public:
    RefBase() = default;
    RefBase(const RefBase& other) : RefBase(other.target) {}
    RefBase(RefBase&& other) noexcept : target(std::exchange(other.target, nullptr)) {}

    explicit RefBase(Object* object) : target(object)
    {
        if (target)
            ++target->references;
    }

    ~RefBase()
    {
        if (target && --target->references == 0)
            delete target;
    }

    RefBase& operator=(RefBase other) noexcept
    {
        std::swap(target, other.target);
        return *this;
    }

    /// False for a null handle and for a destroyed object.
    explicit operator bool() const { return target && !target->destroyed; }

    /// The object, destroyed or not; null only for a null handle.
    Object* Untyped() const { return target; }

    /// Handles compare by identity. Whether one is usable is asked with `if (handle)`, never against `nullptr`.
    bool operator==(const RefBase&) const = default;
    bool operator==(const Object* object) const { return target == object; }
    bool operator==(std::nullptr_t) const = delete;

protected:
    [[noreturn]] static void ThrowNull(const std::type_info& type);

private:
    Object* target = nullptr;
};

/// A counted handle. Going through a null one throws `NullReferenceError`; a destroyed object's fields stay readable.
/// `T` may be incomplete where the handle is only stored or passed on.
template <class T>
class Ref : public RefBase
{
public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object) {}
    Ref(T& object) : RefBase(&object) {}

    template <class Derived>
        requires(!std::same_as<Derived, T> && std::derived_from<Derived, T>)
    Ref(Ref<Derived> other) : RefBase(std::move(other))
    {}

    T* Get() const { return static_cast<T*>(Untyped()); }
    T* operator->() const { return &**this; }

    T& operator*() const
    {
        if (!Untyped()) [[unlikely]]
            ThrowNull(typeid(T));
        return *Get();
    }

    /// Null when the object is not a `U`.
    template <class U>
    Ref<U> As() const
    {
        return dynamic_cast<U*>(Untyped());
    }
};

/// How many objects the calling thread has had cut from slabs, each an allocation that the system's `operator new`
/// does not see.
std::size_t ObjectsCutFromSlabs();

/// A constructor must not hand out handles to its own object: until `New` returns, nothing holds it.
template <class T, class... Arguments>
Ref<T> New(Arguments&&... arguments)
{
    return Ref<T>(new T(std::forward<Arguments>(arguments)...));
}
