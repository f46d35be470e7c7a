#include "platform/base/object.h"

#include "platform/base/errors.h"
#include "platform/base/slab_heap.h"
#include "platform/base/text.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace
{
// Under a sanitizer every object comes from the system's heap, where it is watched on its own for stray reads and
// writes, for use after it is gone and for leaks.
#if defined(__has_feature)
constexpr bool Sanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool Sanitized = false;
#endif

bool FromSlabs(std::size_t bytes)
{
    return !Sanitized && bytes <= SlabHeap::Largest;
}

// Only kinds aligned beyond what `new` promises take the aligned `operator new`; a slot keeps that promise to the rest.
static_assert(SlabHeap::Grain % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0);

thread_local std::size_t cutFromSlabs = 0;

// Each thread cuts objects from a heap of its own and takes back there whatever it lets go of, wherever that was
// made. The heap is never destroyed: objects held by statics are let go of after the threads' ends.
SlabHeap& ThreadHeap()
{
    thread_local SlabHeap* const heap = new SlabHeap;
    return *heap;
}

/// Objects belong to the main thread, the process's first: one freed on another would move its slot to that thread's
/// heap for good, and one made there races with everything else that handles it.
void RequireMainThread([[maybe_unused]] const char* what)
{
#ifndef NDEBUG
    thread_local const bool onMainThread = gettid() == getpid();
    if (!onMainThread) [[unlikely]]
    {
        std::fprintf(stderr, "An object was %s off the main thread, where objects are made and freed only.\n", what);
        std::abort();
    }
#endif
}
} // namespace

void* Object::operator new(std::size_t bytes)
{
    RequireMainThread("made");
    if (!FromSlabs(bytes))
        return ::operator new(bytes);
    ++cutFromSlabs;
    return ThreadHeap().Take(bytes);
}

void Object::operator delete(void* object, std::size_t bytes)
{
    RequireMainThread("freed");
    if (FromSlabs(bytes))
        ThreadHeap().Give(object, bytes);
    else
        ::operator delete(object);
}

std::size_t ObjectsCutFromSlabs()
{
    return cutFromSlabs;
}

void Object::ThrowDestroyed() const
{
    throw NullReferenceError(fmt::format("The {} has been destroyed", ReadableName(typeid(*this))));
}

void RefBase::ThrowNull(const std::type_info& type)
{
    NullReferenceError failure(fmt::format("{} expected, got nothing", ReadableName(type)));
    failure.expected = &type;
    throw failure;
}
