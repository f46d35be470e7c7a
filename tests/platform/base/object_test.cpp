#include "platform/base/object.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct Note : Object
{
    int value = 0;
};

// A release build leaves the check out, for the sake of every object's cost.
#ifndef NDEBUG
TEST(ObjectsDeathTest, AreMadeAndFreedOnTheMainThreadOnly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto offTheMainThread = [](auto work) { std::thread(std::move(work)).join(); };

    EXPECT_DEATH(offTheMainThread([] { New<Note>(); }), "An object was made off the main thread");
    EXPECT_DEATH(offTheMainThread([note = New<Note>()]() mutable { note = nullptr; }),
                 "An object was freed off the main thread");

    // A handle may cross threads while the object stays with the main one.
    Ref<Note> kept = New<Note>();
    offTheMainThread([copy = kept]() mutable { copy->value = 1; });
    EXPECT_EQ(kept->value, 1);
}
#endif
} // namespace
