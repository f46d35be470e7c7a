#include "platform/base/memory_use.h"

#include <malloc.h>

std::int64_t AllocatedMemory()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
}
